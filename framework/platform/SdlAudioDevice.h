#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/audio/AudioSource.h"
#include "framework/platform/MixerLibrary.h"
#include "framework/platform/SdlHandles.h"

namespace gelhold {

// Plays clips through SDL_mixer, each on a mixing channel of its own. The
// mixer is loaded when the device opens, never before. Clips are decoded on
// first use and kept. A handle stays tied to the clip it started: once its
// channel plays something else, the handle is simply over.
class SdlAudioDevice : public AudioDevice {
public:
    // The default sound output, or nullptr (after one line in the log)
    // when the machine has none or no usable mixer: the game then runs silent.
    static std::unique_ptr<SdlAudioDevice> open();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int play(const std::string& clipPath, bool loop, float volume) override;
    void stop(int handle) override;
    void pause(int handle) override;
    void setVolume(int handle, float volume) override;
    bool playing(int handle) override;

private:
    explicit SdlAudioDevice(std::shared_ptr<const MixerLibrary> mixer);
    const MixerLibrary::Functions& mix() const { return mixer_->functions(); }
    Mix_Chunk* clip(const std::string& path);
    // The channel still playing for a handle, or -1.
    int channelOf(int handle) const;
    int freeChannel();

    std::shared_ptr<const MixerLibrary> mixer_;
    std::unordered_map<std::string, ChunkPtr> clips_;
    std::vector<int> channelHandle_;
    int nextHandle_ = 0;
};

}  // namespace gelhold
