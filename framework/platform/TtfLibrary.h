#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL_ttf.h>

#include "framework/platform/SdlHandles.h"
#include "framework/platform/SharedLibrary.h"
#include "framework/storage/FileIdentity.h"

namespace gelhold {

// SDL_ttf, opened when the first label has to be drawn instead of linked in:
// FreeType, the shaping library and what they pull in would cost every
// start, though one whose labels all come from the raster cache draws no
// text. Initialised while anything holds it: the font library and every
// font it opened.
class TtfLibrary : public std::enable_shared_from_this<TtfLibrary> {
public:
    // What the loader searches for; never taken from outside the program.
    static constexpr const char* kName = "libSDL2_ttf-2.0.so.0";

    struct Functions {
        decltype(&TTF_Init) init;
        decltype(&TTF_Quit) quit;
        decltype(&TTF_OpenFontRW) openFontRw;
        decltype(&TTF_CloseFont) closeFont;
        decltype(&TTF_SetFontKerning) setFontKerning;
        decltype(&TTF_SetFontOutline) setFontOutline;
        decltype(&TTF_RenderUTF8_Blended) renderUtf8Blended;
        decltype(&TTF_GlyphMetrics32) glyphMetrics32;
        decltype(&TTF_FontLineSkip) fontLineSkip;
        decltype(&TTF_FontHeight) fontHeight;
        decltype(&TTF_Linked_Version) linkedVersion;
        decltype(&TTF_GetFreeTypeVersion) freeTypeVersion;
        decltype(&TTF_GetHarfBuzzVersion) harfBuzzVersion;
    };

    // The open library, loaded and initialised if nothing holds it; a
    // PlatformError naming the library and what it lacks when it cannot be.
    static std::shared_ptr<const TtfLibrary> shared() { return heldOrLoaded<TtfLibrary>(); }
    ~TtfLibrary();
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;

    const Functions& functions() const { return functions_; }

    // A font read from `source` (which it closes), null when it cannot be
    // (SDL_GetError says why). It holds this library until it is closed.
    FontPtr openFont(SDL_RWops* source, int pixelSize) const;

    // The versions of SDL_ttf, FreeType and the shaping library, and the
    // files the loader mapped for them: everything a label's pixels depend
    // on besides the font and the game's own drawing.
    std::string versions() const;
    const std::vector<IdentifiedFile>& files() const { return files_; }

private:
    friend std::shared_ptr<const TtfLibrary> heldOrLoaded<TtfLibrary>();
    static std::shared_ptr<const TtfLibrary> load();
    TtfLibrary(std::unique_ptr<SharedLibrary> library, const Functions& functions);

    std::unique_ptr<SharedLibrary> library_;
    Functions functions_;
    std::vector<IdentifiedFile> files_;  // as they were when loaded
};

}  // namespace gelhold
