#include "framework/nrbf/Schema.h"

#include <stdexcept>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>

namespace gelhold::nrbf {

Schema::Schema(std::string libraryName, std::vector<ClassLayout> classes, Cycles cycles)
    : cycles_(cycles), libraryName_(std::move(libraryName)), classes_(std::move(classes)) {
    for (std::size_t i = 0; i < classes_.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (classes_[i].name == classes_[j].name) {
                throw std::invalid_argument(fmt::format("类 {} 在模式中出现两次", classes_[i].name));
            }
        }
    }
}

Schema Schema::acceptingAnyClass() {
    Schema schema;
    schema.acceptsAny_ = true;
    return schema;
}

const ClassLayout* Schema::find(std::string_view className) const {
    for (const ClassLayout& layout : classes_) {
        if (layout.name == className) return &layout;
    }
    return nullptr;
}

namespace {

// The element type's name of an array type name: "天赋" of "天赋[]", "System.Int32" of "System.Int32[,]".
std::optional<std::string_view> elementName(std::string_view typeName) {
    if (!typeName.ends_with(']')) return std::nullopt;
    const std::size_t open = typeName.rfind('[');
    if (open == std::string_view::npos) return std::nullopt;
    return typeName.substr(0, open);
}

}  // namespace

// Depth first over type names, with an explicit stack: the names a type's
// objects may refer to are its members' class names, or an array's element
// name. A name met again while still on the stack closes a loop. Names that
// are neither a class of the set nor an array hold nothing: the reader
// accepts no other class, and only arrays have names ending in "]".
bool Schema::mayLeadToCycle(std::string_view typeName) const {
    if (acceptsAny_) return true;
    enum class State : std::uint8_t { OnStack, Done };
    std::unordered_map<std::string_view, State> states;
    struct Step {
        std::string_view name;
        std::vector<std::string_view> next;  // the names still to follow
    };
    std::vector<Step> stack;
    // False when the name leads to objects of any type.
    const auto push = [&](std::string_view name) {
        if (name == "System.Object") return false;
        Step step{name, {}};
        if (const ClassLayout* layout = find(name)) {
            for (const MemberInfo& member : layout->members) {
                switch (member.type.binary()) {
                case BinaryType::Object:
                case BinaryType::ObjectArray: return false;
                case BinaryType::SystemClass:
                case BinaryType::Class: step.next.push_back(member.type.className()); break;
                default: break;
                }
            }
        }
        if (const auto element = elementName(name)) step.next.push_back(*element);
        states[name] = State::OnStack;
        stack.push_back(std::move(step));
        return true;
    };
    if (!push(typeName)) return true;
    while (!stack.empty()) {
        Step& step = stack.back();
        if (step.next.empty()) {
            states[step.name] = State::Done;
            stack.pop_back();
            continue;
        }
        const std::string_view next = step.next.back();
        step.next.pop_back();
        const auto found = states.find(next);
        if (found == states.end()) {
            if (!push(next)) return true;
        } else if (found->second == State::OnStack) {
            return true;
        }
    }
    return false;
}

}  // namespace gelhold::nrbf
