#include "model/记录读取器.h"

namespace gelhold::序列化细节 {

读取器::读取器(const nrbf::RecordIndex& g) : graph(g), layouts_(g) {
    // Ids of a file are about as many as its objects; the walk meets them out of order.
    taken_.expect(g.objectCount());
    sharedIndex_.expect(g.objectCount());
    // The objects on the way from the root are distinct (the file has no
    // cycles), so their values never outnumber the file's. Room that is
    // never written costs address space only.
    values_.reserve(g.valueCount());
}

std::string 读取器::路径() const {
    std::size_t from = 0;
    for (std::size_t i = 0; i < path_.size(); ++i)
        if (path_[i].kind == 段::种类::起点) from = i;
    std::string where;
    for (std::size_t i = from; i < path_.size(); ++i) {
        const 段& step = path_[i];
        switch (step.kind) {
        case 段::种类::起点: where = std::string(step.text); break;
        case 段::种类::字段: where += '.'; where += step.text; break;
        case 段::种类::下标: where += fmt::format("[{}]", step.first); break;
        case 段::种类::二维下标: where += fmt::format("[{},{}]", step.first, step.second); break;
        case 段::种类::键: where += '['; where += step.keyText(step.key); where += ']'; break;
        }
    }
    return where;
}

void 读取器::错误(const std::string& what) const {
    throw 存档内容错误(fmt::format("存档内容错误：{}：{}", 路径(), what));
}

nrbf::ObjectId 读取器::引用(const nrbf::Value& v) const {
    if (!v.isReference()) 错误("此处不能为空");
    return v.reference();
}

nrbf::ObjectId 读取器::独占(nrbf::ObjectId id) {
    if (!taken_.insert(id, 1)) 错误(fmt::format("对象 {} 被多处引用，但只能属于一处", id));
    return id;
}

nrbf::ArrayView 读取器::独占数组(const nrbf::Value& v, std::string_view field) {
    const 进入 at(*this, 段::字段(field));
    const nrbf::ObjectId id = 独占(引用(v));
    const auto array = graph.tryArray(id, values_);
    if (!array) 错误("应为数组，得到" + graph.describe(id));
    return *array;
}

}  // namespace gelhold::序列化细节
