#pragma once

#include <memory>
#include <string>

#include <SDL_mixer.h>

#include "framework/platform/SdlHandles.h"
#include "framework/platform/SharedLibrary.h"

namespace gelhold {

// SDL_mixer, opened when sound first opens instead of linked in: the codecs
// and synthesisers it pulls in would cost every start, headless ones
// included, though only a window with sound on ever plays anything.
// Every function the game calls is resolved at once, or the library is not
// used at all. Its handle stays open while anything holds it: the audio device
// and every clip it decoded.
class MixerLibrary : public std::enable_shared_from_this<MixerLibrary> {
public:
    // What the loader searches for; never taken from outside the program.
    static constexpr const char* kName = "libSDL2_mixer-2.0.so.0";

    // The functions the game calls, under the library's own types: those
    // every SDL_mixer 2 has, whichever the machine has installed.
    struct Functions {
        decltype(&Mix_Init) init;
        decltype(&Mix_Quit) quit;
        decltype(&Mix_OpenAudio) openAudio;
        decltype(&Mix_CloseAudio) closeAudio;
        decltype(&Mix_AllocateChannels) allocateChannels;
        decltype(&Mix_LoadWAV_RW) loadWav;
        decltype(&Mix_FreeChunk) freeChunk;
        decltype(&Mix_PlayChannelTimed) playChannel;
        decltype(&Mix_HaltChannel) haltChannel;
        decltype(&Mix_Pause) pause;
        decltype(&Mix_Paused) paused;
        decltype(&Mix_Playing) playing;
        decltype(&Mix_Volume) volume;
    };

    // The library with every function, or nullptr after one line in the log
    // naming the library and what is missing. The game always opens kName;
    // another name only tries out a library that is absent or incomplete.
    static std::shared_ptr<const MixerLibrary> open(const char* name = kName);
    ~MixerLibrary();
    MixerLibrary(const MixerLibrary&) = delete;
    MixerLibrary& operator=(const MixerLibrary&) = delete;

    const Functions& functions() const { return functions_; }

    // A clip decoded from a file, null when it cannot be read (SDL_GetError
    // says why). It holds this library until it is freed.
    ChunkPtr loadClip(const std::string& path) const;

private:
    MixerLibrary(std::unique_ptr<SharedLibrary> library, const Functions& functions);

    std::unique_ptr<SharedLibrary> library_;
    Functions functions_;
};

}  // namespace gelhold
