#pragma once

// Turns the game's records into the save file's object graph and back. Every
// record lists its fields in declaration order through 各字段; from that list
// this file derives the class layouts (which also serve as the reader's
// allow-list), writes objects, and reads them back with sharing intact:
//
//   std::shared_ptr<T>   a shared object, written once and referenced after;
//   std::unique_ptr<T>   an owned object or null, referenced from one place only;
//   T (a record)         an owned object, never null;
//   std::optional<T>     T or null;
//   OrderedMap<K, V>     class "有序映射<K,V>" with the arrays 键 and 值;
//   std::vector<T>       class "列表<T>" with the array _items and _size;
//   Range<int>           class "范围<int>" with 下限 and 上限;
//   std::array<…, N>     an array of exactly N items (rank 2 for arrays of arrays).

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "framework/core/OrderedMap.h"
#include "framework/core/Range.h"
#include "framework/nrbf/Graph.h"
#include "framework/nrbf/IdIndex.h"
#include "framework/nrbf/Reader.h"
#include "framework/nrbf/Schema.h"
#include "framework/nrbf/ValueBuffer.h"
#include "framework/nrbf/Writer.h"
#include "model/记录访问.h"

namespace gelhold {

// The library every class of our files belongs to.
inline constexpr std::string_view 存档库名 = "gelhold";

// A file that is well formed but does not describe records the game can use.
class 存档内容错误 : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace 序列化细节 {

template <class T>
concept 记录类 = requires { T::类名; };

template <class T> struct 类型;

template <class T>
concept 基本类型 = std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, bool>;

template <class T>
constexpr nrbf::PrimitiveType 基本码() {
    if constexpr (std::is_same_v<T, int>) return nrbf::PrimitiveType::Int32;
    else if constexpr (std::is_same_v<T, float>) return nrbf::PrimitiveType::Single;
    else return nrbf::PrimitiveType::Boolean;
}

// What every field type tells about itself: a name for generic class names,
// its member type, and (for class-like types) its layout.
template <基本类型 T>
struct 类型<T> {
    static std::string 名称() { return std::string(nrbf::primitiveName(基本码<T>())); }
    static nrbf::MemberType 成员() { return nrbf::MemberType::ofPrimitive(基本码<T>()); }
    static nrbf::MemberType 数组成员() { return nrbf::MemberType::ofPrimitiveArray(基本码<T>()); }
    static nrbf::MemberType 元素() { return 成员(); }
};

template <>
struct 类型<std::string> {
    static std::string 名称() { return "String"; }
    static nrbf::MemberType 成员() { return nrbf::MemberType::ofString(); }
    static nrbf::MemberType 数组成员() { return nrbf::MemberType::ofStringArray(); }
    static nrbf::MemberType 元素() { return 成员(); }
};

// Types written as class objects of ours.
template <class T>
struct 类类型 {
    static nrbf::MemberType 成员() { return nrbf::MemberType::ofClass(类型<T>::名称()); }
    static nrbf::MemberType 数组成员() { return nrbf::MemberType::ofClass(类型<T>::名称() + "[]"); }
    static nrbf::MemberType 元素() { return 成员(); }
};

template <记录类 T>
struct 类型<T> : 类类型<T> {
    static std::string 名称() { return T::类名; }
};
template <class T>
struct 类型<std::shared_ptr<T>> : 类型<std::remove_const_t<T>> {};
template <class T>
struct 类型<std::unique_ptr<T>> : 类型<T> {};
template <class T>
struct 类型<std::optional<T>> : 类型<T> {};

template <class T>
struct 类型<Range<T>> : 类类型<Range<T>> {
    static std::string 名称() { return "范围<" + 类型<T>::名称() + ">"; }
};
template <class K, class V>
struct 类型<OrderedMap<K, V>> : 类类型<OrderedMap<K, V>> {
    static std::string 名称() { return "有序映射<" + 类型<K>::名称() + "," + 类型<V>::名称() + ">"; }
};
template <class T>
struct 类型<std::vector<T>> : 类类型<std::vector<T>> {
    static std::string 名称() { return "列表<" + 类型<T>::名称() + ">"; }
};

// Fixed-size arrays are arrays of the file, not classes.
template <class T, std::size_t N>
struct 类型<std::array<T, N>> {
    static nrbf::MemberType 成员() { return 类型<T>::数组成员(); }
};
template <class T, std::size_t N, std::size_t M>
struct 类型<std::array<std::array<T, M>, N>> {
    static nrbf::MemberType 成员() { return nrbf::MemberType::ofSystemClass("System." + 类型<T>::名称() + "[,]"); }
};

// ---- class layouts ---------------------------------------------------------

template <class T> struct 去包装 { using type = T; };
template <class T> struct 去包装<std::shared_ptr<T>> { using type = std::remove_const_t<T>; };
template <class T> struct 去包装<std::unique_ptr<T>> { using type = T; };
template <class T> struct 去包装<std::optional<T>> { using type = T; };
template <class T> using 去包装_t = typename 去包装<T>::type;

class 布局表 {
public:
    // Adds the layouts of T and of every class type it holds, once each.
    template <class T>
    void 收集() {
        using U = 去包装_t<T>;
        if constexpr (基本类型<U> || std::is_same_v<U, std::string>) {
            return;
        } else if constexpr (记录类<U>) {
            if (!开始(类型<U>::名称())) return;
            std::vector<nrbf::MemberInfo> members;
            auto blank = 记录访问::空白<U>();
            U::各字段(*blank, [&](const char* name, auto& field) {
                using F = std::decay_t<decltype(field)>;
                members.push_back({name, 类型<F>::成员()});
                收集<F>();
            });
            完成(类型<U>::名称(), std::move(members));
        } else if constexpr (requires { typename U::key_type; typename U::mapped_type; }) {
            if (!开始(类型<U>::名称())) return;
            using K = typename U::key_type;
            using V = typename U::mapped_type;
            完成(类型<U>::名称(), {{"键", 类型<K>::数组成员()}, {"值", 类型<V>::数组成员()}});
            收集<K>();
            收集<V>();
        } else if constexpr (requires { typename U::value_type; typename U::allocator_type; }) {
            if (!开始(类型<U>::名称())) return;
            using E = typename U::value_type;
            完成(类型<U>::名称(), {{"_items", 类型<E>::数组成员()},
                                   {"_size", nrbf::MemberType::ofPrimitive(nrbf::PrimitiveType::Int32)}});
            收集<E>();
        } else if constexpr (requires { U::lower; U::upper; }) {
            if (!开始(类型<U>::名称())) return;
            完成(类型<U>::名称(), {{"下限", 类型<decltype(U::lower)>::成员()}, {"上限", 类型<decltype(U::upper)>::成员()}});
        } else if constexpr (requires { std::tuple_size<U>::value; }) {
            收集<typename U::value_type>();
        }
    }

    std::vector<nrbf::ClassLayout> 取出() { return std::move(layouts_); }
    const nrbf::ClassLayout& 查找(const std::string& name) const { return layouts_.at(index_.at(name)); }

private:
    bool 开始(const std::string& name) {
        if (index_.contains(name)) return false;
        index_[name] = layouts_.size();
        layouts_.push_back({name, {}});
        return true;
    }
    void 完成(const std::string& name, std::vector<nrbf::MemberInfo> members) {
        layouts_[index_.at(name)].members = std::move(members);
    }

    std::vector<nrbf::ClassLayout> layouts_;
    std::unordered_map<std::string, std::size_t> index_;
};

// The allow-list for files rooted at T: T's classes and nothing else.
template <class T>
const nrbf::Schema& 架构() {
    static const nrbf::Schema schema = [] {
        布局表 table;
        table.收集<T>();
        return nrbf::Schema(std::string(存档库名), table.取出());
    }();
    return schema;
}

// ---- helpers shared by both directions -----------------------------------

// A small number for each C++ type met, so that per-type caches are plain
// vectors instead of maps keyed by type_info.
inline std::size_t 新类型序号() {
    static std::atomic<std::size_t> next{0};
    return next++;
}
template <class T>
std::size_t 类型序号() {
    static const std::size_t number = 新类型序号();
    return number;
}

// The element type of arrays of T, made once (class names are strings).
template <class T>
const nrbf::MemberType& 元素类型() {
    static const nrbf::MemberType type = 类型<T>::元素();
    return type;
}

// Open addressing from 64-bit keys that are never 0 to 32-bit values, for
// the writer's lookups of strings and shared objects: there are hundreds of
// thousands of them in a save, and std::unordered_map's node per entry is
// what costs.
class 散列表 {
public:
    // The value stored under key, or nothing; `same` decides between keys of equal hash.
    template <class Same>
    const std::uint32_t* 找(std::uint64_t key, Same same) const {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = 混合(key) & mask_;; i = (i + 1) & mask_) {
            const 槽& slot = slots_[i];
            if (slot.key == 0) return nullptr;
            if (slot.key == key && same(slot.value)) return &slot.value;
        }
    }
    void 放(std::uint64_t key, std::uint32_t value) {
        if ((used_ + 1) * 2 > slots_.size()) 扩大();
        std::size_t i = 混合(key) & mask_;
        while (slots_[i].key != 0) i = (i + 1) & mask_;
        slots_[i] = {key, value};
        ++used_;
    }

private:
    struct 槽 {
        std::uint64_t key = 0;
        std::uint32_t value = 0;
    };
    static std::uint64_t 混合(std::uint64_t key) {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdULL;
        key ^= key >> 33;
        return key;
    }
    void 扩大() {
        std::vector<槽> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, 槽{});
        mask_ = slots_.size() - 1;
        used_ = 0;
        for (const 槽& slot : old)
            if (slot.key != 0) 放(slot.key, slot.value);
    }

    std::vector<槽> slots_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
};

// Texts in a save are short (a name is a few characters of three bytes
// each), so a text is hashed and compared through its first and last eight
// bytes, overlapping, with only longer ones going through the middle.
struct 短文本 {
    static std::uint64_t 取(const char* at, std::size_t size) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, size);
        return word;
    }
    // The first and the last bytes of text, as two words that cover all of
    // it when it has up to sixteen bytes.
    static std::pair<std::uint64_t, std::uint64_t> 两端(std::string_view text) {
        const char* at = text.data();
        const std::size_t n = text.size();
        if (n >= 8) return {取(at, 8), 取(at + n - 8, 8)};
        if (n >= 4) return {取(at, 4), 取(at + n - 4, 4)};
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < n; ++i) word = (word << 8) | static_cast<unsigned char>(at[i]);
        return {word, 0};
    }

    // Never 0.
    static std::uint64_t 散列(std::string_view text) {
        const auto [first, last] = 两端(text);
        std::uint64_t hash = (0x9E3779B97F4A7C15ULL ^ text.size()) + first * 0xbf58476d1ce4e5b9ULL;
        hash = (hash ^ (hash >> 31)) + last * 0x94d049bb133111ebULL;
        for (std::size_t at = 8; at + 8 < text.size(); at += 8) {
            hash = (hash ^ 取(text.data() + at, 8)) * 0xbf58476d1ce4e5b9ULL;
        }
        hash ^= hash >> 29;
        return hash == 0 ? 1 : hash;
    }

    static bool 相同(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        if (两端(a) != 两端(b)) return false;
        return a.size() <= 16 || std::memcmp(a.data() + 8, b.data() + 8, a.size() - 16) == 0;
    }
};

// ---- writing ---------------------------------------------------------------

class 写入器 {
public:
    nrbf::Graph graph;

    template <class T>
    nrbf::Value 值(const T& v) {
        if constexpr (基本类型<T>) {
            if constexpr (std::is_same_v<T, int>) return nrbf::Value::ofInt32(v);
            else if constexpr (std::is_same_v<T, float>) return nrbf::Value::ofSingle(v);
            else return nrbf::Value::ofBool(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return nrbf::Value::ofReference(字符串(v));
        } else if constexpr (requires { typename T::element_type; v.get(); }) {  // smart pointers
            if (!v) return nrbf::Value::null();
            if constexpr (requires { v.use_count(); }) {
                const auto key = reinterpret_cast<std::uintptr_t>(v.get());
                if (const std::uint32_t* found = shared_.找(key, [](std::uint32_t) { return true; }))
                    return nrbf::Value::ofReference(static_cast<nrbf::ObjectId>(*found));
                const nrbf::ObjectId id = 对象(*v);
                shared_.放(key, static_cast<std::uint32_t>(id));
                return nrbf::Value::ofReference(id);
            } else {
                return nrbf::Value::ofReference(对象(*v));
            }
        } else if constexpr (requires { v.has_value(); }) {
            return v ? 值(*v) : nrbf::Value::null();
        } else if constexpr (requires { std::tuple_size<T>::value; }) {
            return nrbf::Value::ofReference(数组(v));
        } else {
            return nrbf::Value::ofReference(对象(v));
        }
    }

private:
    static constexpr nrbf::LayoutIndex 无布局 = std::numeric_limits<nrbf::LayoutIndex>::max();

    template <class T>
    nrbf::LayoutIndex 布局() {
        const std::size_t slot = 类型序号<T>();
        if (slot >= layouts_.size()) layouts_.resize(slot + 1, 无布局);
        if (layouts_[slot] == 无布局) layouts_[slot] = graph.addLayout(*架构<T>().find(类型<T>::名称()));
        return layouts_[slot];
    }

    // Equal texts become one string object: the file would share them anyway,
    // and a save repeats the same few dozen names hundreds of thousands of times.
    nrbf::ObjectId 字符串(const std::string& text) {
        const std::uint64_t hash = 短文本::散列(text);
        const auto same = [&](std::uint32_t at) { return 短文本::相同(texts_[at], text); };
        if (const std::uint32_t* found = strings_.找(hash, same)) return stringIds_[*found];
        const nrbf::ObjectId id = graph.addString(text);
        strings_.放(hash, static_cast<std::uint32_t>(texts_.size()));
        texts_.push_back(text);
        stringIds_.push_back(id);
        return id;
    }

    // The values of the object being built sit on top of stack_ (nested
    // objects push theirs above and take them off again before it goes on),
    // so building a graph allocates nothing per object.
    void 压(nrbf::Value value) { stack_.push(value); }
    std::span<const nrbf::Value> 自(std::size_t start) const { return stack_.from(start); }

    template <class T>
    nrbf::ObjectId 对象(const T& v) {
        const std::size_t start = stack_.size();
        if constexpr (记录类<T>) {
            T::各字段(v, [&](const char*, const auto& field) { 压(值(field)); });
        } else if constexpr (requires { typename T::key_type; typename T::mapped_type; }) {
            // All the keys, then all the values. Which objects of the graph
            // are made first does not matter: the file numbers them as it meets them.
            for (const auto& entry : v) 压(值(entry.first));
            const nrbf::ObjectId keys = graph.addArray(元素类型<typename T::key_type>(), 自(start));
            stack_.cut(start);
            for (const auto& entry : v) 压(值(entry.second));
            const nrbf::ObjectId values = graph.addArray(元素类型<typename T::mapped_type>(), 自(start));
            stack_.cut(start);
            压(nrbf::Value::ofReference(keys));
            压(nrbf::Value::ofReference(values));
        } else if constexpr (requires { typename T::allocator_type; }) {
            for (std::size_t i = 0; i < v.size(); ++i) {
                预取后面的(v, i);
                压(值(v[i]));
            }
            const nrbf::ObjectId items = graph.addArray(元素类型<typename T::value_type>(), 自(start));
            stack_.cut(start);
            压(nrbf::Value::ofReference(items));
            压(nrbf::Value::ofInt32(static_cast<std::int32_t>(v.size())));
        } else {
            压(值(v.lower));
            压(值(v.upper));
        }
        const nrbf::ObjectId id = graph.addClassObject(布局<T>(), 自(start));
        stack_.cut(start);
        return id;
    }

    // The records of a list lie wherever they were made, each with blocks of
    // its own (a map's entries, a list's items), and walking them waits on
    // memory more than it computes. While item i is written, the blocks of
    // item i + 1 and the record i + 2 points to are fetched ahead.
    template <class T>
    static void 预取(const T& field) {
        if constexpr (requires { field.get(); typename T::element_type; }) {
            if (field) __builtin_prefetch(field.get());
        } else if constexpr (requires { field.begin(); field.empty(); } && !std::is_same_v<T, std::string>) {
            if (!field.empty()) __builtin_prefetch(&*field.begin());
        }
    }
    template <class E>
    static void 预取后面的(const std::vector<E>& v, std::size_t i) {
        if constexpr (记录类<E>) {
            if (i + 1 < v.size()) E::各字段(v[i + 1], [](const char*, const auto& field) { 预取(field); });
        } else if constexpr (requires { typename E::element_type; }) {
            using R = std::remove_const_t<typename E::element_type>;
            if constexpr (记录类<R>) {
                if (i + 2 < v.size()) 预取(v[i + 2]);
                if (i + 1 < v.size() && v[i + 1])
                    R::各字段(*v[i + 1], [](const char*, const auto& field) { 预取(field); });
            }
        }
    }

    template <class T, std::size_t N>
    nrbf::ObjectId 数组(const std::array<T, N>& v) {
        const std::size_t start = stack_.size();
        nrbf::ObjectId id = 0;
        if constexpr (requires { std::tuple_size<T>::value; }) {
            using E = typename T::value_type;
            for (const auto& row : v)
                for (const auto& item : row) 压(值(item));
            const std::int32_t lengths[] = {static_cast<std::int32_t>(N), static_cast<std::int32_t>(std::tuple_size_v<T>)};
            id = graph.addArray(元素类型<E>(), lengths, 自(start));
        } else {
            for (const auto& item : v) 压(值(item));
            id = graph.addArray(元素类型<T>(), 自(start));
        }
        stack_.cut(start);
        return id;
    }

    nrbf::ValueBuffer stack_;
    散列表 shared_;   // address of a shared object → its id
    散列表 strings_;  // hash of a text → its place in texts_ and stringIds_
    std::vector<std::string> texts_;
    std::vector<nrbf::ObjectId> stringIds_;
    std::vector<nrbf::LayoutIndex> layouts_;  // by 类型序号
};

// ---- reading ---------------------------------------------------------------

class 读取器 {
public:
    explicit 读取器(const nrbf::Graph& g) : graph(g) {
        // Ids of a file are about as many as its objects; the walk meets them out of order.
        taken_.expect(g.objectCount());
        sharedIndex_.expect(g.objectCount());
    }

    template <class T>
    void 读(const nrbf::Value& v, T& out, const std::string& where) {
        const 进入 at(*this, 段::起点(where));
        读入(v, out);
    }

private:
    // One step of the path to the value being read. Only an error needs the
    // path as text ("存档数据.存档数组[0].队伍[2].天赋索引列表"), so the steps are
    // kept as they are and put into words when one is thrown.
    struct 段 {
        enum class 种类 : std::uint8_t { 起点, 字段, 下标, 二维下标, 键 };
        种类 kind;
        std::string_view text;  // 起点 and 字段
        std::size_t first = 0;
        std::size_t second = 0;
        const void* key = nullptr;
        std::string (*keyText)(const void*) = nullptr;

        static 段 起点(std::string_view where) { return {种类::起点, where}; }
        static 段 字段(std::string_view name) { return {种类::字段, name}; }
        static 段 下标(std::size_t i) { return {种类::下标, {}, i}; }
        static 段 二维下标(std::size_t r, std::size_t c) { return {种类::二维下标, {}, r, c}; }
        template <class K>
        static 段 键(const K& key) {
            return {种类::键, {}, 0, 0, &key, [](const void* k) { return fmt::format("{}", *static_cast<const K*>(k)); }};
        }
    };

    // Pushes a step for as long as it lives.
    class 进入 {
    public:
        进入(读取器& reader, const 段& step) : reader_(reader) { reader_.path_.push_back(step); }
        ~进入() { reader_.path_.pop_back(); }
        进入(const 进入&) = delete;
        进入& operator=(const 进入&) = delete;

    private:
        读取器& reader_;
    };

    struct 共享对象 {
        std::size_t type;  // 类型序号 of the record it was made as
        std::shared_ptr<void> object;
    };

    const nrbf::Graph& graph;
    std::vector<段> path_;
    // Objects already made for shared references, and ids already taken by an owner.
    nrbf::IdIndex sharedIndex_;  // id → position in shared_
    std::vector<共享对象> shared_;
    nrbf::IdIndex taken_;
    // The graph's layout for each record type (by 类型序号), looked up once:
    // whether it has been, and the layout or null when the file has none.
    std::vector<std::pair<bool, const nrbf::ClassLayout*>> layouts_;

    std::string 路径() const {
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

    [[noreturn]] void 错误(const std::string& what) const {
        throw 存档内容错误(fmt::format("存档内容错误：{}：{}", 路径(), what));
    }

    template <class T>
    void 读入(const nrbf::Value& v, T& out) {
        if constexpr (基本类型<T>) {
            if constexpr (std::is_same_v<T, int>) out = v.asInt32();
            else if constexpr (std::is_same_v<T, float>) out = v.asSingle();
            else out = v.asBool();
        } else if constexpr (std::is_same_v<T, std::string>) {
            out.assign(graph.string(引用(v)));
        } else if constexpr (requires { typename T::element_type; out.get(); }) {
            using E = std::remove_const_t<typename T::element_type>;
            if (v.isNull()) {
                out = nullptr;
            } else if constexpr (requires { out.use_count(); }) {
                out = 共享<E>(引用(v));
            } else {
                out = 新对象<E>(独占(引用(v)));
            }
        } else if constexpr (requires { out.has_value(); }) {
            if (v.isNull()) {
                out.reset();
            } else {
                out.emplace();
                读入(v, *out);
            }
        } else if constexpr (requires { std::tuple_size<T>::value; }) {
            数组(独占(引用(v)), out);
        } else {
            填(独占(引用(v)), out);
        }
    }

    // A value one step further down the path; a primitive cannot fail, so it needs no step.
    template <class T>
    void 读入(const nrbf::Value& v, T& out, const 段& step) {
        if constexpr (基本类型<T>) {
            读入(v, out);
        } else {
            const 进入 at(*this, step);
            读入(v, out);
        }
    }

    nrbf::ObjectId 引用(const nrbf::Value& v) const {
        if (!v.isReference()) 错误("此处不能为空");
        return v.reference();
    }

    // An owned object may stand in one place only.
    nrbf::ObjectId 独占(nrbf::ObjectId id) {
        if (!taken_.insert(id, 1)) 错误(fmt::format("对象 {} 被多处引用，但只能属于一处", id));
        return id;
    }

    template <class E>
    std::unique_ptr<E> 新对象(nrbf::ObjectId id) {
        auto object = 记录访问::空白<E>();
        填(id, *object);
        return object;
    }

    template <class E>
    std::shared_ptr<E> 共享(nrbf::ObjectId id) {
        if (const std::uint32_t found = sharedIndex_.find(id); found != nrbf::IdIndex::none) {
            if (shared_[found].type != 类型序号<E>()) 错误(fmt::format("对象 {} 已作为另一种记录使用", id));
            return std::static_pointer_cast<E>(shared_[found].object);
        }
        if (taken_.contains(id)) 错误(fmt::format("对象 {} 被多处引用，但只能属于一处", id));
        std::shared_ptr<E> object = 新对象<E>(id);
        taken_.insert(id, 0);
        sharedIndex_.insert(id, static_cast<std::uint32_t>(shared_.size()));
        shared_.push_back({类型序号<E>(), object});
        return object;
    }

    template <class T>
    const nrbf::ClassLayout* 布局() {
        const std::size_t slot = 类型序号<T>();
        if (slot >= layouts_.size()) layouts_.resize(slot + 1, {false, nullptr});
        if (!layouts_[slot].first) {
            const auto index = graph.findLayout(类型<T>::名称());
            layouts_[slot] = {true, index ? &graph.layout(*index) : nullptr};
        }
        return layouts_[slot].second;
    }

    // Layouts of a graph have distinct names, so the same layout means the same class.
    template <class T>
    nrbf::ClassView 类对象(nrbf::ObjectId id) {
        if (graph.kind(id) == nrbf::ObjectKind::Class) {
            const nrbf::ClassView object = graph.classObject(id);
            if (object.layout == 布局<T>() && object.layout != nullptr) return object;
        }
        错误(fmt::format("应为 {} 的对象，得到{}", 类型<T>::名称(), graph.describe(id)));
    }

    template <class T>
    void 填(nrbf::ObjectId id, T& out) {
        const nrbf::ClassView object = 类对象<T>(id);
        if constexpr (记录类<T>) {
            std::size_t i = 0;
            T::各字段(out, [&](const char* name, auto& field) { 读入(object.members[i++], field, 段::字段(name)); });
        } else if constexpr (requires { typename T::key_type; typename T::mapped_type; }) {
            const nrbf::ArrayView keys = 独占数组(object.members[0], "键");
            const nrbf::ArrayView values = 独占数组(object.members[1], "值");
            if (keys.items.size() != values.items.size())
                错误(fmt::format("键有 {} 个，值有 {} 个", keys.items.size(), values.items.size()));
            if constexpr (可照样板<T>) {
                if (照样板(keys, values, out)) return;
            }
            out.reserve(keys.items.size());
            for (std::size_t i = 0; i < keys.items.size(); ++i) {
                typename T::key_type key{};
                if constexpr (基本类型<typename T::key_type>) {
                    读入(keys.items[i], key);
                } else {
                    const 进入 at(*this, 段::字段("键"));
                    读入(keys.items[i], key, 段::下标(i));
                }
                typename T::mapped_type value{};
                读入(values.items[i], value, 段::键(key));
                if (!out.insert(key, std::move(value))) 错误(fmt::format("键 {} 重复", key));
            }
            if constexpr (可照样板<T>) 存样板(keys, out);
        } else if constexpr (requires { typename T::allocator_type; }) {
            using E = typename T::value_type;
            const nrbf::ArrayView items = 独占数组(object.members[0], "_items");
            if (object.members[1].asInt32() != static_cast<std::int64_t>(items.items.size()))
                错误(fmt::format("_size 为 {}，但有 {} 项", object.members[1].asInt32(), items.items.size()));
            out.reserve(items.items.size());
            if constexpr (记录类<E>) {
                if (items.items.empty()) return;
                // Each item starts as a copy of one blank record rather than a blank of its own.
                const auto blank = 记录访问::空白<E>();
                for (std::size_t i = 0; i < items.items.size(); ++i) {
                    if constexpr (std::is_copy_constructible_v<E>) {
                        E item(*blank);
                        读入(items.items[i], item, 段::下标(i));
                        out.push_back(std::move(item));
                    } else {
                        auto item = 记录访问::空白<E>();
                        读入(items.items[i], *item, 段::下标(i));
                        out.push_back(std::move(*item));
                    }
                }
            } else {
                for (std::size_t i = 0; i < items.items.size(); ++i) {
                    out.emplace_back();
                    读入(items.items[i], out.back(), 段::下标(i));
                }
            }
        } else {
            读入(object.members[0], out.lower, 段::字段("下限"));
            读入(object.members[1], out.upper, 段::字段("上限"));
        }
    }

    // Maps with text keys, read before, kept to copy from. Maps of a kind
    // usually have the same keys in the same order (every talent lists the
    // same eleven growths), and in our files equal texts are one string
    // object; inserting key by key would compare each key with all before it.
    // Only maps whose values are read whole, overwriting what the copy holds.
    template <class T>
    static constexpr bool 可照样板 =
        std::is_same_v<typename T::key_type, std::string> &&
        (基本类型<typename T::mapped_type> || std::is_same_v<typename T::mapped_type, std::string>);

    struct 样板基 {
        virtual ~样板基() = default;
    };
    template <class T>
    struct 映射样板 : 样板基 {
        std::vector<nrbf::ObjectId> keyIds;  // the string objects of its keys, in order
        T map;
    };
    std::vector<std::unique_ptr<样板基>> 样板_;  // by 类型序号

    template <class T>
    映射样板<T>& 样板() {
        const std::size_t slot = 类型序号<T>();
        if (slot >= 样板_.size()) 样板_.resize(slot + 1);
        if (!样板_[slot]) 样板_[slot] = std::make_unique<映射样板<T>>();
        return static_cast<映射样板<T>&>(*样板_[slot]);
    }

    // Reads the map as a copy of the last one when its keys are the same
    // string objects in the same order: those keys were read and found
    // distinct then. Only the values are read, each with its checks.
    template <class T>
    bool 照样板(const nrbf::ArrayView& keys, const nrbf::ArrayView& values, T& out) {
        const 映射样板<T>& model = 样板<T>();
        if (!out.empty() || model.keyIds.empty() || keys.items.size() != model.keyIds.size()) return false;
        for (std::size_t i = 0; i < keys.items.size(); ++i)
            if (!keys.items[i].isReference() || keys.items[i].reference() != model.keyIds[i]) return false;
        out = model.map;
        std::size_t i = 0;
        for (auto& [key, value] : out) 读入(values.items[i++], value, 段::键(key));
        return true;
    }

    template <class T>
    void 存样板(const nrbf::ArrayView& keys, const T& map) {
        映射样板<T>& model = 样板<T>();
        model.keyIds.clear();
        for (const nrbf::Value& key : keys.items) model.keyIds.push_back(key.reference());
        model.map = map;
    }

    nrbf::ArrayView 独占数组(const nrbf::Value& v, std::string_view field) {
        const 进入 at(*this, 段::字段(field));
        const nrbf::ObjectId id = 独占(引用(v));
        if (graph.kind(id) != nrbf::ObjectKind::Array) 错误("应为数组，得到" + graph.describe(id));
        return graph.array(id);
    }

    template <class T, std::size_t N>
    void 数组(nrbf::ObjectId id, std::array<T, N>& out) {
        if (graph.kind(id) != nrbf::ObjectKind::Array) 错误("应为数组，得到" + graph.describe(id));
        const nrbf::ArrayView array = graph.array(id);
        if constexpr (requires { std::tuple_size<T>::value; }) {
            constexpr std::size_t M = std::tuple_size_v<T>;
            if (array.rank() != 2 || array.lengths[0] != static_cast<std::int32_t>(N) ||
                array.lengths[1] != static_cast<std::int32_t>(M))
                错误(fmt::format("应为 {} × {} 的数组", N, M));
            for (std::size_t r = 0; r < N; ++r)
                for (std::size_t c = 0; c < M; ++c) 读入(array.items[r * M + c], out[r][c], 段::二维下标(r, c));
        } else {
            if (array.rank() != 1 || array.items.size() != N)
                错误(fmt::format("应为 {} 项的数组，得到 {} 项", N, array.items.size()));
            for (std::size_t i = 0; i < N; ++i) 读入(array.items[i], out[i], 段::下标(i));
        }
    }
};

}  // namespace 序列化细节

// The records reachable from root as an MS-NRBF byte stream.
template <class T>
std::vector<std::uint8_t> 序列化(const T& root) {
    序列化细节::写入器 writer;
    const nrbf::Value top = writer.值(root);
    writer.graph.setRoot(top.reference());
    return nrbf::writeGraph(writer.graph, 存档库名);
}

// Reads records of type T back; shared objects come back shared. Throws
// nrbf::FormatError (with the byte offset) for a malformed stream and
// 存档内容错误 for one that does not hold a T.
template <class T>
T 反序列化(std::span<const std::uint8_t> bytes) {
    const nrbf::Graph graph = nrbf::readGraph(bytes, 序列化细节::架构<T>());
    序列化细节::读取器 reader(graph);
    T root = [] {
        if constexpr (序列化细节::记录类<T>) return std::move(*记录访问::空白<T>());
        else return T{};
    }();
    reader.读(nrbf::Value::ofReference(graph.root()), root, 序列化细节::类型<T>::名称());
    return root;
}

}  // namespace gelhold
