#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/OrderedMap.h"
#include "framework/core/Weak.h"
#include "framework/panels/加载资源.h"
#include "framework/core/普通单例.h"
#include "framework/panels/面板基类.h"

namespace gelhold {

enum class UI层级 { 底层 = 0, 中层 = 1, 上层 = 2, 弹层 = 3 };

// Keeps at most one live panel per template path, shows panels in one of the
// four layers of the persistent canvas, hands them to the caller once they
// exist (on a later frame), finds them and hides them. It holds panels and
// layers weakly: a panel that went some other way is simply no longer shown,
// and a canvas that went (the game closed) is made anew when next needed.
class UI : public 普通单例<UI> {
public:
    UI();

    OrderedMap<std::string, Weak<面板基类>> 面板字典;
    RectTransform* 画布 = nullptr;

    // Shows the panel at 名称 (if it is not shown yet). A second request while
    // the first is still loading waits for the same panel: the table never
    // gets two panels for one path.
    template <class T>
    void 显示面板(const std::string& 名称, UI层级 层级) {
        显示(名称, 层级, typeid(T), isA<T>, std::nullopt, {});
    }
    // The same, then calls 事件 with the panel once it exists, as long as
    // 所有者 (the component that asked) is still there by then.
    template <class T>
    void 显示面板(const std::string& 名称, UI层级 层级, const Component& 所有者, std::function<void(T&)> 事件) {
        显示(名称, 层级, typeid(T), isA<T>, Weak<const Component>(所有者), 转为步骤<T>(名称, std::move(事件)));
    }
    // For a step that holds no reference to anything that may go before the
    // panel arrives (it captures values, or objects that outlive every panel).
    template <class T>
    void 显示面板(const std::string& 名称, UI层级 层级, std::function<void(T&)> 事件) {
        显示(名称, 层级, typeid(T), isA<T>, std::nullopt, 转为步骤<T>(名称, std::move(事件)));
    }

    template <class T>
    T* 获取面板(const std::string& 名称) const {
        const Weak<面板基类>* p = 面板字典.find(名称);
        return p ? dynamic_cast<T*>(p->get()) : nullptr;
    }
    // Shown, or asked for and still loading.
    bool 已请求(const std::string& 名称) const { return 获取面板<面板基类>(名称) != nullptr || 等待.contains(名称); }
    // The panels shown now, in the order they were shown.
    std::vector<std::pair<std::string, 面板基类*>> 显示中的面板() const;

    // Removes the panel at the end of the frame, or calls off one still loading.
    void 隐藏面板(const std::string& 名称);
    // Keeps a shown panel above every other panel of its layer, whatever opens
    // after it: the toasts, so that a message about an overlay is not hidden
    // beneath that overlay.
    void 置于最上(SceneObject& 面板);
    SceneObject* 获取层级对象(int 层级) const;

    // The keys: each presses its button (面板基类::返回按钮, 确认按钮) of the
    // panel on top, as a tap would, so every rule of that button holds. Only
    // a button that a tap would reach counts: active, interactable, not
    // covered, on a panel that has started. Whatever the panel on top cannot
    // do with the key goes nowhere else. Returns the button pressed, or nullptr.
    SceneObject* 按下返回键();
    // Enter ends the typing in a text field first, as it always did.
    SceneObject* 按下确认键();

private:
    struct 步骤 {
        std::optional<Weak<const Component>> 所有者;
        std::function<void(面板基类&)> 做;
    };
    struct 待显示 {
        std::vector<步骤> 步骤表;
    };

    // The step as the table runs it: on the panel, as a T.
    template <class T>
    static std::function<void(面板基类&)> 转为步骤(const std::string& 名称, std::function<void(T&)> 事件) {
        return [名称, 事件 = std::move(事件)](面板基类& p) { 事件(转换<T>(p, 名称)); };
    }

    template <class T>
    static bool isA(面板基类* p) {
        return dynamic_cast<T*>(p) != nullptr;
    }

    void 显示(const std::string& 名称, UI层级 层级, const std::type_info& type, bool (*isT)(面板基类*),
              std::optional<Weak<const Component>> 所有者, std::function<void(面板基类&)> 做);
    void 完成(const std::string& 名称, UI层级 层级, const std::type_info& type, bool (*isT)(面板基类*),
              std::unique_ptr<SceneObject> copy);
    static void 执行(const 步骤& s, 面板基类& panel);
    // The last panel drawn that takes taps somewhere: toasts and other
    // see-through overlays let keys by, as they let taps by.
    面板基类* 顶层面板() const;
    static SceneObject* 按下(面板基类* panel, const std::string& 名称);
    // The canvas, made when there is none (first use, or after the game closed).
    const Component& 画布组件();

    template <class T>
    static T& 转换(面板基类& p, const std::string& 名称) {
        if (auto* typed = dynamic_cast<T*>(&p)) return *typed;
        throw std::logic_error("面板“" + 名称 + "”不是所要的面板类");
    }

    // Puts the panels kept on top back at the end of their layers.
    void 保持最上();

    Weak<Component> 画布根;
    std::vector<Weak<SceneObject>> 最上;
    std::vector<Weak<SceneObject>> 层级;
    OrderedMap<std::string, 待显示> 等待;
};

}  // namespace gelhold
