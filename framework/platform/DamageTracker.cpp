/*
 * Compares a frame's footprints with the previous frame's and returns the pixel boxes to redraw.
 * update has changed collect the raw boxes and mergeBoxes reduce them to a few that do not
 * overlap, then keeps the frame as the base for the next comparison. While the output's content is
 * unknown, or when the merged boxes cover too much of it, the whole output is returned instead.
 */
#include "framework/platform/DamageTracker.h"

namespace gelhold {

std::vector<PixelBox> DamageTracker::update(std::vector<Footprint> frame, const PixelBox& output) {
    std::vector<PixelBox> damage;
    if (!known_) damage.push_back(output);
    else damage = mergeBoxes(changed(frame), kMostPieces);
    // Replaced only after changed has compared against it, and also when the whole output is
    // returned, so that the next call has a base.
    last_ = std::move(frame);
    known_ = true;
    long total = 0;
    // The merged boxes do not overlap, so the sum counts no pixel twice. On a 100×100 output, 7000
    // damaged pixels exceed the limit of 6000 and everything is redrawn.
    for (const PixelBox& b : damage) total += b.area();
    if (total > static_cast<long>(kWholeShare * static_cast<double>(output.area()))) return {output};
    return damage;
}

std::vector<PixelBox> DamageTracker::changed(const std::vector<Footprint>& frame) const {
    std::unordered_map<std::uintptr_t, std::size_t> before;
    before.reserve(last_.size());
    // emplace keeps the first index for a repeated id; later entries with that id are never marked
    // kept, so the last loop reports them as damage.
    for (std::size_t i = 0; i < last_.size(); ++i) before.emplace(last_[i].id, i);
    std::vector<bool> kept(last_.size(), false);
    std::vector<PixelBox> damage;
    std::size_t lastKeptIndex = 0;
    bool anyKept = false;
    for (const Footprint& now : frame) {
        const auto found = before.find(now.id);
        if (found == before.end()) {
            damage.push_back(now.box);
            continue;
        }
        const Footprint& was = last_[found->second];
        kept[found->second] = true;
        // Drawn earlier than something it was drawn after: where they overlap, the order shows.
        const bool reordered = anyKept && found->second < lastKeptIndex;
        if (was.look != now.look || !(was.box == now.box) || reordered) {
            damage.push_back(was.box);
            damage.push_back(now.box);
        }
        // The highest old index so far must not drop. With A, B, C redrawn as C, A, B, both A (0)
        // and B (1) are below C's 2 and count as reordered; lowering the mark to 0 at A would let
        // B pass unnoticed.
        if (!reordered) lastKeptIndex = found->second;
        anyKept = true;
    }
    for (std::size_t i = 0; i < last_.size(); ++i)
        if (!kept[i]) damage.push_back(last_[i].box);
    return damage;
}

namespace {

// Beyond this many pieces, finding the closest pairs costs more than drawing their hull.
constexpr std::size_t kMostToPair = 64;

// The area a box around both adds to theirs: how far apart two pieces are.
long growth(const PixelBox& a, const PixelBox& b) { return a.hull(b).area() - a.area() - b.area(); }

// Starts over after each merge, because the grown hull may now overlap a box already passed. Each
// merge removes one box, so the loop ends.
void mergeOverlapping(std::vector<PixelBox>& boxes) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                if (boxes[i].overlaps(boxes[j])) {
                    boxes[i] = boxes[i].hull(boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
    }
}

// Needs at least two boxes. Since a < b, erasing b leaves the hull at a in place.
void mergeClosestPair(std::vector<PixelBox>& boxes) {
    std::size_t a = 0, b = 1;
    long least = growth(boxes[0], boxes[1]);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (const long g = growth(boxes[i], boxes[j]); g < least) {
                least = g;
                a = i;
                b = j;
            }
    boxes[a] = boxes[a].hull(boxes[b]);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(b));
}

}  // namespace

std::vector<PixelBox> mergeBoxes(std::vector<PixelBox> boxes, std::size_t most) {
    std::erase_if(boxes, [](const PixelBox& b) { return b.empty(); });
    mergeOverlapping(boxes);
    if (boxes.size() > kMostToPair) {
        PixelBox all;
        for (const PixelBox& b : boxes) all = all.hull(b);
        return {all};
    }
    // The floor of 1 stops the loop at a single box even when `most` is 0, as mergeClosestPair
    // needs a pair.
    while (boxes.size() > std::max<std::size_t>(most, 1)) {
        mergeClosestPair(boxes);
        mergeOverlapping(boxes);
    }
    return boxes;
}

}  // namespace gelhold
