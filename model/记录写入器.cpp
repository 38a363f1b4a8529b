/*
 * Gives each distinct text one string object in the graph and returns its id again on later
 * requests.
 */
#include "model/记录写入器.h"

#include "model/短文本.h"

namespace gelhold::序列化细节 {

nrbf::ObjectId 写入器::字符串(std::string_view text) {
    const std::uint64_t hash = 短文本::散列(text);
    // Different texts can share a hash, so the texts themselves decide.
    const auto same = [&](std::uint32_t at) { return 短文本::相同(texts_[at], text); };
    if (const std::uint32_t* found = strings_.找(hash, same)) return stringIds_[*found];
    const nrbf::ObjectId id = graph.addString(std::string(text));
    // Stores the index the next two lines fill; both lists must grow together.
    strings_.放(hash, static_cast<std::uint32_t>(texts_.size()));
    texts_.emplace_back(text);
    stringIds_.push_back(id);
    return id;
}

}  // namespace gelhold::序列化细节
