#include "framework/platform/LineBreaker.h"

#include <string_view>

namespace gelhold {

namespace {

// One decoded character and the bytes it came from.
struct Cell {
    char32_t code;
    std::size_t run;
    std::size_t begin;
    std::size_t end;
    int advance;
};

// Decodes one UTF-8 sequence at `at`; a malformed byte counts as one U+FFFD.
char32_t decode(std::string_view s, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + static_cast<std::size_t>(length) > s.size()) {
        ++at;
        return 0xFFFD;
    }
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[at + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        code = (code << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    return code;
}

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Chinese, Japanese and Korean characters, and full-width forms.
bool isWide(char32_t c) { return c >= 0x2E80 && c != 0xFFFD; }

// Punctuation that never starts a line.
bool closesPhrase(char32_t c) {
    static constexpr std::u32string_view closers = U"，。、！？；：）」』》〉】〕…—～,.!?;:)]}%";
    return closers.find(c) != std::u32string_view::npos;
}

// Punctuation that never ends a line.
bool opensPhrase(char32_t c) {
    static constexpr std::u32string_view openers = U"（「『《〈【〔([{";
    return openers.find(c) != std::u32string_view::npos;
}

// Whether a line may end between two neighbouring characters.
bool mayBreakBetween(char32_t before, char32_t after) {
    if (isSpace(before)) return !isSpace(after);
    if (closesPhrase(after) || opensPhrase(before)) return false;
    return isWide(before) || isWide(after);
}

std::vector<Cell> decodeRuns(const std::vector<TextRun>& runs, const AdvanceFunction& advance) {
    std::vector<Cell> cells;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::string_view text = runs[r].text;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t begin = at;
            const char32_t code = decode(text, at);
            cells.push_back({code, r, begin, at, code == '\n' ? 0 : advance(code)});
        }
    }
    return cells;
}

class Breaker {
public:
    Breaker(const std::vector<TextRun>& runs, std::vector<Cell> cells, int wrapWidth)
        : runs_(runs), cells_(std::move(cells)), wrap_(wrapWidth) {}

    std::vector<TextLine> run() {
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            if (cells_[i].code == '\n') {
                emit(start_, i, false);
                start_ = i + 1;
                continue;
            }
            if (wrap_ > 0 && !isSpace(cells_[i].code))
                while (i > start_ && width(start_, i) + cells_[i].advance > wrap_) {
                    const std::size_t at = lastBreak(start_, i);
                    emit(start_, at, true);
                    start_ = at;
                }
        }
        emit(start_, cells_.size(), false);
        return std::move(lines_);
    }

private:
    int width(std::size_t from, std::size_t to) const {
        int w = 0;
        for (std::size_t k = from; k < to; ++k) w += cells_[k].advance;
        return w;
    }

    // The last place in (from, to] where the line may end, else `to` itself.
    std::size_t lastBreak(std::size_t from, std::size_t to) const {
        for (std::size_t k = to; k > from; --k)
            if (mayBreakBetween(cells_[k - 1].code, cells_[k].code)) return k;
        return to;
    }

    void emit(std::size_t from, std::size_t to, bool wrapped) {
        if (wrapped)
            while (to > from && isSpace(cells_[to - 1].code)) --to;
        TextLine line;
        for (std::size_t k = from; k < to; ++k) {
            const Cell& c = cells_[k];
            if (line.pieces.empty() || line.pieces.back().run != c.run) line.pieces.push_back({c.run, {}, 0});
            LinePiece& piece = line.pieces.back();
            piece.text.append(runs_[c.run].text, c.begin, c.end - c.begin);
            piece.width += c.advance;
            line.width += c.advance;
        }
        lines_.push_back(std::move(line));
    }

    const std::vector<TextRun>& runs_;
    std::vector<Cell> cells_;
    int wrap_;
    std::size_t start_ = 0;
    std::vector<TextLine> lines_;
};

}  // namespace

std::vector<TextLine> breakLines(const std::vector<TextRun>& runs, const AdvanceFunction& advance, int wrapWidth) {
    return Breaker(runs, decodeRuns(runs, advance), wrapWidth).run();
}

}  // namespace gelhold
