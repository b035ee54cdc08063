/*
 * Holds a table of the Sundanese block, U+1B80 to U+1BBF, with the role, Latin reading and Unicode
 * name of each code point, and answers two questions about a character. IsMark goes by the role in
 * that table: does the character sit on a letter before it? IsCombining goes by a second table, of
 * ranges from many scripts: does the character have a nonzero combining class? The two can differ
 * for the same character. Both tables are constants, and a check at compile time ties each row of
 * the first to its code point.
 */
#include "inventory.h"

#include <algorithm>

namespace aksara {

namespace {
// Short names keep the table below in narrow columns. The unnamed namespace keeps words as common
// as these out of other source files.
constexpr auto Final = Role::Final;
constexpr auto Vowel = Role::Vowel;
constexpr auto Consonant = Role::Consonant;
// Check allows one of these on a consonant, and only before the vowel sign.
constexpr auto Medial = Role::Medial;
constexpr auto VowelSign = Role::VowelSign;
// Pamaaeh and virama share this role, so Check treats them alike: either one silences the letter,
// and no sign may follow it.
constexpr auto Killer = Role::Killer;
constexpr auto Digit = Role::Digit;
// Neither a mark nor something a mark can sit on: after it Check is back at NoBase.
constexpr auto Avagraha = Role::Avagraha;
// A letter that brings its own vowel, as reu and leu do. It is no mark, and Check lets it take a
// final sign only.
constexpr auto Syllable = Role::Syllable;
// Unlike Final, this is no mark: final k and final m are letters in their own right, so SignName
// shows them without a dotted circle. Check still counts the syllable as closed after them.
constexpr auto FinalLetter = Role::FinalLetter;
} // namespace

// clang-format off
constexpr std::array<Letter, LetterCount> Inventory = {{
    {0x1B80, Final,       u"ng",  true,  "SUNDANESE SIGN PANYECEK"},
    {0x1B81, Final,       u"r",   true,  "SUNDANESE SIGN PANGLAYAR"},
    {0x1B82, Final,       u"h",   true,  "SUNDANESE SIGN PANGWISAD"},
    {0x1B83, Vowel,       u"a",   true,  "SUNDANESE LETTER A"},
    {0x1B84, Vowel,       u"i",   true,  "SUNDANESE LETTER I"},
    {0x1B85, Vowel,       u"u",   true,  "SUNDANESE LETTER U"},
    {0x1B86, Vowel,       u"é",   true,  "SUNDANESE LETTER AE"},
    {0x1B87, Vowel,       u"o",   true,  "SUNDANESE LETTER O"},
    {0x1B88, Vowel,       u"e",   true,  "SUNDANESE LETTER E"},
    {0x1B89, Vowel,       u"eu",  true,  "SUNDANESE LETTER EU"},
    {0x1B8A, Consonant,   u"k",   true,  "SUNDANESE LETTER KA"},
    {0x1B8B, Consonant,   u"q",   true,  "SUNDANESE LETTER QA"},
    {0x1B8C, Consonant,   u"g",   true,  "SUNDANESE LETTER GA"},
    {0x1B8D, Consonant,   u"ng",  true,  "SUNDANESE LETTER NGA"},
    {0x1B8E, Consonant,   u"c",   true,  "SUNDANESE LETTER CA"},
    {0x1B8F, Consonant,   u"j",   true,  "SUNDANESE LETTER JA"},
    {0x1B90, Consonant,   u"z",   true,  "SUNDANESE LETTER ZA"},
    {0x1B91, Consonant,   u"ny",  true,  "SUNDANESE LETTER NYA"},
    {0x1B92, Consonant,   u"t",   true,  "SUNDANESE LETTER TA"},
    {0x1B93, Consonant,   u"d",   true,  "SUNDANESE LETTER DA"},
    {0x1B94, Consonant,   u"n",   true,  "SUNDANESE LETTER NA"},
    {0x1B95, Consonant,   u"p",   true,  "SUNDANESE LETTER PA"},
    {0x1B96, Consonant,   u"f",   true,  "SUNDANESE LETTER FA"},
    {0x1B97, Consonant,   u"v",   true,  "SUNDANESE LETTER VA"},
    {0x1B98, Consonant,   u"b",   true,  "SUNDANESE LETTER BA"},
    {0x1B99, Consonant,   u"m",   true,  "SUNDANESE LETTER MA"},
    {0x1B9A, Consonant,   u"y",   true,  "SUNDANESE LETTER YA"},
    {0x1B9B, Consonant,   u"r",   true,  "SUNDANESE LETTER RA"},
    {0x1B9C, Consonant,   u"l",   true,  "SUNDANESE LETTER LA"},
    {0x1B9D, Consonant,   u"w",   true,  "SUNDANESE LETTER WA"},
    {0x1B9E, Consonant,   u"s",   true,  "SUNDANESE LETTER SA"},
    {0x1B9F, Consonant,   u"x",   true,  "SUNDANESE LETTER XA"},
    {0x1BA0, Consonant,   u"h",   true,  "SUNDANESE LETTER HA"},
    {0x1BA1, Medial,      u"y",   true,  "SUNDANESE CONSONANT SIGN PAMINGKAL"},
    {0x1BA2, Medial,      u"r",   true,  "SUNDANESE CONSONANT SIGN PANYAKRA"},
    {0x1BA3, Medial,      u"l",   true,  "SUNDANESE CONSONANT SIGN PANYIKU"},
    {0x1BA4, VowelSign,   u"i",   true,  "SUNDANESE VOWEL SIGN PANGHULU"},
    {0x1BA5, VowelSign,   u"u",   true,  "SUNDANESE VOWEL SIGN PANYUKU"},
    {0x1BA6, VowelSign,   u"é",   true,  "SUNDANESE VOWEL SIGN PANAELAENG"},
    {0x1BA7, VowelSign,   u"o",   true,  "SUNDANESE VOWEL SIGN PANOLONG"},
    {0x1BA8, VowelSign,   u"e",   true,  "SUNDANESE VOWEL SIGN PAMEPET"},
    {0x1BA9, VowelSign,   u"eu",  true,  "SUNDANESE VOWEL SIGN PANEULEUNG"},
    {0x1BAA, Killer,      u"",    true,  "SUNDANESE SIGN PAMAAEH"},
    {0x1BAB, Killer,      u"",    false, "SUNDANESE SIGN VIRAMA"},
    {0x1BAC, Medial,      u"m",   false, "SUNDANESE CONSONANT SIGN PASANGAN MA"},
    {0x1BAD, Medial,      u"w",   false, "SUNDANESE CONSONANT SIGN PASANGAN WA"},
    {0x1BAE, Consonant,   u"kh",  true,  "SUNDANESE LETTER KHA"},
    {0x1BAF, Consonant,   u"sy",  true,  "SUNDANESE LETTER SYA"},
    {0x1BB0, Digit,       u"0",   true,  "SUNDANESE DIGIT ZERO"},
    {0x1BB1, Digit,       u"1",   true,  "SUNDANESE DIGIT ONE"},
    {0x1BB2, Digit,       u"2",   true,  "SUNDANESE DIGIT TWO"},
    {0x1BB3, Digit,       u"3",   true,  "SUNDANESE DIGIT THREE"},
    {0x1BB4, Digit,       u"4",   true,  "SUNDANESE DIGIT FOUR"},
    {0x1BB5, Digit,       u"5",   true,  "SUNDANESE DIGIT FIVE"},
    {0x1BB6, Digit,       u"6",   true,  "SUNDANESE DIGIT SIX"},
    {0x1BB7, Digit,       u"7",   true,  "SUNDANESE DIGIT SEVEN"},
    {0x1BB8, Digit,       u"8",   true,  "SUNDANESE DIGIT EIGHT"},
    {0x1BB9, Digit,       u"9",   true,  "SUNDANESE DIGIT NINE"},
    {0x1BBA, Avagraha,    u"-a",  false, "SUNDANESE AVAGRAHA"},
    {0x1BBB, Syllable,    u"reu", false, "SUNDANESE LETTER REU"},
    {0x1BBC, Syllable,    u"leu", false, "SUNDANESE LETTER LEU"},
    {0x1BBD, Consonant,   u"bh",  false, "SUNDANESE LETTER BHA"},
    {0x1BBE, FinalLetter, u"k",   false, "SUNDANESE LETTER FINAL K"},
    {0x1BBF, FinalLetter, u"m",   false, "SUNDANESE LETTER FINAL M"},
}};
// clang-format on

namespace {
// Holds the table to one rule: the row at index i is for code point First + i, so U+1B8A, for one,
// has to be row 10. Without gaps, repeats or swaps, a row's place can be worked out from its code
// point by subtraction.
constexpr bool InOrder() {
    for (std::size_t i = 0; i < LetterCount; ++i) {
        // If the row of U+1B85 were left out, U+1B86 would move up to index 5, where First + 5 is
        // U+1B85, and the check would fail there. A row missing at the end fails too, as the array
        // fills that place with a zero code.
        if (Inventory[i].code != First + i) {
            return false;
        }
    }
    return true;
}
// The table is constexpr, so this runs in the compiler: a misplaced row stops the build and costs
// nothing at run time.
static_assert(InOrder(), "one row per code point, in code point order");
} // namespace

// Callers lean on a true answer to mean that Find has a row for the character: Check reads the
// role through that pointer with no test of its own.
bool IsMark(char16_t c) {
    const Letter* letter = Find(c);
    // Outside the block nothing is a mark here, not even a combining accent such as U+0301; that
    // is for IsCombining to tell.
    if (!letter) {
        return false;
    }
    // These are the four roles that the rules in Check know as signs. A new role counts as no mark
    // until it is listed here, and a sign role added here needs its rows there too.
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

namespace {
// The code points of a nonzero canonical combining class, as ranges, as the
// Unicode data Qt 6.4 carries has them; aksara_test holds them against Qt's.
struct Range {
    // Both ends belong to the range, and a single code point has the same value twice. The type is
    // char32_t because the later ranges lie above U+FFFF. The rows of the table must stay in
    // ascending order and must not overlap, since IsCombining searches by halves and then looks at
    // one range only.
    char32_t first, last;
};
// clang-format off
constexpr Range Combining[] = {
    {0x0300, 0x034E}, {0x0350, 0x036F}, {0x0483, 0x0487}, {0x0591, 0x05BD},
    {0x05BF, 0x05BF}, {0x05C1, 0x05C2}, {0x05C4, 0x05C5}, {0x05C7, 0x05C7},
    {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670}, {0x06D6, 0x06DC},
    {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0711, 0x0711},
    {0x0730, 0x074A}, {0x07EB, 0x07F3}, {0x07FD, 0x07FD}, {0x0816, 0x0819},
    {0x081B, 0x0823}, {0x0825, 0x0827}, {0x0829, 0x082D}, {0x0859, 0x085B},
    {0x0898, 0x089F}, {0x08CA, 0x08E1}, {0x08E3, 0x08FF}, {0x093C, 0x093C},
    {0x094D, 0x094D}, {0x0951, 0x0954}, {0x09BC, 0x09BC}, {0x09CD, 0x09CD},
    {0x09FE, 0x09FE}, {0x0A3C, 0x0A3C}, {0x0A4D, 0x0A4D}, {0x0ABC, 0x0ABC},
    {0x0ACD, 0x0ACD}, {0x0B3C, 0x0B3C}, {0x0B4D, 0x0B4D}, {0x0BCD, 0x0BCD},
    {0x0C3C, 0x0C3C}, {0x0C4D, 0x0C4D}, {0x0C55, 0x0C56}, {0x0CBC, 0x0CBC},
    {0x0CCD, 0x0CCD}, {0x0D3B, 0x0D3C}, {0x0D4D, 0x0D4D}, {0x0DCA, 0x0DCA},
    {0x0E38, 0x0E3A}, {0x0E48, 0x0E4B}, {0x0EB8, 0x0EBA}, {0x0EC8, 0x0ECB},
    {0x0F18, 0x0F19}, {0x0F35, 0x0F35}, {0x0F37, 0x0F37}, {0x0F39, 0x0F39},
    {0x0F71, 0x0F72}, {0x0F74, 0x0F74}, {0x0F7A, 0x0F7D}, {0x0F80, 0x0F80},
    {0x0F82, 0x0F84}, {0x0F86, 0x0F87}, {0x0FC6, 0x0FC6}, {0x1037, 0x1037},
    {0x1039, 0x103A}, {0x108D, 0x108D}, {0x135D, 0x135F}, {0x1714, 0x1715},
    {0x1734, 0x1734}, {0x17D2, 0x17D2}, {0x17DD, 0x17DD}, {0x18A9, 0x18A9},
    {0x1939, 0x193B}, {0x1A17, 0x1A18}, {0x1A60, 0x1A60}, {0x1A75, 0x1A7C},
    {0x1A7F, 0x1A7F}, {0x1AB0, 0x1ABD}, {0x1ABF, 0x1ACE}, {0x1B34, 0x1B34},
    {0x1B44, 0x1B44}, {0x1B6B, 0x1B73}, {0x1BAA, 0x1BAB}, {0x1BE6, 0x1BE6},
    {0x1BF2, 0x1BF3}, {0x1C37, 0x1C37}, {0x1CD0, 0x1CD2}, {0x1CD4, 0x1CE0},
    {0x1CE2, 0x1CE8}, {0x1CED, 0x1CED}, {0x1CF4, 0x1CF4}, {0x1CF8, 0x1CF9},
    {0x1DC0, 0x1DFF}, {0x20D0, 0x20DC}, {0x20E1, 0x20E1}, {0x20E5, 0x20F0},
    {0x2CEF, 0x2CF1}, {0x2D7F, 0x2D7F}, {0x2DE0, 0x2DFF}, {0x302A, 0x302F},
    {0x3099, 0x309A}, {0xA66F, 0xA66F}, {0xA674, 0xA67D}, {0xA69E, 0xA69F},
    {0xA6F0, 0xA6F1}, {0xA806, 0xA806}, {0xA82C, 0xA82C}, {0xA8C4, 0xA8C4},
    {0xA8E0, 0xA8F1}, {0xA92B, 0xA92D}, {0xA953, 0xA953}, {0xA9B3, 0xA9B3},
    {0xA9C0, 0xA9C0}, {0xAAB0, 0xAAB0}, {0xAAB2, 0xAAB4}, {0xAAB7, 0xAAB8},
    {0xAABE, 0xAABF}, {0xAAC1, 0xAAC1}, {0xAAF6, 0xAAF6}, {0xABED, 0xABED},
    {0xFB1E, 0xFB1E}, {0xFE20, 0xFE2F}, {0x101FD, 0x101FD}, {0x102E0, 0x102E0},
    {0x10376, 0x1037A}, {0x10A0D, 0x10A0D}, {0x10A0F, 0x10A0F}, {0x10A38, 0x10A3A},
    {0x10A3F, 0x10A3F}, {0x10AE5, 0x10AE6}, {0x10D24, 0x10D27}, {0x10EAB, 0x10EAC},
    {0x10F46, 0x10F50}, {0x10F82, 0x10F85}, {0x11046, 0x11046}, {0x11070, 0x11070},
    {0x1107F, 0x1107F}, {0x110B9, 0x110BA}, {0x11100, 0x11102}, {0x11133, 0x11134},
    {0x11173, 0x11173}, {0x111C0, 0x111C0}, {0x111CA, 0x111CA}, {0x11235, 0x11236},
    {0x112E9, 0x112EA}, {0x1133B, 0x1133C}, {0x1134D, 0x1134D}, {0x11366, 0x1136C},
    {0x11370, 0x11374}, {0x11442, 0x11442}, {0x11446, 0x11446}, {0x1145E, 0x1145E},
    {0x114C2, 0x114C3}, {0x115BF, 0x115C0}, {0x1163F, 0x1163F}, {0x116B6, 0x116B7},
    {0x1172B, 0x1172B}, {0x11839, 0x1183A}, {0x1193D, 0x1193E}, {0x11943, 0x11943},
    {0x119E0, 0x119E0}, {0x11A34, 0x11A34}, {0x11A47, 0x11A47}, {0x11A99, 0x11A99},
    {0x11C3F, 0x11C3F}, {0x11D42, 0x11D42}, {0x11D44, 0x11D45}, {0x11D97, 0x11D97},
    {0x16AF0, 0x16AF4}, {0x16B30, 0x16B36}, {0x16FF0, 0x16FF1}, {0x1BC9E, 0x1BC9E},
    {0x1D165, 0x1D169}, {0x1D16D, 0x1D172}, {0x1D17B, 0x1D182}, {0x1D185, 0x1D18B},
    {0x1D1AA, 0x1D1AD}, {0x1D242, 0x1D244}, {0x1E000, 0x1E006}, {0x1E008, 0x1E018},
    {0x1E01B, 0x1E021}, {0x1E023, 0x1E024}, {0x1E026, 0x1E02A}, {0x1E130, 0x1E136},
    {0x1E2AE, 0x1E2AE}, {0x1E2EC, 0x1E2EF}, {0x1E8D0, 0x1E8D6}, {0x1E944, 0x1E94A},
};
// clang-format on
} // namespace

// Takes a whole code point, so a surrogate pair has to be joined before the call. Of the Sundanese
// signs only pamaaeh and virama, U+1BAA and U+1BAB, are in the ranges; a vowel sign such as U+1BA4
// gives false here though IsMark gives true.
bool IsCombining(char32_t c) {
    // Everything below U+0300, plain Latin text included, is answered without a search. The test
    // is also needed for the last line: for such a character the search would return the first
    // row, and after[-1] would lie before the table.
    if (c < Combining[0].first) {
        return false;
    }
    // The first range that starts beyond c, or the end of the table if there is none. The range
    // before it is then the last one that starts at or below c, the only one that can hold it.
    const Range* after =
        std::upper_bound(std::begin(Combining), std::end(Combining), c,
                         [](char32_t code, const Range& range) { return code < range.first; });
    // For U+0301 the search stops at the range from U+0350, and the one before it ends at U+034E,
    // so the answer is true. U+034F leads to the same range but lies past its end, so it is false.
    return c <= after[-1].last;
}

} // namespace aksara
