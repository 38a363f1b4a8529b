/*
 * Gives each end-to-end test its own directories and the real game running on them. 启动 starts a
 * process, the tap helpers send driver commands and let frames pass until the wanted page is
 * there, and the state comes back as JSON that the readers narrow to a slot or a table row. The
 * directories last as long as the test, so a second process finds what the first one saved.
 */
#include "游戏测试.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>

#include "model/存档.h"
#include "model/存档数据.h"

namespace gelhold {

void 游戏测试::SetUp() {
    // A parameterised test's name holds a slash; the directory stays one level deep.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    根 = 临时目录(name);
    数据 = 根 / "data";
    配置 = 根 / "config";
    // Written before any game starts, since the settings have to be there for the first process.
    写入测试设置(配置);
}

void 游戏测试::TearDown() { std::filesystem::remove_all(根); }

std::unique_ptr<游戏进程> 游戏测试::启动(const std::string& clock) {
    auto game = std::make_unique<游戏进程>(数据, 配置, 7, clock);
    game->必须("frames 3");
    return game;
}

void 游戏测试::打开存档列表(游戏进程& g) {
    g.必须("click UI/首页/首页 0");
    g.必须("frames 3");
}

void 游戏测试::进入存档(游戏进程& g, int slot) {
    打开存档列表(g);
    g.必须("click-item UI/存档/选择存档 存档列表 " + std::to_string(slot) + " 载入按钮");
    g.必须("frames 4");
}

nlohmann::json 游戏测试::状态(游戏进程& g) { return g.必须("state"); }

const nlohmann::json& 游戏测试::当前存档(const nlohmann::json& state) {
    // Static, because the function returns a reference and a local null would be gone.
    static const nlohmann::json none;
    const nlohmann::json& data = state.at("存档数据");
    const int inUse = data.at("当前存档索引");
    return inUse < 0 ? none : data.at("存档数组").at(static_cast<std::size_t>(inUse));
}

nlohmann::json 游戏测试::玩家(游戏进程& g) { return 当前存档(状态(g)); }

const nlohmann::json& 游戏测试::表行(const nlohmann::json& state, const std::string& table, const nlohmann::json& key) {
    return state.at(table).at(key.get<std::string>());
}

std::vector<std::string> 游戏测试::面板(游戏进程& g) {
    std::vector<std::string> paths;
    const nlohmann::json answer = g.必须("panels");
    for (const auto& p : answer["panels"]) paths.push_back(p["path"]);
    return paths;
}

nlohmann::json 游戏测试::存档中的玩家(const std::filesystem::path& dataDir) {
    游戏进程 reader(dataDir, 配置, 7);
    const nlohmann::json slots = reader.必须("state")["存档数据"]["存档数组"];
    EXPECT_EQ(reader.退出(), 0);
    return slots.empty() ? nlohmann::json() : slots[0];
}

std::filesystem::path 游戏测试::复制数据(const std::string& name) const {
    const auto copy = 根 / name;
    std::filesystem::copy(数据, copy, std::filesystem::copy_options::recursive);
    return copy;
}

void 游戏测试::改写存档(const std::function<void(gelhold::玩家&)>& change) {
    {
        // The block makes sure the game has ended before its save is read and replaced.
        auto g = 启动();
        进入存档(*g);
        ASSERT_EQ(g->退出(), 0);
    }
    const auto file = 数据 / "vopra" / "存档.txt";
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    in.close();
    const std::unique_ptr<存档数据> save = 存档::解码(bytes);
    ASSERT_FALSE(save->存档数组.empty());
    // The change works on the decoded object, and encoding it again keeps the file in the game's
    // own format.
    change(*save->存档数组[0]);
    const std::vector<std::uint8_t> out = 存档::编码(*save);
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(out.data()),
                                                                 static_cast<std::streamsize>(out.size()));
}

int 关闭(游戏进程& g, 关法 how) {
    switch (how) {
        // Nothing to do here: 退出 below sends the quit. In the other two cases the game has already
        // ended and 退出 only repeats its code.
        case 关法::退出命令: break;
        case 关法::终止信号: g.发信号(SIGTERM); break;
        case 关法::输入结束: g.关闭输入(); break;
    }
    return g.退出();
}

}  // namespace gelhold
