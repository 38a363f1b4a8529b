#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/Game.h"
#include "app/HeadlessDriver.h"

namespace gelhold {

// The real game on one seed and a fresh data folder, moved forward from
// screen to screen as a player would tap: the title page, the main page of a
// new colony, its first battle. Headless, or in a window of the display.
class GameSession {
public:
    enum class Screen { Title, Main, Battle };

    explicit GameSession(bool headless);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Game& game() { return *game_; }
    // Moves on to the screen; the session never goes back.
    void reach(Screen wanted);

private:
    void run(const std::string& command);

    std::filesystem::path dir_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<HeadlessDriver> driver_;
    Screen screen_ = Screen::Title;
};

}  // namespace gelhold
