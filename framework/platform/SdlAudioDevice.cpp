#include "framework/platform/SdlAudioDevice.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include "framework/core/Log.h"

namespace gelhold {

namespace {

constexpr int kFirstChannels = 16;

int mixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::write(fmt::format("没有可用的声音设备，游戏将静音运行（{}）", SDL_GetError()));
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::write(fmt::format("无法打开声音设备，游戏将静音运行（{}）", Mix_GetError()));
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
}

SdlAudioDevice::SdlAudioDevice() : channelHandle_(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), -1) {}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    clips_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::clip(const std::string& path) {
    auto found = clips_.find(path);
    if (found == clips_.end()) {
        ChunkPtr chunk(Mix_LoadWAV(path.c_str()));
        if (!chunk) Log::write(fmt::format("无法读取声音 {}（{}）", path, Mix_GetError()));
        found = clips_.emplace(path, std::move(chunk)).first;
    }
    return found->second.get();
}

int SdlAudioDevice::freeChannel() {
    const auto channels = static_cast<int>(channelHandle_.size());
    for (int c = 0; c < channels; ++c)
        if (Mix_Playing(c) == 0) return c;
    channelHandle_.resize(static_cast<std::size_t>(Mix_AllocateChannels(channels * 2)), -1);
    return channels < static_cast<int>(channelHandle_.size()) ? channels : -1;
}

int SdlAudioDevice::play(const std::string& clipPath, bool loop, float volume) {
    Mix_Chunk* chunk = clip(clipPath);
    if (chunk == nullptr) return -1;
    const int channel = freeChannel();
    if (channel < 0) return -1;
    Mix_Volume(channel, mixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return -1;
    const int handle = nextHandle_++;
    channelHandle_[static_cast<std::size_t>(channel)] = handle;
    return handle;
}

int SdlAudioDevice::channelOf(int handle) const {
    if (handle < 0) return -1;
    const auto found = std::find(channelHandle_.begin(), channelHandle_.end(), handle);
    return found == channelHandle_.end() ? -1 : static_cast<int>(found - channelHandle_.begin());
}

void SdlAudioDevice::stop(int handle) {
    if (const int c = channelOf(handle); c >= 0) {
        Mix_HaltChannel(c);
        channelHandle_[static_cast<std::size_t>(c)] = -1;
    }
}

void SdlAudioDevice::pause(int handle) {
    if (const int c = channelOf(handle); c >= 0) Mix_Pause(c);
}

void SdlAudioDevice::setVolume(int handle, float volume) {
    if (const int c = channelOf(handle); c >= 0) Mix_Volume(c, mixerVolume(volume));
}

bool SdlAudioDevice::playing(int handle) {
    const int c = channelOf(handle);
    return c >= 0 && Mix_Playing(c) != 0 && Mix_Paused(c) == 0;
}

}  // namespace gelhold
