#pragma once

// Turns the game's records into the save file's object graph and back. Every
// record lists its fields in declaration order through 各字段; from that list
// the pieces included here derive what each field type is (记录类型.h), the
// class layouts, which also serve as the reader's allow-list (记录布局.h),
// write objects (记录写入器.h) and read them back with sharing intact
// (记录读取器.h):
//
//   std::shared_ptr<T>   a shared object, written once and referenced after;
//   std::unique_ptr<T>   an owned object or null, referenced from one place only;
//   T (a record)         an owned object, never null;
//   std::optional<T>     T or null;
//   OrderedMap<K, V>     class "有序映射<K,V>" with the arrays 键 and 值;
//   std::vector<T>       class "列表<T>" with the array _items and _size;
//   Range<int>           class "范围<int>" with 下限 and 上限;
//   std::array<…, N>     an array of exactly N items (rank 2 for arrays of arrays).
//
// Writing goes straight from the records to the bytes (记录直写器.h); the
// graph of the same records (记录写入器.h) gives the same bytes through
// nrbf::writeGraph, and is there to build files by hand. Reading checks the
// bytes as nrbf::readGraph does, keeping an index of the objects instead of
// their graph, and fills the records from the bytes in the order they lie
// (记录顺序读取器.h); a file that does not hold the records is read again
// from the root (记录读取器.h) to say where and why.

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "framework/nrbf/Reader.h"
#include "framework/nrbf/Writer.h"
#include "model/记录布局.h"
#include "model/记录写入器.h"
#include "model/记录直写器.h"
#include "model/记录读取器.h"
#include "model/记录顺序读取器.h"

namespace gelhold {

namespace 序列化细节 {

template <class T>
T 空白根() {
    if constexpr (记录类<T>) return std::move(*记录访问::空白<T>());
    else return T{};
}

// The records of the index filled front to back through the file, or
// nothing when the file does not hold a T.
template <class T>
std::optional<T> 按文件顺序读取(const nrbf::RecordIndex& index) {
    std::optional<T> root(空白根<T>());
    if (!顺序读取器(index).读(*root)) root.reset();
    return root;
}

// The same records filled depth first from the root, naming the path to
// the first problem in the 存档内容错误 it throws.
template <class T>
T 从根读取(const nrbf::RecordIndex& index) {
    T root = 空白根<T>();
    读取器(index).读(nrbf::Value::ofReference(index.root()), root, 类型<T>::名称());
    return root;
}

}  // namespace 序列化细节

// The records reachable from root as an MS-NRBF byte stream.
template <class T>
std::vector<std::uint8_t> 序列化(const T& root) {
    序列化细节::直写器 writer;
    writer.写(root, 存档库名);
    return writer.取出();
}

// Reads records of type T back; shared objects come back shared. Throws
// nrbf::FormatError (with the byte offset) for a malformed stream and
// 存档内容错误 for one that does not hold a T.
template <class T>
T 反序列化(std::span<const std::uint8_t> bytes) {
    const nrbf::RecordIndex index = nrbf::indexRecords(bytes, 序列化细节::架构<T>());
    if (auto root = 序列化细节::按文件顺序读取<T>(index)) return std::move(*root);
    return 序列化细节::从根读取<T>(index);
}

}  // namespace gelhold
