/*
 * Construction makes a "mono" scene root and keeps its component's address.
 */
#include "framework/monom.h"

namespace gelhold {

monom::monom() {
    SceneObject& holder = Scene::current().createRoot("mono");
    mono = &holder.addComponent<gelhold::mono>();
}

}  // namespace gelhold
