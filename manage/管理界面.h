#pragma once

#include <string>

#include "framework/scene/SceneObject.h"

namespace gelhold {

class 史莱姆;

// Small steps the colony screens share.

// The object at a path below o; a missing one is an error of the template.
SceneObject& 对象在(SceneObject& o, const std::string& path);

// The image on o (at a path below it, "" for o itself) shows the sprite at
// the sprite's own size.
void 设原尺寸图像(SceneObject& o, const std::string& path, const std::string& sprite);
// The image's fill: value ÷ cap, and an empty bar when there is no cap.
void 设填充(SceneObject& o, const std::string& path, int value, int cap);

// What a row of "UI/队伍/史莱姆" shows of a slime, in the colony list and in
// the fusion's partner list alike: its picture, its health and mana as bars
// and its level.
void 填写史莱姆条目(SceneObject& row, const 史莱姆& s);

}  // namespace gelhold
