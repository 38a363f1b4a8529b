#include <cstdint>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/ResourceDirectory.h"
#include "framework/PackagedResources.h"
#include "framework/Random.h"
#include "model/资源.h"

namespace {

struct Options {
    std::optional<std::uint64_t> seed;
    std::string resources;
};

// Loads every table, so that a broken table is reported before anything runs.
int loadTables() {
    gelhold::资源& tables = gelhold::资源::单例();
    tables.初始化资源();
    std::cout << fmt::format("数据表已载入：{} 种地形，{} 种天赋，{} 个技能组，{} 个抽卡池，{} 条敌人规则\n",
                             tables.地形字典.size(), tables.天赋生成规则字典.size(), tables.技能字典.size(),
                             tables.ckDic.size(), tables.敌人生成规则字典.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"gelhold — 史莱姆殖民地回合制策略游戏"};
    app.set_version_flag("--version", std::string("gelhold ") + GELHOLD_VERSION);
    Options options;
    app.add_option("--seed", options.seed, "用固定种子初始化随机数（可重现的一局）");
    app.add_option("--resources", options.resources, "游戏资源目录（默认：安装目录或源码树中的 data/）")
        ->check(CLI::ExistingDirectory);
    CLI11_PARSE(app, argc, argv);

    try {
        gelhold::PackagedResources::setRoot(options.resources.empty() ? gelhold::findResourceDirectory()
                                                                      : std::filesystem::path(options.resources));
        if (options.seed) gelhold::engineRandom().seed(*options.seed);
        return loadTables();
    } catch (const std::exception& error) {
        std::cerr << "gelhold: " << error.what() << '\n';
        return 1;
    }
}
