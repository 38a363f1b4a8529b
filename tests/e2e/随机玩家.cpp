#include "随机玩家.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <utility>

namespace gelhold {

namespace {

using json = nlohmann::json;

// Every screen outside battle, and the taps that only one control gives.
// Videos end at once, so their panel is never on screen: the taps that
// start them, and a slot added by one, stand for it.
const std::vector<std::string> 必到面板{"UI/首页/首页", "UI/首页/帮助", "UI/存档/选择存档", "UI/存档/删除存档",
                                        "UI/主页/主页", "UI/迁徙/迁徙", "UI/礼品/礼品",     "UI/广告/广告"};
const std::vector<std::string> 必点控件{"UI/主页/主页 卡牌",         "UI/主页/主页 地形", "UI/存档/选择存档 载入按钮",
                                        "UI/存档/选择存档 删除按钮", "UI/广告/广告 1",    "UI/广告/广告 2",
                                        "UI/首页/首页 3"};

// Text no gift code looks like: empty, blank, numbers that are not quite
// numbers, markup and format strings, emoji sequences, bidirectional marks,
// combining marks, control characters, and bytes that are not UTF-8 at all.
const std::vector<std::string> 固定文字{
    "",       "111",          "222",       "wpxk803",        "wpxk681",          " 111",
    "   ",    "111 ",         "１１１",    "-1",             "99999999999999999999999",
    "0x6F",   "nan",          "%s%n%x%d",  "{}{0}{:>999}",   "<b>粗</b>&amp;",   "\"'\\`",
    "${HOME}", "🙂🎁🐌",      "👨‍👩‍👧‍👦",   "🇨🇳🏳️‍🌈",          "\u202Egnp.exe\u202C", "\u200F111\u200E",
    "مرحبا بالعالم",           "e\u0301\u0301\u0301\u0301",  "\t\x01\x02\x1b[31m\x7f", "\x08\x08\x08",
    "\xff\xfe",                "\xc3",       "\xed\xa0\x80",  "\xc0\xaf",         "ok\xe2\x82"};

const std::vector<std::string> 滑块值{"0", "1", "0.5", "-1", "2", "1e38", "-1e38", "nan", "inf", "-inf", "1/2"};

std::string 编码(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string 重复(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

bool 有(const json& node, const char* kind) {
    if (!node.contains("kinds")) return false;
    for (const auto& k : node["kinds"])
        if (k == kind) return true;
    return false;
}

}  // namespace

随机玩家::随机玩家(const std::filesystem::path& dir, std::uint64_t seed)
    : dir_(dir), seed_(seed), rng_(seed), log_(dir / "命令.txt") {
    写入测试设置(dir_ / "config");
}

void 随机玩家::启动() {
    ++starts_;
    log_ << "# 第 " << starts_ << " 次启动，种子 " << seed_ << "\n";
    game_ = std::make_unique<游戏进程>(dir_ / "data", dir_ / "config", static_cast<int>(seed_ + starts_));
}

void 随机玩家::玩(int actions) {
    启动();
    for (int i = 0; i < actions && !::testing::Test::HasFailure(); ++i) {
        // Only a quit button ends the game; a crash has failed the test already.
        if (game_->已结束()) {
            quitters_.insert(lastTap_);
            启动();
        }
        一步();
    }
    if (game_->已结束()) 启动();
    const json state = 发送("state");
    if (state.contains("存档数据") && state["存档数据"].is_object()) slots_ = state["存档数据"].value("存档数量", 0);
    game_->退出();
    if (::testing::Test::HasFailure())
        ADD_FAILURE() << "随机玩家种子 " << seed_ << "；发出的命令在 " << (dir_ / "命令.txt").string();
}

std::vector<std::string> 随机玩家::未到过的界面() const {
    std::vector<std::string> missing;
    for (const auto& p : 必到面板)
        if (!panelsSeen_.contains(p)) missing.push_back(p);
    for (const auto& c : 必点控件)
        if (!tapped_.contains(c)) missing.push_back(c);
    if (slots_ < 2) missing.push_back("广告解锁的存档");
    return missing;
}

// One action: mostly on the topmost panel that has something to operate, now
// and then on any panel (whose controls may be covered), or time passing.
void 随机玩家::一步() {
    const std::vector<std::string> panels = 面板();
    if (panels.empty()) {
        等待();
        return;
    }
    std::string panel;
    std::vector<控件> controls;
    if (取(4) == 0) {
        panel = panels[取(panels.size())];
        controls = 控件表(panel);
    } else {
        // Panels that had nothing to operate last time are skipped here; the
        // branch above looks at them again now and then.
        for (auto p = panels.rbegin(); p != panels.rend() && controls.empty(); ++p) {
            if (inert_.contains(*p)) continue;
            panel = *p;
            controls = 控件表(panel);
        }
    }
    const auto roll = 取(100);
    if (roll < 12 || controls.empty()) {
        等待();
    } else if (roll < 14) {
        发送(取(4) == 0 ? "state" : "toasts");
    } else {
        // A button that quit the game is tapped again less often: starting over is slow.
        const 控件* c = &controls[取(controls.size())];
        if (quitters_.contains(panel + " " + c->name) && 取(4) != 0) c = &controls[取(controls.size())];
        操作(panel, *c);
    }
}

std::vector<std::string> 随机玩家::面板() {
    std::vector<std::string> paths;
    const json answer = 发送("panels");
    if (!answer.value("ok", false)) return paths;
    for (const auto& p : answer["panels"]) {
        paths.push_back(p["path"]);
        panelsSeen_.insert(paths.back());
    }
    return paths;
}

// What a player could operate in a panel, in the driver's order: K counts the
// active, interactable buttons of one name depth first.
std::vector<随机玩家::控件> 随机玩家::控件表(const std::string& panel) {
    std::vector<控件> out;
    const json answer = 发送("dump " + panel);
    if (!answer.value("ok", false)) return out;
    std::map<std::string, int> buttons;
    std::vector<const json*> stack{&answer["tree"]};
    while (!stack.empty()) {
        const json& node = *stack.back();
        stack.pop_back();
        const std::string name = node.value("name", "");
        const bool usable = node.value("interactable", true);
        if (有(node, "button") && usable) out.push_back({"button", name, buttons[name]++});
        if (有(node, "toggle") && usable) out.push_back({"toggle", name, 0});
        if (有(node, "slider")) out.push_back({"slider", name, 0});
        if (有(node, "input")) out.push_back({"input", name, 0});
        if (node.contains("children"))
            for (auto c = node["children"].rbegin(); c != node["children"].rend(); ++c) stack.push_back(&*c);
    }
    if (out.empty())
        inert_.insert(panel);
    else
        inert_.erase(panel);
    return out;
}

void 随机玩家::操作(const std::string& panel, const 控件& c) {
    const std::string target = panel + " " + c.name;
    if (c.kind == "button") {
        // Refused taps (a dialog covers the button, the button went away) are part of playing.
        lastTap_ = target;
        if (发送("click " + target + " " + std::to_string(c.k)).value("ok", false)) tapped_.insert(target);
        if (取(10) < 7) 发送("frames " + std::to_string(1 + 取(3)));
    } else if (c.kind == "input") {
        发送("type " + target + " " + 敌意文字());
    } else if (c.kind == "toggle") {
        发送("toggle " + target + (取(2) == 0 ? " on" : " off"));
    } else {
        发送("slide " + target + " " + 滑块值[取(滑块值.size())]);
    }
}

// Time passing: mostly a few frames, sometimes seconds, now and then a long pause.
void 随机玩家::等待() {
    switch (取(10)) {
        case 6:
        case 7: 发送("frames " + std::to_string(10 + 取(50))); break;
        case 8: 发送("frames " + std::to_string(120 + 取(480))); break;
        case 9: 发送("wait " + std::to_string(static_cast<double>(1 + 取(30)) / 10)); break;
        default: 发送("frames " + std::to_string(1 + 取(5))); break;
    }
}

json 随机玩家::发送(const std::string& line) {
    log_ << line << "\n";
    return game_->命令(line);
}

std::string 随机玩家::敌意文字() {
    switch (取(8)) {
        case 0: return std::string(500 + 取(3000), 'x');
        case 1: return 重复("礼", 100 + 取(2000));
        case 2: return 重复("👨‍👩‍👧", 50 + 取(500));
        case 3:
        case 4: return 随机字符串();
        default: return 固定文字[取(固定文字.size())];
    }
}

// Up to 40 characters from the awkward corners of Unicode, with a stray byte
// that is not UTF-8 now and then. Never a line break: that would end the command.
std::string 随机玩家::随机字符串() {
    static constexpr std::array<std::pair<char32_t, char32_t>, 8> 范围{{{0x20, 0x7E},
                                                                         {0x01, 0x09},
                                                                         {0x0B, 0x1F},
                                                                         {0x300, 0x36F},
                                                                         {0x200B, 0x200F},
                                                                         {0x202A, 0x202E},
                                                                         {0x4E00, 0x9FFF},
                                                                         {0x1F300, 0x1FAFF}}};
    std::string out;
    const auto length = 取(41);
    for (std::uint64_t i = 0; i < length; ++i) {
        if (取(50) == 0) {
            out += static_cast<char>(0x80 + 取(0x80));
            continue;
        }
        const auto [low, high] = 范围[取(范围.size())];
        out += 编码(static_cast<char32_t>(low + 取(high - low + 1)));
    }
    return out;
}

void 玩一局(std::uint64_t seed, int actions) {
    const auto dir = 临时目录("random-" + std::to_string(seed));
    {
        随机玩家 player(dir, seed);
        player.玩(actions);
        if (!::testing::Test::HasFailure()) {
            EXPECT_EQ(player.未到过的界面(), std::vector<std::string>{}) << "随机玩家种子 " << seed << " 没有到过这些界面";
        }
    }
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace gelhold
