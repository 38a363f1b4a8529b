/*
 * Checks which parts of the output must be redrawn between two frames. A tracker is given each
 * frame as a list of footprints in drawing order and compares it with the list from the call
 * before, so every test first feeds it a frame to compare with. The result is a short list of
 * boxes: exact for a few changes, merged when they overlap or are many, and the whole output when
 * there is no earlier frame or too much has changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/platform/DamageTracker.h"

namespace gelhold {
namespace {

using Footprint = DamageTracker::Footprint;

constexpr PixelBox kOutput{0, 0, 1000, 2000};

struct DamageCase {
    const char* what;
    std::vector<Footprint> before;
    std::vector<Footprint> after;
    std::vector<PixelBox> damage;
};

class Damage : public ::testing::TestWithParam<DamageCase> {};

// The first update only sets the scene, but it has to succeed for the second to mean anything,
// hence the ASSERT.
TEST_P(Damage, IsWhereTheFramesDiffer) {
    const DamageCase& c = GetParam();
    DamageTracker tracker;
    ASSERT_EQ(tracker.update(c.before, kOutput), std::vector<PixelBox>{kOutput}) << "a first frame is drawn whole";
    EXPECT_EQ(tracker.update(c.after, kOutput), c.damage) << c.what;
}

// An identity, a look and a box given by its corners. kA and kB overlap in 50..100 on both axes,
// while kFar touches neither; the cases on merging and on drawing order depend on this.
const Footprint kA{1, 10, {0, 0, 100, 100}};
const Footprint kB{2, 20, {50, 50, 150, 150}};
const Footprint kFar{3, 30, {500, 1500, 520, 1520}};

// When kA and kB swap places, only pixels they share can change, so redrawing kA's box is enough
// and kFar stays untouched. In the last case 1000 × 1500 is three quarters of the output, so all
// of it is drawn.
INSTANTIATE_TEST_SUITE_P(
    Frames, Damage,
    ::testing::Values(
        DamageCase{"nothing changed", {kA, kFar}, {kA, kFar}, {}},
        DamageCase{"a new look, in place", {kA, kFar}, {kA, {3, 31, kFar.box}}, {kFar.box}},
        DamageCase{"moved: where it was and where it is",
                   {kA, kFar},
                   {kA, {3, 30, {600, 1500, 620, 1520}}},
                   {kFar.box, {600, 1500, 620, 1520}}},
        DamageCase{"overlapping pieces become one", {kA, kB}, {{1, 11, kA.box}, {2, 21, kB.box}}, {{0, 0, 150, 150}}},
        DamageCase{"gone", {kA, kFar}, {kA}, {kFar.box}},
        DamageCase{"new", {kA}, {kA, kFar}, {kFar.box}},
        DamageCase{"drawn in another order", {kA, kB, kFar}, {kB, kA, kFar}, {kA.box}},
        DamageCase{"more than half the output", {kA}, {kA, {9, 1, {0, 0, 1000, 1500}}}, {kOutput}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Twenty stars twinkling over the whole page: a box around them all would
// redraw the page; merging neighbours keeps the damage near the stars.
TEST(DamageTrackerTest, ManyScatteredPiecesMergeWithTheirNeighbours) {
    DamageTracker tracker;
    std::vector<Footprint> frame;
    for (int i = 0; i < 20; ++i)
        frame.push_back({static_cast<std::uintptr_t>(i + 1), 0, {(i % 5) * 200, (i / 5) * 500, (i % 5) * 200 + 10, (i / 5) * 500 + 10}});
    tracker.update(frame, kOutput);
    // Only the look changes; identity and box stay, so each star's damage is its own box.
    for (Footprint& f : frame) f.look = 1;
    const std::vector<PixelBox> damage = tracker.update(frame, kOutput);
    ASSERT_LE(damage.size(), DamageTracker::kMostPieces);
    // Twenty stars of 10 × 10 cover 2000 pixels, and the limit is 100,000. One box around them all
    // would be 810 × 1510, over a million. The pieces must not overlap, or shared pixels would be
    // drawn and counted twice.
    long area = 0;
    for (std::size_t i = 0; i < damage.size(); ++i) {
        area += damage[i].area();
        for (std::size_t j = i + 1; j < damage.size(); ++j) EXPECT_FALSE(damage[i].overlaps(damage[j]));
    }
    for (const Footprint& f : frame)
        EXPECT_TRUE(std::any_of(damage.begin(), damage.end(), [&](const PixelBox& b) { return b.contains(f.box); }))
            << "every star is redrawn";
    EXPECT_LT(area, kOutput.area() / 20) << "the page between the stars is not";
}

// The boxes run from 0 to 99 × 5 + 2 = 497 and are all two rows high, so the single box around
// them wastes little.
TEST(DamageTrackerTest, OfVeryManyPiecesTheBoxAroundThemIsDrawn) {
    DamageTracker tracker;
    std::vector<Footprint> frame;
    for (int i = 0; i < 100; ++i) frame.push_back({static_cast<std::uintptr_t>(i + 1), 0, {i * 5, 100, i * 5 + 2, 102}});
    tracker.update(frame, kOutput);
    for (Footprint& f : frame) f.look = 1;
    EXPECT_EQ(tracker.update(frame, kOutput), (std::vector<PixelBox>{{0, 100, 497, 102}}));
}

TEST(DamageTrackerTest, AFrameAfterForgettingIsDrawnWhole) {
    DamageTracker tracker;
    tracker.update({kA}, kOutput);
    tracker.forget();
    EXPECT_EQ(tracker.update({kA}, kOutput), std::vector<PixelBox>{kOutput});
    // Forgetting costs one full frame only: the update after it is compared with its predecessor
    // as usual.
    EXPECT_TRUE(tracker.update({kA}, kOutput).empty());
}

}  // namespace
}  // namespace gelhold
