#pragma once

#include <string>
#include <vector>

#include "framework/core/OrderedMap.h"
#include "framework/scene/SceneObject.h"

namespace gelhold {

// The base of every panel. When a panel's copy is built it indexes its
// controls and scene objects by name and wires its buttons and toggles, so
// that every click arrives in 点击 with the button's name and every toggle
// change in 改变, once the panel's start step has run (a click in the frame a
// panel appears is dropped). Panels find their controls by name, never by
// reference.
class 面板基类 : public Component {
public:
    // Controls by the name of their object; several may share a name.
    OrderedMap<std::string, std::vector<Component*>> 全部UI;
    // Scene objects by name; the first one met keeps a name.
    OrderedMap<std::string, SceneObject*> 获取对象;
    OrderedMap<std::string, RectTransform*> 获取rt;
    SceneObject* t = nullptr;
    RectTransform* rt = nullptr;
    SceneObject* g = nullptr;

    // The first control of kind T under the name, or nullptr.
    template <class T>
    T* 获取UI(const std::string& 名称) const {
        if (const auto* list = 全部UI.find(名称))
            for (Component* c : *list)
                if (auto* typed = dynamic_cast<T*>(c)) return typed;
        return nullptr;
    }

    // The scene object of that name; an unknown name is an error of the template.
    SceneObject& 对象(const std::string& 名称) const;

    // The buttons that keys stand for, by name; "" for none. Escape (or a
    // phone's back key) presses the back or close button, Enter the confirm
    // button of a dialog. A panel on top without a back button keeps Escape:
    // it never reaches the panels beneath. A panel with a text field names
    // no confirm button, as Enter there only ends the typing.
    virtual std::string 返回按钮() const { return {}; }
    virtual std::string 确认按钮() const { return {}; }

    virtual void 初始化() {}
    virtual void 点击(const std::string& 名称) { (void)名称; }
    virtual void 改变(const std::string& 名称, bool 选中) { (void)名称, (void)选中; }

    // The creation step: indexing and wiring.
    void awake() override;
    // The start step calls 初始化; a panel may replace it.
    void start() override { 初始化(); }

    void 分类子元素控件();
    void 分类子元素();
};

}  // namespace gelhold
