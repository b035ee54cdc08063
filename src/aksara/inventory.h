#pragma once

// Every character of the Sundanese block, with its part in a syllable and its
// Latin reading. The converters, the reading and the check are driven by this
// one table, so a reader can hold it against the published inventory row by row.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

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

// clang-format off
inline constexpr std::array<Letter, LetterCount> Inventory = {{
    {0x1B80, Role::Final,        u"ng",  true,  "SUNDANESE SIGN PANYECEK"},
    {0x1B81, Role::Final,        u"r",   true,  "SUNDANESE SIGN PANGLAYAR"},
    {0x1B82, Role::Final,        u"h",   true,  "SUNDANESE SIGN PANGWISAD"},
    {0x1B83, Role::Vowel,        u"a",   true,  "SUNDANESE LETTER A"},
    {0x1B84, Role::Vowel,        u"i",   true,  "SUNDANESE LETTER I"},
    {0x1B85, Role::Vowel,        u"u",   true,  "SUNDANESE LETTER U"},
    {0x1B86, Role::Vowel,        u"é",   true,  "SUNDANESE LETTER AE"},
    {0x1B87, Role::Vowel,        u"o",   true,  "SUNDANESE LETTER O"},
    {0x1B88, Role::Vowel,        u"e",   true,  "SUNDANESE LETTER E"},
    {0x1B89, Role::Vowel,        u"eu",  true,  "SUNDANESE LETTER EU"},
    {0x1B8A, Role::Consonant,    u"k",   true,  "SUNDANESE LETTER KA"},
    {0x1B8B, Role::Consonant,    u"q",   true,  "SUNDANESE LETTER QA"},
    {0x1B8C, Role::Consonant,    u"g",   true,  "SUNDANESE LETTER GA"},
    {0x1B8D, Role::Consonant,    u"ng",  true,  "SUNDANESE LETTER NGA"},
    {0x1B8E, Role::Consonant,    u"c",   true,  "SUNDANESE LETTER CA"},
    {0x1B8F, Role::Consonant,    u"j",   true,  "SUNDANESE LETTER JA"},
    {0x1B90, Role::Consonant,    u"z",   true,  "SUNDANESE LETTER ZA"},
    {0x1B91, Role::Consonant,    u"ny",  true,  "SUNDANESE LETTER NYA"},
    {0x1B92, Role::Consonant,    u"t",   true,  "SUNDANESE LETTER TA"},
    {0x1B93, Role::Consonant,    u"d",   true,  "SUNDANESE LETTER DA"},
    {0x1B94, Role::Consonant,    u"n",   true,  "SUNDANESE LETTER NA"},
    {0x1B95, Role::Consonant,    u"p",   true,  "SUNDANESE LETTER PA"},
    {0x1B96, Role::Consonant,    u"f",   true,  "SUNDANESE LETTER FA"},
    {0x1B97, Role::Consonant,    u"v",   true,  "SUNDANESE LETTER VA"},
    {0x1B98, Role::Consonant,    u"b",   true,  "SUNDANESE LETTER BA"},
    {0x1B99, Role::Consonant,    u"m",   true,  "SUNDANESE LETTER MA"},
    {0x1B9A, Role::Consonant,    u"y",   true,  "SUNDANESE LETTER YA"},
    {0x1B9B, Role::Consonant,    u"r",   true,  "SUNDANESE LETTER RA"},
    {0x1B9C, Role::Consonant,    u"l",   true,  "SUNDANESE LETTER LA"},
    {0x1B9D, Role::Consonant,    u"w",   true,  "SUNDANESE LETTER WA"},
    {0x1B9E, Role::Consonant,    u"s",   true,  "SUNDANESE LETTER SA"},
    {0x1B9F, Role::Consonant,    u"x",   true,  "SUNDANESE LETTER XA"},
    {0x1BA0, Role::Consonant,    u"h",   true,  "SUNDANESE LETTER HA"},
    {0x1BA1, Role::Medial,       u"y",   true,  "SUNDANESE CONSONANT SIGN PAMINGKAL"},
    {0x1BA2, Role::Medial,       u"r",   true,  "SUNDANESE CONSONANT SIGN PANYAKRA"},
    {0x1BA3, Role::Medial,       u"l",   true,  "SUNDANESE CONSONANT SIGN PANYIKU"},
    {0x1BA4, Role::VowelSign,    u"i",   true,  "SUNDANESE VOWEL SIGN PANGHULU"},
    {0x1BA5, Role::VowelSign,    u"u",   true,  "SUNDANESE VOWEL SIGN PANYUKU"},
    {0x1BA6, Role::VowelSign,    u"é",   true,  "SUNDANESE VOWEL SIGN PANAELAENG"},
    {0x1BA7, Role::VowelSign,    u"o",   true,  "SUNDANESE VOWEL SIGN PANOLONG"},
    {0x1BA8, Role::VowelSign,    u"e",   true,  "SUNDANESE VOWEL SIGN PAMEPET"},
    {0x1BA9, Role::VowelSign,    u"eu",  true,  "SUNDANESE VOWEL SIGN PANEULEUNG"},
    {0x1BAA, Role::Killer,       u"",    true,  "SUNDANESE SIGN PAMAAEH"},
    {0x1BAB, Role::Killer,       u"",    false, "SUNDANESE SIGN VIRAMA"},
    {0x1BAC, Role::Medial,       u"m",   false, "SUNDANESE CONSONANT SIGN PASANGAN MA"},
    {0x1BAD, Role::Medial,       u"w",   false, "SUNDANESE CONSONANT SIGN PASANGAN WA"},
    {0x1BAE, Role::Consonant,    u"kh",  true,  "SUNDANESE LETTER KHA"},
    {0x1BAF, Role::Consonant,    u"sy",  true,  "SUNDANESE LETTER SYA"},
    {0x1BB0, Role::Digit,        u"0",   true,  "SUNDANESE DIGIT ZERO"},
    {0x1BB1, Role::Digit,        u"1",   true,  "SUNDANESE DIGIT ONE"},
    {0x1BB2, Role::Digit,        u"2",   true,  "SUNDANESE DIGIT TWO"},
    {0x1BB3, Role::Digit,        u"3",   true,  "SUNDANESE DIGIT THREE"},
    {0x1BB4, Role::Digit,        u"4",   true,  "SUNDANESE DIGIT FOUR"},
    {0x1BB5, Role::Digit,        u"5",   true,  "SUNDANESE DIGIT FIVE"},
    {0x1BB6, Role::Digit,        u"6",   true,  "SUNDANESE DIGIT SIX"},
    {0x1BB7, Role::Digit,        u"7",   true,  "SUNDANESE DIGIT SEVEN"},
    {0x1BB8, Role::Digit,        u"8",   true,  "SUNDANESE DIGIT EIGHT"},
    {0x1BB9, Role::Digit,        u"9",   true,  "SUNDANESE DIGIT NINE"},
    {0x1BBA, Role::Avagraha,     u"-a",  false, "SUNDANESE AVAGRAHA"},
    {0x1BBB, Role::Syllable,     u"reu", false, "SUNDANESE LETTER REU"},
    {0x1BBC, Role::Syllable,     u"leu", false, "SUNDANESE LETTER LEU"},
    {0x1BBD, Role::Consonant,    u"bh",  false, "SUNDANESE LETTER BHA"},
    {0x1BBE, Role::FinalLetter,  u"k",   false, "SUNDANESE LETTER FINAL K"},
    {0x1BBF, Role::FinalLetter,  u"m",   false, "SUNDANESE LETTER FINAL M"},
}};
// clang-format on

namespace detail {
constexpr bool InOrder() {
    for (std::size_t i = 0; i < LetterCount; ++i) {
        if (Inventory[i].code != First + i) {
            return false;
        }
    }
    return true;
}
constexpr bool ModernRowsDistinct() {
    for (const Letter& a : Inventory) {
        for (const Letter& b : Inventory) {
            if (&a != &b && a.modern && b.modern && a.role == b.role &&
                std::u16string_view(a.latin) == std::u16string_view(b.latin)) {
                return false;
            }
        }
    }
    return true;
}
} // namespace detail
static_assert(detail::InOrder(), "one row per code point, in code point order");
static_assert(detail::ModernRowsDistinct(), "a role and a reading name one modern letter");

// The modern letter of a role with a reading: how the key table names the
// rows it writes, as a speaker would. Asked at compile time for a letter
// that is not there, it stops the build.
constexpr const Letter& ModernLetter(Role role, std::u16string_view latin) {
    for (const Letter& letter : Inventory) {
        if (letter.modern && letter.role == role && latin == letter.latin) {
            return letter;
        }
    }
    throw "no modern letter of that role reads so";
}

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
