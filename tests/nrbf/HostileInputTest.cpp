/*
 * Feeds the reader byte sequences built by hand and checks how it answers. Most cases start from
 * one small valid file, break one thing, and note the offset where the error must be reported;
 * each then runs through both readGraph and indexRecords. Further tests cover configured limits,
 * huge claimed sizes, unusual input that must be accepted, very deep nesting, and systematic
 * damage to a written sample. The helpers fix the ids: the root is normally 1 and the library 2,
 * so further objects usually start at 3.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "Bytes.h"
#include "SampleGraph.h"
#include "framework/nrbf/FormatError.h"
#include "framework/nrbf/JsonDump.h"
#include "framework/nrbf/Reader.h"
#include "framework/nrbf/Writer.h"

namespace gelhold::nrbf::test {
namespace {

constexpr std::int32_t maxInt = std::numeric_limits<std::int32_t>::max();

// The four members cover the primitive, string, class and object types. Since 邻 is again a 点,
// objects can refer back to each other, and as no cycle setting is given, such loops are refused.
Schema pointSchema() {
    return Schema("gelhold", {{"点",
                               {{"横", MemberType::ofPrimitive(PrimitiveType::Int32)},
                                {"名", MemberType::ofString()},
                                {"邻", MemberType::ofClass("点")},
                                {"任意", MemberType::ofObject()}}}});
}

// Defines library 2 right after the header. Library ids and object ids share one number space, so
// no object may use 2 in a file begun this way.
Bytes start(std::int32_t rootId = 1) { return Bytes().header(rootId).library(2, "gelhold"); }

// The full record of the class 点 up to its member values.
Bytes& pointRecord(Bytes& bytes, std::int32_t id, std::int32_t libraryId = 2) {
    // Record type 5 is followed by id, class name, member count and names. The bytes 0, 1, 4, 2
    // are the binary types primitive, string, class and object, in member order.
    bytes.u8(5).i32(id).str("点").i32(4).str("横").str("名").str("邻").str("任意").raw({0, 1, 4, 2});
    // Only the primitive and the class member carry extra type data: 8 for Int32, then class name
    // and library id. The final library id belongs to the record itself. Member values must follow
    // directly.
    return bytes.u8(8).str("点").i32(libraryId).i32(libraryId);
}

// A whole file: one point whose members are 横 = 7 and three nulls.
Bytes validPoint() {
    Bytes bytes = start();
    // The value of 横 is stored as four bare bytes, while the other members are records of their
    // own; 10 is the null record.
    pointRecord(bytes, 1).i32(7).u8(10).u8(10).u8(10);
    return bytes.end();
}

// A hostile file and the offset its error must name.
struct Hostile {
    Bytes bytes;
    // Counted from the start of the file. It equals the file size when the error is that the data
    // stops.
    std::size_t offset;
};

// Every case runs under both tests of the fixture below, so it must hold for full reading and for
// indexing alike.
struct HostileCase {
    std::string name;
    std::function<Hostile()> build;
    // Matched as a substring, so a case can pin just the part of the message that matters.
    std::string problem;  // part of the message
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const HostileCase& testCase, std::ostream* out) { *out << testCase.name; }

class HostileInput : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, IsRefusedWithTheOffsetAndTheProblem) {
    const Hostile hostile = GetParam().build();
    try {
        readGraph(hostile.bytes, pointSchema());
        // Reaching this line means the file was read without an error. An exception of another
        // type is not caught here and fails the test as well.
        FAIL() << "accepted";
    } catch (const FormatError& error) {
        EXPECT_EQ(error.offset(), hostile.offset) << error.what();
        EXPECT_NE(std::string(error.what()).find(GetParam().problem), std::string::npos) << error.what();
    }
}

// Reading a file into an index runs the same checks and must stop at the same place.
TEST_P(HostileInput, IsRefusedAlikeWhenOnlyIndexed) {
    const Hostile hostile = GetParam().build();
    try {
        // Uses the same schema as the full read, so offsets and messages can be compared with the
        // same expectations.
        indexRecords(hostile.bytes, pointSchema());
        FAIL() << "accepted";
    } catch (const FormatError& error) {
        EXPECT_EQ(error.offset(), hostile.offset) << error.what();
        EXPECT_NE(std::string(error.what()).find(GetParam().problem), std::string::npos) << error.what();
    }
}

// Builds the valid point file up to its class record, then lets `rest` write
// the member values (and whatever follows) from the offset it is given.
Hostile afterPointHead(const std::function<std::size_t(Bytes&)>& rest) {
    // Object 1 and library 2 are taken, so `rest` numbers its own objects from 3. It begins with
    // the four bytes of 横 and has to write the end record itself if the case needs one.
    Bytes bytes = start();
    pointRecord(bytes, 1);
    const std::size_t offset = rest(bytes);
    return {bytes, offset};
}

// A file whose root is the array that `array` writes; its error lies where `array` says.
Hostile rootArray(const std::function<std::size_t(Bytes&)>& array) {
    // There is no library here, so only arrays and strings without class types fit. The header
    // names root 1, hence the record must use id 1.
    Bytes bytes = Bytes().header();
    const std::size_t offset = array(bytes);
    return {bytes, offset};
}

// A class record for 点 with the given member names and binary-type bytes.
Hostile pointVariant(std::initializer_list<std::string_view> names, std::initializer_list<std::uint8_t> types,
                     std::size_t errorField) {
    Bytes bytes = start();
    bytes.u8(5).i32(1).str("点");
    // Steps back over the name just written to its length prefix: three UTF-8 bytes for 点 plus one
    // prefix byte, so the size minus 4.
    const std::size_t nameOffset = bytes.size() - std::string_view("点").size() - 1;
    bytes.i32(static_cast<std::int32_t>(names.size()));
    for (const auto name : names) bytes.str(name);
    const std::size_t typesOffset = bytes.size();
    bytes.raw(types);
    for (const std::uint8_t type : types) {
        // Extra type data has to match the type bytes: Int32 for a primitive, class name and
        // library for a class, nothing for the rest. Otherwise the bytes after it would be
        // misread.
        if (type == 0) bytes.u8(8);
        if (type == 4) bytes.str("点").i32(2);
    }
    bytes.i32(2).end();
    // Field 0 stands for the class name, where layout mismatches are reported. Field n from 1
    // stands for the nth type byte, so 4 gives typesOffset + 3.
    return {bytes, errorField == 0 ? nameOffset : typesOffset + errorField - 1};
}

Hostile badClassName(std::initializer_list<std::uint8_t> name, std::size_t badByte) {
    Bytes bytes = start();
    // The length is written as a single prefix byte, which holds for names shorter than 128 bytes.
    bytes.u8(5).i32(1).u8(static_cast<std::uint8_t>(name.size()));
    // `badByte` counts from the first byte of the name, after the prefix.
    const std::size_t offset = bytes.size() + badByte;
    bytes.raw(name).i32(0).i32(2).end();
    return {bytes, offset};
}

// The header is its type byte, the root id at offset 1 and the version from offset 9. Both version
// cases expect 9, where the major number begins, even if only the minor number is wrong.
INSTANTIATE_TEST_SUITE_P(
    Header, HostileInput,
    ::testing::Values(
        HostileCase{"Empty", [] { return Hostile{Bytes(), 0}; }, "序列化流头"},
        HostileCase{"NotAHeader", [] { return Hostile{Bytes().library(2, "gelhold"), 0}; }, "序列化流头"},
        HostileCase{"MajorVersion2", [] { return Hostile{Bytes().header(1, 2, 0).end(), 9}; }, "格式版本应为 1.0"},
        HostileCase{"MinorVersion1", [] { return Hostile{Bytes().header(1, 1, 1).end(), 9}; }, "格式版本应为 1.0"},
        HostileCase{"RootNowhere",
                    [] {
                        // The file is complete apart from its root: the header asks for object 5
                        // while only object 1 exists. The error points back to the root id field
                        // at offset 1, not to the end of the file.
                        Bytes bytes = start(5);
                        pointRecord(bytes, 1).i32(7).u8(10).u8(10).u8(10).end();
                        return Hostile{bytes, 1};
                    },
                    "根对象编号 5 不存在"}),
    [](const auto& info) { return info.param.name; });

// These files are well formed as records but do not fit the schema. Differences in members are
// reported at the class name, since the layout is compared as a whole once it has been read.
INSTANTIATE_TEST_SUITE_P(
    Schema, HostileInput,
    ::testing::Values(
        HostileCase{"UnknownClass",
                    [] {
                        Bytes bytes = start();
                        bytes.u8(5).i32(1);
                        // Taken before the name is written, so it points to the length prefix of
                        // the name.
                        const std::size_t offset = bytes.size();
                        bytes.str("怪").i32(0).i32(2).end();
                        return Hostile{bytes, offset};
                    },
                    "未知的类 怪"},
        HostileCase{"WrongMemberName", [] { return pointVariant({"竖", "名", "邻", "任意"}, {0, 1, 4, 2}, 0); },
                    "第 1 个成员应为 横（Int32），实为 竖（Int32）"},
        HostileCase{"WrongMemberType",
                    [] {
                        Bytes bytes = start();
                        bytes.u8(5).i32(1);
                        const std::size_t offset = bytes.size();
                        // Same as the valid record except for the primitive type of 横, 11 for
                        // Single in place of 8 for Int32. Written out by hand because pointVariant
                        // writes Int32 for every primitive.
                        bytes.str("点").i32(4).str("横").str("名").str("邻").str("任意").raw({0, 1, 4, 2}).u8(11);
                        bytes.str("点").i32(2).i32(2).end();
                        return Hostile{bytes, offset};
                    },
                    "实为 横（Single）"},
        HostileCase{"MemberMissing", [] { return pointVariant({"横", "名", "邻"}, {0, 1, 4}, 0); },
                    "应有 4 个成员，实有 3 个"},
        HostileCase{"WrongLibraryName",
                    [] {
                        // Written field by field rather than with library(), so that the offset of
                        // the name, after the type byte and the id, can be taken.
                        Bytes bytes = Bytes().header().u8(12).i32(2);
                        const std::size_t offset = bytes.size();
                        bytes.str("别的").end();
                        return Hostile{bytes, offset};
                    },
                    "库名 别的 不是 gelhold"},
        HostileCase{"SystemClassRecord",
                    [] {
                        Bytes bytes = start();
                        const std::size_t offset = bytes.size();
                        // Record type 4 describes a class without a library id. It is refused at
                        // its type byte, before its name matters.
                        bytes.u8(4).i32(1).str("点").i32(0).end();
                        return Hostile{bytes, offset};
                    },
                    "不接受系统类"}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    ClassRecords, HostileInput,
    ::testing::Values(
        HostileCase{"DuplicateMemberNames",
                    [] {
                        Bytes bytes = start();
                        bytes.u8(5).i32(1).str("点").i32(2).str("横");
                        // The second 横 is the error, so the offset is taken between the two names.
                        const std::size_t offset = bytes.size();
                        bytes.str("横").raw({1, 1}).i32(2).u8(10).u8(10).end();
                        return Hostile{bytes, offset};
                    },
                    "成员名 横 重复"},
        HostileCase{"BinaryTypeOutOfRange", [] { return pointVariant({"横", "名", "邻", "任意"}, {0, 1, 4, 8}, 4); },
                    "二进制类型 8 无效"},
        HostileCase{"NegativeMemberCount",
                    [] {
                        Bytes bytes = start();
                        bytes.u8(5).i32(1).str("点");
                        // The count itself is at fault, so the error lies on the count.
                        const std::size_t offset = bytes.size();
                        bytes.i32(-1).end();
                        return Hostile{bytes, offset};
                    },
                    "成员个数 -1 为负"},
        HostileCase{"MemberCountBeyondInput",
                    [] {
                        Bytes bytes = start();
                        bytes.u8(5).i32(1).str("点").i32(maxInt);
                        // A count of maxInt is not negative, so the count passes that check; the
                        // error lies just behind it, where the first name would begin.
                        const std::size_t offset = bytes.size();
                        return Hostile{bytes.end(), offset};
                    },
                    "数据意外结束"},
        HostileCase{"UndefinedLibrary",
                    [] {
                        Bytes bytes = start();
                        bytes.u8(5).i32(1).str("点").i32(0);
                        // Only library 2 is defined. The offset is that of the library id, not of
                        // the record.
                        const std::size_t offset = bytes.size();
                        bytes.i32(9).end();
                        return Hostile{bytes, offset};
                    },
                    "库编号 9 未定义"},
        HostileCase{"UnusedPrimitiveType4",
                    [] {
                        Bytes bytes = start();
                        bytes.u8(5).i32(1).str("点").i32(4).str("横").str("名").str("邻").str("任意").raw({0, 1, 4, 2});
                        // The type bytes are valid; the fault is the extra byte for 横, which
                        // follows directly after them.
                        const std::size_t offset = bytes.size();
                        bytes.u8(4).str("点").i32(2).i32(2).end();
                        return Hostile{bytes, offset};
                    },
                    "基本类型 4 无效"},
        HostileCase{"CharIsNotSupported",
                    [] {
                        return rootArray([](Bytes& b) {
                            // Record type 15 is an array of primitives: id, length, then the type
                            // byte that the offset marks.
                            b.u8(15).i32(1).i32(1);
                            const std::size_t offset = b.size();
                            b.u8(3).u8('a').end();
                            return offset;
                        });
                    },
                    "基本类型 3 无效"},
        HostileCase{"StringIsNotAPrimitive",
                    [] {
                        return rootArray([](Bytes& b) {
                            b.u8(15).i32(1).i32(1);
                            // The type is refused here, so the string after it does not matter.
                            const std::size_t offset = b.size();
                            b.u8(18).str("a").end();
                            return offset;
                        });
                    },
                    "基本类型 18 无效"}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Ids, HostileInput,
    ::testing::Values(
        HostileCase{"IdZero",
                    [] {
                        Bytes bytes = start(0);
                        // The id comes right after the one-byte record type, hence the + 1.
                        const std::size_t offset = bytes.size() + 1;
                        pointRecord(bytes, 0).i32(7).u8(10).u8(10).u8(10).end();
                        return Hostile{bytes, offset};
                    },
                    "对象编号不能为 0"},
        HostileCase{"DuplicateId",
                    [] {
                        return afterPointHead([](Bytes& b) {
                            // Record type 1 is an object that reuses the class description of an
                            // earlier one: its own id, then the metadata id.
                            b.i32(7).u8(10).u8(1);
                            const std::size_t offset = b.size();
                            // Id 1 is already the outer point. The rest is complete: metadata 1, 横
                            // = 8, three nulls for the inner point and one for 任意 of the outer.
                            b.i32(1).i32(1).i32(8).u8(10).u8(10).u8(10).u8(10).end();
                            return offset;
                        });
                    },
                    "对象编号 1 重复"},
        HostileCase{"IdOfTheLibrary",
                    [] {
                        // Root and object agree on 2, leaving the clash with the library id as the
                        // sole mistake.
                        Bytes bytes = start(2);
                        const std::size_t offset = bytes.size() + 1;
                        pointRecord(bytes, 2).i32(7).u8(10).u8(10).u8(10).end();
                        return Hostile{bytes, offset};
                    },
                    "对象编号 2 重复"},
        HostileCase{"ReferenceToNowhere",
                    [] {
                        return afterPointHead([](Bytes& b) {
                            b.i32(7).u8(10);
                            // For a bad reference the error lies on the reference record's type
                            // byte, not on the id inside it.
                            const std::size_t offset = b.size();
                            b.u8(9).i32(50).u8(10).end();
                            return offset;
                        });
                    },
                    "引用的对象 50 不存在"},
        HostileCase{"ReferenceToAString",
                    [] {
                        return afterPointHead([](Bytes& b) {
                            // String 3 is valid in 名; the mistake is to refer to it again from 邻,
                            // which needs a 点. The target exists, so this is a type error rather
                            // than a missing object.
                            b.i32(7).u8(6).i32(3).str("甲");
                            const std::size_t offset = b.size();
                            b.u8(9).i32(3).u8(10).end();
                            return offset;
                        });
                    },
                    "需要 点，实为 字符串 3"},
        HostileCase{"InlineStringWhereAPointBelongs",
                    [] {
                        return afterPointHead([](Bytes& b) {
                            b.i32(7).u8(10);
                            // The same mismatch as with a reference, but the string stands
                            // directly in 邻, so its own record is the error.
                            const std::size_t offset = b.size();
                            b.u8(6).i32(3).str("甲").u8(10).end();
                            return offset;
                        });
                    },
                    "需要 点"},
        HostileCase{"MetadataIdOfAString",
                    [] {
                        return afterPointHead([](Bytes& b) {
                            b.i32(7).u8(6).i32(3).str("甲").u8(1).i32(4);
                            // Object 4 names 3 as its class description. That id exists but
                            // belongs to a string, and the error lies on the metadata id.
                            const std::size_t offset = b.size();
                            b.i32(3).end();
                            return offset;
                        });
                    },
                    "元数据编号 3 指向的不是类定义记录"},
        HostileCase{"MetadataIdUndefined",
                    [] {
                        return afterPointHead([](Bytes& b) {
                            b.i32(7).u8(10).u8(1).i32(4);
                            const std::size_t offset = b.size();
                            b.i32(77).end();
                            return offset;
                        });
                    },
                    "元数据编号 77 未定义"},
        HostileCase{"Cycle",
                    [] {
                        return afterPointHead([](Bytes& b) {
                            // The array sits in 任意, which accepts any object, so no type rule gets
                            // in the way. Its second item refers to object 1, closing the loop 1 →
                            // 3 → 1.
                            b.i32(7).u8(10).u8(10).u8(16);
                            const std::size_t offset = b.size();  // the id of the array that leads back
                            b.i32(3).i32(2).u8(10).u8(9).i32(1).end();
                            return offset;
                        });
                    },
                    "对象 3 经引用回到对象 1，构成环"}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Values, HostileInput,
    ::testing::Values(
        HostileCase{"BooleanTwo",
                    [] {
                        return rootArray([](Bytes& b) {
                            // Two Booleans: the first, 1, is valid, so the error must point to the
                            // second element and not to the start of the values.
                            b.u8(15).i32(1).i32(2).u8(1).u8(1);
                            const std::size_t offset = b.size();
                            b.u8(2).end();
                            return offset;
                        });
                    },
                    "布尔值应为 0 或 1，实为 2"},
        HostileCase{"TypedPrimitiveInAStringMember",
                    [] {
                        return afterPointHead([](Bytes& b) {
                            b.i32(7);
                            const std::size_t offset = b.size();
                            // Record type 8 is a primitive with its type written before it, here
                            // Int32 with value 1. Only a member declared as Object can hold one,
                            // and 名 is a string.
                            b.u8(8).u8(8).i32(1).u8(10).u8(10).end();
                            return offset;
                        });
                    },
                    "只有 Object 类型"},
        HostileCase{"NullRunInAClass",
                    [] {
                        return afterPointHead([](Bytes& b) {
                            b.i32(7);
                            const std::size_t offset = b.size();
                            // A run of three nulls would exactly fill the three members left, yet
                            // runs are refused in a class whatever their count.
                            b.u8(13).u8(3).end();
                            return offset;
                        });
                    },
                    "连续空值记录只能出现在数组中"},
        HostileCase{"MessageEndInsideAnObject",
                    [] {
                        return afterPointHead([](Bytes& b) {
                            b.i32(7);
                            const std::size_t offset = b.size();
                            // The end record comes while three members still lack values, so its
                            // type, 11, is refused at this place.
                            b.end();
                            return offset;
                        });
                    },
                    "此处不能出现记录类型 11"},
        HostileCase{"ValuesCutShort",
                    [] {
                        return afterPointHead([](Bytes& b) {
                            b.raw({7, 0});
                            // The error points to where the Int32 starts, two bytes back, and not
                            // to the end of the file where the data ran out.
                            return b.size() - 2;
                        });
                    },
                    "需要 4 字节，只剩 2 字节"}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Arrays, HostileInput,
    ::testing::Values(
        HostileCase{"LongerThanAllowed",
                    [] {
                        return rootArray([](Bytes& b) {
                            // The excessive length is reported at the id field, one byte after the
                            // record type.
                            const std::size_t offset = b.size() + 1;
                            b.u8(16).i32(1).i32(maxInt).raw({10, 10, 10, 10, 10, 10, 10, 10, 10, 10});
                            return offset;
                        });
                    },
                    "超出剩余上限"},
        HostileCase{"PrimitivesBeyondInput",
                    [] {
                        return rootArray([](Bytes& b) {
                            // 2^30 primitives are claimed but only ten bytes follow, less than one
                            // byte per item. The error lies where the values begin.
                            b.u8(15).i32(1).i32(1 << 30).u8(9);
                            const std::size_t offset = b.size();
                            b.raw({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
                            return offset;
                        });
                    },
                    "数据意外结束"},
        HostileCase{"NegativeLength",
                    [] {
                        return rootArray([](Bytes& b) {
                            // Record type 17 is an array of strings, laid out as id, length and
                            // then the items.
                            b.u8(17).i32(1);
                            const std::size_t offset = b.size();
                            b.i32(-1).end();
                            return offset;
                        });
                    },
                    "数组长度 -1 为负"},
        HostileCase{"NullRunPastTheEnd",
                    [] {
                        return rootArray([](Bytes& b) {
                            // One of three items is used, so two remain. Adding maxInt to the one
                            // already read would overflow 32 bits, which is why the message
                            // compares the run with the remainder.
                            b.u8(16).i32(1).i32(3).u8(10);
                            const std::size_t offset = b.size();
                            b.u8(14).i32(maxInt).end();
                            return offset;
                        });
                    },
                    "连续空值 2147483647 个，超过数组剩余的 2 个元素"},
        HostileCase{"ShortNullRunPastTheEnd",
                    [] {
                        return rootArray([](Bytes& b) {
                            // The one-byte form of the null run, record type 13, must obey the
                            // same bound: 4 nulls for 3 items.
                            b.u8(17).i32(1).i32(3);
                            const std::size_t offset = b.size();
                            b.u8(13).u8(4).end();
                            return offset;
                        });
                    },
                    "超过数组剩余的 3 个元素"},
        HostileCase{"EmptyNullRun",
                    [] {
                        return rootArray([](Bytes& b) {
                            b.u8(17).i32(1).i32(3);
                            const std::size_t offset = b.size();
                            // A run of no items is refused rather than skipped. The error lies on
                            // the run record, not on its count.
                            b.u8(13).u8(0).end();
                            return offset;
                        });
                    },
                    "连续空值个数为 0"},
        HostileCase{"NegativeNullRun",
                    [] {
                        return rootArray([](Bytes& b) {
                            b.u8(16).i32(1).i32(3);
                            const std::size_t offset = b.size();
                            // The count of record type 14 is a signed 32-bit number, so a negative
                            // run can be written. The error again lies on the record itself.
                            b.u8(14).i32(-1).end();
                            return offset;
                        });
                    },
                    "连续空值个数 -1 为负"},
        HostileCase{"ClassInAStringArray",
                    [] {
                        return afterPointHead([](Bytes& b) {
                            // The array of strings, id 3, sits in 任意, because a class description
                            // is needed before record type 1 can be used inside it.
                            b.i32(7).u8(10).u8(10).u8(17).i32(3).i32(1);
                            const std::size_t offset = b.size();
                            // Object 4 is complete and valid as a point; it is refused only for
                            // standing where a string belongs.
                            b.u8(1).i32(4).i32(1).i32(0).u8(10).u8(10).u8(10).end();
                            return offset;
                        });
                    },
                    "需要 String"},
        HostileCase{"JaggedArray",
                    [] {
                        return rootArray([](Bytes& b) {
                            b.u8(7).i32(1);
                            const std::size_t offset = b.size();
                            // Rank 1 and length 0 are harmless, so only the array type byte can be
                            // the error.
                            b.u8(1).i32(1).i32(0).u8(1).end();
                            return offset;
                        });
                    },
                    "不支持的数组类型 1"},
        HostileCase{"ArrayWithLowerBounds",
                    [] {
                        return rootArray([](Bytes& b) {
                            b.u8(7).i32(1);
                            const std::size_t offset = b.size();
                            // The zero after the length is the lower bound. Even a bound of zero
                            // does not make this array type acceptable.
                            b.u8(5).i32(1).i32(0).i32(0).u8(1).end();
                            return offset;
                        });
                    },
                    "不支持的数组类型 5"},
        HostileCase{"RankZero",
                    [] {
                        return rootArray([](Bytes& b) {
                            // Array type 2 is rectangular and allows 1 to 32 dimensions, so the
                            // type passes and the rank is checked next.
                            b.u8(7).i32(1).u8(2);
                            const std::size_t offset = b.size();
                            b.i32(0).u8(1).end();
                            return offset;
                        });
                    },
                    "数组维数 0 不在 1 到 32 之间"},
        HostileCase{"RankHuge",
                    [] {
                        return rootArray([](Bytes& b) {
                            b.u8(7).i32(1).u8(2);
                            const std::size_t offset = b.size();
                            // No lengths follow, so the rank has to be refused before any attempt
                            // to read that many.
                            b.i32(maxInt).end();
                            return offset;
                        });
                    },
                    "数组维数 2147483647"},
        HostileCase{"SingleWithTwoRanks",
                    [] {
                        return rootArray([](Bytes& b) {
                            // Array type 0 has a single dimension, so its permitted range shrinks
                            // to 1 to 1 although rank 2 is valid for type 2.
                            b.u8(7).i32(1).u8(0);
                            const std::size_t offset = b.size();
                            b.i32(2).i32(1).i32(1).u8(1).end();
                            return offset;
                        });
                    },
                    "不在 1 到 1 之间"},
        HostileCase{"LengthsWhoseProductIsTooLarge",
                    [] {
                        return rootArray([](Bytes& b) {
                            // 1024² items are just within what a small file may claim.
                            b.u8(7).i32(1).u8(2).i32(3).i32(1024).i32(1024);
                            // The product is judged length by length: 1024 × 1024 = 2^20 still
                            // passes, and the third length doubles it to 2^21, so the error lies
                            // on that length.
                            const std::size_t offset = b.size();
                            b.i32(2).u8(1).end();
                            return offset;
                        });
                    },
                    "数组元素总数超出上限"}),
    [](const auto& info) { return info.param.name; });

// The first cases break the class name. C0 80 encodes NUL in two bytes instead of one; E7 82 B9 is
// a valid 点, so the surrogate after it starts at byte 3; F4 90 80 80 would be U+110000. In the cut
// sequence, 0x41 is a plain A and the error lies on the lead byte at 1, not where the missing byte
// should be.
INSTANTIATE_TEST_SUITE_P(
    Strings, HostileInput,
    ::testing::Values(
        HostileCase{"Overlong", [] { return badClassName({0xC0, 0x80}, 0); }, "UTF-8"},
        HostileCase{"Surrogate", [] { return badClassName({0xE7, 0x82, 0xB9, 0xED, 0xA0, 0x80}, 3); }, "UTF-8"},
        HostileCase{"AboveU10FFFF", [] { return badClassName({0xF4, 0x90, 0x80, 0x80}, 0); }, "UTF-8"},
        HostileCase{"CutSequence", [] { return badClassName({0x41, 0xE7, 0x82}, 1); }, "UTF-8"},
        HostileCase{"StrayContinuation", [] { return badClassName({0x80}, 0); }, "UTF-8"},
        HostileCase{"SixBytePrefix",
                    [] {
                        return rootArray([](Bytes& b) {
                            b.u8(6).i32(1);
                            const std::size_t offset = b.size();
                            // Each prefix byte carries seven bits and a flag for more to come.
                            // Five flagged bytes demand a sixth, which is refused even though it
                            // adds only zero bits.
                            b.raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x00}).end();
                            return offset;
                        });
                    },
                    "字符串长度前缀超过 5 字节或长度超过 2^31−1"},
        HostileCase{"LengthAbove2To31",
                    [] {
                        return rootArray([](Bytes& b) {
                            b.u8(6).i32(1);
                            const std::size_t offset = b.size();
                            // The four FF bytes fill the low 28 bits, and 08 in the fifth sets bit
                            // 31, giving 2^31 + 2^28 − 1. With 07 instead it would be exactly 2^31
                            // − 1, the largest length allowed.
                            b.raw({0xFF, 0xFF, 0xFF, 0xFF, 0x08}).end();
                            return offset;
                        });
                    },
                    "长度超过 2^31−1"},
        HostileCase{"LongerThanInput",
                    [] {
                        return rootArray([](Bytes& b) {
                            // E8 gives 104 and 07 gives 7 × 128 = 896, together 1000.
                            b.u8(6).i32(1).raw({0xE8, 0x07});
                            // Taken after the prefix: a valid length that is too long for the
                            // input is reported where the text begins, unlike a bad prefix.
                            const std::size_t offset = b.size();
                            b.raw({'a', 'b', 'c'});
                            return offset;
                        });
                    },
                    "需要 1000 字节，只剩 3 字节"}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Structure, HostileInput,
    ::testing::Values(
        HostileCase{"MissingMessageEnd",
                    [] {
                        Bytes bytes = validPoint();
                        std::vector<std::uint8_t> cut = bytes.data();
                        // Drops the end record, which is a single byte. The object before it stays
                        // complete, so the error lies at the very end of the file.
                        cut.pop_back();
                        Bytes shorter;
                        for (const std::uint8_t byte : cut) shorter.u8(byte);
                        return Hostile{shorter, cut.size()};
                    },
                    "文件在 MessageEnd 记录之前结束"},
        HostileCase{"TrailingBytes",
                    [] {
                        Bytes bytes = validPoint();
                        const std::size_t offset = bytes.size();
                        // One byte after the end record is enough for refusal, whatever its value.
                        bytes.u8(0);
                        return Hostile{bytes, offset};
                    },
                    "MessageEnd 之后还有 1 字节"},
        HostileCase{"MethodCall",
                    [] {
                        Bytes bytes = start();
                        const std::size_t offset = bytes.size();
                        // Record type 21 belongs to remote method calls, which have no place in a
                        // stored object graph.
                        bytes.u8(21).end();
                        return Hostile{bytes, offset};
                    },
                    "此处不能出现记录类型 21"},
        HostileCase{"UndefinedRecordType",
                    [] {
                        Bytes bytes = start();
                        const std::size_t offset = bytes.size();
                        bytes.u8(18).end();
                        return Hostile{bytes, offset};
                    },
                    "此处不能出现记录类型 18"},
        HostileCase{"ClassWithoutTypes",
                    [] {
                        Bytes bytes = start();
                        const std::size_t offset = bytes.size();
                        // Record type 3 gives member names without their types. It is refused at
                        // the type byte, even with no members at all.
                        bytes.u8(3).i32(1).str("点").i32(0).i32(2).end();
                        return Hostile{bytes, offset};
                    },
                    "此处不能出现记录类型 3"},
        HostileCase{"ReferenceAtTopLevel",
                    [] {
                        Bytes bytes = validPoint();
                        std::vector<std::uint8_t> cut = bytes.data();
                        cut.pop_back();
                        Bytes withReference;
                        for (const std::uint8_t byte : cut) withReference.u8(byte);
                        const std::size_t offset = withReference.size();
                        // Object 1 exists, so the target is fine. A reference is only accepted as
                        // a value inside an object or array, not as a record of its own.
                        withReference.u8(9).i32(1).end();
                        return Hostile{withReference, offset};
                    },
                    "此处不能出现记录类型 9"}),
    [](const auto& info) { return info.param.name; });

struct LimitCase {
    std::string name;
    ReadLimits limits;
    // No offset is given, since it would depend on how the sample happens to be laid out.
    std::string problem;
};

void PrintTo(const LimitCase& testCase, std::ostream* out) { *out << testCase.name; }

class ReadLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ReadLimit, IsEnforced) {
    const Sample sample = buildSample();
    // The sample is written by our own writer and fits its schema, so the lowered limit is the
    // reason for refusal.
    const std::vector<std::uint8_t> bytes = writeGraph(sample.graph, sampleLibrary);
    try {
        readGraph(bytes, sampleSchema(), GetParam().limits);
        FAIL() << "accepted";
    } catch (const FormatError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().problem), std::string::npos) << error.what();
    }
}

// Each case lowers one limit and leaves the others at their defaults. The sample therefore has to
// stay larger than 100 bytes, 10 objects and 300 values, or the cases would no longer refuse it.
INSTANTIATE_TEST_SUITE_P(Limits, ReadLimit,
                         ::testing::Values(LimitCase{"InputSize", {.maxInputBytes = 100}, "文件大小"},
                                           LimitCase{"Objects", {.maxObjects = 10}, "对象个数超出上限 10"},
                                           LimitCase{"Values", {.maxValues = 300}, "超出"}),
                         [](const auto& info) { return info.param.name; });

// A rectangular array whose 32 lengths multiply to far beyond 64 bits.
std::vector<std::uint8_t> thirtyTwoHugeLengths() {
    // 32 is the highest rank allowed, so the rank passes. The product of the lengths is close to
    // 2^992, and a multiplication that wrapped around could yield a small, plausible count.
    Bytes bytes = Bytes().header().u8(7).i32(1).u8(2).i32(32);
    for (int i = 0; i < 32; ++i) bytes.i32(maxInt);
    return bytes.u8(1).u8(10).end();
}

// Under the sanitizers an allocation sized from any of these claims would abort.
TEST(HugeClaims, FailFastWithoutAllocatingEvenUnderGenerousLimits) {
    // 2^40 is far above maxInt, so a single claimed length does not hit a limit; such files must
    // fail because their bytes do not back the claim.
    const ReadLimits generous{.maxInputBytes = std::size_t{1} << 40,
                              .maxObjects = std::size_t{1} << 40,
                              .maxValues = std::size_t{1} << 40};
    // Each file claims up to billions of items or bytes in a few dozen bytes, or somewhat more for
    // the 32 lengths. The second even accounts for every item, with a run of maxInt − 1 nulls and
    // one more null, and must be refused all the same.
    const std::vector<std::vector<std::uint8_t>> files = {
        Bytes().header().u8(16).i32(1).i32(maxInt).raw({10, 10, 10, 10, 10, 10, 10, 10, 10, 10}),
        Bytes().header().u8(17).i32(1).i32(maxInt).u8(14).i32(maxInt - 1).u8(10),
        Bytes().header().u8(15).i32(1).i32(maxInt).u8(9).raw({1, 2, 3}),
        Bytes().header().u8(7).i32(1).u8(2).i32(2).i32(maxInt).i32(maxInt).u8(1).u8(10),
        thirtyTwoHugeLengths(),
        Bytes().header().u8(6).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a'}),
    };
    for (const auto& file : files) EXPECT_THROW(readGraph(file, pointSchema(), generous), FormatError);
}

// Positive cases the reference writer's output may contain although ours never does.
TEST(AcceptedInput, ReferencesMayPointForward) {
    Bytes bytes = start();
    // 邻 refers to object 5 before any such record has appeared, so references can only be resolved
    // after the records have been read.
    pointRecord(bytes, 1).i32(7).u8(10).u8(9).i32(5).u8(10);
    // Object 5 stands at the top level after the root and reuses the class description of object
    // 1.
    bytes.u8(1).i32(5).i32(1).i32(8).u8(10).u8(10).u8(10).end();
    const Graph graph = readGraph(bytes, pointSchema());
    EXPECT_EQ(graph.classObject(1).member("邻").reference(), 5);
    EXPECT_EQ(graph.classObject(5).member("横").asInt32(), 8);
}

TEST(AcceptedInput, LibraryRightBeforeAnInlineRecordAndNegativeIds) {
    Bytes bytes = Bytes().header();
    // The library record comes between the array's length and its only item. It defines a library
    // and must not be counted as an item.
    bytes.u8(16).i32(1).i32(1).library(3, "gelhold");
    // Ids may be negative; only 0 is refused. The class is tied to library 3, which was defined
    // just before it.
    pointRecord(bytes, -4, 3).i32(9).u8(10).u8(10).u8(10).end();
    const Graph graph = readGraph(bytes, pointSchema());
    EXPECT_EQ(graph.classObject(graph.array(1).items[0].reference()).member("横").asInt32(), 9);
}

TEST(AcceptedInput, CyclesWhenTheSchemaAllowsThem) {
    Bytes bytes = start();
    // 邻 refers to the very object that holds it, the shortest possible cycle.
    pointRecord(bytes, 1).i32(7).u8(10).u8(9).i32(1).u8(10).end();
    // Takes the same layout from the strict schema, so the two reads below differ only in whether
    // cycles are allowed.
    const Schema schema("gelhold", {pointSchema().find("点")[0]}, Cycles::Allowed);
    EXPECT_EQ(readGraph(bytes, schema).classObject(1).member("邻").reference(), 1);
    EXPECT_THROW(readGraph(bytes, pointSchema()), FormatError);
}

// Shows that the file many cases build on is accepted, so their refusals come from the change each
// one makes.
TEST(AcceptedInput, ValidPointReads) {
    const Graph graph = readGraph(validPoint(), pointSchema());
    EXPECT_EQ(graph.classObject(graph.root()).member("横").asInt32(), 7);
}

// A point whose 任意 holds the next point inline, 100 000 deep: the reader
// must not use the call stack for it, and the dump must refuse cleanly.
TEST(DeepNesting, OfInlineRecordsCostsNoStack) {
    constexpr int depth = 100'000;
    Bytes bytes = start();
    // The value of 任意 is left out here; the first record of the loop supplies it.
    pointRecord(bytes, 1).i32(0).u8(10).u8(10);
    // Ids start at 3 because 2 is the library. The loop adds ids 3 to depth + 1, that is depth − 1
    // points, and with the root there are depth in all. Each record again stops before its own 任意.
    for (int id = 3; id < depth + 2; ++id) bytes.u8(1).i32(id).i32(1).i32(id).u8(10).u8(10);
    // One null completes the innermost point. As 任意 is the last member, this also completes every
    // point around it, so no further values are needed.
    bytes.u8(10).end();

    const Graph graph = readGraph(bytes, pointSchema());
    EXPECT_EQ(graph.objectCount(), static_cast<std::size_t>(depth));
    ObjectId id = graph.root();
    // Starts at 1 to count the root; each reference followed adds one point until 任意 is null.
    int chain = 1;
    for (Value next = graph.classObject(id).member("任意"); next.isReference(); ++chain) {
        id = next.reference();
        next = graph.classObject(id).member("任意");
    }
    EXPECT_EQ(chain, depth);
    EXPECT_THROW(dumpJson(graph), std::runtime_error);
    // The writer has to cope with the same depth, and its output must read back with as many
    // objects.
    EXPECT_EQ(readGraph(writeGraph(graph, "gelhold"), pointSchema()).objectCount(), graph.objectCount());
}

// Every proper prefix of a valid file is refused, with a FormatError and nothing worse.
TEST(DamagedFile, EveryTruncationIsRefused) {
    const std::vector<std::uint8_t> bytes = writeGraph(buildSample().graph, sampleLibrary);
    // Starts with the empty prefix and stops one byte short of the full file, which would be
    // accepted.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const std::span<const std::uint8_t> prefix(bytes.data(), size);
        EXPECT_THROW(readGraph(prefix, sampleSchema()), FormatError) << "cut at " << size;
    }
}

// A damaged byte either still gives an acceptable graph, which must then
// write and read back, or a FormatError; any other outcome (another
// exception, a crash under the sanitizers) fails.
TEST(DamagedFile, EveryFlippedByteIsRefusedOrHarmless) {
    const std::vector<std::uint8_t> bytes = writeGraph(buildSample().graph, sampleLibrary);
    // The masks flip the lowest bit, the highest bit and all bits, giving near misses, sign or
    // continuation changes, and entirely different values.
    for (const std::uint8_t mask : {0x01, 0x80, 0xFF}) {
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            // A fresh copy each time, so exactly one byte differs from the valid file.
            std::vector<std::uint8_t> damaged = bytes;
            damaged[at] ^= mask;
            // The open schema lets through changes to class and member names that the sample's
            // schema would refuse, so more damaged files reach the later checks and the writer.
            for (const Schema& schema : {sampleSchema(), Schema::acceptingAnyClass()}) {
                try {
                    const Graph graph = readGraph(damaged, schema);
                    // EXPECT_NO_THROW catches whatever is thrown here and records a failure. The
                    // catch below therefore sees only errors from the first read, where a
                    // FormatError is a valid outcome.
                    EXPECT_NO_THROW(readGraph(writeGraph(graph, sampleLibrary), schema)) << at;
                } catch (const FormatError&) {
                }
            }
        }
    }
}

}  // namespace
}  // namespace gelhold::nrbf::test
