#pragma once

#include <memory>
#include <string>
#include <vector>

namespace gelhold {

class SceneObject;

// Behaviour attached to a scene object. The object owns its components and
// destroys them with itself.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }

protected:
    Component() = default;

private:
    friend class SceneObject;
    SceneObject* object_ = nullptr;
};

// A node of the scene tree: a name, ordered children, an active flag and
// components. Destroying is deferred: destroy() only marks the object, which
// stays in place (and still counts as a child) until the scene ends the frame.
class SceneObject {
public:
    explicit SceneObject(std::string name, SceneObject* parent = nullptr);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    SceneObject* parent() const { return parent_; }

    bool activeSelf() const { return active_; }
    void setActive(bool active) { active_ = active; }

    // Kept alive when the scene changes (managers and other process-wide objects).
    bool persistent() const { return persistent_; }
    void keepAcrossScenes() { persistent_ = true; }

    SceneObject& addChild(std::string name);
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    // Marks this object and its subtree for removal at the end of the frame.
    void destroy() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }

    // Removes the children marked destroyed, depth first. Called by the scene.
    void removeDestroyedChildren();

private:
    void attach(std::unique_ptr<Component> component);

    std::string name_;
    SceneObject* parent_;
    bool active_ = true;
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
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

    void endFrame();

private:
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace gelhold
