#pragma once

#include <memory>

#include "framework/panels/面板基类.h"
#include "model/玩家.h"

namespace gelhold {

// The save-slot list: one entry per slot, and one more that unlocks another
// slot by watching a rewarded video.
class 选择存档 : public 面板基类 {
public:
    // The unlocking entry, kept while its video is requested.
    Weak<SceneObject> obj;

    void 初始化() override { 更新存档列表(); }
    std::string 返回按钮() const override { return "0"; }
    void 点击(const std::string& 名称) override;

    void 更新存档列表();
    void 创建可选存档(int i);
    void 更新可选存档(int i, const 玩家& r, SceneObject& o);
    // The rewarded video for a new slot was watched. The slot is added
    // whether or not the list is still open (a quick tap may have closed it).
    void ggb();
    static void 解锁存档();
    void 删除可选存档(int i, SceneObject& o);

private:
    void 载入(int i, SceneObject& entry);
};

// The confirmation dialog for emptying a slot.
class 删除存档 : public 面板基类 {
public:
    // The list and the entry that opened the dialog; either may go first.
    Weak<选择存档> cd;
    Weak<SceneObject> 存档对象;
    int 删除存档索引 = -1;

    using 面板基类::初始化;
    void 初始化(int v, 选择存档& c, SceneObject& o);
    std::string 返回按钮() const override { return "0"; }
    std::string 确认按钮() const override { return "1"; }
    void 点击(const std::string& 名称) override;
};

}  // namespace gelhold
