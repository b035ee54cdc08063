/*
 * Sorts a raw key value and its state bits into the Key the composer takes, and answers on its own
 * whether a key is a modifier or moves the caret. KeyOf tests Backspace, Escape and the modifiers
 * by key value first, and looks at the character only for what is left.
 */
#include "ibus_keys.h"

#include <algorithm>
#include <iterator>

namespace ime {
namespace {

// Keys that only modify the next one, so a word stays open across them.
struct KeyRange {
    guint first, last;
};
const KeyRange ModifierKeys[] = {
    {IBUS_KEY_Shift_L, IBUS_KEY_Hyper_R},
    {IBUS_KEY_ISO_Lock, IBUS_KEY_ISO_Last_Group_Lock},
    {IBUS_KEY_Mode_switch, IBUS_KEY_Num_Lock},
};

// Keys that move the caret and, without Shift, leave nothing selected.
const guint CaretMoves[] = {
    IBUS_KEY_Left,  IBUS_KEY_Right,   IBUS_KEY_Up,        IBUS_KEY_Down,    IBUS_KEY_Home,
    IBUS_KEY_End,   IBUS_KEY_Page_Up, IBUS_KEY_Page_Down, IBUS_KEY_KP_Left, IBUS_KEY_KP_Right,
    IBUS_KEY_KP_Up, IBUS_KEY_KP_Down, IBUS_KEY_KP_Home,   IBUS_KEY_KP_End,
};

} // namespace

bool IsModifier(guint keyval) {
    for (const KeyRange& range : ModifierKeys) {
        if (keyval >= range.first && keyval <= range.last) {
            return true;
        }
    }
    return false;
}

// Looks at the key value alone: the caller must check Shift itself, since with it the same keys
// select text.
bool IsCaretMove(guint keyval) {
    return std::find(std::begin(CaretMoves), std::end(CaretMoves), keyval) != std::end(CaretMoves);
}

Key KeyOf(guint keyval, guint state, gunichar c) {
    Key key;
    // Set before the early returns, so that Ctrl+Backspace comes out as a Backspace with command
    // true.
    key.command = (state & CommandMask) != 0;
    if (keyval == IBUS_KEY_BackSpace) {
        key.kind = Key::Kind::Backspace;
        return key;
    }
    if (keyval == IBUS_KEY_Escape) {
        key.kind = Key::Kind::Escape;
        return key;
    }
    if (IsModifier(keyval)) {
        key.kind = Key::Kind::Modifier;
        return key;
    }
    // Return (0x0D) and Left (0) fail this test and keep the kind a Key starts with.
    if (c >= 0x20 && c != 0x7F) {
        key.kind = Key::Kind::Character;
        key.character = c;
    }
    return key;
}

} // namespace ime
