/*
 * Loads SDL_image at run time, resolves the functions needed and wraps them in an object that
 * shuts SDL_image down when its last holder lets go.
 */
#include "framework/platform/ImageLibrary.h"

#include <fmt/format.h>

#include "framework/platform/PlatformError.h"

namespace gelhold {

std::shared_ptr<const ImageLibrary> ImageLibrary::load() {
    std::unique_ptr<SharedLibrary> library = SharedLibrary::openRequired(kName, "图片库");
    Functions f{};
    library->resolve(f.init, "IMG_Init");
    library->resolve(f.quit, "IMG_Quit");
    library->resolve(f.loadTypedRw, "IMG_LoadTyped_RW");
    library->resolve(f.savePng, "IMG_SavePNG");
    library->resolve(f.linkedVersion, "IMG_Linked_Version");
    library->requireAll("图片库");
    if ((f.init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        // No ImageLibrary exists yet whose destructor would do this.
        f.quit();
        throwSdlError("SDL_image 无法读写 PNG");
    }
    return std::shared_ptr<const ImageLibrary>(new ImageLibrary(std::move(library), f));
}

// files_ can query library_ because that member is declared, and so initialised, first; the
// parameter has been moved from by then.
ImageLibrary::ImageLibrary(std::unique_ptr<SharedLibrary> library, const Functions& functions)
    : library_(std::move(library)), functions_(functions), files_(library_->filesDefining({"IMG_Init"})) {}

// The body runs before library_ is destroyed, so quit is called while the library is still held.
ImageLibrary::~ImageLibrary() { functions_.quit(); }

std::string ImageLibrary::versions() const {
    const SDL_version* own = functions_.linkedVersion();
    return fmt::format("SDL_image {}.{}.{}", own->major, own->minor, own->patch);
}

}  // namespace gelhold
