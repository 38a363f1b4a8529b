#include "framework/nrbf/Reader.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "framework/nrbf/ByteReader.h"
#include "framework/nrbf/IdIndex.h"
#include "framework/nrbf/RecordIndex.h"
#include "framework/nrbf/RecordType.h"
#include "framework/nrbf/ValueBuffer.h"

namespace gelhold::nrbf {

namespace {

constexpr std::size_t rootIdOffset = 1;

std::size_t valueBudget(const ReadLimits& limits, std::size_t inputBytes) {
    const std::size_t perByte = limits.maxValuesPerInputByte;
    if (inputBytes != 0 && perByte > limits.maxValues / inputBytes) return limits.maxValues;
    return std::min(limits.maxValues, std::max(limits.valuesAlwaysAllowed, perByte * inputBytes));
}

bool isObjectRecord(RecordType type) {
    switch (type) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::BinaryObjectString:
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
        return true;
    default:
        return false;
    }
}

std::string misplacedRecord(std::uint8_t code) { return fmt::format("此处不能出现记录类型 {}", code); }

// What differs between the layout a file declares and the one expected.
std::string layoutDifference(const ClassLayout& expected, const ClassLayout& actual) {
    const auto describeMember = [](const MemberInfo& member) {
        return fmt::format("{}（{}）", member.name, member.type.describe());
    };
    for (std::size_t i = 0; i < expected.members.size() && i < actual.members.size(); ++i) {
        if (!(expected.members[i] == actual.members[i])) {
            return fmt::format("类 {} 的第 {} 个成员应为 {}，实为 {}", expected.name, i + 1,
                               describeMember(expected.members[i]), describeMember(actual.members[i]));
        }
    }
    return fmt::format("类 {} 应有 {} 个成员，实有 {} 个", expected.name, expected.members.size(),
                       actual.members.size());
}

}  // namespace

// Reads records in one loop with an explicit stack of objects being filled,
// so a file that nests records a million deep costs heap, not call stack.
//
// The same loop, with the same checks, gives either a whole graph or an
// index of the file (RecordIndex): the objects, their layouts and where
// their values lie in the bytes, but not the values themselves. For a graph,
// values go to a scratch stack first: an object's values are contiguous
// there even when inline records nest inside it, and move into the graph
// when the object is complete.
class GraphReader {
public:
    enum class Keep : bool { Values, Positions };

    GraphReader(std::span<const std::uint8_t> bytes, const Schema& schema, const ReadLimits& limits, Keep keep)
        : bytes_(bytes),
          in_(bytes),
          schema_(schema),
          limits_(limits),
          valueBudget_(valueBudget(limits, bytes.size())),
          keepValues_(keep == Keep::Values) {}

    Graph read() {
        scan();
        return std::move(graph_);
    }
    RecordIndex index() {
        scan();
        RecordIndex index;
        index.bytes_ = bytes_;
        index.graph_ = std::move(graph_);
        index.ends_ = std::move(ends_);
        index.valueCount_ = held_;
        index.makePlans();
        return index;
    }

private:
    // An object whose values are still being read.
    struct Frame {
        std::uint32_t object;      // index in the graph
        std::size_t scratchStart;  // where its values begin on the stack
        std::size_t count;         // how many values it takes
    };

    // A MemberReference, checked once every object is known.
    struct PendingReference {
        PendingReference(std::size_t offset, std::uint32_t owner, std::uint32_t slot, ObjectId target)
            : offset(offset), owner(owner), slot(slot), target(target) {}
        std::size_t offset;
        std::uint32_t owner;
        std::uint32_t slot;
        ObjectId target;
    };

    // An id read from a record that introduces an object or a library.
    struct NewId {
        ObjectId id;
        std::size_t offset;
    };

    // A freshly read object record and the number of values that follow it.
    struct NewObject {
        std::uint32_t object;
        std::size_t valueCount;
    };

    void scan();
    void readHeader();
    bool readTopLevelRecord();
    void fillTopFrame();
    // The record starting with `code` at `start`, for slot `slot` of `owner`.
    void readSlotRecord(std::size_t start, std::uint8_t code, std::uint32_t owner, std::size_t slot,
                        std::size_t itemsLeft);
    void readNullRun(std::size_t start, std::uint32_t owner, std::size_t count, std::size_t itemsLeft);
    void readLibrary();

    NewObject readObjectRecord(std::size_t start, RecordType type);
    NewObject readClassWithMembersAndTypes(std::size_t start, bool system);
    NewObject readClassWithId();
    NewObject readStringObject();
    NewObject readBinaryArray();
    NewObject readArraySingle(const MemberType& element);
    NewObject readArraySinglePrimitive();

    std::vector<MemberInfo> readMembers();
    void readLibraryReference();
    void checkAgainstSchema(std::size_t start, std::size_t nameOffset, const ClassLayout& layout, bool system) const;
    LayoutIndex registerLayout(std::size_t nameOffset, ClassLayout layout);
    MemberType readAdditionalInfo(std::size_t offset, std::uint8_t binaryType);
    PrimitiveType readPrimitiveType();
    // Inline: most values of a save are read here.
    Value readPrimitive(PrimitiveType type) {
        const std::size_t offset = in_.offset();
        const std::uint64_t bits = in_.readBits(primitiveSize(type));
        if (type == PrimitiveType::Boolean && bits > 1) failBoolean(offset, bits);
        return Value::ofPrimitive(type, bits);
    }
    [[noreturn]] void failBoolean(std::size_t offset, std::uint64_t bits) const;
    NewId readNewId();
    std::int32_t readLength();

    void checkObjectLimit(const NewId& id) const;
    void noteObject(const NewId& id);
    std::uint32_t insertObject(const NewId& id, ObjectKind kind, std::uint32_t shape);
    std::uint32_t insertArray(const NewId& id, const MemberType& element, std::span<const std::int32_t> lengths);
    void pushFrame(const NewObject& created);
    void endFrame();
    void pushValues(const Value& value, std::size_t count);
    void pushValue(Value value) {
        if (held_ >= valueBudget_) failValueBudget();
        ++held_;
        ++stacked_;
        if (keepValues_) scratch_.push(value);
    }
    // The items of an array of primitives, in one go.
    void readPrimitiveItems(PrimitiveType type, std::size_t count);
    [[noreturn]] void failValueBudget() const;
    // Whether a reference in a slot of this type to `target` is sure to pass
    // the check at the end already: the target has been read and the slot
    // takes any object, or a string and the target is one. Nothing about an
    // object read changes later, so a reference that passes now needs no
    // second look; every other one waits for the end, where they are checked
    // in the order they came. Most references of a save point back at a
    // string written earlier.
    bool plainlyFits(const MemberType& type, ObjectId target) const {
        const BinaryType binary = type.binary();
        if (binary == BinaryType::String && isKnownString(target)) return true;
        if (binary != BinaryType::String && binary != BinaryType::Object) return false;
        const std::uint32_t found = graph_.index_.find(target);
        if (found == IdIndex::none) return false;
        return binary == BinaryType::Object || graph_.objects_[found].kind == ObjectKind::String;
    }
    // The ids of the strings read so far, as bits, for the ids up to a
    // bound that hostile ids cannot raise: a reference to a text is checked
    // in a table that stays in the cache instead of in the object table.
    static constexpr std::uint32_t stringBitsBound = std::uint32_t{1} << 22;
    bool isKnownString(ObjectId id) const {
        const auto bit = static_cast<std::uint32_t>(id);
        return id > 0 && bit / 64 < stringBits_.size() && ((stringBits_[bit / 64] >> (bit % 64)) & 1) != 0;
    }
    void markString(ObjectId id) {
        const auto bit = static_cast<std::uint32_t>(id);
        if (id <= 0 || bit >= stringBitsBound) return;
        if (bit / 64 >= stringBits_.size()) stringBits_.resize(std::max<std::size_t>(bit / 64 + 1, 2 * stringBits_.size()));
        stringBits_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
    void reserveFor(std::size_t inputBytes);
    void finish();
    bool rootMayLeadToCycle() const;
    void refuseCycles() const;
    // Strings, empty arrays and arrays of primitives hold no references.
    bool leadsNowhere(const Graph::ObjectRecord& object) const {
        return object.count == 0 ||
               (object.kind == ObjectKind::Array && graph_.elementTypes_[object.shape].isPrimitive());
    }

    const std::span<const std::uint8_t> bytes_;
    ByteReader in_;
    const Schema& schema_;
    const ReadLimits& limits_;
    const std::size_t valueBudget_;  // values this file may make us hold
    const bool keepValues_;          // a graph is made, not an index
    std::size_t held_ = 0;           // values read so far, in the graph or in scratch_
    Graph graph_;
    LargeBlocks::Vector<std::uint32_t> ends_;  // per object, for an index: where its record ends
    IdIndex libraries_;    // ids of the libraries declared
    std::vector<bool> carriesLayout_;  // per object: a class record that declares its layout
    std::vector<Frame> frames_;
    ValueBuffer scratch_;
    // Values of the objects being filled: the size of scratch_, which only
    // a graph fills.
    std::size_t stacked_ = 0;
    LargeBlocks::Vector<PendingReference> pending_;
    LargeBlocks::Vector<std::size_t> idOffsets_;  // per object, for a graph: where its id was read
    std::vector<std::uint64_t> stringBits_;
    ObjectId rootId_ = 0;
};

void GraphReader::scan() {
    if (in_.remaining() > limits_.maxInputBytes) {
        in_.fail(0, fmt::format("文件大小 {} 字节超过上限 {} 字节", in_.remaining(), limits_.maxInputBytes));
    }
    reserveFor(in_.remaining());
    readHeader();
    for (;;) {
        if (!frames_.empty()) {
            fillTopFrame();
        } else if (!readTopLevelRecord()) {
            break;
        }
    }
    finish();
}

// Room in the tables for what a file of this size usually holds (a save
// has about six bytes per value and forty per object), so that they do not
// move again and again while they grow. The room follows from the bytes in
// hand, stays within the limits, and is only address space until it is used.
void GraphReader::reserveFor(std::size_t inputBytes) {
    const std::size_t objects = std::min(limits_.maxObjects, inputBytes / 32);
    if (keepValues_) {
        graph_.values_.reserve(std::min(valueBudget_, inputBytes / 4));
        idOffsets_.reserve(objects);
    } else {
        ends_.reserve(objects);
    }
    graph_.objects_.reserve(objects);
    graph_.index_.reserve(objects);
    carriesLayout_.reserve(objects);
    pending_.reserve(objects);
}

void GraphReader::readHeader() {
    if (in_.atEnd() || in_.readByte() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
        in_.fail(0, "文件不以序列化流头记录开始");
    }
    rootId_ = in_.readInt32();
    in_.readInt32();  // the header id carries no meaning for a plain object graph
    const std::size_t majorOffset = in_.offset();
    const std::int32_t major = in_.readInt32();
    const std::int32_t minor = in_.readInt32();
    if (major != majorVersion || minor != minorVersion) {
        in_.fail(majorOffset, fmt::format("格式版本应为 {}.{}，实为 {}.{}", majorVersion, minorVersion, major, minor));
    }
}

// Returns false once MessageEnd has been read.
bool GraphReader::readTopLevelRecord() {
    const std::size_t start = in_.offset();
    if (in_.atEnd()) in_.fail(start, "文件在 MessageEnd 记录之前结束");
    const std::uint8_t code = in_.readByte();
    const auto type = static_cast<RecordType>(code);
    if (type == RecordType::MessageEnd) return false;
    if (type == RecordType::BinaryLibrary) {
        readLibrary();
    } else if (isObjectRecord(type)) {
        pushFrame(readObjectRecord(start, type));
    } else {
        in_.fail(start, misplacedRecord(code));
    }
    return true;
}

// Fills the object on top of the stack as far as it can in one go: bare
// primitives, references and nulls, which is nearly everything in a save,
// are handled here; any other record goes to readSlotRecord, after which the
// main loop calls again (the record may have pushed a frame of its own).
void GraphReader::fillTopFrame() {
    // Field by field: the frame was most likely pushed just now, and read
    // back whole it would be read in larger pieces than it was written.
    const Frame& top = frames_.back();
    const Frame frame{top.object, top.scratchStart, top.count};
    std::size_t filled = stacked_ - frame.scratchStart;
    // Copied out: reading a string record in place adds to the object table.
    const ObjectKind kind = graph_.objects_[frame.object].kind;
    const std::uint32_t shape = graph_.objects_[frame.object].shape;
    // Only readSlotRecord may add layouts or element types, which may move
    // these, and it ends the loop. A string's shape is neither: it has no
    // values to fill.
    const MemberType* element = kind == ObjectKind::Array ? &graph_.elementTypes_[shape] : nullptr;
    const MemberInfo* members = kind == ObjectKind::Class ? graph_.layouts_[shape].members.data() : nullptr;
    while (filled < frame.count) {
        const MemberType& type = element != nullptr ? *element : members[filled].type;
        if (type.isPrimitive()) {
            // Primitive members and elements are bare values; an array of
            // them has no records in between, so it is read in one go.
            const PrimitiveType primitive = type.primitive();
            if (kind == ObjectKind::Array) {
                readPrimitiveItems(primitive, frame.count - filled);
                filled = frame.count;
            } else {
                pushValue(readPrimitive(primitive));
                ++filled;
            }
            continue;
        }
        const std::size_t start = in_.offset();
        const std::uint8_t code = in_.readByte();
        if (code == static_cast<std::uint8_t>(RecordType::MemberReference)) {
            const ObjectId target = in_.readInt32();
            if (!plainlyFits(type, target)) {
                pending_.emplace_back(start, frame.object, static_cast<std::uint32_t>(filled), target);
            }
            pushValue(Value::ofReference(target));
            ++filled;
        } else if (code == static_cast<std::uint8_t>(RecordType::ObjectNull)) {
            pushValue(Value::null());
            ++filled;
        } else {
            readSlotRecord(start, code, frame.object, filled, frame.count - filled);
            return;
        }
    }
    endFrame();
}

void GraphReader::readSlotRecord(std::size_t start, std::uint8_t code, std::uint32_t owner, std::size_t slot,
                                 std::size_t itemsLeft) {
    // The library of a class may be declared right before the class's first record.
    while (static_cast<RecordType>(code) == RecordType::BinaryLibrary) {
        readLibrary();
        start = in_.offset();
        code = in_.readByte();
    }
    const auto type = static_cast<RecordType>(code);
    switch (type) {
    case RecordType::ObjectNull:
        pushValue(Value::null());
        return;
    case RecordType::ObjectNullMultiple256:
        readNullRun(start, owner, in_.readByte(), itemsLeft);
        return;
    case RecordType::ObjectNullMultiple: {
        const std::int32_t count = in_.readInt32();
        if (count < 0) in_.fail(start, fmt::format("连续空值个数 {} 为负", count));
        readNullRun(start, owner, static_cast<std::size_t>(count), itemsLeft);
        return;
    }
    case RecordType::MemberReference: {
        const ObjectId target = in_.readInt32();
        pending_.emplace_back(start, owner, static_cast<std::uint32_t>(slot), target);
        pushValue(Value::ofReference(target));
        return;
    }
    case RecordType::MemberPrimitiveTyped:
        if (graph_.slotType(graph_.objects_[owner], slot).binary() != BinaryType::Object) {
            in_.fail(start, "只有 Object 类型的成员或元素能存放带类型的基本值");
        }
        pushValue(readPrimitive(readPrimitiveType()));
        return;
    default:
        break;
    }
    if (!isObjectRecord(type)) in_.fail(start, misplacedRecord(code));
    const NewObject created = readObjectRecord(start, type);
    const Value value = Value::ofReference(graph_.objects_[created.object].id);
    // Looked up only now: reading the record may have added layouts.
    const MemberType& slotType = graph_.slotType(graph_.objects_[owner], slot);
    if (!graph_.fits(slotType, value)) in_.fail(start, graph_.mismatch(slotType, value).value_or(""));
    pushValue(value);
    pushFrame(created);
}

void GraphReader::readNullRun(std::size_t start, std::uint32_t owner, std::size_t count, std::size_t itemsLeft) {
    if (graph_.objects_[owner].kind != ObjectKind::Array) in_.fail(start, "连续空值记录只能出现在数组中");
    if (count == 0) in_.fail(start, "连续空值个数为 0");
    if (count > itemsLeft) {
        in_.fail(start, fmt::format("连续空值 {} 个，超过数组剩余的 {} 个元素", count, itemsLeft));
    }
    pushValues(Value::null(), count);
}

void GraphReader::readLibrary() {
    const NewId id = readNewId();
    const std::size_t nameOffset = in_.offset();
    std::string name = in_.readString();
    if (!schema_.acceptsAnyClass() && name != schema_.libraryName()) {
        in_.fail(nameOffset, fmt::format("库名 {} 不是 {}", name, schema_.libraryName()));
    }
    libraries_.insert(id.id, 0);
}

GraphReader::NewObject GraphReader::readObjectRecord(std::size_t start, RecordType type) {
    switch (type) {
    case RecordType::ClassWithMembersAndTypes: return readClassWithMembersAndTypes(start, false);
    case RecordType::SystemClassWithMembersAndTypes: return readClassWithMembersAndTypes(start, true);
    case RecordType::ClassWithId: return readClassWithId();
    case RecordType::BinaryObjectString: return readStringObject();
    case RecordType::BinaryArray: return readBinaryArray();
    case RecordType::ArraySingleObject: return readArraySingle(MemberType::ofObject());
    case RecordType::ArraySingleString: return readArraySingle(MemberType::ofString());
    case RecordType::ArraySinglePrimitive: return readArraySinglePrimitive();
    default: in_.fail(start, misplacedRecord(static_cast<std::uint8_t>(type)));
    }
}

GraphReader::NewObject GraphReader::readClassWithMembersAndTypes(std::size_t start, bool system) {
    const NewId id = readNewId();
    const std::size_t nameOffset = in_.offset();
    ClassLayout layout{in_.readString(), readMembers()};
    if (!system) readLibraryReference();
    checkAgainstSchema(start, nameOffset, layout, system);
    const std::size_t memberCount = layout.members.size();
    const LayoutIndex index = registerLayout(nameOffset, std::move(layout));
    const std::uint32_t object = insertObject(id, ObjectKind::Class, index);
    carriesLayout_[object] = true;
    return {object, memberCount};
}

// Member names, then one binary-type byte per member, then the additional
// infos in member order.
std::vector<MemberInfo> GraphReader::readMembers() {
    const std::size_t countOffset = in_.offset();
    const std::int32_t count = in_.readInt32();
    if (count < 0) in_.fail(countOffset, fmt::format("成员个数 {} 为负", count));
    in_.require(std::uint64_t{2} * static_cast<std::uint64_t>(count));  // a name and a type byte each, at least
    std::vector<MemberInfo> members;
    members.reserve(static_cast<std::size_t>(count));
    std::unordered_set<std::string> names;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::size_t nameOffset = in_.offset();
        std::string name = in_.readString();
        if (!names.insert(name).second) in_.fail(nameOffset, fmt::format("成员名 {} 重复", name));
        members.push_back({std::move(name), MemberType::ofObject()});
    }
    std::vector<std::pair<std::size_t, std::uint8_t>> binaryTypes;
    binaryTypes.reserve(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        const std::size_t offset = in_.offset();
        binaryTypes.emplace_back(offset, in_.readByte());
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
        members[i].type = readAdditionalInfo(binaryTypes[i].first, binaryTypes[i].second);
    }
    return members;
}

void GraphReader::readLibraryReference() {
    const std::size_t offset = in_.offset();
    const std::int32_t id = in_.readInt32();
    if (!libraries_.contains(id)) in_.fail(offset, fmt::format("库编号 {} 未定义", id));
}

void GraphReader::checkAgainstSchema(std::size_t start, std::size_t nameOffset, const ClassLayout& layout,
                                     bool system) const {
    if (schema_.acceptsAnyClass()) return;
    if (system) in_.fail(start, fmt::format("不接受系统类 {}", layout.name));
    const ClassLayout* expected = schema_.find(layout.name);
    if (expected == nullptr) in_.fail(nameOffset, fmt::format("未知的类 {}", layout.name));
    if (!(*expected == layout)) in_.fail(nameOffset, layoutDifference(*expected, layout));
}

LayoutIndex GraphReader::registerLayout(std::size_t nameOffset, ClassLayout layout) {
    if (const auto existing = graph_.findLayout(layout.name)) {
        if (graph_.layout(*existing) == layout) return *existing;
        in_.fail(nameOffset, fmt::format("类 {} 的成员与之前的定义不同", layout.name));
    }
    return graph_.addLayout(std::move(layout));
}

MemberType GraphReader::readAdditionalInfo(std::size_t offset, std::uint8_t binaryType) {
    switch (static_cast<BinaryType>(binaryType)) {
    case BinaryType::Primitive: return MemberType::ofPrimitive(readPrimitiveType());
    case BinaryType::String: return MemberType::ofString();
    case BinaryType::Object: return MemberType::ofObject();
    case BinaryType::SystemClass: return MemberType::ofSystemClass(in_.readString());
    case BinaryType::Class: {
        MemberType type = MemberType::ofClass(in_.readString());
        readLibraryReference();
        return type;
    }
    case BinaryType::ObjectArray: return MemberType::ofObjectArray();
    case BinaryType::StringArray: return MemberType::ofStringArray();
    case BinaryType::PrimitiveArray: return MemberType::ofPrimitiveArray(readPrimitiveType());
    }
    in_.fail(offset, fmt::format("二进制类型 {} 无效", binaryType));
}

GraphReader::NewObject GraphReader::readClassWithId() {
    const NewId id = readNewId();
    const std::size_t metadataOffset = in_.offset();
    const ObjectId metadataId = in_.readInt32();
    const std::uint32_t definition = graph_.index_.find(metadataId);
    if (definition == IdIndex::none || !carriesLayout_[definition]) {
        in_.fail(metadataOffset, graph_.contains(metadataId)
                                     ? fmt::format("元数据编号 {} 指向的不是类定义记录", metadataId)
                                     : fmt::format("元数据编号 {} 未定义", metadataId));
    }
    const LayoutIndex layout = graph_.objects_[definition].shape;
    return {insertObject(id, ObjectKind::Class, layout), graph_.layout(layout).members.size()};
}

GraphReader::NewObject GraphReader::readStringObject() {
    const NewId id = readNewId();
    graph_.strings_.push_back(in_.readString());
    const std::uint32_t object = insertObject(id, ObjectKind::String, static_cast<std::uint32_t>(graph_.strings_.size() - 1));
    markString(id.id);
    return {object, 0};
}

GraphReader::NewObject GraphReader::readBinaryArray() {
    const NewId id = readNewId();
    const std::size_t typeOffset = in_.offset();
    const std::uint8_t arrayType = in_.readByte();
    if (arrayType != static_cast<std::uint8_t>(BinaryArrayType::Single) &&
        arrayType != static_cast<std::uint8_t>(BinaryArrayType::Rectangular)) {
        in_.fail(typeOffset, fmt::format("不支持的数组类型 {}", arrayType));
    }
    const std::size_t rankOffset = in_.offset();
    const std::int32_t rank = in_.readInt32();
    const std::int32_t maxRank =
        arrayType == static_cast<std::uint8_t>(BinaryArrayType::Single) ? 1 : static_cast<std::int32_t>(Graph::maxRank);
    if (rank < 1 || rank > maxRank) in_.fail(rankOffset, fmt::format("数组维数 {} 不在 1 到 {} 之间", rank, maxRank));
    std::vector<std::int32_t> lengths;
    std::uint64_t itemCount = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
        const std::size_t lengthOffset = in_.offset();
        lengths.push_back(readLength());
        // Checked before multiplying, so the product never overflows.
        const auto length = static_cast<std::uint64_t>(lengths.back());
        if (length != 0 && itemCount > valueBudget_ / length) {
            in_.fail(lengthOffset, fmt::format("数组元素总数超出上限 {}", valueBudget_));
        }
        itemCount *= length;
    }
    const std::size_t elementOffset = in_.offset();
    const MemberType element = readAdditionalInfo(elementOffset, in_.readByte());
    if (element.isPrimitive()) in_.require(itemCount * primitiveSize(element.primitive()));
    return {insertArray(id, element, lengths), static_cast<std::size_t>(itemCount)};
}

GraphReader::NewObject GraphReader::readArraySingle(const MemberType& element) {
    const NewId id = readNewId();
    const std::int32_t length = readLength();
    return {insertArray(id, element, std::span<const std::int32_t>(&length, 1)), static_cast<std::size_t>(length)};
}

// Its element type sits between the length and the items, which are bare values.
GraphReader::NewObject GraphReader::readArraySinglePrimitive() {
    const NewId id = readNewId();
    const std::int32_t length = readLength();
    const PrimitiveType element = readPrimitiveType();
    in_.require(static_cast<std::uint64_t>(length) * primitiveSize(element));
    return {insertArray(id, MemberType::ofPrimitive(element), std::span<const std::int32_t>(&length, 1)),
            static_cast<std::size_t>(length)};
}

PrimitiveType GraphReader::readPrimitiveType() {
    const std::size_t offset = in_.offset();
    const std::uint8_t code = in_.readByte();
    const auto type = primitiveTypeFromCode(code);
    if (!type) in_.fail(offset, fmt::format("基本类型 {} 无效或不受支持", code));
    return *type;
}

void GraphReader::failBoolean(std::size_t offset, std::uint64_t bits) const {
    in_.fail(offset, fmt::format("布尔值应为 0 或 1，实为 {}", bits));
}

// Ids of objects and libraries share one space, as the reference writer
// hands both out from one counter.
GraphReader::NewId GraphReader::readNewId() {
    const std::size_t offset = in_.offset();
    const ObjectId id = in_.readInt32();
    if (id == 0) in_.fail(offset, "对象编号不能为 0");
    if (graph_.contains(id) || libraries_.contains(id)) in_.fail(offset, fmt::format("对象编号 {} 重复", id));
    return {id, offset};
}

std::int32_t GraphReader::readLength() {
    const std::size_t offset = in_.offset();
    const std::int32_t length = in_.readInt32();
    if (length < 0) in_.fail(offset, fmt::format("数组长度 {} 为负", length));
    return length;
}

void GraphReader::checkObjectLimit(const NewId& id) const {
    if (graph_.objectCount() >= limits_.maxObjects) {
        in_.fail(id.offset, fmt::format("对象个数超出上限 {}", limits_.maxObjects));
    }
}

// What is kept of each object besides the graph's entry: where its id was
// read for a graph, which looks for cycles in its values and names the
// object that closes one, and where its record ends for an index.
void GraphReader::noteObject(const NewId& id) {
    carriesLayout_.push_back(false);
    if (keepValues_) {
        idOffsets_.push_back(id.offset);
    } else {
        ends_.push_back(0);
    }
}

std::uint32_t GraphReader::insertObject(const NewId& id, ObjectKind kind, std::uint32_t shape) {
    checkObjectLimit(id);
    noteObject(id);
    return graph_.insert(id.id, kind, shape);
}

// Fails early on an array longer than the values still allowed, though the
// items themselves are only stored as they are read.
std::uint32_t GraphReader::insertArray(const NewId& id, const MemberType& element,
                                       std::span<const std::int32_t> lengths) {
    checkObjectLimit(id);
    std::uint64_t itemCount = 1;
    for (const std::int32_t length : lengths) itemCount *= static_cast<std::uint64_t>(length);
    if (itemCount > valueBudget_ - held_) {
        in_.fail(id.offset, fmt::format("数组 {} 的元素个数 {} 超出剩余上限", id.id, itemCount));
    }
    noteObject(id);
    return graph_.insertArray(id.id, element, lengths);
}

// An index keeps where the values of each object begin, in place of the
// first of them in the graph's values, and where its record ends.
void GraphReader::pushFrame(const NewObject& created) {
    if (!keepValues_) graph_.objects_[created.object].first = static_cast<std::uint32_t>(in_.offset());
    frames_.push_back({created.object, stacked_, created.valueCount});
}

void GraphReader::endFrame() {
    const Frame frame = frames_.back();
    frames_.pop_back();
    stacked_ = frame.scratchStart;
    if (keepValues_) {
        graph_.attachValues(frame.object, scratch_.from(frame.scratchStart));
        scratch_.cut(frame.scratchStart);
    } else {
        graph_.objects_[frame.object].count = static_cast<std::uint32_t>(frame.count);
        ends_[frame.object] = static_cast<std::uint32_t>(in_.offset());
    }
}

void GraphReader::pushValues(const Value& value, std::size_t count) {
    if (count > valueBudget_ - held_) failValueBudget();
    held_ += count;
    stacked_ += count;
    if (keepValues_) scratch_.push(value, count);
}

// Only booleans need a look at each item; an index passes over the others.
void GraphReader::readPrimitiveItems(PrimitiveType type, std::size_t count) {
    if (keepValues_ || type == PrimitiveType::Boolean) {
        for (std::size_t i = 0; i < count; ++i) pushValue(readPrimitive(type));
        return;
    }
    if (count > valueBudget_ - held_) failValueBudget();
    in_.skip(std::uint64_t{count} * primitiveSize(type));
    held_ += count;
    stacked_ += count;
}

void GraphReader::failValueBudget() const {
    in_.fail(in_.offset(), fmt::format("成员值与数组元素总数超出上限 {}", valueBudget_));
}

void GraphReader::finish() {
    if (!in_.atEnd()) in_.fail(in_.offset(), fmt::format("MessageEnd 之后还有 {} 字节", in_.remaining()));
    if (!graph_.contains(rootId_)) in_.fail(rootIdOffset, fmt::format("根对象编号 {} 不存在", rootId_));
    graph_.setRoot(rootId_);
    // Every layout and element type is known now.
    const Graph::ReferenceRules rules(graph_);
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        // The targets lie all over the graph: fetch a few ahead.
        if (i + 8 < pending_.size()) {
            const std::uint32_t target = graph_.index_.find(pending_[i + 8].target);
            if (target != IdIndex::none) __builtin_prefetch(&graph_.objects_[target]);
        }
        const PendingReference& reference = pending_[i];
        const auto& owner = graph_.objects_[reference.owner];
        const std::uint32_t target = graph_.index_.find(reference.target);
        if (target == IdIndex::none || !rules.fits(owner, reference.slot, graph_.objects_[target])) {
            const MemberType& type = graph_.slotType(owner, reference.slot);
            in_.fail(reference.offset, graph_.mismatch(type, Value::ofReference(reference.target)).value_or(""));
        }
    }
    if (schema_.cycles() == Cycles::Allowed) return;
    if (keepValues_) {
        refuseCycles();
    } else if (rootMayLeadToCycle()) {
        // An index has no values to follow. Such files are rare (none of
        // ours), so the graph of the same bytes is read to look for a cycle,
        // and refuses the file exactly as reading a graph does.
        GraphReader(bytes_, schema_, limits_, Keep::Values).scan();
    }
}

// Every reference fits its slot by now, so what the root can lead to
// follows from the types alone (Schema::mayLeadToCycle).
bool GraphReader::rootMayLeadToCycle() const {
    const auto& root = graph_.objects_[graph_.index_.find(rootId_)];
    switch (root.kind) {
    case ObjectKind::Class: return schema_.mayLeadToCycle(graph_.layouts_[root.shape].name);
    case ObjectKind::String: return false;
    case ObjectKind::Array: return schema_.mayLeadToCycle(graph_.arrayTypeName(root));
    }
    return true;
}

// Depth first from the root with an explicit stack; an object met again
// while it is still on the stack closes a cycle.
void GraphReader::refuseCycles() const {
    enum class State : std::uint8_t { Unseen, OnStack, Done };
    std::vector<State> states(graph_.objectCount(), State::Unseen);
    struct Step {
        Step(std::uint32_t object, std::uint32_t next) : object(object), next(next) {}
        std::uint32_t object;
        std::uint32_t next;  // index of the next value to follow
    };
    // Objects that lead nowhere are done as soon as they are met.
    const std::uint32_t root = graph_.index_.find(rootId_);
    std::vector<Step> stack;
    stack.emplace_back(root, 0);
    states[root] = State::OnStack;
    while (!stack.empty()) {
        Step& step = stack.back();
        const auto& object = graph_.objects_[step.object];
        const Value* values = graph_.values_.data() + object.first;
        std::uint32_t next = step.next;
        std::uint32_t deeper = IdIndex::none;
        while (next < object.count) {
            const Value& value = values[next++];
            if (!value.isReference()) continue;
            const std::uint32_t target = graph_.index_.find(value.reference());
            if (states[target] == State::Done) continue;
            if (states[target] == State::OnStack) {
                in_.fail(idOffsets_[step.object],
                         fmt::format("对象 {} 经引用回到对象 {}，构成环", object.id, value.reference()));
            }
            if (leadsNowhere(graph_.objects_[target])) {
                states[target] = State::Done;
                continue;
            }
            deeper = target;
            break;
        }
        if (deeper == IdIndex::none) {
            states[step.object] = State::Done;
            stack.pop_back();
            continue;
        }
        step.next = next;
        states[deeper] = State::OnStack;
        stack.emplace_back(deeper, 0);
    }
}

Graph readGraph(std::span<const std::uint8_t> bytes, const Schema& schema, const ReadLimits& limits) {
    return GraphReader(bytes, schema, limits, GraphReader::Keep::Values).read();
}

RecordIndex indexRecords(std::span<const std::uint8_t> bytes, const Schema& schema, const ReadLimits& limits) {
    return GraphReader(bytes, schema, limits, GraphReader::Keep::Positions).index();
}

}  // namespace gelhold::nrbf
