#include "framework/platform/FontLibrary.h"

#include <algorithm>
#include <fstream>

#include <SDL.h>
#include <SDL_ttf.h>

#include "framework/platform/PlatformError.h"

namespace gelhold {

FontLibrary::FontLibrary(const std::filesystem::path& file) : file_(file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) throw PlatformError("找不到字体文件 " + file.string());
    bytes_.resize(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size())))
        throw PlatformError("无法读取字体文件 " + file.string());
    font(16);  // fails here, with the file's name, when it is not a font
}

_TTF_Font& FontLibrary::font(int pixelSize, int outline) {
    const auto key = std::make_pair(pixelSize, outline);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        FontPtr opened = open(pixelSize, outline);
        if (fonts_.size() >= kMostOpen) closeLeastRecent();
        found = fonts_.emplace(key, Open{std::move(opened), 0}).first;
    }
    found->second.lastUse = ++uses_;
    return *found->second.font;
}

void FontLibrary::closeLeastRecent() {
    const auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) {
        return a.second.lastUse < b.second.lastUse;
    });
    if (oldest != fonts_.end()) fonts_.erase(oldest);
}

FontPtr FontLibrary::open(int pixelSize, int outline) const {
    SDL_RWops* source = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    if (source == nullptr) throwSdlError("无法读取字体 " + file_.string());
    FontPtr opened(TTF_OpenFontRW(source, 1, pixelSize));
    if (!opened) throwSdlError("无法打开字体 " + file_.string());
    TTF_SetFontKerning(opened.get(), 0);
    if (outline > 0) TTF_SetFontOutline(opened.get(), outline);
    return opened;
}

}  // namespace gelhold
