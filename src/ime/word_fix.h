#pragma once

// A word of script already written, taken up again by the input method as
// the Latin mode takes it up in the editor: a letter typed or Backspace
// pressed in or right after the word edits its Latin reading, and the whole
// word opens again as the preedit, so that what ends up written is what
// typing the corrected word whole gives. A preedit keeps its caret at its
// end, so after a fix inside a word the caret stands after the word. Works on
// the text the program reports around the caret; nothing where that text
// does not read back exactly.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ime {

struct Reopened {
    std::size_t remove = 0;      // code units of script before the caret that the open word replaces
    std::size_t removeAfter = 0; // and after it
    std::u16string latin;        // the open word as typed, to type into the composer
    std::u16string script;       // what the open word then shows
};

// `before` and `after` are the program's text either side of the caret, as
// far as it gives it (a line or a paragraph); `key` is the letter typed, or 0
// for Backspace. Nothing where the caret is not in or right after a word of
// script (a letter before a word starts a new one), or the key makes no edit
// there.
std::optional<Reopened> ReopenWord(std::u16string_view before, std::u16string_view after, char32_t key);

} // namespace ime
