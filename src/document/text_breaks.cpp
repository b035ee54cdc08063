// The table of code point classes, and the few rules that read it.

#include "text_breaks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace text {
namespace {

// How a code point takes part in a grapheme cluster (UAX #29, without the
// emoji sequences and flag pairs, which no rule here needs).
enum class Cluster : std::uint8_t { Other, Control, Extend, SpacingMark };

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
    {0x00AD, 0x00AD, Cluster::Control,     Line::After},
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
    {0x205F, 0x205F, Cluster::Other,       Line::Space},
    {0x2060, 0x2060, Cluster::Control,     Line::Glue},
    {0x20D0, 0x20FF, Cluster::Extend,      Line::Mark},
    {0x3000, 0x3000, Cluster::Other,       Line::Space},
    {0xFE00, 0xFE0F, Cluster::Extend,      Line::Mark},
    {0xFE20, 0xFE2F, Cluster::Extend,      Line::Mark},
    {0xFEFF, 0xFEFF, Cluster::Control,     Line::Glue},
    {0x1F3FB, 0x1F3FF, Cluster::Extend,    Line::Mark},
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
    if (ClusterOf(Before(text, at)) == Cluster::Control) {
        return true;
    }
    const Cluster next = ClusterOf(After(text, at));
    return next == Cluster::Control || !(next == Cluster::Extend || next == Cluster::SpacingMark);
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
