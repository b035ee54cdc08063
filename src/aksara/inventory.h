#pragma once

// Every character of the Sundanese block, with its part in a syllable and its
// Latin reading. The converters, the reading and the check are driven by this
// one table, so a reader can hold it against the published inventory row by row.

#include <array>
#include <cstddef>
#include <cstdint>

namespace aksara {

enum class Role : std::uint8_t {
    Final,      // panyecek, panglayar, pangwisad: close a syllable
    Vowel,      // independent vowel letter
    Consonant,  // letter with the inherent a
    Medial,     // -y- -r- -l- (and the old -m- -w-)
    VowelSign,  // i u é o e eu on a consonant
    Killer,     // pamaaeh (and the old virama): no vowel
    Digit,      // 0-9
    Avagraha,   // old: drops the a before it and reads "-a"
    Syllable,   // old REU and LEU: a consonant with its own vowel
    FinalLetter // old FINAL K and FINAL M
};

struct Letter {
    char16_t code;
    Role role;
    const char16_t* latin; // the reading, lower-case
    bool modern;           // produced from Latin; the old ones are only read
    const char* name;      // Unicode character name
};

constexpr char16_t First = 0x1B80;
constexpr char16_t Last = 0x1BBF;
constexpr std::size_t LetterCount = Last - First + 1;
constexpr char16_t Pamaaeh = 0x1BAA;
constexpr char16_t Bar = u'|';

extern const std::array<Letter, LetterCount> Inventory;

inline bool InBlock(char16_t c) {
    return c >= First && c <= Last;
}
// The row of a code unit of the block; nullptr for anything else.
inline const Letter* Find(char16_t c) {
    return InBlock(c) ? &Inventory[c - First] : nullptr;
}
inline bool Is(char16_t c, Role role) {
    const Letter* letter = Find(c);
    return letter && letter->role == role;
}
// A combining sign: it needs a letter before it.
bool IsMark(char16_t c);

// A mark that normalization may move or compose: a nonzero combining class.
bool IsCombining(char32_t c);

// UTF-16 pairs.
inline bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
inline bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
inline bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}
inline char32_t FromPair(char16_t high, char16_t low) {
    return 0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
}

} // namespace aksara
