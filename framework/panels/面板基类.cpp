/*
 * Indexes a panel's active objects and controls by name when it wakes, and routes button clicks
 * and toggle changes to 点击 and 改变. The tables are a snapshot of that moment. A subclass that
 * overrides awake has to call this one, or its lookups by name find nothing.
 */
#include "framework/panels/面板基类.h"

#include <stdexcept>

#include "framework/ui/Button.h"
#include "framework/ui/LayoutGroup.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/Toggle.h"

namespace gelhold {

namespace {

bool isControl(const Component& c) {
    return dynamic_cast<const Graphic*>(&c) || dynamic_cast<const Selectable*>(&c) ||
           dynamic_cast<const ScrollRect*>(&c) || dynamic_cast<const LayoutGroup*>(&c) ||
           dynamic_cast<const ToggleGroup*>(&c);
}

// The active objects of the panel, its root first, then depth first.
void activeObjects(SceneObject& o, std::vector<SceneObject*>& out) {
    // An inactive object takes its whole subtree out, so what is switched on after the walk is
    // neither indexed nor wired.
    if (!o.activeSelf()) return;
    out.push_back(&o);
    for (const auto& c : o.children()) activeObjects(*c, out);
}

}  // namespace

void 面板基类::awake() {
    t = g = &object();
    rt = &object().rect;
    // Controls must go first: they skip names already in 获取对象, which 分类子元素 fills, so the reverse
    // order would wire nothing.
    分类子元素控件();
    分类子元素();
    rt->anchoredPosition = {0, 0};
}

void 面板基类::分类子元素控件() {
    std::vector<SceneObject*> objects;
    activeObjects(object(), objects);
    for (SceneObject* o : objects) {
        const std::string& name = o->name();
        if (获取对象.contains(name)) continue;
        for (const auto& c : o->components()) {
            if (!isControl(*c)) continue;
            // An object with several controls lists them all under its name, and 获取UI picks among
            // them by type.
            全部UI[name].push_back(c.get());
            // A panel hears nothing before its start step has run: until then
            // it has not read the state its handlers work on.
            if (auto* button = dynamic_cast<Button*>(c.get()))
                button->onClick.addListener([this, name] {
                    if (started()) 点击(name);
                });
            else if (auto* toggle = dynamic_cast<Toggle*>(c.get()))
                toggle->onValueChanged.addListener([this, name](bool on) {
                    if (started()) 改变(name, on);
                });
        }
    }
}

void 面板基类::分类子元素() {
    std::vector<SceneObject*> objects;
    activeObjects(object(), objects);
    // A rect is entered only when its object was, so both tables describe the same object under a
    // shared name.
    for (SceneObject* o : objects)
        if (获取对象.insert(o->name(), o)) 获取rt.insert(o->name(), &o->rect);
}

SceneObject& 面板基类::对象(const std::string& 名称) const {
    if (SceneObject* const* o = 获取对象.find(名称)) return **o;
    throw std::out_of_range("面板“" + object().name() + "”中没有名为“" + 名称 + "”的对象");
}

}  // namespace gelhold
