/*
 * Hands each pointer back to the function that matches its type: overload resolution picks SDL's
 * own for the four SDL types, while fonts and clips go through the function table of the library
 * object their deleter keeps alive.
 */
#include "framework/platform/SdlHandles.h"

#include <SDL.h>

#include "framework/platform/MixerLibrary.h"
#include "framework/platform/TtfLibrary.h"

namespace gelhold {

void SdlDeleter::operator()(SDL_Window* p) const noexcept { SDL_DestroyWindow(p); }
void SdlDeleter::operator()(SDL_Renderer* p) const noexcept { SDL_DestroyRenderer(p); }
void SdlDeleter::operator()(SDL_Texture* p) const noexcept { SDL_DestroyTexture(p); }
void SdlDeleter::operator()(SDL_Surface* p) const noexcept { SDL_FreeSurface(p); }
void FontDeleter::operator()(_TTF_Font* p) const noexcept { library_->functions().closeFont(p); }
void ChunkDeleter::operator()(Mix_Chunk* p) const noexcept { library_->functions().freeChunk(p); }

}  // namespace gelhold
