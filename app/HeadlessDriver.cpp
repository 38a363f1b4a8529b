#include "app/HeadlessDriver.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "framework/UI.h"
#include "framework/提示.h"
#include "framework/ui/Button.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/InputField.h"
#include "framework/ui/LayoutGroup.h"
#include "framework/ui/PolygonChart.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/Slider.h"
#include "framework/ui/Text.h"
#include "framework/ui/Toggle.h"
#include "model/记录JSON.h"
#include "model/资源.h"

namespace gelhold {

namespace {

using json = nlohmann::ordered_json;

[[noreturn]] void fail(const std::string& message) { throw std::runtime_error(message); }

std::vector<std::string> words(const std::string& line, std::size_t limit = 0) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while ((limit == 0 || out.size() + 1 < limit) && in >> w) out.push_back(w);
    if (limit != 0 && out.size() + 1 == limit) {
        std::string rest;
        std::getline(in, rest);
        const auto first = rest.find_first_not_of(' ');
        if (first != std::string::npos) out.push_back(rest.substr(first));
    }
    return out;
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
    面板基类* const* p = UI::单例().面板字典.find(path);
    if (p == nullptr) fail("没有显示中的面板：" + path);
    return (*p)->object();
}

bool operable(const SceneObject& o) {
    if (!o.activeInHierarchy() || o.destroyedInHierarchy()) return false;
    for (const SceneObject* at = &o; at != nullptr; at = at->parent())
        if (auto* g = at->getComponent<CanvasGroup>(); g && !g->interactable) return false;
    return true;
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

json panels() {
    json list = json::array();
    const UI& ui = UI::单例();
    for (int layer = 0; layer < 4; ++layer)
        for (const auto& child : ui.获取层级对象(layer)->children())
            for (const auto& [path, p] : ui.面板字典)
                if (&p->object() == child.get() && !child->destroyed()) list.push_back({{"path", path}, {"layer", layer}});
    return list;
}

json state() {
    const 资源& r = 资源::单例();
    json out{{"存档数据", r.存档数据 ? 转为JSON(*r.存档数据) : json(nullptr)}};
    const bool inUse = r.存档数据 && r.存档数据->当前存档索引 >= 0 &&
                       static_cast<std::size_t>(r.存档数据->当前存档索引) < r.存档数据->存档数组.size();
    out["玩家"] = inUse ? 转为JSON(*r.存档数据->存档数组[static_cast<std::size_t>(r.存档数据->当前存档索引)]) : json(nullptr);
    out["战斗"] = nullptr;
    return out;
}

}  // namespace

json HeadlessDriver::execute(const std::string& line) {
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
        control<Button>(w[1], w[2], k).click();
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
        button->click();
        return json::object();
    }
    if (command == "tile") fail("没有打开的战斗");
    if (command == "type") {
        const std::vector<std::string> parts = words(line, 4);
        if (parts.size() < 3) fail("命令 type 需要面板、名称和文字");
        control<InputField>(parts[1], parts[2]).setText(parts.size() > 3 ? parts[3] : "");
        return json::object();
    }
    if (command == "slide") {
        need(3);
        control<Slider>(w[1], w[2]).setValue(decimal(w[3], "滑块值"));
        return json::object();
    }
    if (command == "toggle") {
        need(3);
        if (w[3] != "on" && w[3] != "off") fail("toggle 的状态应为 on 或 off");
        control<Toggle>(w[1], w[2]).setIsOn(w[3] == "on");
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
            for (auto& [key, value] : answer.items()) reply[key] = value;
            answer = std::move(reply);
        } catch (const std::exception& e) {
            answer = {{"ok", false}, {"error", e.what()}};
        }
        out << answer.dump() << std::endl;
    }
    return 0;
}

}  // namespace gelhold
