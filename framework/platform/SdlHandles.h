#pragma once

#include <memory>
#include <utility>

// Only the tags: whoever includes this sees no SDL header.
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct _TTF_Font;
struct Mix_Chunk;

namespace gelhold {

class MixerLibrary;
class TtfLibrary;

// Frees any SDL object with the library's own function.
struct SdlDeleter {
    void operator()(SDL_Window* p) const noexcept;
    void operator()(SDL_Renderer* p) const noexcept;
    void operator()(SDL_Texture* p) const noexcept;
    void operator()(SDL_Surface* p) const noexcept;
};

// Closes a font with the SDL_ttf that opened it, and holds that library
// until then. Only the library opens one, so no font can be without it.
class FontDeleter {
public:
    void operator()(_TTF_Font* p) const noexcept;

private:
    friend class TtfLibrary;
    explicit FontDeleter(std::shared_ptr<const TtfLibrary> library) : library_(std::move(library)) {}

    std::shared_ptr<const TtfLibrary> library_;
};

// Frees a sound clip with the mixer that decoded it, and holds that mixer
// until then. Only the mixer makes one, so no clip can be without it.
class ChunkDeleter {
public:
    void operator()(Mix_Chunk* p) const noexcept;

private:
    friend class MixerLibrary;
    explicit ChunkDeleter(std::shared_ptr<const MixerLibrary> library) : library_(std::move(library)) {}

    std::shared_ptr<const MixerLibrary> library_;
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontPtr = std::unique_ptr<_TTF_Font, FontDeleter>;
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

}  // namespace gelhold
