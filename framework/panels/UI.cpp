#include "framework/panels/UI.h"

#include <fmt/format.h>

#include "framework/ui/Canvas.h"
#include "framework/ui/Templates.h"

namespace gelhold {

namespace {
constexpr const char* kLayerNames[] = {"底层", "中层", "上层", "弹层"};
}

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

SceneObject* UI::获取层级对象(int 层级编号) const {
    if (层级编号 < 0 || static_cast<std::size_t>(层级编号) >= 层级.size()) return nullptr;
    return 层级[static_cast<std::size_t>(层级编号)].get();
}

}  // namespace gelhold
