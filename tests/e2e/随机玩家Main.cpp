// The long random game, for anyone to run (tools/random-player.sh builds and runs it):
//   random_player [--actions N] [--seeds K] [--first-seed S] [--binary GELHOLD] [gtest flags]
// plays N actions in all, shared out over K seeds from S on, one test per seed,
// and exits non-zero when any run crashed, hung, exited non-zero or was reported
// by a sanitizer, or (for runs too short) did not reach every screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "随机玩家.h"

namespace {

class 长局 : public ::testing::Test {
public:
    长局(std::uint64_t seed, int actions) : seed_(seed), actions_(actions) {}
    void TestBody() override { gelhold::玩一局(seed_, actions_); }

private:
    std::uint64_t seed_;
    int actions_;
};

struct 参数 {
    long actions = 20000;
    long seeds = 5;
    long firstSeed = 1000;
};

long 数(std::string_view flag, const char* text) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < 0) {
        std::cerr << flag << " 应为非负整数：" << text << "\n";
        std::exit(2);
    }
    return v;
}

参数 读参数(int argc, char** argv) {
    参数 p;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc) {
            std::cerr << "参数 " << flag << " 缺少值\n";
            std::exit(2);
        }
        const char* value = argv[++i];
        if (flag == "--actions") p.actions = 数(flag, value);
        else if (flag == "--seeds") p.seeds = 数(flag, value);
        else if (flag == "--first-seed") p.firstSeed = 数(flag, value);
        else if (flag == "--binary") gelhold::游戏进程::程序 = value;
        else {
            std::cerr << "未知参数：" << flag << "\n";
            std::exit(2);
        }
    }
    if (p.seeds == 0) p.seeds = 1;
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const 参数 p = 读参数(argc, argv);
    for (long s = 0; s < p.seeds; ++s) {
        const auto seed = static_cast<std::uint64_t>(p.firstSeed + s);
        // The first seeds take what does not divide evenly.
        const int actions = static_cast<int>(p.actions / p.seeds + (s < p.actions % p.seeds ? 1 : 0));
        ::testing::RegisterTest("随机玩家", ("种子" + std::to_string(seed)).c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                [=]() -> ::testing::Test* { return new 长局(seed, actions); });
    }
    return RUN_ALL_TESTS();
}
