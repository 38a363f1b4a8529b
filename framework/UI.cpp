/*
 * Shows panels by template path. A request goes one of three ways: the panel is in the table and
 * the step runs at once, it is still loading and the step is queued, or a load begins. When the
 * load finishes, the copy goes under its layer, the queued steps run in request order and the
 * panel enters the table. Hiding takes it out again.
 */
#include "framework/UI.h"

#include <fmt/format.h>

#include "framework/ui/Templates.h"

namespace gelhold {

UI::UI() {
    SceneObject& canvas = Scene::current().adoptRoot(加载资源::单例().加载("UI/画布"));
    canvas.keepAcrossScenes();
    画布 = &canvas.rect;
    auto layer = [&](const char* name) {
        SceneObject* o = canvas.find(name);
        // Fails at construction, so the four layer pointers are never null afterwards.
        if (o == nullptr) throw TemplateError(fmt::format("模板“UI/画布”缺少层级对象“{}”", name));
        return o;
    };
    底层 = layer("底层");
    中层 = layer("中层");
    上层 = layer("上层");
    弹层 = layer("弹层");
}

void UI::显示(const std::string& 名称, UI层级 层级, const std::type_info& type, std::function<bool(面板基类*)> isT,
              std::function<void(面板基类&)> step) {
    if (面板基类* const* shown = 面板字典.find(名称)) {
        if (step) step(**shown);
        return;
    }
    if (待显示* pending = 等待.find(名称)) {
        if (step) pending->步骤.push_back(std::move(step));
        return;
    }
    // The entry is made before the load is requested; it is what makes a second request for this
    // path join the queue.
    待显示& pending = 等待[名称];
    if (step) pending.步骤.push_back(std::move(step));
    // The type reference may be captured because typeid objects live until the program ends.
    加载资源::单例().异步加载(名称, [this, 名称, 层级, &type, isT](std::unique_ptr<SceneObject> copy) {
        完成(名称, 层级, type, isT, std::move(copy));
    });
}

void UI::完成(const std::string& 名称, UI层级 层级, const std::type_info& type,
              const std::function<bool(面板基类*)>& isT, std::unique_ptr<SceneObject> copy) {
    // Takes the steps out of the waiting table before running them, so the path no longer counts
    // as loading while they run.
    待显示 pending = std::move(等待.at(名称));
    等待.erase(名称);
    copy->setName(名称);
    SceneObject* layer = 层级 == UI层级::弹层 ? 弹层 : 层级 == UI层级::上层 ? 上层 : 层级 == UI层级::中层 ? 中层 : 底层;
    SceneObject& panel = layer->adoptChild(std::move(copy));
    panel.rect.localScale = {1, 1};
    panel.rect.setOffsets({0, 0}, {0, 0});
    面板基类* component = nullptr;
    // The type test runs on the live components; if several match, the last one is used.
    for (const auto& c : panel.components())
        if (auto* p = dynamic_cast<面板基类*>(c.get()); p && isT(p)) component = p;
    if (component == nullptr)
        throw TemplateError(fmt::format("模板“{}”没有面板组件 {}", 名称, type.name()));
    for (const auto& step : pending.步骤) step(*component);
    // Entered after the steps, so a step that looks this path up in the table does not find it
    // yet.
    面板字典.insert(名称, component);
}

void UI::隐藏面板(const std::string& 名称) {
    if (面板基类* const* p = 面板字典.find(名称)) {
        (*p)->object().destroy();
        // The path is freed at once, so showing it again starts a new load.
        面板字典.erase(名称);
    }
}

void UI::隐藏全部面板() {
    // The names are copied first because hiding a panel erases from the table being walked.
    std::vector<std::string> names;
    for (const auto& [name, panel] : 面板字典)
        if (name != "UI/首页") names.push_back(name);
    for (const auto& name : names) 隐藏面板(name);
}

SceneObject* UI::获取层级对象(int 层级) const {
    switch (层级) {
        case 0: return 底层;
        case 1: return 中层;
        case 2: return 上层;
        case 3: return 弹层;
        default: return nullptr;
    }
}

}  // namespace gelhold
