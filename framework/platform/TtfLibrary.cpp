/*
 * Loads SDL_ttf at run time and hands out its functions through a table, so nothing here links
 * against it directly. load() resolves the functions and starts the library before any TtfLibrary
 * exists, and the destructor shuts it down. Each opened font shares ownership of the library.
 */
#include "framework/platform/TtfLibrary.h"

#include <fmt/format.h>

#include "framework/platform/PlatformError.h"

namespace gelhold {

std::shared_ptr<const TtfLibrary> TtfLibrary::load() {
    std::unique_ptr<SharedLibrary> library = SharedLibrary::openRequired(kName, "文字库");
    Functions f{};
    library->resolve(f.init, "TTF_Init");
    library->resolve(f.quit, "TTF_Quit");
    library->resolve(f.openFontRw, "TTF_OpenFontRW");
    library->resolve(f.closeFont, "TTF_CloseFont");
    library->resolve(f.setFontKerning, "TTF_SetFontKerning");
    library->resolve(f.setFontOutline, "TTF_SetFontOutline");
    library->resolve(f.renderUtf8Blended, "TTF_RenderUTF8_Blended");
    library->resolve(f.glyphMetrics32, "TTF_GlyphMetrics32");
    library->resolve(f.fontLineSkip, "TTF_FontLineSkip");
    library->resolve(f.fontHeight, "TTF_FontHeight");
    library->resolve(f.linkedVersion, "TTF_Linked_Version");
    library->resolve(f.freeTypeVersion, "TTF_GetFreeTypeVersion");
    library->resolve(f.harfBuzzVersion, "TTF_GetHarfBuzzVersion");
    library->requireAll("文字库");
    // Runs before the object is built, so the destructor's quit is not reached for a library that
    // failed to start.
    if (f.init() != 0) throwSdlError("SDL_ttf 初始化失败");
    return std::shared_ptr<const TtfLibrary>(new TtfLibrary(std::move(library), f));
}

TtfLibrary::TtfLibrary(std::unique_ptr<SharedLibrary> library, const Functions& functions)
    : library_(std::move(library)),
      functions_(functions),
      // A library built into SDL_ttf rather than beside it has no file of its own.
      files_(library_->filesDefining({"TTF_Init", "FT_Init_FreeType", "hb_version"})) {}

// The body runs before the members are destroyed, so library_ still exists while quit is called.
TtfLibrary::~TtfLibrary() { functions_.quit(); }

FontPtr TtfLibrary::openFont(SDL_RWops* source, int pixelSize) const {
    // The 1 makes SDL_ttf close the source itself, also when opening fails, so the caller must not
    // close it. The deleter's share of the library keeps TTF_Quit from running before the font is
    // closed.
    return FontPtr(functions_.openFontRw(source, 1, pixelSize), FontDeleter(shared_from_this()));
}

std::string TtfLibrary::versions() const {
    const SDL_version* own = functions_.linkedVersion();
    int freeType[3]{}, harfBuzz[3]{};
    functions_.freeTypeVersion(&freeType[0], &freeType[1], &freeType[2]);
    functions_.harfBuzzVersion(&harfBuzz[0], &harfBuzz[1], &harfBuzz[2]);
    return fmt::format("SDL_ttf {}.{}.{} FreeType {}.{}.{} HarfBuzz {}.{}.{}", own->major, own->minor, own->patch,
                       freeType[0], freeType[1], freeType[2], harfBuzz[0], harfBuzz[1], harfBuzz[2]);
}

}  // namespace gelhold
