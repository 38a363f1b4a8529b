#pragma once

// Writes records straight to the bytes of the save file, with no object graph
// between: the bytes are those the graph of the same records gives
// (记录写入器.h and nrbf::writeGraph), object for object. The file lists
// objects breadth first from the root, so an object met in a member is given
// its id and queued, and its record is written when the queue reaches it.
// A writer kept from one save to the next writes into the memory it has.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/nrbf/ByteWriter.h"
#include "framework/nrbf/RecordWriter.h"
#include "model/散列表.h"
#include "model/短文本.h"
#include "model/记录布局.h"
#include "model/记录类型.h"

namespace gelhold::序列化细节 {

class 直写器 {
public:
    using 去处 = std::function<void(std::span<const std::uint8_t>)>;

    // The bytes of the file rooted at root, valid until the next 写 or 取出.
    template <class T>
    std::span<const std::uint8_t> 写(const T& root, std::string_view libraryName) {
        写入(root, libraryName, nullptr, 0);
        return out_.written();
    }
    // The same bytes handed to sink in pieces of about pieceBytes, each as
    // soon as it is made, so that a file can take them while the rest are.
    template <class T>
    void 写(const T& root, std::string_view libraryName, const 去处& sink, std::size_t pieceBytes) {
        写入(root, libraryName, &sink, pieceBytes);
        sink(out_.written());
        out_.clear();
    }
    // The bytes of the last 写, as they are.
    std::vector<std::uint8_t> 取出() { return out_.take(); }

private:
    template <class T>
    void 写入(const T& root, std::string_view libraryName, const 去处* sink, std::size_t pieceBytes) {
        重新开始();
        // The root takes id 1 and the library the next.
        const std::int32_t rootId = 排队(&root, &写对象<T>);
        libraryId_ = 新编号();
        nrbf::RecordWriter::start(out_, rootId, libraryId_, libraryName);
        for (std::size_t next = 0; next < queue_.size(); ++next) {
            // The records lie all over the heap, and their order in the
            // queue is known: fetch a few ahead, the entries of a map or a
            // list once its header has had time to arrive.
            if (next + 16 < queue_.size()) __builtin_prefetch(queue_[next + 16].object);
            if (next + 8 < queue_.size() && queue_[next + 8].items != nullptr) __builtin_prefetch(queue_[next + 8].items);
            const 待写 due = queue_[next];
            due.write(*this, due.object, due.id);
            if (sink != nullptr && out_.written().size() >= pieceBytes) {
                (*sink)(out_.written());
                out_.clear();
            }
        }
        nrbf::RecordWriter::end(out_);
    }

    using 写法 = void (*)(直写器&, const void*, std::int32_t);
    struct 待写 {
        const void* object;
        写法 write;
        const void* items;  // where a map's or a list's items are, or null
        std::int32_t id;
    };

    void 重新开始() {
        out_.clear();
        nextId_ = 1;
        queue_.clear();
        shared_.清空();
        strings_.清空();
        texts_.clear();
        stringIds_.clear();
        layoutRecords_.clear();
        keyModels_.clear();
    }

    std::int32_t 新编号() {
        if (nextId_ == std::numeric_limits<std::int32_t>::max()) throw std::invalid_argument("对象过多，编号已用尽");
        return nextId_++;
    }
    std::int32_t 排队(const void* object, 写法 write, const void* items = nullptr) {
        const std::int32_t id = 新编号();
        queue_.push_back({object, write, items, id});
        return id;
    }

    // Only smart pointers and optionals may be null.
    template <class T>
    static bool 为空(const T& v) {
        if constexpr (requires { v.has_value(); }) return !v.has_value();
        else if constexpr (requires { typename T::element_type; v.get(); }) return v == nullptr;
        else return false;
    }

    // A member or an array item: primitives bare, texts in place the first
    // time, every other object by reference.
    template <class T>
    void 值(const T& v) {
        if constexpr (std::is_same_v<T, int>) {
            out_.writeInt32(v);
        } else if constexpr (std::is_same_v<T, float>) {
            out_.writeBits(std::bit_cast<std::uint32_t>(v), 4);
        } else if constexpr (std::is_same_v<T, bool>) {
            out_.writeByte(v ? 1 : 0);
        } else if constexpr (文本类型<T>) {
            字符串(v);
        } else if constexpr (requires { typename T::element_type; v.get(); }) {
            using E = std::remove_const_t<typename T::element_type>;
            if (!v) {
                nrbf::RecordWriter::nullRun(out_, 1);
            } else if constexpr (requires { v.use_count(); }) {
                const auto key = reinterpret_cast<std::uintptr_t>(v.get());
                std::int32_t id = 0;
                if (const std::uint32_t* found = shared_.找(key, [](std::uint32_t) { return true; })) {
                    id = static_cast<std::int32_t>(*found);
                } else {
                    id = 排队(v.get(), &写对象<E>);
                    shared_.放(key, static_cast<std::uint32_t>(id));
                }
                nrbf::RecordWriter::reference(out_, id);
            } else {
                nrbf::RecordWriter::reference(out_, 排队(v.get(), &写对象<E>));
            }
        } else if constexpr (requires { v.has_value(); }) {
            if (v) 值(*v);
            else nrbf::RecordWriter::nullRun(out_, 1);
        } else if constexpr (requires { std::tuple_size<T>::value; }) {
            nrbf::RecordWriter::reference(out_, 排队(&v, &写数组<T>));
        } else {
            nrbf::RecordWriter::reference(out_, 排队(&v, &写对象<T>));
        }
    }

    // Equal texts are one string object of the file. Returns its id.
    std::int32_t 字符串(std::string_view text) {
        const std::uint64_t hash = 短文本::散列(text);
        const auto same = [&](std::uint32_t at) { return 短文本::相同(texts_[at], text); };
        if (const std::uint32_t* found = strings_.找(hash, same)) {
            nrbf::RecordWriter::reference(out_, stringIds_[*found]);
            return stringIds_[*found];
        }
        const std::int32_t id = 新编号();
        nrbf::RecordWriter::string(out_, id, text);
        strings_.放(hash, static_cast<std::uint32_t>(texts_.size()));
        texts_.push_back(text);
        stringIds_.push_back(id);
        return id;
    }

    // The class record of T: its layout the first time, then its members.
    template <class T>
    void 类头(std::int32_t id) {
        const std::size_t slot = 文件类序号<T>();
        if (slot >= layoutRecords_.size()) layoutRecords_.resize(slot + 1, 0);
        std::int32_t& layoutRecord = layoutRecords_[slot];
        if (layoutRecord != 0) {
            nrbf::RecordWriter::classWithId(out_, id, layoutRecord);
            return;
        }
        layoutRecord = id;
        nrbf::RecordWriter::classWithMembersAndTypes(out_, id, *架构<T>().find(类型<T>::名称()), libraryId_);
    }

    template <class T>
    static void 写对象(直写器& self, const void* object, std::int32_t id) {
        const T& v = *static_cast<const T*>(object);
        self.类头<T>(id);
        if constexpr (记录类<T>) {
            T::各字段(v, [&](const char*, const auto& field) { self.值(field); });
        } else if constexpr (requires { typename T::key_type; typename T::mapped_type; }) {
            const void* items = v.empty() ? nullptr : &*v.begin();
            nrbf::RecordWriter::reference(self.out_, self.排队(object, &写键<T>, items));
            nrbf::RecordWriter::reference(self.out_, self.排队(object, &写映射值<T>, items));
        } else if constexpr (requires { typename T::allocator_type; }) {
            nrbf::RecordWriter::reference(self.out_, self.排队(object, &写列表项<T>, v.empty() ? nullptr : v.data()));
            self.out_.writeInt32(static_cast<std::int32_t>(v.size()));
        } else {
            self.值(v.lower);
            self.值(v.upper);
        }
    }

    // The items of an array, runs of nulls folded: each item with the
    // number of nulls just before it, and 0 after the last.
    template <class E>
    void 项(const E& item, std::size_t& nulls) {
        if (为空(item)) {
            ++nulls;
            return;
        }
        空串(nulls);
        值(item);
    }
    void 空串(std::size_t& nulls) {
        if (nulls != 0) nrbf::RecordWriter::nullRun(out_, nulls);
        nulls = 0;
    }

    template <class E, class Items>
    void 一维(std::int32_t id, std::size_t count, const Items& items) {
        const std::int32_t lengths[] = {static_cast<std::int32_t>(count)};
        nrbf::RecordWriter::array(out_, id, 元素类型<E>(), lengths, libraryId_);
        std::size_t nulls = 0;
        for (const E& item : items) 项(item, nulls);
        空串(nulls);
    }

    // A view of one side of a map's entries.
    template <class Map, bool keys>
    struct 一侧 {
        const Map& map;
        struct iterator {
            typename Map::const_iterator at;
            const auto& operator*() const {
                if constexpr (keys) return at->first;
                else return at->second;
            }
            iterator& operator++() {
                ++at;
                return *this;
            }
            bool operator!=(const iterator& other) const { return at != other.at; }
        };
        iterator begin() const { return {map.begin()}; }
        iterator end() const { return {map.end()}; }
    };

    template <class Map>
    static void 写键(直写器& self, const void* object, std::int32_t id) {
        const Map& map = *static_cast<const Map*>(object);
        if constexpr (文本类型<typename Map::key_type>) {
            self.文本键(id, 类型序号<Map>(), 一侧<Map, true>{map}, map.size());
        } else {
            self.一维<typename Map::key_type>(id, map.size(), 一侧<Map, true>{map});
        }
    }

    // Maps of a kind usually have the same text keys in the same order
    // (every talent lists the same eleven growths): a map with the keys of
    // the last one of its kind takes the references the keys of that one
    // would be written as now, without looking them up.
    struct 键样板 {
        std::vector<std::string_view> texts;
        nrbf::ByteWriter references;
    };
    template <class Keys>
    void 文本键(std::int32_t id, std::size_t kind, const Keys& keys, std::size_t count) {
        const std::int32_t lengths[] = {static_cast<std::int32_t>(count)};
        nrbf::RecordWriter::array(out_, id, 元素类型<std::string>(), lengths, libraryId_);
        if (kind >= keyModels_.size()) keyModels_.resize(kind + 1);
        键样板& model = keyModels_[kind];
        if (model.texts.size() == count) {
            std::size_t i = 0;
            bool same = true;
            for (const auto& key : keys) same = same && 短文本::相同(model.texts[i++], std::string_view(key));
            if (same) {
                out_.writeBytes(model.references.written());
                return;
            }
        }
        model.texts.clear();
        model.references.clear();
        for (const auto& key : keys) {
            model.texts.push_back(std::string_view(key));
            nrbf::RecordWriter::reference(model.references, 字符串(key));
        }
    }
    template <class Map>
    static void 写映射值(直写器& self, const void* object, std::int32_t id) {
        const Map& map = *static_cast<const Map*>(object);
        self.一维<typename Map::mapped_type>(id, map.size(), 一侧<Map, false>{map});
    }
    template <class List>
    static void 写列表项(直写器& self, const void* object, std::int32_t id) {
        const List& list = *static_cast<const List*>(object);
        self.一维<typename List::value_type>(id, list.size(), list);
    }

    // Arrays of arrays are the file's two-dimensional arrays.
    template <class A>
    static void 写数组(直写器& self, const void* object, std::int32_t id) {
        const A& v = *static_cast<const A*>(object);
        using T = typename A::value_type;
        if constexpr (requires { std::tuple_size<T>::value; }) {
            using E = typename T::value_type;
            const std::int32_t lengths[] = {static_cast<std::int32_t>(std::tuple_size_v<A>),
                                            static_cast<std::int32_t>(std::tuple_size_v<T>)};
            nrbf::RecordWriter::array(self.out_, id, 元素类型<E>(), lengths, self.libraryId_);
            std::size_t nulls = 0;
            for (const auto& row : v)
                for (const auto& item : row) self.项(item, nulls);
            self.空串(nulls);
        } else {
            self.一维<T>(id, v.size(), v);
        }
    }

    nrbf::ByteWriter out_;
    std::int32_t nextId_ = 1;
    std::int32_t libraryId_ = 0;
    std::vector<待写> queue_;
    散列表 shared_;   // address of a shared object → its id
    散列表 strings_;  // hash of a text → its place in texts_ and stringIds_
    std::vector<std::string_view> texts_;
    std::vector<std::int32_t> stringIds_;
    std::vector<std::int32_t> layoutRecords_;  // by 文件类序号: the id of the first object of the class
    std::vector<键样板> keyModels_;            // by 类型序号 of the map
};

}  // namespace gelhold::序列化细节
