#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <SDL.h>

#include "framework/platform/RasterCache.h"
#include "framework/storage/FileIdentity.h"

namespace gelhold {
namespace {

// A drawer standing for a library: its versions, the file it "was loaded
// from", and how often the cache asked it (which would load the library).
struct FakeLibrary {
    static inline std::string versions = "Fake 1.0";
    static inline std::filesystem::path file;
    static inline int asked = 0;
    static RasterCache::Drawer drawer() {
        ++asked;
        RasterCache::Drawer drawer{versions, {}};
        if (const auto identity = fileIdentity(file)) drawer.files.push_back({file, *identity});
        return drawer;
    }
};

constexpr RasterCache::Shelf kShelf{"fake", 1, &FakeLibrary::drawer};
const RasterCache::Key kKey{0x1234, 56, 4, 2};

class DrawerRecord : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("gelhold-raster-cache-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        FakeLibrary::versions = "Fake 1.0";
        FakeLibrary::file = dir_ / "libfake.so.1";
        std::ofstream(FakeLibrary::file) << "the library's code";
        FakeLibrary::asked = 0;
        picture_.reset(SDL_CreateRGBSurfaceWithFormat(0, kKey.width, kKey.height, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_FillRect(picture_.get(), nullptr, 0xFF336699);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // One run of the game: a fresh cache over the same directory.
    RasterCache run() { return RasterCache(dir_, kShelf); }
    void storeOnce() {
        RasterCache first = run();
        first.store(kKey, *picture_, false);
        FakeLibrary::asked = 0;
    }

    std::filesystem::path dir_;
    SurfacePtr picture_;
};

TEST_F(DrawerRecord, WhileTheLibraryFileIsUnchangedItsRecordStandsForIt) {
    storeOnce();
    RasterCache next = run();
    const auto kept = next.load(kKey);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(FakeLibrary::asked, 0) << "a start whose rasters are all kept loads no library";
    EXPECT_EQ(reinterpret_cast<const Uint32*>(kept->surface->pixels)[0], 0xFF336699u);
}

// What happens to the library (or the record) between two runs, and whether
// the raster drawn before still serves.
struct Between {
    const char* what;
    void (*change)(const std::filesystem::path& record);
    bool rasterServes;
};

class DrawerChanged : public DrawerRecord, public ::testing::WithParamInterface<Between> {};

TEST_P(DrawerChanged, TheDrawerIsAskedAndOnlyItsOwnRastersServe) {
    storeOnce();
    RasterCache next = run();
    GetParam().change(next.recordFile());
    RasterCache after = run();
    EXPECT_EQ(after.load(kKey).has_value(), GetParam().rasterServes) << GetParam().what;
    EXPECT_EQ(FakeLibrary::asked, 1) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawerChanged,
    ::testing::Values(
        Between{"the same version installed again",
                [](const std::filesystem::path&) {
                    std::filesystem::remove(FakeLibrary::file);
                    std::ofstream(FakeLibrary::file) << "the library's code, reinstalled";
                },
                true},
        Between{"a newer version installed",
                [](const std::filesystem::path&) {
                    std::filesystem::remove(FakeLibrary::file);
                    std::ofstream(FakeLibrary::file) << "newer code";
                    FakeLibrary::versions = "Fake 1.1";
                },
                false},
        Between{"the library file gone", [](const std::filesystem::path&) { std::filesystem::remove(FakeLibrary::file); },
                true},
        Between{"the record damaged", [](const std::filesystem::path& record) { std::ofstream(record) << "Fake 1.0\nxyz\n"; },
                true},
        Between{"the record gone", [](const std::filesystem::path& record) { std::filesystem::remove(record); }, true}));

// The loader found another library than the recorded one (a changed library
// path): the first rasters come from the record's, but what the other one
// draws is kept under its own versions, and the record follows it.
TEST_F(DrawerRecord, RastersAreKeptUnderTheVersionsOfTheLibraryThatDrewThem) {
    storeOnce();
    FakeLibrary::versions = "Fake 2.0";
    {
        RasterCache next = run();
        EXPECT_TRUE(next.load(kKey).has_value()) << "the record stands: its library's raster";
        next.store(RasterCache::Key{0x5678, 9, 4, 2}, *picture_, false);
        EXPECT_EQ(FakeLibrary::asked, 1);
        EXPECT_FALSE(next.load(kKey).has_value()) << "once asked, the library's own word counts";
    }
    FakeLibrary::asked = 0;
    RasterCache after = run();
    EXPECT_TRUE(after.load(RasterCache::Key{0x5678, 9, 4, 2}).has_value());
    EXPECT_FALSE(after.load(kKey).has_value());
    EXPECT_EQ(FakeLibrary::asked, 0);
}

}  // namespace
}  // namespace gelhold
