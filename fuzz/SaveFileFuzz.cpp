// Feeds arbitrary bytes to the save file's reader, format and records alike.
// The save is read through an index of its objects: it must refuse exactly
// the files the graph reader refuses, with the same error, and whatever it
// accepts must write back and read again to the same bytes, which must be
// those of the records' graph. The records are read front to back through
// the file, and again from the root when that reader gives up: the two must
// take the same files and make the same records of them.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "framework/nrbf/FormatError.h"
#include "framework/nrbf/Reader.h"
#include "framework/nrbf/Writer.h"
#include "model/史莱姆.h"
#include "model/存档.h"
#include "model/记录序列化.h"

namespace {

void expectTheReadersAgree(std::span<const std::uint8_t> input) {
    using namespace gelhold;
    const nrbf::RecordIndex index = nrbf::indexRecords(input, 存档::架构());
    const std::optional<存档数据> inFileOrder = 序列化细节::按文件顺序读取<存档数据>(index);
    std::optional<存档数据> fromTheRoot;
    try {
        fromTheRoot.emplace(序列化细节::从根读取<存档数据>(index));
    } catch (const std::exception&) {
    }
    if (inFileOrder.has_value() != fromTheRoot.has_value()) std::abort();
    if (inFileOrder && 存档::编码(*inFileOrder) != 存档::编码(*fromTheRoot)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using gelhold::存档;
    const std::span<const std::uint8_t> input(data, size);
    std::optional<std::string> graphError;
    try {
        gelhold::nrbf::readGraph(input, 存档::架构());
    } catch (const gelhold::nrbf::FormatError& error) {
        graphError = error.what();
    }
    std::unique_ptr<gelhold::存档数据> save;
    try {
        save = 存档::解码(input);
    } catch (const gelhold::nrbf::FormatError& error) {
        if (graphError != error.what()) std::abort();
        return 0;
    } catch (const std::exception&) {
        // Well formed, but not a save the game can use.
        if (graphError) std::abort();
        expectTheReadersAgree(input);
        return 0;
    }
    if (graphError) std::abort();
    expectTheReadersAgree(input);
    const std::vector<std::uint8_t> written = 存档::编码(*save);
    const std::vector<std::uint8_t> again = 存档::编码(*存档::解码(written));
    if (written != again) std::abort();
    gelhold::序列化细节::写入器 graph;
    graph.graph.setRoot(graph.值(*save).reference());
    if (gelhold::nrbf::writeGraph(graph.graph, gelhold::存档库名) != written) std::abort();
    return 0;
}
