#include "framework/nrbf/Schema.h"

#include <stdexcept>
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

}  // namespace gelhold::nrbf
