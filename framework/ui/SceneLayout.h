#pragma once

#include "framework/scene/SceneObject.h"
#include "framework/ui/DrawTarget.h"

namespace gelhold {

// The two passes over the canvases of the scene that every frame makes:
// place every object (layout groups first, then rectangles and scales), and
// draw every active object in tree order, children over their parents.
class SceneLayout {
public:
    static void layout(Scene& scene);
    static void draw(Scene& scene, DrawTarget& target);
};

}  // namespace gelhold
