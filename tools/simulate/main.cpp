// gelhold_simulate: plays many seeded colonies on the game's own rules and
// tables, at full speed and without a window, and prints what they met.
#include <cstdint>
#include <exception>
#include <iostream>
#include <string_view>

#include <CLI/CLI.hpp>

#include "framework/services/提示接收者.h"
#include "framework/storage/PackagedResources.h"
#include "model/资源.h"
#include "tools/battle/无窗口战斗.h"
#include "模拟报告.h"
#include "表格警告.h"

namespace {

// The rules' messages to the player ("食物不足" …) would flood the report.
class 不显示提示 : public gelhold::提示接收者 {
public:
    void 显示(std::string_view) override {}
};

gelhold::模拟结果 simulate(const gelhold::模拟设置& settings) {
    gelhold::模拟结果 result;
    result.警告 = gelhold::表格警告();
    result.史莱姆 = gelhold::测量一级史莱姆(settings.史莱姆样本, settings.种子);
    for (int i = 0; i < settings.殖民地数; ++i)
        // Colony i replays alone with seed + i.
        result.殖民地.push_back(
            gelhold::模拟玩家::玩(settings.天数, settings.种子 + static_cast<std::uint64_t>(i), settings.战斗帧数上限));
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"gelhold_simulate — plays seeded colonies on the game's own rules and prints a balance report"};
    gelhold::模拟设置 settings;
    settings.资源目录 = GELHOLD_SOURCE_DATA_DIR;
    settings.模板目录 = GELHOLD_SOURCE_DATA_DIR;
    app.add_option("--colonies", settings.殖民地数, "how many colonies to play")->check(CLI::Range(1, 100000));
    app.add_option("--days", settings.天数, "the last day each colony plays")->check(CLI::Range(1, 100000));
    app.add_option("--seed", settings.种子, "colony i plays with seed + i");
    app.add_option("--slimes", settings.史莱姆样本, "level-1 slimes measured per talent")->check(CLI::Range(1, 100000));
    app.add_option("--resources", settings.资源目录, "the game's resource directory, holding xml/")
        ->check(CLI::ExistingDirectory);
    CLI11_PARSE(app, argc, argv);

    不显示提示 quiet;
    gelhold::设置提示接收者(&quiet);
    try {
        gelhold::PackagedResources::setRoot(settings.资源目录);
        gelhold::资源::单例().读取数据表();
        // The tables are read once, above; from here on the resource directory
        // is the game's own, for the battle panel's templates.
        const gelhold::无窗口战斗 battles(settings.模板目录);
        gelhold::打印报告(std::cout, settings, simulate(settings));
    } catch (const std::exception& e) {
        std::cerr << "gelhold_simulate: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
