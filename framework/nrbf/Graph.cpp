/*
 * Stores an object graph in flat tables: each object is one record whose shape indexes the
 * layouts, strings or element types, and whose first and count mark out its values in one shared
 * buffer. Adding a class object or array checks the arguments first, then takes an id, inserts the
 * record and appends the values. A layout must be registered before objects use it, while
 * references may name objects added later. A refusal is decided by fits and explained by mismatch,
 * so the two must agree. ReferenceRules resolves slot types once, so that many references can be
 * checked without comparing class names.
 */
#include "framework/nrbf/Graph.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace gelhold::nrbf {

namespace {

// The common case of fits, inline: a primitive of the slot's own type.
bool fitsPrimitive(const MemberType& type, const Value& value) {
    // False is not yet a refusal: an Object slot also takes a primitive, which callers leave to
    // fits.
    return value.isPrimitive() && type.isPrimitive() && type.primitive() == value.primitiveType();
}

// The element type as the runtime that the format comes from names it, which
// is how a Class or SystemClass member names an array type.
std::string elementTypeName(const MemberType& element) {
    // Must agree case by case with arrayTypeNameIs, which tests for the same names without
    // building them. The array's own brackets are not included; arrayTypeName appends those.
    switch (element.binary()) {
    case BinaryType::Primitive: return fmt::format("System.{}", primitiveName(element.primitive()));
    case BinaryType::String: return "System.String";
    case BinaryType::Object: return "System.Object";
    case BinaryType::SystemClass:
    case BinaryType::Class: return element.className();
    case BinaryType::ObjectArray: return "System.Object[]";
    case BinaryType::StringArray: return "System.String[]";
    case BinaryType::PrimitiveArray: return fmt::format("System.{}[]", primitiveName(element.primitive()));
    }
    return "?";
}

// A reference is described by its number alone, since there is no graph here to look it up in;
// mismatch uses describe for those.
std::string describeValue(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Null: return "空值";
    case Value::Kind::Primitive: return fmt::format("{} 值", primitiveName(value.primitiveType()));
    case Value::Kind::Reference: return fmt::format("对象 {} 的引用", value.reference());
    }
    return "?";
}

}  // namespace

// The result refers to the graph's value storage, so it lasts no longer than the view.
const Value& ClassView::member(std::string_view name) const {
    if (const auto index = layout->indexOf(name)) return members[*index];
    throw std::out_of_range(fmt::format("类 {} 没有成员 {}", layout->name, name));
}

// Equal layouts share one index and a conflicting one is refused, which keeps class names
// distinct. findLayout and ReferenceRules rely on that, since they identify a layout by its name
// alone.
LayoutIndex Graph::addLayout(ClassLayout layout) {
    if (const auto existing = findLayout(layout.name)) {
        if (layouts_[*existing] == layout) return *existing;
        throw std::invalid_argument(fmt::format("类 {} 已有另一种成员定义", layout.name));
    }
    layouts_.push_back(std::move(layout));
    return static_cast<LayoutIndex>(layouts_.size() - 1);
}

std::optional<LayoutIndex> Graph::findLayout(std::string_view className) const {
    for (std::size_t i = 0; i < layouts_.size(); ++i) {
        if (layouts_[i].name == className) return static_cast<LayoutIndex>(i);
    }
    return std::nullopt;
}

// Each check comes before insert, so a refused object leaves no record behind. An unknown layout
// index throws from at.
ObjectId Graph::addClassObject(LayoutIndex layout, std::span<const Value> members) {
    const ClassLayout& classLayout = layouts_.at(layout);
    if (members.size() != classLayout.members.size()) {
        throw std::invalid_argument(fmt::format("类 {} 有 {} 个成员，给出了 {} 个值", classLayout.name,
                                                classLayout.members.size(), members.size()));
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
        const MemberType& type = classLayout.members[i].type;
        if (members[i].isReference()) continue;  // its target may come later
        // The cheap tests come first; mismatch, which builds text, is only reached by a value that
        // they refused.
        if (fitsPrimitive(type, members[i]) || fits(type, members[i])) continue;
        if (const auto why = mismatch(type, members[i])) {
            throw std::invalid_argument(
                fmt::format("类 {} 的成员 {}：{}", classLayout.name, classLayout.members[i].name, *why));
        }
    }
    // What insert returns is the position in objects_, not the id. attachValues needs that
    // position, and the id is read back from the record.
    const std::uint32_t object = insert(takeNextId(), ObjectKind::Class, layout);
    attachValues(object, members);
    return objects_[object].id;
}

// The string goes in first, so that its index, size() - 1, can serve as the record's shape.
ObjectId Graph::addString(std::string value) {
    strings_.push_back(std::move(value));
    const std::uint32_t object =
        insert(takeNextId(), ObjectKind::String, static_cast<std::uint32_t>(strings_.size() - 1));
    return objects_[object].id;
}

ObjectId Graph::addArray(const MemberType& element, std::span<const std::int32_t> lengths,
                         std::span<const Value> items) {
    // The upper bound also keeps the rank within the single byte that the record has for it.
    if (lengths.empty() || lengths.size() > maxRank) {
        throw std::invalid_argument(fmt::format("数组维数 {} 不在 1 到 {} 之间", lengths.size(), maxRank));
    }
    std::uint64_t product = 1;
    for (const std::int32_t length : lengths) {
        // Has to come before the cast below, which would turn -1 into 2^64 - 1.
        if (length < 0) throw std::invalid_argument(fmt::format("数组长度 {} 为负", length));
        product *= static_cast<std::uint64_t>(length);
        if (product > items.size()) break;  // cannot match; also keeps the product small
    }
    if (product != items.size()) {
        throw std::invalid_argument(fmt::format("数组各维长度之积与元素个数 {} 不符", items.size()));
    }
    // As with class members, references pass unchecked because their targets may not exist yet.
    for (const Value& item : items) {
        if (item.isReference() || fitsPrimitive(element, item) || fits(element, item)) continue;
        if (const auto why = mismatch(element, item)) {
            throw std::invalid_argument(fmt::format("{} 数组的元素：{}", element.describe(), *why));
        }
    }
    const std::uint32_t object = insertArray(takeNextId(), element, lengths);
    attachValues(object, items);
    return objects_[object].id;
}

ObjectId Graph::addArray(const MemberType& element, std::span<const Value> items) {
    // Lengths are stored as signed 32-bit numbers, so the size is tested before it is narrowed.
    if (items.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::invalid_argument("数组过长");
    }
    const std::int32_t length = static_cast<std::int32_t>(items.size());
    // The span covers a local variable, which is enough because insertArray copies the lengths
    // during the call.
    return addArray(element, std::span<const std::int32_t>(&length, 1), items);
}

// Overwrites the slot in place. To build a cycle, add A with a null member, add B referring to A,
// then set A's member to refer to B.
void Graph::setValue(ObjectId owner, std::size_t index, Value value) {
    const ObjectRecord& object = record(owner);
    if (object.kind == ObjectKind::String) throw std::logic_error(fmt::format("对象 {} 是字符串", owner));
    // Without this bound the write would land among the values of a neighbouring object, since all
    // objects share one buffer.
    if (index >= object.count) {
        throw std::out_of_range(fmt::format("对象 {} 只有 {} 个值，没有第 {} 个", owner, object.count, index));
    }
    if (!value.isReference()) {
        if (const auto why = mismatch(slotType(object, index), value)) {
            throw std::invalid_argument(fmt::format("对象 {} 的第 {} 个值：{}", owner, index, *why));
        }
    }
    values_[object.first + index] = value;
}

ObjectKind Graph::kind(ObjectId id) const { return record(id).kind; }

ClassView Graph::classObject(ObjectId id) const {
    const ObjectRecord& object = record(id);
    if (object.kind != ObjectKind::Class) throw std::logic_error(fmt::format("对象 {} 不是类对象", id));
    // Nothing is copied: the view borrows the layout and a stretch of the shared buffer.
    return {id, &layouts_[object.shape], values_.span().subspan(object.first, object.count)};
}

std::string_view Graph::string(ObjectId id) const {
    const ObjectRecord& object = record(id);
    if (object.kind != ObjectKind::String) throw std::logic_error(fmt::format("对象 {} 不是字符串", id));
    // Points into strings_. When that vector grows its strings move, and a short string's
    // characters can move with it, so do not hold the result across addString.
    return strings_[object.shape];
}

ArrayView Graph::array(ObjectId id) const {
    const ObjectRecord& object = record(id);
    if (object.kind != ObjectKind::Array) throw std::logic_error(fmt::format("对象 {} 不是数组", id));
    // For an array, shape picks the element type, while lengths and rank mark out its dimensions
    // in lengths_.
    return {id, &elementTypes_[object.shape],
            std::span<const std::int32_t>(lengths_).subspan(object.lengths, object.rank),
            values_.span().subspan(object.first, object.count)};
}

bool Graph::fits(const MemberType& type, const Value& value) const {
    switch (value.kind()) {
    case Value::Kind::Null: return !type.isPrimitive();
    case Value::Kind::Primitive:
        return type.binary() == BinaryType::Object ||
               (type.isPrimitive() && type.primitive() == value.primitiveType());
    // A reference to an id not in the graph does not fit, which is why the methods that add
    // objects skip references instead of asking here.
    case Value::Kind::Reference: {
        const std::uint32_t found = index_.find(value.reference());
        return found != IdIndex::none && fitsReference(type, objects_[found]);
    }
    }
    return false;
}

// Repeats the tests of fits to find out which one failed. Callers throw only when a reason comes
// back, so a value refused by fits but given no reason here would be stored.
std::optional<std::string> Graph::mismatch(const MemberType& type, const Value& value) const {
    if (fits(type, value)) return std::nullopt;
    // A lambda, so the text is only built once something has been refused.
    const auto expected = [&] { return fmt::format("需要 {}，实为 ", type.describe()); };
    switch (value.kind()) {
    case Value::Kind::Null:
        if (type.isPrimitive()) return expected() + describeValue(value);
        return std::nullopt;
    case Value::Kind::Primitive:
        if (type.binary() == BinaryType::Object) return std::nullopt;
        if (type.isPrimitive() && type.primitive() == value.primitiveType()) return std::nullopt;
        return expected() + describeValue(value);
    case Value::Kind::Reference: {
        const std::uint32_t found = index_.find(value.reference());
        if (found == IdIndex::none) return fmt::format("引用的对象 {} 不存在", value.reference());
        if (fitsReference(type, objects_[found])) return std::nullopt;
        return expected() + describe(value.reference());
    }
    }
    return std::nullopt;
}

std::string Graph::describe(ObjectId id) const {
    const ObjectRecord& object = record(id);
    switch (object.kind) {
    case ObjectKind::Class: return fmt::format("类 {} 的对象 {}", layouts_[object.shape].name, id);
    case ObjectKind::String: return fmt::format("字符串 {}", id);
    case ObjectKind::Array: return fmt::format("{} 数组 {}", arrayTypeName(object), id);
    }
    return "?";
}

std::uint32_t Graph::insert(ObjectId id, ObjectKind kind, std::uint32_t shape) {
    const auto object = static_cast<std::uint32_t>(objects_.size());
    // The index is updated first, so a duplicate id throws before the object table changes.
    if (!index_.insert(id, object)) throw std::logic_error(fmt::format("对象编号 {} 重复", id));
    // Filled in place rather than copied from a temporary, which would be
    // read back at once in larger pieces than it was written.
    ObjectRecord& entry = objects_.emplace_back();
    entry.id = id;
    entry.kind = kind;
    entry.shape = shape;
    entry.first = static_cast<std::uint32_t>(values_.size());
    // Keeps nextId_ above the ids stored: with nextId_ at 3, inserting id 7 moves it to 8 and
    // inserting id 2 leaves it alone. The largest id is left out because adding 1 to it would
    // overflow.
    if (id >= nextId_ && id < std::numeric_limits<ObjectId>::max()) nextId_ = id + 1;
    return object;
}

std::uint32_t Graph::insertArray(ObjectId id, const MemberType& element,
                                 std::span<const std::int32_t> lengths) {
    const std::uint32_t object = insert(id, ObjectKind::Array, internElementType(element));
    objects_[object].rank = static_cast<std::uint8_t>(lengths.size());
    // Taken before the lengths are appended, so it is the position of the first one.
    objects_[object].lengths = static_cast<std::uint32_t>(lengths_.size());
    if (lengths.size() == 1) {
        lengths_.push_back(lengths[0]);
    } else {
        lengths_.insert(lengths_.end(), lengths.begin(), lengths.end());
    }
    return object;
}

// The start is noted before appending, so the object's values run from first for count entries.
// They must go in as one block, because a record can describe only one stretch.
void Graph::attachValues(std::uint32_t object, std::span<const Value> values) {
    objects_[object].first = static_cast<std::uint32_t>(values_.size());
    objects_[object].count = static_cast<std::uint32_t>(values.size());
    values_.append(values);
}

// Arrays of a graph use a handful of element types; keeping each once keeps
// the object table small.
std::uint32_t Graph::internElementType(const MemberType& element) {
    // Arrays come in runs of the same kind, or in turns of two (the keys
    // and the values of map after map): try the last two used first.
    for (const std::uint32_t recent : recentElementTypes_) {
        // The bounds test also rejects IdIndex::none, which fills both entries until a type has
        // been used.
        if (recent < elementTypes_.size() && elementTypes_[recent] == element) return useElementType(recent);
    }
    for (std::size_t i = 0; i < elementTypes_.size(); ++i) {
        if (elementTypes_[i] == element) return useElementType(static_cast<std::uint32_t>(i));
    }
    elementTypes_.push_back(element);
    return useElementType(static_cast<std::uint32_t>(elementTypes_.size() - 1));
}

// Moves the index to the front and drops the older entry: from {4, 7}, using 9 gives {9, 4}, and
// using 7 gives {7, 4}. Using 4 again changes nothing, so both entries stay different.
std::uint32_t Graph::useElementType(std::uint32_t index) {
    if (recentElementTypes_[0] != index) {
        recentElementTypes_[1] = recentElementTypes_[0];
        recentElementTypes_[0] = index;
    }
    return index;
}

// The reference points into objects_ and must not be kept across an insertion, which may move the
// table.
const Graph::ObjectRecord& Graph::record(ObjectId id) const {
    const std::uint32_t found = index_.find(id);
    if (found == IdIndex::none) throw std::out_of_range(fmt::format("对象 {} 不存在", id));
    return objects_[found];
}

// A class has a type for each slot, an array one type for all. Strings have no slots, and their
// shape would index the wrong table here, so setValue turns them away first.
const MemberType& Graph::slotType(const ObjectRecord& object, std::size_t slot) const {
    if (object.kind == ObjectKind::Class) return layouts_[object.shape].members[slot].type;
    return elementTypes_[object.shape];
}

// Only finds a free id; insert is what moves nextId_ on. Since insert keeps nextId_ above the ids
// stored, the loop normally ends at once. The exception is the largest id, which cannot be passed
// and so ends in length_error once taken.
ObjectId Graph::takeNextId() {
    while (index_.contains(nextId_)) {
        if (nextId_ == std::numeric_limits<ObjectId>::max()) throw std::length_error("对象编号已用尽");
        ++nextId_;
    }
    return nextId_;
}

std::string Graph::arrayTypeName(const ObjectRecord& array) const {
    // Needs a rank of at least 1, which gives "[]"; rank 3 gives "[,,]".
    return elementTypeName(elementTypes_[array.shape]) + "[" + std::string(array.rank - 1u, ',') + "]";
}

// arrayTypeName(array) == name, without building the name: it is asked for
// every reference to an array of records.
bool Graph::arrayTypeNameIs(const ObjectRecord& array, std::string_view name) const {
    const std::size_t brackets = std::size_t{array.rank} + 1;  // "[", a comma per extra dimension, "]"
    if (name.size() < brackets) return false;
    // For rank 2 and "System.String[,]", brackets is 3, the suffix is "[,]" and "System.String" is
    // left to compare with the element type.
    const std::string_view suffix = name.substr(name.size() - brackets);
    if (suffix.front() != '[' || suffix.back() != ']') return false;
    for (std::size_t i = 1; i + 1 < brackets; ++i) {
        if (suffix[i] != ',') return false;
    }
    name.remove_suffix(brackets);
    const MemberType& element = elementTypes_[array.shape];
    const auto systemName = [&](std::string_view bare, std::string_view tail) {
        constexpr std::string_view prefix = "System.";
        // The total length is compared first, so the three parts must cover the name exactly.
        // "System.Int32[]" is 7 + 5 + 2 = 14 characters.
        return name.size() == prefix.size() + bare.size() + tail.size() && name.starts_with(prefix) &&
               name.substr(prefix.size(), bare.size()) == bare && name.ends_with(tail);
    };
    switch (element.binary()) {
    case BinaryType::Primitive: return systemName(primitiveName(element.primitive()), "");
    case BinaryType::String: return name == "System.String";
    case BinaryType::Object: return name == "System.Object";
    case BinaryType::SystemClass:
    case BinaryType::Class: return name == element.className();
    case BinaryType::ObjectArray: return name == "System.Object[]";
    case BinaryType::StringArray: return name == "System.String[]";
    case BinaryType::PrimitiveArray: return systemName(primitiveName(element.primitive()), "[]");
    }
    return false;
}

bool Graph::fitsReference(const MemberType& type, const ObjectRecord& target) const {
    // Compared field by field: building the expected MemberType would cost more than the test.
    const auto isVectorOf = [&](BinaryType binary, PrimitiveType primitive) {
        if (target.kind != ObjectKind::Array || target.rank != 1) return false;
        const MemberType& element = elementTypes_[target.shape];
        // The primitive is compared for Object and String elements too, where the calls below pass
        // Int32, so an element type carrying another primitive would not match.
        return element.binary() == binary && element.primitive() == primitive && element.className().empty();
    };
    switch (type.binary()) {
    // A Primitive slot holds its value directly, so no reference fits, whatever it leads to.
    case BinaryType::Primitive: return false;
    case BinaryType::String: return target.kind == ObjectKind::String;
    case BinaryType::Object: return true;
    case BinaryType::SystemClass:
    case BinaryType::Class:
        // Only an equal name counts; there is no notion of a base class here.
        if (target.kind == ObjectKind::Class) return layouts_[target.shape].name == type.className();
        return target.kind == ObjectKind::Array && arrayTypeNameIs(target, type.className());
    case BinaryType::ObjectArray: return isVectorOf(BinaryType::Object, PrimitiveType::Int32);
    case BinaryType::StringArray: return isVectorOf(BinaryType::String, PrimitiveType::Int32);
    case BinaryType::PrimitiveArray: return isVectorOf(BinaryType::Primitive, type.primitive());
    }
    return false;
}

// Lays the rules of all layouts end to end. Layouts of 3 and 2 members start at 0 and 3, so slot 1
// of the second is rule 4. The rules point at the graph's own types, so the graph must outlive
// them.
Graph::ReferenceRules::ReferenceRules(const Graph& graph) : graph_(graph) {
    memberStart_.reserve(graph.layouts_.size());
    for (const ClassLayout& layout : graph.layouts_) {
        memberStart_.push_back(static_cast<std::uint32_t>(members_.size()));
        for (const MemberInfo& member : layout.members) members_.push_back(compile(member.type));
    }
    elements_.reserve(graph.elementTypes_.size());
    for (const MemberType& element : graph.elementTypes_) elements_.push_back(compile(element));
}

Graph::ReferenceRules::Rule Graph::ReferenceRules::compile(const MemberType& type) const {
    switch (type.binary()) {
    case BinaryType::String: return {RuleKind::String, 0, &type};
    case BinaryType::Object: return {RuleKind::Any, 0, &type};
    case BinaryType::SystemClass:
    case BinaryType::Class: {
        // Layout names are distinct, so a class object fits exactly when it has the layout of that name.
        const auto layout = graph_.findLayout(type.className());
        // When no layout has this name, the largest index stands in. No class object has that
        // shape, so all of them are refused, while arrays still go on to fitsReference.
        return {RuleKind::Class, layout ? *layout : std::numeric_limits<LayoutIndex>::max(), &type};
    }
    // Primitive and the three array types gain nothing from being resolved early, so fits passes
    // them to fitsReference.
    default: return {RuleKind::Other, 0, &type};
    }
}

}  // namespace gelhold::nrbf
