// Every template the screens load exists, holds the controls the code asks
// for, and names only sprites that exist; every sprite the rules compose from
// table names (terrain pictures, card faces and backs) exists too.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "app/Game.h"
#include "framework/storage/PackagedResources.h"
#include "framework/ui/Button.h"
#include "framework/ui/Image.h"
#include "framework/ui/InputField.h"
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
        for (const Needed& n : t.needs) {
            const std::vector<SceneObject*> found = resolve(*copy, n.path);
            EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](SceneObject* o) { return has(*o, n.kind); }))
                << t.name << " lacks “" << n.path << "” of kind " << static_cast<int>(n.kind);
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

}  // namespace
}  // namespace gelhold
