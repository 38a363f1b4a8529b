/*
 * Runs the title page: start sets the music and launches a fixed number of endless star routines,
 * and the click handler maps button names to panels, a link and quitting. Each routine owns one
 * star at a time, so the number on screen stays bounded however long the page is open.
 */
#include "explore/首页.h"

#include "explore/帮助.h"
#include "explore/选择存档.h"
#include "framework/audio/音效.h"
#include "framework/audio/音频名.h"
#include "framework/scene/Engine.h"
#include "framework/panels/UI.h"
#include "framework/services/Platform.h"
#include "framework/storage/Settings.h"
#include "framework/panels/加载资源.h"
#include "framework/services/提示接收者.h"
#include "framework/utilities/方法.h"
#include "framework/ui/CanvasGroup.h"

namespace gelhold {

void 首页::start() {
    音效::换背景音乐(音频名::家园音乐);
    for (int i = 0; i < 星星数量; ++i) startRoutine(星星());
}

void 首页::点击(const std::string& 名称) {
    if (名称 == "0") {
        UI::单例().显示面板<选择存档>("UI/存档/选择存档", UI层级::底层);
    } else if (名称 == "1") {
        UI::单例().显示面板<帮助>("UI/首页/帮助", UI层级::底层);
    } else if (名称 == "2") {
        // The link comes from the settings. An empty link, no installed platform and a refused
        // open are tested in that order, so the platform is only called with something to open;
        // all three end in the same hint.
        const std::string link = Settings::instance().get("玩家群链接");
        Platform* platform = Platform::installed();
        if (link.empty() || platform == nullptr || !platform->openLink(link)) 显示提示("无法打开链接：" + link);
    } else if (名称 == "3") {
        Engine::instance().requestQuit();
    }
}

// One star after another, forever: each fades out and in at its own pace
// somewhere on the page, then makes way for the next.
Routine 首页::星星() {
    方法& m = 方法::单例();
    while (true) {
        // The wait between fade steps. A draw of 0.5 gives 0.01 seconds and 3.5 gives 0.07, so one
        // fade of 50 steps waits about 0.5 to 3.5 seconds in all.
        const float f = m.随机数(0.5f, 3.5f) / 50;
        const int x = m.随机数(-646, 646);
        const int y = m.随机数(-1507, 1507);
        SceneObject& star = 对象("星星列表").adoptChild(加载资源::单例().加载("UI/首页/星星"));
        star.rect.anchoredPosition = {static_cast<float>(x), static_cast<float>(y)};
        star.rect.localScale = {1, 1};
        CanvasGroup* group = star.getComponent<CanvasGroup>();
        co_await nextFrame();
        for (int i = 0; i < 50; ++i) {
            // 50 steps of 0.02 add up to 1, a full fade; the step count and the step size must
            // change together.
            if (group) group->setAlpha(group->alpha() - 0.02f);
            co_await waitSeconds(f);
        }
        co_await nextFrame();
        for (int i = 0; i < 50; ++i) {
            if (group) group->setAlpha(group->alpha() + 0.02f);
            co_await waitSeconds(f);
        }
        co_await nextFrame();
        star.destroy();
    }
}

}  // namespace gelhold
