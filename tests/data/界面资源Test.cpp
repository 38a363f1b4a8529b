// Every template the screens load exists, holds the controls the code asks
// for (where its panel finds them), and names only sprites that exist; every
// sprite the rules compose from table names (terrain pictures, card faces and
// backs, the battle's tiles, slimes and skill frames) exists too.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <pugixml.hpp>

#include <functional>
#include <set>

#include "app/Game.h"
#include "battle/地块.h"
#include "framework/panels/面板基类.h"
#include "framework/storage/PackagedResources.h"
#include "framework/ui/Button.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Image.h"
#include "framework/ui/InputField.h"
#include "framework/ui/SceneLayout.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/Templates.h"
#include "framework/ui/Text.h"
#include "model/卡牌难度.h"
#include "model/地形属性.h"
#include "model/资源.h"

namespace gelhold {
namespace {

enum class Kind { Object, Text, Image, Button, Input, FillImage };

struct Needed {
    const char* path;  // a child path below the root ("" for the root)
    Kind kind;
};

struct TemplateCase {
    const char* name;
    std::vector<Needed> needs;
};

const std::vector<TemplateCase> kTemplates = {
    {"UI/画布", {{"底层", Kind::Object}, {"中层", Kind::Object}, {"上层", Kind::Object}, {"弹层", Kind::Object}}},
    {"UI/首页/首页", {{"星星列表", Kind::Object}, {"0", Kind::Button}, {"1", Kind::Button}, {"2", Kind::Button}, {"3", Kind::Button}}},
    {"UI/首页/星星", {}},
    {"UI/提示/提示", {}},
    {"UI/提示/提示条", {{"提示文本", Kind::Text}}},
    {"UI/首页/帮助", {{"0", Kind::Button}, {"1", Kind::Button}, {"2", Kind::Button}, {"0", Kind::Text}, {"1", Kind::Text}}},
    {"UI/存档/选择存档", {{"存档列表", Kind::Object}, {"0", Kind::Button}}},
    {"UI/存档/存档",
     {{"存档时间", Kind::Text}, {"游戏时间", Kind::Text}, {"载入按钮", Kind::Button}, {"载入按钮/载入文本", Kind::Text},
      {"删除按钮", Kind::Button}}},
    {"UI/存档/删除存档", {{"1", Kind::Button}}},
    {"UI/主页/主页",
     {{"精华", Kind::Text}, {"饥饿", Kind::Text}, {"消耗", Kind::Text}, {"时间", Kind::Text}, {"腐蚀", Kind::Text},
      {"宝石", Kind::Text}, {"当前位置", Kind::Text}, {"0", Kind::Button}, {"1", Kind::Button}, {"2", Kind::Button},
      {"3", Kind::Button}, {"4", Kind::Button}, {"5", Kind::Button}, {"6", Kind::Button}, {"位置列表", Kind::Object},
      {"翻牌列表", Kind::Object}}},
    {"UI/主页/地形",
     {{"", Kind::Image}, {"", Kind::Button}, {"地形名称", Kind::Text}, {"进度背景/进度", Kind::FillImage},
      {"进度背景/进度文本", Kind::Text}}},
    {"UI/主页/卡牌", {{"", Kind::Image}, {"", Kind::Button}}},
    {"UI/迁徙/迁徙",
     {{"地形名称", Kind::Text}, {"地形", Kind::Image}, {"进度", Kind::FillImage}, {"进度文本", Kind::Text}, {"1", Kind::Button}}},
    {"UI/礼品/礼品", {{"输入框", Kind::Input}, {"0", Kind::Button}, {"1", Kind::Button}}},
    {"UI/广告/广告", {{"0", Kind::Button}, {"1", Kind::Button}, {"2", Kind::Button}, {"精华次数", Kind::Text}, {"宝石次数", Kind::Text}}},
    {"UI/广告/视频", {{"倒计时", Kind::Text}, {"关闭", Kind::Button}}},
    {"UI/战斗/战斗",
     {{"战场", Kind::Object}, {"0史莱姆列表", Kind::Object}, {"1史莱姆列表", Kind::Object}, {"蒙版0", Kind::Object},
      {"蒙版1", Kind::Object}, {"玩家操作按钮", Kind::Object}, {"0", Kind::Button}, {"1", Kind::Button},
      {"2", Kind::Button}, {"3", Kind::Button}, {"4", Kind::Button}, {"5", Kind::Button}, {"悔棋文本", Kind::Text},
      {"玩家操作提示", Kind::Text}}},
    {"UI/战斗/地块",
     {{"", Kind::Image}, {"", Kind::Button}, {"物体", Kind::Image}, {"选中", Kind::Object}, {"可交互图标", Kind::Object},
      {"可交互图标2", Kind::Object}}},
    {"UI/战斗/战斗史莱姆",
     {{"", Kind::Image}, {"属性/血量上限/血量", Kind::FillImage}, {"属性/蓝量上限/蓝量", Kind::FillImage},
      {"属性/等级图标", Kind::Image}, {"属性/等级图标/等级", Kind::Text}, {"光明技能", Kind::Object}}},
    {"UI/战斗/史莱姆",
     {{"", Kind::Image}, {"", Kind::Button}, {"图标", Kind::Image}, {"图标/属性/血量上限/血量", Kind::FillImage},
      {"图标/属性/蓝量上限/蓝量", Kind::FillImage}, {"图标/属性/等级图标", Kind::Image},
      {"图标/属性/等级图标/等级", Kind::Text}}},
    {"UI/战斗/史莱姆提示", {{"", Kind::Text}}},
    {"UI/战斗/生命技能", {{"", Kind::Image}}},
    {"UI/战斗/寒冰技能", {{"", Kind::Image}}},
    {"UI/战斗/火焰技能", {{"", Kind::Image}}},
    {"UI/战斗/闪电技能", {{"", Kind::Image}}},
    {"UI/战斗/黑暗技能", {{"", Kind::Image}}},
};

// Finds a descendant by a path whose first step may be anywhere below the root
// (the screens look controls up by name across the whole panel).
void collect(SceneObject& o, const std::string& name, std::vector<SceneObject*>& out) {
    if (o.name() == name) out.push_back(&o);
    for (const auto& c : o.children()) collect(*c, name, out);
}

std::vector<SceneObject*> resolve(SceneObject& root, const std::string& path) {
    if (path.empty()) return {&root};
    const auto slash = path.find('/');
    std::vector<SceneObject*> firsts;
    collect(root, path.substr(0, slash), firsts);
    if (slash == std::string::npos) return firsts;
    std::vector<SceneObject*> out;
    for (SceneObject* f : firsts)
        if (SceneObject* o = f->find(path.substr(slash + 1))) out.push_back(o);
    return out;
}

bool has(SceneObject& o, Kind kind) {
    switch (kind) {
        case Kind::Object: return true;
        case Kind::Text: return o.getComponent<Text>() != nullptr;
        case Kind::Image: return o.getComponent<Image>() != nullptr;
        case Kind::Button: return o.getComponent<Button>() != nullptr;
        case Kind::Input: return o.getComponent<InputField>() != nullptr;
        case Kind::FillImage: {
            auto* image = o.getComponent<Image>();
            return image != nullptr && image->fill != Image::Fill::None;
        }
    }
    return false;
}

void spritesOf(const SceneObject& o, std::set<std::string>& out) {
    for (const auto& c : o.components())
        if (auto* image = dynamic_cast<const Image*>(c.get()); image && !image->sprite.empty()) out.insert(image->sprite);
    for (const auto& child : o.children()) spritesOf(*child, out);
}

class 界面资源Test : public ::testing::Test {
protected:
    void SetUp() override {
        PackagedResources::setRoot(GELHOLD_SOURCE_DATA_DIR);
        registerGameComponents();
    }
};

TEST_F(界面资源Test, EveryTemplateHoldsTheControlsTheScreensAskFor) {
    for (const TemplateCase& t : kTemplates) {
        ASSERT_TRUE(Templates::exists(t.name)) << t.name;
        std::unique_ptr<SceneObject> copy = Templates::instantiate(t.name);
        // A panel indexes what is shown when it is built; a control hidden
        // in the template would be out of its reach.
        const 面板基类* panel = copy->getComponent<面板基类>();
        for (const Needed& n : t.needs) {
            const std::vector<SceneObject*> found = resolve(*copy, n.path);
            EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](SceneObject* o) { return has(*o, n.kind); }))
                << t.name << " lacks “" << n.path << "” of kind " << static_cast<int>(n.kind);
            const std::string path = n.path;
            const std::string first = path.substr(0, path.find('/'));
            if (panel != nullptr && !first.empty()) {
                EXPECT_TRUE(panel->获取对象.contains(first)) << t.name << ": its panel cannot find “" << first << "”";
            }
        }
        std::set<std::string> sprites;
        spritesOf(*copy, sprites);
        for (const std::string& s : sprites) EXPECT_FALSE(PackagedResources::locate(s).empty()) << t.name << " names sprite " << s;
    }
}

TEST_F(界面资源Test, EverySpriteComposedFromTheTablesExists) {
    资源::单例().读取数据表();
    std::vector<std::string> sprites;
    for (const auto& [key, terrain] : 资源::单例().地形字典) sprites.push_back("地形素材/" + terrain->名称);
    for (const auto& [key, d] : 资源::单例().卡牌难度字典) sprites.push_back("卡牌/背面/" + d->名称);
    for (const char* face : {"史莱姆宝石", "大量食物", "许多食物", "一些食物", "大宝箱", "中宝箱", "小宝箱", "大回血池",
                             "中回血池", "小回血池", "大回蓝池", "中回蓝池", "小回蓝池", "普通敌人", "危险敌人", "可怕的敌人"})
        sprites.push_back(std::string("卡牌/正面/") + face);
    for (const std::string& s : sprites) EXPECT_FALSE(PackagedResources::locate(s).empty()) << s;
}

// Sprite series the battle names by a number: the pattern and how many.
struct Series {
    const char* pattern;
    int count;
};

const char* const kSlimeColours[] = {"绿色", "蓝色", "红色", "紫色", "金色", "黑色", "白色", "彩色"};

std::vector<std::string> battleSprites() {
    std::vector<std::string> sprites{"战斗/等级圈圈", "战斗/敌人等级圈圈", "战斗/史莱姆框框", "战斗/选中史莱姆框框",
                                     "技能/1/冰冻"};
    for (const char* colour : kSlimeColours) sprites.push_back(std::string("史莱姆/") + colour);
    for (const char* look : 地块::地块名称数组) sprites.push_back(std::string("战斗/") + look);
    const int objects = static_cast<int>(地块::地块物体名称.size());
    for (const Series& s : {Series{"战斗/{}", objects}, Series{"技能/0/{}", 10}, Series{"技能/2/火球{}", 2},
                            Series{"技能/3/闪电{}", 3}, Series{"技能/4/{}", 7}})
        for (int i = 0; i < s.count; ++i) sprites.push_back(fmt::format(fmt::runtime(s.pattern), i));
    return sprites;
}

TEST_F(界面资源Test, EverySpriteTheBattleComposesExists) {
    for (const std::string& s : battleSprites()) EXPECT_FALSE(PackagedResources::locate(s).empty()) << s;
}

Vec2 svgSize(const std::string& sprite) {
    pugi::xml_document svg;
    if (!svg.load_string(PackagedResources::readText(sprite).c_str())) return {};
    const pugi::xml_node root = svg.child("svg");
    return {root.attribute("width").as_float(), root.attribute("height").as_float()};
}

// The battle shows these at their own size: the two reserve frames swap on
// the chosen entry, and slimes and objects stand inside one 93-unit tile.
TEST_F(界面资源Test, SpritesShownAtTheirOwnSizeFitWhereTheyGo) {
    EXPECT_EQ(svgSize("战斗/选中史莱姆框框"), svgSize("战斗/史莱姆框框"));
    std::vector<std::string> onATile{"技能/1/冰冻"};
    for (const char* colour : kSlimeColours) onATile.push_back(std::string("史莱姆/") + colour);
    for (std::size_t i = 0; i < 地块::地块物体名称.size(); ++i) onATile.push_back(fmt::format("战斗/{}", i));
    for (const std::string& s : onATile) {
        const Vec2 size = svgSize(s);
        EXPECT_TRUE(size.x > 0 && size.x <= 93 && size.y > 0 && size.y <= 93) << s << " is " << size.x << " × " << size.y;
    }
}

SceneObject* named(SceneObject& o, const std::string& name) {
    std::vector<SceneObject*> found;
    collect(o, name, found);
    return found.empty() ? nullptr : found.front();
}

ScrollRect* scrollAbove(SceneObject& o) {
    for (SceneObject* at = &o; at != nullptr; at = at->parent())
        if (auto* list = at->getComponent<ScrollRect>()) return list;
    return nullptr;
}

// A colony can bring twenty slimes and more: each side's reserve strip must
// bring its last entry into view when dragged, and keep the entries inside.
TEST_F(界面资源Test, EachReserveStripScrollsToItsLastEntry) {
    SceneObject& canvas = Scene::current().createRoot("画布");
    canvas.addComponent<Canvas>();
    SceneObject& panel = canvas.adoptChild(Templates::instantiate("UI/战斗/战斗"));
    for (const char* strip : {"0史莱姆列表", "1史莱姆列表"}) {
        SceneObject* list = named(panel, strip);
        ASSERT_NE(list, nullptr) << strip;
        for (int i = 0; i < 24; ++i) list->adoptChild(Templates::instantiate("UI/战斗/史莱姆"));
        ScrollRect* scroll = scrollAbove(*list);
        ASSERT_NE(scroll, nullptr) << strip << " is in no scroll list";
        for (int frame = 0; frame < 2; ++frame) SceneLayout::layout(Scene::current());
        const RectF view = scroll->object().worldRect;
        const SceneObject& first = *list->children().front();
        const SceneObject& last = *list->children().back();
        EXPECT_GT(last.worldRect.x, view.x + view.w) << strip << ": the last entry starts out of sight";
        scroll->scrollBy({-100000, 0});
        SceneLayout::layout(Scene::current());
        EXPECT_LE(last.worldRect.x + last.worldRect.w, view.x + view.w) << strip << ": the last entry never comes into view";
        EXPECT_GE(last.worldRect.x, view.x) << strip;
        EXPECT_LT(first.worldRect.x, view.x) << strip << ": the first entry should have moved out";
        EXPECT_GE(first.worldRect.y, view.y) << strip << ": entries stay within the strip's height";
        EXPECT_LE(first.worldRect.y + first.worldRect.h, view.y + view.h) << strip;
    }
    canvas.destroy();
    Scene::current().endFrame();
}

}  // namespace
}  // namespace gelhold
