/*
 * Builds the scene tree, where each node owns its children and components, and removes marked
 * nodes in one sweep from the roots down when the frame ends.
 */
#include "framework/SceneObject.h"

#include <algorithm>

namespace gelhold {

SceneObject::SceneObject(std::string name, SceneObject* parent)
    : name_(std::move(name)), parent_(parent) {}

SceneObject::~SceneObject() {
    // Components go before children so that a component may still reach its
    // subtree while it winds down.
    components_.clear();
    children_.clear();
}

SceneObject& SceneObject::addChild(std::string name) {
    return *children_.emplace_back(std::make_unique<SceneObject>(std::move(name), this));
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    // Set only here, after construction, so a component's constructor cannot use object() yet.
    component->object_ = this;
    components_.push_back(std::move(component));
}

namespace {
void removeMarked(std::vector<std::unique_ptr<SceneObject>>& list) {
    // A marked node takes its whole subtree with it, so the loop below descends only into
    // survivors, where a deeper node may be marked on its own.
    std::erase_if(list, [](const auto& o) { return o->destroyed(); });
    for (auto& o : list) o->removeDestroyedChildren();
}
}  // namespace

void SceneObject::removeDestroyedChildren() { removeMarked(children_); }

Scene& Scene::current() {
    static Scene scene;
    return scene;
}

SceneObject& Scene::createRoot(std::string name) {
    return *roots_.emplace_back(std::make_unique<SceneObject>(std::move(name)));
}

void Scene::endFrame() { removeMarked(roots_); }

}  // namespace gelhold
