/*
 * Turns an XML template into a tree of scene objects. A file is parsed on its first use and kept
 * in a process-wide cache; each copy then walks the parsed nodes recursively, placing every object
 * and turning its other child elements into components. Attributes are read through Element, which
 * throws with the path and line when a value does not parse. Toggles may name a group that comes
 * later in the file, so those names are collected during the walk and resolved against the
 * finished tree, before it is woken.
 */
#include "framework/ui/Templates.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "framework/storage/PackagedResources.h"
#include "framework/ui/Button.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/ComponentRegistry.h"
#include "framework/ui/Image.h"
#include "framework/ui/InputField.h"
#include "framework/ui/LayoutGroup.h"
#include "framework/ui/PolygonChart.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/Slider.h"
#include "framework/ui/Text.h"
#include "framework/ui/Toggle.h"

namespace gelhold {

namespace {

struct Parsed {
    std::string path;
    std::string text;
    pugi::xml_document document;

    int lineOf(const pugi::xml_node& node) const {
        const auto offset = std::min<std::ptrdiff_t>(node.offset_debug(), std::ssize(text));
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + std::max<std::ptrdiff_t>(offset, 0), '\n'));
    }
};

// Entries are added by load and never removed, so the Parsed references held by Element, and the
// nodes pointing into its document, stay valid while other templates are loaded.
std::unordered_map<std::string, std::unique_ptr<Parsed>>& cache() {
    static std::unordered_map<std::string, std::unique_ptr<Parsed>> parsed;
    return parsed;
}

// Reads the attributes of one element, reporting problems in place.
class Element {
public:
    Element(const Parsed& file, pugi::xml_node node) : file_(file), node_(node) {}

    // Being noreturn lets flag and choice end on this call without a return value. A missing
    // attribute is shown with an empty value, since pugixml gives "" for it.
    [[noreturn]] void fail(std::string_view attribute, std::string_view expected) const {
        throw TemplateError(fmt::format("模板“{}”第 {} 行 <{}> 的属性 {}=\"{}\"：应为{}", file_.path, file_.lineOf(node_),
                                        node_.name(), attribute, node_.attribute(std::string(attribute).c_str()).value(),
                                        expected));
    }

    // Tests for presence, not content: an attribute written as "" counts as present. The numeric
    // readers therefore reject it instead of quietly using their fallback.
    bool has(const char* name) const { return !node_.attribute(name).empty(); }
    std::string_view raw(const char* name) const { return node_.attribute(name).value(); }

    std::string text(const char* name, std::string fallback = {}) const {
        return has(name) ? std::string(raw(name)) : fallback;
    }

    float number(const char* name, float fallback) const {
        if (!has(name)) return fallback;
        float v = 0;
        if (!parse(raw(name), v)) fail(name, "一个数");
        return v;
    }

    bool flag(const char* name, bool fallback) const {
        if (!has(name)) return fallback;
        if (raw(name) == "true") return true;
        if (raw(name) == "false") return false;
        fail(name, " true 或 false");
    }

    // Splits at commas and parses each piece, so "1, 2" gives two numbers, while "1,,2" and "1,"
    // fail on the empty piece. It has no fallback: a missing attribute reads as one empty piece
    // and fails too, so callers check has first.
    std::vector<float> numbers(const char* name) const {
        std::vector<float> out;
        std::string_view s = raw(name);
        while (true) {
            const auto comma = s.find(',');
            float v = 0;
            if (!parse(s.substr(0, comma), v)) fail(name, "用逗号分隔的数");
            out.push_back(v);
            if (comma == std::string_view::npos) break;
            s.remove_prefix(comma + 1);
        }
        return out;
    }

    // A single number serves both axes: scale="2" gives {2, 2}.
    Vec2 pair(const char* name, Vec2 fallback) const {
        if (!has(name)) return fallback;
        const std::vector<float> v = numbers(name);
        if (v.size() == 1) return {v[0], v[0]};
        if (v.size() != 2) fail(name, "“x,y”");
        return {v[0], v[1]};
    }

    // Channels not written keep their initial value, so the forms without alpha are opaque. "#f80"
    // has one digit per channel: 15 * 17 = 255, 8 * 17 = 136 and 0, giving about {1, 0.533, 0, 1},
    // the same as "#ff8800".
    Color colour(const char* name, Color fallback) const {
        if (!has(name)) return fallback;
        std::string_view s = raw(name);
        if (s.empty() || s.front() != '#') fail(name, "#rgb、#rgba、#rrggbb 或 #rrggbbaa");
        s.remove_prefix(1);
        const std::size_t width = (s.size() == 3 || s.size() == 4) ? 1 : (s.size() == 6 || s.size() == 8) ? 2 : 0;
        if (width == 0) fail(name, "#rgb、#rgba、#rrggbb 或 #rrggbbaa");
        float channels[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < s.size() / width; ++i) {
            unsigned value = 0;
            const auto digits = s.substr(i * width, width);
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
            // from_chars stops quietly at the first character that is no hex digit, so "1g" would
            // pass as 1 without the check that all digits were used.
            if (error != std::errc{} || end != digits.data() + digits.size())
                fail(name, "#rgb、#rgba、#rrggbb 或 #rrggbbaa");
            channels[i] = static_cast<float>(width == 1 ? value * 17 : value) / 255.0f;
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }

    // Matches the raw text exactly, case included. The names passed over are gathered on the way,
    // so that a failed match can list every accepted word in its message.
    template <class E>
    E choice(const char* name, E fallback, std::initializer_list<std::pair<const char*, E>> options) const {
        if (!has(name)) return fallback;
        std::string names;
        for (const auto& [text, value] : options) {
            if (raw(name) == text) return value;
            names += names.empty() ? text : std::string("、") + text;
        }
        fail(name, names + " 之一");
    }

    const pugi::xml_node& node() const { return node_; }
    const Parsed& file() const { return file_; }

private:
    // std::from_chars takes neither leading spaces nor a plus sign, so both are removed first. The
    // whole remainder must be consumed: "12px" is an error, not 12. Unlike strtof, the result does
    // not depend on the locale's decimal separator.
    static bool parse(std::string_view s, float& v) {
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
        return !s.empty() && error == std::errc{} && end == s.data() + s.size();
    }

    const Parsed& file_;
    pugi::xml_node node_;
};

// Anchors are fractions of the parent's rectangle, with y growing upwards, so the top edge is 1.
// The pivot sits on the same edge or corner as the anchors, which makes "pos" the distance from
// there.
struct AnchorPreset {
    const char* name;
    Vec2 min, max, pivot;
};

// The first entry is the one placeObject uses when no anchor is given, so "center" has to stay in
// front.
constexpr AnchorPreset kPresets[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}},
    {"top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
    {"top-left", {0, 1}, {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}, {1, 1}},
    {"bottom-left", {0, 0}, {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}, {1, 0}},
    {"top-stretch", {0, 1}, {1, 1}, {0.5f, 1}},
    {"bottom-stretch", {0, 0}, {1, 0}, {0.5f, 0}},
    {"left-stretch", {0, 0}, {0, 1}, {0, 0.5f}},
    {"right-stretch", {1, 0}, {1, 1}, {1, 0.5f}},
};

// The preset only supplies defaults: anchorMin, anchorMax and pivot can each be overridden on
// their own beside it.
void placeObject(const Element& e, SceneObject& o) {
    const AnchorPreset* preset = &kPresets[0];
    if (e.has("anchor")) {
        preset = nullptr;
        for (const auto& p : kPresets)
            if (e.raw("anchor") == p.name) preset = &p;
        if (preset == nullptr) e.fail("anchor", "center、stretch、top、bottom、left、right 或它们的组合");
    }
    RectTransform& r = o.rect;
    r.anchorMin = e.pair("anchorMin", preset->min);
    r.anchorMax = e.pair("anchorMax", preset->max);
    r.pivot = e.pair("pivot", preset->pivot);
    r.anchoredPosition = e.pair("pos", {0, 0});
    // Judged by the final anchors, after any override. An axis whose anchors differ takes its
    // length from the parent, so its default addition is 0; the other gets 100. For "top-stretch",
    // x runs from 0 to 1 and y stays at 1, which gives {0, 100}.
    const bool spans = r.anchorMin.x != r.anchorMax.x || r.anchorMin.y != r.anchorMax.y;
    const Vec2 defaultSize{r.anchorMin.x != r.anchorMax.x ? 0.0f : 100.0f, r.anchorMin.y != r.anchorMax.y ? 0.0f : 100.0f};
    r.sizeDelta = e.pair("size", spans ? defaultSize : Vec2{100, 100});
    r.localScale = e.pair("scale", {1, 1});
    o.setActive(e.flag("active", true));
}

// Without a "color" attribute the component keeps the colour it was constructed with. Images catch
// the pointer by default; texts and charts do not, so a label over a button leaves the press to
// it.
void graphic(const Element& e, Graphic& g, bool raycastByDefault) {
    g.color = e.colour("color", g.color);
    g.raycastTarget = e.flag("raycast", raycastByDefault);
}

// Toggles name their group by object; groups are found once the copy is built.
struct PendingGroup {
    Toggle* toggle;
    std::string group;
    Element element;
};

// The element's name picks the component type, and attributes left out get the defaults written
// here. These can differ from those of a component added in code, so a changed default in a header
// may not reach templates.
void addComponent(const Element& e, SceneObject& o, std::vector<PendingGroup>& groups) {
    const std::string_view kind = e.node().name();
    if (kind == "image") {
        auto& c = o.addComponent<Image>();
        graphic(e, c, true);
        c.sprite = e.text("sprite");
        c.fill = e.choice("fill", Image::Fill::None,
                          {{"none", Image::Fill::None}, {"horizontal", Image::Fill::Horizontal}, {"vertical", Image::Fill::Vertical}});
        c.fillAmount = e.number("fillAmount", 1);
        c.preserveAspect = e.flag("preserveAspect", false);
        if (e.flag("nativeSize", false)) c.setNativeSize();
    } else if (kind == "text") {
        auto& c = o.addComponent<Text>();
        graphic(e, c, false);
        c.text = e.text("value");
        // The fraction is dropped, not rounded: 32.9 gives 32.
        c.fontSize = static_cast<int>(e.number("size", 32));
        c.alignment = e.choice("align", TextAnchor::MiddleCenter,
                               {{"upper-left", TextAnchor::UpperLeft}, {"upper-center", TextAnchor::UpperCenter},
                                {"upper-right", TextAnchor::UpperRight}, {"middle-left", TextAnchor::MiddleLeft},
                                {"middle-center", TextAnchor::MiddleCenter}, {"middle-right", TextAnchor::MiddleRight},
                                {"lower-left", TextAnchor::LowerLeft}, {"lower-center", TextAnchor::LowerCenter},
                                {"lower-right", TextAnchor::LowerRight}});
        c.richText = e.flag("rich", true);
        c.wrap = e.flag("wrap", true);
        c.shrinkToFit = e.flag("shrinkToFit", false);
        // Assigned only when the attribute exists, because an empty optional is what marks a text
        // without an outline.
        if (e.has("outline")) c.outlineColor = e.colour("outline", {});
        c.outlineWidth = e.number("outlineWidth", 2);
    } else if (kind == "button") {
        o.addComponent<Button>().interactable = e.flag("interactable", true);
    } else if (kind == "toggle") {
        auto& c = o.addComponent<Toggle>();
        c.interactable = e.flag("interactable", true);
        c.setIsOn(e.flag("on", false));
        if (e.has("group")) groups.push_back({&c, e.text("group"), e});
    } else if (kind == "toggleGroup") {
        o.addComponent<ToggleGroup>().allowSwitchOff = e.flag("allowSwitchOff", false);
    } else if (kind == "slider") {
        auto& c = o.addComponent<Slider>();
        c.interactable = e.flag("interactable", true);
        c.minValue = e.number("min", 0);
        c.maxValue = e.number("max", 1);
        c.wholeNumbers = e.flag("wholeNumbers", false);
        // The bounds and the rounding come first because setValue applies them: with min 10 and
        // max 20, a value of 15 set earlier would be clamped to the initial maximum of 1.
        c.setValue(e.number("value", c.minValue));
    } else if (kind == "inputField") {
        auto& c = o.addComponent<InputField>();
        c.interactable = e.flag("interactable", true);
        c.placeholder = e.text("placeholder");
        // Negative limits become 0 before the cast, since converting a negative float to an
        // unsigned type is undefined.
        c.characterLimit = static_cast<std::size_t>(std::max(0.0f, e.number("limit", 0)));
    } else if (kind == "scrollRect") {
        auto& c = o.addComponent<ScrollRect>();
        c.vertical = e.flag("vertical", true);
        c.horizontal = e.flag("horizontal", false);
    } else if (kind == "layout") {
        auto& c = o.addComponent<LayoutGroup>();
        c.kind = e.choice("kind", LayoutGroup::Kind::Vertical,
                          {{"vertical", LayoutGroup::Kind::Vertical}, {"horizontal", LayoutGroup::Kind::Horizontal},
                           {"grid", LayoutGroup::Kind::Grid}});
        c.spacing = e.number("spacing", 0);
        if (e.has("padding")) {
            const auto p = e.numbers("padding");
            // The order is left, right, top, bottom, not the clockwise order of CSS: "8,8,0,20"
            // puts 20 at the bottom.
            if (p.size() != 4) e.fail("padding", "“左,右,上,下”四个数");
            c.padLeft = p[0], c.padRight = p[1], c.padTop = p[2], c.padBottom = p[3];
        }
        c.cellSize = e.pair("cell", c.cellSize);
        c.columns = static_cast<int>(e.number("columns", 0));
        c.fromBottom = e.choice("start", false, {{"top", false}, {"bottom", true}});
        c.stretch = e.flag("stretch", false);
        c.fitContent = e.flag("fit", false);
    } else if (kind == "canvasGroup") {
        auto& c = o.addComponent<CanvasGroup>();
        c.setAlpha(e.number("alpha", 1));
        c.interactable = e.flag("interactable", true);
        c.blocksRaycasts = e.flag("blocksRaycasts", true);
    } else if (kind == "polygonChart") {
        auto& c = o.addComponent<PolygonChart>();
        graphic(e, c, false);
        if (e.has("values")) c.values = e.numbers("values");
    } else if (kind == "canvas") {
        o.addComponent<Canvas>();
    } else if (kind == "component") {
        if (!ComponentRegistry::instance().attach(e.raw("class"), o)) e.fail("class", "已注册的组件类");
    } else {
        // The element itself is at fault, not one of its attributes, so the message is built here
        // instead of by fail.
        throw TemplateError(fmt::format("模板“{}”第 {} 行：未知元素 <{}>", e.file().path, e.file().lineOf(e.node()), kind));
    }
}

// Places the object before its components are added, then takes the child elements in document
// order: a nested object is built whole and adopted, anything else becomes a component of this
// object. An exception on the way frees the partial tree through the unique_ptrs.
std::unique_ptr<SceneObject> build(const Parsed& file, pugi::xml_node node, std::vector<PendingGroup>& groups) {
    const Element e(file, node);
    auto o = std::make_unique<SceneObject>(e.text("name", "object"));
    placeObject(e, *o);
    for (pugi::xml_node child : node.children()) {
        // Skips text between the elements, which would otherwise reach addComponent as an unknown
        // element.
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) == "object")
            o->adoptChild(build(file, child, groups));
        else
            addComponent(Element(file, child), *o, groups);
    }
    return o;
}

// Searches depth first, the object itself before its children. An object of the right name but
// without a ToggleGroup is passed over, and among several matches the first in tree order wins.
ToggleGroup* findGroup(SceneObject& o, const std::string& name) {
    if (o.name() == name)
        if (auto* g = o.getComponent<ToggleGroup>()) return g;
    for (const auto& c : o.children())
        if (ToggleGroup* g = findGroup(*c, name)) return g;
    return nullptr;
}

// Returns the cached file or parses it now. The entry is stored only after every check has passed,
// so a failed load leaves nothing behind and the next call tries again. Once stored, changes to
// the file on disk are not seen.
const Parsed& load(const std::string& path) {
    auto& parsed = cache();
    if (auto found = parsed.find(path); found != parsed.end()) return *found->second;
    const std::filesystem::path file = PackagedResources::locate(path);
    if (file.empty() || file.extension() != ".xml") throw TemplateError(fmt::format("找不到模板“{}”", path));
    auto p = std::make_unique<Parsed>();
    p->path = path;
    p->text = PackagedResources::readText(path);
    // load_buffer parses a copy and leaves text untouched; the in-place variant would overwrite
    // the bytes that lineOf counts in.
    const pugi::xml_parse_result result = p->document.load_buffer(p->text.data(), p->text.size());
    if (!result)
        throw TemplateError(fmt::format("模板“{}”：XML 格式错误（第 {} 字节）：{}", path, result.offset, result.description()));
    if (!p->document.child("object")) throw TemplateError(fmt::format("模板“{}”：根元素应为 <object>", path));
    return *parsed.emplace(path, std::move(p)).first->second;
}

}  // namespace

// Looks only for the file, without parsing it, so instantiate can still throw for a path that
// exists.
bool Templates::exists(const std::string& path) {
    const std::filesystem::path file = PackagedResources::locate(path);
    return !file.empty() && file.extension() == ".xml";
}

std::unique_ptr<SceneObject> Templates::instantiate(const std::string& path) {
    const Parsed& file = load(path);
    std::unique_ptr<SceneObject> root;
    {
        // The guard lives in an inner block so that it is gone before wakeTree runs below.
        SceneObject::DeferWake defer;
        std::vector<PendingGroup> groups;
        root = build(file, file.document.child("object"), groups);
        for (PendingGroup& g : groups) {
            // The search starts at this copy's root, so a toggle can join a group anywhere in its
            // own template but not one outside it. Joining comes before waking, so every awake
            // finds the groups complete.
            ToggleGroup* group = findGroup(*root, g.group);
            if (group == nullptr) g.element.fail("group", "本模板中带 <toggleGroup> 的对象名");
            group->add(*g.toggle);
        }
    }
    root->wakeTree();
    return root;
}

}  // namespace gelhold
