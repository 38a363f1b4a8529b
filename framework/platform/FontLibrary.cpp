/*
 * Checks the font file at construction, then serves fonts from a small cache keyed by pixel size
 * and outline. font gets a missing entry from open, which loads SDL_ttf and maps the file on first
 * use, and each request stamps its entry from a running counter. When the cache is full, the entry
 * with the oldest stamp is closed.
 */
#include "framework/platform/FontLibrary.h"

#include <algorithm>
#include <array>
#include <fstream>

#include <SDL.h>

#include "framework/platform/PlatformError.h"
#include "framework/storage/FileIdentity.h"

namespace gelhold {

namespace {

// What a TrueType or OpenType font, or a collection of them, starts with.
bool isFontTag(const std::array<char, 4>& tag) {
    static constexpr std::array<std::array<char, 4>, 4> kTags{
        {{'\0', '\1', '\0', '\0'}, {'t', 'r', 'u', 'e'}, {'O', 'T', 'T', 'O'}, {'t', 't', 'c', 'f'}}};
    return std::find(kTags.begin(), kTags.end(), tag) != kTags.end();
}

}  // namespace

FontLibrary::FontLibrary(const std::filesystem::path& file) : file_(file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw PlatformError("找不到字体文件 " + file.string());
    std::array<char, 4> tag{};
    if (!in.read(tag.data(), tag.size()) || !isFontTag(tag)) throw PlatformError("不是字体文件：" + file.string());
    const std::optional<std::uint64_t> identity = fileIdentity(file);
    if (!identity) throw PlatformError("无法读取字体文件 " + file.string());
    identity_ = *identity;
}

_TTF_Font& FontLibrary::font(int pixelSize, int outline) {
    const auto key = std::make_pair(pixelSize, outline);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        // Opened before anything is evicted, so a failure throws with the cache unchanged.
        FontPtr opened = open(pixelSize, outline);
        if (fonts_.size() >= kMostOpen) closeLeastRecent();
        // Eviction has to come before this insertion: with its initial stamp of 0 the new entry
        // would itself be the oldest.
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

FontPtr FontLibrary::open(int pixelSize, int outline) {
    // Called first because it also fills ttf_, which openFont is called on below.
    const TtfLibrary::Functions& f = ttf();
    if (!bytes_) bytes_ = MappedFile::open(file_);
    if (!bytes_) throw PlatformError("无法读取字体文件 " + file_.string());
    // The stream reads straight from the mapping without copying it, so bytes_ must outlive the
    // fonts. It is declared before fonts_ and therefore destroyed after them.
    SDL_RWops* source = SDL_RWFromConstMem(bytes_->data(), static_cast<int>(bytes_->size()));
    if (source == nullptr) throwSdlError("无法读取字体 " + file_.string());
    FontPtr opened = ttf_->openFont(source, pixelSize);
    if (!opened) throwSdlError("无法打开字体 " + file_.string());
    f.setFontKerning(opened.get(), 0);
    if (outline > 0) f.setFontOutline(opened.get(), outline);
    return opened;
}

const TtfLibrary::Functions& FontLibrary::ttf() {
    if (!ttf_) ttf_ = TtfLibrary::shared();
    return ttf_->functions();
}

}  // namespace gelhold
