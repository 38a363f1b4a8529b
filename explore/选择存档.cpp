#include "explore/选择存档.h"

#include <fmt/format.h>

#include "explore/主页.h"
#include "framework/panels/界面工具.h"
#include "framework/panels/UI.h"
#include "framework/utilities/方法.h"
#include "framework/ui/Button.h"
#include "model/存档数据.h"
#include "model/激励广告.h"
#include "model/资源.h"

namespace gelhold {

namespace {
存档数据& slots() { return *资源::单例().存档数据; }
}  // namespace

void 选择存档::点击(const std::string& 名称) {
    if (名称 == "0") UI::单例().隐藏面板(object().name());
}

void 选择存档::更新存档列表() {
    方法::单例().清理(对象("存档列表"), 0);
    for (int i = 0; i < slots().存档数量; ++i) 创建可选存档(i);
    创建可选存档(-1);
}

void 选择存档::创建可选存档(int i) {
    // The unlocking entry shows a new slot that is stored nowhere.
    std::shared_ptr<const 玩家> shown;
    if (i < 0) shown = std::make_shared<玩家>();
    SceneObject* list = &对象("存档列表");
    加载资源::单例().异步加载(*this, "UI/存档/存档", [this, i, shown, list](std::unique_ptr<SceneObject> copy) {
        SceneObject& entry = list->adoptChild(std::move(copy));
        entry.rect.localScale = {1, 1};
        更新可选存档(i, shown ? *shown : *slots().存档数组.at(static_cast<std::size_t>(i)), entry);
    });
}

void 选择存档::更新可选存档(int i, const 玩家& r, SceneObject& o) {
    设文本(o, "存档时间", r.解锁 ? r.存档时间 : "新游戏");
    设文本(o, "游戏时间", r.解锁 ? fmt::format("时间{}天", r.游戏时间) : "");
    设文本(o, "载入按钮/载入文本", i == -1 ? "广告解锁" : "载入");
    Button* load = o.find("载入按钮")->getComponent<Button>();
    load->onClick.removeAllListeners();
    load->onClick.addListener([this, i, &o] { 载入(i, o); });
    SceneObject* remove = o.find("删除按钮");
    remove->setActive(r.解锁);
    Button* removeButton = remove->getComponent<Button>();
    removeButton->onClick.removeAllListeners();
    removeButton->onClick.addListener([this, i, &o] {
        UI::单例().显示面板<删除存档>("UI/存档/删除存档", UI层级::底层, *this, [this, i, entry = Weak<SceneObject>(o)](删除存档& d) {
            if (SceneObject* e = entry.get()) d.初始化(i, *this, *e);
        });
    });
}

void 选择存档::载入(int i, SceneObject& entry) {
    if (i == -1) {
        obj = entry;
        资源::单例().gg->播放广告(激励广告::解锁存档);
        return;
    }
    // A second slot tapped while the first one's page loads waits for it.
    if (UI::单例().已请求(主页::路径)) return;
    slots().当前存档索引 = i;
    const std::string self = object().name();
    // The step holds no reference to the list: it names it.
    UI::单例().显示面板<主页>(主页::路径, UI层级::底层, [self, i](主页& page) {
        // The slot was emptied while the page loaded:
        // the page goes before it starts, as it is not in the panel table yet.
        if (slots().当前存档索引 != i) {
            page.object().destroy();
            return;
        }
        玩家& r = *slots().存档数组.at(static_cast<std::size_t>(i));
        if (!r.解锁) {
            r.解锁 = true;
            r.保存();
        }
        UI::单例().隐藏面板(self);
    });
}

void 选择存档::解锁存档() { slots().更新存档数量(); }

void 选择存档::ggb() {
    const int n = slots().存档数量;
    解锁存档();
    if (SceneObject* entry = obj.get()) 更新可选存档(n, *slots().存档数组.at(static_cast<std::size_t>(n)), *entry);
    创建可选存档(-1);
}

void 选择存档::删除可选存档(int i, SceneObject& o) {
    // The screens of the slot in use read it; they close before it goes.
    if (slots().当前存档索引 == i) {
        主页::关闭存档界面();
        slots().当前存档索引 = -1;
    }
    auto& slot = slots().存档数组.at(static_cast<std::size_t>(i));
    slot = std::make_unique<玩家>();
    更新可选存档(i, *slot, o);
}

void 删除存档::初始化(int v, 选择存档& c, SceneObject& o) {
    删除存档索引 = v;
    cd = c;
    存档对象 = o;
}

void 删除存档::点击(const std::string& 名称) {
    // The list that opened the dialog may have been closed meanwhile.
    选择存档* list = cd.get();
    SceneObject* entry = 存档对象.get();
    if (名称 == "1" && list != nullptr && entry != nullptr) list->删除可选存档(删除存档索引, *entry);
    UI::单例().隐藏面板(object().name());
}

}  // namespace gelhold
