#include "typing.h"

#include "convert.h"
#include "lexicon.h"

#include <array>
#include <initializer_list>

namespace aksara {

namespace {

constexpr char16_t NA = 0x1B94, NGA = 0x1B8D, NYA = 0x1B91, KA = 0x1B8A, KHA = 0x1BAE, SA = 0x1B9E,
                   SYA = 0x1BAF, PANYECEK = 0x1B80, PAMEPET = 0x1BA8, PANEULEUNG = 0x1BA9,
                   PANAELAENG = 0x1BA6, LETTER_E = 0x1B88, LETTER_EU = 0x1B89, LETTER_AE = 0x1B86;

// Which keys a row is for.
enum class Keys : std::uint8_t {
    One,       // the one key in the row
    Vowel,     // a i u é o e
    Consonant, // any consonant letter
    FinalKey,  // a consonant that is also a final sign: r, h
    Acute,     // backtick or combining acute
    Digit,
    Any,
};

// One code unit at the end of the word.
enum class Class : std::uint8_t {
    Exact, // the code unit in the pattern
    Consonant,
    Yrl,   // YA, RA, LA: consonants with a medial form
    Final, // panyecek, panglayar, pangwisad
    Open,  // a syllable that can still take a final: vowel, bare letter, medial, vowel sign
    Digit,
};

struct Pattern {
    Class cls;
    char16_t code = 0;
};

// One code unit of the replacement.
enum class Put : std::uint8_t {
    Exact,     // the code unit given
    Matched,   // the matched code unit at `index`, kept
    MedialOf,  // the medial form of the consonant at `index`
    LetterOf,  // the consonant letter of the final sign at `index`
    Sign,      // the key's vowel sign (nothing for a)
    Vowel,     // the key's independent vowel
    Letter,    // the key's consonant letter
    FinalSign, // the key's final sign
    Digit,     // the key's digit
    Key,       // the key itself
};

struct Out {
    Put put;
    char16_t code = 0; // Exact: the code unit; Matched, MedialOf, LetterOf: the index
};

struct Rewrite {
    const char* id;
    Keys keys;
    char16_t key;
    std::initializer_list<Pattern> pattern;
    std::initializer_list<Out> out;
};

constexpr Pattern X(char16_t code) {
    return {Class::Exact, code};
}
constexpr Pattern C{Class::Consonant}, M{Class::Yrl}, F{Class::Final}, Open{Class::Open}, D{Class::Digit},
    K = X(Pamaaeh), Bars = X(Bar);
constexpr Out Lit(char16_t code) {
    return {Put::Exact, code};
}
constexpr Out Keep(char16_t index) {
    return {Put::Matched, index};
}
constexpr Out MedialOf(char16_t index) {
    return {Put::MedialOf, index};
}
constexpr Out LetterOf(char16_t index) {
    return {Put::LetterOf, index};
}
// What the typed key itself becomes.
constexpr Out KeySign{Put::Sign}, KeyVowel{Put::Vowel}, KeyLetter{Put::Letter}, KeyFinal{Put::FinalSign},
    KeyDigit{Put::Digit}, KeyItself{Put::Key};

// The first row whose key and pattern match is applied; the pattern is
// matched against the end of the current word.
// clang-format off
const Rewrite Rewrites[] = {
    {"V1", Keys::One,       u'u', {X(PAMEPET)},  {Lit(PANEULEUNG)}},
    {"V1", Keys::One,       u'u', {X(LETTER_E)}, {Lit(LETTER_EU)}},
    {"P3", Keys::Acute,     0,    {X(PAMEPET)},  {Lit(PANAELAENG)}},
    {"P3", Keys::Acute,     0,    {X(LETTER_E)}, {Lit(LETTER_AE)}},
    {"V2", Keys::Vowel,     0,    {C, K, M, K},  {Keep(0), MedialOf(2), KeySign}},
    {"V3", Keys::Vowel,     0,    {F, M, K},     {LetterOf(0), MedialOf(1), KeySign}},
    {"V4", Keys::Vowel,     0,    {C, K},        {Keep(0), KeySign}},
    {"V5", Keys::Vowel,     0,    {F},           {LetterOf(0), KeySign}},
    {"V6", Keys::Vowel,     0,    {},            {KeyVowel}},
    {"C1", Keys::One,       u'g', {Open, X(NA), K}, {Keep(0), Lit(PANYECEK)}},
    {"C1", Keys::One,       u'g', {X(NA), K},    {Lit(NGA), Lit(Pamaaeh)}},
    {"C2", Keys::One,       u'y', {X(NA), K},    {Lit(NYA), Lit(Pamaaeh)}},
    {"C2", Keys::One,       u'h', {X(KA), K},    {Lit(KHA), Lit(Pamaaeh)}},
    {"C2", Keys::One,       u'y', {X(SA), K},    {Lit(SYA), Lit(Pamaaeh)}},
    {"C3", Keys::FinalKey,  0,    {Open},        {Keep(0), KeyFinal}},
    {"C4", Keys::Consonant, 0,    {},            {KeyLetter, Lit(Pamaaeh)}},
    {"D1", Keys::Digit,     0,    {D, Bars},     {Keep(0), KeyDigit, Lit(Bar)}},
    {"D1", Keys::Digit,     0,    {},            {Lit(Bar), KeyDigit, Lit(Bar)}},
    {"O1", Keys::Any,       0,    {},            {KeyItself}},
};
// clang-format on

// The unit of the same Latin spelling as a code unit of the block, e.g. RA for panglayar.
const Unit* UnitFor(char16_t c) {
    const std::u16string_view latin = ReadingOf(c);
    if (latin.size() == 1) {
        return UnitOf(latin[0]);
    }
    return latin.size() == 2 ? UnitOf(latin[0], latin[1]) : nullptr;
}

bool Matches(Class cls, char16_t want, char16_t c) {
    const Letter* letter = Find(c);
    switch (cls) {
    case Class::Exact:
        return c == want;
    case Class::Consonant:
        return letter && letter->role == Role::Consonant;
    case Class::Yrl: {
        const Unit* unit = letter && letter->role == Role::Consonant ? UnitFor(c) : nullptr;
        return unit && unit->medial;
    }
    case Class::Final:
        return letter && letter->role == Role::Final;
    case Class::Open:
        return letter && (letter->role == Role::Vowel || letter->role == Role::Consonant ||
                          letter->role == Role::Medial || letter->role == Role::VowelSign);
    case Class::Digit:
        return letter && letter->role == Role::Digit;
    }
    return false;
}

bool KeyFits(const Rewrite& row, char16_t key, const Unit* unit) {
    switch (row.keys) {
    case Keys::One:
        return key == row.key;
    case Keys::Vowel:
        return unit && unit->IsVowel();
    case Keys::Consonant:
        return unit && unit->IsConsonant();
    case Keys::FinalKey:
        return unit && unit->IsConsonant() && unit->final;
    case Keys::Acute:
        return IsAcute(key);
    case Keys::Digit:
        return key >= u'0' && key <= u'9';
    case Keys::Any:
        return true;
    }
    return false;
}

} // namespace

Edit TypeStep(std::u16string_view before, char32_t typed) {
    Edit edit;
    if (typed > 0xFFFF) {
        text_io::AppendUtf16(typed, edit.insert);
        return edit;
    }
    const char16_t key = Fold(char16_t(typed));
    const Unit* unit = UnitOf(key);
    for (const Rewrite& row : Rewrites) {
        const std::size_t length = row.pattern.size();
        if (!KeyFits(row, key, unit) || length > before.size()) {
            continue;
        }
        const std::u16string_view end = before.substr(before.size() - length);
        bool matches = true;
        for (std::size_t i = 0; i < length && matches; ++i) {
            const Pattern& p = row.pattern.begin()[i];
            matches = Matches(p.cls, p.code, end[i]);
        }
        if (!matches) {
            continue;
        }
        for (const Out& out : row.out) {
            char16_t c = 0;
            switch (out.put) {
            case Put::Exact:
                c = out.code;
                break;
            case Put::Matched:
                c = end[out.code];
                break;
            case Put::MedialOf:
                c = UnitFor(end[out.code])->medial;
                break;
            case Put::LetterOf:
                c = UnitFor(end[out.code])->consonant;
                break;
            case Put::Sign:
                c = unit->sign;
                break;
            case Put::Vowel:
                c = unit->vowel;
                break;
            case Put::Letter:
                c = unit->consonant;
                break;
            case Put::FinalSign:
                c = unit->final;
                break;
            case Put::Digit:
                c = char16_t(0x1BB0 + (key - u'0'));
                break;
            case Put::Key:
                c = char16_t(typed);
                break;
            }
            // Only a vowel sign can be nothing: a has none.
            if (c || out.put != Put::Sign) {
                edit.insert += c;
            }
        }
        // Leave alone what the row keeps, so the edit touches only what changes.
        std::size_t kept = 0;
        while (kept < length && kept < edit.insert.size() && edit.insert[kept] == end[kept]) {
            ++kept;
        }
        edit.remove = std::ptrdiff_t(length - kept);
        edit.insert.erase(0, kept);
        return edit;
    }
    return edit;
}

} // namespace aksara
