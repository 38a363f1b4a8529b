#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/OrderedMap.h"
#include "framework/scene/SceneObject.h"

namespace gelhold {

// The game's components that templates may name (<component class="首页"/>).
// Each screen registers its class once at start-up.
class ComponentRegistry {
public:
    using Factory = std::function<void(SceneObject&)>;

    static ComponentRegistry& instance();

    template <class T>
    void add(std::string name) {
        factories_[std::move(name)] = [](SceneObject& o) { o.addComponent<T>(); };
    }

    bool contains(std::string_view name) const { return factories_.contains(std::string(name)); }
    // Attaches a new component of the named class; false when there is none.
    bool attach(std::string_view name, SceneObject& object) const;

private:
    OrderedMap<std::string, Factory> factories_;
};

}  // namespace gelhold
