#pragma once

// The text a program reports around the caret, as the engine takes it: UTF-8,
// with the caret and the selection's other end counted in characters. A
// program's report is outside input: one that does not add up is no report.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ime {

struct Surrounding {
    std::u16string before;  // the text up to the caret
    std::u16string after;   // and from it on
    bool selection = false; // the anchor stands elsewhere than the caret
};

// Nothing for text that is not UTF-8, or a caret or an anchor past its end.
std::optional<Surrounding> ReadSurrounding(std::string_view utf8, std::size_t cursor, std::size_t anchor);

} // namespace ime
