#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include <fmt/format.h>

#include "framework/core/Log.h"
#include "framework/storage/DeviceClock.h"
#include "framework/nrbf/FormatError.h"
#include "framework/nrbf/JsonDump.h"
#include "model/史莱姆.h"
#include "model/存档.h"
#include "model/记录序列化.h"
#include "model/资源.h"
#include "存档测试.h"

namespace gelhold {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using 存档Test = 存档测试;

存档数据& data() { return *资源::单例().存档数据; }

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// Reads the file's records with both readers: front to back through the
// file, and from the root, which names what it refuses. They must take the
// same files and make the same records of them.
void expectTheReadersAgree(std::span<const std::uint8_t> bytes, const std::string& what) {
    const nrbf::RecordIndex index = nrbf::indexRecords(bytes, 存档::架构());
    const std::optional<存档数据> inFileOrder = 序列化细节::按文件顺序读取<存档数据>(index);
    std::optional<存档数据> fromTheRoot;
    try {
        fromTheRoot.emplace(序列化细节::从根读取<存档数据>(index));
    } catch (const std::exception&) {
    }
    ASSERT_EQ(inFileOrder.has_value(), fromTheRoot.has_value()) << what;
    if (inFileOrder) {
        EXPECT_EQ(存档::编码(*inFileOrder), 存档::编码(*fromTheRoot)) << what;
    }
}

std::string failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

std::vector<std::string> filesBesideTheSave() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(存档::文件().parent_path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The id of a process that has ended, as a game killed while saving has.
pid_t endedProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// Lowers the file-size limit of this process while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lower = old_;
        lower.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &old_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
};

TEST_F(存档Test, ARoundTripKeepsEveryFieldAndEveryShare) {
    data().更新存档数量();
    玩家& first = *data().存档数组[0];
    first.精华 = 4321;
    first.一次性礼包码.insert("新手", true);
    first.队伍[0]->经验(5);
    first.卡牌数组[3]->翻开 = true;
    // A growth no table has, as a file may hold: kept as it came.
    first.队伍[0]->天赋索引列表[4].属性成长.insert("无表之成长", 0.25f);

    const std::vector<std::uint8_t> bytes = 存档::编码(data());
    const auto loaded = 存档::解码(bytes);
    ASSERT_EQ(loaded->存档数量, 2);
    EXPECT_EQ(loaded->当前存档索引, 0);
    const 玩家& again = *loaded->存档数组[0];
    EXPECT_EQ(again.精华, 4321);
    EXPECT_TRUE(again.一次性礼包码.at("新手"));
    EXPECT_EQ(again.队伍[0]->等级, first.队伍[0]->等级);
    EXPECT_EQ(again.队伍[0]->经验(), first.队伍[0]->经验());
    EXPECT_EQ(again.队伍[0]->属性成长, first.队伍[0]->属性成长);
    EXPECT_EQ(again.队伍[0]->天赋索引列表[4].属性成长, first.队伍[0]->天赋索引列表[4].属性成长);
    EXPECT_EQ(again.卡牌数组[3]->翻开, true);
    EXPECT_EQ(again.卡牌数组[3]->正面, first.卡牌数组[3]->正面);
    EXPECT_EQ(again.卡牌数组[3]->正面名称(1, 2), "中宝箱");

    // Terrains: where the colony stands, its border and its cards are entries of its own table.
    for (const auto& slot : loaded->存档数组) {
        EXPECT_EQ(slot->所在地形, slot->地形字典.at(slot->所在地形->索引));
        EXPECT_EQ(slot->交界地形, slot->地形字典.at(slot->交界地形->索引));
        for (const auto& card : slot->卡牌数组) EXPECT_EQ(card->d, slot->地形字典.at(card->d->索引));
    }
    EXPECT_NE(loaded->存档数组[0]->所在地形, loaded->存档数组[1]->所在地形) << "each slot keeps its own terrains";
    // Skill rows and talent rules shared by slimes of the file stay shared.
    EXPECT_EQ(again.队伍[0]->天赋技能, loaded->存档数组[1]->队伍[1]->天赋技能);
    EXPECT_EQ(&again.队伍[0]->天赋索引列表[0].规则(), &again.队伍[1]->天赋索引列表[3].规则());
    EXPECT_EQ(again.卡牌数组[0]->难度 == again.卡牌数组[1]->难度,
              first.卡牌数组[0]->难度 == first.卡牌数组[1]->难度);

    const std::vector<std::uint8_t> rewritten = 存档::编码(*loaded);
    ASSERT_EQ(rewritten.size(), bytes.size());
    const auto mismatch = std::mismatch(rewritten.begin(), rewritten.end(), bytes.begin());
    EXPECT_TRUE(mismatch.first == rewritten.end())
        << "writing what was read gives the same bytes; first difference at byte " << (mismatch.first - rewritten.begin());

    // Changing the degree through the table shows where the colony stands.
    again.地形字典.at(again.所在地形->索引)->探索度 = 0.8f;
    EXPECT_EQ(again.所在地形->探索度, 0.8f);

}

// The bytes of a save as the graph of its records gives them.
std::vector<std::uint8_t> bytesOfTheGraph(const 存档数据& save) {
    序列化细节::写入器 writer;
    writer.graph.setRoot(writer.值(save).reference());
    return nrbf::writeGraph(writer.graph, 存档库名);
}

TEST_F(存档Test, WritingStraightFromTheRecordsGivesTheBytesOfTheirGraph) {
    data().更新存档数量();
    data().更新存档数量();
    玩家& first = *data().存档数组[0];
    first.卡牌数组[2].reset();  // a lone null, then a run of two
    first.卡牌数组[6].reset();
    first.卡牌数组[7].reset();
    first.一次性礼包码.insert("新手", true);
    first.每日礼包码.insert("每日", "2024-03-01");
    first.队伍[0]->临时状态.emplace();
    first.队伍[0]->临时状态->insert("攻击", 3);
    first.队伍[0]->临时状态->insert("防御", -2);
    first.队伍[1]->临时状态.emplace();  // the same keys in another order
    first.队伍[1]->临时状态->insert("防御", 1);
    first.队伍[1]->临时状态->insert("攻击", 2);
    first.队伍[1]->经验(40);
    data().存档数组[2]->队伍.push_back(first.队伍[1]);  // one slime in two slots
    data().存档数组[1]->队伍.clear();

    const std::vector<std::uint8_t> expected = bytesOfTheGraph(data());
    EXPECT_EQ(存档::编码(data()), expected);
    // In pieces, as the game saves: with the kept writer after a larger
    // save and after a smaller one, and in pieces much smaller than a save.
    std::vector<std::uint8_t> pieces;
    const auto collect = [&](std::span<const std::uint8_t> piece) { pieces.insert(pieces.end(), piece.begin(), piece.end()); };
    data().存档数组[1]->队伍 = data().存档数组[0]->队伍;
    存档::编码(data(), collect);
    data().存档数组[1]->队伍.clear();
    存档::编码(*存档::解码(readFile(GELHOLD_TEST_FIXTURES "/存档/旧版存档.txt")), collect);
    pieces.clear();
    存档::编码(data(), collect);
    EXPECT_EQ(pieces, expected) << "what the kept writer held before leaves nothing behind";
    pieces.clear();
    int count = 0;
    序列化细节::直写器 writer;
    const auto count_and_collect = [&](std::span<const std::uint8_t> piece) {
        collect(piece);
        ++count;
    };
    writer.写(data(), 存档库名, count_and_collect, 256);
    EXPECT_EQ(pieces, expected);
    EXPECT_GT(count, 10);

    const auto old = 存档::解码(readFile(GELHOLD_TEST_FIXTURES "/存档/旧版存档.txt"));
    EXPECT_EQ(存档::编码(*old), bytesOfTheGraph(*old));
}

TEST_F(存档Test, TheDumpOfASaveWrittenAsItGoesIsTheSameText) {
    const nrbf::Graph graph = nrbf::readGraph(readFile(GELHOLD_TEST_FIXTURES "/存档/旧版存档.txt"), 存档::架构());
    std::ostringstream text;
    nrbf::writeJson(graph, text);
    EXPECT_EQ(text.str(), nrbf::dumpJson(graph).dump(2));
}

TEST_F(存档Test, SavingStampsTheSlotAndReplacesTheFileKeepingABackup) {
    DeviceClock::fix("2024-03-02 14:05:09");
    存档::存储存档();
    EXPECT_EQ(资源::单例().玩家().存档时间, "2024-03-02 02:05:09");
    const std::vector<std::uint8_t> firstSave = readFile(存档::文件());
    EXPECT_FALSE(std::filesystem::exists(存档::备份文件())) << "nothing to back up the first time";

    资源::单例().玩家().精华 = 7;
    存档::存储存档();
    EXPECT_EQ(readFile(存档::备份文件()), firstSave);
    const auto loaded = 存档::读取存档();
    EXPECT_EQ(loaded->存档数组[0]->精华, 7);
    EXPECT_EQ(loaded->存档数组[0]->存档时间, "2024-03-02 02:05:09");
    DeviceClock::release();
    EXPECT_THAT(filesBesideTheSave(), ElementsAre("存档.txt", "存档.txt.bak")) << "no temporary file is left behind";
}

TEST_F(存档Test, ASlotUnlockedBeforeAnyIsOpenedIsSavedWithoutAStamp) {
    data().当前存档索引 = -1;
    data().更新存档数量();
    EXPECT_TRUE(存档::尝试存储());
    EXPECT_THAT(提示.消息, IsEmpty());
    const auto loaded = 存档::读取存档();
    EXPECT_EQ(loaded->存档数量, 2);
    EXPECT_EQ(loaded->当前存档索引, -1);
    for (const auto& slot : loaded->存档数组) EXPECT_EQ(slot->存档时间, "") << "no slot was in use to stamp";
}

TEST_F(存档Test, AFailedWriteLeavesTheLastGoodSave) {
    存档::存储存档();
    const std::vector<std::uint8_t> good = readFile(存档::文件());
    // A directory where the temporary file must go makes the write fail.
    std::filesystem::path blocker = 存档::文件();
    blocker += "." + std::to_string(::getpid()) + ".tmp";
    std::filesystem::create_directory(blocker);
    资源::单例().玩家().精华 = 99999;
    EXPECT_THAT(failureOf([] { 存档::存储存档(); }), HasSubstr("无法创建"));
    EXPECT_EQ(readFile(存档::文件()), good);
}

TEST_F(存档Test, AWriteOverTheFileSizeLimitFailsAndKeepsTheSaveAndItsBackup) {
    资源::单例().玩家().精华 = 1;
    存档::存储存档();
    资源::单例().玩家().精华 = 2;
    存档::存储存档();
    const std::vector<std::uint8_t> good = readFile(存档::文件()), backup = readFile(存档::备份文件());
    constexpr rlim_t kLimit = 4096;
    ASSERT_GT(good.size(), kLimit) << "the limit must cut the write short";
    存档::准备写入();  // as a game does first
    资源::单例().玩家().精华 = 99999;
    bool saved = true;
    Log::keepLines(true);
    {
        const FileSizeLimit limit(kLimit);
        saved = 存档::尝试存储();
    }
    const std::vector<std::string> logged = Log::takeLines();
    Log::keepLines(false);
    EXPECT_FALSE(saved);
    ASSERT_EQ(提示.消息.size(), 1u);
    EXPECT_EQ(提示.消息[0], "存档失败，上一次的存档仍然完好：文件超过了系统允许的大小") << "in the player's words";
    EXPECT_THAT(logged, ElementsAre(AllOf(StartsWith("存档失败：无法写入 "), HasSubstr(std::strerror(EFBIG)))))
        << "the file and the system's words go to the log";
    EXPECT_EQ(readFile(存档::文件()), good);
    EXPECT_EQ(readFile(存档::备份文件()), backup);
    EXPECT_THAT(filesBesideTheSave(), ElementsAre("存档.txt", "存档.txt.bak")) << "the cut-short file is removed";
}

TEST_F(存档Test, StartUpRemovesWhatKilledWritesLeftAndNothingElse) {
    存档::存储存档();
    const std::filesystem::path dir = 存档::文件().parent_path();
    const std::string killed = std::to_string(endedProcess());
    const struct {
        std::string name;
        bool kept;
    } cases[] = {
        {"存档.txt." + killed + ".tmp", false},
        // A process before us under our id; we write nothing while starting.
        {"存档.txt." + std::to_string(::getpid()) + ".tmp", false},
        // Killed between the old save's second name and the backup's.
        {"存档.txt.bak.new", false},
        {"存档.txt.notes.tmp", true},
        {"other.tmp", true},
        {"存档.txt.0" + killed + ".tmp", true},
        {"存档.txt.-" + killed + ".tmp", true},
        {"存档.txt.99999999999999999999.tmp", true},
        {"存档.txt." + killed + ".tmp.old", true},
        {"备注.txt." + killed + ".tmp", true},
        {"存档.txt.bak", true},
    };
    for (const auto& c : cases) writeFile(dir / c.name, {1, 2, 3});
    const std::filesystem::path folder = dir / ("存档.txt." + std::to_string(endedProcess()) + ".tmp");
    std::filesystem::create_directory(folder);

    const auto loaded = 存档::读取存档();
    EXPECT_EQ(loaded->存档数量, 1);
    for (const auto& c : cases) EXPECT_EQ(std::filesystem::exists(dir / c.name), c.kept) << c.name;
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << "only files are ours";
    EXPECT_TRUE(std::filesystem::exists(存档::文件()));
}

TEST_F(存档Test, StartUpLeavesTheWriteOfAnotherRunningGame) {
    const std::filesystem::path dir = 存档::文件().parent_path();
    // The process that started the tests runs: it stands for another game saving right now.
    const std::filesystem::path running = dir / ("存档.txt." + std::to_string(::getppid()) + ".tmp");
    writeFile(running, {1});
    writeFile(dir / "存档.txt.bak.new", {2});
    存档::读取存档();
    EXPECT_TRUE(std::filesystem::exists(running));
    EXPECT_TRUE(std::filesystem::exists(dir / "存档.txt.bak.new")) << "that game may be half way through its backup";
}

TEST_F(存档Test, ASaveWrittenByAnEarlierVersionStillLoads) {
    // Written before the save reader and writer were rewritten for speed: one
    // slot, opened, three days on, migrated once, a gift code claimed.
    writeFile(存档::文件(), readFile(GELHOLD_TEST_FIXTURES "/存档/旧版存档.txt"));
    const auto loaded = 存档::读取存档();
    ASSERT_EQ(loaded->存档数量, 1);
    EXPECT_EQ(loaded->当前存档索引, 0);
    const 玩家& slot = *loaded->存档数组[0];
    EXPECT_TRUE(slot.解锁);
    EXPECT_EQ(slot.存档时间, "2026-12-22 10:00:00");
    EXPECT_EQ(slot.游戏时间, 3);
    EXPECT_EQ(slot.精华, 1234);
    EXPECT_EQ(slot.宝石, 56);
    EXPECT_EQ(slot.食物(), 980);
    EXPECT_TRUE(slot.一次性礼包码.at("wpxk803"));
    EXPECT_EQ(slot.队伍.size(), 10u);
    EXPECT_EQ(slot.所在地形, slot.地形字典.at(1));
}

TEST_F(存档Test, FirstStartHasNoFileAndOneNewSlot) {
    const auto fresh = 存档::读取存档();
    EXPECT_EQ(fresh->存档数量, 1);
    EXPECT_EQ(fresh->当前存档索引, -1);
    EXPECT_FALSE(std::filesystem::exists(存档::文件())) << "reading never writes";
}

TEST_F(存档Test, AnUnreadableFileStopsWithItsPathAndIsLeftUntouched) {
    std::vector<std::uint8_t> bytes = 存档::编码(data());
    bytes.resize(bytes.size() / 2);
    writeFile(存档::文件(), bytes);
    const std::string message = failureOf([] { 存档::读取存档(); });
    EXPECT_THAT(message, HasSubstr("无法读取存档"));
    EXPECT_THAT(message, HasSubstr(存档::文件().string()));
    EXPECT_THAT(message, HasSubstr("字节"));
    EXPECT_EQ(readFile(存档::文件()), bytes);
}

TEST_F(存档Test, FilesThatParseButDoNotHoldASaveAreRefused) {
    struct Case {
        const char* what;
        std::function<std::vector<std::uint8_t>()> bytes;
        const char* message;
    } cases[] = {
        {"another record at the root", [] { return 序列化(*data().存档数组[0]); }, "应为 存档数据 的对象"},
        {"slot count that disagrees",
         [] {
             data().存档数量 = 3;
             auto bytes = 序列化(data());
             data().存档数量 = 1;
             return bytes;
         },
         "存档数据.存档数量：为 3，但有 1 个存档"},
        {"slot in use out of range",
         [] {
             data().当前存档索引 = 5;
             auto bytes = 序列化(data());
             data().当前存档索引 = 0;
             return bytes;
         },
         "当前存档索引：5 不在 -1 到 0 之间"},
        {"a terrain that is not the slot's own",
         [] {
             玩家& p = *data().存档数组[0];
             const auto own = p.所在地形;
             p.所在地形 = std::make_shared<地形属性>(*own);
             auto bytes = 序列化(data());
             p.所在地形 = own;
             return bytes;
         },
         "所在地形：不是该存档地形字典中的地形"},
        {"a slime with nine talents",
         [] {
             auto& talents = data().存档数组[0]->队伍[2]->天赋索引列表;
             const 天赋 last = talents.back();
             talents.pop_back();
             auto bytes = 序列化(data());
             talents.push_back(last);
             return bytes;
         },
         "队伍[2].天赋索引列表：应有 10 个天赋，有 9 个"},
    };
    for (const auto& c : cases) EXPECT_THAT(failureOf([&] { 存档::解码(c.bytes()); }), HasSubstr(c.message)) << c.what;
}

TEST_F(存档Test, BothReadersMakeTheSameRecordsOfASave) {
    data().更新存档数量();
    data().存档数组[1]->队伍.push_back(data().存档数组[0]->队伍[1]);  // one slime in two slots
    data().存档数组[0]->队伍[2]->临时状态.emplace();
    data().存档数组[0]->队伍[2]->临时状态->insert("攻击", 3);
    expectTheReadersAgree(存档::编码(data()), "a save of two slots");
    expectTheReadersAgree(readFile(GELHOLD_TEST_FIXTURES "/存档/旧版存档.txt"), "the save of an earlier version");
    const std::vector<std::uint8_t> bytes = 存档::编码(data());
    EXPECT_TRUE(序列化细节::按文件顺序读取<存档数据>(nrbf::indexRecords(bytes, 存档::架构())))
        << "a save of ours is read front to back, not again from the root";
}

// A chain of records, each owning the next.
struct 链节 {
    int 值 = 0;
    std::unique_ptr<链节> 下一节;

    template <class S, class V>
    static void 各字段(S& s, V&& v) {
        v("值", s.值);
        v("下一节", s.下一节);
    }
    static constexpr const char* 类名 = "链节";
};

// Our files list each object after the one that refers to it first; another
// writer may list them otherwise, and an object whose record lies behind
// the one that refers to it is filled all the same.
TEST_F(存档Test, ARecordListedBeforeItsOwnerIsReadAllTheSame) {
    链节 first;
    first.值 = 5;
    first.下一节 = std::make_unique<链节>();
    first.下一节->值 = 7;
    first.下一节->下一节 = std::make_unique<链节>();
    first.下一节->下一节->值 = 9;
    std::vector<std::uint8_t> bytes = 序列化(first);
    // The last two records, the second and the third link, change places:
    // each is its record type, id, layout id, value and a reference or a null.
    constexpr std::size_t second = 18, third = 14;
    const auto thirdAt = bytes.end() - 1 - third, secondAt = thirdAt - second;
    ASSERT_EQ(*secondAt, 1) << "a record of a class laid out before";
    ASSERT_EQ(*thirdAt, 1);
    std::rotate(secondAt, thirdAt, bytes.end() - 1);

    const nrbf::RecordIndex index = nrbf::indexRecords(bytes, 序列化细节::架构<链节>());
    const std::optional<链节> read = 序列化细节::按文件顺序读取<链节>(index);
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->下一节 && read->下一节->下一节);
    EXPECT_EQ(read->值, 5);
    EXPECT_EQ(read->下一节->值, 7);
    EXPECT_EQ(read->下一节->下一节->值, 9);
    EXPECT_FALSE(read->下一节->下一节->下一节);
    EXPECT_EQ(序列化(*read), 序列化(first)) << "the records are those written";
}

// The save is read through an index of its objects rather than their graph:
// a damaged save must be refused for the very reason, at the very byte, the
// graph reader gives, and one whose format still holds must either load or
// name what in it the game cannot use.
TEST_F(存档Test, ADamagedSaveIsRefusedAsItsGraphIs) {
    const std::vector<std::uint8_t> bytes = 存档::编码(data());
    // A hundred places spread over the file, a little apart for each mask.
    const std::size_t step = bytes.size() / 100;
    struct Damage {
        std::size_t first;
        std::uint8_t mask;
    };
    for (const Damage damage : {Damage{0, 0x01}, Damage{step / 3, 0x80}, Damage{step * 2 / 3, 0xFF}}) {
        for (std::size_t at = damage.first; at < bytes.size(); at += step) {
            std::vector<std::uint8_t> damaged = bytes;
            damaged[at] ^= damage.mask;
            std::string graphError;
            try {
                nrbf::readGraph(damaged, 存档::架构());
            } catch (const nrbf::FormatError& error) {
                graphError = error.what();
            }
            std::string saveError;
            try {
                存档::解码(damaged);
            } catch (const nrbf::FormatError& error) {
                saveError = error.what();
            } catch (const 存档内容错误& error) {
                EXPECT_THAT(error.what(), StartsWith("存档内容错误：存档数据")) << "byte " << at;
            }
            EXPECT_EQ(saveError, graphError) << "byte " << at << " ^ " << int{damage.mask};
            if (graphError.empty()) expectTheReadersAgree(damaged, fmt::format("byte {} ^ {}", at, damage.mask));
        }
    }
}

// Reading a save looks for cycles through references only where the types
// allow one; the save's classes never hold themselves, so a save is read
// once, without its graph.
TEST_F(存档Test, TheClassesOfASaveCannotLeadBackToThemselves) {
    EXPECT_FALSE(存档::架构().mayLeadToCycle("存档数据"));
}

TEST_F(存档Test, AnOwnedObjectReferencedTwiceIsRefused) {
    data().更新存档数量();
    序列化细节::写入器 writer;
    const nrbf::Value root = writer.值(data());
    writer.graph.setRoot(root.reference());
    // Point the second slot at the first slot's object.
    const nrbf::ClassView saveData = writer.graph.classObject(root.reference());
    const nrbf::ClassView list = writer.graph.classObject(saveData.member("存档数组").reference());
    const nrbf::ObjectId items = list.member("_items").reference();
    const nrbf::Value firstSlot = writer.graph.array(items).items[0];
    writer.graph.setValue(items, 1, firstSlot);
    const auto bytes = nrbf::writeGraph(writer.graph, 存档库名);
    EXPECT_THAT(failureOf([&] { 存档::解码(bytes); }), HasSubstr("被多处引用，但只能属于一处"));
}

}  // namespace
}  // namespace gelhold
