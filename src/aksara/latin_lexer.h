#pragma once

// How the converter reads Latin: tokens of one or two letters, a letter with
// the marks that compose with it, and three tokens of lookahead. Only
// convert.cpp includes this.

#include "lexicon.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace aksara {

namespace {

// What the syllable rules ask of a letter, kept in the token itself, as they
// ask it several times of each.
enum : unsigned char { IsV = 1, IsC = 2, IsM = 4, IsF = 8, Pairs = 16 };

unsigned char FlagsOf(const Unit* unit) {
    return static_cast<unsigned char>((unit->IsVowel() ? IsV : 0) | (unit->IsConsonant() ? IsC : 0) |
                                      (unit->IsConsonant() && unit->medial ? IsM : 0) |
                                      (unit->IsConsonant() && unit->final ? IsF : 0));
}

struct Token {
    enum Kind : unsigned char { End, Letter, Digit, Other } kind = End;
    unsigned char length = 0; // code units of input
    unsigned char flags = 0;
    const Unit* unit = nullptr;

    Token() = default;
    Token(Kind kind, unsigned char length, const Unit* unit)
        : kind(kind)
        , length(length)
        , flags(unit ? FlagsOf(unit) : 0)
        , unit(unit) {}
    Token(const Unit* unit, unsigned char flags, unsigned char length)
        : kind(Letter)
        , length(length)
        , flags(flags)
        , unit(unit) {}

    bool IsVowel() const { return flags & IsV; }
    bool IsConsonant() const { return flags & IsC; }
    bool IsMedial() const { return flags & IsM; }
    bool IsFinal() const { return flags & IsF; }
};

// A letter and the combining marks after it are read as one, composed (NFC):
// e with a combining acute is é, and a letter that keeps a mark is no letter
// of the alphabet and passes through as it came. No letter decomposes into
// more than four code points, so a longer run of marks cannot compose into one.
constexpr std::ptrdiff_t MostMarks = 8;

// A mark that NFC may move or compose: a nonzero combining class. Latin input
// is almost all below U+0300, so that test comes first.
[[gnu::always_inline]] inline bool IsCombiningAt(const char16_t* text, std::ptrdiff_t at,
                                                 std::ptrdiff_t size) {
    const char16_t c = text[at];
    if (c < 0x0300) {
        return false;
    }
    if (IsHighSurrogate(c) && at + 1 < size && IsLowSurrogate(text[at + 1])) {
        return IsCombining(FromPair(c, text[at + 1]));
    }
    return IsCombining(c);
}

[[gnu::noinline]] Token Cluster(const Lexicon& lexicon, const char16_t* text, std::ptrdiff_t at,
                                std::ptrdiff_t size) {
    std::ptrdiff_t end = at + 1;
    while (end < size && end - at <= MostMarks && IsCombiningAt(text, end, size)) {
        end += IsHighSurrogate(text[end]) ? 2 : 1;
    }
    const auto length = static_cast<unsigned char>(std::min(end, size) - at);
    // Composed, the only letter of the alphabet a letter and marks make is é:
    // e or E with one acute (U+0301, or U+0341, which stands for it).
    if (length == 2 && (text[at + 1] == 0x0301 || text[at + 1] == 0x0341) && Fold(text[at]) == u'e') {
        return {Token::Letter, length, lexicon.Of(u'\u00E9')};
    }
    return {Token::Other, length, nullptr};
}

// Every ASCII code unit folded and looked up once, as the lexer asks for one
// per letter of the input.
struct Ascii {
    const Unit* unit[128];
    unsigned char flags[128];
};

const Ascii& AsciiUnits() {
    static const Ascii units = [] {
        Ascii table{};
        for (char16_t c = 0; c < 128; ++c) {
            table.unit[c] = Lexicon::Get().Of(Fold(c));
            table.flags[c] = table.unit[c] ? FlagsOf(table.unit[c]) : 0;
            // Whether a pair may start here, so that most letters skip looking.
            for (char16_t next = 0; next < 128 && table.unit[c]; ++next) {
                if (Lexicon::Get().Of(Fold(c), Fold(next))) {
                    table.flags[c] |= Pairs;
                }
            }
        }
        return table;
    }();
    return units;
}

// Longest match first: a letter pair (ng, ny, kh, sy, eu, e`) before a letter.
[[gnu::always_inline]] inline Token Read(const Lexicon& lexicon, const Ascii& ascii, const char16_t* text,
                                         std::ptrdiff_t at, std::ptrdiff_t size) {
    if (at >= size) {
        return {};
    }
    const char16_t c = text[at];
    const Unit* single = c < 128 ? ascii.unit[c] : lexicon.Of(Fold(c));
    if (!single) {
        if (IsHighSurrogate(c) && at + 1 < size && IsLowSurrogate(text[at + 1])) {
            return {Token::Other, 2, nullptr}; // one character, passed on whole
        }
        return {c >= u'0' && c <= u'9' ? Token::Digit : Token::Other, 1, nullptr};
    }
    if (at + 1 < size) {
        if (IsCombiningAt(text, at + 1, size)) {
            return Cluster(lexicon, text, at, size);
        }
        // A pair whose second letter carries a mark is no pair.
        const bool pairs = c >= 128 || (ascii.flags[c] & Pairs);
        if (const Unit* unit = pairs ? lexicon.Of(Fold(c), Fold(text[at + 1])) : nullptr) {
            if (at + 2 >= size || !IsCombiningAt(text, at + 2, size)) {
                return {Token::Letter, 2, unit};
            }
        }
    }
    return c < 128 ? Token(single, ascii.flags[c], 1) : Token(Token::Letter, 1, single);
}

// Three tokens of lookahead over the input, which is all the syllable rules
// need. A ring, so that moving on copies nothing.
class Lexer {
public:
    Lexer(std::u16string_view text)
        : text_(text.data())
        , size_(text.size()) {
        for (int i = 0; i < 3; ++i) {
            ahead_[i] = Read(lexicon_, ascii_, text_, end_, size_);
            end_ += ahead_[i].length;
        }
    }
    const Token& operator[](int i) const { return ahead_[(head_ + i) & 3]; }
    char16_t Unit0() const { return text_[at_]; }
    std::u16string_view Text0() const { return {text_ + at_, (*this)[0].length}; }
    std::ptrdiff_t At() const { return at_; }
    [[gnu::always_inline]] inline void Advance(int count = 1) {
        while (count-- > 0) {
            at_ += (*this)[0].length;
            const Token next = Read(lexicon_, ascii_, text_, end_, size_);
            end_ += next.length;
            ahead_[(head_ + 3) & 3] = next;
            head_ = (head_ + 1) & 3;
        }
    }

private:
    const Lexicon& lexicon_ = Lexicon::Get();
    const Ascii& ascii_ = AsciiUnits();
    const char16_t* text_;
    std::ptrdiff_t size_;
    std::ptrdiff_t at_ = 0;  // where token 0 starts
    std::ptrdiff_t end_ = 0; // where the next token to read starts
    int head_ = 0;
    Token ahead_[4];
};

// A step of the syllable loop looks at six tokens at most (three for the
// syllable, three for its final), and reading a token at most one unit past
// it: text that comes in pieces is converted up to this far from its end.
constexpr std::ptrdiff_t AksaraReach = 6 * (MostMarks + 2) + 4;

} // namespace

} // namespace aksara
