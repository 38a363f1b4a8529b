#include "framework/panels/UI.h"

#include <fmt/format.h>

#include "framework/ui/Button.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Graphic.h"
#include "framework/ui/PointerInput.h"
#include "framework/ui/Templates.h"

namespace gelhold {

namespace {
constexpr const char* kLayerNames[] = {"底层", "中层", "上层", "弹层"};

// Whether a tap could land on anything of the object or below it.
bool takesTaps(const SceneObject& o) {
    if (!o.activeSelf() || o.destroyed()) return false;
    if (auto* group = o.getComponent<CanvasGroup>(); group && !group->blocksRaycasts) return false;
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->enabled && g->raycastTarget) return true;
    for (const auto& child : o.children())
        if (takesTaps(*child)) return true;
    return false;
}

// Whether a tap at the button's centre would reach it: it is shown, of some
// size, on the canvas, and nothing takes the pointer there before it.
bool reachable(const SceneObject& button) {
    if (!button.activeInHierarchy() || button.destroyedInHierarchy()) return false;
    const RectF& r = button.worldRect;
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    return r.w > 0 && r.h > 0 && RectF{0, 0, Canvas::referenceSize.x, Canvas::referenceSize.y}.contains(centre) &&
           PointerInput::instance().controlAt(centre) == &button;
}
}  // namespace

UI::UI() { 画布组件(); }

const Component& UI::画布组件() {
    if (Component* canvas = 画布根.get()) return *canvas;
    SceneObject& root = Scene::current().adoptRoot(加载资源::单例().加载("UI/画布"));
    root.keepAcrossScenes();
    Canvas* canvas = root.getComponent<Canvas>();
    if (canvas == nullptr) throw TemplateError("模板“UI/画布”的根对象缺少 <canvas/>");
    画布 = &root.rect;
    层级.clear();
    for (const char* name : kLayerNames) {
        SceneObject* o = root.find(name);
        if (o == nullptr) throw TemplateError(fmt::format("模板“UI/画布”缺少层级对象“{}”", name));
        层级.emplace_back(*o);
    }
    // Whatever the old canvas was waiting for went with it.
    面板字典.clear();
    等待.clear();
    画布根 = *canvas;
    return *canvas;
}

void UI::执行(const 步骤& s, 面板基类& panel) {
    if (s.做 && (!s.所有者 || *s.所有者)) s.做(panel);
}

void UI::显示(const std::string& 名称, UI层级 层级, const std::type_info& type, bool (*isT)(面板基类*),
              std::optional<Weak<const Component>> 所有者, std::function<void(面板基类&)> 做) {
    const Component& canvas = 画布组件();
    步骤 step{std::move(所有者), std::move(做)};
    if (面板基类* shown = 获取面板<面板基类>(名称)) {
        执行(step, *shown);
        return;
    }
    面板字典.erase(名称);
    if (待显示* pending = 等待.find(名称)) {
        pending->步骤表.push_back(std::move(step));
        return;
    }
    等待[名称].步骤表.push_back(std::move(step));
    // The canvas owns the load: if it goes, so does the request.
    加载资源::单例().异步加载(canvas, 名称, [this, 名称, 层级, &type, isT](std::unique_ptr<SceneObject> copy) {
        完成(名称, 层级, type, isT, std::move(copy));
    });
}

void UI::完成(const std::string& 名称, UI层级 层级, const std::type_info& type, bool (*isT)(面板基类*),
              std::unique_ptr<SceneObject> copy) {
    待显示* waiting = 等待.find(名称);
    // Hidden before it arrived: nobody wants it any more.
    if (waiting == nullptr) return;
    待显示 pending = std::move(*waiting);
    等待.erase(名称);
    copy->setName(名称);
    SceneObject* layer = 获取层级对象(static_cast<int>(层级));
    if (layer == nullptr) return;
    SceneObject& panel = layer->adoptChild(std::move(copy));
    panel.rect.localScale = {1, 1};
    panel.rect.setOffsets({0, 0}, {0, 0});
    面板基类* component = nullptr;
    for (const auto& c : panel.components())
        if (auto* p = dynamic_cast<面板基类*>(c.get()); p && isT(p)) component = p;
    if (component == nullptr)
        throw TemplateError(fmt::format("模板“{}”没有面板组件 {}", 名称, type.name()));
    for (const 步骤& step : pending.步骤表) 执行(step, *component);
    面板字典.insert(名称, *component);
    保持最上();
}

void UI::置于最上(SceneObject& 面板) {
    最上.emplace_back(面板);
    保持最上();
}

void UI::保持最上() {
    std::erase_if(最上, [](const Weak<SceneObject>& o) { return !o; });
    Component* canvas = 画布根.get();
    if (canvas == nullptr) return;
    for (const Weak<SceneObject>& kept : 最上) {
        SceneObject& panel = *kept.get();
        SceneObject* layer = panel.parent();
        if (layer == nullptr || layer->children().back().get() == &panel) continue;
        // A move to the parent it has already is no move: out to the canvas and back puts it last.
        panel.setParent(canvas->object());
        panel.setParent(*layer);
    }
}

std::vector<std::pair<std::string, 面板基类*>> UI::显示中的面板() const {
    std::vector<std::pair<std::string, 面板基类*>> shown;
    for (const auto& [name, panel] : 面板字典)
        if (面板基类* p = panel.get()) shown.emplace_back(name, p);
    return shown;
}

void UI::隐藏面板(const std::string& 名称) {
    // A panel still loading is called off too, with the steps that waited for it.
    等待.erase(名称);
    if (Weak<面板基类>* p = 面板字典.find(名称)) {
        if (面板基类* panel = p->get()) panel->object().destroy();
        面板字典.erase(名称);
    }
}

SceneObject* UI::按下返回键() {
    面板基类* top = 顶层面板();
    return top ? 按下(top, top->返回按钮()) : nullptr;
}

SceneObject* UI::按下确认键() {
    PointerInput::instance().submit();
    面板基类* top = 顶层面板();
    return top ? 按下(top, top->确认按钮()) : nullptr;
}

面板基类* UI::顶层面板() const {
    面板基类* top = nullptr;
    const auto shown = 显示中的面板();
    for (const Weak<SceneObject>& layer : 层级)
        if (const SceneObject* l = layer.get())
            for (const auto& child : l->children())
                for (const auto& [path, panel] : shown)
                    if (&panel->object() == child.get() && child->activeInHierarchy() && takesTaps(*child)) top = panel;
    return top;
}

SceneObject* UI::按下(面板基类* panel, const std::string& 名称) {
    // A panel hears no tap before its start step has run, nor a key.
    if (名称.empty() || !panel->started()) return nullptr;
    const std::vector<Component*>* controls = panel->全部UI.find(名称);
    if (controls == nullptr)
        throw TemplateError(fmt::format("模板“{}”中没有按键所按的按钮“{}”", panel->object().name(), 名称));
    for (Component* c : *controls)
        if (auto* button = dynamic_cast<Button*>(c); button && button->interactable && reachable(button->object())) {
            button->click();
            return &button->object();
        }
    return nullptr;
}

SceneObject* UI::获取层级对象(int 层级编号) const {
    if (层级编号 < 0 || static_cast<std::size_t>(层级编号) >= 层级.size()) return nullptr;
    return 层级[static_cast<std::size_t>(层级编号)].get();
}

}  // namespace gelhold
