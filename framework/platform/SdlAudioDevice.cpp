/*
 * Plays clips through the mixer library and names each playback by a handle instead of by its
 * channel. A table holds, for each channel, the handle last played there: play picks an idle
 * channel and overwrites its entry, and the other calls look their handle up. A handle whose
 * channel has been reused is therefore no longer found, and calls with it have no effect.
 */
#include "framework/platform/SdlAudioDevice.h"

#include <algorithm>
#include <utility>

#include <SDL.h>
#include <fmt/format.h>

#include "framework/core/Log.h"

namespace gelhold {

namespace {

constexpr int kFirstChannels = 16;

// Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 90.1 and so 90.
int mixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open() {
    std::shared_ptr<const MixerLibrary> mixer = MixerLibrary::open();
    if (!mixer) return nullptr;
    const MixerLibrary::Functions& mix = mixer->functions();
    // The mixer is loaded before SDL's audio starts: SDL's ALSA output starts
    // a thread that looks for new devices between naps of 100 ms, and stopping
    // the audio (as when the open below fails on a machine without a sound
    // card) waits for the nap to end, unless it comes before the first.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::write(fmt::format("没有可用的声音设备，游戏将静音运行（{}）", SDL_GetError()));
        return nullptr;
    }
    mix.init(MIX_INIT_OGG);
    // The mixer reports its errors through SDL's own.
    if (mix.openAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::write(fmt::format("无法打开声音设备，游戏将静音运行（{}）", SDL_GetError()));
        mix.quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(mixer)));
}

SdlAudioDevice::SdlAudioDevice(std::shared_ptr<const MixerLibrary> mixer)
    : mixer_(std::move(mixer)),
      channelHandle_(static_cast<std::size_t>(mix().allocateChannels(kFirstChannels)), -1) {}

SdlAudioDevice::~SdlAudioDevice() {
    // The steps undo open() in reverse: playback halts on every channel (-1), clips are freed
    // while the mixer is still open, and SDL's audio ends last.
    mix().haltChannel(-1);
    clips_.clear();
    mix().closeAudio();
    mix().quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::clip(const std::string& path) {
    auto found = clips_.find(path);
    if (found == clips_.end()) {
        ChunkPtr chunk = mixer_->loadClip(path);
        if (!chunk) Log::write(fmt::format("无法读取声音 {}（{}）", path, SDL_GetError()));
        // A clip that failed is kept as null, so its file is tried and logged only once.
        found = clips_.emplace(path, std::move(chunk)).first;
    }
    return found->second.get();
}

// A paused channel still counts as playing for the mixer, so its sound is not overwritten.
int SdlAudioDevice::freeChannel() {
    const auto channels = static_cast<int>(channelHandle_.size());
    for (int c = 0; c < channels; ++c)
        if (mix().playing(c) == 0) return c;
    // With every channel busy their number is doubled, say from 16 to 32; the first new channel
    // then has the old count, 16, as its index.
    channelHandle_.resize(static_cast<std::size_t>(mix().allocateChannels(channels * 2)), -1);
    return channels < static_cast<int>(channelHandle_.size()) ? channels : -1;
}

int SdlAudioDevice::play(const std::string& clipPath, bool loop, float volume) {
    Mix_Chunk* chunk = clip(clipPath);
    if (chunk == nullptr) return -1;
    const int channel = freeChannel();
    if (channel < 0) return -1;
    // A channel keeps its volume from the sound before, so the new one is set before playing
    // starts.
    mix().volume(channel, mixerVolume(volume));
    if (mix().playChannel(channel, chunk, loop ? -1 : 0, -1) < 0) return -1;
    const int handle = nextHandle_++;
    channelHandle_[static_cast<std::size_t>(channel)] = handle;
    return handle;
}

int SdlAudioDevice::channelOf(int handle) const {
    // Unused channels hold -1, which the -1 of a failed play would otherwise match.
    if (handle < 0) return -1;
    const auto found = std::find(channelHandle_.begin(), channelHandle_.end(), handle);
    return found == channelHandle_.end() ? -1 : static_cast<int>(found - channelHandle_.begin());
}

void SdlAudioDevice::stop(int handle) {
    if (const int c = channelOf(handle); c >= 0) {
        mix().haltChannel(c);
        channelHandle_[static_cast<std::size_t>(c)] = -1;
    }
}

void SdlAudioDevice::pause(int handle) {
    if (const int c = channelOf(handle); c >= 0) mix().pause(c);
}

void SdlAudioDevice::setVolume(int handle, float volume) {
    if (const int c = channelOf(handle); c >= 0) mix().volume(c, mixerVolume(volume));
}

bool SdlAudioDevice::playing(int handle) {
    const int c = channelOf(handle);
    // A finished sound keeps its table entry until the channel is reused, so the mixer has to be
    // asked as well.
    return c >= 0 && mix().playing(c) != 0 && mix().paused(c) == 0;
}

}  // namespace gelhold
