#pragma once

#include <cstddef>
#include <iosfwd>

#include <nlohmann/json.hpp>

#include "framework/nrbf/Graph.h"

namespace gelhold::nrbf {

// The graph from its root as JSON, members in their declared order:
//   class object  {"class": name, "members": {member: value, ...}}
//   array         {"array": element type, "lengths": [...], "items": [...]}
//   string        the text itself
//   primitive     a boolean or number (non-finite floats as "NaN", "Infinity", "-Infinity")
//   null          null
// An object reached more than once carries "id" where it is first shown, and
// every later use is {"ref": id}, so sharing (and any cycle) stays visible.
// Strings are always shown in place: equal strings are one value to us.
// Throws std::runtime_error when objects nest deeper than `maxDepth`, which
// keeps printing the result within the call stack.
nlohmann::ordered_json dumpJson(const Graph& graph, std::size_t maxDepth = 256);

// The same as text, dumpJson(graph).dump(2), written to out while the graph
// is walked instead of built as one value first. What was written before a
// too deep nesting is found stays written.
void writeJson(const Graph& graph, std::ostream& out, std::size_t maxDepth = 256);

}  // namespace gelhold::nrbf
