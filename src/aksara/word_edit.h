#pragma once

// In the Latin mode a key, Backspace and Delete edit the Latin reading of the
// word around the caret, and the word is written again from the edited
// reading, so fixing a letter in the middle of a word gives what typing the
// corrected word gives. Only a few syllables either side of the caret are
// looked at, so a key costs the same in a short word as in a very long one.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace aksara {

enum class WordAction : std::uint8_t { Type, Backspace, Delete };

struct WordEdit {
    std::ptrdiff_t from = 0;  // start of the text replaced, in code units from the caret (negative before it)
    std::ptrdiff_t to = 0;    // its end, from the caret
    std::u16string insert;    // what goes in its place
    std::ptrdiff_t caret = 0; // where the caret then stands, in code units from the start of `insert`
};

// How far either side of the caret EditWord looks; a caller need give no more.
constexpr std::ptrdiff_t WordReach = 64;

// The edit a key (`action` Type with `key`), Backspace or Delete makes at the
// caret between `before` and `after`, which are the caret's line or its part
// next to the caret; `wholeBefore` and `wholeAfter` say whether they reach the
// line's start and end. Nothing where the word around the caret does not
// read back exactly as it is written, or where the caret stands inside a
// syllable: the caller then does what it does outside words.
std::optional<WordEdit> EditWord(std::u16string_view before, std::u16string_view after, bool wholeBefore,
                                 bool wholeAfter, WordAction action, char32_t key = 0);

} // namespace aksara
