#pragma once

// What an IBus key is to the engine: a modifier, a shortcut, a move of the
// caret, or a key the composer takes.

#include "ime/composer.h"

#include <ibus.h>

namespace ime {

// Ctrl, Alt, Super and the like: a key pressed with one is a shortcut.
constexpr guint CommandMask =
    IBUS_CONTROL_MASK | IBUS_MOD1_MASK | IBUS_MOD4_MASK | IBUS_SUPER_MASK | IBUS_HYPER_MASK | IBUS_META_MASK;

// A key that only modifies the next one, so a word stays open across it.
bool IsModifier(guint keyval);

// A key that moves the caret and, without Shift, leaves nothing selected.
bool IsCaretMove(guint keyval);

// The key as the composer takes it; `c` is the character it types, or 0.
Key KeyOf(guint keyval, guint state, gunichar c);

} // namespace ime
