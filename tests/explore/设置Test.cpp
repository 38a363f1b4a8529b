// The settings on the shipped template: each switch goes through the audio
// manager at once, and its button's sprite and label follow the state.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "explore/帮助.h"
#include "explore/组件注册.h"
#include "framework/audio/音效.h"
#include "framework/scene/Engine.h"
#include "framework/storage/PackagedResources.h"
#include "framework/storage/Preferences.h"
#include "framework/panels/UI.h"
#include "framework/ui/Button.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"

namespace gelhold {
namespace {

class 设置Test : public ::testing::Test {
protected:
    // The directory is emptied before Preferences opens it, so no volume stored by an earlier test
    // is found. The audio manager is set up last, once the preferences and resources it may need
    // are in place.
    void SetUp() override {
        std::filesystem::remove_all(dir);
        PackagedResources::setRoot(GELHOLD_SOURCE_DATA_DIR);
        Preferences::instance().open(dir);
        注册探索组件();
        音效::单例().初始化();
    }
    void TearDown() override {
        Engine::instance().shutdown();
        std::filesystem::remove_all(dir);
    }
    static void 帧(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::instance().frame(1.0f / 60, {}, nullptr);
    }
    // Three frames let the panel load and start before it is fetched; the pointer is used
    // unchecked.
    static 帮助& 设置() {
        UI::单例().显示面板<帮助>("UI/首页/帮助", UI层级::底层);
        帧(3);
        return *UI::单例().获取面板<帮助>("UI/首页/帮助");
    }

    // The process id keeps test processes running side by side out of each other's files. Tests of
    // one process share the directory, hence the removal at both ends.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("gelhold-settings-" + std::to_string(getpid()));
};

TEST_F(设置Test, EachSwitchActsAtOnceAndItsButtonShowsTheState) {
    const struct {
        const char* button;
        const char* preference;
        // A pointer to member lets the one loop read either volume from the manager.
        float 音效::*volume;
        const char* label;
    } switches[] = {
        {"0", "音乐", &音效::音乐音量, "音乐："},
        {"1", "音效", &音效::音效音量, "音效："},
    };
    for (const auto& s : switches) {
        SCOPED_TRACE(s.preference);
        帮助& panel = 设置();
        // Sprite, label and button are all fetched by the same key, each by its own component
        // type.
        Image& sprite = *panel.获取UI<Image>(s.button);
        const Text& text = *panel.获取UI<Text>(s.button);
        // With nothing stored a switch starts on, so the first click must give 0 and 关 and the
        // second 1 and 开.
        for (const bool on : {false, true}) {
            panel.获取UI<Button>(s.button)->click();
            const float v = on ? 1.0f : 0.0f;
            EXPECT_EQ(音效::单例().*s.volume, v) << "the manager hears the switch at once";
            // The fallback of -1 is neither state, so a value that was never stored fails the
            // check.
            EXPECT_EQ(Preferences::instance().getFloat(s.preference, -1), v);
            EXPECT_EQ(sprite.sprite, on ? 帮助::开 : 帮助::关);
            // A sprite name that matches the constant is not enough; it must also lead to a
            // packaged file.
            EXPECT_FALSE(PackagedResources::locate(sprite.sprite).empty()) << sprite.sprite;
            EXPECT_EQ(text.text, std::string(s.label) + (on ? "开" : "关"));
        }
        // Closing the panel and letting two frames pass makes the next round open a new one. The
        // references taken above must not be used after this.
        UI::单例().隐藏面板("UI/首页/帮助");
        帧(2);
    }
}

TEST_F(设置Test, AStoredOffShowsTheDarkSwitchAndReachesThePlayingMusic) {
    // Stored before the panel opens, as the panel takes its state from there. The other switch has
    // no stored value and shows as on.
    Preferences::instance().setFloat("音乐", 0);
    帮助& panel = 设置();
    EXPECT_EQ(panel.获取UI<Image>("0")->sprite, 帮助::关);
    EXPECT_EQ(panel.获取UI<Image>("1")->sprite, 帮助::开);
    panel.获取UI<Button>("0")->click();
    EXPECT_EQ(音效::单例().播放器.get()->volume, 1) << "the music player itself is turned up";
}

}  // namespace
}  // namespace gelhold
