/*
 * Starts the game with a fixed seed and clock in a temporary folder, then plays it through text
 * commands to the driver. The current screen is recorded only after the commands leading to it
 * have run, and a failed start or a backward request throws.
 */
#include "GameSession.h"

#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include "model/卡牌.h"
#include "model/存档数据.h"
#include "model/玩家.h"
#include "model/资源.h"

namespace gelhold {

namespace {

// Gives the list index of the first unturned card of type 4 to 6: with unturned types 1, 5, 4 it
// returns 1.
int enemyCard() {
    const 玩家& p = *资源::单例().存档数据->当前存档();
    for (std::size_t i = 0; i < p.卡牌数组.size(); ++i) {
        const int type = p.卡牌数组[i]->类型->索引;
        if (type >= 4 && type <= 6 && !p.卡牌数组[i]->翻开) return static_cast<int>(i);
    }
    throw std::runtime_error("the first row of cards holds no enemy");
}

}  // namespace

// The process id in the folder name keeps simultaneous runs apart.
GameSession::GameSession(bool headless)
    : dir_(std::filesystem::temp_directory_path() / ("gelhold-bench-" + std::to_string(getpid()))) {
    GameOptions o;
    o.headless = headless;
    o.seed = 7;
    o.dataDir = dir_ / "data";
    o.configDir = dir_ / "config";
    o.clock = "2026-01-01 12:00:00";
    o.resources = GELHOLD_SOURCE_DATA_DIR;
    game_ = std::make_unique<Game>(o);
    driver_ = std::make_unique<HeadlessDriver>(*game_);
    std::ostringstream problem;
    if (!game_->startUp(problem)) throw std::runtime_error(problem.str());
    run("frames 3");
}

GameSession::~GameSession() {
    // The driver refers to the game, so it goes first; the folder is removed once the game is
    // gone.
    driver_.reset();
    game_.reset();
    std::filesystem::remove_all(dir_);
}

void GameSession::run(const std::string& command) { driver_->execute(command); }

void GameSession::reach(Screen wanted) {
    // The steps fall through, so a single call can go from the title to the battle.
    if (screen_ == Screen::Title && wanted != Screen::Title) {
        run("click UI/首页/首页 0");
        run("frames 3");
        run("click-item UI/存档/选择存档 存档列表 0 载入按钮");
        run("frames 4");
        screen_ = Screen::Main;
    }
    if (screen_ == Screen::Main && wanted == Screen::Battle) {
        run("click-item UI/主页/主页 翻牌列表 " + std::to_string(enemyCard()));
        // The board is built row by row; then the first turn waits for the player.
        run("wait 3");
        screen_ = Screen::Battle;
    }
    if (screen_ != wanted) throw std::logic_error("the session only moves forward");
}

}  // namespace gelhold
