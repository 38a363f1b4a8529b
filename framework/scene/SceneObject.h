#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Geometry.h"
#include "framework/scene/Routine.h"
#include "framework/core/Weak.h"

namespace gelhold {

class SceneObject;

// Behaviour attached to a scene object. The object owns its components and
// destroys them with itself. The frame loop calls awake() once the object's
// template has been built, start() before the first update, then update()
// every frame while the object is active in the hierarchy and the component
// enabled, and applicationQuit() once when the game closes. Routines and
// asynchronous loads started by a component are its own and end with it.
class Component : public Watchable {
public:
    virtual ~Component();

    SceneObject& object() const { return *object_; }
    // Its object, or an ancestor, is marked for removal: it runs nothing more.
    bool leaving() const;

    bool enabled = true;

    RoutineHandle startRoutine(Routine routine);
    void stopAllRoutines();
    // Whether any routine this component started is still running.
    bool hasRunningRoutines() const;

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    // The game is closing (the window, a signal or the driver's quit), before
    // anything is torn down: the moment to keep what the player did.
    virtual void applicationQuit() {}

    bool started() const { return started_; }
    void markStarted() { started_ = true; }

protected:
    Component() = default;

private:
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    bool started_ = false;
};

// A node of the scene tree: a name, ordered children, an active flag and
// components. Destroying is deferred: destroy() only marks the object, which
// stays in place (and still counts as a child) until the scene ends the frame.
class SceneObject : public Watchable {
public:
    explicit SceneObject(std::string name, SceneObject* parent = nullptr);
    ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    SceneObject* parent() const { return parent_; }

    // A paused subtree's routines stand still: their waits do not run down
    // (as a game under a full-screen video). Updates, loads and input go on.
    void setPaused(bool paused) { paused_ = paused; }
    bool pausedInHierarchy() const;

    bool activeSelf() const { return active_; }
    void setActive(bool active) { active_ = active; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const;

    // Placement inside the parent's rectangle, and the result of the last layout.
    RectTransform rect;
    RectF worldRect;
    Vec2 worldScale{1, 1};

    // Kept alive when the scene changes (managers and other process-wide objects).
    bool persistent() const { return persistent_; }
    void keepAcrossScenes() { persistent_ = true; }

    SceneObject& addChild(std::string name);
    // Takes a detached object (a fresh template copy) as the last child.
    SceneObject& adoptChild(std::unique_ptr<SceneObject> child);
    // Moves this object, with its subtree, to the end of another parent's
    // children (as dragging it in a scene editor). Not for a root.
    void setParent(SceneObject& newParent);
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    // The descendant at a path of child names ("载入按钮/载入文本"), or nullptr.
    SceneObject* find(std::string_view path) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The new component wakes at once, unless a template is being built:
    // then the whole copy wakes when it is complete.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        if (wakeDeferred_ == 0) ref.awake();
        return ref;
    }

    // While a guard lives, new components wait to be woken by wakeTree().
    struct DeferWake {
        DeferWake() { ++wakeDeferred_; }
        ~DeferWake() { --wakeDeferred_; }
        DeferWake(const DeferWake&) = delete;
        DeferWake& operator=(const DeferWake&) = delete;
    };
    // Wakes every component of the subtree, this object's first, in tree order.
    void wakeTree();

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    // Marks this object and its subtree for removal at the end of the frame.
    void destroy() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }
    // This object or an ancestor is marked for removal.
    bool destroyedInHierarchy() const;
    bool leaving() const { return destroyedInHierarchy(); }

    // Removes the children marked destroyed, depth first. Called by the scene.
    void removeDestroyedChildren();

private:
    void attach(std::unique_ptr<Component> component);

    static inline int wakeDeferred_ = 0;

    std::string name_;
    SceneObject* parent_;
    bool active_ = true;
    bool paused_ = false;
    bool persistent_ = false;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// The tree of root objects. The frame runner calls endFrame() last in every
// frame, which is when destroyed objects really go.
class Scene {
public:
    static Scene& current();

    SceneObject& createRoot(std::string name);
    SceneObject& adoptRoot(std::unique_ptr<SceneObject> root);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

    void endFrame();
    // Removes every root at once, the newest first, as a stack unwinds: what
    // was made later may lean on what was made before it.
    void clear();

private:
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

inline bool Component::leaving() const { return object_ == nullptr || object_->destroyedInHierarchy(); }

}  // namespace gelhold
