#include "framework/platform/MixerLibrary.h"

#include <dlfcn.h>

#include <string>

#include <fmt/format.h>

#include "framework/core/Log.h"

namespace gelhold {

namespace {

// Fills the table from the library, naming every function it lacks.
class Resolver {
public:
    explicit Resolver(void* handle) : handle_(handle) {}

    template <typename Function>
    void operator()(Function& slot, const char* name) {
        void* symbol = dlsym(handle_, name);
        if (symbol == nullptr) missing_ += (missing_.empty() ? "" : "、") + std::string(name);
        slot = reinterpret_cast<Function>(symbol);
    }

    const std::string& missing() const { return missing_; }

private:
    void* handle_;
    std::string missing_;
};

}  // namespace

std::shared_ptr<const MixerLibrary> MixerLibrary::open(const char* name) {
    // Every function resolved now, none of its symbols seen by anything else.
    // Its code stays mapped after the last holder closes it: unloading would
    // unload the synthesisers and sound servers it pulls in too, whose start-up
    // code leaves allocations behind that nothing would reach any more, and run
    // that code again at the next open.
    void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) {
        Log::write(fmt::format("无法载入声音库 {}，游戏将静音运行（{}）", name, dlerror()));
        return nullptr;
    }
    Functions f{};
    Resolver resolve(handle);
    resolve(f.init, "Mix_Init");
    resolve(f.quit, "Mix_Quit");
    resolve(f.openAudio, "Mix_OpenAudio");
    resolve(f.closeAudio, "Mix_CloseAudio");
    resolve(f.allocateChannels, "Mix_AllocateChannels");
    resolve(f.loadWav, "Mix_LoadWAV_RW");
    resolve(f.freeChunk, "Mix_FreeChunk");
    resolve(f.playChannel, "Mix_PlayChannelTimed");
    resolve(f.haltChannel, "Mix_HaltChannel");
    resolve(f.pause, "Mix_Pause");
    resolve(f.paused, "Mix_Paused");
    resolve(f.playing, "Mix_Playing");
    resolve(f.volume, "Mix_Volume");
    if (!resolve.missing().empty()) {
        Log::write(fmt::format("声音库 {} 缺少 {}，游戏将静音运行", name, resolve.missing()));
        dlclose(handle);
        return nullptr;
    }
    return std::shared_ptr<const MixerLibrary>(new MixerLibrary(handle, f));
}

MixerLibrary::MixerLibrary(void* handle, const Functions& functions) : handle_(handle), functions_(functions) {}

MixerLibrary::~MixerLibrary() { dlclose(handle_); }

ChunkPtr MixerLibrary::loadClip(const std::string& path) const {
    return ChunkPtr(functions_.loadWav(SDL_RWFromFile(path.c_str(), "rb"), 1), ChunkDeleter(shared_from_this()));
}

}  // namespace gelhold
