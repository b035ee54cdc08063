#include "check.h"

#include "inventory.h"

#include <QCoreApplication>
#include <array>

namespace aksara {

namespace {

// Where the letter being built stands, which decides the signs it may still take.
enum class State : std::uint8_t { NoBase, Consonant, Medial, VowelSign, Killed, Final, VowelLetter };

struct Rule {
    State state;
    Role sign;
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
    case Role::Vowel:
    case Role::Syllable:
        return State::VowelLetter;
    case Role::FinalLetter:
        return State::Final;
    default:
        return State::NoBase;
    }
}

struct Wording {
    Problem problem;
    const char* text; // %1: the sign, %2: what it clashes with; English
};

// clang-format off
constexpr Wording Wordings[] = {
    {Problem::NoBase,       QT_TRANSLATE_NOOP("aksara::Check", "%1 has no letter to sit on")},
    {Problem::AfterVowel,   QT_TRANSLATE_NOOP("aksara::Check", "%1 cannot go on the vowel letter %2; only -ng, -r or -h can")},
    {Problem::TwoVowels,    QT_TRANSLATE_NOOP("aksara::Check", "%1 after %2: a letter takes one vowel sign or pamaaeh")},
    {Problem::TwoMedials,   QT_TRANSLATE_NOOP("aksara::Check", "%1 after %2: a letter takes one of -y-, -r-, -l-")},
    {Problem::AfterPamaaeh, QT_TRANSLATE_NOOP("aksara::Check", "%1 after pamaaeh: a silenced letter takes no other sign")},
    {Problem::MedialLate,   QT_TRANSLATE_NOOP("aksara::Check", "%1 after %2: -y-, -r-, -l- come before the vowel sign")},
    {Problem::AfterFinal,   QT_TRANSLATE_NOOP("aksara::Check", "%1 after %2: the final sign comes last")},
    {Problem::DigitsNoBars, QT_TRANSLATE_NOOP("aksara::Check", "a number goes between two bars, as |᮱᮷| for 17")},
    {Problem::EmptyBars,    QT_TRANSLATE_NOOP("aksara::Check", "bars with no number between them")},
    {Problem::SplitNumber,  QT_TRANSLATE_NOOP("aksara::Check", "a bar inside a number: one number takes one pair of bars, as |᮲᮰᮱᮵| for 2015")},
    {Problem::StrayBar,     QT_TRANSLATE_NOOP("aksara::Check", "a bar that opens or closes no number")},
};
// clang-format on

// "PANGHULU": the last word of the Unicode name, which is the sign's own name.
QString NameOf(char16_t c) {
    const Letter* letter = Find(c);
    if (!letter) {
        return QString();
    }
    const QString name = QLatin1String(letter->name);
    const QString shortName = name.mid(name.lastIndexOf(QLatin1Char(' ')) + 1);
    // A sign is shown on a dotted circle, as charts show it, so it has something to sit on.
    const QString glyph = IsMark(c) ? QString(QChar(0x25CC)) + QChar(c) : QString(QChar(c));
    return glyph + QLatin1Char(' ') + shortName;
}

// A run of bars from `at`: next to a number, one bar opens or closes it and
// any more are spare; between two numbers, they part what reads as one.
// Returns where the run ends.
qsizetype CheckBars(const char16_t* s, qsizetype n, qsizetype at, std::vector<Finding>& findings) {
    qsizetype end = at;
    while (end < n && s[end] == Bar) {
        ++end;
    }
    const bool closes = at > 0 && Is(s[at - 1], Role::Digit);
    const bool opens = end < n && Is(s[end], Role::Digit);
    if (closes && opens) {
        findings.push_back({at, end - at, Problem::SplitNumber, Bar, 0});
        return end;
    }
    const qsizetype from = at + (closes ? 1 : 0);
    const qsizetype spare = end - at - (closes ? 1 : 0) - (opens ? 1 : 0);
    if (spare > 0) {
        findings.push_back({from, spare, spare > 1 ? Problem::EmptyBars : Problem::StrayBar, Bar, 0});
    }
    return end;
}

} // namespace

std::vector<Finding> Check(QStringView script) {
    std::vector<Finding> findings;
    const auto* s = reinterpret_cast<const char16_t*>(script.data());
    const qsizetype n = script.size();
    State state = State::NoBase;
    char16_t last = 0; // the last sign or letter that was allowed
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        if (Is(c, Role::Digit)) {
            qsizetype end = i;
            while (end < n && Is(s[end], Role::Digit)) {
                ++end;
            }
            if (i == 0 || s[i - 1] != Bar || end == n || s[end] != Bar) {
                findings.push_back({i, end - i, Problem::DigitsNoBars, c, 0});
            }
            i = end - 1;
            state = State::NoBase;
            continue;
        }
        if (c == Bar) {
            i = CheckBars(s, n, i, findings) - 1;
            state = State::NoBase;
            continue;
        }
        if (!IsMark(c)) {
            state = AfterLetter(c);
            last = c;
            continue;
        }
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
            findings.push_back({i, 1, rule ? rule->problem : Otherwise(state), c, last});
        }
    }
    return findings;
}

QString Explain(const Finding& finding) {
    for (const Wording& wording : Wordings) {
        if (wording.problem != finding.problem) {
            continue;
        }
        // The editor shows it in its language; merolipa-aksara installs no
        // translation, and prints the English.
        QString text = QCoreApplication::translate("aksara::Check", wording.text);
        text.replace(QLatin1String("%1"), NameOf(finding.sign));
        return text.replace(QLatin1String("%2"), NameOf(finding.other));
    }
    return QString();
}

} // namespace aksara
