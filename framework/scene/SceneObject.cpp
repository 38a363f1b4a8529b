/*
 * Keeps the scene as a tree in which each parent's list, or the scene's for roots, owns its
 * objects, and each object owns its components. Flags are stored only on the object they were set
 * on; the InHierarchy checks walk up the parents, so a flag on an ancestor counts at once for
 * everything below. destroy() only marks, and Scene::endFrame() frees.
 */
#include "framework/scene/SceneObject.h"

#include <algorithm>
#include <stdexcept>

namespace gelhold {

// The runner keeps bare owner pointers. Once stopped, a routine is skipped by step() before its
// owner is read.
Component::~Component() { RoutineRunner::instance().stopOwnedBy(this); }

bool Component::hasRunningRoutines() const { return RoutineRunner::instance().runningOwnedBy(this); }

RoutineHandle Component::startRoutine(Routine routine) {
    return RoutineRunner::instance().start(std::move(routine), this);
}

void Component::stopAllRoutines() { RoutineRunner::instance().stopOwnedBy(this); }

// Only records the parent; addChild() is what puts the object in the parent's list.
SceneObject::SceneObject(std::string name, SceneObject* parent)
    : name_(std::move(name)), parent_(parent) {}

SceneObject::~SceneObject() {
    // Components go before children so that a component may still reach its
    // subtree while it winds down.
    components_.clear();
    children_.clear();
}

SceneObject& SceneObject::addChild(std::string name) {
    // The reference survives later growth of the list, which moves the pointers and not the
    // objects.
    return *children_.emplace_back(std::make_unique<SceneObject>(std::move(name), this));
}

// Wakes nothing itself: the components of a template copy wait for wakeTree().
SceneObject& SceneObject::adoptChild(std::unique_ptr<SceneObject> child) {
    child->parent_ = this;
    return *children_.emplace_back(std::move(child));
}

void SceneObject::setParent(SceneObject& newParent) {
    if (parent_ == nullptr) throw std::logic_error("根对象“" + name_ + "”不能换父对象");
    if (parent_ == &newParent) return;
    // Walks up from the new parent, itself included. Meeting this object there would make a loop
    // cut off from the root.
    for (const SceneObject* o = &newParent; o != nullptr; o = o->parent_)
        if (o == this) throw std::logic_error("对象“" + name_ + "”不能放到自己下面");
    auto& siblings = parent_->children_;
    const auto at = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // Ownership is taken out before the erase, which would otherwise destroy this object and its
    // subtree.
    std::unique_ptr<SceneObject> self = std::move(*at);
    siblings.erase(at);
    newParent.adoptChild(std::move(self));
}

void SceneObject::wakeTree() {
    for (const auto& c : components_) c->awake();
    for (const auto& child : children_) child->wakeTree();
}

bool SceneObject::pausedInHierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_)
        if (o->paused_) return true;
    return false;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

bool SceneObject::destroyedInHierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_)
        if (o->destroyed_) return true;
    return false;
}

// Follows one name per level: "a/b" takes the first child named "a", then its first child "b",
// without trying a second "a" if that fails. An empty path gives this object, and children marked
// destroyed are still found.
SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == name) {
                next = c.get();
                break;
            }
        if (next == nullptr) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    // Set before addComponent() calls awake(), so object() works there.
    component->object_ = this;
    components_.push_back(std::move(component));
}

namespace {
void removeMarked(std::vector<std::unique_ptr<SceneObject>>& list) {
    // A marked object takes its whole subtree with it, so only the survivors are searched further
    // down.
    std::erase_if(list, [](const auto& o) { return o->destroyed(); });
    for (auto& o : list) o->removeDestroyedChildren();
}
}  // namespace

void SceneObject::removeDestroyedChildren() { removeMarked(children_); }

Scene& Scene::current() {
    // The routine runner must outlive the scene: components stop their routines as they go.
    RoutineRunner::instance();
    static Scene scene;
    return scene;
}

SceneObject& Scene::adoptRoot(std::unique_ptr<SceneObject> root) { return *roots_.emplace_back(std::move(root)); }

SceneObject& Scene::createRoot(std::string name) {
    return *roots_.emplace_back(std::make_unique<SceneObject>(std::move(name)));
}

void Scene::endFrame() { removeMarked(roots_); }

void Scene::clear() {
    // A root's components may still make or reach roots while they go, so
    // each one leaves the list before it is destroyed.
    while (!roots_.empty()) {
        std::unique_ptr<SceneObject> last = std::move(roots_.back());
        roots_.pop_back();
        last.reset();
    }
}

}  // namespace gelhold
