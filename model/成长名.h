#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace gelhold {

// The name of a growth ("生命成长", "智力" …), the key of the growth maps.
// Every talent holds eleven of them, so a name is kept once for the whole
// process and a map entry holds its number: a big colony's growth maps take
// a fifth of the memory that texts in every entry took, and keys compare
// as numbers. Names come from the talent table and from save files, which
// may hold any text. The list only grows, for as long as the process runs
// (the names of a file that failed to load stay, and so does a text looked
// up in a map), and holds kMostNames names, the empty one among them; a new
// name beyond that is refused as std::length_error. Our own files have
// eleven.
class 成长名 {
public:
    static constexpr std::size_t kMostNames = std::size_t{1} << 16;

    // The empty name.
    成长名() = default;
    // The name of this text, added to the list the first time it is met.
    成长名(std::string_view text);
    成长名(const std::string& text) : 成长名(std::string_view(text)) {}
    成长名(const char* text) : 成长名(std::string_view(text)) {}

    const std::string& 文本() const;
    operator std::string_view() const { return 文本(); }

    bool operator==(const 成长名&) const = default;

private:
    std::uint32_t number_ = 0;  // 0: the empty name, always first in the list
};

std::ostream& operator<<(std::ostream& out, const 成长名& name);

}  // namespace gelhold

template <>
struct fmt::formatter<gelhold::成长名> : fmt::formatter<std::string_view> {
    template <class Context>
    auto format(const gelhold::成长名& name, Context& context) const {
        return fmt::formatter<std::string_view>::format(std::string_view(name.文本()), context);
    }
};
