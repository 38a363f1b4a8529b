#include "app/HeadlessDriver.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <tuple>
#include <utility>

#include <fmt/format.h>

#include "app/战斗JSON.h"
#include "app/记录JSON.h"
#include "battle/战斗.h"
#include "framework/core/Log.h"
#include "framework/panels/UI.h"
#include "framework/nrbf/Utf8.h"
#include "framework/panels/提示.h"
#include "framework/ui/Button.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/InputField.h"
#include "framework/ui/LayoutGroup.h"
#include "framework/ui/PointerInput.h"
#include "framework/ui/PolygonChart.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/Slider.h"
#include "framework/ui/Text.h"
#include "framework/ui/Toggle.h"
#include "model/存档数据.h"
#include "model/资源.h"

namespace gelhold {

namespace {

using json = nlohmann::ordered_json;

// The battle board's panel.
constexpr const char* kBattle = 战斗::路径;

[[noreturn]] void fail(const std::string& message) { throw std::runtime_error(message); }

constexpr auto npos = std::string::npos;

// The next word at or after `at`: where it starts and where it ends, or npos
// for both when there is none. Words are separated by spaces and tabs.
std::pair<std::size_t, std::size_t> nextWord(const std::string& line, std::size_t at) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    if (start == npos) return {npos, npos};
    return {start, std::min(line.find_first_of(" \t", start), line.size())};
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    for (auto [start, end] = nextWord(line, 0); start != npos; std::tie(start, end) = nextWord(line, end))
        out.push_back(line.substr(start, end - start));
    return out;
}

// Everything after the n-th word and the one blank that ends it, exactly as
// written: typed text keeps its leading and inner spaces.
std::string restAfter(const std::string& line, std::size_t n) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto word = nextWord(line, end);
        if (word.first == npos) return {};
        end = word.second;
    }
    return end < line.size() ? line.substr(end + 1) : std::string();
}

// An argument that must be a whole number (int) or any number (float).
template <class T>
T parseArgument(const std::string& text, const char* what) {
    try {
        std::size_t used = 0;
        const T v = std::is_same_v<T, int> ? static_cast<T>(std::stoi(text, &used)) : static_cast<T>(std::stof(text, &used));
        if (used == text.size()) return v;
    } catch (const std::exception&) {
    }
    fail(fmt::format("{} 应为{}：{}", what, std::is_same_v<T, int> ? "整数" : "数", text));
}

int number(const std::string& text, const char* what) { return parseArgument<int>(text, what); }
float decimal(const std::string& text, const char* what) { return parseArgument<float>(text, what); }

SceneObject& panel(const std::string& path) {
    面板基类* p = UI::单例().获取面板<面板基类>(path);
    if (p == nullptr) fail("没有显示中的面板：" + path);
    return p->object();
}

bool operable(const SceneObject& o) {
    if (!o.activeInHierarchy() || o.destroyedInHierarchy()) return false;
    for (const SceneObject* at = &o; at != nullptr; at = at->parent())
        if (auto* g = at->getComponent<CanvasGroup>(); g && !g->interactable) return false;
    return true;
}

// Where an object sits, for messages: its panel's path and the names below
// it ("UI/主页/主页/遮罩").
std::string pathOf(const SceneObject& o) {
    const UI& ui = UI::单例();
    auto isLayer = [&](const SceneObject* at) {
        for (int layer = 0; layer < 4; ++layer)
            if (ui.获取层级对象(layer) == at) return true;
        return false;
    };
    std::string path = o.name();
    for (const SceneObject* at = o.parent(); at != nullptr && !isLayer(at); at = at->parent()) path = at->name() + "/" + path;
    return path;
}

bool within(const SceneObject& o, const SceneObject& root) {
    for (const SceneObject* at = &o; at != nullptr; at = at->parent())
        if (at == &root) return true;
    return false;
}

// What may take the pointer at a target's centre: the target itself, or,
// for a list under the wheel, anything inside it (a row's button).
enum class Taker : bool { Itself, OrInside };

// The centre of a control, where a player's tap would land, as long as the
// control itself takes the pointer there: not covered by another panel or a
// mask, not of zero size, not off the canvas. `what` names it in a refusal.
Vec2 reachableCentre(const SceneObject& target, const std::string& what, Taker taking = Taker::Itself) {
    const RectF& r = target.worldRect;
    if (r.w <= 0 || r.h <= 0) fail(what + "大小为零，点不到");
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    if (!RectF{0, 0, Canvas::referenceSize.x, Canvas::referenceSize.y}.contains(centre)) fail(what + "在画面之外，点不到");
    const PointerInput& pointer = PointerInput::instance();
    const SceneObject* taker = pointer.controlAt(centre);
    if (taker == &target || (taking == Taker::OrInside && taker != nullptr && within(*taker, target))) return centre;
    const SceneObject* cover = taker != nullptr ? taker : pointer.objectAt(centre);
    if (cover == nullptr || (taker == nullptr && within(*cover, target))) fail(what + "不接受点击");
    if (within(target, *cover)) fail(fmt::format("{}的中心点到的是 {}", what, pathOf(*cover)));
    fail(fmt::format("{}被 {} 挡住", what, pathOf(*cover)));
}

// A press and a release at the control's centre, through the same pointer
// path as the mouse. Input reaches the game between frames, with the layout
// of the frame before, so doing it here is the same as in the next frame.
void tap(const SceneObject& target, const std::string& what) {
    const Vec2 at = reachableCentre(target, what);
    // A panel ignores taps until its start step has run; say so rather than answer ok for nothing.
    for (const SceneObject* o = &target; o != nullptr; o = o->parent())
        if (const auto* panel = o->getComponent<面板基类>()) {
            if (!panel->started()) fail(what + "所在的面板刚出现，还没有开始：这一下点击不起作用，先走一帧");
            break;
        }
    PointerInput& pointer = PointerInput::instance();
    pointer.press(at);
    pointer.release(at);
}

std::string describe(const std::string& panelPath, const std::string& name) {
    return fmt::format("面板 {} 中的“{}”", panelPath, name);
}

template <class T>
void collect(SceneObject& o, const std::string& name, std::vector<T*>& out) {
    if (o.name() == name)
        if (auto* c = o.getComponent<T>()) out.push_back(c);
    for (const auto& child : o.children()) collect(*child, name, out);
}

template <class T>
T& control(const std::string& panelPath, const std::string& name, std::size_t k = 0) {
    std::vector<T*> all;
    collect(panel(panelPath), name, all);
    std::vector<T*> usable;
    for (T* c : all)
        if (operable(c->object()) && c->interactable) usable.push_back(c);
    if (usable.size() <= k) fail(fmt::format("面板 {} 中没有第 {} 个可用的“{}”", panelPath, k, name));
    return *usable[k];
}

SceneObject* findByName(SceneObject& o, const std::string& name) {
    if (o.name() == name) return &o;
    for (const auto& c : o.children())
        if (SceneObject* found = findByName(*c, name)) return found;
    return nullptr;
}

json dumpObject(const SceneObject& o) {
    json node{{"name", o.name()}};
    json kinds = json::array();
    for (const auto& c : o.components()) {
        const Component* p = c.get();
        if (auto* t = dynamic_cast<const Text*>(p)) {
            kinds.push_back("text");
            node["text"] = t->text;
        } else if (auto* i = dynamic_cast<const Image*>(p)) {
            kinds.push_back("image");
            node["sprite"] = i->sprite;
            if (i->fill != Image::Fill::None) node["fill"] = i->fillAmount;
        } else if (auto* b = dynamic_cast<const Button*>(p)) {
            kinds.push_back("button");
            node["interactable"] = b->interactable;
        } else if (auto* tg = dynamic_cast<const Toggle*>(p)) {
            kinds.push_back("toggle");
            node["on"] = tg->isOn();
            node["interactable"] = tg->interactable;
        } else if (auto* s = dynamic_cast<const Slider*>(p)) {
            kinds.push_back("slider");
            node["value"] = s->value();
        } else if (auto* f = dynamic_cast<const InputField*>(p)) {
            kinds.push_back("input");
            node["text"] = f->text();
        } else if (dynamic_cast<const ScrollRect*>(p)) {
            kinds.push_back("scroll");
        } else if (dynamic_cast<const LayoutGroup*>(p)) {
            kinds.push_back("layout");
        } else if (auto* g = dynamic_cast<const CanvasGroup*>(p)) {
            kinds.push_back("group");
            node["alpha"] = g->alpha();
        } else if (dynamic_cast<const PolygonChart*>(p)) {
            kinds.push_back("chart");
        }
    }
    if (!kinds.empty()) node["kinds"] = kinds;
    json children = json::array();
    for (const auto& c : o.children())
        if (c->activeSelf() && !c->destroyed()) children.push_back(dumpObject(*c));
    if (!children.empty()) node["children"] = children;
    return node;
}

// A key pressed and let go, by its SDL name, through the same handling as
// the window's keys: the back keys and Enter press their button of the panel
// on top, if it has one a tap would reach. Returns that button, or nullptr.
const SceneObject* pressKey(const std::string& name) {
    if (name == "Escape" || name == "AC Back") return UI::单例().按下返回键();
    if (name != "Return" && name != "Keypad Enter")
        fail("未知的按键：“" + name + "”（可用 Escape、AC Back、Return、Keypad Enter）");
    return UI::单例().按下确认键();
}

json panels() {
    json list = json::array();
    const UI& ui = UI::单例();
    const auto shown = ui.显示中的面板();
    for (int layer = 0; layer < 4; ++layer)
        for (const auto& child : ui.获取层级对象(layer)->children())
            for (const auto& [path, p] : shown)
                if (&p->object() == child.get() && !child->destroyed()) list.push_back({{"path", path}, {"layer", layer}});
    return list;
}

json state() {
    // The slot in use is the save data's own 当前存档索引, not a copy of the slot.
    const 资源& r = 资源::单例();
    json out = r.存档数据 ? 转为JSON(*r.存档数据) : json{{"存档数据", nullptr}};
    const 战斗* battle = UI::单例().获取面板<战斗>(战斗::路径);
    out["战斗"] = battle ? 转为JSON(*battle) : json(nullptr);
    return out;
}

}  // namespace

json HeadlessDriver::execute(const std::string& line) {
    // Nothing that is not UTF-8 reaches the game, nor the answer.
    if (const auto bad = nrbf::findInvalidUtf8(line)) fail(fmt::format("命令不是合法的 UTF-8：第 {} 个字节有误", *bad + 1));
    const std::vector<std::string> w = words(line);
    if (w.empty()) fail("空命令");
    const std::string& command = w[0];
    auto need = [&](std::size_t n) {
        if (w.size() < n + 1) fail(fmt::format("命令 {} 需要 {} 个参数", command, n));
    };
    if (command == "frames") {
        need(1);
        const int n = number(w[1], "帧数");
        for (int i = 0; i < n && !host_.quitRequested(); ++i) host_.runFrame();
        return json::object();
    }
    if (command == "wait") {
        need(1);
        const double seconds = decimal(w[1], "秒数");
        const int n = static_cast<int>(std::ceil(seconds * 60 - 1e-9));
        for (int i = 0; i < n && !host_.quitRequested(); ++i) host_.runFrame();
        return json::object();
    }
    if (command == "panels") return {{"panels", panels()}};
    if (command == "click") {
        need(2);
        const std::size_t k = w.size() > 3 ? static_cast<std::size_t>(number(w[3], "序号")) : 0;
        tap(control<Button>(w[1], w[2], k).object(), describe(w[1], w[2]));
        return json::object();
    }
    if (command == "click-item") {
        need(3);
        SceneObject* container = findByName(panel(w[1]), w[2]);
        if (container == nullptr) fail(fmt::format("面板 {} 中没有“{}”", w[1], w[2]));
        std::vector<SceneObject*> items;
        for (const auto& c : container->children())
            if (!c->destroyed()) items.push_back(c.get());
        const int i = number(w[3], "序号");
        if (i < 0 || static_cast<std::size_t>(i) >= items.size())
            fail(fmt::format("“{}”只有 {} 项", w[2], items.size()));
        SceneObject* target = w.size() > 4 ? items[static_cast<std::size_t>(i)]->find(w[4]) : items[static_cast<std::size_t>(i)];
        Button* button = target ? target->getComponent<Button>() : nullptr;
        if (button == nullptr || !operable(*target) || !button->interactable) fail("该项没有可用的按钮");
        tap(*target, fmt::format("“{}”第 {} 项的按钮", w[2], i));
        return json::object();
    }
    if (command == "tile") {
        need(2);
        const std::string name = fmt::format("{},{}", number(w[1], "横坐标"), number(w[2], "纵坐标"));
        if (UI::单例().获取面板<面板基类>(kBattle) == nullptr) fail("没有打开的战斗");
        tap(control<Button>(kBattle, name).object(), "格子 " + name);
        return json::object();
    }
    if (command == "key") {
        need(1);
        const SceneObject* pressed = pressKey(restAfter(line, 1));
        return {{"pressed", pressed ? json(pathOf(*pressed)) : json(nullptr)}};
    }
    // Text and slider values are set directly (a keyboard, not a pointer),
    // but only on a control a player could reach.
    if (command == "type") {
        if (w.size() < 3) fail("命令 type 需要面板、名称和文字");
        InputField& field = control<InputField>(w[1], w[2]);
        reachableCentre(field.object(), describe(w[1], w[2]));
        field.setText(restAfter(line, 3));
        return json::object();
    }
    // The mouse wheel over the middle of a list, in lines as the wheel
    // gives them: positive towards its start, negative towards its end.
    if (command == "scroll") {
        need(3);
        const float lines = decimal(w[3], "行数");
        std::vector<ScrollRect*> lists;
        collect(panel(w[1]), w[2], lists);
        std::erase_if(lists, [](const ScrollRect* l) { return !operable(l->object()); });
        if (lists.empty()) fail(fmt::format("面板 {} 中没有可用的列表“{}”", w[1], w[2]));
        PointerInput::instance().wheel(reachableCentre(lists.front()->object(), describe(w[1], w[2]), Taker::OrInside), lines);
        return json::object();
    }
    if (command == "slide") {
        need(3);
        const float value = decimal(w[3], "滑块值");
        Slider& slider = control<Slider>(w[1], w[2]);
        reachableCentre(slider.object(), describe(w[1], w[2]));
        slider.setValue(value);
        return json::object();
    }
    // A toggle is tapped, like a button, when it is not in the state asked for.
    if (command == "toggle") {
        need(3);
        if (w[3] != "on" && w[3] != "off") fail("toggle 的状态应为 on 或 off");
        const bool on = w[3] == "on";
        Toggle& toggle = control<Toggle>(w[1], w[2]);
        if (toggle.isOn() != on) tap(toggle.object(), describe(w[1], w[2]));
        if (toggle.isOn() != on) fail(fmt::format("{}按下后仍为{}", describe(w[1], w[2]), on ? "关" : "开"));
        return json::object();
    }
    if (command == "text") {
        need(2);
        std::vector<Text*> labels;
        collect(panel(w[1]), w[2], labels);
        if (labels.empty()) fail(fmt::format("面板 {} 中没有文本“{}”", w[1], w[2]));
        return {{"text", labels.front()->text}};
    }
    if (command == "dump") {
        need(1);
        return {{"tree", dumpObject(panel(w[1]))}};
    }
    if (command == "state") return state();
    if (command == "toasts") return {{"toasts", 提示::取出记录()}};
    if (command == "log") return {{"log", Log::takeLines()}};
    if (command == "screenshot") {
        need(1);
        host_.screenshot(w[1]);
        return json::object();
    }
    if (command == "quit") {
        finished_ = true;
        return json::object();
    }
    fail("未知命令：" + command);
}

int HeadlessDriver::run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!finished_ && !host_.quitRequested() && std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos || line.front() == '#') continue;
        if (line.back() == '\r') line.pop_back();
        json answer;
        try {
            answer = execute(line);
            json reply{{"ok", true}};
            for (auto& [key, value] : answer.items()) reply[key] = std::move(value);
            answer = std::move(reply);
        } catch (const std::exception& e) {
            answer = {{"ok", false}, {"error", e.what()}};
        }
        // Replacing what is not UTF-8 keeps the answer from ever throwing.
        out << answer.dump(-1, ' ', false, json::error_handler_t::replace) << std::endl;
    }
    return 0;
}

}  // namespace gelhold
