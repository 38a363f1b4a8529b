// Renders the icon's SVG to one square PNG of the size a desktop asks for,
// with the same decoder the game draws its sprites with. A build step only:
// the game itself never runs this.
//
//   gelhold_icon_rasteriser ICON.svg SIZE OUT.png

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const noexcept { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

int parseSize(std::string_view text) {
    int size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc() || end != text.data() + text.size() || size <= 0) return 0;
    return size;
}

int fail(const std::string& what) {
    std::cerr << "gelhold_icon_rasteriser: " << what << '\n';
    return 1;
}

int rasterise(const char* svg, int size, const char* png) {
    SDL_RWops* source = SDL_RWFromFile(svg, "rb");
    if (source == nullptr) return fail(std::string("cannot open ") + svg + ": " + SDL_GetError());
    const SurfacePtr image(IMG_LoadSizedSVG_RW(source, size, size));
    SDL_RWclose(source);
    if (!image) return fail(std::string("cannot render ") + svg + ": " + IMG_GetError());
    // A picture that is not square comes out narrower than asked, and a
    // menu would show it squeezed.
    if (image->w != size || image->h != size)
        return fail(std::string(svg) + " renders to " + std::to_string(image->w) + "x" + std::to_string(image->h) +
                    ", expected a square of " + std::to_string(size));
    if (IMG_SavePNG(image.get(), png) != 0) return fail(std::string("cannot write ") + png + ": " + IMG_GetError());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return fail("usage: gelhold_icon_rasteriser ICON.svg SIZE OUT.png");
    const int size = parseSize(argv[2]);
    if (size == 0) return fail(std::string("size must be a positive whole number of pixels, not \"") + argv[2] + "\"");
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return fail(std::string("no PNG support: ") + IMG_GetError());
    const int status = rasterise(argv[1], size, argv[3]);
    IMG_Quit();
    return status;
}
