/*
 * Shows one slime of the colony and turns the page's buttons into actions. 初始化 stores the slime
 * and its position, then 初始化详情页面 redraws the sections from it and can run again after the slime
 * changes. The buttons step to a neighbour, open a growth screen or break the slime down. 索引
 * follows the colony's order while the shared pointer s identifies the slime, so the position is
 * looked up again where the colony may have changed.
 */
#include "manage/详情.h"

#include <fmt/format.h>

#include "framework/panels/UI.h"
#include "framework/panels/界面工具.h"
#include "framework/scene/事件.h"
#include "framework/services/提示接收者.h"
#include "framework/ui/Button.h"
#include "framework/ui/PolygonChart.h"
#include "manage/分化.h"
#include "manage/升级.h"
#include "manage/管理界面.h"
#include "manage/管理规则.h"
#include "manage/融合.h"
#include "manage/队伍.h"
#include "model/史莱姆.h"
#include "model/技能.h"
#include "model/资源.h"

namespace gelhold {

namespace {
std::string twoDecimals(float v) { return fmt::format("{:.2f}", v); }
}  // namespace

// The list is replaced only when one is passed, so stepping to a neighbour with a null list keeps
// the one that opened the page. The slime must not be null, and its new mark has to be cleared
// before the move empties the parameter.
void 详情::初始化(int i, std::shared_ptr<史莱姆> slime, 队伍* 列表) {
    if (列表 != nullptr) dw = *列表;
    slime->新获得 = false;
    wj = &资源::单例().玩家();
    索引 = i;
    s = std::move(slime);
    初始化详情页面();
}

void 详情::start() {
    if (!s) UI::单例().隐藏面板(object().name());
}

void 详情::初始化详情页面() {
    // A fusion may have moved the slime up the colony.
    if (const int i = 队伍位置(wj->队伍, s.get()); i >= 0) 索引 = i;
    更新基本属性();
    更新成长属性();
    更新史莱姆图标();
    更新基础天赋雷达图();
    更新元素天赋雷达图();
    更新元素属性();
    更新形态技能();
    更新天赋技能();
    // Compares 索引 with the ends of the colony, so it needs the lookup above to have run. A slime
    // that is not found keeps the position it was given.
    更新按钮();
}

void 详情::更新基本属性() {
    设文本(对象("0"), "", fmt::format("寿命：{}/{}", s->寿命(), s->寿命上限));
    设文本(对象("1"), "", fmt::format("血量：{}/{}", s->血量(), s->血量上限));
    设文本(对象("2"), "", fmt::format("蓝量：{}/{}", s->蓝量(), s->蓝量上限));
    设文本(对象("3"), "", fmt::format("攻击：{}", s->攻击));
    设文本(对象("4"), "", fmt::format("防御：{}", s->防御));
    设文本(对象("5"), "", fmt::format("元素力：{}", s->元素力));
}

void 详情::更新成长属性() {
    const auto& g = s->属性成长;
    设文本(对象("6"), "", "成长天赋：" + twoDecimals(g.at("生命成长")));
    设文本(对象("7"), "", "成长天赋：" + twoDecimals(g.at("蓝量成长")));
    设文本(对象("8"), "", "成长天赋：" + twoDecimals(g.at("攻击成长")));
    设文本(对象("9"), "", "成长天赋：" + twoDecimals(g.at("防御成长")));
    设文本(对象("10"), "", "成长天赋：" + twoDecimals(s->元素力成长));
}

void 详情::更新史莱姆图标() {
    设原尺寸图像(对象("史莱姆图标"), "", "史莱姆/" + s->颜色);
    设文本(对象("史莱姆等级"), "", fmt::format("等级：{}", s->等级));
    const bool full = s->等级 >= 最高等级;
    对象("经验条").setActive(!full);
    对象("已满级").setActive(full);
    // At the top level the experience bar is hidden, so its text and fill are left as they were.
    // Below that, a level 10 slime is measured against 2 × 10 × 10 = 200.
    if (full) return;
    设文本(对象("经验文本"), "", fmt::format("{}/{}", s->经验(), s->经验上限()));
    设填充(对象("经验"), "", s->经验(), s->经验上限());
}

void 详情::更新基础天赋雷达图() {
    if (auto* chart = 获取UI<PolygonChart>("元素天赋图")) chart->values = 元素雷达值(*s, 资源::单例().天赋生成规则字典);
}

void 详情::更新元素天赋雷达图() {
    if (auto* chart = 获取UI<PolygonChart>("基础天赋图")) chart->values = 基础雷达值(*s, 资源::单例().天赋生成规则字典);
}

void 详情::更新元素属性() {
    for (std::size_t i = 0; i < s->天赋索引列表.size(); ++i)
        设原尺寸图像(对象(fmt::format("天赋{}", i)), "", fmt::format("天赋/{}", s->天赋索引列表[i].索引));
}

void 详情::更新形态技能() {
    设文本(对象("形态技能名称"), "", s->形态技能->名称);
    设文本(对象("形态技能介绍"), "", s->形态技能->介绍);
}

void 详情::更新天赋技能() {
    const 技能& skill = *s->天赋技能;
    const float power = static_cast<float>(s->元素力);
    设文本(对象("天赋技能名称"), "", skill.名称);
    设文本(对象("天赋技能介绍"), "", skill.技能介绍(power));
    设文本(对象("天赋技能耗蓝"), "", fmt::format("耗蓝：{}", skill.消耗蓝量(power)));
}

void 详情::更新按钮() {
    // In a colony of three, position 0 disables "上" and position 2 disables "下".
    if (auto* up = 获取UI<Button>("上")) up->interactable = 索引 > 0;
    if (auto* down = 获取UI<Button>("下")) down->interactable = 索引 < static_cast<int>(wj->队伍.size()) - 1;
    对象("分").setActive(s->形态技能->索引 == 0);
    对象("升").setActive(s->等级 < 最高等级);
}

void 详情::点击(const std::string& 名称) {
    if (名称 == "上")
        显示邻居(索引 - 1);
    else if (名称 == "下")
        显示邻居(索引 + 1);
    else if (名称 == "分")
        打开成长界面<分化>(分化::路径);
    else if (名称 == "升")
        打开成长界面<升级>(升级::路径);
    else if (名称 == "融")
        打开成长界面<融合>(融合::路径);
    else if (名称 == "分2")
        分解();
    else if (名称 == "回") {
        刷新列表();
        UI::单例().隐藏面板(object().name());
    }
}

void 详情::显示邻居(int i) {
    if (i < 0 || i >= static_cast<int>(wj->队伍.size())) return;
    初始化(i, wj->队伍[static_cast<std::size_t>(i)], nullptr);
}

template <class T>
void 详情::打开成长界面(const char* path) {
    // The callback keeps its own pointer to the slime, so the screen opens on the slime shown at
    // the tap even if the page has since stepped to another.
    UI::单例().显示面板<T>(path, UI层级::中层, *this, [this, slime = s](T& screen) { screen.初始化(slime, *this); });
}

void 详情::分解() {
    const int i = 队伍位置(wj->队伍, s.get());
    // Only a slime of the colony pays out, and only once.
    if (i < 0) return;
    const int essence = 分解精华(*s);
    wj->精华 += essence;
    // The list is rebuilt after this erase so that the slime's row disappears; s still keeps the
    // slime itself alive.
    wj->队伍.erase(wj->队伍.begin() + i);
    刷新列表();
    显示提示(fmt::format("分解史莱姆后获得了{}精华", essence));
    事件::单例().触发事件("属性");
    UI::单例().隐藏面板(object().name());
}

void 详情::刷新列表() {
    if (队伍* list = dw.get()) list->初始化史莱姆列表(wj->队伍);
}

}  // namespace gelhold
