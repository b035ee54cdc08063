#include "count.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace text_io {

namespace {

enum class Kind { Space, Punctuation };

struct Range {
    char16_t first;
    char16_t last;
    Kind kind;
};

// Unicode's White_Space, and the punctuation a word may stand beside (ASCII's,
// Latin-1's quotes and marks, the general punctuation block), in order.
// clang-format off
constexpr Range Ranges[] = {
    {0x0009, 0x000D, Kind::Space},
    {0x0020, 0x0020, Kind::Space},
    {0x0021, 0x002F, Kind::Punctuation},
    {0x003A, 0x0040, Kind::Punctuation},
    {0x005B, 0x0060, Kind::Punctuation},
    {0x007B, 0x007E, Kind::Punctuation},
    {0x0085, 0x0085, Kind::Space},
    {0x00A0, 0x00A0, Kind::Space},
    {0x00A1, 0x00A1, Kind::Punctuation},
    {0x00AB, 0x00AB, Kind::Punctuation},
    {0x00B7, 0x00B7, Kind::Punctuation},
    {0x00BB, 0x00BB, Kind::Punctuation},
    {0x00BF, 0x00BF, Kind::Punctuation},
    {0x1680, 0x1680, Kind::Space},
    {0x2000, 0x200A, Kind::Space},
    {0x2010, 0x2027, Kind::Punctuation},
    {0x2028, 0x2029, Kind::Space},
    {0x202F, 0x202F, Kind::Space},
    {0x2030, 0x205E, Kind::Punctuation},
    {0x205F, 0x205F, Kind::Space},
    {0x3000, 0x3000, Kind::Space},
};
// clang-format on

const Range* Find(char16_t c) {
    const Range* at = std::upper_bound(std::begin(Ranges), std::end(Ranges), c,
                                       [](char16_t unit, const Range& range) { return unit < range.first; });
    if (at == std::begin(Ranges) || c > (at - 1)->last) {
        return nullptr;
    }
    return at - 1;
}

// What the first 192 code units are, looked up at once: most text is there
// or far above the table's later rows.
struct Low {
    std::array<std::int8_t, 0xC0> kind{};
    constexpr Low() {
        for (std::int8_t& k : kind) {
            k = -1;
        }
        for (const Range& range : Ranges) {
            for (unsigned c = range.first; c <= range.last && c < 0xC0; ++c) {
                kind[c] = std::int8_t(range.kind);
            }
        }
    }
};
constexpr Low LowKinds;

// -1 for a character of a word, otherwise its Kind.
int KindOf(char16_t c) {
    if (c < 0xC0) {
        return LowKinds.kind[c];
    }
    if (c != 0x1680 && (c < 0x2000 || c > 0x3000)) {
        return -1;
    }
    const Range* range = Find(c);
    return range ? int(range->kind) : -1;
}

} // namespace

bool IsSpace(char16_t c) {
    const Range* range = Find(c);
    return range && range->kind == Kind::Space;
}

TextCount Count(std::u16string_view text) {
    TextCount count;
    bool counted = false; // the run since the last white space is a word
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        ++count.characters;
        if (i + 1 < n && ((c == u'\r' && text[i + 1] == u'\n') ||
                          (c >= 0xD800 && c <= 0xDBFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF))) {
            ++i;
        }
        const int kind = KindOf(c);
        if (kind == int(Kind::Space)) {
            counted = false;
        } else if (kind < 0 && !counted) {
            ++count.words;
            counted = true;
        }
    }
    return count;
}

} // namespace text_io
