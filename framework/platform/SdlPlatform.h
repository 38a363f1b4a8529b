#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/scene/Engine.h"
#include "framework/services/Platform.h"
#include "framework/platform/PictureKind.h"
#include "framework/platform/PixelFrame.h"

union SDL_Event;

namespace gelhold {

class LinkOpener;
class SdlAudioDevice;
class SdlDrawTarget;
class SdlInput;
class SdlScreen;
class SdlSession;
class SdlSpriteCatalog;
class TextureCache;
class FramePacer;

struct SdlPlatformOptions {
    // No window: the offscreen video driver and a software-drawn surface of
    // the canvas' full reference size, sound to the dummy driver.
    bool headless = false;
    // Opens the sound output; when it cannot, the game goes on silent.
    bool audio = true;
    std::filesystem::path fontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    std::string title = "gelhold";
    int windowWidth = 540;
    int windowHeight = 1080;
    // What sprites and labels are drawn from. Unset: their rasters on a
    // software renderer, textures on a GPU. Textures on a software renderer
    // draw the way a GPU does, through a canvas texture: the tests compare the two.
    std::optional<PictureKind> pictures = std::nullopt;
};

// The machine the game runs on, through SDL: a window (or an offscreen
// surface), its input, drawing, sound and links. While it lives it is the
// engine's installed Platform, SpriteCatalog and (when sound opened)
// AudioDevice. One frame of the game loop:
//
//     auto input = platform.pollInput();
//     engine.frame(delta, input, &platform.drawTarget());
//     platform.present();
class SdlPlatform : public Platform {
public:
    explicit SdlPlatform(const SdlPlatformOptions& options = {});
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool audioOpen() const { return audio_ != nullptr; }

    // Input since the last call, positions in canvas units.
    std::vector<InputEvent> pollInput();
    SdlDrawTarget& drawTarget() { return *drawTarget_; }
    // Shows the frame, if it changed anything; in a window, also keeps the
    // frame rate at the display's (vsync), or at most 60 frames a second
    // without vsync or while hidden.
    void present();
    // In a window: sleeps up to `seconds` (the engine's rest), or until input,
    // work posted from another thread or a window that must be shown again
    // wakes it. Headless time moves only by command, so it returns at once.
    void rest(double seconds);
    // Real seconds since the previous call, for the window's frame delta.
    float frameSeconds();

    // The frame drawn so far (in a window: call before present()).
    PixelFrame capture() const;
    // Writes the frame drawn so far as a PNG; throws when it cannot.
    void screenshot(const std::filesystem::path& file) const;

    Vec2 screenSize() const override;
    bool openLink(const std::string& url) override;

private:
    void install();
    void uninstall();
    static int watchWindow(void* self, SDL_Event* event);

    bool headless_;
    std::unique_ptr<SdlSession> session_;
    std::unique_ptr<SdlScreen> screen_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SdlDrawTarget> drawTarget_;
    std::unique_ptr<SdlSpriteCatalog> catalog_;
    std::unique_ptr<SdlAudioDevice> audio_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<FramePacer> pacer_;
    std::unique_ptr<LinkOpener> links_;
    unsigned int wakeEvent_ = 0;
};

}  // namespace gelhold
