/*
 * Checks the way from an SVG or PNG file to a sprite of an exact pixel size. SpriteSource opens
 * and rasterises a picture; TextureCache keeps the results in memory within a budget and stores
 * rasters on disk for later runs. As the tests build several caches over one directory, a new
 * cache plays the next run, and its count of rasterisations shows whether a sprite was drawn or
 * found. Frames matter: endFrame separates a size that returns from one that is only passing.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "framework/core/Log.h"
#include "framework/platform/RasterCache.h"
#include "framework/platform/SpriteSource.h"
#include "framework/platform/TextureCache.h"
#include "framework/storage/PackagedResources.h"
#include "TestSprites.h"

namespace gelhold {
namespace {

// A green disc on nothing.
constexpr const char* kDisc = R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30">
<circle cx="15" cy="15" r="10" fill="#00ff00"/>
</svg>)";
// Measured in millimetres: only rasterising tells its size in pixels.
constexpr const char* kMillimetres = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10mm" height="5mm" viewBox="0 0 10 5">
<rect width="10" height="5" fill="#ffffff"/>
</svg>)";

// The surface must have 32 bits per pixel and hold the point; neither is checked. The pitch is in
// bytes and may be more than 4 × width, so the row is found in bytes before the cast. In the ARGB
// format used here, opaque red reads as 0xFFFF0000.
std::uint32_t pixel(const SDL_Surface& s, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch)[x];
}

// A fresh resource directory and raster cache, and a software renderer to make textures with.
class SpriteFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files.
        root_ = std::filesystem::temp_directory_path() / ("gelhold-sprites-" + std::to_string(getpid()) + "-" + info->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "data" / "图");
        // The resource root is shared by the whole process, so the old one is kept here and put
        // back in TearDown.
        previousRoot_ = PackagedResources::root();
        PackagedResources::setRoot(root_ / "data");
        write("图/红蓝.svg", kRedBlueSvg);
        write("图/圆.svg", kDisc);
        write("图/毫米.svg", kMillimetres);
        frame_.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer_ = SDL_CreateSoftwareRenderer(frame_.get());
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        Log::keepLines(true);
    }
    void TearDown() override {
        Log::takeLines();
        Log::keepLines(false);
        // The caches are locals of the test bodies and are gone by now, so no texture outlives the
        // renderer that made it.
        SDL_DestroyRenderer(renderer_);
        PackagedResources::setRoot(previousRoot_);
        std::filesystem::remove_all(root_);
    }

    void write(const std::string& name, const std::string& content) const {
        // The name is turned into a path as UTF-8, so the Chinese file names do not depend on the
        // platform's narrow encoding. An existing file is replaced, which the test of a changed
        // picture relies on.
        std::ofstream(root_ / "data" / std::filesystem::path(std::u8string(name.begin(), name.end())), std::ios::binary)
            << content;
    }
    std::filesystem::path cacheDir() const { return root_ / "cache"; }
    // Each call gives a cache that remembers nothing but shares the directory on disk, and so
    // stands for a new run.
    TextureCache cache(std::size_t budget = TextureCache::kDefaultBudget) const {
        return TextureCache(renderer_, cacheDir(), budget);
    }
    // Empty when nothing was written yet: the directory is looked for first, because iterating
    // over a missing one would throw.
    std::vector<std::filesystem::path> cacheFiles() const {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::exists(cacheDir() / "sprites"))
            for (const auto& e : std::filesystem::directory_iterator(cacheDir() / "sprites"))
                if (e.path().extension() == ".raster") files.push_back(e.path());
        return files;
    }

    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
    SurfacePtr frame_;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(SpriteFiles, EverySizeAskedForIsExactAndDrawnAtThatSize) {
    struct Case {
        int width, height;
    };
    TextureCache textures = cache();
    // The sizes go up, down, to another shape and to a single pixel. The texture itself is asked
    // for its size too, since the sprite's fields could be right over a texture that is not.
    for (const Case c : {Case{40, 20}, Case{80, 40}, Case{80, 80}, Case{13, 7}, Case{1, 1}, Case{400, 9}}) {
        const TextureCache::Sprite* s = textures.find("图/红蓝", c.width, c.height);
        ASSERT_NE(s, nullptr) << c.width << "×" << c.height;
        EXPECT_EQ(s->width, c.width);
        EXPECT_EQ(s->height, c.height);
        int w = 0, h = 0;
        SDL_QueryTexture(s->texture, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        textures.endFrame();
    }
}

TEST_F(SpriteFiles, AStretchedSvgIsDrawnAtItsNewShapeNotLetterboxed) {
    const std::unique_ptr<SpriteSource> source = SpriteSource::open("图/红蓝");
    ASSERT_NE(source, nullptr);
    // The picture is 40 × 20. Fitted into 80 × 80 with its proportions kept, it would fill only
    // rows 20 to 59 and leave rows 0 and 79 empty.
    const SurfacePtr square = source->rasterise(SpriteSource::Size{80, 80});
    ASSERT_NE(square, nullptr);
    ASSERT_EQ(square->w, 80);
    ASSERT_EQ(square->h, 80);
    // Red and blue reach the top and the bottom: the picture fills the square.
    for (const int y : {0, 40, 79}) {
        EXPECT_EQ(pixel(*square, 5, y), 0xFFFF0000u) << "row " << y;
        EXPECT_EQ(pixel(*square, 75, y), 0xFF0000FFu) << "row " << y;
    }
}

TEST_F(SpriteFiles, ALargeReductionAveragesInsteadOfSkippingLines) {
    struct Case {
        const char* what;
        std::uint32_t even, odd;  // the colours of alternate one-pixel columns
        std::uint32_t expected;
    };
    // From 64 columns to 5, each new column covers 12.8 old ones, about half of them even: white
    // and black average to 0x80. In the second case the colour has to be weighted by its opacity.
    // A plain average would halve the red as well as the alpha and give a dark fringe, 0x80800000,
    // instead of 0x80FF0000.
    for (const Case c : {Case{"black and white make grey, where sampling would keep some lines", 0xFFFFFFFFu,
                              0xFF000000u, 0xFF808080u},
                         Case{"beside nothing, a colour keeps its hue and loses opacity", 0xFFFF0000u, 0x00000000u,
                              0x80FF0000u}}) {
        const SurfacePtr stripes(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(stripes->pixels) + y * stripes->pitch)[x] =
                    x % 2 == 0 ? c.even : c.odd;
        const SurfacePtr small = scaledSurface(*stripes, 5, 5);
        ASSERT_NE(small, nullptr);
        ASSERT_EQ(small->w, 5);
        ASSERT_EQ(small->h, 5);
        for (int x = 0; x < 5; ++x)
            for (int shift = 0; shift < 32; shift += 8) {
                // The shift binds tighter than the mask, so this picks one channel: blue at 0,
                // green at 8, red at 16, alpha at 24. Comparing them one by one keeps a small
                // error in one from looking like a large difference of the whole number.
                const auto got = static_cast<int>(pixel(*small, x, 2) >> shift & 0xFF);
                EXPECT_NEAR(got, static_cast<int>(c.expected >> shift & 0xFF), 12)
                    << c.what << ": column " << x << ", bits " << shift;
            }
    }
}

TEST_F(SpriteFiles, APngIsScaledToTheSizeAskedFor) {
    const SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 30, 10, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(picture.get(), nullptr, 0x80FF0000u);
    ASSERT_EQ(IMG_SavePNG(picture.get(), (root_ / "data" / "图" / "半透明.png").c_str()), 0) << IMG_GetError();
    TextureCache textures = cache();
    ASSERT_EQ(textures.size("图/半透明"), (SpriteSource::Size{30, 10}));
    // Neither side is a multiple of 30 × 10 and the proportions differ, so the result cannot be
    // the picture's own size or a fitted one.
    const TextureCache::Sprite* s = textures.find("图/半透明", 61, 17);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 61);
    EXPECT_EQ(s->height, 17);
    EXPECT_TRUE(s->translucent);
}

TEST_F(SpriteFiles, TranslucencyIsJudgedForEachSize) {
    struct Case {
        const char* path;
        int width, height;
        bool translucent;
    };
    // Sizes where the two halves meet on a pixel's edge: where they meet inside a pixel,
    // each covers part of it and the pixel is really partly transparent.
    TextureCache textures = cache();
    // The halves of the red and blue picture meet at x = 20 of 40, which at a width of 8 is x = 4,
    // a whole pixel. The disc has a radius of 10 in a square of 30, so its corners are empty at
    // both sizes.
    for (const Case c : {Case{"图/红蓝", 40, 20, false}, Case{"图/红蓝", 8, 3, false}, Case{"图/圆", 30, 30, true},
                         Case{"图/圆", 120, 60, true}}) {
        const TextureCache::Sprite* s = textures.find(c.path, c.width, c.height);
        ASSERT_NE(s, nullptr) << c.path;
        EXPECT_EQ(s->translucent, c.translucent) << c.path << " at " << c.width << "×" << c.height;
        textures.endFrame();
    }
}

TEST_F(SpriteFiles, ASizeComesFromTheHeaderAndAgreesWithTheSpriteAtItsOwnSize) {
    for (const char* path : {"图/红蓝", "图/圆", "图/毫米"}) {
        // A new cache for each path, with the size asked for before the sprite, so the size cannot
        // be taken from a sprite already in memory. The picture in millimetres has no pixel size
        // in its header and must still agree with its raster.
        TextureCache textures = cache();
        const std::optional<SpriteSource::Size> size = textures.size(path);
        ASSERT_TRUE(size) << path;
        const TextureCache::Sprite* own = textures.find(path);
        ASSERT_NE(own, nullptr) << path;
        EXPECT_EQ(*size, (SpriteSource::Size{own->width, own->height})) << path;
    }
    TextureCache textures = cache();
    textures.size("图/红蓝");
    EXPECT_EQ(textures.rasterisations(), 0u) << "a size in the header is read, not rasterised";
    EXPECT_EQ(textures.size("图/没有"), std::nullopt);
    EXPECT_EQ(textures.find("图/没有", 10, 10), nullptr);
    // A width of zero gives nullptr, as a missing picture does, although the picture exists.
    EXPECT_EQ(textures.find("图/红蓝", 0, 10), nullptr);
}

TEST_F(SpriteFiles, ASecondRunReadsTheRastersTheFirstDrew) {
    {
        // The block destroys the first cache, so the second can only find the rasters on disk. One
        // sprite has a given size and the other its own, and both have to be kept.
        TextureCache first = cache();
        ASSERT_NE(first.find("图/红蓝", 20, 10), nullptr);
        ASSERT_NE(first.find("图/毫米"), nullptr);
        EXPECT_EQ(first.rasterisations(), 2u);
    }
    TextureCache second = cache();
    const TextureCache::Sprite* s = second.find("图/红蓝", 20, 10);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 20);
    ASSERT_NE(second.find("图/毫米"), nullptr);
    EXPECT_EQ(second.rasterisations(), 0u);
}

// For a software renderer a sprite is drawn from its raster: no texture is
// made, whether the raster was just drawn or read back from the disk cache.
TEST_F(SpriteFiles, ForASoftwareRendererASpriteIsItsRaster) {
    // The first round draws the sprite and leaves its raster in cacheDir; the second starts with
    // an empty memory and must read it from there. At a width of 20 the colours meet at x = 10,
    // between the pixels checked at 2 and 17.
    for (const char* run : {"drawn", "read back"}) {
        TextureCache textures(renderer_, cacheDir(), TextureCache::kDefaultBudget, PictureKind::Surfaces);
        const TextureCache::Sprite* s = textures.find("图/红蓝", 20, 10);
        ASSERT_NE(s, nullptr) << run;
        EXPECT_EQ(s->texture, nullptr) << run;
        ASSERT_NE(s->surface, nullptr) << run;
        EXPECT_EQ(s->surface->w, 20) << run;
        EXPECT_EQ(s->surface->h, 10) << run;
        EXPECT_EQ(pixel(*s->surface, 2, 5), 0xFFFF0000u) << run;
        EXPECT_EQ(pixel(*s->surface, 17, 5), 0xFF0000FFu) << run;
        EXPECT_EQ(textures.rasterisations(), std::string_view(run) == "drawn" ? 1u : 0u) << run;
    }
}

TEST_F(SpriteFiles, AChangedPictureIsRasterisedAgain) {
    // The cache is a temporary and is gone after this statement, leaving only its raster on disk.
    cache().find("图/红蓝", 20, 10);
    // The same length and, on a coarse clock, the same modification time: only the bytes differ.
    std::string changed = kRedBlueSvg;
    changed.replace(changed.find("#0000ff"), 7, "#00ff00");
    write("图/红蓝.svg", changed);
    TextureCache textures = cache();
    ASSERT_NE(textures.find("图/红蓝", 20, 10), nullptr);
    EXPECT_EQ(textures.rasterisations(), 1u);
    // The raster of the old content is not removed when the new one is written beside it.
    EXPECT_EQ(cacheFiles().size(), 2u) << "each content has its own raster";
}

// Damage a kept raster in one way; the next run ignores the file and writes it again.
struct Damage {
    const char* what;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*apply)(const std::filesystem::path& file);
};

class DamagedRaster : public SpriteFiles, public ::testing::WithParamInterface<Damage> {};

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    // Calling str() on an rvalue hands over the stream's buffer instead of copying it.
    return std::move(s).str();
}

// Opening truncates the file, yet overwrite(f, readAll(f) + "tail") works: the argument has been
// read in full before this function starts.
void overwrite(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_P(DamagedRaster, IsIgnoredAndWrittenAgain) {
    cache().find("图/红蓝", 20, 10);
    ASSERT_EQ(cacheFiles().size(), 1u);
    const std::filesystem::path file = cacheFiles().front();
    // The undamaged bytes are kept to compare with the file after the repair. This needs a raster
    // file to be the same each time the same picture is written, so anything that varies from run
    // to run, such as a time, would break the test if it were stored in the file.
    const std::string good = readAll(file);
    GetParam().apply(file);
    TextureCache textures = cache();
    const TextureCache::Sprite* s = textures.find("图/红蓝", 20, 10);
    ASSERT_NE(s, nullptr) << GetParam().what;
    EXPECT_EQ(s->width, 20);
    EXPECT_EQ(s->height, 10);
    // One rasterisation shows that the damaged file was rejected; zero would mean that its
    // contents had been used.
    EXPECT_EQ(textures.rasterisations(), 1u) << GetParam().what;
    EXPECT_EQ(readAll(file), good) << GetParam().what;
}

// The damage falls on different parts, so that no single check can catch all of it: some cases
// change the length, others keep it and change only the contents. Cutting at 20 bytes ends the
// file before the size fields, which lie at bytes 40 to 47.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedRaster,
    ::testing::Values(
        Damage{"empty", [](const std::filesystem::path& f) { overwrite(f, ""); }},
        Damage{"cut short", [](const std::filesystem::path& f) { overwrite(f, readAll(f).substr(0, readAll(f).size() - 9)); }},
        Damage{"cut inside the header", [](const std::filesystem::path& f) { overwrite(f, readAll(f).substr(0, 20)); }},
        Damage{"a pixel changed",
               [](const std::filesystem::path& f) {
                   std::string b = readAll(f);
                   // Flips bits six bytes from the end and leaves the length and the header as
                   // they were, so only a check over the contents can notice.
                   b[b.size() - 6] ^= 0x5A;
                   overwrite(f, b);
               }},
        Damage{"a size made huge",
               [](const std::filesystem::path& f) {
                   std::string b = readAll(f);
                   // All eight bytes of the size become 0xFF. The size has to be checked against
                   // the file before memory is reserved for it.
                   for (std::size_t i = 40; i < 48; ++i) b[i] = '\xff';
                   overwrite(f, b);
               }},
        Damage{"drawn by another rasteriser",
               [](const std::filesystem::path& f) {
                   std::string b = readAll(f);
                   // A single bit in the header changes while the pixels stay intact: a raster
                   // that is whole but was drawn by something else must still be refused.
                   b[8] ^= 0x01;
                   overwrite(f, b);
               }},
        Damage{"garbage of the right length",
               [](const std::filesystem::path& f) { overwrite(f, std::string(readAll(f).size(), 'x')); }},
        Damage{"a longer file", [](const std::filesystem::path& f) { overwrite(f, readAll(f) + "tail"); }}));

TEST_F(SpriteFiles, ACacheThatCannotBeWrittenIsReportedOnceAndTheGameGoesOn) {
    // A file where the cache directory should be: nothing can be created under it.
    std::ofstream(root_ / "blocked") << "not a directory";
    TextureCache textures(renderer_, root_ / "blocked", TextureCache::kDefaultBudget);
    // Empties the list of kept lines, so the count below covers only what the loop logs.
    Log::takeLines();
    for (const int width : {10, 20, 30}) {
        const TextureCache::Sprite* s = textures.find("图/红蓝", width, 10);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->width, width);
        textures.endFrame();
        textures.find("图/红蓝", width, 10);  // asked again a frame later: steady, so it is meant for the disk
        textures.endFrame();
    }
    const std::vector<std::string> lines = Log::takeLines();
    // Three sizes fail to be written, but the log gets one line, and it names the directory.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.front().find("blocked"), std::string::npos) << lines.front();
}

TEST_F(SpriteFiles, TexturesStayWithinTheBudgetTheLeastRecentlyUsedGoingFirst) {
    // A sprite takes four bytes for each pixel, 40 × 20 × 4 = 3200, so the budget of 9600 holds
    // three of the four pictures.
    const std::size_t oneSprite = 40 * 20 * 4;
    TextureCache textures = cache(3 * oneSprite);
    const std::vector<std::string> paths{"图/甲", "图/乙", "图/丙", "图/丁"};
    for (const std::string& p : paths) write(p + ".svg", kRedBlueSvg);
    // By the last round the first, second and third sprites fill the budget. The first was used
    // again in each round, so the second is the oldest and has to make room for the fourth.
    for (const std::string& p : paths) {
        ASSERT_NE(textures.find(p, 40, 20), nullptr);
        // The first sprite stays in use while the others come and go.
        ASSERT_NE(textures.find(paths.front(), 40, 20), nullptr);
        // Checked before endFrame, so the budget has to hold within a frame and not only between
        // frames.
        EXPECT_LE(textures.cachedBytes(), 3 * oneSprite);
        textures.endFrame();
    }
    // The sprites come from the disk now: count what the texture cache itself still holds.
    std::filesystem::remove_all(cacheDir());
    const std::size_t before = textures.rasterisations();
    textures.find(paths.front(), 40, 20);
    textures.find(paths.back(), 40, 20);
    EXPECT_EQ(textures.rasterisations(), before) << "the most recently used are still there";
    textures.find(paths[1], 40, 20);
    EXPECT_EQ(textures.rasterisations(), before + 1) << "the least recently used went";
}

TEST_F(SpriteFiles, ASpriteTweenedInSizeKeepsOneTextureAndCachesWhereItStops) {
    TextureCache textures = cache();
    ASSERT_NE(textures.find("图/圆", 30, 30), nullptr);
    // The first size of a picture is cached at once; the bytes and files counted here are the
    // baseline for the whole tween.
    const std::size_t steady = textures.cachedBytes();
    const std::size_t files = cacheFiles().size();
    for (int size = 31; size < 90; ++size) {
        // Two pictures tweened together ask for the same size twice in one frame.
        for (int twice = 0; twice < 2; ++twice) {
            // The second request in the same frame must get the right size without making it count
            // as steady: only a return in a later frame does that.
            const TextureCache::Sprite* s = textures.find("图/圆", size, size);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->width, size);
        }
        textures.endFrame();
    }
    EXPECT_EQ(textures.cachedBytes(), steady) << "no passing size is cached";
    EXPECT_EQ(cacheFiles().size(), files) << "nor written for the next run";
    // The tween ends at 89: the same size again, in a later frame.
    const std::size_t rasters = textures.rasterisations();
    // The loop's last frame drew 89 × 89, so this request is the first to bring a size back in a
    // later frame. The raster already made is moved into the cache and written to disk.
    ASSERT_NE(textures.find("图/圆", 89, 89), nullptr);
    textures.endFrame();
    ASSERT_NE(textures.find("图/圆", 89, 89), nullptr);
    EXPECT_EQ(textures.rasterisations(), rasters) << "the last size was kept, not drawn again";
    // The kept size adds 89 × 89 × 4 = 31684 bytes to the first sprite's, and none of the sizes
    // from 31 to 88 has left anything behind.
    EXPECT_EQ(textures.cachedBytes(), steady + 89 * 89 * 4);
    EXPECT_EQ(cacheFiles().size(), files + 1);
}

TEST_F(SpriteFiles, SeveralSteadySizesOfOnePictureAreAllCached) {
    TextureCache textures = cache();
    const int sizes[] = {10, 20, 30};
    // Within a frame the size changes with each request, much as in a tween, but all three return
    // in the next frame. Three frames give each of them the chance to be seen as steady.
    for (int frame = 0; frame < 3; ++frame) {
        for (const int s : sizes) ASSERT_NE(textures.find("图/红蓝", s, s), nullptr);
        textures.endFrame();
    }
    const std::size_t rasters = textures.rasterisations();
    for (const int s : sizes) textures.find("图/红蓝", s, s);
    EXPECT_EQ(textures.rasterisations(), rasters);
    // (100 + 400 + 900) × 4 = 5600 bytes: each size is counted once, with no spare copy left from
    // the frames before it became steady.
    EXPECT_EQ(textures.cachedBytes(), (10 * 10 + 20 * 20 + 30 * 30) * 4u);
}

}  // namespace
}  // namespace gelhold
