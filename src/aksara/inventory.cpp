#include "inventory.h"

#include <unicode/uchar.h>

namespace aksara {

namespace {
constexpr auto Final = Role::Final;
constexpr auto Vowel = Role::Vowel;
constexpr auto Consonant = Role::Consonant;
constexpr auto Medial = Role::Medial;
constexpr auto VowelSign = Role::VowelSign;
constexpr auto Killer = Role::Killer;
constexpr auto Digit = Role::Digit;
constexpr auto Avagraha = Role::Avagraha;
constexpr auto Syllable = Role::Syllable;
constexpr auto FinalLetter = Role::FinalLetter;
} // namespace

// clang-format off
constexpr std::array<Letter, LetterCount> Inventory = {{
    {0x1B80, Final,       "ng",  true,  "SUNDANESE SIGN PANYECEK"},
    {0x1B81, Final,       "r",   true,  "SUNDANESE SIGN PANGLAYAR"},
    {0x1B82, Final,       "h",   true,  "SUNDANESE SIGN PANGWISAD"},
    {0x1B83, Vowel,       "a",   true,  "SUNDANESE LETTER A"},
    {0x1B84, Vowel,       "i",   true,  "SUNDANESE LETTER I"},
    {0x1B85, Vowel,       "u",   true,  "SUNDANESE LETTER U"},
    {0x1B86, Vowel,       "é",   true,  "SUNDANESE LETTER AE"},
    {0x1B87, Vowel,       "o",   true,  "SUNDANESE LETTER O"},
    {0x1B88, Vowel,       "e",   true,  "SUNDANESE LETTER E"},
    {0x1B89, Vowel,       "eu",  true,  "SUNDANESE LETTER EU"},
    {0x1B8A, Consonant,   "k",   true,  "SUNDANESE LETTER KA"},
    {0x1B8B, Consonant,   "q",   true,  "SUNDANESE LETTER QA"},
    {0x1B8C, Consonant,   "g",   true,  "SUNDANESE LETTER GA"},
    {0x1B8D, Consonant,   "ng",  true,  "SUNDANESE LETTER NGA"},
    {0x1B8E, Consonant,   "c",   true,  "SUNDANESE LETTER CA"},
    {0x1B8F, Consonant,   "j",   true,  "SUNDANESE LETTER JA"},
    {0x1B90, Consonant,   "z",   true,  "SUNDANESE LETTER ZA"},
    {0x1B91, Consonant,   "ny",  true,  "SUNDANESE LETTER NYA"},
    {0x1B92, Consonant,   "t",   true,  "SUNDANESE LETTER TA"},
    {0x1B93, Consonant,   "d",   true,  "SUNDANESE LETTER DA"},
    {0x1B94, Consonant,   "n",   true,  "SUNDANESE LETTER NA"},
    {0x1B95, Consonant,   "p",   true,  "SUNDANESE LETTER PA"},
    {0x1B96, Consonant,   "f",   true,  "SUNDANESE LETTER FA"},
    {0x1B97, Consonant,   "v",   true,  "SUNDANESE LETTER VA"},
    {0x1B98, Consonant,   "b",   true,  "SUNDANESE LETTER BA"},
    {0x1B99, Consonant,   "m",   true,  "SUNDANESE LETTER MA"},
    {0x1B9A, Consonant,   "y",   true,  "SUNDANESE LETTER YA"},
    {0x1B9B, Consonant,   "r",   true,  "SUNDANESE LETTER RA"},
    {0x1B9C, Consonant,   "l",   true,  "SUNDANESE LETTER LA"},
    {0x1B9D, Consonant,   "w",   true,  "SUNDANESE LETTER WA"},
    {0x1B9E, Consonant,   "s",   true,  "SUNDANESE LETTER SA"},
    {0x1B9F, Consonant,   "x",   true,  "SUNDANESE LETTER XA"},
    {0x1BA0, Consonant,   "h",   true,  "SUNDANESE LETTER HA"},
    {0x1BA1, Medial,      "y",   true,  "SUNDANESE CONSONANT SIGN PAMINGKAL"},
    {0x1BA2, Medial,      "r",   true,  "SUNDANESE CONSONANT SIGN PANYAKRA"},
    {0x1BA3, Medial,      "l",   true,  "SUNDANESE CONSONANT SIGN PANYIKU"},
    {0x1BA4, VowelSign,   "i",   true,  "SUNDANESE VOWEL SIGN PANGHULU"},
    {0x1BA5, VowelSign,   "u",   true,  "SUNDANESE VOWEL SIGN PANYUKU"},
    {0x1BA6, VowelSign,   "é",   true,  "SUNDANESE VOWEL SIGN PANAELAENG"},
    {0x1BA7, VowelSign,   "o",   true,  "SUNDANESE VOWEL SIGN PANOLONG"},
    {0x1BA8, VowelSign,   "e",   true,  "SUNDANESE VOWEL SIGN PAMEPET"},
    {0x1BA9, VowelSign,   "eu",  true,  "SUNDANESE VOWEL SIGN PANEULEUNG"},
    {0x1BAA, Killer,      "",    true,  "SUNDANESE SIGN PAMAAEH"},
    {0x1BAB, Killer,      "",    false, "SUNDANESE SIGN VIRAMA"},
    {0x1BAC, Medial,      "m",   false, "SUNDANESE CONSONANT SIGN PASANGAN MA"},
    {0x1BAD, Medial,      "w",   false, "SUNDANESE CONSONANT SIGN PASANGAN WA"},
    {0x1BAE, Consonant,   "kh",  true,  "SUNDANESE LETTER KHA"},
    {0x1BAF, Consonant,   "sy",  true,  "SUNDANESE LETTER SYA"},
    {0x1BB0, Digit,       "0",   true,  "SUNDANESE DIGIT ZERO"},
    {0x1BB1, Digit,       "1",   true,  "SUNDANESE DIGIT ONE"},
    {0x1BB2, Digit,       "2",   true,  "SUNDANESE DIGIT TWO"},
    {0x1BB3, Digit,       "3",   true,  "SUNDANESE DIGIT THREE"},
    {0x1BB4, Digit,       "4",   true,  "SUNDANESE DIGIT FOUR"},
    {0x1BB5, Digit,       "5",   true,  "SUNDANESE DIGIT FIVE"},
    {0x1BB6, Digit,       "6",   true,  "SUNDANESE DIGIT SIX"},
    {0x1BB7, Digit,       "7",   true,  "SUNDANESE DIGIT SEVEN"},
    {0x1BB8, Digit,       "8",   true,  "SUNDANESE DIGIT EIGHT"},
    {0x1BB9, Digit,       "9",   true,  "SUNDANESE DIGIT NINE"},
    {0x1BBA, Avagraha,    "-a",  false, "SUNDANESE AVAGRAHA"},
    {0x1BBB, Syllable,    "reu", false, "SUNDANESE LETTER REU"},
    {0x1BBC, Syllable,    "leu", false, "SUNDANESE LETTER LEU"},
    {0x1BBD, Consonant,   "bh",  false, "SUNDANESE LETTER BHA"},
    {0x1BBE, FinalLetter, "k",   false, "SUNDANESE LETTER FINAL K"},
    {0x1BBF, FinalLetter, "m",   false, "SUNDANESE LETTER FINAL M"},
}};
// clang-format on

namespace {
constexpr bool InOrder() {
    for (std::size_t i = 0; i < LetterCount; ++i) {
        if (Inventory[i].code != First + i) {
            return false;
        }
    }
    return true;
}
static_assert(InOrder(), "one row per code point, in code point order");
} // namespace

bool IsMark(char16_t c) {
    const Letter* letter = Find(c);
    if (!letter) {
        return false;
    }
    switch (letter->role) {
    case Role::Final:
    case Role::Medial:
    case Role::VowelSign:
    case Role::Killer:
        return true;
    default:
        return false;
    }
}

QString Describe(char32_t c) {
    QString text = QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    // A code point with no name (a control, a surrogate, private use) gets
    // its label, such as "<control-0009>".
    char name[128];
    for (const UCharNameChoice choice : {U_UNICODE_CHAR_NAME, U_EXTENDED_CHAR_NAME}) {
        UErrorCode error = U_ZERO_ERROR;
        const int32_t length = u_charName(UChar32(c), choice, name, sizeof name, &error);
        if (U_SUCCESS(error) && length > 0) {
            return text + QLatin1Char(' ') + QLatin1String(name, length);
        }
    }
    return text;
}

} // namespace aksara
