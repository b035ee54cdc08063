#pragma once

// What a key is to an engine, by its X keysym, the values IBus and fcitx5
// share: a modifier, a move of the caret, or a key the composer takes.

#include "ime/composer.h"

#include <cstdint>

namespace ime {

// A key that only modifies the next one, so a word stays open across it.
bool IsModifier(std::uint32_t keysym);

// A key that moves the caret and, without Shift, leaves nothing selected.
bool IsCaretMove(std::uint32_t keysym);

// The key as the composer takes it; `c` is the character it types, or 0, and
// `command` says Ctrl, Alt, Super or the like is held.
Key KeyOf(std::uint32_t keysym, bool command, char32_t c);

} // namespace ime
