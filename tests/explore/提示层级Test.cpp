// The shipped toast host over the desktop's rewarded video: a message about
// the video reads above it, whichever of the two opened first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "explore/桌面激励视频.h"
#include "explore/组件注册.h"
#include "framework/panels/UI.h"
#include "framework/panels/提示.h"
#include "framework/scene/Engine.h"
#include "framework/storage/PackagedResources.h"
#include "framework/ui/SceneLayout.h"
#include "framework/ui/Text.h"

namespace gelhold {
namespace {

// The text serves twice: it is what the toast shows and the key by which its draw command is
// found.
constexpr const char* kMessage = "正在加载广告视频,请稍等几秒";

// The parameter says whether the video opens first, so the test runs once for each order.
class 提示层级Test : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        PackagedResources::setRoot(GELHOLD_SOURCE_DATA_DIR);
        注册提示组件();
        注册探索组件();
    }
    void TearDown() override { Engine::instance().shutdown(); }

    static void 帧(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::instance().frame(1.0f / 60, {}, nullptr);
    }
    // The toast host goes on the same layer as the video, 弹层. The layer alone therefore cannot
    // settle which is on top, and the order of opening could.
    static void 显示提示框() {
        UI::单例().显示面板<提示>("UI/提示/提示", UI层级::弹层);
        帧(2);
    }
    static void 显示视频() {
        UI::单例().显示面板<视频界面>(桌面激励视频::界面, UI层级::弹层);
        帧(2);
    }
    // Climbs from the graphic's own object through its parents. It is true for a graphic on the
    // panel itself or at any depth below it, and false once the root has been passed.
    static bool 属于(const Graphic& g, const SceneObject& panel) {
        for (const SceneObject* at = &g.object(); at != nullptr; at = at->parent())
            if (at == &panel) return true;
        return false;
    }
};

TEST_P(提示层级Test, TheToastAboutTheVideoIsDrawnOverIt) {
    const bool videoFirst = GetParam();
    // Just one of the two conditions holds, so the video is shown once, either before or after the
    // toast host.
    if (videoFirst) 显示视频();
    显示提示框();
    if (!videoFirst) 显示视频();
    UI::单例().获取面板<提示>("UI/提示/提示")->提示日志(kMessage);
    帧(2);
    const SceneObject& host = UI::单例().获取面板<提示>("UI/提示/提示")->object();
    const SceneObject& video = UI::单例().获取面板<视频界面>(桌面激励视频::界面)->object();

    // Commands stand in drawing order, so a higher index means nearer to the viewer.
    const DrawList frame = SceneLayout::collect(Scene::current());
    // The cast gives null for a graphic that is not a text, which is then skipped.
    const auto toast = std::find_if(frame.begin(), frame.end(), [](const DrawCommand& d) {
        const auto* text = dynamic_cast<const Text*>(d.graphic);
        return text != nullptr && text->text == kMessage;
    });
    ASSERT_NE(toast, frame.end()) << "the toast is drawn";
    EXPECT_TRUE(属于(*toast->graphic, host));
    EXPECT_TRUE(static_cast<const Text*>(toast->graphic)->shrinkToFit) << "a long message is set smaller, never wrapped";
    // Searching from the back finds the topmost part of the video; if that lies under the toast,
    // all its other parts do too.
    const auto lastOfVideo = std::find_if(frame.rbegin(), frame.rend(), [&](const DrawCommand& d) { return 属于(*d.graphic, video); });
    ASSERT_NE(lastOfVideo, frame.rend()) << "the video is drawn";
    // Turns the reverse iterator into a forward index. With 10 commands and the video's last at
    // index 6, the iterator is 3 steps from rbegin, so rend minus it is 7, and less 1 gives 6.
    const auto lastVideoIndex = frame.rend() - lastOfVideo - 1, toastIndex = toast - frame.begin();
    EXPECT_LT(lastVideoIndex, toastIndex) << "every part of the video lies under the toast";
}

INSTANTIATE_TEST_SUITE_P(Orders, 提示层级Test, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "VideoFirst" : "ToastsFirst"; });

}  // namespace
}  // namespace gelhold
