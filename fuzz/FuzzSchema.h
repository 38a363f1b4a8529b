#pragma once

#include <string_view>

#include "framework/nrbf/Graph.h"
#include "framework/nrbf/Schema.h"

namespace gelhold::nrbf::fuzz {

inline constexpr std::string_view library = "gelhold";

// A closed set of classes small enough for the fuzzer to hit, yet using every
// member type: a node that links to itself by class, holds a string, numbers,
// every kind of array and an untyped slot.
Schema schema();

// Seed graphs for the corpus, each written by the real writer.
std::vector<Graph> seedGraphs();

}  // namespace gelhold::nrbf::fuzz
