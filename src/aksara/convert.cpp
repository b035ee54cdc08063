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

// The five bits of a letter of a word that may be kept: a or A as 1, up to
// z, and é precomposed, in either case, as 27; 0 for anything else. Letters
// share a number only where they convert alike (a and A).
constexpr std::array<unsigned char, 256> WordLetters = [] {
    std::array<unsigned char, 256> letters{};
    for (int c = 0; c < 26; ++c) {
        letters[std::size_t('a' + c)] = letters[std::size_t('A' + c)] = static_cast<unsigned char>(c + 1);
    }
    letters[0xE9] = letters[0xC9] = 27;
    return letters;
}();

// Text is mostly a few thousand words over and over: each word of letters is
// converted once, and what it makes (as the writer writes it, UTF-8 or
// UTF-16) is kept and copied whenever it comes again. Case makes no
// difference to the script, so a word is kept under its letters folded,
// five bits each. A place is a cache line.
template <class Put> class WordCache {
public:
    using Code = typename Put::Code;
    static constexpr std::ptrdiff_t Longest = 12;
    struct alignas(64) Slot {
        std::uint64_t key = 0; // 0 for an empty slot, as no letter is 0
        unsigned char size = 0;
        Code script[(64 - sizeof(std::uint64_t) - sizeof(Code)) / sizeof(Code)];
    };
    static constexpr std::size_t Copied = sizeof(Slot::script) / sizeof(Code);

    // The places, made at first use.
    Slot* Slots() {
        if (!slots_) {
            slots_.reset(new Slot[Places]);
        }
        return slots_.get();
    }
    // Where a word would be kept: two places, so that two frequent words
    // seldom push each other out.
    static Slot* Pair(Slot* slots, std::uint64_t key) {
        return &slots[((key * 0x9E3779B97F4A7C15ULL) >> (64 - Bits)) * 2];
    }
    // A word found second goes first, so that the one pushed out is the
    // one met longest ago.
    static const Slot* Find(Slot* pair, std::uint64_t key) {
        if (pair[0].key == key) {
            return &pair[0];
        }
        if (pair[1].key != key) {
            return nullptr;
        }
        std::swap(pair[0], pair[1]);
        return &pair[0];
    }
    // The newest goes first; the one it moves along goes second.
    static void Keep(Slot* pair, std::uint64_t key, const Code* script, std::size_t size) {
        pair[1] = pair[0];
        pair[0].key = key;
        pair[0].size = static_cast<unsigned char>(size);
        std::copy(script, script + size, pair[0].script);
    }

private:
    static constexpr int Bits = 14; // pairs: 32 Ki slots, 2 MiB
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

// A word of letters (ASCII, and é) after something between words and before
// anything ASCII but a backtick converts alone: the syllable rules start afresh at it
// and see nothing past it. Such words come from the cache; anything else, up
// to the next such word, goes through the rules in one go.
template <class Put> std::ptrdiff_t Convert(std::u16string_view latin, bool last, bool& number, Put& put) {
    using WordCache = aksara::WordCache<Put>;
    const char16_t* text = latin.data();
    const auto size = std::ptrdiff_t(latin.size());
    static thread_local WordCache cache;
    typename WordCache::Slot* const slots = cache.Slots();
    // The end of the letters from `at` on, at most one more than a kept word
    // may have, with their key; or `at` where no word can be kept there.
    auto code = [&](std::ptrdiff_t i) -> std::uint64_t { return text[i] < 256 ? WordLetters[text[i]] : 0; };
    // Inlined, as it is called for every word, where the WebAssembly build
    // would otherwise call it.
    auto word = [&](std::ptrdiff_t at, std::uint64_t & key) __attribute__((always_inline)) {
        key = 0;
        std::ptrdiff_t end = at;
        if (at + WordCache::Longest < size) {
            // Eight code units read at once (thirteen for a long word), and
            // the word's length found from which are letters, with no loop
            // whose end is to be guessed.
            std::uint64_t all = 0;
            unsigned letters = 0;
            for (int i = 0; i < 8; ++i) {
                const std::uint64_t c = code(at + i);
                all = all << 5 | c;
                letters |= unsigned(c != 0) << i;
            }
            if (letters == 0xFF) {
                // A long word: the rest of its letters, one past the longest kept.
                for (int i = 8; i <= WordCache::Longest; ++i) {
                    const std::uint64_t c = code(at + i);
                    all = i < WordCache::Longest ? all << 5 | c : all;
                    letters |= unsigned(c != 0) << i;
                }
            } else {
                all <<= 5 * (WordCache::Longest - 8);
            }
            const int length = __builtin_ctz(~letters);
            end = at + length;
            key = length <= WordCache::Longest ? all >> (5 * (WordCache::Longest - length)) : 0;
        } else {
            for (; end < size && end - at <= WordCache::Longest && code(end); ++end) {
                key = key << 5 | code(end);
            }
        }
        const bool kept = end > at && end - at <= WordCache::Longest &&
                          (end < size ? text[end] < 128 && text[end] != u'`' : last);
        return kept ? end : at;
    };
    // The next word, found while the one before is looked up, so that its
    // place is asked for early: a place is seldom in the nearer caches.
    std::ptrdiff_t nextAt = -1, nextEnd = 0;
    std::uint64_t nextKey = 0;
    std::ptrdiff_t at = 0;
    while (at < size && (last || at + AksaraReach <= size)) {
        if (Between(text[at])) {
            put(text[at++]);
            continue;
        }
        std::uint64_t key = nextKey;
        std::ptrdiff_t end = at == nextAt ? nextEnd : word(at, key);
        if (end > at) {
            typename WordCache::Slot* pair = WordCache::Pair(slots, key);
            nextAt = end;
            while (nextAt < size && Between(text[nextAt])) {
                ++nextAt;
            }
            nextEnd = word(nextAt, nextKey);
            if (nextEnd > nextAt) {
                __builtin_prefetch(WordCache::Pair(slots, nextKey));
            }
            if (const typename WordCache::Slot* slot = WordCache::Find(pair, key)) {
                put.Copy(slot->script, slot->size, WordCache::Copied);
            } else {
                Put into = put.Rest();
                bool none = false;
                Syllables(latin.substr(std::size_t(at), std::size_t(end - at)), true, none, into);
                if (into.Size() <= WordCache::Copied) {
                    WordCache::Keep(pair, key, put.Rest().Data(), into.Size());
                }
                put.Skip(into.Size());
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
