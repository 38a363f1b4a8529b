#include "model/短文本.h"

#include <gtest/gtest.h>

#include <string>

namespace gelhold {
namespace {

using namespace std::string_literals;

// Texts are compared through their two ends and, past sixteen bytes, their
// middle: a difference anywhere, at every length, must be seen.
TEST(短文本, SameOnlyForEqualTexts) {
    const struct Case {
        std::string a, b;
    } cases[] = {
        {"", ""},
        {"a", "b"},
        {"a", "\0a"s},
        {"ab", "ab\0"s},
        {"abc", "abd"},
        {"abcd", "abce"},
        {"abcdefg", "xbcdefg"},
        {"史莱姆", "史莱姆"},
        {"史莱姆", "史莱母"},
        {"abcdefgh", "abcdefgh"},
        {"abcdefghijklmnop", "abcdefghijklmnoq"},
        {"abcdefghijklmnop", "abcdefgXijklmnop"},
        {"abcdefghijklmnopq", "abcdefghXjklmnopq"},
        {"绿色史莱姆加入了队伍", "绿色史莱姆加入了队伍"},
        {"绿色史莱姆加入了队伍", "绿色史莱母加入了队伍"},
        {std::string(40, 'a'), std::string(20, 'a') + "b" + std::string(19, 'a')},
    };
    for (const Case& c : cases) {
        const bool equal = c.a == c.b;
        EXPECT_EQ(短文本::相同(c.a, c.b), equal) << c.a << " / " << c.b;
        EXPECT_EQ(短文本::相同(c.b, c.a), equal) << c.b << " / " << c.a;
        if (equal) {
            EXPECT_EQ(短文本::散列(c.a), 短文本::散列(c.b)) << c.a;
        }
        EXPECT_NE(短文本::散列(c.a), 0u) << c.a;
    }
}

}  // namespace
}  // namespace gelhold
