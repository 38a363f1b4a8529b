/*
 * Reads the command line and takes one of two paths. CLI11 writes each argument into the options
 * struct or the file name it was bound to, so both are read only after the parse. The save-dump
 * subcommand returns before a Game is constructed; otherwise a Game is built from the options and
 * the result of its run() is the exit code.
 */
#include <charconv>
#include <cstdint>
#include <iostream>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

#include "app/Game.h"
#include "app/SaveDump.h"

namespace {

// A whole number from 0 to 2^64 − 1, written out: the conversion alone would
// wrap a negative seed and clamp one too large, each to another game.
const CLI::Validator kSeed(
    [](std::string& text) -> std::string {
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars accepts no leading blank, plus or minus here, and the end test refuses what
        // follows the digits: "12x" converts to 12 but stops at the x. An empty result tells CLI11
        // that the value is valid.
        if (error == std::errc() && end == text.data() + text.size()) return {};
        return "种子应为 0 到 18446744073709551615 之间的整数：" + text;
    },
    "UINT64");

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"gelhold — 史莱姆殖民地回合制策略游戏"};
    app.set_version_flag("--version", std::string("gelhold ") + GELHOLD_VERSION);
    gelhold::GameOptions options;
    app.add_flag("--headless", options.headless, "不开窗口，从脚本或标准输入读取自动化命令");
    app.add_option("--script", options.script, "自动化命令文件（与 --headless 一起用）")->check(CLI::ExistingFile);
    app.add_option("--seed", options.seed, "用固定种子初始化随机数（可重现的一局）")->check(kSeed);
    app.add_option("--data-dir", options.dataDir, "存档目录（默认 $XDG_DATA_HOME/gelhold）");
    app.add_option("--config-dir", options.configDir, "偏好与设置目录（默认 $XDG_CONFIG_HOME/gelhold）");
    app.add_option("--cache-dir", options.cacheDir, "绘制好的图片缓存目录（默认 $XDG_CACHE_HOME/gelhold）");
    app.add_flag("--quit-after-first-frame", options.quitAfterFirstFrame, "画出标题页的第一帧后立即退出（用于测量启动时间）");
    app.add_option("--clock", options.clock, "把设备时钟固定在某一刻，\"YYYY-MM-DD HH:MM:SS\"");
    app.add_option("--resources", options.resources, "游戏资源目录（默认：安装目录或源码树中的 data/）")
        ->check(CLI::ExistingDirectory);

    std::string dumpFile;
    CLI::App* dump = app.add_subcommand("save-dump", "把存档文件打印成 JSON");
    dump->add_option("FILE", dumpFile, "存档文件")->required();

    // The macro returns from main itself for --help, --version or a bad argument, so nothing below
    // runs then.
    CLI11_PARSE(app, argc, argv);
    if (dump->parsed()) return gelhold::saveDump(dumpFile, std::cout, std::cerr);
    try {
        gelhold::Game game(options);
        return game.run();
    } catch (const std::exception& e) {
        std::cerr << "gelhold: " << e.what() << '\n';
        return 1;
    }
}
