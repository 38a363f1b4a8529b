#include "framework/platform/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/audio/AudioSource.h"
#include "framework/core/Log.h"
#include "framework/platform/MixerLibrary.h"
#include "framework/platform/SdlPlatform.h"

namespace gelhold {
namespace {

// A clip comes only from the mixer that frees it, so it cannot outlive it.
static_assert(!std::is_constructible_v<ChunkPtr, Mix_Chunk*>);
static_assert(!std::is_default_constructible_v<ChunkDeleter>);

// Whether SDL_mixer is loaded into this process (which does not link it).
bool mixerMapped() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(MixerLibrary::kName) != std::string::npos) return true;
    return false;
}

// A quarter second of silence as 8-bit mono PCM.
void writeSilence(const std::filesystem::path& file) {
    const std::uint32_t samples = 2756, rate = 11025;
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + samples);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate);
    u16(1);
    u16(8);
    out << "data";
    u32(samples);
    out << std::string(samples, static_cast<char>(0x80));
}

TEST(SdlAudioDevice, AHeadlessPlatformWithoutSoundNeverLoadsTheMixer) {
    // Once loaded, the mixer stays mapped until the process ends.
    if (mixerMapped()) GTEST_SKIP() << "an earlier test in this process opened sound";
    SdlPlatform p({.headless = true, .audio = false});
    EXPECT_FALSE(p.audioOpen());
    EXPECT_FALSE(mixerMapped());
}

TEST(SdlAudioDevice, HeadlessSoundGoesToASilentDevice) {
    const auto dir = std::filesystem::temp_directory_path() / ("gelhold-audio-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    writeSilence(dir / "静.wav");
    SdlPlatform p({.headless = true, .audio = true});
    ASSERT_TRUE(p.audioOpen());
    EXPECT_TRUE(mixerMapped());
    AudioDevice* device = AudioDevice::installed();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->play((dir / "没有.wav").string(), false, 1), -1);
    const int looped = device->play((dir / "静.wav").string(), true, 0.5f);
    ASSERT_GE(looped, 0);
    EXPECT_TRUE(device->playing(looped));
    device->pause(looped);
    EXPECT_FALSE(device->playing(looped)) << "a paused clip is not playing";
    device->stop(looped);
    EXPECT_FALSE(device->playing(looped));
    // Many at once: more channels are opened, and every handle is its own.
    std::vector<int> handles;
    for (int i = 0; i < 40; ++i) handles.push_back(device->play((dir / "静.wav").string(), true, 1));
    for (int h : handles) EXPECT_TRUE(device->playing(h));
    device->stop(handles.front());
    EXPECT_FALSE(device->playing(handles.front()));
    EXPECT_TRUE(device->playing(handles.back()));
    std::filesystem::remove_all(dir);
}

// A mixer that is missing or lacks a function the game calls is not used at
// all, and one line says which library and what is wrong.
TEST(MixerLibrary, OneThatCannotBeUsedIsNamedAndLeftAlone) {
    struct Case {
        const char* library;
        const char* says;
    };
    for (const Case c : {Case{"libgelhold-no-such-mixer.so.0", "无法载入声音库"}, Case{"libSDL2-2.0.so.0", "缺少 Mix_Init"}}) {
        Log::keepLines(true);
        EXPECT_EQ(MixerLibrary::open(c.library), nullptr) << c.library;
        const std::vector<std::string> lines = Log::takeLines();
        Log::keepLines(false);
        ASSERT_EQ(lines.size(), 1u) << c.library;
        EXPECT_NE(lines[0].find(c.library), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    }
}

}  // namespace
}  // namespace gelhold
