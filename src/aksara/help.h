#pragma once

// The examples the help for the Latin rules shows. Each row is what a writer
// types; what it writes is asked of the Latin mode's own rules when the help
// is shown, so an example is right whatever the rules become.

#include <cstdint>
#include <string>
#include <string_view>

namespace aksara {

enum class HelpTopic : std::uint8_t {
    Accent,    // é typed as é or as e and a backtick
    Letters,   // ng, ny, kh and sy are one letter each
    Medials,   // a consonant with y, r or l and a vowel takes the medial sign
    Finals,    // ng, r and h at a syllable's end take the final signs
    Numbers,   // digits go between bars
    Backspace, // Backspace takes back one Latin letter
};

struct HelpExample {
    HelpTopic topic;
    std::u16string_view typed;
    int backspaces = 0; // pressed after the keys
};

// clang-format off
inline constexpr HelpExample HelpExamples[] = {
    {HelpTopic::Accent,    u"kéju"},
    {HelpTopic::Accent,    u"ke`ju"},
    {HelpTopic::Letters,   u"ngaran"},
    {HelpTopic::Letters,   u"nyaho"},
    {HelpTopic::Letters,   u"khas"},
    {HelpTopic::Letters,   u"syarat"},
    {HelpTopic::Medials,   u"kyai"},
    {HelpTopic::Medials,   u"prak"},
    {HelpTopic::Medials,   u"plak"},
    {HelpTopic::Finals,    u"kuring"},
    {HelpTopic::Finals,    u"pager"},
    {HelpTopic::Finals,    u"imah"},
    {HelpTopic::Numbers,   u"2011"},
    {HelpTopic::Backspace, u"ki", 1},
    {HelpTopic::Backspace, u"kuring", 2},
};
// clang-format on

// The script the example writes, typed key by key into an empty text in the
// Latin mode, then its Backspaces.
std::u16string HelpWrites(const HelpExample& example);

} // namespace aksara
