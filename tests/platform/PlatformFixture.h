#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/Geometry.h"
#include "framework/platform/PixelFrame.h"
#include "framework/platform/SdlDrawTarget.h"
#include "framework/platform/SdlPlatform.h"

namespace gelhold {

// A headless platform (full reference size, one canvas unit per pixel) over
// a fresh resource directory holding the test sprites:
//   "测试/红蓝" 40 × 20, left half red, right half blue;
//   "测试/白"   8 × 8 opaque white.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    SdlPlatform& platform() { return *platform_; }
    SdlDrawTarget& target() { return platform_->drawTarget(); }
    const std::filesystem::path& resources() const { return resources_; }

    // Writes a file under the resource directory.
    void writeResource(const std::string& name, const std::string& content) const;

    // Draws one frame with `draw` and returns what it shows.
    PixelFrame drawFrame(const std::function<void(SdlDrawTarget&)>& draw);

    // Set before SetUp: what the platform draws pictures from (unset, its own choice).
    std::optional<PictureKind> pictures_;

private:
    std::filesystem::path resources_;
    std::filesystem::path previousRoot_;
    std::unique_ptr<SdlPlatform> platform_;
};

// The pixel under a canvas point (y up).
PixelFrame::Pixel pixelAt(const PixelFrame& frame, Vec2 canvasPoint);

// The smallest canvas rectangle holding every pixel that is not black, if any.
std::optional<RectF> litBounds(const PixelFrame& frame);
// How many pixels inside a canvas rectangle satisfy a test.
int countPixels(const PixelFrame& frame, const RectF& area, const std::function<bool(PixelFrame::Pixel)>& test);

bool isBlack(PixelFrame::Pixel p);

}  // namespace gelhold
