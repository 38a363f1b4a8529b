#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/OrderedMap.h"
#include "framework/加载资源.h"
#include "framework/普通单例.h"
#include "framework/面板基类.h"

namespace gelhold {

enum class UI层级 { 底层 = 0, 中层 = 1, 上层 = 2, 弹层 = 3 };

// Keeps at most one live panel per template path, shows panels in one of the
// four layers of the persistent canvas, hands them to the caller once they
// exist (on a later frame), finds them and hides them.
class UI : public 普通单例<UI> {
public:
    UI();

    OrderedMap<std::string, 面板基类*> 面板字典;
    SceneObject* 底层 = nullptr;
    SceneObject* 中层 = nullptr;
    SceneObject* 上层 = nullptr;
    SceneObject* 弹层 = nullptr;
    RectTransform* 画布 = nullptr;

    // Shows the panel at 名称 (if it is not shown yet) and calls 事件 with it
    // once it exists. A second request while the first is still loading waits
    // for the same panel: the table never gets two panels for one path.
    template <class T>
    void 显示面板(const std::string& 名称, UI层级 层级, std::function<void(T&)> 事件 = {}) {
        std::function<void(面板基类&)> step;
        if (事件) step = [名称, 事件](面板基类& p) { 事件(转换<T>(p, 名称)); };
        显示(名称, 层级, typeid(T), [](面板基类* p) { return dynamic_cast<T*>(p) != nullptr; }, std::move(step));
    }

    template <class T>
    T* 获取面板(const std::string& 名称) const {
        面板基类* const* p = 面板字典.find(名称);
        return p ? dynamic_cast<T*>(*p) : nullptr;
    }

    void 隐藏面板(const std::string& 名称);
    // Every panel but the title page.
    void 隐藏全部面板();
    SceneObject* 获取层级对象(int 层级) const;

private:
    struct 待显示 {
        std::vector<std::function<void(面板基类&)>> 步骤;
    };

    void 显示(const std::string& 名称, UI层级 层级, const std::type_info& type,
              std::function<bool(面板基类*)> isT, std::function<void(面板基类&)> step);
    void 完成(const std::string& 名称, UI层级 层级, const std::type_info& type,
              const std::function<bool(面板基类*)>& isT, std::unique_ptr<SceneObject> copy);

    template <class T>
    static T& 转换(面板基类& p, const std::string& 名称) {
        if (auto* typed = dynamic_cast<T*>(&p)) return *typed;
        throw std::logic_error("面板“" + 名称 + "”不是所要的面板类");
    }

    OrderedMap<std::string, 待显示> 等待;
};

}  // namespace gelhold
