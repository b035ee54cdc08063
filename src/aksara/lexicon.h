#pragma once

// The Latin side of the inventory: which letters and digraphs make which
// vowels and consonants, derived from the inventory table at first use.

#include "inventory.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace aksara {

// What one Latin unit (a letter or digraph) can become. Zero where it cannot.
struct Unit {
    char16_t vowel = 0;     // independent vowel letter
    char16_t sign = 0;      // vowel sign (none for a)
    char16_t consonant = 0; // consonant letter
    char16_t medial = 0;    // -y- -r- -l-
    char16_t final = 0;     // -ng -r -h
    bool IsVowel() const { return vowel != 0; }
    bool IsConsonant() const { return consonant != 0; }
};

// Case-folds what Latin input may bring: A-Z to a-z and É to é.
inline char16_t Fold(char16_t c) {
    if (c >= u'A' && c <= u'Z') {
        return char16_t(c + 32);
    }
    return c == u'\u00C9' ? u'\u00E9' : c;
}
// A backtick or a combining acute after e makes é.
inline bool IsAcute(char16_t c) {
    return c == u'`' || c == u'\u0301';
}

// Looks Latin up by folded letters. Built from the inventory once; the
// lookups are table reads, as the converters call them for every letter.
class Lexicon {
public:
    static const Lexicon& Get();

    // The unit spelt by one letter, or nullptr.
    const Unit* Of(char16_t letter) const {
        if (letter < Ascii) {
            return single_[letter];
        }
        return letter == EAcute ? eAcute_ : nullptr;
    }
    // The unit spelt by a pair of letters (ng, ny, kh, sy, eu, e`), or nullptr.
    const Unit* Of(char16_t first, char16_t second) const {
        if (first >= Ascii || !pairs_[first]) {
            return nullptr;
        }
        return second < Ascii ? (*pairs_[first])[second] : nullptr;
    }
    // The Latin reading of a code unit of the block, as UTF-16.
    std::u16string_view Reading(char16_t code) const { return readings_[code - First]; }

private:
    static constexpr char16_t Ascii = 128, EAcute = u'\u00E9';
    using Row = std::array<const Unit*, Ascii>;
    Lexicon();
    std::vector<Unit> units_; // every unit, in a stable place
    std::array<const Unit*, Ascii> single_{};
    const Unit* eAcute_ = nullptr;
    std::array<std::unique_ptr<Row>, Ascii> pairs_{};
    std::array<std::u16string_view, LetterCount> readings_;
};

inline const Unit* UnitOf(char16_t letter) {
    return Lexicon::Get().Of(letter);
}
inline const Unit* UnitOf(char16_t first, char16_t second) {
    return Lexicon::Get().Of(first, second);
}
inline std::u16string_view ReadingOf(char16_t code) {
    return Lexicon::Get().Reading(code);
}

} // namespace aksara
