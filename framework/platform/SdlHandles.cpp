#include "framework/platform/SdlHandles.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "framework/platform/MixerLibrary.h"

namespace gelhold {

void SdlDeleter::operator()(SDL_Window* p) const noexcept { SDL_DestroyWindow(p); }
void SdlDeleter::operator()(SDL_Renderer* p) const noexcept { SDL_DestroyRenderer(p); }
void SdlDeleter::operator()(SDL_Texture* p) const noexcept { SDL_DestroyTexture(p); }
void SdlDeleter::operator()(SDL_Surface* p) const noexcept { SDL_FreeSurface(p); }
void SdlDeleter::operator()(_TTF_Font* p) const noexcept { TTF_CloseFont(p); }
void ChunkDeleter::operator()(Mix_Chunk* p) const noexcept { library_->functions().freeChunk(p); }

}  // namespace gelhold
