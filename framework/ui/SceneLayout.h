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
    // What the scene shows, in drawing order.
    static DrawList collect(const Scene& scene);
    // Draws the frame; answers the object of its first graphic shown (all
    // before it is hidden under an opaque page), none when nothing is drawn.
    static const SceneObject* draw(const Scene& scene, DrawTarget& target);
    // Whether the object and all it holds are drawn before `cover`, so hidden by it.
    static bool hiddenUnder(const SceneObject& o, const SceneObject& cover);
};

}  // namespace gelhold
