/*
 * Checks that labels rasterised in the first frames are kept on disk and read back by a later
 * cache on the same directory, and that later labels are not kept. A run of the game is played by
 * one TextCache object: a new one starts with nothing in memory and can share only the files. The
 * count of rasterisations tells a label that was drawn from one that was read.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "PlatformFixture.h"
#include "framework/platform/FontLibrary.h"
#include "framework/platform/SdlPlatform.h"
#include "framework/platform/TextCache.h"

namespace gelhold {
namespace {

class TextCacheTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        fonts_ = std::make_unique<FontLibrary>(SdlPlatformOptions{}.fontFile);
        dir_ = std::filesystem::temp_directory_path() / ("gelhold-texts-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        // The renderer draws into this surface, so the surface has to outlive it: TearDown
        // destroys the renderer, and the member frees the surface later.
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer_ = SDL_CreateSoftwareRenderer(surface_.get());
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer_);
        fonts_.reset();  // its fonts close before the font library does
        std::filesystem::remove_all(dir_);
        PlatformTest::TearDown();
    }

    // Each call gives a cache with an empty memory over the same directory, as the next run would
    // have.
    TextCache cache() { return TextCache(renderer_, *fonts_, dir_); }
    std::size_t keptFiles() const {
        // The directory appears only once something is kept, and iterating over a missing one
        // would throw.
        if (!std::filesystem::exists(dir_ / "texts")) return 0;
        std::size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir_ / "texts")) n += e.path().extension() == ".raster";
        return n;
    }

    std::unique_ptr<FontLibrary> fonts_;
    std::filesystem::path dir_;
    SurfacePtr surface_;
    SDL_Renderer* renderer_ = nullptr;
};

// The outline gives the raster padding, which has to survive the trip through the file along with
// the picture.
TextKey outlined(std::string text, int size) {
    TextKey key{std::move(text), size};
    key.outlinePixels = 3;
    key.outlineRgba = 0x000000FF;
    return key;
}

TEST_F(TextCacheTest, TheFirstFramesLabelsComeBackFromDiskInTheNextRun) {
    const TextKey title = outlined("史莱姆的家园", 58);
    TextCache first = cache();
    // A reference into the first cache, which stays alive to the end of the test so that both
    // entries can be compared.
    const TextCache::Entry& drawn = first.get(title);
    ASSERT_NE(drawn.texture, nullptr);
    EXPECT_EQ(first.rasterisations(), 1u);
    EXPECT_EQ(keptFiles(), 1u);

    TextCache next = cache();
    const TextCache::Entry& kept = next.get(title);
    EXPECT_EQ(next.rasterisations(), 0u) << "read back, not rasterised";
    ASSERT_NE(kept.texture, nullptr);
    EXPECT_EQ(kept.width, drawn.width);
    EXPECT_EQ(kept.height, drawn.height);
    EXPECT_EQ(kept.padding, drawn.padding) << "the outline's padding";

    TextKey bigger = title;
    bigger.pixelSize = 59;
    next.get(bigger);
    EXPECT_EQ(next.rasterisations(), 1u) << "another size is another raster";
}

// For a software renderer a label is drawn from its raster, whether it was
// just rasterised or read back from the disk: no texture is made.
TEST_F(TextCacheTest, ForASoftwareRendererALabelIsItsRaster) {
    const TextKey title = outlined("史莱姆的家园", 58);
    int width = 0;
    // The order matters: the first round writes the raster to dir_ and its cache dies with the
    // round, so the second round has only the file to go by.
    for (const char* run : {"rasterised", "read back"}) {
        TextCache c(renderer_, *fonts_, dir_, PictureKind::Surfaces);
        const TextCache::Entry& label = c.get(title);
        EXPECT_EQ(label.texture, nullptr) << run;
        ASSERT_NE(label.raster.surface, nullptr) << run;
        EXPECT_EQ(label.raster.surface->w, label.width) << run;
        EXPECT_EQ(c.rasterisations(), std::string_view(run) == "rasterised" ? 1u : 0u) << run;
        if (width == 0) width = label.width;
        EXPECT_EQ(label.width, width) << run;
    }
}

TEST_F(TextCacheTest, LabelsOfLaterFramesAreNotKept) {
    TextCache c = cache();
    // Ending kStartFrames frames without drawing takes the cache past its start, after which a
    // label is still rasterised but no longer written.
    for (long frame = 0; frame < TextCache::kStartFrames; ++frame) c.endFrame();
    c.get(TextKey{"精华：123", 40});
    EXPECT_EQ(c.rasterisations(), 1u);
    EXPECT_EQ(keptFiles(), 0u) << "a count that changes every moment would only fill the disk";
}

}  // namespace
}  // namespace gelhold
