#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/HeadlessDriver.h"
#include "app/QuitSignals.h"

namespace gelhold {

class SdlPlatform;

struct GameOptions {
    bool headless = false;
    std::string script;  // headless: commands from this file instead of standard input
    std::optional<std::uint64_t> seed;
    std::filesystem::path dataDir;
    std::filesystem::path configDir;
    std::string clock;
    std::filesystem::path resources;
};

// The whole game in one process: settings and preferences, the platform,
// the first scene with its entry component, and the frame loop, in a window
// or under the automation driver.
class Game : public FrameHost {
public:
    explicit Game(const GameOptions& options);
    ~Game() override;

    // Runs until the player quits; returns the exit code. A normal end lets
    // the screens keep what the player did; one that stopped on an error
    // keeps the last good save instead.
    int run();

    void runFrame() override;
    void screenshot(const std::string& file) override;
    bool quitRequested() const override;

private:
    int runWindow();
    int runHeadless();
    // The start-up object with the rewarded-video glue; a setting it cannot use stops the game here.
    void createEntry();
    // The first frame starts the game; a table or save that cannot be read stops it here.
    bool startUp(std::ostream& report);
    void showError(const std::string& title, const std::string& message);

    GameOptions options_;
    std::unique_ptr<SdlPlatform> platform_;
    QuitSignals quitSignals_;
};

// Makes every component class that templates name known to the template loader.
void registerGameComponents();

// $XDG_CONFIG_HOME/gelhold, else ~/.config/gelhold.
std::filesystem::path defaultConfigDirectory();

}  // namespace gelhold
