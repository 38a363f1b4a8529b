#include "framework/utilities/方法.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "framework/storage/PackagedResources.h"
#include "framework/core/Random.h"

namespace gelhold {

int 方法::随机数(int 最小值, int 最大值) {
    // The engine's range excludes its upper end; one past 最大值 includes it.
    // A range ending at INT_MAX cannot be widened, so it draws one short.
    const int upper = 最大值 == INT32_MAX ? 最大值 : 最大值 + 1;
    return engineRandom().range(最小值, upper);
}

float 方法::随机数(float 最小值, float 最大值) { return engineRandom().range(最小值, 最大值); }

XmlTable 方法::读取xml(const std::string& p) { return XmlTable::load(p); }

void 方法::清理(SceneObject& t, int v) {
    for (const auto& child : t.children()) {
        if (v == 0)
            child->destroy();
        else
            for (const auto& grandchild : child->children()) grandchild->destroy();
    }
}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Channels of 1 digit ("f" = 0xff) or 2 digits; false on a bad digit.
bool readChannels(std::string_view hex, int width, std::array<float, 4>& out, int count) {
    for (int i = 0; i < count; ++i) {
        int value = 0;
        for (int d = 0; d < width; ++d) {
            const int digit = hexDigit(hex[static_cast<std::size_t>(i * width + d)]);
            if (digit < 0) return false;
            value = value * 16 + digit;
        }
        if (width == 1) value *= 17;
        out[static_cast<std::size_t>(i)] = static_cast<float>(value) / 255.0f;
    }
    return true;
}

}  // namespace

Color 方法::颜色转换(std::string_view str) {
    std::array<float, 4> c{0, 0, 0, 1};
    const std::size_t n = str.size();
    const int width = (n == 3 || n == 4) ? 1 : (n == 6 || n == 8) ? 2 : 0;
    const int count = (n == 4 || n == 8) ? 4 : 3;
    if (width == 0 || !readChannels(str, width, c, count)) return Color{};
    return Color{c[0], c[1], c[2], c[3]};
}

bool 方法::命中(int 最小值, int 最大值, int 阈值) { return 随机数(最小值, 最大值) < 阈值; }

bool 方法::命中(float 最小值, float 最大值, float 阈值) { return 随机数(最小值, 最大值) <= 阈值; }

bool 方法::判断数字(std::string_view f) {
    const auto first = f.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    f = f.substr(first, f.find_last_not_of(" \t\r\n") - first + 1);
    if (f.front() == '+') f.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(f.data(), f.data() + f.size(), value);
    return error == std::errc{} && end == f.data() + f.size();
}

std::vector<std::string> 切割数组(std::string_view row) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : row) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

std::vector<std::vector<std::string>> 方法::读取csv(const std::string& path) {
    const std::string text = PackagedResources::readText("csv/" + path);
    std::vector<std::string_view> lines;
    std::string_view rest = text;
    // Rows end at a carriage return, a line feed or both, so the file reads
    // the same whichever line ends it was saved with.
    while (!rest.empty()) {
        const auto end = rest.find_first_of("\r\n");
        lines.push_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + ((rest.substr(end, 2) == "\r\n") ? 2 : 1));
    }
    while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string_view::npos)
        lines.pop_back();
    std::vector<std::vector<std::string>> table;
    if (lines.empty()) return table;
    const std::size_t columns = 切割数组(lines.front()).size();
    for (std::string_view line : lines) {
        std::vector<std::string> fields = 切割数组(line);
        fields.resize(columns);
        table.push_back(std::move(fields));
    }
    return table;
}

Color 方法::随机颜色() {
    Random& random = engineRandom();
    const float r = random.unit();
    const float g = random.unit();
    const float b = random.unit();
    return Color{r, g, b, 1};
}

std::string 方法::随机名字() {
    static constexpr std::array<std::string_view, 48> familyNames{
        "李", "王", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴", "徐", "孙", "胡", "朱", "高", "林",
        "何", "郭", "马", "罗", "梁", "宋", "郑", "谢", "韩", "唐", "冯", "于", "董", "萧", "程", "曹",
        "袁", "邓", "许", "傅", "沈", "曾", "彭", "吕", "苏", "卢", "蒋", "蔡", "欧阳", "司马", "上官", "诸葛"};
    static constexpr std::array<std::string_view, 48> givenNames{
        "伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "娟", "涛", "明",
        "超", "霞", "平", "刚", "琳", "晨", "云", "雪", "子", "轩", "浩", "宇", "欣", "怡", "梓", "涵",
        "睿", "博", "嘉", "悦", "思", "远", "清", "泽", "安", "宁", "若", "溪", "星", "辰", "墨", "禾"};
    auto pick = [this](const auto& list) {
        return std::string(list[static_cast<std::size_t>(随机数(0, static_cast<int>(list.size()) - 1))]);
    };
    std::string name = pick(familyNames);
    name += pick(givenNames);
    if (随机数(0.0f, 1.0f) < 0.5f) name += pick(givenNames);
    return name;
}

}  // namespace gelhold
