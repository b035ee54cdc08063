#pragma once

// Finds what a learner's text can hold that the script does not allow: a sign
// with nothing to sit on, signs in the wrong order or too many on one letter,
// numbers without their bars, and bars that belong to no number.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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
    std::ptrdiff_t position; // code unit offset of the offending sign or number
    std::ptrdiff_t length;
    Problem problem;
    char16_t sign;  // the offending code unit
    char16_t other; // what it clashes with, where there is one
};

std::vector<Finding> Check(std::u16string_view script);

// A name for the problem that stays as it is, for a program to tell findings
// apart: "no-base", "two-vowels".
const char* MessageId(Problem problem);
// Its words in English, UTF-8, with %1 for the sign and %2 for what it clashes
// with. They are also what translations are found by, in the context
// "aksara::Check".
const char* Wording(Problem problem);
// "◌ᮤ PANGHULU": a sign on a dotted circle, as charts show it, and its name;
// what %1 and %2 stand for. Nothing for a code unit outside the block.
std::u16string SignName(char16_t c);

// The finding in a learner's words, e.g. "◌ᮤ PANGHULU has no letter to sit
// on": the wording given, in whatever language, or the English.
std::u16string Explain(const Finding& finding, std::u16string_view wording);
std::u16string ExplainInEnglish(const Finding& finding);

} // namespace aksara
