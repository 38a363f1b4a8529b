#include "framework/platform/LineBreaker.h"

#include <mutex>
#include <string_view>

#include <linebreak.h>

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

// Blanks that a wrapped line drops at its end.
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// The library's index of character classes, built once (without it, looking
// up a Chinese character is slow).
void prepareTables() {
    static std::once_flag once;
    std::call_once(once, init_linebreak);
}

// The Unicode line-breaking rules, tailored for Chinese: entry k tells
// whether a line may end between characters k - 1 and k (entry 0 never).
std::vector<bool> breakOpportunities(const std::vector<Cell>& cells) {
    if (cells.empty()) return {};
    prepareTables();
    std::vector<utf32_t> codes;
    codes.reserve(cells.size());
    for (const Cell& c : cells) codes.push_back(static_cast<utf32_t>(c.code));
    std::vector<char> after(cells.size());
    set_linebreaks_utf32(codes.data(), codes.size(), "zh", after.data());
    std::vector<bool> before(cells.size(), false);
    for (std::size_t k = 1; k < cells.size(); ++k)
        before[k] = after[k - 1] == LINEBREAK_ALLOWBREAK || after[k - 1] == LINEBREAK_MUSTBREAK;
    return before;
}

// Whether a line may begin with the character: whether it may follow a
// Chinese character on a new line.
bool mayBeginLine(char32_t c) {
    prepareTables();
    return is_line_breakable(U'一', static_cast<utf32_t>(c), "zh") != LINEBREAK_NOBREAK;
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
        : runs_(runs), cells_(std::move(cells)), mayBreak_(breakOpportunities(cells_)), wrap_(wrapWidth) {}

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
                    // Marks hanging up to a line feed or the end: the line ends there anyway.
                    if (at == cells_.size() || cells_[at].code == '\n') break;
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

    // The last place in (from, to] where the line may end. Failing that, the
    // line breaks inside a word at `to`, unless marks that may not begin a
    // line stand there: they hang past the edge, as in Chinese typesetting.
    std::size_t lastBreak(std::size_t from, std::size_t to) const {
        for (std::size_t k = to; k > from; --k)
            if (mayBreak_[k]) return k;
        while (to < cells_.size() && cells_[to].code != '\n' && !mayBeginLine(cells_[to].code)) ++to;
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
    std::vector<bool> mayBreak_;
    int wrap_;
    std::size_t start_ = 0;
    std::vector<TextLine> lines_;
};

}  // namespace

std::vector<TextLine> breakLines(const std::vector<TextRun>& runs, const AdvanceFunction& advance, int wrapWidth) {
    return Breaker(runs, decodeRuns(runs, advance), wrapWidth).run();
}

int lineBreakingVersion() { return linebreak_version; }

}  // namespace gelhold
