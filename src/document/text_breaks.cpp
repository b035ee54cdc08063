// The table of code point classes, and the few rules that read it.

#include "text_breaks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace text {
namespace {

// How a code point takes part in a grapheme cluster (UAX #29; emoji joined
// by ZWJ and flag pairs included, the rest of the emoji data not).
enum class Cluster : std::uint8_t { Other, Control, Extend, SpacingMark, Pictographic, Regional };

// Its part in line breaking: a subset of UAX #14's classes.
enum class Line : std::uint8_t {
    Letter,    // AL, ID and the rest: no break between two of them
    Space,     // SP: a line may start after a run of them, which hangs
    After,     // BA: a line may start after it (en dash, tab)
    Hyphen,    // HY: as After, except before a digit
    ZeroWidth, // ZW: a line may start after it
    Glue,      // GL, WJ: never a break on either side
    Mark,      // CM: stays with what is before it
    Close,     // CL, CP, EX, IS, SY: never at a line's start
    Open,      // OP: never at a line's end
    Digit,     // NU
};

struct Range {
    char32_t first;
    char32_t last;
    Cluster cluster;
    Line line;
};

// Sorted, not overlapping; whatever is not here is Other and Letter. The
// vertical bar is a letter here, not UAX #14's break-after: a number is
// set between two bars, and a line should not part it from them.
// clang-format off
constexpr Range Ranges[] = {
    {0x0000, 0x0008, Cluster::Control,     Line::Mark},
    {0x0009, 0x0009, Cluster::Control,     Line::After},
    {0x000A, 0x001F, Cluster::Control,     Line::Mark},
    {0x0020, 0x0020, Cluster::Other,       Line::Space},
    {0x0021, 0x0021, Cluster::Other,       Line::Close},
    {0x0028, 0x0028, Cluster::Other,       Line::Open},
    {0x0029, 0x0029, Cluster::Other,       Line::Close},
    {0x002C, 0x002C, Cluster::Other,       Line::Close},
    {0x002D, 0x002D, Cluster::Other,       Line::Hyphen},
    {0x002E, 0x002F, Cluster::Other,       Line::Close},
    {0x0030, 0x0039, Cluster::Other,       Line::Digit},
    {0x003A, 0x003B, Cluster::Other,       Line::Close},
    {0x003F, 0x003F, Cluster::Other,       Line::Close},
    {0x005B, 0x005B, Cluster::Other,       Line::Open},
    {0x005D, 0x005D, Cluster::Other,       Line::Close},
    {0x007B, 0x007B, Cluster::Other,       Line::Open},
    {0x007D, 0x007D, Cluster::Other,       Line::Close},
    {0x007F, 0x009F, Cluster::Control,     Line::Mark},
    {0x00A0, 0x00A0, Cluster::Other,       Line::Glue},
    {0x00A9, 0x00A9, Cluster::Pictographic, Line::Letter},
    {0x00AD, 0x00AD, Cluster::Control,     Line::After},
    {0x00AE, 0x00AE, Cluster::Pictographic, Line::Letter},
    {0x0300, 0x036F, Cluster::Extend,      Line::Mark},
    {0x0483, 0x0489, Cluster::Extend,      Line::Mark},
    {0x0591, 0x05BD, Cluster::Extend,      Line::Mark},
    {0x0610, 0x061A, Cluster::Extend,      Line::Mark},
    {0x064B, 0x065F, Cluster::Extend,      Line::Mark},
    {0x1AB0, 0x1AFF, Cluster::Extend,      Line::Mark},
    // The script's signs: each stays with the letter before it.
    {0x1B80, 0x1B81, Cluster::Extend,      Line::Mark},
    {0x1B82, 0x1B82, Cluster::SpacingMark, Line::Mark},
    {0x1BA1, 0x1BA1, Cluster::SpacingMark, Line::Mark},
    {0x1BA2, 0x1BA5, Cluster::Extend,      Line::Mark},
    {0x1BA6, 0x1BA7, Cluster::SpacingMark, Line::Mark},
    {0x1BA8, 0x1BA9, Cluster::Extend,      Line::Mark},
    {0x1BAA, 0x1BAA, Cluster::SpacingMark, Line::Mark},
    {0x1BAB, 0x1BAD, Cluster::Extend,      Line::Mark},
    {0x1BB0, 0x1BB9, Cluster::Other,       Line::Digit},
    {0x1CC0, 0x1CC7, Cluster::Other,       Line::After},
    {0x1DC0, 0x1DFF, Cluster::Extend,      Line::Mark},
    {0x2000, 0x2006, Cluster::Other,       Line::Space},
    {0x2007, 0x2007, Cluster::Other,       Line::Glue},
    {0x2008, 0x200A, Cluster::Other,       Line::Space},
    {0x200B, 0x200B, Cluster::Control,     Line::ZeroWidth},
    {0x200C, 0x200D, Cluster::Extend,      Line::Mark},
    {0x200E, 0x200F, Cluster::Control,     Line::Mark},
    {0x2010, 0x2010, Cluster::Other,       Line::After},
    {0x2012, 0x2013, Cluster::Other,       Line::After},
    {0x2028, 0x2029, Cluster::Control,     Line::Mark},
    {0x202A, 0x202E, Cluster::Control,     Line::Mark},
    {0x202F, 0x202F, Cluster::Other,       Line::Glue},
    {0x203C, 0x203C, Cluster::Pictographic, Line::Letter},
    {0x2049, 0x2049, Cluster::Pictographic, Line::Letter},
    {0x205F, 0x205F, Cluster::Other,       Line::Space},
    {0x2060, 0x2060, Cluster::Control,     Line::Glue},
    {0x20D0, 0x20FF, Cluster::Extend,      Line::Mark},
    {0x2122, 0x2122, Cluster::Pictographic, Line::Letter},
    {0x2139, 0x2139, Cluster::Pictographic, Line::Letter},
    {0x2194, 0x2199, Cluster::Pictographic, Line::Letter},
    {0x21A9, 0x21AA, Cluster::Pictographic, Line::Letter},
    {0x231A, 0x231B, Cluster::Pictographic, Line::Letter},
    {0x2328, 0x2328, Cluster::Pictographic, Line::Letter},
    {0x23CF, 0x23CF, Cluster::Pictographic, Line::Letter},
    {0x23E9, 0x23F3, Cluster::Pictographic, Line::Letter},
    {0x23F8, 0x23FA, Cluster::Pictographic, Line::Letter},
    {0x24C2, 0x24C2, Cluster::Pictographic, Line::Letter},
    {0x25AA, 0x25AB, Cluster::Pictographic, Line::Letter},
    {0x25B6, 0x25B6, Cluster::Pictographic, Line::Letter},
    {0x25C0, 0x25C0, Cluster::Pictographic, Line::Letter},
    {0x25FB, 0x25FE, Cluster::Pictographic, Line::Letter},
    {0x2600, 0x27BF, Cluster::Pictographic, Line::Letter},
    {0x2934, 0x2935, Cluster::Pictographic, Line::Letter},
    {0x2B05, 0x2B07, Cluster::Pictographic, Line::Letter},
    {0x2B1B, 0x2B1C, Cluster::Pictographic, Line::Letter},
    {0x2B50, 0x2B50, Cluster::Pictographic, Line::Letter},
    {0x2B55, 0x2B55, Cluster::Pictographic, Line::Letter},
    {0x3000, 0x3000, Cluster::Other,       Line::Space},
    {0x3030, 0x3030, Cluster::Pictographic, Line::Letter},
    {0x303D, 0x303D, Cluster::Pictographic, Line::Letter},
    {0x3297, 0x3297, Cluster::Pictographic, Line::Letter},
    {0x3299, 0x3299, Cluster::Pictographic, Line::Letter},
    {0xFE00, 0xFE0F, Cluster::Extend,      Line::Mark},
    {0xFE20, 0xFE2F, Cluster::Extend,      Line::Mark},
    {0xFEFF, 0xFEFF, Cluster::Control,     Line::Glue},
    {0x1F000, 0x1F0FF, Cluster::Pictographic, Line::Letter},
    {0x1F10D, 0x1F10F, Cluster::Pictographic, Line::Letter},
    {0x1F12F, 0x1F12F, Cluster::Pictographic, Line::Letter},
    {0x1F16C, 0x1F171, Cluster::Pictographic, Line::Letter},
    {0x1F17E, 0x1F17F, Cluster::Pictographic, Line::Letter},
    {0x1F18E, 0x1F18E, Cluster::Pictographic, Line::Letter},
    {0x1F191, 0x1F19A, Cluster::Pictographic, Line::Letter},
    {0x1F1AD, 0x1F1E5, Cluster::Pictographic, Line::Letter},
    {0x1F1E6, 0x1F1FF, Cluster::Regional,   Line::Letter},
    {0x1F201, 0x1F20F, Cluster::Pictographic, Line::Letter},
    {0x1F21A, 0x1F21A, Cluster::Pictographic, Line::Letter},
    {0x1F22F, 0x1F22F, Cluster::Pictographic, Line::Letter},
    {0x1F232, 0x1F23A, Cluster::Pictographic, Line::Letter},
    {0x1F23C, 0x1F23F, Cluster::Pictographic, Line::Letter},
    {0x1F249, 0x1F3FA, Cluster::Pictographic, Line::Letter},
    {0x1F3FB, 0x1F3FF, Cluster::Extend,    Line::Mark},
    {0x1F400, 0x1F53D, Cluster::Pictographic, Line::Letter},
    {0x1F546, 0x1F64F, Cluster::Pictographic, Line::Letter},
    {0x1F680, 0x1F6FF, Cluster::Pictographic, Line::Letter},
    {0x1F774, 0x1F77F, Cluster::Pictographic, Line::Letter},
    {0x1F7D5, 0x1F7FF, Cluster::Pictographic, Line::Letter},
    {0x1F80C, 0x1F80F, Cluster::Pictographic, Line::Letter},
    {0x1F848, 0x1F84F, Cluster::Pictographic, Line::Letter},
    {0x1F85A, 0x1F85F, Cluster::Pictographic, Line::Letter},
    {0x1F888, 0x1F88F, Cluster::Pictographic, Line::Letter},
    {0x1F8AE, 0x1F8FF, Cluster::Pictographic, Line::Letter},
    {0x1F90C, 0x1F93A, Cluster::Pictographic, Line::Letter},
    {0x1F93C, 0x1F945, Cluster::Pictographic, Line::Letter},
    {0x1F947, 0x1FAFF, Cluster::Pictographic, Line::Letter},
    {0x1FC00, 0x1FFFD, Cluster::Pictographic, Line::Letter},
    {0xE0020, 0xE007F, Cluster::Extend,    Line::Mark},
    {0xE0100, 0xE01EF, Cluster::Extend,    Line::Mark},
};
// clang-format on

constexpr std::uint8_t Pack(Cluster c, Line l) {
    return std::uint8_t(std::uint8_t(c) << 4 | std::uint8_t(l));
}

const Range* Find(char32_t c) {
    const Range* end = std::end(Ranges);
    const Range* r = std::upper_bound(std::begin(Ranges), end, c,
                                      [](char32_t v, const Range& range) { return v < range.first; });
    if (r == std::begin(Ranges) || (r - 1)->last < c) {
        return nullptr;
    }
    return r - 1;
}

// The table spread over the BMP once, as this is asked for every code unit.
const std::uint8_t* Bmp() {
    static const std::unique_ptr<std::uint8_t[]> table = [] {
        auto t = std::make_unique<std::uint8_t[]>(0x10000);
        std::fill_n(t.get(), 0x10000, Pack(Cluster::Other, Line::Letter));
        for (const Range& r : Ranges) {
            for (char32_t c = r.first; c <= r.last && c < 0x10000; ++c) {
                t[c] = Pack(r.cluster, r.line);
            }
        }
        return t;
    }();
    return table.get();
}

std::uint8_t Classes(char32_t c) {
    if (c < 0x10000) {
        return Bmp()[c];
    }
    const Range* r = Find(c);
    return r ? Pack(r->cluster, r->line) : Pack(Cluster::Other, Line::Letter);
}

Cluster ClusterOf(char32_t c) {
    return Cluster(Classes(c) >> 4);
}
Line LineOf(char32_t c) {
    return Line(Classes(c) & 0xF);
}

bool High(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool Low(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// The code point that starts at `at`, and the one that ends there; a lone
// half of a pair is a code point of its own.
char32_t After(std::u16string_view text, std::size_t at) {
    const char16_t u = text[at];
    if (High(u) && at + 1 < text.size() && Low(text[at + 1])) {
        return 0x10000 + ((char32_t(u) - 0xD800) << 10) + (text[at + 1] - 0xDC00);
    }
    return u;
}
char32_t Before(std::u16string_view text, std::size_t at) {
    const char16_t u = text[at - 1];
    if (Low(u) && at >= 2 && High(text[at - 2])) {
        return 0x10000 + ((char32_t(text[at - 2]) - 0xD800) << 10) + (u - 0xDC00);
    }
    return u;
}

} // namespace

bool IsBreakUnit(char16_t u) {
    return u == u'\r' || u == u'\n' || u == 0x2028 || u == 0x2029;
}

std::size_t BreakBefore(std::u16string_view text, std::size_t at) {
    if (at == 0 || !IsBreakUnit(text[at - 1])) {
        return 0;
    }
    return text[at - 1] == u'\n' && at >= 2 && text[at - 2] == u'\r' ? 2 : 1;
}

bool StartsParagraph(std::u16string_view text, std::size_t at) {
    if (at == 0 || !IsBreakUnit(text[at - 1])) {
        return false;
    }
    return !(text[at - 1] == u'\r' && at < text.size() && text[at] == u'\n');
}

bool IsClusterBoundary(std::u16string_view text, std::size_t at) {
    const char16_t before = text[at - 1];
    const char16_t after = text[at];
    if (before == u'\r' && after == u'\n') {
        return false;
    }
    if (High(before) && Low(after)) {
        return false;
    }
    const Cluster previous = ClusterOf(Before(text, at));
    if (previous == Cluster::Control) {
        return true;
    }
    const Cluster next = ClusterOf(After(text, at));
    if (next == Cluster::Control) {
        return true;
    }
    if (next == Cluster::Extend || next == Cluster::SpacingMark) {
        return false;
    }
    // An emoji, its marks and a ZWJ, then an emoji: one (GB11).
    if (next == Cluster::Pictographic && before == 0x200D) {
        std::size_t i = at - 1;
        while (i > 0 && ClusterOf(Before(text, i)) == Cluster::Extend) {
            i -= High(text[i - 1]) || !Low(text[i - 1]) || i < 2 || !High(text[i - 2]) ? 1 : 2;
        }
        return !(i > 0 && ClusterOf(Before(text, i)) == Cluster::Pictographic);
    }
    // Flags: regional indicators in pairs (GB12, GB13).
    if (next == Cluster::Regional && previous == Cluster::Regional) {
        std::size_t count = 0;
        for (std::size_t i = at; i >= 2 && ClusterOf(Before(text, i)) == Cluster::Regional; i -= 2) {
            ++count;
        }
        return count % 2 == 0;
    }
    return true;
}

std::size_t NextCluster(std::u16string_view text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && !IsClusterBoundary(text, end)) {
        ++end;
    }
    return std::min(end, text.size());
}

std::size_t ClusterStart(std::u16string_view text, std::size_t at) {
    std::size_t start = std::min(at, text.size());
    if (start == text.size() && start > 0) {
        --start;
    }
    while (start > 0 && !IsClusterBoundary(text, start)) {
        --start;
    }
    return start;
}

bool IsLineBreak(std::u16string_view text, std::size_t at) {
    if (!IsClusterBoundary(text, at)) {
        return false;
    }
    const Line before = LineOf(Before(text, at));
    const Line after = LineOf(After(text, at));
    if (after == Line::Space || after == Line::Mark || after == Line::Glue || after == Line::Close) {
        return false;
    }
    switch (before) {
    case Line::Space:
    case Line::After:
    case Line::ZeroWidth:
        return true;
    case Line::Hyphen:
        return after != Line::Digit;
    default:
        return false;
    }
}

bool IsHangingSpace(std::u16string_view text, std::size_t at) {
    return LineOf(After(text, at)) == Line::Space;
}

} // namespace text
