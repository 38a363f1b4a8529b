#include "model/成长名.h"

#include <array>
#include <memory>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <unordered_map>

namespace gelhold {

namespace {

// The names met so far. They never move once added, so that a name's text
// can be read without the lock: a number is only ever handed out after its
// text is in place, and reaches another thread only through whatever hands
// over the map that holds it.
class 名称表 {
public:
    名称表() { add(""); }

    std::uint32_t numberOf(std::string_view text) {
        const std::lock_guard lock(mutex_);
        if (const auto found = numbers_.find(text); found != numbers_.end()) return found->second;
        if (count_ == 成长名::kMostNames)
            throw std::length_error(fmt::format("成长名称过多：最多 {} 种", 成长名::kMostNames - 1));
        return add(text);
    }

    const std::string& text(std::uint32_t number) const { return (*chunks_[number / kChunk])[number % kChunk]; }

private:
    static constexpr std::size_t kChunk = 256;
    using Chunk = std::array<std::string, kChunk>;

    std::uint32_t add(std::string_view text) {
        const auto number = static_cast<std::uint32_t>(count_);
        auto& chunk = chunks_[number / kChunk];
        if (!chunk) chunk = std::make_unique<Chunk>();
        std::string& stored = (*chunk)[number % kChunk];
        stored = text;
        numbers_.emplace(stored, number);
        ++count_;
        return number;
    }

    std::mutex mutex_;
    std::array<std::unique_ptr<Chunk>, 成长名::kMostNames / kChunk> chunks_;
    std::unordered_map<std::string_view, std::uint32_t> numbers_;
    std::size_t count_ = 0;
};

// Never destroyed: a name may still be read while the process exits.
名称表& 名称() {
    static auto* table = new 名称表;
    return *table;
}

}  // namespace

成长名::成长名(std::string_view text) : number_(text.empty() ? 0 : 名称().numberOf(text)) {}

const std::string& 成长名::文本() const { return 名称().text(number_); }

std::ostream& operator<<(std::ostream& out, const 成长名& name) { return out << name.文本(); }

}  // namespace gelhold
