/*
 * Returns the runner the weak reference still finds, else builds a new "mono" root object and
 * remembers it.
 */
#include "framework/scene/monom.h"

namespace gelhold {

mono& monom::运行器() {
    if (gelhold::mono* runner = mono_.get()) return *runner;
    SceneObject& holder = Scene::current().createRoot("mono");
    gelhold::mono& runner = holder.addComponent<gelhold::mono>();
    mono_ = runner;
    return runner;
}

}  // namespace gelhold
