#pragma once

#include <string>

#include "framework/scene/SceneObject.h"

namespace gelhold {

// Base of the managers that are scene components. The first access makes a
// scene object named after the class (T::类名), keeps it across scene changes
// and attaches a new T; once that object is destroyed, the next access starts
// over with a fresh instance.
template <class T>
class 继承单例 : public Component {
public:
    static T& 单例() {
        if (_单例 == nullptr || _单例->object().destroyed()) {
            SceneObject& holder = Scene::current().createRoot(std::string(T::类名));
            holder.keepAcrossScenes();
            _单例 = &holder.addComponent<T>();
        }
        return *_单例;
    }

    ~继承单例() override {
        if (_单例 == this) _单例 = nullptr;
    }

protected:
    继承单例() = default;

private:
    static inline T* _单例 = nullptr;
};

}  // namespace gelhold
