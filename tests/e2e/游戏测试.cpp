#include "游戏测试.h"

#include <algorithm>

namespace gelhold {

void 游戏测试::SetUp() {
    // A parameterised test's name holds a slash; the directory stays one level deep.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    根 = 临时目录(name);
    数据 = 根 / "data";
    配置 = 根 / "config";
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

nlohmann::json 游戏测试::玩家(游戏进程& g) { return g.必须("state")["玩家"]; }

std::vector<std::string> 游戏测试::面板(游戏进程& g) {
    std::vector<std::string> paths;
    const nlohmann::json answer = g.必须("panels");
    for (const auto& p : answer["panels"]) paths.push_back(p["path"]);
    return paths;
}

}  // namespace gelhold
