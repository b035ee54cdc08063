#include "convert.h"

#include "latin_lexer.h"
#include "writers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace aksara {

namespace {

// What an ASCII code unit is to the word cache: a letter of a word (or the
// backtick of e`), a digit, or something between words: space, punctuation,
// a control, which no token reads across, and next to which a syllable starts
// or ends as at the end of the text.
enum AsciiClass : unsigned char { InWordClass, DigitClass, BetweenClass };
constexpr std::array<unsigned char, 128> AsciiClasses = [] {
    std::array<unsigned char, 128> classes{};
    for (int c = 0; c < 128; ++c) {
        classes[std::size_t(c)] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '`' ? InWordClass
                                  : c >= '0' && c <= '9'                                       ? DigitClass
                                                                                               : BetweenClass;
    }
    return classes;
}();
inline bool InWord(char16_t c) {
    return c < 128 && AsciiClasses[c] == InWordClass;
}
inline bool Between(char16_t c) {
    return c < 128 && AsciiClasses[c] == BetweenClass;
}

// Everyday text is mostly a few hundred words over and over: each is
// converted once, and then copied, as UTF-16 or as UTF-8.
class WordCache {
public:
    static constexpr std::size_t Longest = 12;
    struct Slot {
        std::uint32_t hash = 0;
        unsigned char length = 0; // of the word; 0 for an empty slot
        unsigned char units = 0;
        unsigned char bytes = 0;
        char16_t word[Longest];
        char16_t script[2 * Longest]; // a letter makes two code units at most
        unsigned char utf8[3 * 2 * Longest];
    };
    static constexpr std::uint32_t HashStart = 2166136261u;
    static std::uint32_t Hash(std::uint32_t hash, char16_t c) { return (hash ^ c) * 16777619u; }
    // `wide`: the text goes on for a whole slot's length from the word.
    template <class Convert>
    const Slot& Get(const char16_t* word, std::size_t length, bool wide, std::uint32_t hash,
                    Convert convert) {
        // Two places a word may be kept, so that two frequent words seldom evict each other.
        Slot* const pair = &slots_[((hash ^ (hash >> 15)) % (Slots / 2)) * 2];
        for (Slot* slot = pair; slot < pair + 2; ++slot) {
            if (slot->hash == hash && slot->length == length &&
                (wide ? SameWide(slot->word, word, length) : Same(slot->word, word, length))) {
                return *slot;
            }
        }
        // The newest goes first; the one it moves along goes next.
        pair[1] = pair[0];
        Slot& slot = pair[0];
        std::copy(word, word + length, slot.word);
        Writer put(slot.script);
        convert(std::u16string_view(word, length), put);
        slot.hash = hash;
        slot.length = static_cast<unsigned char>(length);
        slot.units = static_cast<unsigned char>(put.Size());
        slot.bytes = 0;
        for (std::size_t i = 0; i < slot.units; ++i) {
            const char16_t c = slot.script[i];
            if (InBlock(c)) {
                slot.utf8[slot.bytes++] = 0xE1;
                slot.utf8[slot.bytes++] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
                slot.utf8[slot.bytes++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
            } else {
                slot.utf8[slot.bytes++] = static_cast<unsigned char>(c); // a backtick
            }
        }
        return slot;
    }

private:
    static bool Same(const char16_t* a, const char16_t* b, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    }
    // The same as three 64-bit compares, the units past the word masked off.
    static bool SameWide(const char16_t* a, const char16_t* b, std::size_t length) {
        std::uint64_t x[3], y[3];
        std::memcpy(x, a, sizeof x);
        std::memcpy(y, b, sizeof y);
        const std::array<std::uint64_t, 3>& mask = Masks[length];
        return (((x[0] ^ y[0]) & mask[0]) | ((x[1] ^ y[1]) & mask[1]) | ((x[2] ^ y[2]) & mask[2])) == 0;
    }
    static constexpr std::array<std::array<std::uint64_t, 3>, Longest + 1> Masks = [] {
        std::array<std::array<std::uint64_t, 3>, Longest + 1> masks{};
        for (std::size_t length = 0; length <= Longest; ++length) {
            for (std::size_t i = 0; i < length; ++i) {
                masks[length][i / 4] |= std::uint64_t(0xFFFF) << (16 * (i % 4));
            }
        }
        return masks;
    }();
    static constexpr std::size_t Slots = 1024;
    std::array<Slot, Slots> slots_;
};

// The syllable rules, token by token.
template <class Put> std::ptrdiff_t Syllables(std::u16string_view latin, bool last, bool& number, Put& put) {
    Lexer t(latin);
    while (t[0].kind != Token::End && (last || t.At() + AksaraReach <= std::ptrdiff_t(latin.size()))) {
        if (t[0].kind == Token::Other) {
            if (t[0].length == 1) {
                put(t.Unit0());
            } else {
                put(t.Text0());
            }
            t.Advance();
            continue;
        }
        if (t[0].kind == Token::Digit) {
            if (!number) {
                put(Bar);
                number = true;
            }
            put.Script(char16_t(0x1BB0 + (t.Unit0() - u'0')));
            t.Advance();
            if (t[0].kind != Token::Digit) {
                put(Bar);
                number = false;
            }
            continue;
        }
        if (t[0].IsVowel()) {
            put.Script(t[0].unit->vowel);
            t.Advance();
        } else if (t[1].IsMedial() && t[2].IsVowel()) {
            put.Script(t[0].unit->consonant);
            put.Script(t[1].unit->medial);
            put.Optional(t[2].unit->sign);
            t.Advance(3);
        } else if (t[1].IsVowel()) {
            put.Script(t[0].unit->consonant);
            put.Optional(t[1].unit->sign);
            t.Advance(2);
        } else {
            put.Script(t[0].unit->consonant);
            put.Script(Pamaaeh);
            t.Advance();
            continue;
        }
        // A syllable just ended: -ng, -r, -h close it unless they open the next one.
        if (t[0].IsFinal() && !t[1].IsVowel() && !(t[1].IsMedial() && t[2].IsVowel())) {
            put.Script(t[0].unit->final);
            t.Advance();
        }
    }
    return t.At();
}

// Words of ASCII letters between spaces or punctuation come from the cache;
// anything else, up to the next space or punctuation, goes through the
// syllable rules on its own, as what stands beyond cannot change it.
template <class Put> std::ptrdiff_t Convert(std::u16string_view latin, bool last, bool& number, Put& put) {
    const char16_t* text = latin.data();
    const auto size = std::ptrdiff_t(latin.size());
    static thread_local WordCache cache;
    WordCache& words = cache;
    std::ptrdiff_t at = 0;
    while (at < size && (last || at + AksaraReach <= size)) {
        const char16_t c = text[at];
        if (Between(c)) {
            put(c);
            ++at;
            continue;
        }
        std::ptrdiff_t end = at + 1;
        if (InWord(c)) {
            std::uint32_t hash = WordCache::Hash(WordCache::HashStart, c);
            while (end < size && InWord(text[end]) && end - at <= std::ptrdiff_t(WordCache::Longest)) {
                hash = WordCache::Hash(hash, text[end++]);
            }
            const auto length = std::size_t(end - at);
            // A digit after the word starts afresh too.
            if (length <= WordCache::Longest && (end < size ? text[end] < 128 : last)) {
                const WordCache::Slot& slot =
                    words.Get(text + at, length, size - at >= std::ptrdiff_t(WordCache::Longest), hash,
                              [](std::u16string_view word, Writer& into) {
                                  bool none = false;
                                  Syllables(word, true, none, into);
                              });
                put.Copy(slot);
                at = end;
                continue;
            }
        }
        while (end < size && !Between(text[end])) {
            ++end;
        }
        if (end == size) {
            return at + Syllables(latin.substr(std::size_t(at)), last, number, put);
        }
        Syllables(latin.substr(std::size_t(at), std::size_t(end - at)), true, number, put);
        at = end;
    }
    return at;
}

} // namespace

std::ptrdiff_t ToAksara(std::u16string_view latin, bool last, bool& number, std::u16string& out) {
    // A digit alone grows most: bar, digit, bar.
    return Into(out, latin.size() * 3, [&](Writer& put) { return Convert(latin, last, number, put); });
}

std::ptrdiff_t ToAksara(std::u16string_view latin, bool last, bool& number, std::string& utf8) {
    // Three bytes for each of the three code units a unit may become.
    Utf8Writer put(utf8, std::ptrdiff_t(latin.size()) * 9);
    return Convert(latin, last, number, put);
}

std::u16string ToAksara(std::u16string_view latin) {
    std::u16string result;
    InPieces(latin, result, [](std::u16string_view piece, bool last, bool& number, Writer& put) {
        return Convert(piece, last, number, put);
    });
    return result;
}

std::ptrdiff_t ToAksara(std::u16string_view latin, bool last, bool& number, char16_t* room,
                        std::size_t& written) {
    Writer put(room, 3 * latin.size());
    const std::ptrdiff_t taken = Convert(latin, last, number, put);
    written = put.Size();
    return taken;
}

} // namespace aksara
