#include "app/SaveDump.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <vector>

#include "framework/nrbf/JsonDump.h"
#include "framework/nrbf/Reader.h"
#include "model/存档.h"

namespace gelhold {

int saveDump(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << "gelhold: 无法打开 " << file.string() << '\n';
        return 1;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    try {
        const nrbf::Graph graph = nrbf::readGraph(bytes, 存档::架构());
        if (graph.kind(graph.root()) != nrbf::ObjectKind::Class || graph.classObject(graph.root()).className() != "存档数据") {
            err << "gelhold: " << file.string() << "：根对象不是 存档数据\n";
            return 1;
        }
        nrbf::writeJson(graph, out);
        out << '\n';
        return 0;
    } catch (const std::exception& e) {
        err << "gelhold: " << file.string() << "：" << e.what() << '\n';
        return 1;
    }
}

}  // namespace gelhold
