// Feeds arbitrary bytes to the save file's reader, format and records alike.
// Whatever it accepts must write back and read again to the same bytes, and
// the bytes written straight from the records must be those of their graph.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "framework/nrbf/Writer.h"
#include "model/史莱姆.h"
#include "model/存档.h"
#include "model/记录序列化.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using gelhold::存档;
    std::unique_ptr<gelhold::存档数据> save;
    try {
        save = 存档::解码(std::span<const std::uint8_t>(data, size));
    } catch (const std::exception&) {
        return 0;
    }
    const std::vector<std::uint8_t> written = 存档::编码(*save);
    const std::vector<std::uint8_t> again = 存档::编码(*存档::解码(written));
    if (written != again) std::abort();
    gelhold::序列化细节::写入器 graph;
    graph.graph.setRoot(graph.值(*save).reference());
    if (gelhold::nrbf::writeGraph(graph.graph, gelhold::存档库名) != written) std::abort();
    return 0;
}
