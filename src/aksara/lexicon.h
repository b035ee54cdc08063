#pragma once

// The Latin side of the inventory: which letters and digraphs make which
// vowels and consonants, derived from the inventory table at first use.

#include "inventory.h"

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

// The unit spelt by one folded letter, or by a folded letter pair; nullptr if none.
const Unit* UnitOf(char16_t letter);
const Unit* UnitOf(char16_t first, char16_t second);

// The Latin reading of a code unit of the block, as UTF-16.
QStringView ReadingOf(char16_t code);

} // namespace aksara
