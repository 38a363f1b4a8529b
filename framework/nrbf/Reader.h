#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "framework/nrbf/Graph.h"
#include "framework/nrbf/RecordIndex.h"
#include "framework/nrbf/Schema.h"

namespace gelhold::nrbf {

// Bounds on what one file may make the reader hold. The defaults leave a
// wide margin over the largest save the game produces (five slots of a
// thousand slimes, some 300 000 objects).
struct ReadLimits {
    std::size_t maxInputBytes = std::size_t{256} << 20;
    std::size_t maxObjects = std::size_t{1} << 22;
    // Member values and array items together; a run of nulls counts in full.
    std::size_t maxValues = std::size_t{1} << 24;
    // A run of nulls lets a few bytes stand for many items, so beyond the
    // first valuesAlwaysAllowed a file may make us hold no more than
    // maxValuesPerInputByte values for each of its bytes (a real save holds
    // about one): a tiny file never costs more than a few megabytes.
    std::size_t valuesAlwaysAllowed = std::size_t{1} << 20;
    std::size_t maxValuesPerInputByte = 64;
};

// Reads one object graph from untrusted bytes. Only the classes of `schema`
// are accepted, each with exactly its members, and cycles only if it allows
// them; every id, reference, length and string is checked, nothing is
// allocated before the bytes that justify it have been seen, and nesting in
// the input never deepens the call stack.
// Throws FormatError naming the byte offset of the first problem. The
// graph's root is the header's root object; its class is the caller's to check.
Graph readGraph(std::span<const std::uint8_t> bytes, const Schema& schema, const ReadLimits& limits = {});

// Reads the same bytes with the same checks, refusing exactly what readGraph
// refuses with the same error, but keeps only an index of the objects: the
// values stay in the bytes, which must outlive the index, and are decoded
// when asked for. For reading a file straight into records of one's own.
RecordIndex indexRecords(std::span<const std::uint8_t> bytes, const Schema& schema, const ReadLimits& limits = {});

}  // namespace gelhold::nrbf
