#pragma once

// The IBus modifier states that make a key a shortcut; what the key itself is
// comes from ime/key_kinds.h, on keysyms IBus shares with X.

#include <ibus.h>

namespace ime {

// Ctrl, Alt, Super and the like: a key pressed with one is a shortcut.
constexpr guint CommandMask =
    IBUS_CONTROL_MASK | IBUS_MOD1_MASK | IBUS_MOD4_MASK | IBUS_SUPER_MASK | IBUS_HYPER_MASK | IBUS_META_MASK;

} // namespace ime
