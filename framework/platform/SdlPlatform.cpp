/*
 * Builds the SDL side of the game, publishes it to the engine and runs both ends of a frame. The
 * session comes first, then the screen, the textures on its renderer and the draw target over
 * both; they are destroyed in reverse, after the globals are withdrawn. Input is polled before the
 * engine draws, present sends out what changed, and rest sleeps on SDL's queue. Beside that path,
 * an event watch tells the draw target when the window has to be shown again.
 */
#include "framework/platform/SdlPlatform.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "framework/audio/AudioSource.h"
#include "framework/services/SpriteCatalog.h"
#include "framework/platform/FramePacer.h"
#include "framework/platform/LinkOpener.h"
#include "framework/platform/RasterCache.h"
#include "framework/platform/SdlAudioDevice.h"
#include "framework/platform/SdlDrawTarget.h"
#include "framework/platform/SdlInput.h"
#include "framework/platform/SdlScreen.h"
#include "framework/platform/SdlSession.h"
#include "framework/platform/SdlSpriteCatalog.h"
#include "framework/platform/TextureCache.h"
#include "framework/scene/MainThreadQueue.h"
#include "framework/ui/Canvas.h"

namespace gelhold {

namespace {

SdlScreen openScreen(const SdlPlatformOptions& o) {
    if (o.headless)
        return SdlScreen::offscreen(static_cast<int>(Canvas::referenceSize.x), static_cast<int>(Canvas::referenceSize.y));
    return SdlScreen::window(o.title, o.windowWidth, o.windowHeight);
}

// A software renderer draws on a surface of its own, which pictures are copied onto.
PictureKind pictureKind(const SdlPlatformOptions& o, const SdlScreen& screen) {
    // A choice in the options wins over what the renderer suggests.
    return o.pictures.value_or(screen.keepsPixels() ? PictureKind::Surfaces : PictureKind::Textures);
}

// Gives an empty function when pictures are textures. Otherwise the surface is asked for at each
// call, not kept, because a window's surface changes with its size. The lambda refers to the
// screen, so the SdlScreen must outlive the draw target and stay at its address; the platform
// holds it on the heap and destroys it later.
SdlDrawTarget::DrawingSurface drawingSurface(const TextureCache& textures, const SdlScreen& screen) {
    if (textures.pictures() != PictureKind::Surfaces) return {};
    return [&screen] { return screen.drawingSurface(); };
}

}  // namespace

// Members are initialised in the order the header declares them, and each may use those before it:
// nothing of SDL can be opened before session_, and textures_ needs the renderer. Installing waits
// for the body, when all of them exist.
SdlPlatform::SdlPlatform(const SdlPlatformOptions& options)
    : headless_(options.headless),
      session_(std::make_unique<SdlSession>(options.headless)),
      screen_(std::make_unique<SdlScreen>(openScreen(options))),
      textures_(std::make_unique<TextureCache>(screen_->renderer(), RasterCache::directory(),
                                               TextureCache::kDefaultBudget,
                                               pictureKind(options, *screen_))),
      drawTarget_(std::make_unique<SdlDrawTarget>(screen_->renderer(), *textures_, options.fontFile,
                                                  drawingSurface(*textures_, *screen_))),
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
    if (headless_) return;
    // A watch runs as an event is queued, without waiting for pollInput, and it holds a bare
    // pointer to this object until uninstall removes it.
    SDL_AddEventWatch(&SdlPlatform::watchWindow, this);
    // Work another thread posts wakes a resting loop through SDL's queue, which is safe from any thread.
    wakeEvent_ = SDL_RegisterEvents(1);
    // SDL returns this value when it has no event numbers left. Posted work then waits for the
    // rest to end by itself. The waker copies the number and does not touch this object.
    if (wakeEvent_ != static_cast<Uint32>(-1))
        MainThreadQueue::instance().setWaker([type = wakeEvent_] {
            SDL_Event e{};
            e.type = type;
            SDL_PushEvent(&e);
        });
}

// The waker and the watch go first, while the members still exist. Each service is cleared only if
// it is still this platform's, so one installed in its place since then stays.
void SdlPlatform::uninstall() {
    if (!headless_) {
        MainThreadQueue::instance().setWaker({});
        SDL_DelEventWatch(&SdlPlatform::watchWindow, this);
    }
    if (Platform::installed() == this) Platform::install(nullptr);
    if (SpriteCatalog::installed() == catalog_.get()) SpriteCatalog::install(nullptr);
    if (audio_ && AudioDevice::installed() == audio_.get()) AudioDevice::install(nullptr);
}

std::vector<InputEvent> SdlPlatform::pollInput() {
    links_->reap();
    // The mapping is worked out anew at each poll, so a resize counts from the next call; all
    // events of one poll share the same mapping.
    return input_->poll({screen_->mapping(), screen_->pointerScale(), screen_->pixelSize()});
}

// A window that was uncovered shows its kept frame again; one that changed
// size or lost its render targets is drawn again in full.
int SdlPlatform::watchWindow(void* self, SDL_Event* e) {
    SdlDrawTarget& target = *static_cast<SdlPlatform*>(self)->drawTarget_;
    if (e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET) target.showAgain();
    if (e->type != SDL_WINDOWEVENT) return 1;
    switch (e->window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: target.showAgain(); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: target.presentAgain(); break;
        default: break;
    }
    // SDL ignores the result of an event watch: the event reaches the queue whatever is returned.
    return 1;
}

void SdlPlatform::present() {
    if (drawTarget_->changedOutput()) screen_->present(drawTarget_->damage());
    // Pacing also covers frames that changed nothing: those skip the screen's present and with it
    // any wait for vsync, and the loop would otherwise spin.
    if (!headless_) pacer_->pace(screen_->frameRateCap());
}

void SdlPlatform::rest(double seconds) {
    // A rest is cut short now and then all the same: a quit signal sets only
    // a flag, and whatever follows the wall clock (a new day) is seen soon.
    constexpr double kLongestRest = 0.5;
    if (headless_ || seconds <= 0) return;
    const double s = std::min(seconds, kLongestRest);
    pacer_->resting(s);
    // Passing null leaves the event that ended the wait in the queue for the next pollInput. A
    // rest of 2 seconds becomes 500 ms; one of 0.0002 would round to 0 and not sleep at all, hence
    // the minimum of 1.
    SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(std::lround(s * 1000))));
}

float SdlPlatform::frameSeconds() { return pacer_->tick(); }

PixelFrame SdlPlatform::capture() const { return screen_->capture(); }

void SdlPlatform::screenshot(const std::filesystem::path& file) const { screen_->savePng(file); }

Vec2 SdlPlatform::screenSize() const { return screen_->pixelSize(); }

bool SdlPlatform::openLink(const std::string& url) { return links_->open(url); }

}  // namespace gelhold
