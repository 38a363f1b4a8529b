// What one whole battle costs headless: the starting colony (what a new save
// slot gets) against the enemy of the first enemy card it turns, the
// player's side played by the scripted player, 1/60 s frames, no drawing.
// Beside it, the same number of frames of a battle panel standing still
// (the board built, the player's turn open and nobody acting), so the
// difference is what the routines and the rules cost over the frame loop and
// the layout.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "battle/战斗.h"
#include "framework/core/Random.h"
#include "framework/panels/UI.h"
#include "framework/scene/Engine.h"
#include "model/卡牌.h"
#include "model/存档数据.h"
#include "model/敌人生成规则.h"
#include "model/玩家.h"
#include "model/翻牌结算.h"
#include "model/资源.h"
#include "tools/battle/无窗口战斗.h"
#include "tools/battle/脚本战斗.h"

namespace gelhold {
namespace {

constexpr std::uint64_t kSeed = 20261222;
// Ten minutes of game time; a battle of the starting colony takes far less.
constexpr int kFrameLimit = 60 * 60 * 10;

struct 对手 {
    const 敌人生成规则* rule;
    std::shared_ptr<地形属性> terrain;
};

// A new slot with the generator seeded, so every call makes the same colony
// and leads to the same battle: its cards are turned in order, as the main
// page turns them, up to the first enemy; with none among the ten, rule 0 on
// the slot's own terrain.
对手 新开局() {
    engineRandom().seed(kSeed);
    资源& r = 资源::单例();
    r.存档数据 = std::make_unique<存档数据>();
    r.存档数据->当前存档索引 = 0;
    玩家& wj = r.玩家();
    for (auto& card : wj.卡牌数组) {
        if (!card) continue;
        const 翻牌结果 turned = 翻开卡牌(wj, *card);
        if (turned.结果 == 翻牌结果::种类::敌人) return {turned.敌人规则, card->d};
    }
    return {&r.敌人生成规则字典.at(0), wj.所在地形};
}

void 帧() { Engine::instance().frame(1.0f / 60, {}, nullptr); }

void BM_Battle(benchmark::State& state) {
    脚本战斗::结果 last;
    for (auto _ : state) {
        state.PauseTiming();
        const 对手 enemy = 新开局();
        state.ResumeTiming();
        last = 脚本战斗::打一场(*enemy.rule, enemy.terrain, kFrameLimit);
    }
    state.counters["frames"] = last.帧数;
    state.counters["won"] = last.结局 == 脚本战斗::战果::胜利;
}

// The frames of one battle, played once for the baseline.
int 一场的帧数() {
    static const int frames = [] {
        const 对手 enemy = 新开局();
        return 脚本战斗::打一场(*enemy.rule, enemy.terrain, kFrameLimit).帧数;
    }();
    return frames;
}

void BM_PanelStandingStill(benchmark::State& state) {
    const int frames = 一场的帧数();
    const 对手 enemy = 新开局();
    脚本战斗::开战(*enemy.rule, enemy.terrain);
    const auto waits = [] {
        const 战斗* b = UI::单例().获取面板<战斗>(战斗::路径);
        return b != nullptr && b->操作回合状态 == 1 && !b->回合进行中();
    };
    while (!waits()) 帧();
    for (auto _ : state)
        for (int i = 0; i < frames; ++i) 帧();
    state.counters["frames"] = frames;
    UI::单例().隐藏面板(战斗::路径);
    帧();
}

BENCHMARK(BM_Battle)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_PanelStandingStill)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
}  // namespace gelhold

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    {
        gelhold::无窗口战斗 battles(GELHOLD_SOURCE_DATA_DIR);
        gelhold::资源::单例().读取数据表();
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
