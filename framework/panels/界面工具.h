#pragma once

#include <string>

#include "framework/scene/SceneObject.h"

namespace gelhold {

// Small steps the screens share.

// The label of the object at a path below o ("" for o itself).
void 设文本(SceneObject& o, const std::string& path, const std::string& text);
// The sprite of the image on the object at a path below o.
void 设图像(SceneObject& o, const std::string& path, const std::string& sprite);
// A fraction 0..1 as a whole percentage, "37%".
std::string 百分比(float fraction);
// Whether a template exists at that path.
bool 界面存在(const std::string& path);

}  // namespace gelhold
