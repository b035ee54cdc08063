#pragma once

// Latin typed live: each key rewrites the end of the current word, so the
// text is Aksara Sunda at every moment and reads back as the Latin typed so
// far. Typing a word key by key gives the same script as converting it whole.

#include <cstddef>
#include <string>
#include <string_view>

namespace aksara {

struct Edit {
    std::ptrdiff_t remove = 0; // code units to take away just before the caret
    std::u16string insert;     // what goes in their place
};

// What typing `key` does after `before` (the text up to the caret). Only the
// last few code units are looked at, so the cost never depends on the text.
Edit TypeStep(std::u16string_view before, char32_t key);

} // namespace aksara
