#pragma once

#include "key_table.h"

#include <array>

namespace keyboard {

constexpr std::size_t StartupPressCount = 70;
// The line break goes in after this many presses.
constexpr std::size_t StartupLineBreakAfter = 26;
extern const std::array<Key, StartupPressCount> StartupPresses;

// Seeds every glyph key's caption and a two-line sample text while the window
// is still hidden.
void FormCreate(KeyPad& keys, TextArea& text);

} // namespace keyboard
