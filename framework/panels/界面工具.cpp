/*
 * Sets labels and sprites on objects found by path, formats percentages and looks up templates.
 */
#include "framework/panels/界面工具.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "framework/ui/Image.h"
#include "framework/ui/Templates.h"
#include "framework/ui/Text.h"

namespace gelhold {

namespace {
// A path that finds nothing throws, while an object found without the wanted component is silently
// left unchanged by the callers.
SceneObject& at(SceneObject& o, const std::string& path) {
    SceneObject* target = path.empty() ? &o : o.find(path);
    if (target == nullptr) throw std::out_of_range(fmt::format("“{}”下没有“{}”", o.name(), path));
    return *target;
}
}  // namespace

void 设文本(SceneObject& o, const std::string& path, const std::string& text) {
    if (auto* label = at(o, path).getComponent<Text>()) label->text = text;
}

void 设图像(SceneObject& o, const std::string& path, const std::string& sprite) {
    if (auto* image = at(o, path).getComponent<Image>()) image->sprite = sprite;
}

std::string 百分比(float fraction) {
    // Halves round away from zero, so 0.375 gives 38%, and a fraction beyond 1 is not clamped: 1.2
    // gives 120%.
    return fmt::format("{}%", static_cast<long>(std::lround(static_cast<double>(fraction) * 100)));
}

bool 界面存在(const std::string& path) { return Templates::exists(path); }

}  // namespace gelhold
