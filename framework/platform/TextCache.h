#pragma once

#include <cstddef>
#include <unordered_map>

#include "framework/platform/FontLibrary.h"
#include "framework/platform/SdlHandles.h"
#include "framework/platform/TextKey.h"

namespace gelhold {

// Rendered labels, so that text that did not change is neither laid out nor
// rasterised again. An entry not drawn for a while is dropped.
class TextCache {
public:
    struct Entry {
        TexturePtr texture;  // null when the text shows nothing
        int width = 0;
        int height = 0;
        int padding = 0;
        long lastUsed = 0;
    };

    static constexpr long kKeepFrames = 120;

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}

    // The texture for a label, rasterised when it is not cached.
    const Entry& get(const TextKey& key);
    // Ends a frame: drops what no frame has drawn for kKeepFrames frames.
    void endFrame();

    // How many times text was laid out and rasterised since the start.
    std::size_t rasterisations() const { return rasterisations_; }
    std::size_t size() const { return entries_.size(); }

private:
    Entry make(const TextKey& key);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<TextKey, Entry, TextKeyHash> entries_;
    long frame_ = 0;
    std::size_t rasterisations_ = 0;
};

}  // namespace gelhold
