/*
 * A single pass over the text, left to right, that carries a small state from one code unit to the
 * next: how far the letter being built has got. Check takes runs of digits and runs of bars whole,
 * lets any other unit that is no sign set the state afresh, and looks each sign up in a table by
 * that state. An allowed sign moves the state on; a refused one becomes a Finding. Findings hold
 * no text: a second table turns a Problem into an id or English words, and Explain puts the signs'
 * names into those words or a translation.
 */
#include "check.h"

#include "inventory.h"
#include "text_io/utf.h"

#include <array>

namespace aksara {

namespace {

// Where the letter being built stands, which decides the signs it may still take.
enum class State : std::uint8_t { NoBase, Consonant, Medial, VowelSign, Killed, Final, VowelLetter };

// One row for a pair of state and sign. Check stops at the first row that matches, so a second row
// for the same pair would never be read. A pair with no row is refused, and Otherwise names the
// problem.
struct Rule {
    State state;
    Role sign;
    // Read only where the row allows the sign: a refused sign leaves the state alone, whatever
    // stands here.
    State next;      // where a sign that is allowed leads
    Problem problem; // what it is when not allowed
    bool allowed;
};

constexpr auto P = Problem::NoBase; // unused where allowed

// clang-format off
constexpr Rule Rules[] = {
    {State::Consonant,   Role::Medial,    State::Medial,    P, true},
    {State::Consonant,   Role::VowelSign, State::VowelSign, P, true},
    {State::Consonant,   Role::Killer,    State::Killed,    P, true},
    {State::Consonant,   Role::Final,     State::Final,     P, true},
    {State::Medial,      Role::VowelSign, State::VowelSign, P, true},
    {State::Medial,      Role::Killer,    State::Killed,    P, true},
    {State::Medial,      Role::Final,     State::Final,     P, true},
    {State::Medial,      Role::Medial,    State::Medial,    Problem::TwoMedials, false},
    {State::VowelSign,   Role::Final,     State::Final,     P, true},
    {State::VowelSign,   Role::VowelSign, State::VowelSign, Problem::TwoVowels, false},
    {State::VowelSign,   Role::Killer,    State::VowelSign, Problem::TwoVowels, false},
    {State::VowelSign,   Role::Medial,    State::VowelSign, Problem::MedialLate, false},
    {State::VowelLetter, Role::Final,     State::Final,     P, true},
};
// clang-format on

// A sign the rows above do not name, by where it stands.
Problem Otherwise(State state) {
    // Consonant, Medial and VowelSign have a row for each of the four sign roles, so Check never
    // asks about them here, and the default is left for NoBase.
    switch (state) {
    case State::Killed:
        return Problem::AfterPamaaeh;
    case State::Final:
        return Problem::AfterFinal;
    case State::VowelLetter:
        return Problem::AfterVowel;
    default:
        return Problem::NoBase;
    }
}

State AfterLetter(char16_t c) {
    const Letter* letter = Find(c);
    if (!letter) {
        return State::NoBase;
    }
    switch (letter->role) {
    case Role::Consonant:
        return State::Consonant;
    // A letter such as reu already holds its vowel, so it takes a final sign and nothing else,
    // like an independent vowel.
    case Role::Vowel:
    case Role::Syllable:
        return State::VowelLetter;
    // The letter closes its syllable by itself, so any sign after it is an AfterFinal.
    case Role::FinalLetter:
        return State::Final;
    default:
        return State::NoBase;
    }
}

// lupdate gathers the words by this name, for the window's translations.
#define QT_TRANSLATE_NOOP(context, text) text

// A new Problem needs a row here as well; without one, MessageId and Wording return an empty
// string for it.
struct Words {
    Problem problem;
    const char* id;
    const char* text; // %1: the sign, %2: what it clashes with; English
};

// clang-format off
constexpr Words Wordings[] = {
    {Problem::NoBase,       "no-base", QT_TRANSLATE_NOOP("aksara::Check", "%1 has no letter to sit on")},
    {Problem::AfterVowel,   "after-vowel", QT_TRANSLATE_NOOP("aksara::Check", "%1 cannot go on the vowel letter %2; only -ng, -r or -h can")},
    {Problem::TwoVowels,    "two-vowels", QT_TRANSLATE_NOOP("aksara::Check", "%1 after %2: a letter takes one vowel sign or pamaaeh")},
    {Problem::TwoMedials,   "two-medials", QT_TRANSLATE_NOOP("aksara::Check", "%1 after %2: a letter takes one of -y-, -r-, -l-")},
    {Problem::AfterPamaaeh, "after-pamaaeh", QT_TRANSLATE_NOOP("aksara::Check", "%1 after pamaaeh: a silenced letter takes no other sign")},
    {Problem::MedialLate,   "medial-late", QT_TRANSLATE_NOOP("aksara::Check", "%1 after %2: -y-, -r-, -l- come before the vowel sign")},
    {Problem::AfterFinal,   "after-final", QT_TRANSLATE_NOOP("aksara::Check", "%1 after %2: the final sign comes last")},
    {Problem::DigitsNoBars, "digits-no-bars", QT_TRANSLATE_NOOP("aksara::Check", "a number goes between two bars, as |᮱᮷| for 17")},
    {Problem::EmptyBars,    "empty-bars", QT_TRANSLATE_NOOP("aksara::Check", "bars with no number between them")},
    {Problem::SplitNumber,  "split-number", QT_TRANSLATE_NOOP("aksara::Check", "a bar inside a number: one number takes one pair of bars, as |᮲᮰᮱᮵| for 2015")},
    {Problem::StrayBar,     "stray-bar", QT_TRANSLATE_NOOP("aksara::Check", "a bar that opens or closes no number")},
};
// clang-format on

// A run of bars from `at`: next to a number, one bar opens or closes it and
// any more are spare; between two numbers, they part what reads as one.
// Returns where the run ends.
std::ptrdiff_t CheckBars(const char16_t* s, std::ptrdiff_t n, std::ptrdiff_t at,
                         std::vector<Finding>& findings) {
    std::ptrdiff_t end = at;
    while (end < n && s[end] == Bar) {
        ++end;
    }
    // The bounds are tested first, so a run at either end of the text reads nothing outside it.
    const bool closes = at > 0 && Is(s[at - 1], Role::Digit);
    const bool opens = end < n && Is(s[end], Role::Digit);
    if (closes && opens) {
        findings.push_back({at, end - at, Problem::SplitNumber, Bar, 0});
        return end;
    }
    // The bar that closes a number is the first of the run and the one that opens a number is the
    // last, so the spare ones start after the closing bar. A digit and two bars leave one spare at
    // at + 1, a StrayBar; three bars with no digit beside them are all spare, one EmptyBars of
    // length 3.
    const std::ptrdiff_t from = at + (closes ? 1 : 0);
    const std::ptrdiff_t spare = end - at - (closes ? 1 : 0) - (opens ? 1 : 0);
    if (spare > 0) {
        findings.push_back({from, spare, spare > 1 ? Problem::EmptyBars : Problem::StrayBar, Bar, 0});
    }
    return end;
}

} // namespace

// Findings come in the order of the text; an empty text gives none.
std::vector<Finding> Check(std::u16string_view script) {
    std::vector<Finding> findings;
    const char16_t* s = script.data();
    const auto n = std::ptrdiff_t(script.size());
    State state = State::NoBase;
    char16_t last = 0; // the last sign or letter that was allowed
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        const char16_t c = s[i];
        if (Is(c, Role::Digit)) {
            std::ptrdiff_t end = i;
            while (end < n && Is(s[end], Role::Digit)) {
                ++end;
            }
            // The run is reported once, whole: a bar and two digits that end the text give
            // position 1 and length 2, as end == n.
            if (i == 0 || s[i - 1] != Bar || end == n || s[end] != Bar) {
                findings.push_back({i, end - i, Problem::DigitsNoBars, c, 0});
            }
            // The loop's own ++i then lands on end, the first unit after the run.
            i = end - 1;
            state = State::NoBase;
            continue;
        }
        if (c == Bar) {
            i = CheckBars(s, n, i, findings) - 1;
            // last keeps its old value here. That does not show, since a sign that comes next can
            // only be a NoBase, whose words have no %2.
            state = State::NoBase;
            continue;
        }
        if (!IsMark(c)) {
            state = AfterLetter(c);
            last = c;
            continue;
        }
        // IsMark is true only where Find has a row, so the pointer is not null.
        const Role role = Find(c)->role;
        const Rule* rule = nullptr;
        for (const Rule& row : Rules) {
            if (row.state == state && row.sign == role) {
                rule = &row;
                break;
            }
        }
        if (rule && rule->allowed) {
            state = rule->next;
            last = c;
        } else {
            // state and last stay as they were, so one wrong sign does not put the next ones in
            // the wrong. In ka, -i, -u, -ng the -u is a TwoVowels against -i, and -ng is then
            // allowed as if -u were not there.
            findings.push_back({i, 1, rule ? rule->problem : Otherwise(state), c, last});
        }
    }
    return findings;
}

namespace {

const Words* WordsOf(Problem problem) {
    for (const Words& words : Wordings) {
        if (words.problem == problem) {
            return &words;
        }
    }
    return nullptr;
}

} // namespace

const char* MessageId(Problem problem) {
    const Words* words = WordsOf(problem);
    return words ? words->id : "";
}

const char* Wording(Problem problem) {
    const Words* words = WordsOf(problem);
    return words ? words->text : "";
}

// The last word of the Unicode name is the sign's own name.
std::u16string SignName(char16_t c) {
    const Letter* letter = Find(c);
    if (!letter) {
        return {};
    }
    std::u16string name;
    if (IsMark(c)) {
        name += u'\u25CC'; // something for the sign to sit on
    }
    name += c;
    name += u' ';
    const std::string_view full = letter->name;
    // With no space in the name, rfind gives npos, and npos + 1 wraps to 0: the whole name is
    // taken.
    for (const char ascii : full.substr(full.rfind(' ') + 1)) {
        name += char16_t(ascii);
    }
    return name;
}

std::u16string Explain(const Finding& finding, std::u16string_view wording) {
    std::u16string text(wording);
    const std::u16string names[] = {SignName(finding.sign), SignName(finding.other)};
    for (int k = 0; k < 2; ++k) {
        const std::u16string mark = k == 0 ? u"%1" : u"%2";
        // A translation may repeat the marks or swap them, so all are replaced. The search goes on
        // behind the name just put in; an empty name simply takes the mark out.
        for (std::size_t at = text.find(mark); at != std::u16string::npos;
             at = text.find(mark, at + names[k].size())) {
            text.replace(at, mark.size(), names[k]);
        }
    }
    return text;
}

std::u16string ExplainInEnglish(const Finding& finding) {
    // The wordings hold Sundanese digits in UTF-8, so they need real decoding, not the unit by
    // unit widening that does for the ASCII names in SignName.
    return Explain(finding, text_io::FromUtf8(Wording(finding.problem)));
}

} // namespace aksara
