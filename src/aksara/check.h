#pragma once

// Finds what a learner's text can hold that the script does not allow: a sign
// with nothing to sit on, signs in the wrong order or too many on one letter,
// numbers without their bars, and bars that belong to no number.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace aksara {

enum class Problem : std::uint8_t {
    NoBase,       // a sign at the start or after a space, digit or punctuation
    AfterVowel,   // a sign other than a final on an independent vowel
    TwoVowels,    // two vowel signs (or one and pamaaeh) on one letter
    TwoMedials,   // two of -y- -r- -l- on one letter
    AfterPamaaeh, // any sign after pamaaeh
    MedialLate,   // a medial after the vowel sign
    AfterFinal,   // any sign after -ng, -r or -h
    DigitsNoBars, // a number not set between two bars
    EmptyBars,    // a pair of bars with nothing between
    SplitNumber,  // bars between the digits of one number
    StrayBar,     // a bar that opens or closes no number
};

struct Finding {
    qsizetype position; // code unit offset of the offending sign or number
    qsizetype length;
    Problem problem;
    char16_t sign;  // the offending code unit
    char16_t other; // what it clashes with, where there is one
};

std::vector<Finding> Check(QStringView script);

// The finding in a learner's words, e.g. "PANGHULU has no letter to sit on".
QString Explain(const Finding& finding);

} // namespace aksara
