#include "convert.h"

#include "latin_lexer.h"
#include "writers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace aksara {

namespace {

// The syllable rules, token by token. A syllable's shape is read off the
// next eight tokens' flags at once, and what it writes is chosen by selects;
// a sign that is absent is written anyway and not counted, so that the step
// moves on by a sum rather than by a branch for each shape, as the shapes
// follow each other with no pattern to guess.
template <class Put> std::ptrdiff_t Syllables(std::u16string_view latin, bool last, bool& number, Put& into) {
    Batch batch;
    Lexer t(latin, batch);
    Put put = into; // a copy of its own, which what it writes cannot alias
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
        // A vowel alone; a consonant, medial and vowel; a consonant and
        // vowel; or a consonant with no vowel, which takes pamaaeh. Then
        // -ng, -r, -h close the syllable unless they open the next one.
        const std::uint64_t f = t.Flags();
        const bool vowel = f & IsV;
        const bool medial = !vowel && (f >> 8 & IsM) && (f >> 16 & IsV);
        const bool open = !vowel && !medial && (f >> 8 & IsV);
        const bool killed = !vowel && !medial && !open;
        const int length = 1 + 2 * medial + open;
        const std::uint64_t n = f >> (8 * length);
        const bool closed = !killed && (n & IsF) && !(n >> 8 & IsV) && !((n >> 8 & IsM) && (n >> 16 & IsV));
        const Unit& first = t.UnitOf(0);
        const Unit& second = t.UnitOf(1);
        put.Script(vowel ? first.vowel : first.consonant);
        put.Optional(medial ? second.medial : open ? second.sign : killed ? Pamaaeh : 0);
        put.Optional(medial ? t.UnitOf(2).sign : 0);
        put.Optional(closed ? t.UnitOf(length).final : 0);
        t.Advance(int(length + closed));
    }
    into = put;
    return t.At();
}

// The number of a letter of a word that may be kept: a or A as 1, up to z,
// and é precomposed, in either case, as 27; 0 for anything else. Letters
// share a number only where they convert alike (a and A). Classify below
// reads the same numbers eight code units at a time.
constexpr std::array<unsigned char, 256> WordLetters = [] {
    std::array<unsigned char, 256> letters{};
    for (int c = 0; c < 26; ++c) {
        letters[std::size_t('a' + c)] = letters[std::size_t('A' + c)] = static_cast<unsigned char>(c + 1);
    }
    letters[0xE9] = letters[0xC9] = 27;
    return letters;
}();

// Text is mostly a few thousand words over and over: each word of letters is
// converted once, and what it makes is kept and written out whenever it comes
// again. Case makes no difference to the script, so a word is kept under its
// letters folded, a byte each. What a word of letters makes is all of the
// block, so a character is kept as one byte too, its place past U+1B80, and
// either writer spells it out: a place is 32 bytes, and 2 MiB holds 64 Ki
// words, 24 in 25 of real prose. A word not there goes through the rules,
// which cost many look-ups, so the places are made small rather than few.
class WordCache {
public:
    static constexpr std::ptrdiff_t Longest = 15;
    struct Key {
        std::uint64_t first, second; // the first eight letters, the first lowest; the rest
        bool operator==(const Key& other) const { return first == other.first && second == other.second; }
    };
    struct alignas(32) Slot {
        Key key{0, 0}; // 0 for an empty slot, as no letter is 0
        // The characters' places, then their number: the writers read all
        // sixteen bytes at once.
        unsigned char script[BlockRoom] = {};
        std::size_t Size() const { return script[BlockRoom - 1]; }
    };
    static constexpr std::size_t Held = BlockRoom - 1;

    // The places, made at first use.
    Slot* Slots() {
        if (!slots_) {
            slots_.reset(new Slot[Places]);
        }
        return slots_.get();
    }
    // Where a word would be kept: two places, so that two frequent words
    // seldom push each other out.
    static Slot* Pair(Slot* slots, const Key& key) {
        const std::uint64_t mixed = (key.first ^ key.second * 0xC2B2AE3D27D4EB4FULL) * 0x9E3779B97F4A7C15ULL;
        return &slots[(mixed >> (64 - Bits)) * 2];
    }
    // A word found second goes first, so that the one pushed out is the
    // one met longest ago.
    static const Slot* Find(Slot* pair, const Key& key) {
        if (pair[0].key == key) {
            return &pair[0];
        }
        if (!(pair[1].key == key)) {
            return nullptr;
        }
        std::swap(pair[0], pair[1]);
        return &pair[0];
    }
    // The newest goes first; the one it moves along goes second. Null, and
    // nothing kept, where the script is not all of the block or too long.
    static const Slot* Keep(Slot* pair, const Key& key, const char16_t* script, std::size_t size) {
        if (size > Held) {
            return nullptr;
        }
        unsigned char places[Held];
        for (std::size_t i = 0; i < size; ++i) {
            if (!InBlock(script[i])) {
                return nullptr;
            }
            places[i] = static_cast<unsigned char>(script[i] - First);
        }
        pair[1] = pair[0];
        pair[0].key = key;
        std::copy(places, places + size, pair[0].script);
        pair[0].script[Held] = static_cast<unsigned char>(size);
        return &pair[0];
    }

private:
    static constexpr int Bits = 15; // pairs: 64 Ki slots, 2 MiB
    static constexpr std::size_t Places = std::size_t(2) << Bits;
    std::unique_ptr<Slot[]> slots_;
};

// What passes between words unchanged, next to which the syllable rules
// start afresh: ASCII but letters, digits and the backtick of e`.
constexpr std::array<bool, 128> Passing = [] {
    std::array<bool, 128> passing{};
    for (char16_t c = 0; c < 128; ++c) {
        passing[c] = !WordLetters[c] && (c < u'0' || c > u'9') && c != u'`';
    }
    return passing;
}();
inline bool Between(char16_t c) {
    return c < 128 && Passing[c];
}

// Eight code units at once, as vectors the compiler maps onto the machine's
// own (SSE2, WebAssembly's SIMD), one byte a unit: in the order of the text,
// the first in the lowest byte of a number.
using Units = std::uint16_t __attribute__((vector_size(16)));
using Lanes = std::int16_t __attribute__((vector_size(16)));
using Bytes = std::uint8_t __attribute__((vector_size(8)));

inline std::uint64_t Packed(Lanes lanes) {
    const Bytes bytes = __builtin_convertvector(lanes, Bytes);
    std::uint64_t packed;
    std::memcpy(&packed, &bytes, sizeof packed);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    packed = __builtin_bswap64(packed);
#endif
    return packed;
}

// WordLetters of eight code units, and whether each passes between words
// (0xFF) or not (0): what the tables say, as arithmetic.
struct Eight {
    std::uint64_t letters;
    std::uint64_t between;
};
inline Eight Classify(const char16_t* text) {
    using Unit = std::uint16_t;
    Units c;
    std::memcpy(&c, text, sizeof c);
    const Units folded = c | Unit(0x20);
    const Lanes ascii = c < Unit(0x80);
    const Lanes letter = ascii & (folded - Unit(u'a') < Unit(26));
    const Lanes acute = folded == Unit(0xE9); // é and É
    const Lanes digit = c - Unit(u'0') < Unit(10);
    const Lanes between = ascii & ~letter & ~digit & (c != Unit(u'`'));
    const Lanes number = (Lanes)(folded - Unit(0x60));
    return {Packed((letter & number) | (acute & std::int16_t(27))), Packed(between)};
}

// The top bit of each byte of eight that is zero, exact up to the first of
// them: a letter's number has no top bit.
inline std::uint64_t Zeros(std::uint64_t bytes) {
    return (bytes - 0x0101010101010101ULL) & ~bytes & 0x8080808080808080ULL;
}
// The bytes before the first zero byte, the rest zero.
inline std::uint64_t BeforeZero(std::uint64_t bytes) {
    const std::uint64_t zeros = Zeros(bytes);
    return bytes & ((zeros & (0 - zeros)) - 1);
}
// How many bytes come before the first zero byte.
inline int CountBeforeZero(std::uint64_t bytes) {
    const std::uint64_t zeros = Zeros(bytes);
    return zeros ? __builtin_ctzll(zeros) >> 3 : 8;
}

// A word of letters (ASCII, and é) after something between words and before
// anything ASCII but a backtick converts alone: the syllable rules start afresh at it
// and see nothing past it. Such words come from the cache; anything else, up
// to the next such word, goes through the rules in one go.
template <class Put> std::ptrdiff_t Convert(std::u16string_view latin, bool last, bool& number, Put& into) {
    Put put = into; // a copy of its own, which what it writes cannot alias
    const char16_t* text = latin.data();
    const auto size = std::ptrdiff_t(latin.size());
    static thread_local WordCache cache;
    WordCache::Slot* const slots = cache.Slots();
    // The end of the letters from `at` on, with their key; or `at` where no
    // word can be kept there.
    auto word = [&](std::ptrdiff_t at, WordCache::Key & key) __attribute__((always_inline)) {
        std::ptrdiff_t end = at;
        if (at + 16 <= size) {
            // Sixteen code units read at once, and the word's length found
            // from which are letters, with no loop whose end is to be guessed.
            const std::uint64_t first = Classify(text + at).letters;
            const std::uint64_t second = Classify(text + at + 8).letters;
            const bool short8 = Zeros(first) != 0;
            end = at + (short8 ? CountBeforeZero(first) : 8 + CountBeforeZero(second));
            key = {BeforeZero(first), short8 ? 0 : BeforeZero(second)};
        } else {
            key = {0, 0};
            auto code = [&](std::ptrdiff_t i) -> std::uint64_t {
                return text[i] < 256 ? WordLetters[text[i]] : 0;
            };
            for (int i = 0; end < size && end - at <= WordCache::Longest && code(end); ++end, ++i) {
                (i < 8 ? key.first : key.second) |= code(end) << (8 * (i & 7));
            }
        }
        const bool kept = end > at && end - at <= WordCache::Longest &&
                          (end < size ? text[end] < 128 && text[end] != u'`' : last);
        return kept ? end : at;
    };
    // The next word, found while the one before is looked up, so that its
    // place is asked for early: a place is seldom in the nearer caches.
    std::ptrdiff_t nextAt = -1, nextEnd = 0;
    WordCache::Key nextKey{0, 0};
    std::ptrdiff_t at = 0;
    while (at < size && (last || at + AksaraReach <= size)) {
        if (Between(text[at])) {
            put(text[at++]);
            continue;
        }
        WordCache::Key key = nextKey;
        std::ptrdiff_t end = at == nextAt ? nextEnd : word(at, key);
        if (end > at) {
            WordCache::Slot* pair = WordCache::Pair(slots, key);
            nextAt = end;
            while (nextAt < size && Between(text[nextAt])) {
                ++nextAt;
            }
            nextEnd = word(nextAt, nextKey);
            if (nextEnd > nextAt) {
                __builtin_prefetch(WordCache::Pair(slots, nextKey));
            }
            const WordCache::Slot* slot = WordCache::Find(pair, key);
            if (!slot) {
                char16_t script[3 * WordCache::Longest];
                Writer into(script, std::size(script));
                bool none = false;
                Syllables(latin.substr(std::size_t(at), std::size_t(end - at)), true, none, into);
                slot = WordCache::Keep(pair, key, script, into.Size());
                if (!slot) {
                    put(std::u16string_view(script, into.Size()));
                }
            }
            if (slot) {
                put.Block(slot->script, slot->Size());
            }
            at = end;
            continue;
        }
        // Up to the next word that can be kept, with what stands between.
        for (;;) {
            while (end < size && !Between(text[end])) {
                ++end;
            }
            std::ptrdiff_t next = end;
            while (next < size && Between(text[next])) {
                ++next;
            }
            if (next == size || word(next, key) > next) {
                break;
            }
            end = next;
        }
        if (end == size) {
            at += Syllables(latin.substr(std::size_t(at)), last, number, put);
            break;
        }
        Syllables(latin.substr(std::size_t(at), std::size_t(end - at)), true, number, put);
        at = end;
    }
    into = put;
    return at;
}

} // namespace

std::ptrdiff_t ToAksara(std::u16string_view latin, bool last, bool& number, std::u16string& out) {
    // A digit alone grows most: bar, digit, bar.
    return Into(out, latin.size() * 3, [&](Writer& put) { return Convert(latin, last, number, put); });
}

std::ptrdiff_t ToAksara(std::u16string_view latin, bool last, bool& number, std::string& utf8) {
    // Three bytes for each of the three code units a unit may become.
    const std::size_t start = utf8.size();
    utf8.resize(start + latin.size() * 9 + Utf8Spare);
    std::size_t written = 0;
    const std::ptrdiff_t taken =
        ToAksara(latin, last, number, reinterpret_cast<unsigned char*>(utf8.data() + start), written);
    utf8.resize(start + written);
    return taken;
}

std::ptrdiff_t ToAksara(std::u16string_view latin, bool last, bool& number, unsigned char* room,
                        std::size_t& written) {
    Utf8Writer put(room);
    const std::ptrdiff_t taken = Convert(latin, last, number, put);
    written = put.Size();
    return taken;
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
