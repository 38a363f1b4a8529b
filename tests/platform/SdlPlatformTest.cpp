/*
 * Starts a platform without a window and checks what it promises the rest of the engine: the
 * canvas size, the services it installs, screenshots, refused links and unusable fonts. The
 * Headless tests take a running platform and its resource directory from their fixture, so a
 * screenshot written there can be loaded back as a sprite. The SdlPlatform tests build their own
 * platform or font library instead, because they watch one start, fail or go, and a second
 * platform beside a living one throws.
 */
#include "framework/platform/SdlPlatform.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "PlatformFixture.h"
#include "framework/storage/PackagedResources.h"
#include "framework/scene/SceneObject.h"
#include "framework/services/SpriteCatalog.h"
#include "framework/platform/FontLibrary.h"
#include "framework/platform/PlatformError.h"
#include "framework/ui/Image.h"

namespace gelhold {
namespace {

using Pixel = PixelFrame::Pixel;

using Headless = PlatformTest;

TEST_F(Headless, DrawsAtTheCanvasReferenceSize) {
    EXPECT_EQ(platform().screenSize(), (Vec2{1080, 2160}));
    EXPECT_FLOAT_EQ(target().mapping().scale(), 1);
    const PixelFrame frame = drawFrame([](SdlDrawTarget&) {});
    EXPECT_EQ(frame.width, 1080);
    EXPECT_EQ(frame.height, 2160);
}

TEST_F(Headless, InstallsItselfAsTheEnginesServicesWhileItLives) {
    EXPECT_EQ(Platform::installed(), &platform());
    ASSERT_NE(SpriteCatalog::installed(), nullptr);
    EXPECT_EQ(SpriteCatalog::installed()->size("测试/红蓝"), (Vec2{40, 20}));
    // An unknown name and an empty one give nullopt, not an exception or a zero size.
    EXPECT_EQ(SpriteCatalog::installed()->size("测试/没有"), std::nullopt);
    EXPECT_EQ(SpriteCatalog::installed()->size(""), std::nullopt);
}

TEST_F(Headless, NativeSizeComesFromTheSprite) {
    SceneObject& o = Scene::current().createRoot("图");
    Image& image = o.addComponent<Image>();
    image.sprite = "测试/红蓝";
    image.setNativeSize();
    EXPECT_EQ(o.rect.sizeDelta, (Vec2{40, 20}));
    o.destroy();
    Scene::current().endFrame();
}

TEST_F(Headless, AScreenshotIsThePngOfTheFrame) {
    Image plain;
    // The red rectangle covers x from 0 to 540 of 1080, so x = 100 is red and x = 1000 keeps the
    // black background.
    drawFrame([&](SdlDrawTarget& t) { t.drawImage(plain, {0, 0, 540, 2160}, {1, 0, 0, 1}); });
    platform().screenshot(resources() / "截图.png");
    EXPECT_EQ(SpriteCatalog::installed()->size("截图"), (Vec2{1080, 2160}));
    // Drawn back, the shot shows the same frame.
    Image shot;
    shot.sprite = "截图";
    const PixelFrame again = drawFrame([&](SdlDrawTarget& t) { t.drawImage(shot, {0, 0, 1080, 2160}, {1, 1, 1, 1}); });
    EXPECT_EQ(pixelAt(again, {100, 100}), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(again, {1000, 100}), (Pixel{0, 0, 0, 255}));
}

TEST_F(Headless, AScreenshotThatCannotBeWrittenThrows) {
    EXPECT_THROW(platform().screenshot(resources() / "没有这个目录" / "截图.png"), PlatformError);
}

TEST_F(Headless, LinksThatAreNotWebLinksAreRefused) {
    EXPECT_FALSE(platform().openLink("file:///etc/passwd"));
    EXPECT_FALSE(platform().openLink("; rm -rf ~"));
}

TEST(SdlPlatform, LeavesNoServiceInstalledWhenGone) {
    {
        // The block ends the platform's life before the last two checks, which look at what its
        // destructor leaves behind.
        SdlPlatform p({.headless = true, .audio = false});
        EXPECT_EQ(Platform::installed(), &p);
    }
    EXPECT_EQ(Platform::installed(), nullptr);
    EXPECT_EQ(SpriteCatalog::installed(), nullptr);
}

TEST(SdlPlatform, OnlyOneAtATime) {
    SdlPlatform first({.headless = true, .audio = false});
    EXPECT_THROW(SdlPlatform({.headless = true, .audio = false}), PlatformError);
}

// The font is opened only when the first label needs it, but a file that is
// missing or plainly not a font still stops the start at once, naming it.
TEST(SdlPlatform, AFontThatCannotBeUsedIsNamedInTheError) {
    struct Case {
        const char* what;
        const char* contents;  // nullptr: no such file
    };
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("gelhold-fonts-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // nullptr leaves the file uncreated, while "" creates one of no bytes. The last case is the
    // signature of a PNG, a real format but not a font.
    for (const Case c : {Case{"missing", nullptr}, Case{"empty", ""}, Case{"text", "not a font at all"},
                         Case{"an image", "\x89PNG\r\n\x1a\n"}}) {
        const std::filesystem::path file = dir / (std::string(c.what) + "字体.ttf");
        if (c.contents != nullptr) std::ofstream(file, std::ios::binary) << c.contents;
        try {
            // A constructor that throws runs no destructor for p, so a failed start has to leave
            // nothing installed, or the next round would fail without naming its font.
            SdlPlatform p({.headless = true, .audio = false, .fontFile = file});
            ADD_FAILURE() << "a platform with a font that is " << c.what;
        } catch (const PlatformError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << c.what << ": " << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(SdlPlatform, AFontBrokenPastItsFirstBytesFailsWhenFirstUsedNamingIt) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("gelhold-broken-" + std::to_string(getpid()) + ".ttf");
    // The length 4 is given because the literal begins with a zero byte and would otherwise make
    // an empty string. The temporary stream closes at the end of the statement, so the bytes are
    // written before FontLibrary looks.
    std::ofstream(file, std::ios::binary) << std::string("\0\1\0\0", 4) << "then nothing of a font";
    // Built outside the try: the constructor must accept these first bytes, and the error is due
    // from font().
    FontLibrary fonts(file);
    try {
        fonts.font(16);
        ADD_FAILURE() << "a broken font opened";
    } catch (const PlatformError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace gelhold
