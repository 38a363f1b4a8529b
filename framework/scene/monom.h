#pragma once

#include "framework/scene/SceneObject.h"
#include "framework/core/回调.h"
#include "framework/core/普通单例.h"

namespace gelhold {

// The runner: a persistent scene object "mono" whose frame update calls the
// registered frame actions.
class mono : public Component {
public:
    多播<> 更新事件;

    void 添加更新事件(回调<> 事件) { 更新事件.添加(事件); }

    void start() override { object().keepAcrossScenes(); }
    void update() override {
        if (!更新事件.empty()) 更新事件();
    }
};

class monom : public 普通单例<monom> {
public:
    // The runner's object, made again when the scene it lived in was closed.
    gelhold::mono& 运行器();

    void 添加更新事件(回调<> 事件) { 运行器().添加更新事件(事件); }

private:
    Weak<gelhold::mono> mono_;
};

}  // namespace gelhold
