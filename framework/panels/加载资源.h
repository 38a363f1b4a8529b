#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/scene/AsyncLoads.h"
#include "framework/scene/SceneObject.h"
#include "framework/core/普通单例.h"
#include "framework/ui/Templates.h"

namespace gelhold {

// The one way the game gets packaged resources. A template comes back as a
// fresh copy (its components already woken); loading asynchronously hands the
// copy over on a later frame, in the order of the requests, to the component
// that asked, as long as it is still there (a hidden panel gets nothing).
class 加载资源 : public 普通单例<加载资源> {
public:
    // A new copy of the template; throws TemplateError when there is none.
    std::unique_ptr<SceneObject> 加载(const std::string& 名称) { return Templates::instantiate(名称); }

    // The copy arrives in 事件 on a later frame. A failure to build it is
    // raised from the frame loop.
    void 异步加载(const Component& 所有者, const std::string& 名称,
                  std::function<void(std::unique_ptr<SceneObject>)> 事件) {
        AsyncLoads::instance().request(所有者, [名称, 事件 = std::move(事件)] { 事件(Templates::instantiate(名称)); });
    }
};

}  // namespace gelhold
