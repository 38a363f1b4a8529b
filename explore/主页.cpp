/*
 * Draws the main page of the save slot in use and carries out the taps on it. start() points wj at
 * the slot before the first drawing, and later drawing reads the slot through it. Terrain tiles
 * and cards are added by callbacks as each one loads, so a list can be incomplete for a while. A
 * turned card goes through the card rules, whose result becomes a message or a battle, and the
 * "属性" event then refreshes the figures.
 */
#include "explore/主页.h"


#include <fmt/format.h>

#include "battle/战斗.h"
#include "explore/广告.h"
#include "explore/礼品.h"
#include "framework/panels/界面工具.h"
#include "explore/迁徙.h"
#include "framework/panels/UI.h"
#include "framework/audio/音效.h"
#include "framework/audio/音频名.h"
#include "framework/scene/事件.h"
#include "framework/utilities/方法.h"
#include "framework/panels/提示.h"
#include "framework/ui/Button.h"
#include "framework/ui/Image.h"
#include "manage/分化.h"
#include "manage/升级.h"
#include "manage/抽卡.h"
#include "manage/融合.h"
#include "manage/详情.h"
#include "manage/队伍.h"
#include "model/存档.h"
#include "model/深拷贝.h"
#include "model/资源.h"

namespace gelhold {

namespace {

void toast(const std::string& text) {
    if (auto* host = UI::单例().获取面板<提示>("UI/提示/提示")) host->提示日志(text);
}

// Adding and removing the listener both build it here, so that the two name the same page and
// method.
const 回调<> 属性监听(主页* page) { return 回调<>::方法<&主页::更新属性>(page); }

constexpr const char* kBattle = 战斗::路径;

// The screens that open over the main page and work on the slot in use.
constexpr const char* kSlotScreens[] = {"UI/迁徙/迁徙", "UI/礼品/礼品", "UI/广告/广告", 队伍::路径, 详情::路径,
                                        升级::路径, 融合::路径, 分化::路径, 抽卡::路径, kBattle};

}  // namespace

void 主页::关闭存档界面() {
    UI& ui = UI::单例();
    for (const char* path : kSlotScreens) ui.隐藏面板(path);
    ui.隐藏面板(路径);
}

void 主页::applicationQuit() {
    if (wj != nullptr && UI::单例().获取面板<面板基类>(kBattle) == nullptr) wj->保存();
}

// Leaving by "6" has already removed the listener; this covers a page destroyed in another way,
// which the event could otherwise still call.
主页::~主页() { 事件::单例().移除监听事件("属性", 属性监听(this)); }

void 主页::start() {
    事件::单例().添加监听事件("属性", 属性监听(this));
    wj = &资源::单例().玩家();
    更新属性();
    更新当前位置();
    更新地形();
    更新卡牌();
}

void 主页::点击(const std::string& 名称) {
    if (名称 == "0") {
        UI::单例().显示面板<队伍>(队伍::路径, UI层级::中层);
    } else if (名称 == "1") {
        UI::单例().显示面板<抽卡>(抽卡::路径, UI层级::中层);
    } else if (名称 == "4") {
        UI::单例().显示面板<广告>("UI/广告/广告", UI层级::中层);
    } else if (名称 == "5") {
        UI::单例().显示面板<礼品>("UI/礼品/礼品", UI层级::中层);
    } else if (名称 == "6") {
        // A card that opens a battle is spent: the page waits for its battle.
        // A save that fails keeps the page, so that the player may try again.
        if (UI::单例().已请求(kBattle) || !wj->保存()) return;
        事件::单例().移除监听事件("属性", 属性监听(this));
        关闭存档界面();
    }
}

void 主页::更新属性() {
    // start() begins listening before it sets wj, so a call that early must draw nothing.
    if (wj == nullptr) return;
    设文本(对象("精华"), "", fmt::format("史莱姆精华：{}", wj->精华));
    设文本(对象("饥饿"), "", fmt::format("饥饿：{}/{}", wj->食物(), wj->食物上限()));
    设文本(对象("消耗"), "", fmt::format("消耗：{}/天", wj->消耗()));
    设文本(对象("时间"), "", fmt::format("时间：第{}天", wj->游戏时间));
    设文本(对象("腐蚀"), "", fmt::format("腐蚀范围：{}/{}", wj->腐蚀, wj->腐蚀上限));
    设文本(对象("宝石"), "", fmt::format("史莱姆宝石：{}", wj->宝石));
}

void 主页::更新当前位置() {
    设文本(对象("当前位置"), "",
           fmt::format("当前位置：{}\n富饶程度：{}　　　　　危险程度：{}", wj->当前位置(), wj->富饶程度, wj->危险程度));
}

void 主页::更新地形() {
    // The dictionary holds raw pointers to the tiles, so it is emptied before they are cleared.
    地形字典.clear();
    const auto copy = 深拷贝(wj->地形字典);
    SceneObject* list = &对象("位置列表");
    方法::单例().清理(*list, 0);
    for (const auto& [key, terrain] : copy) {
        // The callback may run after this loop has ended, so it holds its own key and terrain. A
        // tile enters 地形字典 only once it has loaded.
        加载资源::单例().异步加载(*this, "UI/主页/地形", [this, list, key = key, terrain = terrain](std::unique_ptr<SceneObject> c) {
            SceneObject& tile = list->adoptChild(std::move(c));
            tile.rect.localScale = {1, 1};
            更新地形图像(terrain, tile);
            地形字典[key] = &tile;
        });
    }
}

void 主页::更新地形图像(std::shared_ptr<地形属性> r, SceneObject& o) {
    设文本(o, "地形名称", r->名称);
    设图像(o, "", "地形素材/" + r->名称);
    if (auto* bar = o.find("进度背景/进度")->getComponent<Image>()) bar->fillAmount = r->探索度;
    设文本(o, "进度背景/进度文本", 百分比(r->探索度));
    Button* button = o.getComponent<Button>();
    // 进行迁徙 draws the same tiles again; without this, one tap would open the panel once for each
    // drawing.
    button->onClick.removeAllListeners();
    button->onClick.addListener([this, r] {
        UI::单例().显示面板<迁徙>("UI/迁徙/迁徙", UI层级::中层, *this, [this, r](迁徙& m) { m.初始化(r, *this); });
    });
}

void 主页::进行迁徙(const 地形属性& d) {
    wj->迁徙(d.索引);
    更新卡牌();
    // Tiles still loading are not in 地形字典 yet and are passed over. The keys of the tiles shown
    // must still exist in the slot after the move.
    for (const auto& [key, tile] : 地形字典) 更新地形图像(wj->地形字典.at(key), *tile);
}

void 主页::更新卡牌() {
    SceneObject* list = &对象("翻牌列表");
    方法::单例().清理(*list, 0);
    for (std::size_t i = 0; i < wj->卡牌数组.size(); ++i) {
        加载资源::单例().异步加载(*this, "UI/主页/卡牌", [this, list, i](std::unique_ptr<SceneObject> c) {
            SceneObject& tile = list->adoptChild(std::move(c));
            tile.rect.localScale = {1, 1};
            // The card is looked up when its tile arrives, so the tile shows the slot as it is
            // then; index i must still exist.
            卡牌* card = wj->卡牌数组[i].get();
            // An empty place keeps its bare tile and gets no tap action here.
            if (card == nullptr) return;
            设图像(tile, "", card->翻开 ? "卡牌/正面/" + card->正面 : "卡牌/背面/" + (card->难度 ? card->难度->名称 : ""));
            Button* button = tile.getComponent<Button>();
            button->点击音效.clear();  // a card that turns sounds as it turns
            button->onClick.addListener([this, card, &tile] { 翻开卡牌(*card, tile); });
        });
    }
}

void 主页::翻开卡牌(卡牌& card, SceneObject& tile) {
    // A second card tapped in the frame before the battle covers the page waits for that battle.
    if (card.翻开 || UI::单例().已请求(kBattle)) return;
    音效::播放一次(音频名::翻牌);
    设图像(tile, "", "卡牌/正面/" + card.正面);
    // The namespace must be spelled out: inside the class, the plain name finds this method and
    // hides the function that applies the card rules.
    const 翻牌结果 r = gelhold::翻开卡牌(*wj, card);
    switch (r.结果) {
        case 翻牌结果::种类::宝石: toast(fmt::format("获得史莱姆宝石*{}", r.数量)); break;
        case 翻牌结果::种类::食物: toast(fmt::format("获得{}食物", r.数量)); break;
        case 翻牌结果::种类::精华: toast(fmt::format("获得史莱姆精华*{}", r.数量)); break;
        case 翻牌结果::种类::回血: toast(fmt::format("史莱姆们分享了{}点血量恢复", r.数量)); break;
        case 翻牌结果::种类::回蓝: toast(fmt::format("史莱姆们分享了{}点蓝量恢复", r.数量)); break;
        case 翻牌结果::种类::敌人: 开始战斗(r, card.d); break;
        case 翻牌结果::种类::无: break;
    }
    事件::单例().触发事件("属性");
}

void 主页::开始战斗(const 翻牌结果& r, std::shared_ptr<地形属性> terrain) {
    // Closing the game during the battle finds the colony as the battle found it.
    存档::尝试存储();
    // r is a local of 翻开卡牌 and may be gone when the panel is ready, so the callback takes the
    // rule's pointer and a share in the terrain. The rule itself must live until the battle has
    // been initialised.
    const 敌人生成规则* rule = r.敌人规则;
    UI::单例().显示面板<战斗>(战斗::路径, UI层级::上层,
                             [rule, terrain](战斗& battle) { battle.初始化(*rule, terrain); });
}

}  // namespace gelhold
