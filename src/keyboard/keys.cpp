/*
 * Holds the one rule for what a press does, the captions it leaves on the key, and the start-up
 * built out of presses. StartUp clicks through StartupPresses with FormReady off, so a click that
 * reaches PressKey sets the caption and appends the code unit but leaves the focus alone. As a
 * press only appends, the order of StartupPresses is the order of the sample text.
 */
#include "keys.h"

namespace keyboard {

std::u16string CaptionPrefix(const KeyRow& row) {
    std::u16string prefix(row.caption, row.caption + std::char_traits<char>::length(row.caption));
    switch (row.style) {
    case CaptionStyle::Glyph:
        return prefix + u'/';
    case CaptionStyle::SpacedGlyph:
        return prefix + u"/ ";
    case CaptionStyle::Fixed:
        break;
    }
    return {};
}

std::u16string PressedCaption(const KeyRow& row) {
    // A Fixed key has an empty prefix, so without this case its caption would become the bare code
    // unit, a blank for btSpasi.
    if (row.style == CaptionStyle::Fixed) {
        return std::u16string(row.caption, row.caption + std::char_traits<char>::length(row.caption));
    }
    return CaptionPrefix(row) + row.codeUnit;
}

std::u16string CodePoint(const KeyRow& row) {
    constexpr char16_t Hex[] = u"0123456789ABCDEF";
    std::u16string named = u"U+";
    // Four digits, highest first, leading zeros kept: 0x0020 gives 0, 0, 2, 0, so "U+0020".
    for (int shift = 12; shift >= 0; shift -= 4) {
        named += Hex[(row.codeUnit >> shift) & 0xF];
    }
    return named;
}

void PressKey(const KeyRow& row, KeyButtons& keys, KeyText& text) {
    if (row.style != CaptionStyle::Fixed) {
        keys.SetCaption(row.key, PressedCaption(row));
    }
    // The caret and any selection are ignored on purpose: a key always writes at the end.
    text.Append(std::u16string_view(&row.codeUnit, 1));
    // btA and btI leave the focus where it is even when FormReady is set.
    if (row.MovesFocus() && keys.FormReady()) {
        text.SetFocus();
        text.SetSelStart(CaretAtEnd);
    }
}

// clang-format off
const std::array<Key, StartupPressCount> StartupPresses = {
    // One letter for each Latin letter A to Z.
    Key::btA, Key::btBa, Key::btCa, Key::btDa, Key::btE, Key::btFa, Key::btGa, Key::btHa, Key::btI,
    Key::btJa, Key::btKa, Key::btLa, Key::btMa, Key::btNa, Key::btO, Key::btPa, Key::btQa, Key::btRa,
    Key::btSa, Key::btTa, Key::btU, Key::btVa, Key::btWa, Key::btXa, Key::btYa, Key::btZa,
    // Each sign after BA, then the remaining letters and the digits 1 to 9 and 0.
    Key::btBa, Key::btEh, Key::btBa, Key::btKal, Key::btBa, Key::btiKu, Key::btBa, Key::btKra,
    Key::btBa, Key::btKal, Key::btBa, Key::btCek, Key::btBa, Key::btSad, Key::btBa, Key::btYar,
    Key::btBa, Key::btPI, Key::btBa, Key::btPAE, Key::btBa, Key::btPU, Key::btBa, Key::btPE,
    Key::btBa, Key::btPO, Key::btBa, Key::btPEU,
    Key::btEU, Key::btAE, Key::btNga, Key::btNya, Key::btKha, Key::btSya,
    Key::btHij, Key::btDua, Key::btTil, Key::btOpa, Key::btLim, Key::btGen, Key::btTuj, Key::btDal,
    Key::btSal, Key::btSap,
};
// clang-format on

void StartUp(KeyButtons& keys, KeyText& text) {
    keys.SetFormReady(false);
    for (std::size_t i = 0; i < StartupPresses.size(); ++i) {
        // Tested before the click, so the break falls between press 26, btZa, and press 27, btBa.
        if (i == StartupLineBreakAfter) {
            text.Append(u"\r\n");
        }
        keys.Click(StartupPresses[i]);
    }
    keys.SetFormReady(true);
}

} // namespace keyboard
