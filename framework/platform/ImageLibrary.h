#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL_image.h>

#include "framework/platform/SharedLibrary.h"
#include "framework/storage/FileIdentity.h"

namespace gelhold {

// SDL_image, opened when the first picture has to be decoded or a
// screenshot written instead of linked in: the codecs it pulls in would
// cost every start, though one whose sprites all come from the raster cache
// decodes nothing. Initialised for PNG while anything holds it.
class ImageLibrary {
public:
    // What the loader searches for; never taken from outside the program.
    static constexpr const char* kName = "libSDL2_image-2.0.so.0";

    struct Functions {
        decltype(&IMG_Init) init;
        decltype(&IMG_Quit) quit;
        decltype(&IMG_LoadTyped_RW) loadTypedRw;
        decltype(&IMG_SavePNG) savePng;
        decltype(&IMG_Linked_Version) linkedVersion;
    };

    // The open library, loaded and initialised if nothing holds it; a
    // PlatformError naming the library and what it lacks when it cannot be.
    static std::shared_ptr<const ImageLibrary> shared() { return heldOrLoaded<ImageLibrary>(); }
    ~ImageLibrary();
    ImageLibrary(const ImageLibrary&) = delete;
    ImageLibrary& operator=(const ImageLibrary&) = delete;

    const Functions& functions() const { return functions_; }

    // SDL_image's version and its file: what a decoded picture's pixels
    // depend on besides its bytes and the game's own drawing.
    std::string versions() const;
    const std::vector<IdentifiedFile>& files() const { return files_; }

private:
    friend std::shared_ptr<const ImageLibrary> heldOrLoaded<ImageLibrary>();
    static std::shared_ptr<const ImageLibrary> load();
    ImageLibrary(std::unique_ptr<SharedLibrary> library, const Functions& functions);

    std::unique_ptr<SharedLibrary> library_;
    Functions functions_;
    std::vector<IdentifiedFile> files_;  // as they were when loaded
};

}  // namespace gelhold
