// Every template the screens load exists, holds the controls the code asks
// for (where its panel finds them), and names only sprites that exist; every
// sprite the rules compose from table names (terrain pictures, card faces and
// backs, the battle's tiles, slimes and skill frames, talent icons) exists too.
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
#include "framework/ui/PolygonChart.h"
#include "framework/ui/SceneLayout.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/Slider.h"
#include "framework/ui/Templates.h"
#include "framework/ui/Text.h"
#include "framework/ui/Toggle.h"
#include "model/卡牌难度.h"
#include "model/地形属性.h"
#include "model/天赋生成规则.h"
#include "model/资源.h"

namespace gelhold {
namespace {

// Checks the shipped screen assets against lists written out here. One test instantiates the
// templates in kTemplates, turns each path into candidate objects with resolve(), tests them with
// has(), and gathers their sprite names with spritesOf(). Two more compose sprite names from the
// loaded data tables and from the battle's constant arrays and look them up, while svgSize()
// measures those with a size limit. The last two fill scroll lists with 24 entries in the current
// scene, lay them out and drag them to the end. SetUp() has to run first, because it sets the
// resource root and registers the components.
enum class Kind { Object, Text, Image, Button, Input, FillImage, Toggle, ToggleGroup, Slider, Chart };

// One demand on one object. A path may come up again with another kind when the object must carry
// several components: "UI/主页/地形" lists "" both as Image and as Button.
struct Needed {
    // Steps are separated by '/'. How the first step is searched depends on whether the template's
    // root has a panel component, see resolve().
    const char* path;  // a child path below the root ("" for the root)
    Kind kind;
};

// An empty needs list still has an effect: the template must exist and instantiate, and its
// sprites are checked.
struct TemplateCase {
    const char* name;
    std::vector<Needed> needs;
};

// The template test looks at these entries and no others, so a new template, or a new control the
// code asks for, must be added here by hand to be covered.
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
    {"UI/队伍/队伍",
     {{"0", Kind::Button}, {"颜色", Kind::Button}, {"等级", Kind::Button}, {"天赋", Kind::Button}, {"数量", Kind::Text},
      {"史莱姆列表", Kind::Object}}},
    {"UI/队伍/史莱姆",
     {{"", Kind::Image}, {"", Kind::Button}, {"新获得图标", Kind::Object}, {"选中", Kind::Toggle}, {"图标", Kind::Image},
      {"属性/血量上限/血量", Kind::FillImage}, {"属性/蓝量上限/蓝量", Kind::FillImage}, {"属性/等级图标", Kind::Image},
      {"属性/等级图标/等级", Kind::Text}}},
    {"UI/队伍/详情",
     {{"0", Kind::Text}, {"1", Kind::Text}, {"2", Kind::Text}, {"3", Kind::Text}, {"4", Kind::Text}, {"5", Kind::Text},
      {"6", Kind::Text}, {"7", Kind::Text}, {"8", Kind::Text}, {"9", Kind::Text}, {"10", Kind::Text},
      {"史莱姆图标", Kind::Image}, {"史莱姆等级", Kind::Text}, {"经验条", Kind::Object}, {"经验", Kind::FillImage},
      {"经验文本", Kind::Text}, {"已满级", Kind::Object}, {"元素天赋图", Kind::Chart}, {"基础天赋图", Kind::Chart},
      {"天赋0", Kind::Image}, {"天赋1", Kind::Image}, {"天赋2", Kind::Image}, {"天赋3", Kind::Image},
      {"天赋4", Kind::Image}, {"天赋5", Kind::Image}, {"天赋6", Kind::Image}, {"天赋7", Kind::Image},
      {"天赋8", Kind::Image}, {"天赋9", Kind::Image}, {"形态技能名称", Kind::Text}, {"形态技能介绍", Kind::Text},
      {"天赋技能名称", Kind::Text}, {"天赋技能介绍", Kind::Text}, {"天赋技能耗蓝", Kind::Text}, {"上", Kind::Button},
      {"下", Kind::Button}, {"分", Kind::Button}, {"升", Kind::Button}, {"融", Kind::Button}, {"分2", Kind::Button},
      {"回", Kind::Button}}},
    {"UI/抽卡/抽卡",
     {{"0", Kind::Button}, {"1", Kind::Button}, {"2", Kind::Button}, {"3", Kind::Button}, {"4", Kind::Button},
      {"抽卡列表", Kind::Object}}},
    {"UI/抽卡/抽卡类型",
     {{"0", Kind::Text}, {"1", Kind::Text}, {"2", Kind::Text}, {"btn/3", Kind::Button}, {"btn/4", Kind::Button}}},
    {"UI/队伍/升级",
     {{"输入框", Kind::Input}, {"滑动框", Kind::Slider}, {"剩余精华数量", Kind::Text}, {"消耗经验提示", Kind::Text},
      {"减", Kind::Button}, {"加", Kind::Button}, {"0", Kind::Button}, {"1", Kind::Button}}},
    {"UI/队伍/融合",
     {{"0", Kind::Button}, {"1", Kind::Button}, {"2", Kind::Button}, {"史莱姆列表", Kind::ToggleGroup},
      {"消耗经验提示", Kind::Text}, {"选择天赋", Kind::Object}, {"天赋1", Kind::Toggle}, {"天赋2", Kind::Toggle},
      {"天赋1图标", Kind::Image}, {"天赋2图标", Kind::Image}, {"天赋1名称", Kind::Text}, {"天赋2名称", Kind::Text},
      {"天赋1属性", Kind::Text}, {"天赋2属性", Kind::Text}}},
    {"UI/队伍/分化",
     {{"战士_消耗精华", Kind::Text}, {"母体_消耗精华", Kind::Text}, {"0", Kind::Button}, {"1", Kind::Button},
      {"2", Kind::Button}}},
};

// Finds a descendant by a path. In a panel its first step may be anywhere
// below the root (the screens look controls up by name across the whole
// panel); in a list item the code follows the path from the item itself.
void collect(SceneObject& o, const std::string& name, std::vector<SceneObject*>& out) {
    // The object itself is tested before its children, so matches come out parent first, in
    // depth-first order, and the starting object can match too. named() relies on this order when
    // it takes the first one.
    if (o.name() == name) out.push_back(&o);
    for (const auto& c : o.children()) collect(*c, name, out);
}

// Returns the candidates for a path, with an empty vector when there are none. A panel may hold
// several objects of the same name, so more than one can come back and the caller accepts the
// demand if any of them fits.
std::vector<SceneObject*> resolve(SceneObject& root, const std::string& path, bool panel) {
    if (path.empty()) return {&root};
    if (!panel) {
        SceneObject* o = root.find(path);
        return o != nullptr ? std::vector<SceneObject*>{o} : std::vector<SceneObject*>{};
    }
    // Splits at the first '/': "btn/3" gives "btn" and "3". Byte positions are fine for the
    // Chinese names, as '/' does not occur inside a multi-byte UTF-8 character.
    const auto slash = path.find('/');
    std::vector<SceneObject*> firsts;
    // Without a slash the count is npos, and substr() then takes the whole path as the name.
    collect(root, path.substr(0, slash), firsts);
    // Must come before the loop below: npos + 1 wraps to 0, so the whole path would be looked up a
    // second time beneath each match.
    if (slash == std::string::npos) return firsts;
    std::vector<SceneObject*> out;
    // Same-named objects that lack the rest of the path drop out here.
    for (SceneObject* f : firsts)
        if (SceneObject* o = f->find(path.substr(slash + 1))) out.push_back(o);
    return out;
}

// Tells whether an object can serve as the given kind. The switch has no default, so a compiler
// that warns about unhandled enumerators will point here when Kind grows.
bool has(SceneObject& o, Kind kind) {
    switch (kind) {
        // Existence is enough, and resolve() has already shown that.
        case Kind::Object: return true;
        case Kind::Text: return o.getComponent<Text>() != nullptr;
        case Kind::Image: return o.getComponent<Image>() != nullptr;
        case Kind::Button: return o.getComponent<Button>() != nullptr;
        case Kind::Input: return o.getComponent<InputField>() != nullptr;
        // Stricter than Kind::Image: the image must also have a fill mode. A bar whose image is
        // set to Fill::None fails here, although it would pass as a plain Image.
        case Kind::FillImage: {
            auto* image = o.getComponent<Image>();
            return image != nullptr && image->fill != Image::Fill::None;
        }
        case Kind::Toggle: return o.getComponent<Toggle>() != nullptr;
        case Kind::ToggleGroup: return o.getComponent<ToggleGroup>() != nullptr;
        case Kind::Slider: return o.getComponent<Slider>() != nullptr;
        case Kind::Chart: return o.getComponent<PolygonChart>() != nullptr;
    }
    return false;
}

// Walks every component instead of asking for one Image, so several images on one object all
// count. Images without a sprite name are skipped, and the set merges repeats.
void spritesOf(const SceneObject& o, std::set<std::string>& out) {
    for (const auto& c : o.components())
        if (auto* image = dynamic_cast<const Image*>(c.get()); image && !image->sprite.empty()) out.insert(image->sprite);
    for (const auto& child : o.children()) spritesOf(*child, out);
}

class 界面资源Test : public ::testing::Test {
protected:
    // Runs before every TEST_F of this fixture, so each test also works when it is run alone.
    void SetUp() override {
        PackagedResources::setRoot(GELHOLD_SOURCE_DATA_DIR);
        registerGameComponents();
    }
};

TEST_F(界面资源Test, EveryTemplateHoldsTheControlsTheScreensAskFor) {
    for (const TemplateCase& t : kTemplates) {
        // An ASSERT, since the code below dereferences the instantiated copy. A missing template
        // therefore ends the test, and the entries after it are not checked in that run.
        ASSERT_TRUE(Templates::exists(t.name)) << t.name;
        std::unique_ptr<SceneObject> copy = Templates::instantiate(t.name);
        // A panel indexes what is shown when it is built; a control hidden
        // in the template would be out of its reach.
        const 面板基类* panel = copy->getComponent<面板基类>();
        for (const Needed& n : t.needs) {
            // The presence of a panel component on the root picks the search mode: by name across
            // the whole panel, or strictly along the path from a list item.
            const std::vector<SceneObject*> found = resolve(*copy, n.path, panel != nullptr);
            // any_of is false for an empty vector, so a missing object and an object without the
            // component fail with the same message. The kind is printed as its position in the
            // enum counted from 0, so 5 means FillImage.
            EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](SceneObject* o) { return has(*o, n.kind); }))
                << t.name << " lacks “" << n.path << "” of kind " << static_cast<int>(n.kind);
            const std::string path = n.path;
            // With no slash, find() gives npos and the whole path is the first step. The later
            // steps are reached from that object, so the panel's index needs to hold just this
            // name.
            const std::string first = path.substr(0, path.find('/'));
            // An empty first step means the root itself, which is not looked up by name.
            if (panel != nullptr && !first.empty()) {
                EXPECT_TRUE(panel->获取对象.contains(first)) << t.name << ": its panel cannot find “" << first << "”";
            }
        }
        // Collected per template so that a failure can say which template names the sprite.
        std::set<std::string> sprites;
        spritesOf(*copy, sprites);
        for (const std::string& s : sprites) EXPECT_FALSE(PackagedResources::locate(s).empty()) << t.name << " names sprite " << s;
    }
}

// Reads the width and height attributes of the root svg element; a viewBox is not considered.
// pugixml answers 0 for an absent node or attribute, so a picture without them fails the tests
// that demand a size above 0.
Vec2 svgSize(const std::string& sprite) {
    pugi::xml_document svg;
    if (!svg.load_string(PackagedResources::readText(sprite).c_str())) return {};
    const pugi::xml_node root = svg.child("svg");
    return {root.attribute("width").as_float(), root.attribute("height").as_float()};
}

TEST_F(界面资源Test, EverySpriteComposedFromTheTablesExists) {
    // Must come first: the loops below walk the dictionaries this loads.
    资源::单例().读取数据表();
    std::vector<std::string> sprites;
    // The file name comes from the row's 名称, not from its dictionary key, so renaming a row also
    // means renaming its picture.
    for (const auto& [key, terrain] : 资源::单例().地形字典) sprites.push_back("地形素材/" + terrain->名称);
    for (const auto& [key, d] : 资源::单例().卡牌难度字典) sprites.push_back("卡牌/背面/" + d->名称);
    // The card faces are spelled out here instead of being read from a table, so a new face needs
    // its name added to this list.
    for (const char* face : {"史莱姆宝石", "大量食物", "许多食物", "一些食物", "大宝箱", "中宝箱", "小宝箱", "大回血池",
                             "中回血池", "小回血池", "大回蓝池", "中回蓝池", "小回蓝池", "普通敌人", "危险敌人", "可怕的敌人"})
        sprites.push_back(std::string("卡牌/正面/") + face);
    for (const auto& [key, rule] : 资源::单例().天赋生成规则字典) sprites.push_back(fmt::format("天赋/{}", rule->索引));
    for (const std::string& s : sprites) EXPECT_FALSE(PackagedResources::locate(s).empty()) << s;
    // The detail page and the fusion cards show a talent's icon at its own
    // size, in a box of 96.
    for (const auto& [key, rule] : 资源::单例().天赋生成规则字典) {
        // Both bounds apply to each side: 96 × 96 passes, while 97 × 40 or a width of 0 fails.
        const Vec2 size = svgSize(fmt::format("天赋/{}", rule->索引));
        EXPECT_TRUE(size.x > 0 && size.x <= 96 && size.y > 0 && size.y <= 96)
            << "天赋/" << rule->索引 << " is " << size.x << " × " << size.y;
    }
}

// Sprite series the battle names by a number: the pattern and how many.
struct Series {
    // Holds one {} that takes the running number.
    const char* pattern;
    // Numbers run from 0 to count - 1: {"技能/2/火球{}", 2} yields 火球0 and 火球1.
    int count;
};

// Shared by the existence test and the tile size test, so a colour added here is covered by both.
const char* const kSlimeColours[] = {"绿色", "蓝色", "红色", "紫色", "金色", "黑色", "白色", "彩色"};

// Builds the full list in three steps: fixed names, names made from a word list, and numbered
// series.
std::vector<std::string> battleSprites() {
    std::vector<std::string> sprites{"战斗/等级圈圈", "战斗/敌人等级圈圈", "战斗/史莱姆框框", "战斗/选中史莱姆框框",
                                     "技能/1/冰冻"};
    for (const char* colour : kSlimeColours) sprites.push_back(std::string("史莱姆/") + colour);
    for (const char* look : 地块::地块名称数组) sprites.push_back(std::string("战斗/") + look);
    // The array's length is what matters here, not its strings: object pictures are files named by
    // index, so a longer array demands more numbered files.
    const int objects = static_cast<int>(地块::地块物体名称.size());
    // The other four series have their counts written in, 10 + 2 + 3 + 7 = 22 names, and must be
    // raised by hand when pictures are added. fmt::runtime is needed because the pattern is not
    // known at compile time.
    for (const Series& s : {Series{"战斗/{}", objects}, Series{"技能/0/{}", 10}, Series{"技能/2/火球{}", 2},
                            Series{"技能/3/闪电{}", 3}, Series{"技能/4/{}", 7}})
        for (int i = 0; i < s.count; ++i) sprites.push_back(fmt::format(fmt::runtime(s.pattern), i));
    return sprites;
}

TEST_F(界面资源Test, EverySpriteTheBattleComposesExists) {
    for (const std::string& s : battleSprites()) EXPECT_FALSE(PackagedResources::locate(s).empty()) << s;
}

// The battle shows these at their own size: the two reserve frames swap on
// the chosen entry, and slimes and objects stand inside one 93-unit tile.
TEST_F(界面资源Test, SpritesShownAtTheirOwnSizeFitWhereTheyGo) {
    EXPECT_EQ(svgSize("战斗/选中史莱姆框框"), svgSize("战斗/史莱姆框框"));
    // Gathers what is drawn on a tile: the 冰冻 picture, the slimes in each colour and the numbered
    // objects.
    std::vector<std::string> onATile{"技能/1/冰冻"};
    for (const char* colour : kSlimeColours) onATile.push_back(std::string("史莱姆/") + colour);
    for (std::size_t i = 0; i < 地块::地块物体名称.size(); ++i) onATile.push_back(fmt::format("战斗/{}", i));
    for (const std::string& s : onATile) {
        // A side of exactly 93 still fits; 0 counts as a failure.
        const Vec2 size = svgSize(s);
        EXPECT_TRUE(size.x > 0 && size.x <= 93 && size.y > 0 && size.y <= 93) << s << " is " << size.x << " × " << size.y;
    }
}

// Returns the first match in collect()'s order, or null when the name is absent, which the callers
// assert on.
SceneObject* named(SceneObject& o, const std::string& name) {
    std::vector<SceneObject*> found;
    collect(o, name, found);
    return found.empty() ? nullptr : found.front();
}

// Starts at the object itself and climbs through its parents, so the nearest ScrollRect wins. Null
// means that the root was reached without finding one.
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
        // 24 entries, to overflow the strip; the check that the last one starts out of sight
        // confirms that they do.
        for (int i = 0; i < 24; ++i) list->adoptChild(Templates::instantiate("UI/战斗/史莱姆"));
        ScrollRect* scroll = scrollAbove(*list);
        ASSERT_NE(scroll, nullptr) << strip << " is in no scroll list";
        for (int frame = 0; frame < 2; ++frame) SceneLayout::layout(Scene::current());
        // view is a copy, while first and last are references: after scrolling and another layout
        // they show the new positions, to be compared with the same view.
        const RectF view = scroll->object().worldRect;
        const SceneObject& first = *list->children().front();
        const SceneObject& last = *list->children().back();
        EXPECT_GT(last.worldRect.x, view.x + view.w) << strip << ": the last entry starts out of sight";
        // Far more than the content's width, so the list has to stop at its own end. If it ran on,
        // the last entry would leave on the left and fail the check against view.x below.
        scroll->scrollBy({-100000, 0});
        SceneLayout::layout(Scene::current());
        // Together with the next check this demands the whole entry in view. With view.x 0 and
        // view.w 600, an entry 100 wide passes at x 500 and fails at 501.
        EXPECT_LE(last.worldRect.x + last.worldRect.w, view.x + view.w) << strip << ": the last entry never comes into view";
        EXPECT_GE(last.worldRect.x, view.x) << strip;
        // Shows that the content really moved and did not merely shrink to fit.
        EXPECT_LT(first.worldRect.x, view.x) << strip << ": the first entry should have moved out";
        EXPECT_GE(first.worldRect.y, view.y) << strip << ": entries stay within the strip's height";
        EXPECT_LE(first.worldRect.y + first.worldRect.h, view.y + view.h) << strip;
    }
    // The canvas stands in the shared current scene, so it is taken down before another test
    // creates a root of the same name.
    canvas.destroy();
    Scene::current().endFrame();
}

// One scrolling column: the panel template, the name of the list object inside it, and the
// template its rows are made from.
struct ColumnList {
    const char* panel;
    const char* list;
    const char* row;
};

// The colony, the fusion partners and the gacha offers outgrow their lists:
// dragged up, each list must bring its last row into view and keep its rows
// within its width.
TEST_F(界面资源Test, EachColumnListScrollsToItsLastRow) {
    for (const ColumnList& c : {ColumnList{"UI/队伍/队伍", "史莱姆列表", "UI/队伍/史莱姆"},
                                ColumnList{"UI/队伍/融合", "史莱姆列表", "UI/队伍/史莱姆"},
                                ColumnList{"UI/抽卡/抽卡", "抽卡列表", "UI/抽卡/抽卡类型"}}) {
        // Each case gets a fresh canvas and removes it at the end of the pass, so no panel is laid
        // out beside the one before it.
        SceneObject& canvas = Scene::current().createRoot("画布");
        canvas.addComponent<Canvas>();
        SceneObject& panel = canvas.adoptChild(Templates::instantiate(c.panel));
        SceneObject* list = named(panel, c.list);
        ASSERT_NE(list, nullptr) << c.panel;
        for (int i = 0; i < 24; ++i) list->adoptChild(Templates::instantiate(c.row));
        ScrollRect* scroll = scrollAbove(*list);
        ASSERT_NE(scroll, nullptr) << c.panel << ": “" << c.list << "” is in no scroll list";
        for (int frame = 0; frame < 2; ++frame) SceneLayout::layout(Scene::current());
        const RectF view = scroll->object().worldRect;
        const SceneObject& first = *list->children().front();
        const SceneObject& last = *list->children().back();
        // y grows upwards and a rect's y is its lower edge, so y + h is the top. With view.y 100,
        // a last row at y -900 and 120 high has its top at -780, below the view.
        EXPECT_LT(last.worldRect.y + last.worldRect.h, view.y) << c.panel << ": the last row starts out of sight";
        // Positive y moves the content up. As with the strips, the distance is far too large on
        // purpose, and the list must stop with its last row in view.
        scroll->scrollBy({0, 100000});
        SceneLayout::layout(Scene::current());
        // With the next check: for a view from 100 to 600, a row 120 high must end up with its y
        // between 100 and 480.
        EXPECT_GE(last.worldRect.y, view.y) << c.panel << ": the last row never comes into view";
        EXPECT_LE(last.worldRect.y + last.worldRect.h, view.y + view.h) << c.panel;
        // The first row's lower edge must lie above the view's top, which shows that the list has
        // scrolled.
        EXPECT_GT(first.worldRect.y, view.y + view.h) << c.panel << ": the first row should have moved out";
        EXPECT_GE(first.worldRect.x, view.x) << c.panel << ": rows stay within the list's width";
        EXPECT_LE(first.worldRect.x + first.worldRect.w, view.x + view.w) << c.panel;
        canvas.destroy();
        Scene::current().endFrame();
    }
}

}  // namespace
}  // namespace gelhold
