#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Color.h"
#include "framework/storage/XmlTable.h"
#include "framework/scene/继承单例.h"

namespace gelhold {

// The utility manager: random numbers, table loading, colour parsing and the
// other small helpers every subsystem uses.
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

    // Draws from 最小值 to 最大值 (both included) and tests against 阈值:
    // integers with "<", floats with "<=".
    bool 命中(int 最小值, int 最大值, int 阈值);
    bool 命中(float 最小值, float 最大值, float 阈值);

    // Whether f converts to a 32-bit signed integer (surrounding blanks and a
    // sign allowed).
    bool 判断数字(std::string_view f);

    // The text resource "csv/" + path as a table of fields. The column count is
    // that of the first row; every row is padded or cut to it. A field in double
    // quotes may hold commas; the quote marks are dropped.
    std::vector<std::vector<std::string>> 读取csv(const std::string& path);

    // Red, green and blue drawn from [0, 1]; opaque.
    Color 随机颜色();

    // A family name followed by one or two given-name characters, each one
    // half of the time.
    std::string 随机名字();
};

// Splits one CSV row at the commas outside double quotes, dropping the quotes.
std::vector<std::string> 切割数组(std::string_view row);

}  // namespace gelhold
