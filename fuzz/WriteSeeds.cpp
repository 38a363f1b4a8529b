// Writes the seed corpus for the reader fuzzer: one file per seed graph.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "FuzzSchema.h"
#include "framework/nrbf/Writer.h"

// The corpus directory is the sole argument. Missing parent directories are created too, and an
// existing one is kept.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    std::filesystem::create_directories(directory);
    // Numbers the file names in the order of seedGraphs(), so the first graph becomes seed-0.nrbf
    // and a second run overwrites the same names.
    int index = 0;
    for (const auto& graph : gelhold::nrbf::fuzz::seedGraphs()) {
        const auto bytes = gelhold::nrbf::writeGraph(graph, gelhold::nrbf::fuzz::library);
        std::ofstream out(directory / ("seed-" + std::to_string(index++) + ".nrbf"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return 0;
}
