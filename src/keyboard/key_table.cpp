/*
 * Builds the Qt key table from KeyRows at compile time, and wraps the standard-library caption and
 * press rules so that they work on Qt types.
 */
#include "key_table.h"

#include "qt_edge.h"

#include <utility>

namespace keyboard {

namespace {
template <std::size_t... I> constexpr std::array<TKeyDef, KeyCount> Wrap(std::index_sequence<I...>) {
    return {{TKeyDef{KeyRows[I]}...}};
}
} // namespace

constexpr std::array<TKeyDef, KeyCount> KeyTable = Wrap(std::make_index_sequence<KeyCount>{});

// The qualified name is needed: unqualified, it would find this member, which takes no argument.
QString TKeyDef::CaptionPrefix() const {
    return ToQString(keyboard::CaptionPrefix(*this));
}

QString TKeyDef::PressedCaption() const {
    return ToQString(keyboard::PressedCaption(*this));
}

QString TKeyDef::CodePoint() const {
    return ToQString(keyboard::CodePoint(*this));
}

void Press(const TKeyDef& def, KeyPad& keys, TextArea& text) {
    ButtonsEdge buttons(keys);
    TextEdge edge(text);
    PressKey(def, buttons, edge);
}

} // namespace keyboard
