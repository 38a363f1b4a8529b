#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "framework/platform/PixelBox.h"

namespace gelhold {

// Which parts of the output a frame changes, from what the last frame showed:
// every drawing is known by who draws it, a fingerprint of how it looks and
// the pixels it can touch. What appears, disappears, changes or moves in the
// drawing order is damage, both where it was and where it is; the rest stays
// on the output as it is.
class DamageTracker {
public:
    struct Footprint {
        std::uintptr_t id = 0;
        std::uint64_t look = 0;
        PixelBox box;
    };

    // Past this share of the output, redrawing it all is as cheap as the pieces.
    static constexpr double kWholeShare = 0.6;
    // More separate pieces than this are merged with their nearest neighbours.
    static constexpr std::size_t kMostPieces = 12;

    // The next frame is drawn in full (the output's content is unknown, or
    // its size changed).
    void forget() { known_ = false; }

    // The boxes to draw again, none overlapping, for a frame of `output`.
    std::vector<PixelBox> update(std::vector<Footprint> frame, const PixelBox& output);

private:
    std::vector<PixelBox> changed(const std::vector<Footprint>& frame) const;

    std::vector<Footprint> last_;
    bool known_ = false;
};

// Merges overlapping boxes until none overlap, then the two closest (whose
// hull adds the least area) until at most `most` are left; of very many
// boxes, their hull.
std::vector<PixelBox> mergeBoxes(std::vector<PixelBox> boxes, std::size_t most);

}  // namespace gelhold
