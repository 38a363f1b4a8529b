#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/nrbf/Graph.h"

namespace gelhold::nrbf {

// Writes the part of `graph` reachable from its root, laid out as the
// reference writer does: the header, one library named `libraryName`, then
// the objects breadth first from the root, each class's first record with
// its full layout and later ones by reference to it, strings in place the
// first time a value is met, objects and arrays held by members as references
// followed later by their own records, null runs folded, MessageEnd. Ids are
// handed out in the order objects are met, so the same graph always gives
// the same bytes and reading a file back and writing it again reproduces it.
//
// Throws std::invalid_argument when the graph has no root, when a reference
// leads nowhere or to an object that does not fit its member's type, or when
// a string is not UTF-8: the file would not read back.
std::vector<std::uint8_t> writeGraph(const Graph& graph, std::string_view libraryName);

}  // namespace gelhold::nrbf
