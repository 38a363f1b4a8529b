#include "app/Game.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/ResourceDirectory.h"
#include "app/运行游戏.h"
#include "battle/组件注册.h"
#include "explore/gg.h"
#include "explore/组件注册.h"
#include "explore/桌面激励视频.h"
#include "framework/core/Log.h"
#include "framework/storage/DeviceClock.h"
#include "framework/scene/AsyncLoads.h"
#include "framework/scene/Engine.h"
#include "framework/storage/PackagedResources.h"
#include "framework/storage/PersistentData.h"
#include "framework/storage/UserDirectory.h"
#include "framework/storage/Preferences.h"
#include "framework/core/Random.h"
#include "framework/storage/Settings.h"
#include "framework/platform/SdlDrawTarget.h"
#include "framework/platform/RasterCache.h"
#include "framework/platform/SdlPlatform.h"
#include "framework/panels/提示.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Image.h"
#include "framework/ui/SceneLayout.h"
#include "framework/ui/Text.h"
#include "manage/组件注册.h"
#include "model/存档.h"

namespace gelhold {

void registerGameComponents() {
    注册提示组件();
    注册探索组件();
    注册战斗组件();
    注册管理组件();
}

namespace {

constexpr float kHeadlessFrame = 1.0f / 60;

// Up to an hour: anything longer is a slip of the keyboard, and no player would
// ever watch it to the end.
float videoSeconds() { return Settings::instance().number("激励视频时长", 5, 0, 3600); }

}  // namespace

std::filesystem::path defaultConfigDirectory() { return userDirectory("XDG_CONFIG_HOME", ".config", "config"); }

Game::Game(const GameOptions& options) : options_(options) {
    存档::准备写入();
    // Headless, the diagnostic lines are the driver's to hand out (its command `log`).
    if (options_.headless) {
        Log::keepLines(true);
        提示::保留记录(true);
    }
    PackagedResources::setRoot(options_.resources.empty() ? findResourceDirectory() : options_.resources);
    PersistentData::setRoot(options_.dataDir.empty() ? PersistentData::defaultRoot() : options_.dataDir);
    if (options_.configDir.empty()) options_.configDir = defaultConfigDirectory();
    RasterCache::setDirectory(options_.cacheDir.empty() ? RasterCache::defaultDirectory() : options_.cacheDir);
    Preferences::instance().open(options_.configDir);
    Settings::instance().load(PackagedResources::root() / "settings.xml", options_.configDir / "settings.xml");
    if (options_.seed) engineRandom().seed(*options_.seed);
    if (!options_.clock.empty()) DeviceClock::fix(options_.clock);
    registerGameComponents();

    SdlPlatformOptions platform;
    platform.headless = options_.headless;
    // Headless runs stay silent: the dummy sound driver keeps real time, which would make runs differ.
    platform.audio = !options_.headless;
    platform.fontFile = Settings::instance().get("字体", platform.fontFile.string());
    platform_ = std::make_unique<SdlPlatform>(platform);
}

void Game::createEntry() {
    SceneObject& entry = Scene::current().createRoot("运行游戏");
    gg& glue = entry.addComponent<gg>();
    glue.设置服务(std::make_unique<桌面激励视频>(videoSeconds()));
    entry.addComponent<运行游戏>();
}

// The scene goes before the platform it draws with, and before the managers
// that its components talk to as they go.
Game::~Game() { Engine::instance().shutdown(); }

bool Game::quitRequested() const { return Engine::instance().quitRequested() || QuitSignals::received(); }

void Game::runFrame() { Engine::instance().frame(kHeadlessFrame, {}, nullptr); }

void Game::drawnFrame() {
    Engine::instance().frame(kHeadlessFrame, {}, &platform_->drawTarget());
    platform_->present();
}

void Game::screenshot(const std::string& file) {
    SceneLayout::layout(Scene::current());
    SceneLayout::draw(Scene::current(), platform_->drawTarget());
    platform_->screenshot(file);
}

bool Game::startUp(std::ostream& report) {
    try {
        createEntry();
        runFrame();
        return true;
    } catch (const std::exception& e) {
        report << e.what();
        return false;
    }
}

int Game::run() {
    const int code = options_.headless ? runHeadless() : runWindow();
    if (code != 0) return code;
    // No command will ask for lines now: what the last saves report goes to
    // standard error, and a close that loses what was played is no success.
    Log::keepLines(false);
    const int failed = 存档::失败次数();
    Engine::instance().announceQuit();
    return 存档::失败次数() == failed ? 0 : 1;
}

int Game::runHeadless() {
    std::ostringstream problem;
    if (!startUp(problem)) {
        // No command will ask for them now: what the first frame logged goes out before the error.
        Log::keepLines(false);
        std::cerr << "gelhold: " << problem.str() << '\n';
        std::cout << nlohmann::json{{"ok", false}, {"error", problem.str()}}.dump() << std::endl;
        return 1;
    }
    if (options_.quitAfterFirstFrame) return showFirstFrame();
    HeadlessDriver driver(*this);
    if (options_.script.empty()) return driver.run(std::cin, std::cout);
    std::ifstream script(options_.script);
    if (!script) {
        std::cerr << "gelhold: 无法打开脚本 " << options_.script << '\n';
        return 1;
    }
    return driver.run(script, std::cout);
}

// Frames drawn as a window draws them until the title page has loaded: the
// first frame a window would show, without one.
int Game::showFirstFrame() {
    do {
        Engine::instance().frame(kHeadlessFrame, {}, &platform_->drawTarget());
        platform_->present();
    } while (AsyncLoads::instance().pending() > 0 && !quitRequested());
    return 0;
}

// A page of its own over everything else, so the player reads what went
// wrong; it stays until the window is closed.
void Game::showError(const std::string& title, const std::string& message) {
    for (const auto& root : Scene::current().roots()) root->setActive(false);
    SceneObject& page = Scene::current().createRoot("错误");
    page.addComponent<Canvas>();
    page.addComponent<Image>().color = {0.07f, 0.06f, 0.18f, 1};
    SceneObject& text = page.addChild("错误信息");
    text.rect.anchorMin = {0.08f, 0.2f};
    text.rect.anchorMax = {0.92f, 0.8f};
    text.rect.sizeDelta = {0, 0};
    Text& label = text.addComponent<Text>();
    label.text = title + "\n\n" + message;
    label.fontSize = 40;
    label.color = {1, 0.97f, 0.9f, 1};
    label.alignment = TextAnchor::MiddleCenter;
    while (!quitRequested()) {
        windowFrame();
        if (options_.quitAfterFirstFrame) break;
        rest();
    }
}

void Game::windowFrame() {
    const std::vector<InputEvent> input = platform_->pollInput();
    Engine::instance().frame(platform_->frameSeconds(), input, &platform_->drawTarget());
    platform_->present();
}

void Game::rest() { platform_->rest(Engine::instance().secondsOfRest()); }

int Game::runWindow() {
    platform_->frameSeconds();
    bool started = false;
    while (!quitRequested()) {
        try {
            if (!started) createEntry();
            windowFrame();
        } catch (const std::exception& e) {
            std::cerr << "gelhold: " << e.what() << '\n';
            showError(started ? "gelhold 出错了" : "gelhold 无法启动", e.what());
            return 1;
        }
        started = true;
        if (options_.quitAfterFirstFrame && AsyncLoads::instance().pending() == 0) break;
        rest();
    }
    return 0;
}

}  // namespace gelhold
