#pragma once

// The Latin the tests type, in one place: the spellings of the published
// syllable shapes (V, CV, CMV with the medial y, r or l, each perhaps closed
// by ng, r or h, and killed consonants), the keys typed one at a time, and
// random words and sentences of them. A spelling added here reaches every
// test and fuzz target that types Latin. On the standard library alone, for
// the browser test's native cases too; `below(n)` is a random number under n.

#include <cstddef>
#include <string>
#include <string_view>

namespace spellings {

inline constexpr std::u16string_view Onsets[] = {u"k", u"g", u"ng", u"c", u"j", u"ny", u"t", u"d", u"n",
                                                 u"p", u"b", u"m",  u"y", u"r", u"l",  u"w", u"s", u"h",
                                                 u"f", u"v", u"q",  u"x", u"z", u"kh", u"sy"};
// é has three spellings: the letter, e with a backtick, e with a combining acute.
inline constexpr std::u16string_view Vowels[] = {u"a",       u"i", u"u", u"é", u"e`",
                                                 u"e\u0301", u"o", u"e", u"eu"};
inline constexpr std::u16string_view Medials[] = {u"y", u"r", u"l"};
inline constexpr std::u16string_view Finals[] = {u"ng", u"r", u"h"};

// Keys as typed, an accent only ever after the e it marks. The bar comes
// last, so that a test that leaves numbers' bars out takes all but the last.
// tests/fuzz/make_seeds.py reads this table for its seeds.
inline constexpr std::u16string_view Keys[] = {
    u"a", u"b", u"c",  u"d",       u"e", u"f", u"g", u"h", u"i", u"j", u"k", u"l", u"m",  u"n", u"o",
    u"p", u"q", u"r",  u"s",       u"t", u"u", u"v", u"w", u"x", u"y", u"z", u"A", u"E",  u"N", u"G",
    u"é", u"É", u"e`", u"e\u0301", u"0", u"1", u"5", u"9", u" ", u",", u"-", u"'", u"\n", u"|"};
// The code units a key of the Latin mode sends, one at a time.
inline constexpr std::u16string_view LatinKeys = u"abcdefghijklmnopqrstuvwxyzéKNG0123456789`- '|";

template <typename Below, std::size_t N>
std::u16string_view Pick(Below& below, const std::u16string_view (&list)[N]) {
    return list[below(int(N))];
}

// One syllable of a random shape, or a killed consonant.
template <typename Below> std::u16string Syllable(Below& below) {
    std::u16string text;
    const int shape = below(10);
    if (shape == 0) {
        return std::u16string(Pick(below, Onsets));
    }
    if (shape > 2) {
        text += Pick(below, Onsets);
        if (below(5) == 0) {
            text += Pick(below, Medials);
        }
    }
    text += Pick(below, Vowels);
    if (below(4) == 0) {
        text += Pick(below, Finals);
    }
    return text;
}

inline std::u16string Number(int n) {
    std::u16string text;
    for (const char c : std::to_string(n)) {
        text += char16_t(c);
    }
    return text;
}

// Up to `words` words of one to four syllables with `between` between them;
// now and then a number in place of a word, or joined to a word's end.
template <typename Below, std::size_t N>
std::u16string Sentence(Below& below, const std::u16string_view (&between)[N], int words = 4) {
    std::u16string text;
    for (int w = 1 + below(words); w > 0; --w) {
        if (!text.empty()) {
            text += Pick(below, between);
        }
        if (below(7) == 0) {
            text += Number(below(100000));
            continue;
        }
        for (int s = 1 + below(4); s > 0; --s) {
            text += Syllable(below);
        }
        if (below(10) == 0) {
            text += Number(below(100));
        }
    }
    return text;
}

// Capitals here and there, one letter in `oneIn`, as a writer's shift key
// gives them: É for é.
template <typename Below> void MixCase(std::u16string& text, Below& below, int oneIn) {
    for (char16_t& c : text) {
        if (below(oneIn) == 0 && ((c >= u'a' && c <= u'z') || c == u'é')) {
            c = c == u'é' ? u'É' : char16_t(c - u'a' + u'A');
        }
    }
}

} // namespace spellings
