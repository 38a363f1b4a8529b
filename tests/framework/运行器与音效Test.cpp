#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/scene/Engine.h"
#include "framework/storage/Preferences.h"
#include "framework/scene/monom.h"
#include "framework/audio/音效.h"

namespace gelhold {
namespace {

TEST(monom, AFrameActionRunsOncePerFrame) {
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
    Preferences::instance().open(dir);
    EXPECT_TRUE(Preferences::instance().has("音乐")) << "a first start writes both values";
    EXPECT_TRUE(Preferences::instance().has("音效"));
    Preferences::instance().setFloat("音乐", 0);
    Preferences::instance().open(dir);
    音效::单例().初始化();
    EXPECT_EQ(音效::单例().音乐音量, 0.0f) << "a stored 0 survives a restart";
    std::filesystem::remove_all(dir);
}

TEST(Preferences, ADamagedLineFallsBackToTheDefault) {
    const auto dir = std::filesystem::temp_directory_path() / "gelhold-prefs-test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "preferences.txt") << "音乐=abc\n宽度缩放=1.125\nnoise\n";
    Preferences::instance().open(dir);
    EXPECT_EQ(Preferences::instance().getFloat("音乐", 1), 1.0f);
    EXPECT_EQ(Preferences::instance().getFloat("宽度缩放", 0), 1.125f);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gelhold
