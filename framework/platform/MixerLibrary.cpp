/*
 * Opens the sound library at run time and fills a table of its functions, through which clips are
 * then decoded and played. A failure to open it or to find a function ends in a log line and a
 * null pointer.
 */
#include "framework/platform/MixerLibrary.h"

#include <string>

#include <fmt/format.h>

#include "framework/core/Log.h"

namespace gelhold {

std::shared_ptr<const MixerLibrary> MixerLibrary::open(const char* name) {
    std::string why;
    std::unique_ptr<SharedLibrary> library = SharedLibrary::open(name, why);
    if (!library) {
        Log::write(fmt::format("无法载入声音库 {}，游戏将静音运行（{}）", name, why));
        return nullptr;
    }
    Functions f{};
    library->resolve(f.init, "Mix_Init");
    library->resolve(f.quit, "Mix_Quit");
    library->resolve(f.openAudio, "Mix_OpenAudio");
    library->resolve(f.closeAudio, "Mix_CloseAudio");
    library->resolve(f.allocateChannels, "Mix_AllocateChannels");
    library->resolve(f.loadWav, "Mix_LoadWAV_RW");
    library->resolve(f.freeChunk, "Mix_FreeChunk");
    library->resolve(f.playChannel, "Mix_PlayChannelTimed");
    library->resolve(f.haltChannel, "Mix_HaltChannel");
    library->resolve(f.pause, "Mix_Pause");
    library->resolve(f.paused, "Mix_Paused");
    library->resolve(f.playing, "Mix_Playing");
    library->resolve(f.volume, "Mix_Volume");
    if (!library->missing().empty()) {
        Log::write(fmt::format("声音库 {} 缺少 {}，游戏将静音运行", name, library->missing()));
        return nullptr;
    }
    // The constructor is private, so make_shared could not reach it; a shared pointer must own the
    // object before loadClip may call shared_from_this.
    return std::shared_ptr<const MixerLibrary>(new MixerLibrary(std::move(library), f));
}

MixerLibrary::MixerLibrary(std::unique_ptr<SharedLibrary> library, const Functions& functions)
    : library_(std::move(library)), functions_(functions) {}

MixerLibrary::~MixerLibrary() = default;

ChunkPtr MixerLibrary::loadClip(const std::string& path) const {
    // The 1 leaves closing the stream to the mixer, and the deleter's shared pointer keeps the
    // library open for the clip.
    return ChunkPtr(functions_.loadWav(SDL_RWFromFile(path.c_str(), "rb"), 1), ChunkDeleter(shared_from_this()));
}

}  // namespace gelhold
