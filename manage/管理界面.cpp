/*
 * Fills parts of a template with a slime's picture, bars and level. The image setters find their
 * target through 对象在, so a wrong path throws with both names in the message, while an object that
 * has no Image is skipped silently.
 */
#include "manage/管理界面.h"

#include <stdexcept>

#include <fmt/format.h>

#include "framework/panels/界面工具.h"
#include "framework/ui/Image.h"
#include "model/史莱姆.h"

namespace gelhold {

namespace {
Image* imageAt(SceneObject& o, const std::string& path) { return 对象在(o, path).getComponent<Image>(); }
}  // namespace

SceneObject& 对象在(SceneObject& o, const std::string& path) {
    SceneObject* target = path.empty() ? &o : o.find(path);
    if (target == nullptr) throw std::out_of_range(fmt::format("“{}”下没有“{}”", o.name(), path));
    return *target;
}

void 设原尺寸图像(SceneObject& o, const std::string& path, const std::string& sprite) {
    if (Image* image = imageAt(o, path)) {
        // Set before setNativeSize, which sizes the image by its sprite.
        image->sprite = sprite;
        image->setNativeSize();
    }
}

void 设填充(SceneObject& o, const std::string& path, int value, int cap) {
    // The casts keep the fraction: 30 of 120 gives 0.25, where integer division would give 0. The
    // result is not clamped here.
    if (Image* image = imageAt(o, path))
        image->fillAmount = cap > 0 ? static_cast<float>(value) / static_cast<float>(cap) : 0;
}

void 填写史莱姆条目(SceneObject& row, const 史莱姆& s) {
    设原尺寸图像(row, "图标", "史莱姆/" + s.颜色);
    设填充(row, "属性/血量上限/血量", s.血量(), s.血量上限);
    设填充(row, "属性/蓝量上限/蓝量", s.蓝量(), s.蓝量上限);
    设文本(row, "属性/等级图标/等级", std::to_string(s.等级));
}

}  // namespace gelhold
