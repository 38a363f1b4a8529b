#pragma once

#include <string>
#include <string_view>

#include "framework/core/Color.h"
#include "framework/storage/XmlTable.h"
#include "framework/scene/继承单例.h"

namespace gelhold {

// The utility manager: random numbers, table loading, clearing a list's items
// and colour parsing.
class 方法 : public 继承单例<方法> {
public:
    static constexpr std::string_view 类名 = "方法";

    // Both bounds included. An empty range (最大值 < 最小值) yields 最小值.
    int 随机数(int 最小值, int 最大值);
    // Both ends can occur.
    float 随机数(float 最小值, float 最大值);

    // The rows of the configuration table "xml/" + p: the children of its root "数据".
    XmlTable 读取xml(const std::string& p);

    // Removes the children of t at the end of the frame (v == 0), or the
    // children of each child (any other v).
    void 清理(SceneObject& t, int v);

    // "#" + str as an HTML colour: RGB, RGBA, RRGGBB or RRGGBBAA. Text that does
    // not parse gives opaque black.
    Color 颜色转换(std::string_view str);

};

}  // namespace gelhold
