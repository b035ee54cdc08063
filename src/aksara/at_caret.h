#pragma once

// What the caret meets, decided once for every surface: the edit a key of the
// Latin mode makes there, and the warning about the syllable it stands after.
// A caller hands over the text either side of the caret as far as it has read
// it; lines end at a line break, and no more than a reach is looked at, so a
// key costs the same in a long text as in a short one.

#include "check.h"
#include "word_edit.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace aksara {

// How far either side of the caret KeyAtCaret looks; a caller need read no more.
constexpr std::ptrdiff_t KeyReach = WordReach;
// How far back WarningAtCaret looks: more than any syllable, and any number
// a learner types.
constexpr std::ptrdiff_t WarningReach = 200;

// One edit at the caret: take `removeBefore` code units before it and
// `removeAfter` after it, put `insert` in their place, and stand the caret
// `caret` units into `insert` (0 to its size).
struct KeyEdit {
    std::ptrdiff_t removeBefore = 0;
    std::ptrdiff_t removeAfter = 0;
    std::u16string insert;
    std::ptrdiff_t caret = 0;
    bool word = false; // the Latin reading of the word was edited, not a typing step
};

// Whether `c` ends a line, for the rules at the caret.
bool EndsLine(char16_t c);

// What a key (`action` Type with `key`), Backspace or Delete does at the caret
// between `before` and `after`; `wholeBefore` and `wholeAfter` say whether
// they reach the text's start and end (or a line's). A key always makes an
// edit: it edits the word's Latin reading, or, where the word is not as the
// rules write it, it is one typing step; a line break goes in as it is.
// Backspace and Delete edit only a word: nothing elsewhere, and the caller
// does what it always does.
std::optional<KeyEdit> KeyAtCaret(std::u16string_view before, std::u16string_view after, bool wholeBefore,
                                  bool wholeAfter, WordAction action, char32_t key = 0);

// The check's last finding in the caret's own syllable (a letter and the
// signs after it, or the number the caret ends), with its position counted
// from the start of `before`; nothing where the syllable is right, or where
// it may start before what was given.
std::optional<Finding> WarningAtCaret(std::u16string_view before, bool wholeBefore);

} // namespace aksara
