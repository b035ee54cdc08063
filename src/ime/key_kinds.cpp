/*
 * Sorts X keysyms against fixed tables, with no state kept between calls; KeyOf tests modifiers
 * through IsModifier, but a caret move gets no kind of its own, so callers ask IsCaretMove for
 * that.
 */
#include "key_kinds.h"

#include <algorithm>
#include <iterator>

namespace ime {
namespace {

struct KeyRange {
    std::uint32_t first, last;
};
// Both ends of a range count: 0xffe1 and 0xffee are modifiers, 0xffef is not.
const KeyRange ModifierKeys[] = {
    {0xffe1, 0xffee}, // Shift_L to Hyper_R
    {0xfe01, 0xfe0f}, // ISO_Lock to ISO_Last_Group_Lock
    {0xff7e, 0xff7f}, // Mode_switch, Num_Lock
};

const std::uint32_t CaretMoves[] = {
    0xff51, 0xff53, 0xff52, 0xff54, // Left, Right, Up, Down
    0xff50, 0xff57, 0xff55, 0xff56, // Home, End, Page_Up, Page_Down
    0xff96, 0xff98, 0xff97, 0xff99, // KP_Left, KP_Right, KP_Up, KP_Down
    0xff95, 0xff9c,                 // KP_Home, KP_End
};

const std::uint32_t BackSpaceKey = 0xff08;
const std::uint32_t EscapeKey = 0xff1b;

} // namespace

bool IsModifier(std::uint32_t keysym) {
    return std::any_of(std::begin(ModifierKeys), std::end(ModifierKeys),
                       [keysym](const KeyRange& r) { return keysym >= r.first && keysym <= r.last; });
}

bool IsCaretMove(std::uint32_t keysym) {
    return std::find(std::begin(CaretMoves), std::end(CaretMoves), keysym) != std::end(CaretMoves);
}

Key KeyOf(std::uint32_t keysym, bool command, char32_t c) {
    Key key;
    // The kind ignores it: Ctrl+A is still a Character, so callers must test both.
    key.command = command;
    if (keysym == BackSpaceKey) {
        key.kind = Key::Kind::Backspace;
    } else if (keysym == EscapeKey) {
        key.kind = Key::Kind::Escape;
    } else if (IsModifier(keysym)) {
        key.kind = Key::Kind::Modifier;
    } else if (c >= 0x20 && c != 0x7F) {
        key.kind = Key::Kind::Character;
        key.character = c;
    }
    // Return, with c = 0x0D, matches no branch and keeps the kind Key starts with.
    return key;
}

} // namespace ime
