/*
 * Gives each platform test its own resource directory and headless platform, and offers helpers
 * that read captured frames. SetUp writes the sprites and points the process-wide resource root at
 * them before it creates the platform, and TearDown undoes this in reverse order. The pixel
 * helpers convert between canvas coordinates, where y goes up, and frame rows, which count down
 * from the top.
 */
#include "PlatformFixture.h"
#include "TestSprites.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <unistd.h>

#include "framework/storage/PackagedResources.h"
#include "framework/ui/Canvas.h"

namespace gelhold {

namespace {

constexpr const char* kWhite = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">
<rect x="0" y="0" width="8" height="8" fill="#ffffff"/>
</svg>)";

}  // namespace

void PlatformTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep tests that run at the same time out of each other's files.
    resources_ = std::filesystem::temp_directory_path() /
                 ("gelhold-platform-" + std::to_string(getpid()) + "-" + info->name());
    std::filesystem::create_directories(resources_ / "测试");
    writeResource("测试/红蓝.svg", kRedBlueSvg);
    writeResource("测试/白.svg", kWhite);
    previousRoot_ = PackagedResources::root();
    PackagedResources::setRoot(resources_);
    SdlPlatformOptions options;
    options.headless = true;
    options.audio = false;
    options.pictures = pictures_;
    platform_ = std::make_unique<SdlPlatform>(options);
}

void PlatformTest::TearDown() {
    // The platform goes first, while its resource root and files are still there.
    platform_.reset();
    PackagedResources::setRoot(previousRoot_);
    std::filesystem::remove_all(resources_);
}

void PlatformTest::writeResource(const std::string& name, const std::string& content) const {
    // The name holds UTF-8 bytes. Passing them as a u8string makes the path read them as UTF-8
    // whatever the system's narrow encoding is.
    std::ofstream(resources_ / std::filesystem::path(std::u8string(name.begin(), name.end())), std::ios::binary)
        << content;
}

PixelFrame PlatformTest::drawFrame(const std::function<void(SdlDrawTarget&)>& draw) {
    target().beginFrame();
    draw(target());
    target().endFrame();
    platform_->present();
    return platform_->capture();
}

PixelFrame::Pixel pixelAt(const PixelFrame& frame, Vec2 p) {
    const int x = std::clamp(static_cast<int>(std::floor(p.x)), 0, frame.width - 1);
    // With a height of 2160, y = 0.5 gives row 2159, the lowest. y = 0 would give 2160, one too
    // far, and is clamped back to it.
    const int y = std::clamp(static_cast<int>(std::floor(Canvas::referenceSize.y - p.y)), 0, frame.height - 1);
    return frame.at(x, y);
}

bool isBlack(PixelFrame::Pixel p) { return p.r == 0 && p.g == 0 && p.b == 0; }

std::optional<RectF> litBounds(const PixelFrame& frame) {
    // The bounds start inside out, so x1 stays at -1 when no pixel is lit.
    int x0 = frame.width, y0 = frame.height, x1 = -1, y1 = -1;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (!isBlack(frame.at(x, y))) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return std::nullopt;
    const float h = Canvas::referenceSize.y;
    // x1 and y1 are the last lit pixels themselves, hence the + 1. Rows 100 to 119 of 2160 give y
    // = 2040 and a height of 20.
    return RectF{static_cast<float>(x0), h - static_cast<float>(y1 + 1), static_cast<float>(x1 - x0 + 1),
                 static_cast<float>(y1 - y0 + 1)};
}

int countPixels(const PixelFrame& frame, const RectF& area, const std::function<bool(PixelFrame::Pixel)>& test) {
    const float h = Canvas::referenceSize.y;
    // The end column and row are not counted, and parts of the area outside the frame are cut off.
    // An area wholly outside leaves the loops empty and returns 0.
    const int x0 = std::max(0, static_cast<int>(area.x)), x1 = std::min(frame.width, static_cast<int>(area.x + area.w));
    const int y0 = std::max(0, static_cast<int>(h - area.y - area.h)), y1 = std::min(frame.height, static_cast<int>(h - area.y));
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (test(frame.at(x, y))) ++n;
    return n;
}

}  // namespace gelhold
