#include "framework/nrbf/Writer.h"

#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include <fmt/format.h>

#include "framework/nrbf/ByteWriter.h"
#include "framework/nrbf/IdIndex.h"
#include "framework/nrbf/RecordType.h"
#include "framework/nrbf/RecordWriter.h"

namespace gelhold::nrbf {

namespace {

// How far ahead in the queue object records and their values are fetched.
constexpr std::size_t prefetchRecords = 16;
constexpr std::size_t prefetchValues = 8;

void prefetch(const void* address) { __builtin_prefetch(address); }

}  // namespace

// Works on the graph's own tables (a friend of Graph): it visits every
// object and value of a save, and going through ids for each would cost more
// than the writing itself.
class GraphWriter {
public:
    GraphWriter(const Graph& graph, std::string_view libraryName)
        : graph_(graph),
          rules_(graph),
          libraryName_(libraryName),
          fileIds_(graph.objects_.size(), 0),
          layoutRecords_(graph.layouts_.size(), 0),
          stringFileIds_(graph.strings_.size(), 0) {}

    std::vector<std::uint8_t> write();

private:
    using ObjectRecord = Graph::ObjectRecord;

    void writeRecord(std::uint32_t object);
    void writeClassObject(std::uint32_t object);
    void writeArray(std::uint32_t object);
    void writeItems(std::uint32_t object);
    void writeRecordType(RecordType type) { out_.writeByte(static_cast<std::uint8_t>(type)); }

    std::int32_t takeFileId();
    void writeFirstString(std::uint32_t slot);
    [[noreturn]] void failValue(std::uint32_t owner, std::size_t slot, const MemberType& type, const Value& value) const;

    // The three below run for nearly every value of a save, so they are
    // defined here, where the compiler inlines them into the loops.
    void writeValue(const MemberType& type, const Value& value, std::uint32_t owner, std::size_t slot) {
        switch (value.kind()) {
        case Value::Kind::Primitive:
            if (type.isPrimitive()) {
                if (type.primitive() != value.primitiveType()) failValue(owner, slot, type, value);
                out_.writeBits(value.bits(), primitiveSize(type.primitive()));
            } else {
                if (type.binary() != BinaryType::Object) failValue(owner, slot, type, value);
                writeRecordType(RecordType::MemberPrimitiveTyped);
                out_.writeByte(static_cast<std::uint8_t>(value.primitiveType()));
                out_.writeBits(value.bits(), primitiveSize(value.primitiveType()));
            }
            return;
        case Value::Kind::Null:
            if (type.isPrimitive()) failValue(owner, slot, type, value);
            writeRecordType(RecordType::ObjectNull);
            return;
        case Value::Kind::Reference:
            break;
        }
        const std::uint32_t target = graph_.index_.find(value.reference());
        if (target == IdIndex::none || !rules_.fits(graph_.objects_[owner], slot, graph_.objects_[target])) {
            failValue(owner, slot, type, value);
        }
        if (graph_.objects_[target].kind != ObjectKind::String) {
            out_.writeByteAndInt32(static_cast<std::uint8_t>(RecordType::MemberReference), schedule(target));
            return;
        }
        writeString(target);
    }

    // Strings have no identity on our side: equal values share one record.
    void writeString(std::uint32_t object) {
        const std::uint32_t slot = graph_.objects_[object].shape;
        const std::int32_t known = stringFileIds_[slot];
        if (known == 0) {
            writeFirstString(slot);
            return;
        }
        out_.writeByteAndInt32(static_cast<std::uint8_t>(RecordType::MemberReference), known);
    }

    std::int32_t schedule(std::uint32_t object) {
        std::int32_t& fileId = fileIds_[object];
        if (fileId == 0) {
            fileId = takeFileId();
            queue_.push_back(object);
        }
        return fileId;
    }

    const Graph& graph_;
    const Graph::ReferenceRules rules_;
    std::string_view libraryName_;
    ByteWriter out_;
    std::int32_t nextFileId_ = 1;
    std::int32_t libraryId_ = 0;
    // 0 until met: the file id of each non-string object, the object that
    // carries each layout, and the record of each string slot of the graph.
    std::vector<std::int32_t> fileIds_;
    std::vector<std::int32_t> layoutRecords_;
    std::vector<std::int32_t> stringFileIds_;
    // Strings written, by value: different string objects of equal text share one record.
    std::unordered_map<std::string_view, std::int32_t> stringIds_;
    std::vector<std::uint32_t> queue_;  // objects whose record is due
};

std::vector<std::uint8_t> GraphWriter::write() {
    const std::uint32_t root = graph_.index_.find(graph_.root());
    if (root == IdIndex::none) throw std::invalid_argument("对象图没有根对象");
    // The root takes id 1 and the library the next, as with the reference writer.
    const std::int32_t rootFileId = schedule(root);
    libraryId_ = takeFileId();

    // A save takes about six bytes per value (a reference takes five), so the
    // output rarely has to move while it grows.
    out_.reserve(6 * graph_.values_.size() + 1024);
    RecordWriter::start(out_, rootFileId, libraryId_, libraryName_);

    // The queue grows while it is walked: breadth first. The graph lies in
    // the order it was built, depth first, so the walk jumps about in it;
    // the records and values of the objects a little further on are fetched
    // ahead, which takes about a quarter off the time a save takes to write.
    for (std::size_t next = 0; next < queue_.size(); ++next) {
        if (next + prefetchRecords < queue_.size()) prefetch(&graph_.objects_[queue_[next + prefetchRecords]]);
        if (next + prefetchValues < queue_.size()) {
            const ObjectRecord& ahead = graph_.objects_[queue_[next + prefetchValues]];
            prefetch(graph_.values_.data() + ahead.first);
            prefetch(graph_.values_.data() + ahead.first + ahead.count - (ahead.count != 0));
        }
        writeRecord(queue_[next]);
    }
    RecordWriter::end(out_);
    return out_.take();
}

void GraphWriter::writeRecord(std::uint32_t object) {
    switch (graph_.objects_[object].kind) {
    case ObjectKind::Class:
        writeClassObject(object);
        return;
    case ObjectKind::Array:
        writeArray(object);
        return;
    case ObjectKind::String: {
        // Only a root string gets a record of its own; others are written in place.
        const ObjectRecord& string = graph_.objects_[object];
        const std::string_view text = graph_.strings_[string.shape];
        writeRecordType(RecordType::BinaryObjectString);
        out_.writeInt32(fileIds_[object]);
        out_.writeString(text);
        stringIds_.emplace(text, fileIds_[object]);
        return;
    }
    }
}

void GraphWriter::writeClassObject(std::uint32_t object) {
    const ObjectRecord& record = graph_.objects_[object];
    const ClassLayout& layout = graph_.layouts_[record.shape];
    const std::int32_t fileId = fileIds_[object];
    std::int32_t& layoutRecord = layoutRecords_[record.shape];
    if (layoutRecord == 0) {
        layoutRecord = fileId;
        RecordWriter::classWithMembersAndTypes(out_, fileId, layout, libraryId_);
    } else {
        RecordWriter::classWithId(out_, fileId, layoutRecord);
    }
    for (std::size_t i = 0; i < record.count; ++i) {
        writeValue(layout.members[i].type, graph_.values_[record.first + i], object, i);
    }
}

void GraphWriter::writeArray(std::uint32_t object) {
    const ObjectRecord& array = graph_.objects_[object];
    const std::span<const std::int32_t> lengths(graph_.lengths_.data() + array.lengths, array.rank);
    RecordWriter::array(out_, fileIds_[object], graph_.elementTypes_[array.shape], lengths, libraryId_);
    writeItems(object);
}

void GraphWriter::writeItems(std::uint32_t object) {
    const ObjectRecord& array = graph_.objects_[object];
    const MemberType& element = graph_.elementTypes_[array.shape];
    const std::span<const Value> items(graph_.values_.data() + array.first, array.count);
    if (element.isPrimitive()) {
        // Bare values, and no null may stand among them.
        const std::size_t size = primitiveSize(element.primitive());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Value& item = items[i];
            if (!item.isPrimitive() || item.primitiveType() != element.primitive()) failValue(object, i, element, item);
            out_.writeBits(item.bits(), size);
        }
        return;
    }
    std::size_t i = 0;
    while (i < items.size()) {
        if (!items[i].isNull()) {
            writeValue(element, items[i], object, i);
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < items.size() && items[end].isNull()) ++end;
        RecordWriter::nullRun(out_, end - i);
        i = end;
    }
}

// The first time a string slot is met: its text may have been written
// already from another slot.
void GraphWriter::writeFirstString(std::uint32_t slot) {
    const std::string_view text = graph_.strings_[slot];
    std::int32_t& known = stringFileIds_[slot];
    if (const auto written = stringIds_.find(text); written != stringIds_.end()) {
        known = written->second;
        out_.writeByteAndInt32(static_cast<std::uint8_t>(RecordType::MemberReference), known);
        return;
    }
    known = takeFileId();
    RecordWriter::string(out_, known, text);
    stringIds_.emplace(text, known);
}

std::int32_t GraphWriter::takeFileId() {
    if (nextFileId_ == std::numeric_limits<std::int32_t>::max()) throw std::invalid_argument("对象过多，编号已用尽");
    return nextFileId_++;
}

void GraphWriter::failValue(std::uint32_t owner, std::size_t slot, const MemberType& type, const Value& value) const {
    const ObjectRecord& object = graph_.objects_[owner];
    const std::string why = graph_.mismatch(type, value).value_or("");
    if (object.kind == ObjectKind::Class) {
        const ClassLayout& layout = graph_.layouts_[object.shape];
        throw std::invalid_argument(fmt::format("无法写出类 {} 的对象 {} 的成员 {}：{}", layout.name, object.id,
                                                layout.members[slot].name, why));
    }
    throw std::invalid_argument(fmt::format("无法写出数组 {} 的第 {} 个元素：{}", object.id, slot, why));
}

std::vector<std::uint8_t> writeGraph(const Graph& graph, std::string_view libraryName) {
    return GraphWriter(graph, libraryName).write();
}

}  // namespace gelhold::nrbf
