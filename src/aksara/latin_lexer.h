#pragma once

// How the converter reads Latin: tokens of one or two letters, a letter with
// the marks that compose with it, read by table a batch at a time, and the
// few tokens of lookahead the syllable rules ask for. Only convert.cpp
// includes this.

#include "lexicon.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace aksara {

namespace {

// What the syllable rules ask of a letter, kept in the token itself, as they
// ask it several times of each.
enum : unsigned char { IsV = 1, IsC = 2, IsM = 4, IsF = 8 };

unsigned char FlagsOf(const Unit* unit) {
    return static_cast<unsigned char>((unit->IsVowel() ? IsV : 0) | (unit->IsConsonant() ? IsC : 0) |
                                      (unit->IsConsonant() && unit->medial ? IsM : 0) |
                                      (unit->IsConsonant() && unit->final ? IsF : 0));
}

// A token is four bytes, so that the lookahead is copied and compared as
// plain numbers; what its letter can become is the row `id` of the units
// the lexer numbers.
struct alignas(4) Token {
    // Token{} is the end of the text; a token left uninitialized is never
    // read, so that a batch is not filled before it is read into.
    enum Kind : unsigned char { End, Letter, Digit, Other } kind;
    unsigned char length; // code units of input
    unsigned char flags;
    unsigned char id; // 0: no letter

    bool IsVowel() const { return flags & IsV; }
    bool IsConsonant() const { return flags & IsC; }
    bool IsMedial() const { return flags & IsM; }
    bool IsFinal() const { return flags & IsF; }
};

// Every unit the lexicon spells, numbered from 1, and the token each code
// unit below U+0100 and each ASCII pair reads as: built once, as the lexer
// asks for one per letter of the input.
struct Tokens {
    Unit units[LetterCount + 1];
    Token single[256];
    // Pairs by the letters' places among those that make pairs (0: none of
    // them): small, so that it stays in the cache.
    static constexpr int Places = 32;
    unsigned char place[256] = {};
    Token pair[Places][Places] = {}; // End where the two letters make no pair
    // Whether no letter that ends a pair starts one (none does in the
    // lexicon: g, y, h, u and the backtick start none), so that where a pair
    // starts is known from its two letters alone, whatever stands before.
    bool apart = true;

    Tokens() {
        const Lexicon& lexicon = Lexicon::Get();
        const Unit* numbered[LetterCount + 1] = {};
        int count = 0;
        auto number = [&](const Unit* unit) {
            for (int i = 1; i <= count; ++i) {
                if (numbered[i] == unit) {
                    return i;
                }
            }
            numbered[++count] = unit;
            units[count] = *unit;
            return count;
        };
        auto letter = [&](const Unit* unit, unsigned char length) {
            return Token{Token::Letter, length, FlagsOf(unit), static_cast<unsigned char>(number(unit))};
        };
        for (char16_t c = 0; c < 256; ++c) {
            if (const Unit* unit = lexicon.Of(Fold(c))) {
                single[c] = letter(unit, 1);
            } else {
                single[c] = {c >= u'0' && c <= u'9' ? Token::Digit : Token::Other, 1, 0, 0};
            }
        }
        bool starts[128] = {}, ends[128] = {};
        unsigned char places = 0;
        for (char16_t c = 0; c < 128; ++c) {
            for (char16_t next = 0; next < 128; ++next) {
                if (single[c].id && lexicon.Of(Fold(c), Fold(next))) {
                    starts[Fold(c)] = ends[Fold(next)] = true;
                }
            }
        }
        for (char16_t c = 0; c < 128; ++c) {
            apart = apart && !(starts[c] && ends[c]);
            if ((starts[c] || ends[c]) && places + 1 < Places) {
                place[c] = ++places;
            }
        }
        for (char16_t c = 0; c < 128; ++c) {
            place[c] = place[Fold(c)];
        }
        for (char16_t c = 0; c < 128; ++c) {
            for (char16_t next = 0; next < 128; ++next) {
                const Unit* unit = single[c].id ? lexicon.Of(Fold(c), Fold(next)) : nullptr;
                if (unit && !(place[c] && place[next])) {
                    apart = false; // more pairs than places: no pair is read by place
                } else if (unit) {
                    pair[place[c]][place[next]] = letter(unit, 2);
                }
            }
        }
        units[0] = Unit{};
    }
};

const Tokens& TokenTable() {
    static const Tokens tokens;
    return tokens;
}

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

[[gnu::noinline]] Token Cluster(const Tokens& tokens, const char16_t* text, std::ptrdiff_t at,
                                std::ptrdiff_t size) {
    std::ptrdiff_t end = at + 1;
    while (end < size && end - at <= MostMarks && IsCombiningAt(text, end, size)) {
        end += IsHighSurrogate(text[end]) ? 2 : 1;
    }
    const auto length = static_cast<unsigned char>(std::min(end, size) - at);
    // Composed, the only letter of the alphabet a letter and marks make is é:
    // e or E with one acute (U+0301, or U+0341, which stands for it).
    if (length == 2 && (text[at + 1] == 0x0301 || text[at + 1] == 0x0341) && Fold(text[at]) == u'e') {
        Token token = tokens.single[0xE9];
        token.length = length;
        return token;
    }
    return {Token::Other, length, 0, 0};
}

// Anything the table cannot say at once: the end of the text, a mark after
// the letter, a letter past U+00FF, a pair of surrogates.
[[gnu::noinline]] Token ReadSlowly(const Tokens& tokens, const char16_t* text, std::ptrdiff_t at,
                                   std::ptrdiff_t size) {
    if (at >= size) {
        return {};
    }
    const char16_t c = text[at];
    if (c >= 256 || !tokens.single[c].id) {
        if (IsHighSurrogate(c) && at + 1 < size && IsLowSurrogate(text[at + 1])) {
            return {Token::Other, 2, 0, 0}; // one character, passed on whole
        }
        return c < 256 ? tokens.single[c] : Token{Token::Other, 1, 0, 0};
    }
    if (at + 1 < size) {
        if (IsCombiningAt(text, at + 1, size)) {
            return Cluster(tokens, text, at, size);
        }
        // A pair whose second letter carries a mark is no pair.
        const char16_t next = text[at + 1];
        const Token pair = c < 128 && next < 128 ? tokens.pair[tokens.place[c]][tokens.place[next]] : Token{};
        if (pair.kind != Token::End && (at + 2 >= size || !IsCombiningAt(text, at + 2, size))) {
            return pair;
        }
    }
    return tokens.single[c];
}

// Longest match first: a letter pair (ng, ny, kh, sy, eu, e`) before a
// letter. Latin is almost all below U+0300, where no mark can follow, and
// there two table reads say what the token is.
[[gnu::always_inline]] inline Token Read(const Tokens& tokens, const char16_t* text, std::ptrdiff_t at,
                                         std::ptrdiff_t size) {
    if (at + 1 < size) {
        const char16_t c = text[at], next = text[at + 1];
        if (c < 256 && next < 0x0300) {
            if (c >= 128 || next >= 128) {
                return tokens.single[c]; // no pair starts or ends past ASCII
            }
            const Token& pair = tokens.pair[tokens.place[c]][tokens.place[next]];
            if (pair.kind == Token::End) {
                return tokens.single[c];
            }
            if (at + 2 == size || text[at + 2] < 0x0300) {
                return pair;
            }
        }
    } else if (at + 1 == size && text[at] < 256) {
        return tokens.single[text[at]]; // the last code unit, which nothing can follow
    }
    return ReadSlowly(tokens, text, at, size);
}

// The tokens ahead, read a few hundred at a time, so that moving on by
// one, two or three is an addition and the reading is one tight loop.
struct Batch {
    // The most a step of the syllable rules looks ahead of where it stands.
    static constexpr int Ahead = 6;
    static constexpr int Size = 256; // tokens read at a time
    // Eight places more than are kept: a code unit inside a pair is written
    // and then written over, eight flags are read at once, and past the end
    // of the text only the next eight are marked as its end.
    static constexpr int Room = Size + Ahead + 8;
    Token tokens[Room];
    unsigned char flags[Room];
    std::ptrdiff_t starts[Room];
};

// Whether every code unit is below U+0100; one pass the compiler widens.
inline bool Narrow(const char16_t* text, std::ptrdiff_t size) {
    unsigned wide = 0;
    for (std::ptrdiff_t i = 0; i < size; ++i) {
        wide |= text[i];
    }
    return wide < 0x100;
}

// Fills the batch from place `from` with the tokens from `end` on; returns
// where the next token to read starts.
[[gnu::noinline]] inline std::ptrdiff_t ReadInto(Batch& batch, int from, const Tokens& tokens,
                                                 const char16_t* text, std::ptrdiff_t end,
                                                 std::ptrdiff_t size) {
    int i = from;
    const int wanted = Batch::Size + Batch::Ahead - from;
    if (tokens.apart && end + wanted + 2 < size && Narrow(text + end, wanted + 2)) {
        // Below U+0100 no mark can follow a letter, and a pair starts
        // wherever its two letters stand but where a pair ends: every code
        // unit is read at once, and each that starts a token is kept.
        const char16_t* here = text + end;
        bool pairBefore = false;
        for (int at = 0; at < wanted; ++at) {
            // The pair or the letter, chosen by a mask: the End token is all zeros.
            std::uint32_t pair, single;
            std::memcpy(&pair, &tokens.pair[tokens.place[here[at]]][tokens.place[here[at + 1]]], 4);
            std::memcpy(&single, &tokens.single[here[at]], 4);
            const bool isPair = pair != 0;
            const std::uint32_t bits = isPair ? pair : single;
            Token token;
            std::memcpy(&token, &bits, 4);
            batch.tokens[i] = token;
            batch.flags[i] = token.flags;
            batch.starts[i] = end + at;
            i += !pairBefore;
            pairBefore = isPair && !pairBefore;
        }
        end += wanted + pairBefore;
    } else if (tokens.apart && size - end <= wanted && Narrow(text + end, size - end)) {
        // The same over the rest of a short text, as a word not yet met
        // comes alone: past the end, no pair.
        const char16_t* here = text + end;
        const int count = int(size - end);
        bool pairBefore = false;
        for (int at = 0; at < count; ++at) {
            const char16_t next = at + 1 < count ? here[at + 1] : 0;
            std::uint32_t pair, single;
            std::memcpy(&pair, &tokens.pair[tokens.place[here[at]]][tokens.place[next]], 4);
            std::memcpy(&single, &tokens.single[here[at]], 4);
            const bool isPair = pair != 0;
            const std::uint32_t bits = isPair ? pair : single;
            Token token;
            std::memcpy(&token, &bits, 4);
            batch.tokens[i] = token;
            batch.flags[i] = token.flags;
            batch.starts[i] = end + at;
            i += !pairBefore;
            pairBefore = isPair && !pairBefore;
        }
        end = size;
    }
    for (; i < Batch::Size + Batch::Ahead && end < size; ++i) {
        batch.starts[i] = end;
        batch.tokens[i] = Read(tokens, text, end, size);
        batch.flags[i] = batch.tokens[i].flags;
        end += batch.tokens[i].length;
    }
    std::fill(batch.tokens + i, batch.tokens + i + 8, Token{});
    std::fill(batch.flags + i, batch.flags + i + 8, 0);
    std::fill(batch.starts + i, batch.starts + i + 8, size);
    return end;
}

// The lookahead over the batch: small, and never handed to a call, so that
// it stays in registers while the output is written.
class Lexer {
public:
    Lexer(std::u16string_view text, Batch& batch)
        : batch_(batch)
        , text_(text.data())
        , size_(text.size()) {
        end_ = ReadInto(batch_, 0, tokens_, text_, 0, size_);
    }
    const Token& operator[](int i) const { return batch_.tokens[head_ + i]; }
    // The flags of the next eight tokens, the first in the lowest byte.
    std::uint64_t Flags() const {
        std::uint64_t flags;
        std::memcpy(&flags, batch_.flags + head_, sizeof flags);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        flags = __builtin_bswap64(flags);
#endif
        return flags;
    }
    const Unit& UnitOf(int i) const {
        return tokens_.units[(*this)[i].id];
    }
    char16_t Unit0() const {
        return text_[At()];
    }
    std::u16string_view Text0() const {
        return {text_ + At(), (*this)[0].length};
    }
    std::ptrdiff_t At() const {
        return batch_.starts[head_];
    }
    [[gnu::always_inline]] inline void Advance(int count = 1) {
        head_ += count;
        if (head_ >= Batch::Size) {
            constexpr int End = Batch::Size + Batch::Ahead;
            std::copy(batch_.tokens + head_, batch_.tokens + End, batch_.tokens);
            std::copy(batch_.flags + head_, batch_.flags + End, batch_.flags);
            std::copy(batch_.starts + head_, batch_.starts + End, batch_.starts);
            end_ = ReadInto(batch_, End - head_, tokens_, text_, end_, size_);
            head_ = 0;
        }
    }

private:
    const Tokens& tokens_ = TokenTable();
    Batch& batch_;
    const char16_t* text_;
    std::ptrdiff_t size_;
    std::ptrdiff_t end_ = 0; // where the next token to read starts
    int head_ = 0;
};

// A step of the syllable loop looks at six tokens at most (three for the
// syllable, three for its final), and reading a token at most one unit past
// it: text that comes in pieces is converted up to this far from its end.
constexpr std::ptrdiff_t AksaraReach = 6 * (MostMarks + 2) + 4;

} // namespace

} // namespace aksara
