#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "framework/platform/SdlHandles.h"
#include "framework/platform/SvgRoot.h"

namespace gelhold {

class ImageLibrary;

// The picture file behind one sprite path, read once: its bytes, the size
// its header declares, and rasters of it at any pixel size. SVGs are drawn
// by the rasteriser at the size asked for; other pictures are decoded and
// scaled, averaging whole blocks first when they shrink a lot, so that fine
// lines do not break up as a plain bilinear reduction would leave them.
class SpriteSource {
public:
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };

    // nullptr, with the reason in the log, when the path has no readable file.
    static std::unique_ptr<SpriteSource> open(const std::string& path);
    SpriteSource(std::filesystem::path file, std::string bytes);

    const std::filesystem::path& file() const { return file_; }
    // The picture's own size from its header alone; nullopt when only decoding tells.
    std::optional<Size> declaredSize() const { return declared_; }
    // Names the file's content: equal bytes, equal hash.
    std::uint64_t contentHash() const { return hash_; }
    std::uint64_t byteCount() const { return bytes_.size(); }

    // An ARGB8888 surface of the picture at its own size, or stretched to
    // exactly `size`; nullptr when it cannot be decoded (SDL_GetError says why).
    SurfacePtr rasterise(std::optional<Size> size = std::nullopt) const;

private:
    SurfacePtr decode(const std::string& bytes) const;

    std::filesystem::path file_;
    std::string bytes_;
    std::uint64_t hash_;
    std::optional<SvgRoot> svg_;
    std::optional<Size> declared_;
    mutable std::shared_ptr<const ImageLibrary> images_;  // loaded at the first decode
};

// The same surface (ARGB8888) at exactly width × height pixels.
SurfacePtr scaledSurface(const SDL_Surface& argb, int width, int height);

}  // namespace gelhold
