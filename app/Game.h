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
    // Rasterised sprites kept for the next start; empty: $XDG_CACHE_HOME/gelhold.
    std::filesystem::path cacheDir;
    std::string clock;
    std::filesystem::path resources;
    // Leave once the first frame of the title page is shown (headless: drawn), as a start-up measurement needs.
    bool quitAfterFirstFrame = false;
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

    // The first frame starts the game; a table or save that cannot be read stops it here.
    bool startUp(std::ostream& report);
    void runFrame() override;
    // One frame of 1/60 s drawn and shown, as a window's loop makes it (the benchmarks).
    void drawnFrame();
    // One turn of the window's loop: the input, a frame of real time, the frame
    // shown; then rest() until something can change what is shown.
    void windowFrame();
    void rest();
    SdlPlatform& platform() { return *platform_; }
    void screenshot(const std::string& file) override;
    bool quitRequested() const override;

private:
    int runWindow();
    int runHeadless();
    int showFirstFrame();
    // The start-up object with the rewarded-video glue; a setting it cannot use stops the game here.
    void createEntry();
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
