#include "manage/融合.h"

#include <fmt/format.h>

#include "framework/panels/UI.h"
#include "framework/panels/界面工具.h"
#include "framework/scene/事件.h"
#include "framework/services/提示接收者.h"
#include "framework/ui/Button.h"
#include "framework/ui/Toggle.h"
#include "framework/utilities/方法.h"
#include "manage/管理界面.h"
#include "manage/管理规则.h"
#include "manage/详情.h"
#include "manage/队伍.h"
#include "model/史莱姆.h"
#include "model/存档.h"
#include "model/资源.h"

namespace gelhold {

void 融合::初始化(std::shared_ptr<gelhold::史莱姆> s, 详情& page) {
    史莱姆 = std::move(s);
    选中索引 = -1;
    wj = &资源::单例().玩家();
    sq = page;
    tg = 获取UI<ToggleGroup>("史莱姆列表");
    初始化史莱姆列表();
    更新选中史莱姆(选中索引);
}

void 融合::start() {
    if (!史莱姆) {
        UI::单例().隐藏面板(object().name());
        return;
    }
    对象("选择天赋").setActive(false);
}

void 融合::初始化史莱姆列表() {
    SceneObject& list = 对象("史莱姆列表");
    方法::单例().清理(list, 0);
    队伍字典 = {};
    for (std::size_t key = 0; key < wj->队伍.size(); ++key) {
        const auto& slime = wj->队伍[key];
        if (slime == 史莱姆) continue;
        SceneObject& entry = list.adoptChild(加载资源::单例().加载(队伍::行模板));
        entry.rect.localScale = {1, 1};
        Toggle* toggle = 对象在(entry, "选中").getComponent<Toggle>();
        const int i = static_cast<int>(key);
        队伍字典.insert(i, {&entry, slime, toggle});
        if (tg != nullptr) tg->add(*toggle);
        更新史莱姆(i, entry, slime);
    }
}

void 融合::更新史莱姆(int 索引, SceneObject& o, const std::shared_ptr<gelhold::史莱姆>& s) {
    对象在(o, "新获得图标").setActive(false);
    填写史莱姆条目(o, *s);
    Button* button = o.getComponent<Button>();
    button->onClick.removeAllListeners();
    button->onClick.addListener([this, 索引] { 更新选中史莱姆(索引); });
    // A tap may land on the mark itself rather than on the row.
    if (Toggle* mark = 对象在(o, "选中").getComponent<Toggle>())
        mark->onValueChanged.addListener([this, 索引](bool on) {
            if (on) 更新选中史莱姆(索引);
        });
    if (选中索引 == -1) 选中索引 = 索引;
}

void 融合::更新选中史莱姆(int v) {
    const bool chosen = v != -1;
    // Without a partner there is nothing to fuse, so confirming waits too.
    for (const char* name : {"1", "2"})
        if (auto* button = 获取UI<Button>(name)) button->interactable = chosen;
    if (!chosen) return;
    // The talents shown are the last partner's: another partner closes them,
    // so that confirming never hands over a talent the player was not shown.
    if (v != 选中索引 && 史莱姆2) {
        对象("选择天赋").setActive(false);
        保留天赋 = 1;
    }
    选中索引 = v;
    候选& entry = 队伍字典.at(v);
    entry.选中->setIsOn(true);
    史莱姆2 = entry.史莱姆;
    提供经验 = 融合提供经验(*史莱姆2);
    设文本(对象("消耗经验提示"), "", 提供经验 <= 0 ? "" : fmt::format("提供{}经验", 提供经验));
}

void 融合::初始化选择天赋面板() {
    对象("选择天赋").setActive(true);
    t1 = 方法::单例().随机数(0, 9);
    t2 = 方法::单例().随机数(0, 9);
    const 天赋& own = 史莱姆->天赋索引列表.at(static_cast<std::size_t>(t1));
    const 天赋& theirs = 史莱姆2->天赋索引列表.at(static_cast<std::size_t>(t2));
    更新天赋信息(1, own, theirs);
    更新天赋信息(2, theirs, own);
    选择天赋(1);
}

void 融合::更新天赋信息(int v, const 天赋& t, const 天赋& other) {
    设原尺寸图像(对象(fmt::format("天赋{}图标", v)), "", fmt::format("天赋/{}", t.索引));
    设文本(对象(fmt::format("天赋{}名称", v)), "", t.名称);
    设文本(对象(fmt::format("天赋{}属性", v)), "", 天赋对比(t, other));
}

void 融合::选择天赋(int v) {
    if (auto* toggle = 获取UI<Toggle>(fmt::format("天赋{}", v))) toggle->setIsOn(true);
    保留天赋 = v;
}

void 融合::改变(const std::string& 名称, bool 选中) {
    if (!选中) return;
    if (名称 == "天赋1")
        选择天赋(1);
    else if (名称 == "天赋2")
        选择天赋(2);
}

void 融合::点击(const std::string& 名称) {
    if (名称 == "0")
        UI::单例().隐藏面板(object().name());
    else if (名称 == "1" && 史莱姆2)
        初始化选择天赋面板();
    else if (名称 == "2" && 史莱姆2)
        确定();
}

void 融合::确定() {
    史莱姆->经验(史莱姆->经验() + 提供经验);
    显示提示(fmt::format("经验+{}", 提供经验));
    if (保留天赋 == 2) {
        史莱姆->天赋索引列表.at(static_cast<std::size_t>(t1)) = 史莱姆2->天赋索引列表.at(static_cast<std::size_t>(t2));
        史莱姆->重新计算属性();
        显示提示("元素属性更新成功");
    }
    std::erase(wj->队伍, 史莱姆2);
    // The whole page: the experience may have raised the attributes too, and
    // the slime's place in the colony moves up when the partner stood before it.
    if (详情* page = sq.get()) page->初始化详情页面();
    存档::尝试存储();
    事件::单例().触发事件("属性");
    UI::单例().隐藏面板(object().name());
}

}  // namespace gelhold
