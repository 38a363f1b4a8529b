#include "随机玩家.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <sstream>
#include <utility>

namespace gelhold {

namespace {

using json = nlohmann::json;

// Every screen, and the taps that only one control gives. Videos end at
// once, so their panel is never on screen: the taps that start them, and a
// slot added by one, stand for it. In battle: placing and confirming it, a
// tap on the board and one on our reserve (taken only while placing).
const std::vector<std::string> 必到面板{"UI/首页/首页", "UI/首页/帮助", "UI/存档/选择存档", "UI/存档/删除存档",
                                        "UI/主页/主页", "UI/迁徙/迁徙", "UI/礼品/礼品",     "UI/广告/广告",
                                        "UI/战斗/战斗"};
const std::vector<std::string> 必点控件{"UI/主页/主页 卡牌",         "UI/主页/主页 地形",    "UI/存档/选择存档 载入按钮",
                                        "UI/存档/选择存档 删除按钮", "UI/广告/广告 1",       "UI/广告/广告 2",
                                        "UI/首页/首页 3",            "UI/战斗/战斗 2",       "UI/战斗/战斗 5",
                                        "UI/战斗/战斗 格子",         "UI/战斗/战斗 1史莱姆列表"};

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

// Game time a battle may go without offering the player an action: set-up,
// the enemy's turn and an undo each take a second or two.
constexpr double kStandstill = 15;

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

// A board tile's name: its row and column, "X,Y".
bool 是格子(const std::string& name) {
    const auto comma = name.find(',');
    return comma != std::string::npos && comma > 0 && comma + 1 < name.size() &&
           name.find_first_not_of("0123456789,") == std::string::npos;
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
    对照(panels);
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
    } else if (roll < 16) {
        // The keyboard's way back and forward, wherever the player happens to be.
        static const std::array<const char*, 4> keys{"Escape", "AC Back", "Return", "Keypad Enter"};
        发送(std::string("key ") + keys[取(keys.size())]);
    } else {
        操作(panel, 挑选(panel, controls));
    }
}

void 随机玩家::对照(const std::vector<std::string>& panels) {
    auto shown = [&](const std::string& p) { return std::find(panels.begin(), panels.end(), p) != panels.end(); };
    if (!shown(棋盘面板_)) 战斗静止秒_.reset();
    if (!closing_.first.empty() && overlays_.contains(closing_.first) && !shown(closing_.first))
        closers_[closing_.first].insert(closing_.second);
    closing_ = {};
}

std::vector<std::string> 随机玩家::面板() {
    std::vector<std::string> paths;
    const json answer = 发送("panels");
    if (!answer.value("ok", false)) return paths;
    for (const auto& p : answer["panels"]) {
        paths.push_back(p["path"]);
        panelsSeen_.insert(paths.back());
        // Between the screens at the bottom and the toasts on top: dialogs and the battle.
        const int layer = p.value("layer", 0);
        if (layer == 1 || layer == 2) overlays_.insert(paths.back());
    }
    return paths;
}

// What a player could operate in a panel, in the driver's order: K counts the
// active, interactable buttons of one name depth first. A board's tiles and
// the entries of a battle's reserves are controls of their own.
std::vector<随机玩家::控件> 随机玩家::控件表(const std::string& panel) {
    // Looking costs more than tapping: every other look reuses the last one,
    // two looks in three at a board, whose tree is the largest. Taps on what
    // has changed since are refused or do nothing, as a hurried player's do.
    if (const auto last = seen_.find(panel); last != seen_.end()) {
        const bool board = std::any_of(last->second.begin(), last->second.end(), [](const 控件& c) { return c.kind == "tile"; });
        if (取(board ? 3 : 2) != 0) return last->second;
    }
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
        const std::size_t children = node.contains("children") ? node["children"].size() : 0;
        if (有(node, "button") && usable && 是格子(name)) {
            // Only the object under it, or a slime, a marker or a number too.
            out.push_back({"tile", name, 0, children > 1});
            continue;
        }
        if (name == "0史莱姆列表" || name == "1史莱姆列表") {
            // The two reserves of a battle. Entries placed on the board are hidden
            // but keep their places: some of these indices name one, and are refused.
            for (std::size_t i = 0; i < children + 3; ++i) out.push_back({"item", name, static_cast<int>(i)});
        }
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
    seen_[panel] = out;
    // A battle's panel, known by its board, has it even while the board is not built yet.
    if (std::any_of(out.begin(), out.end(), [](const 控件& c) { return c.kind == "tile"; })) 棋盘面板_ = panel;
    if (panel == 棋盘面板_) {
        const bool offered = std::any_of(out.begin(), out.end(), [](const 控件& c) {
            return c.kind == "button" && (c.name == "0" || c.name == "1" || c.name == "2");
        });
        if (offered) 战斗静止秒_.reset();
        else if (!战斗静止秒_) 战斗静止秒_ = 0;
    }
    return out;
}

const 随机玩家::控件& 随机玩家::挑选(const std::string& panel, const std::vector<控件>& controls) {
    std::vector<const 控件*> tiles, marked, items, others;
    for (const 控件& c : controls) {
        if (c.kind == "tile") (c.醒目 ? marked : tiles).push_back(&c);
        else if (c.kind == "item") items.push_back(&c);
        else others.push_back(&c);
    }
    // A way out of a dialog or a battle, now and then on purpose: left to
    // chance alone, a run would stay in the deepest screen it found. A
    // battle's way out (its video) is offered only while the player
    // chooses, so it is taken no more often than a dialog's, or battles
    // would end before their turns are played.
    const bool board = !tiles.empty() || !marked.empty();
    if (const auto known = closers_.find(panel); known != closers_.end() && 取(10) == 0)
        for (const 控件& c : controls)
            if (c.kind == "button" && known->second.contains(c.name)) return c;
    // Now and then something that has not taken a tap yet (and was not
    // refused thrice), so that a screen reached seldom still has each of its
    // controls tried.
    if (取(3) == 0) {
        std::vector<const 控件*> fresh;
        for (const 控件& c : controls)
            if (const 试过& t = tries_[实例键(panel, c)]; !t.接受 && t.拒绝 < 3) fresh.push_back(&c);
        if (!fresh.empty()) return *fresh[取(fresh.size())];
    }
    auto one = [&]() -> const 控件& {
        if (!board) return controls[取(controls.size())];
        // On a board: a tile (mostly one with something on it), an entry or a button, by turns.
        std::vector<const 控件*>* group = &others;
        switch (取(3)) {
            case 0: group = !marked.empty() && 取(3) != 0 ? &marked : &tiles; break;
            case 1: group = &items; break;
            default: break;
        }
        if (group->empty()) group = tiles.empty() ? &marked : &tiles;
        return *(*group)[取(group->size())];
    };
    // A button that quit the game is tapped again less often: starting over is slow.
    const 控件* c = &one();
    const std::string target = panel + " " + c->name;
    if (quitters_.contains(target) && 取(4) != 0) c = &one();
    return *c;
}

std::string 随机玩家::键(const std::string& panel, const 控件& c) {
    return panel + " " + (c.kind == "tile" ? std::string("格子") : c.name);
}

std::string 随机玩家::实例键(const std::string& panel, const 控件& c) {
    return c.kind == "tile" ? 键(panel, c) : 键(panel, c) + " " + std::to_string(c.k);
}

void 随机玩家::操作(const std::string& panel, const 控件& c) {
    const std::string target = panel + " " + c.name;
    试过& tried = tries_[实例键(panel, c)];
    if (c.kind == "button" || c.kind == "tile" || c.kind == "item") {
        // Refused taps (a dialog covers the button, the button went away) are part of playing.
        lastTap_ = target;
        std::string command = "click " + target + " " + std::to_string(c.k);
        if (c.kind == "tile") command = "tile " + c.name.substr(0, c.name.find(',')) + " " + c.name.substr(c.name.find(',') + 1);
        if (c.kind == "item") command = "click-item " + target + " " + std::to_string(c.k);
        if (!发送(command).value("ok", false)) {
            ++tried.拒绝;
        } else {
            tried.接受 = true;
            tapped_.insert(键(panel, c));
            if (c.kind == "button") closing_ = {panel, c.name};
        }
        if (取(10) < 7) 发送("frames " + std::to_string(1 + 取(3)));
        return;
    }
    // Text, toggles and sliders take whatever they are given.
    tried.接受 = true;
    if (c.kind == "input") {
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
        case 8: 发送("frames " + std::to_string(60 + 取(240))); break;
        case 9: 发送("wait " + std::to_string(static_cast<double>(1 + 取(30)) / 10)); break;
        default: 发送("frames " + std::to_string(1 + 取(5))); break;
    }
}

json 随机玩家::发送(const std::string& line) {
    log_ << line << "\n";
    if (战斗静止秒_) {
        std::istringstream in(line);
        std::string command;
        double amount = 0;
        in >> command >> amount;
        if (command == "frames") *战斗静止秒_ += amount / 60;
        if (command == "wait") *战斗静止秒_ += amount;
        if (*战斗静止秒_ > kStandstill) {
            ADD_FAILURE() << "战斗过了 " << kStandstill << " 秒游戏时间还没有轮到玩家：停住了";
            战斗静止秒_.reset();
        }
    }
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
        // A route that happens to miss a screen plays on, restarted on the
        // same colony, a few rounds at most: any change to what can be tapped
        // sends a seeded player elsewhere.
        for (int round = 0; round < 3 && !::testing::Test::HasFailure(); ++round) {
            player.玩(actions);
            if (player.未到过的界面().empty()) break;
        }
        if (!::testing::Test::HasFailure()) {
            EXPECT_EQ(player.未到过的界面(), std::vector<std::string>{}) << "随机玩家种子 " << seed << " 没有到过这些界面";
        }
    }
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace gelhold
