#pragma once

#include "framework/scene/SceneObject.h"

namespace gelhold {

// The entry component of the first scene: prepares the save directory and
// audio, loads every table and the save file, and shows the title page and,
// once it exists, the toast host.
class 运行游戏 : public Component {
public:
    float 宽度 = 0;
    float 高度 = 0;
    float 宽度缩放 = 0;

    // The start routine; a table or save that cannot be read throws out of it.
    void start() override;

private:
    void 首页已显示();
};

}  // namespace gelhold
