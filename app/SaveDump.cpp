/*
 * Writes a save file out as JSON with a closing line break, and turns a standard exception into a
 * message and exit code 1.
 */
#include "app/SaveDump.h"

#include <ostream>
#include <span>
#include <stdexcept>

#include "framework/nrbf/JsonDump.h"
#include "framework/nrbf/Reader.h"
#include "model/存档.h"

namespace gelhold {

// Read as the game reads its save, with the same limit checked first.
int saveDump(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    try {
        存档::读取文件(file, [&](std::span<const std::uint8_t> bytes) {
            const nrbf::Graph graph = nrbf::readGraph(bytes, 存档::架构());
            // The kind is tested first, so classObject is asked only of a class root; a wrong root
            // throws before anything is written to out.
            if (graph.kind(graph.root()) != nrbf::ObjectKind::Class ||
                graph.classObject(graph.root()).className() != "存档数据")
                throw std::runtime_error("根对象不是 存档数据");
            nrbf::writeJson(graph, out);
            out << '\n';
        });
        return 0;
    } catch (const std::exception& e) {
        err << "gelhold: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace gelhold
