#include "framework/utilities/方法.h"

#include <array>
#include <cstdint>

#include "framework/core/Random.h"

namespace gelhold {

int 方法::随机数(int 最小值, int 最大值) {
    // The engine's range excludes its upper end; one past 最大值 includes it.
    // A range ending at INT_MAX cannot be widened, so it draws one short.
    const int upper = 最大值 == INT32_MAX ? 最大值 : 最大值 + 1;
    return engineRandom().range(最小值, upper);
}

float 方法::随机数(float 最小值, float 最大值) { return engineRandom().range(最小值, 最大值); }

XmlTable 方法::读取xml(const std::string& p) { return XmlTable::load(p); }

void 方法::清理(SceneObject& t, int v) {
    for (const auto& child : t.children()) {
        if (v == 0)
            child->destroy();
        else
            for (const auto& grandchild : child->children()) grandchild->destroy();
    }
}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Channels of 1 digit ("f" = 0xff) or 2 digits; false on a bad digit.
bool readChannels(std::string_view hex, int width, std::array<float, 4>& out, int count) {
    for (int i = 0; i < count; ++i) {
        int value = 0;
        for (int d = 0; d < width; ++d) {
            const int digit = hexDigit(hex[static_cast<std::size_t>(i * width + d)]);
            if (digit < 0) return false;
            value = value * 16 + digit;
        }
        if (width == 1) value *= 17;
        out[static_cast<std::size_t>(i)] = static_cast<float>(value) / 255.0f;
    }
    return true;
}

}  // namespace

Color 方法::颜色转换(std::string_view str) {
    std::array<float, 4> c{0, 0, 0, 1};
    const std::size_t n = str.size();
    const int width = (n == 3 || n == 4) ? 1 : (n == 6 || n == 8) ? 2 : 0;
    const int count = (n == 4 || n == 8) ? 4 : 3;
    if (width == 0 || !readChannels(str, width, c, count)) return Color{};
    return Color{c[0], c[1], c[2], c[3]};
}

}  // namespace gelhold
