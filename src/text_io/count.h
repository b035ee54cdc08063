#pragma once

// What a person counts in a text: its characters and its words, the same on
// every surface.

#include <cstddef>
#include <string_view>

namespace text_io {

struct TextCount {
    // Characters as they are written: a pair of surrogates is one (an emoji),
    // and so is a line break, CR LF included. A sign counts apart from its
    // letter, as each is a key of its own.
    std::size_t characters = 0;
    // Runs between white space that hold more than punctuation: a Sundanese
    // word with its comma is one, a number between bars is one, a dash alone
    // is none.
    std::size_t words = 0;
};

TextCount Count(std::u16string_view text);

// Whether a code unit is white space, as words are told apart.
bool IsSpace(char16_t c);

} // namespace text_io
