/*
 * Looks up a component factory by name and runs it on the given object; the one shared registry is
 * built on first use.
 */
#include "framework/ui/ComponentRegistry.h"

namespace gelhold {

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

bool ComponentRegistry::attach(std::string_view name, SceneObject& object) const {
    const Factory* factory = factories_.find(std::string(name));
    if (factory == nullptr) return false;
    (*factory)(object);
    return true;
}

}  // namespace gelhold
