#include "framework/nrbf/Writer.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include <fmt/format.h>

#include "framework/nrbf/ByteWriter.h"
#include "framework/nrbf/RecordType.h"

namespace gelhold::nrbf {

namespace {

class GraphWriter {
public:
    GraphWriter(const Graph& graph, std::string_view libraryName) : graph_(graph), libraryName_(libraryName) {}

    std::vector<std::uint8_t> write();

private:
    void writeRecord(ObjectId id);
    void writeClassObject(const ClassView& object);
    void writeArray(const ArrayView& array);
    void writeMemberType(const MemberType& type);
    void writeAdditionalInfo(const MemberType& type);
    void writeItems(const ArrayView& array);
    void writeValue(const MemberType& type, const Value& value, ObjectId owner, std::size_t slot);
    void writeNullRun(std::size_t count);
    void writeRecordType(RecordType type) { out_.writeByte(static_cast<std::uint8_t>(type)); }

    std::int32_t schedule(ObjectId id);
    std::int32_t takeFileId();
    [[noreturn]] void failValue(ObjectId owner, std::size_t slot, const std::string& why) const;

    const Graph& graph_;
    std::string_view libraryName_;
    ByteWriter out_;
    std::int32_t nextFileId_ = 1;
    std::int32_t libraryId_ = 0;
    std::unordered_map<ObjectId, std::int32_t> fileIds_;                // non-string objects met so far
    std::unordered_map<std::string_view, std::int32_t> stringIds_;      // strings written, by value
    std::unordered_map<const ClassLayout*, std::int32_t> layoutRecords_;  // object that carries each layout
    std::vector<ObjectId> queue_;                                       // objects whose record is due
};

std::vector<std::uint8_t> GraphWriter::write() {
    if (!graph_.contains(graph_.root())) throw std::invalid_argument("对象图没有根对象");
    // The root takes id 1 and the library the next, as with the reference writer.
    const std::int32_t rootFileId = schedule(graph_.root());
    libraryId_ = takeFileId();

    writeRecordType(RecordType::SerializedStreamHeader);
    out_.writeInt32(rootFileId);
    out_.writeInt32(headerId);
    out_.writeInt32(majorVersion);
    out_.writeInt32(minorVersion);
    writeRecordType(RecordType::BinaryLibrary);
    out_.writeInt32(libraryId_);
    out_.writeString(libraryName_);

    // The queue grows while it is walked: breadth first.
    for (std::size_t next = 0; next < queue_.size(); ++next) writeRecord(queue_[next]);
    writeRecordType(RecordType::MessageEnd);
    return out_.take();
}

void GraphWriter::writeRecord(ObjectId id) {
    switch (graph_.kind(id)) {
    case ObjectKind::Class:
        writeClassObject(graph_.classObject(id));
        return;
    case ObjectKind::Array:
        writeArray(graph_.array(id));
        return;
    case ObjectKind::String:
        // Only a root string gets a record of its own; others are written in place.
        writeRecordType(RecordType::BinaryObjectString);
        out_.writeInt32(fileIds_.at(id));
        out_.writeString(graph_.string(id));
        stringIds_.emplace(graph_.string(id), fileIds_.at(id));
        return;
    }
}

void GraphWriter::writeClassObject(const ClassView& object) {
    const std::int32_t fileId = fileIds_.at(object.id);
    const auto [layoutRecord, first] = layoutRecords_.try_emplace(object.layout, fileId);
    if (first) {
        writeRecordType(RecordType::ClassWithMembersAndTypes);
        out_.writeInt32(fileId);
        out_.writeString(object.layout->name);
        out_.writeInt32(static_cast<std::int32_t>(object.layout->members.size()));
        for (const MemberInfo& member : object.layout->members) out_.writeString(member.name);
        for (const MemberInfo& member : object.layout->members) writeMemberType(member.type);
        for (const MemberInfo& member : object.layout->members) writeAdditionalInfo(member.type);
        out_.writeInt32(libraryId_);
    } else {
        writeRecordType(RecordType::ClassWithId);
        out_.writeInt32(fileId);
        out_.writeInt32(layoutRecord->second);
    }
    for (std::size_t i = 0; i < object.members.size(); ++i) {
        writeValue(object.layout->members[i].type, object.members[i], object.id, i);
    }
}

// One-dimensional arrays of primitives, strings and objects have records of
// their own; every other array is a BinaryArray.
void GraphWriter::writeArray(const ArrayView& array) {
    const std::int32_t fileId = fileIds_.at(array.id);
    const BinaryType element = array.element->binary();
    if (array.rank() == 1 && element == BinaryType::Primitive) {
        writeRecordType(RecordType::ArraySinglePrimitive);
        out_.writeInt32(fileId);
        out_.writeInt32(array.lengths[0]);
        out_.writeByte(static_cast<std::uint8_t>(array.element->primitive()));
    } else if (array.rank() == 1 && (element == BinaryType::String || element == BinaryType::Object)) {
        writeRecordType(element == BinaryType::String ? RecordType::ArraySingleString : RecordType::ArraySingleObject);
        out_.writeInt32(fileId);
        out_.writeInt32(array.lengths[0]);
    } else {
        writeRecordType(RecordType::BinaryArray);
        out_.writeInt32(fileId);
        out_.writeByte(static_cast<std::uint8_t>(array.rank() == 1 ? BinaryArrayType::Single
                                                                     : BinaryArrayType::Rectangular));
        out_.writeInt32(static_cast<std::int32_t>(array.rank()));
        for (const std::int32_t length : array.lengths) out_.writeInt32(length);
        writeMemberType(*array.element);
        writeAdditionalInfo(*array.element);
    }
    writeItems(array);
}

void GraphWriter::writeMemberType(const MemberType& type) { out_.writeByte(static_cast<std::uint8_t>(type.binary())); }

void GraphWriter::writeAdditionalInfo(const MemberType& type) {
    if (type.hasPrimitiveInfo()) out_.writeByte(static_cast<std::uint8_t>(type.primitive()));
    if (type.hasClassName()) out_.writeString(type.className());
    if (type.binary() == BinaryType::Class) out_.writeInt32(libraryId_);
}

void GraphWriter::writeItems(const ArrayView& array) {
    std::size_t i = 0;
    while (i < array.items.size()) {
        if (!array.items[i].isNull() || array.element->isPrimitive()) {
            writeValue(*array.element, array.items[i], array.id, i);
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < array.items.size() && array.items[end].isNull()) ++end;
        writeNullRun(end - i);
        i = end;
    }
}

void GraphWriter::writeValue(const MemberType& type, const Value& value, ObjectId owner, std::size_t slot) {
    if (const auto why = graph_.mismatch(type, value)) failValue(owner, slot, *why);
    if (type.isPrimitive()) {
        out_.writeBits(value.bits(), primitiveSize(type.primitive()));
        return;
    }
    switch (value.kind()) {
    case Value::Kind::Null:
        writeRecordType(RecordType::ObjectNull);
        return;
    case Value::Kind::Primitive:
        writeRecordType(RecordType::MemberPrimitiveTyped);
        out_.writeByte(static_cast<std::uint8_t>(value.primitiveType()));
        out_.writeBits(value.bits(), primitiveSize(value.primitiveType()));
        return;
    case Value::Kind::Reference:
        break;
    }
    const ObjectId target = value.reference();
    if (graph_.kind(target) != ObjectKind::String) {
        writeRecordType(RecordType::MemberReference);
        out_.writeInt32(schedule(target));
        return;
    }
    // Strings have no identity on our side: equal values share one record.
    const std::string_view text = graph_.string(target);
    if (const auto written = stringIds_.find(text); written != stringIds_.end()) {
        writeRecordType(RecordType::MemberReference);
        out_.writeInt32(written->second);
        return;
    }
    const std::int32_t fileId = takeFileId();
    writeRecordType(RecordType::BinaryObjectString);
    out_.writeInt32(fileId);
    out_.writeString(text);
    stringIds_.emplace(text, fileId);
}

void GraphWriter::writeNullRun(std::size_t count) {
    if (count == 1) {
        writeRecordType(RecordType::ObjectNull);
    } else if (count < 256) {
        writeRecordType(RecordType::ObjectNullMultiple256);
        out_.writeByte(static_cast<std::uint8_t>(count));
    } else {
        writeRecordType(RecordType::ObjectNullMultiple);
        out_.writeInt32(static_cast<std::int32_t>(count));
    }
}

std::int32_t GraphWriter::schedule(ObjectId id) {
    const auto [found, inserted] = fileIds_.try_emplace(id, 0);
    if (inserted) {
        found->second = takeFileId();
        queue_.push_back(id);
    }
    return found->second;
}

std::int32_t GraphWriter::takeFileId() {
    if (nextFileId_ == std::numeric_limits<std::int32_t>::max()) throw std::invalid_argument("对象过多，编号已用尽");
    return nextFileId_++;
}

void GraphWriter::failValue(ObjectId owner, std::size_t slot, const std::string& why) const {
    if (graph_.kind(owner) == ObjectKind::Class) {
        const ClassView object = graph_.classObject(owner);
        throw std::invalid_argument(fmt::format("无法写出类 {} 的对象 {} 的成员 {}：{}", object.className(), owner,
                                                object.layout->members[slot].name, why));
    }
    throw std::invalid_argument(fmt::format("无法写出数组 {} 的第 {} 个元素：{}", owner, slot, why));
}

}  // namespace

std::vector<std::uint8_t> writeGraph(const Graph& graph, std::string_view libraryName) {
    return GraphWriter(graph, libraryName).write();
}

}  // namespace gelhold::nrbf
