// The save file of the real game across restarts: a slot unlocked before any
// is opened or after one was, a write over the file-size limit, and what
// killed writes leave.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "游戏测试.h"

namespace gelhold {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using json = nlohmann::json;

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The scene object named name in a dumped tree, or null.
const json* find(const json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    if (!node.contains("children")) return nullptr;
    for (const auto& child : node["children"])
        if (const json* found = find(child, name)) return found;
    return nullptr;
}

class 存档E2ETest : public 游戏测试 {
protected:
    void SetUp() override {
        游戏测试::SetUp();
        存档目录 = 数据 / "vopra";
    }

    // From the title page into slot 0's main page, then back, which saves.
    static void 玩一天(游戏进程& g) {
        打开存档列表(g);
        g.必须("click-item UI/存档/选择存档 存档列表 0 载入按钮");
        g.必须("frames 4");
        g.必须("click-item UI/主页/主页 翻牌列表 0");
        g.必须("frames 2");
        g.必须("click UI/主页/主页 6");
        g.必须("frames 2");
    }

    static std::vector<std::string> 消息(游戏进程& g) { return g.必须("toasts")["toasts"]; }

    // Started under a file-size limit, which the game keeps; this process,
    // which writes nothing meanwhile, drops it at once.
    std::unique_ptr<游戏进程> 限制下启动(rlim_t limit) const {
        struct sigaction inherited {};
        ::sigaction(SIGXFSZ, nullptr, &inherited);
        EXPECT_EQ(inherited.sa_handler, SIG_DFL) << "the game must not be started with the signal already ignored";
        rlimit normal{};
        ::getrlimit(RLIMIT_FSIZE, &normal);
        rlimit lowered = normal;
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
        auto g = std::make_unique<游戏进程>(数据, 配置, 7);
        ::setrlimit(RLIMIT_FSIZE, &normal);
        return g;
    }

    std::vector<std::string> 存档目录的文件() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(存档目录))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path 存档目录;
};

TEST_F(存档E2ETest, ASlotUnlockedByVideoBeforeAnyIsOpenedOutlastsARestart) {
    auto g = 启动();
    打开存档列表(*g);
    g->必须("click-item UI/存档/选择存档 存档列表 1 载入按钮");
    g->必须("frames 6");
    EXPECT_THAT(消息(*g), Not(Contains(HasSubstr("存档失败"))));
    EXPECT_EQ(g->必须("state")["存档数据"]["存档数量"], 2);
    EXPECT_EQ(g->退出(), 0);

    auto again = 启动();
    const json data = again->必须("state")["存档数据"];
    EXPECT_EQ(data["存档数量"], 2);
    EXPECT_EQ(data["当前存档索引"], -1) << "still no slot opened";
    打开存档列表(*again);
    const json tree = again->必须("dump UI/存档/选择存档")["tree"];
    const json* list = find(tree, "存档列表");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->value("children", json::array()).size(), 3u) << "two slots and the unlocking entry";
    EXPECT_EQ(again->退出(), 0);
}

TEST_F(存档E2ETest, UnlockingASlotAfterARestartLeavesTheSaveTimeOfTheSlotLastPlayed) {
    auto first = 启动("2026-12-22 10:00:00");
    玩一天(*first);
    const json played = first->必须("state")["存档数据"]["存档数组"][0];
    EXPECT_EQ(first->退出(), 0);

    auto again = 启动("2026-12-23 18:30:00");
    EXPECT_EQ(again->必须("state")["存档数据"]["当前存档索引"], 0) << "the slot last opened is still in use";
    打开存档列表(*again);
    again->必须("click-item UI/存档/选择存档 存档列表 1 载入按钮");
    again->必须("frames 6");
    const json data = again->必须("state")["存档数据"];
    EXPECT_EQ(data["存档数量"], 2);
    EXPECT_EQ(data["存档数组"][0]["存档时间"], played["存档时间"]) << "slot 0 was not played";
    EXPECT_EQ(again->退出(), 0);
}

TEST_F(存档E2ETest, AWriteOverTheFileSizeLimitFailsWithAMessageAndTheGameGoesOn) {
    auto first = 启动();
    玩一天(*first);
    EXPECT_EQ(first->退出(), 0);
    const std::string saved = readAll(存档目录 / "存档.txt");
    // Room for the game's other files (its preferences, its standard error), not for a save.
    constexpr rlim_t kLimit = 16384;
    ASSERT_GT(saved.size(), kLimit) << "the limit must cut the save short";

    auto limited = 限制下启动(kLimit);
    limited->必须("frames 3");
    玩一天(*limited);
    EXPECT_THAT(消息(*limited), Contains("存档失败，上一次的存档仍然完好：文件超过了系统允许的大小"));
    EXPECT_THAT(面板(*limited), Contains("UI/主页/主页")) << "返回 stays undone, to be tried again";
    // Closing saves once more, in vain: that is said, and is no success.
    limited->预期非零退出();
    EXPECT_EQ(limited->退出(), 1) << "the game was not killed by the limit";
    EXPECT_THAT(limited->标准错误(), AllOf(HasSubstr("存档失败：无法写入 "), HasSubstr(std::strerror(EFBIG))));
    EXPECT_EQ(readAll(存档目录 / "存档.txt"), saved);
    EXPECT_THAT(存档目录的文件(), ElementsAre("存档.txt", "存档.txt.bak")) << "the cut-short file is gone";
}

// The preferences and the pictures' cache are written before any save: a
// limit of no bytes at all makes those writes fail, not end the game.
TEST_F(存档E2ETest, AFileSizeLimitOfNothingDoesNotEndStartUp) {
    auto g = 限制下启动(0);
    g->必须("frames 3");
    EXPECT_THAT(面板(*g), Contains("UI/首页/首页"));
    EXPECT_EQ(g->退出(), 0);
}

TEST_F(存档E2ETest, StartUpClearsWhatAKilledSaveLeftAndKeepsOtherFiles) {
    // A game killed while saving: its process is gone, its files are not.
    const pid_t killed = ::fork();
    if (killed == 0) ::_exit(0);
    ::waitpid(killed, nullptr, 0);
    std::filesystem::create_directories(存档目录);
    const std::string temporary = "存档.txt." + std::to_string(killed) + ".tmp";
    for (const std::string& name : {temporary, std::string("存档.txt.bak.new"), std::string("存档.txt.notes.tmp")})
        std::ofstream(存档目录 / name) << "half a save";
    auto g = 启动();
    EXPECT_THAT(存档目录的文件(), ElementsAre("存档.txt.notes.tmp"));
    EXPECT_EQ(g->退出(), 0);
}

}  // namespace
}  // namespace gelhold
