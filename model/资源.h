#pragma once

#include <memory>
#include <string_view>

#include "framework/core/OrderedMap.h"
#include "framework/scene/继承单例.h"
#include "model/ckgz.h"
#include "model/敌人生成规则.h"

namespace gelhold {

class XmlTable;
struct 卡牌类型;
struct 卡牌难度;
struct 地形属性;
struct 天赋生成规则;
class 存档数据;
struct 技能;
class 激励广告;
class 玩家;

// The process-wide holder of the configuration tables. The tables are filled
// once at start-up and only read afterwards; records taken from them are
// shared, not copied (a slime's skills are rows of 技能字典).
class 资源 : public 继承单例<资源> {
public:
    static constexpr std::string_view 类名 = "资源";

    // Out of line, where the records this header only names are complete.
    资源();
    ~资源() override;

    // Every slot, and which one is in use; filled by the last step of 初始化资源.
    std::unique_ptr<gelhold::存档数据> 存档数据;
    // The rewarded-video glue on the start-up object.
    激励广告* gg = nullptr;
    OrderedMap<int, std::shared_ptr<地形属性>> 地形字典;
    OrderedMap<int, std::shared_ptr<const 卡牌难度>> 卡牌难度字典;
    OrderedMap<int, std::shared_ptr<const 卡牌类型>> 卡牌类型字典;
    OrderedMap<int, std::shared_ptr<const 天赋生成规则>> 天赋生成规则字典;
    // 0 → form skills, 1 → talent skills; inner key = skill index.
    OrderedMap<int, OrderedMap<int, std::shared_ptr<const 技能>>> 技能字典;
    OrderedMap<int, 敌人生成规则> 敌人生成规则字典;
    OrderedMap<int, ckgz> ckDic;

    // The slot in use. Only valid once a slot has been opened.
    gelhold::玩家& 玩家();

    // Reads the six tables from the packaged resources "xml/…", in the order
    // the rules need them, then the save file. Throws TableError naming the
    // table, row and attribute at the first problem of a table, and
    // std::runtime_error naming the file for a save that cannot be read.
    void 初始化资源();
    // The six tables alone.
    void 读取数据表();
    // A row that names a row of another table (an enemy rule's gacha offer,
    // an offer's talents) finds it, or loading stops naming both.
    void 检查表间引用() const;

    void 读取地形();
    void 读取翻牌规则();
    void 读取史莱姆技能();
    void 读取天赋生成规则();
    void 读取抽卡规则();
    void 读取敌人生成规则();

    // The same readers over a table already in memory.
    void 读取地形(const XmlTable& table);
    void 读取翻牌规则(const XmlTable& table);
    void 读取史莱姆技能(const XmlTable& table);
    void 读取天赋生成规则(const XmlTable& table);
    void 读取抽卡规则(const XmlTable& table);
    void 读取敌人生成规则(const XmlTable& table);
};

}  // namespace gelhold
