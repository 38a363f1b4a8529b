/*
 * Lists the offers and turns clicks into paid draws. The row buttons and the named clicks both go
 * through 购买, which checks and takes the price; 抽取天赋 then repeats 选择天赋, which rolls the talents
 * and has 生成史莱姆 add the new slime to the colony and try to save.
 */
#include "manage/抽卡.h"

#include <utility>

#include "framework/panels/UI.h"
#include "framework/panels/界面工具.h"
#include "framework/scene/事件.h"
#include "framework/services/提示接收者.h"
#include "framework/ui/Button.h"
#include "manage/管理界面.h"
#include "manage/管理规则.h"
#include "model/史莱姆.h"
#include "model/存档.h"
#include "model/玩家.h"
#include "model/资源.h"

namespace gelhold {

namespace {
constexpr int kTen = 10;
}  // namespace

void 抽卡::初始化() {
    SceneObject& list = 对象("抽卡列表");
    for (const auto& [k, r] : 资源::单例().ckDic) {
        SceneObject& row = list.adoptChild(加载资源::单例().加载("UI/抽卡/抽卡类型"));
        row.rect.localScale = {1, 1};
        设文本(row, "0", r.a);
        设文本(row, "1", r.b + "\n\n" + r.c);
        设文本(row, "2", r.d);
        // The listener runs long after this loop, so it captures its own copy of the key.
        const int key = k;
        for (const auto& [button, n] : {std::pair{"btn/3", 1}, std::pair{"btn/4", kTen}})
            对象在(row, button).getComponent<Button>()->onClick.addListener([this, key, n] {
                购买(key, n, true);
                事件::单例().触发事件("属性");
            });
    }
}

void 抽卡::点击(const std::string& 名称) {
    if (名称 == "0")
        UI::单例().隐藏面板(object().name());
    else if (名称 == "1")
        购买(0, 1, false);
    else if (名称 == "2")
        购买(0, kTen, false);
    else if (名称 == "3")
        购买(1, 1, false);
    else if (名称 == "4")
        购买(1, kTen, false);
    // Fires for every name, also after closing or a refused purchase.
    事件::单例().触发事件("属性");
}

void 抽卡::购买(int v, int n, bool 说明不足) {
    // Has to precede the payment: 选择天赋 looks the offer up only after the price is taken.
    if (!资源::单例().ckDic.contains(v)) return;
    玩家& wj = 资源::单例().玩家();
    const 抽卡价格 price = 计算抽卡价格(v, n);
    if (!price.付得起(wj)) {
        if (说明不足) 显示提示(price.不足提示());
        return;
    }
    // Paid once for all n draws.
    price.支付(wj);
    抽取天赋(v, n);
}

// The qualifier reaches the free function that rolls the talents, not the member that repeats
// draws.
void 抽卡::选择天赋(int v) { 生成史莱姆(gelhold::抽取天赋(资源::单例().ckDic.at(v))); }

void 抽卡::抽取天赋(int v, int v1) {
    // Each draw announces and saves its own slime, so a ten-draw makes ten save attempts.
    for (int i = 0; i < v1; ++i) 选择天赋(v);
}

void 抽卡::生成史莱姆(const std::vector<int>& l) {
    auto s = std::make_shared<史莱姆>(l);
    资源::单例().玩家().队伍.push_back(s);
    显示提示("获得" + s->颜色 + "史莱姆");
    存档::尝试存储();
}

}  // namespace gelhold
