#include "framework/platform/SdlPlatform.h"

#include "framework/audio/AudioSource.h"
#include "framework/services/SpriteCatalog.h"
#include "framework/platform/FramePacer.h"
#include "framework/platform/LinkOpener.h"
#include "framework/platform/SdlAudioDevice.h"
#include "framework/platform/SdlDrawTarget.h"
#include "framework/platform/SdlInput.h"
#include "framework/platform/SdlScreen.h"
#include "framework/platform/SdlSession.h"
#include "framework/platform/SdlSpriteCatalog.h"
#include "framework/platform/TextureCache.h"
#include "framework/ui/Canvas.h"

namespace gelhold {

namespace {

SdlScreen openScreen(const SdlPlatformOptions& o) {
    if (o.headless)
        return SdlScreen::offscreen(static_cast<int>(Canvas::referenceSize.x), static_cast<int>(Canvas::referenceSize.y));
    return SdlScreen::window(o.title, o.windowWidth, o.windowHeight);
}

}  // namespace

SdlPlatform::SdlPlatform(const SdlPlatformOptions& options)
    : headless_(options.headless),
      session_(std::make_unique<SdlSession>(options.headless)),
      screen_(std::make_unique<SdlScreen>(openScreen(options))),
      textures_(std::make_unique<TextureCache>(screen_->renderer())),
      drawTarget_(std::make_unique<SdlDrawTarget>(screen_->renderer(), *textures_, options.fontFile)),
      catalog_(std::make_unique<SdlSpriteCatalog>(*textures_)),
      audio_(options.audio ? SdlAudioDevice::open() : nullptr),
      input_(std::make_unique<SdlInput>()),
      pacer_(std::make_unique<FramePacer>()),
      links_(std::make_unique<LinkOpener>()) {
    install();
}

SdlPlatform::~SdlPlatform() { uninstall(); }

void SdlPlatform::install() {
    Platform::install(this);
    SpriteCatalog::install(catalog_.get());
    if (audio_) AudioDevice::install(audio_.get());
}

void SdlPlatform::uninstall() {
    if (Platform::installed() == this) Platform::install(nullptr);
    if (SpriteCatalog::installed() == catalog_.get()) SpriteCatalog::install(nullptr);
    if (audio_ && AudioDevice::installed() == audio_.get()) AudioDevice::install(nullptr);
}

std::vector<InputEvent> SdlPlatform::pollInput() {
    links_->reap();
    return input_->poll({screen_->mapping(), screen_->pointerScale(), screen_->pixelSize()});
}

void SdlPlatform::present() {
    screen_->present();
    if (!headless_) pacer_->pace(screen_->frameRateCap());
}

float SdlPlatform::frameSeconds() { return pacer_->tick(); }

PixelFrame SdlPlatform::capture() const { return screen_->capture(); }

void SdlPlatform::screenshot(const std::filesystem::path& file) const { screen_->savePng(file); }

Vec2 SdlPlatform::screenSize() const { return screen_->pixelSize(); }

bool SdlPlatform::openLink(const std::string& url) { return links_->open(url); }

}  // namespace gelhold
