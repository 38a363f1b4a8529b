// libFuzzer entry for the save-file reader. Besides surviving any input,
// the reader must only accept graphs the writer can write again, and a
// rewritten file must read back and rewrite to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <sstream>
#include <string>

#include "FuzzSchema.h"
#include "framework/nrbf/FormatError.h"
#include "framework/nrbf/JsonDump.h"
#include "framework/nrbf/Reader.h"
#include "framework/nrbf/Writer.h"

namespace {

using namespace gelhold::nrbf;

// Small enough that one input cannot stall the fuzzer. The value budget is
// the same for every file size, so a rewritten file (smaller when the input
// spelled null runs out) never meets a tighter limit than the original.
constexpr ReadLimits limits{.maxInputBytes = 1 << 20, .maxObjects = 1 << 16, .maxValues = 1 << 20};
// A rewrite may be longer than its input: objects given inline come back as
// a reference plus a record of their own.
constexpr ReadLimits rewriteLimits{.maxInputBytes = 1 << 24, .maxObjects = 1 << 16, .maxValues = 1 << 20};

// Outcomes other than a clean refusal or a faithful round trip are bugs: an
// escaping exception or the abort makes libFuzzer report the input.
void readWith(std::span<const std::uint8_t> input, const Schema& schema) {
    std::optional<Graph> graph;
    try {
        graph = readGraph(input, schema, limits);
    } catch (const FormatError&) {
        return;
    }
    const auto bytes = writeGraph(*graph, fuzz::library);
    if (writeGraph(readGraph(bytes, schema, rewriteLimits), fuzz::library) != bytes) std::abort();
    try {
        const std::string text = dumpJson(*graph).dump(2);
        std::ostringstream streamed;
        writeJson(*graph, streamed);
        if (streamed.str() != text) std::abort();
    } catch (const std::runtime_error&) {
        // the dump's nesting limit
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Schema strict = fuzz::schema();
    static const Schema any = Schema::acceptingAnyClass();
    const std::span<const std::uint8_t> input(data, size);
    readWith(input, strict);
    readWith(input, any);
    return 0;
}
