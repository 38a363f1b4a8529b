/*
 * Drives the audio manager, the per-frame runner and the preferences store through real engine
 * frames, without a sound card. 播放Test installs a device that records clips instead of sounding
 * them, so a request travels from 音效 through the loading frames into a list the cases inspect. The
 * manager, the engine, the preferences and the installed device are shared by the whole process,
 * so what one case sets can reach the next. Preferences therefore have to be opened on a scratch
 * folder before 初始化 reads the volumes, and the device is taken out again after each fixture case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

#include "framework/scene/AsyncLoads.h"
#include "framework/scene/Engine.h"
#include "framework/storage/PackagedResources.h"
#include "framework/storage/Preferences.h"
#include "framework/scene/monom.h"
#include "framework/audio/音效.h"
#include "framework/audio/音频名.h"
#include "framework/ui/Button.h"

namespace gelhold {
namespace {

TEST(monom, AFrameActionRunsOncePerFrame) {
    // Static, because the unary plus turns the lambda into a plain function pointer, which allows
    // no captures.
    static int runs;
    runs = 0;
    monom::单例().添加更新事件(+[] { ++runs; });
    for (int i = 0; i < 3; ++i) Engine::instance().frame(1.0f / 60, {}, nullptr);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(monom::单例().运行器().object().name(), "mono");
    EXPECT_TRUE(monom::单例().运行器().object().persistent());
}

TEST(音效, VolumesComeFromThePreferencesAndAreWrittenBack) {
    const auto dir = std::filesystem::temp_directory_path() / "gelhold-audio-test";
    std::filesystem::remove_all(dir);
    Preferences::instance().open(dir);
    音效::单例().初始化();
    EXPECT_EQ(音效::单例().音乐音量, 1.0f);
    EXPECT_EQ(音效::单例().音效音量, 1.0f);
    // Opening the folder again makes the checks below look at what reached the disk, not at values
    // still held in memory.
    Preferences::instance().open(dir);
    EXPECT_TRUE(Preferences::instance().has("音乐")) << "a first start writes both values";
    EXPECT_TRUE(Preferences::instance().has("音效"));
    Preferences::instance().setFloat("音乐", 0);
    Preferences::instance().open(dir);
    音效::单例().初始化();
    EXPECT_EQ(音效::单例().音乐音量, 0.0f) << "a stored 0 survives a restart";
    std::filesystem::remove_all(dir);
}

// A mixer that only keeps the books: every clip it was asked to play, by handle.
class 记账设备 : public AudioDevice {
public:
    // A handle is the clip's index in the list, so entries are marked as stopped but never erased;
    // erasing one would shift the handles after it.
    struct Clip {
        std::string path;
        bool loop;
        float volume;
        bool playing = true;
    };
    std::vector<Clip> clips;

    int play(const std::string& path, bool loop, float volume) override {
        clips.push_back({path, loop, volume});
        return static_cast<int>(clips.size()) - 1;
    }
    void stop(int handle) override { at(handle).playing = false; }
    void pause(int handle) override { at(handle).playing = false; }
    void setVolume(int handle, float volume) override { at(handle).volume = volume; }
    bool playing(int handle) override { return at(handle).playing; }

    // The clip's file name without its folder and extension ("家园"), or "" for none.
    std::string name(std::size_t handle) const {
        return handle < clips.size() ? std::filesystem::path(clips[handle].path).stem().string() : "";
    }

private:
    // A negative handle turns into a huge index, so at() throws instead of touching memory outside
    // the list.
    Clip& at(int handle) { return clips.at(static_cast<std::size_t>(handle)); }
};

// The audio manager over the bookkeeping device, with every clip the game
// names present (empty) in a resource folder of its own.
class 播放Test : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(dir);
        for (const char* clip : 音频名::全部) {
            // A clip name may contain a folder of its own, which is why the parent folder is
            // created before the file. The unnamed stream then creates the empty file and closes
            // it at once.
            const auto file = dir / (std::string(clip) + ".wav");
            std::filesystem::create_directories(file.parent_path());
            std::ofstream{file};
        }
        Preferences::instance().open(dir);
        PackagedResources::setRoot(dir);
        AudioDevice::install(&device);
        音效::单例().初始化();
    }
    void TearDown() override {
        // The device is a member of the fixture and dies with it, so the global pointer must be
        // cleared first. The case without a sound device further down also relies on finding none
        // installed.
        AudioDevice::install(nullptr);
        Engine::instance().shutdown();
        std::filesystem::remove_all(dir);
    }
    static void 帧(int n = 2) {
        for (int i = 0; i < n; ++i) Engine::instance().frame(1.0f / 60, {}, nullptr);
    }

    // The process id keeps test processes running side by side out of each other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("gelhold-playback-" + std::to_string(getpid()));
    记账设备 device;
};

TEST_F(播放Test, SwitchingTheMusicOffAndOnActsOnThePlayingLoopAtOnce) {
    for (const float stored : {1.0f, 0.0f}) {
        SCOPED_TRACE(stored);
        // The number of clips so far is also the index the next clip will get.
        const std::size_t loop = device.clips.size();
        音效::单例().设置音量(stored);
        音效::换背景音乐(音频名::家园音乐);
        帧();
        ASSERT_EQ(device.clips.size(), loop + 1);
        EXPECT_EQ(device.name(loop), "家园");
        EXPECT_TRUE(device.clips[loop].loop);
        EXPECT_EQ(device.clips[loop].volume, stored) << "music switched off still runs, silent";
        // Starting from 1 this sets 0 and then 1, starting from 0 it sets 1 and then 0, so both
        // directions are tried on a loop that began audible and on one that began silent.
        for (const float v : {1 - stored, stored}) {
            音效::单例().设置音量(v);
            EXPECT_EQ(device.clips[loop].volume, v) << "no frame needed";
        }
        EXPECT_EQ(device.clips.size(), loop + 1) << "switching resumes the loop where it is, it does not restart it";
        // Without this stop the second round would ask for the music already playing, and no new
        // clip would appear.
        音效::单例().停止背景音乐();
    }
}

TEST_F(播放Test, TheMusicChangesOnlyWhenAnotherIsAsked) {
    // Each step: the music asked for, and what then plays (the newest clip).
    const struct {
        const char* asked;
        std::size_t clips;
        const char* playing;
    } steps[] = {
        {音频名::家园音乐, 1, "家园"},  // the title page
        {音频名::家园音乐, 1, "家园"},  // the colony: the same loop goes on
        {音频名::战斗音乐, 2, "战斗"},  // a battle opens
        {音频名::家园音乐, 3, "家园"},  // and ends
    };
    for (const auto& step : steps) {
        音效::换背景音乐(step.asked);
        帧();
        ASSERT_EQ(device.clips.size(), step.clips) << step.asked;
        EXPECT_EQ(device.name(step.clips - 1), step.playing);
        // Writing i + 1 < size rather than i < size - 1 avoids the unsigned wrap-around on an
        // empty list.
        for (std::size_t i = 0; i + 1 < device.clips.size(); ++i) EXPECT_FALSE(device.clips[i].playing) << "one music at a time";
    }
}

TEST_F(播放Test, ASoundPlaysAtTheSoundVolumeAndNotAtAllWhenSwitchedOff) {
    const struct {
        float volume;
        bool plays;
    } cases[] = {{1, true}, {0.5f, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        // Taken before the call, this is the index the new clip gets if one is played.
        const std::size_t before = device.clips.size();
        音效::单例().改变音效音量(c.volume);
        音效::播放一次(音频名::攻击);
        帧();
        ASSERT_EQ(device.clips.size(), before + (c.plays ? 1 : 0));
        if (c.plays) {
            EXPECT_EQ(device.clips[before].volume, c.volume);
        }
    }
}

TEST_F(播放Test, SwitchingSoundOffSilencesTheSoundsStillPlaying) {
    音效::播放一次(音频名::胜利);
    帧();
    ASSERT_EQ(device.clips.size(), 1u);
    音效::单例().改变音效音量(0);
    EXPECT_EQ(device.clips[0].volume, 0);
}

TEST_F(播放Test, AClickPlaysItsButtonsSoundAfterWhatTheClickDoes) {
    const struct {
        std::optional<std::string> sound;  // none keeps the default
        bool interactable;
        const char* heard;
    } cases[] = {
        {std::nullopt, true, "点击"},
        {音频名::翻牌, true, "翻牌"},
        {"", true, ""},
        {std::nullopt, false, ""},
    };
    for (const auto& c : cases) {
        const std::size_t before = device.clips.size();
        auto& button = Scene::current().createRoot("钮").addComponent<Button>();
        if (c.sound) button.点击音效 = *c.sound;
        button.interactable = c.interactable;
        // A click that switches sound on is heard.
        button.onClick.addListener([] { 音效::单例().改变音效音量(1); });
        // Sound is off when the click begins, and only the listener turns it on. If the button
        // asked for its sound before running its listeners, the request would be made at volume 0
        // and nothing would be heard.
        音效::单例().改变音效音量(0);
        button.click();
        帧();
        // When the click played nothing, this index lies past the end of the list and name gives
        // the empty text.
        EXPECT_EQ(device.name(before), c.heard) << c.sound.value_or("(default)") << (c.interactable ? "" : ", not interactable");
        button.object().destroy();
    }
}

TEST(音效, WithoutASoundDeviceTheScreensCallsSetNothingInMotion) {
    ASSERT_EQ(AudioDevice::installed(), nullptr);
    const std::size_t before = AsyncLoads::instance().pending();
    音效::换背景音乐(音频名::战斗音乐);
    音效::播放一次(音频名::点击);
    EXPECT_EQ(AsyncLoads::instance().pending(), before) << "headless runs load nothing they would not have loaded";
}

TEST(Preferences, ADamagedLineFallsBackToTheDefault) {
    const auto dir = std::filesystem::temp_directory_path() / "gelhold-prefs-test";
    std::filesystem::create_directories(dir);
    // One value that is not a number, one good line and one line without an equals sign. The good
    // line follows the damaged one, so reading has to carry on past it.
    std::ofstream(dir / "preferences.txt") << "音乐=abc\n宽度缩放=1.125\nnoise\n";
    Preferences::instance().open(dir);
    EXPECT_EQ(Preferences::instance().getFloat("音乐", 1), 1.0f);
    // The default given here is 0, so 1.125 can only come from the file; it has an exact binary
    // form, so comparing for equality is sound.
    EXPECT_EQ(Preferences::instance().getFloat("宽度缩放", 0), 1.125f);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gelhold
