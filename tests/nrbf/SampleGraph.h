#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/nrbf/Graph.h"
#include "framework/nrbf/Schema.h"

namespace gelhold::nrbf::test {

inline constexpr std::string_view sampleLibrary = "gelhold";

// Two classes shaped like the game's records: a terrain, and a root holding
// every kind of member the writer has a record for. The schema allows
// cycles, as the sample has one.
std::vector<ClassLayout> sampleLayouts();
Schema sampleSchema();

// A graph that makes the writer emit every record it knows: the second
// terrain as ClassWithId, a string value met twice, a terrain shared by two
// members and an array, null runs of 1, 100 and 300, arrays of primitives,
// strings, objects and terrains, a 4 × 4 string grid, a boxed primitive and
// a cycle back to the root.
struct Sample {
    Graph graph;
    ObjectId root;
    ObjectId plains;
    ObjectId hills;
    ObjectId misc;
};
Sample buildSample();

// The first difference between two graphs, or "" when they have the same
// shape from the root: equal classes, values and arrays, strings equal by
// value, and objects shared (or not) in the same places.
std::string graphDifference(const Graph& a, const Graph& b);

}  // namespace gelhold::nrbf::test
