#pragma once

// The on-screen keys as data, on the C++ standard library alone, so that every
// surface reads the same table: the Qt window (key_table.h converts at its
// edge), the Windows window and the web page's data. What a press does and the
// start-up presses are here too, against two small interfaces, so each
// surface gives only its text area and its keys.

#include "aksara/inventory.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace keyboard {

// clang-format off
enum class Key : std::uint8_t {
    btCek, btYar, btSad, btA, btI, btU, btAE, btO, btE, btEU,
    btKa, btQa, btGa, btNga, btCa, btJa, btZa, btNya, btTa, btDa,
    btNa, btPa, btFa, btVa, btBa, btMa, btYa, btRa, btLa, btWa,
    btSa, btXa, btHa, btKal, btKra, btiKu, btPI, btPU, btPAE, btPO,
    btPE, btPEU, btEh, btKha, btSya, btSap, btHij, btDua, btTil, btOpa,
    btLim, btGen, btTuj, btDal, btSal, btSpasi,
};
// clang-format on
constexpr std::size_t KeyCount = 56;

enum class Handler : std::uint8_t { TntButtonClick, btAClick, btIClick };

// How the caption reads after a press.
enum class CaptionStyle : std::uint8_t {
    Glyph,       // "Ka/" + glyph
    SpacedGlyph, // "PI/ " + glyph: a combining sign gets a space to lean on
    Fixed,       // never changes (the space key)
};

struct KeyRow {
    Key key;
    const char* name;    // control name, e.g. "btKa"
    const char* caption; // design caption, e.g. "Ka"
    char16_t codeUnit;   // what a press appends: the inventory row's code
    CaptionStyle style;
    Handler handler;
    const char* charName; // the Unicode name of codeUnit: the inventory row's name

    constexpr bool MovesFocus() const { return handler == Handler::TntButtonClick; }
};

// The names the rows are written in.
namespace rows {
constexpr auto Glyph = CaptionStyle::Glyph;
constexpr auto SpacedGlyph = CaptionStyle::SpacedGlyph;
constexpr auto Fixed = CaptionStyle::Fixed;
constexpr auto TntButtonClick = Handler::TntButtonClick;
constexpr auto btAClick = Handler::btAClick;
constexpr auto btIClick = Handler::btIClick;
constexpr auto Final = aksara::Role::Final;
constexpr auto Vowel = aksara::Role::Vowel;
constexpr auto Consonant = aksara::Role::Consonant;
constexpr auto Medial = aksara::Role::Medial;
constexpr auto VowelSign = aksara::Role::VowelSign;
constexpr auto Killer = aksara::Role::Killer;
constexpr auto Digit = aksara::Role::Digit;

constexpr const aksara::Letter& Letter(aksara::Role role, std::u16string_view latin) {
    return aksara::ModernLetter(role, latin);
}

// A key writes one letter of the inventory, and is named as the letter is.
constexpr KeyRow Row(Key key, const char* name, const char* caption, const aksara::Letter& letter,
                     CaptionStyle style, Handler handler) {
    return {key, name, caption, letter.code, style, handler, letter.name};
}

// Each key by the letter it writes, its role and Latin reading as the
// inventory lists them; the space is the one key outside the block.
// clang-format off
inline constexpr std::array<KeyRow, KeyCount> KeyRows = {{
    Row(Key::btCek, "btCek", "Cek", Letter(Final, u"ng"), SpacedGlyph, TntButtonClick),
    Row(Key::btYar, "btYar", "Yar", Letter(Final, u"r"), SpacedGlyph, TntButtonClick),
    Row(Key::btSad, "btSad", "Sad", Letter(Final, u"h"), SpacedGlyph, TntButtonClick),
    Row(Key::btA, "btA", "A", Letter(Vowel, u"a"), Glyph, btAClick),
    Row(Key::btI, "btI", "I", Letter(Vowel, u"i"), Glyph, btIClick),
    Row(Key::btU, "btU", "U", Letter(Vowel, u"u"), Glyph, TntButtonClick),
    Row(Key::btAE, "btAE", "AE", Letter(Vowel, u"é"), Glyph, TntButtonClick),
    Row(Key::btO, "btO", "O", Letter(Vowel, u"o"), Glyph, TntButtonClick),
    Row(Key::btE, "btE", "E", Letter(Vowel, u"e"), Glyph, TntButtonClick),
    Row(Key::btEU, "btEU", "EU", Letter(Vowel, u"eu"), Glyph, TntButtonClick),
    Row(Key::btKa, "btKa", "Ka", Letter(Consonant, u"k"), Glyph, TntButtonClick),
    Row(Key::btQa, "btQa", "Qa", Letter(Consonant, u"q"), Glyph, TntButtonClick),
    Row(Key::btGa, "btGa", "Ga", Letter(Consonant, u"g"), Glyph, TntButtonClick),
    Row(Key::btNga, "btNga", "Nga", Letter(Consonant, u"ng"), Glyph, TntButtonClick),
    Row(Key::btCa, "btCa", "Ca", Letter(Consonant, u"c"), Glyph, TntButtonClick),
    Row(Key::btJa, "btJa", "Ja", Letter(Consonant, u"j"), Glyph, TntButtonClick),
    Row(Key::btZa, "btZa", "Za", Letter(Consonant, u"z"), Glyph, TntButtonClick),
    Row(Key::btNya, "btNya", "Nya", Letter(Consonant, u"ny"), Glyph, TntButtonClick),
    Row(Key::btTa, "btTa", "Ta", Letter(Consonant, u"t"), Glyph, TntButtonClick),
    Row(Key::btDa, "btDa", "Da", Letter(Consonant, u"d"), Glyph, TntButtonClick),
    Row(Key::btNa, "btNa", "Na", Letter(Consonant, u"n"), Glyph, TntButtonClick),
    Row(Key::btPa, "btPa", "Pa", Letter(Consonant, u"p"), Glyph, TntButtonClick),
    Row(Key::btFa, "btFa", "Fa", Letter(Consonant, u"f"), Glyph, TntButtonClick),
    Row(Key::btVa, "btVa", "Va", Letter(Consonant, u"v"), Glyph, TntButtonClick),
    Row(Key::btBa, "btBa", "Ba", Letter(Consonant, u"b"), Glyph, TntButtonClick),
    Row(Key::btMa, "btMa", "Ma", Letter(Consonant, u"m"), Glyph, TntButtonClick),
    Row(Key::btYa, "btYa", "Ya", Letter(Consonant, u"y"), Glyph, TntButtonClick),
    Row(Key::btRa, "btRa", "Ra", Letter(Consonant, u"r"), Glyph, TntButtonClick),
    Row(Key::btLa, "btLa", "La", Letter(Consonant, u"l"), Glyph, TntButtonClick),
    Row(Key::btWa, "btWa", "Wa", Letter(Consonant, u"w"), Glyph, TntButtonClick),
    Row(Key::btSa, "btSa", "Sa", Letter(Consonant, u"s"), Glyph, TntButtonClick),
    Row(Key::btXa, "btXa", "Xa", Letter(Consonant, u"x"), Glyph, TntButtonClick),
    Row(Key::btHa, "btHa", "Ha", Letter(Consonant, u"h"), Glyph, TntButtonClick),
    Row(Key::btKal, "btKal", "Kal", Letter(Medial, u"y"), SpacedGlyph, TntButtonClick),
    Row(Key::btKra, "btKra", "Kra", Letter(Medial, u"r"), SpacedGlyph, TntButtonClick),
    Row(Key::btiKu, "btiKu", "iKu", Letter(Medial, u"l"), SpacedGlyph, TntButtonClick),
    Row(Key::btPI, "btPI", "PI", Letter(VowelSign, u"i"), SpacedGlyph, TntButtonClick),
    Row(Key::btPU, "btPU", "PU", Letter(VowelSign, u"u"), SpacedGlyph, TntButtonClick),
    Row(Key::btPAE, "btPAE", "PAE", Letter(VowelSign, u"é"), SpacedGlyph, TntButtonClick),
    Row(Key::btPO, "btPO", "PO", Letter(VowelSign, u"o"), SpacedGlyph, TntButtonClick),
    Row(Key::btPE, "btPE", "PE", Letter(VowelSign, u"e"), SpacedGlyph, TntButtonClick),
    Row(Key::btPEU, "btPEU", "PEU", Letter(VowelSign, u"eu"), SpacedGlyph, TntButtonClick),
    Row(Key::btEh, "btEh", "Eh", Letter(Killer, u""), Glyph, TntButtonClick),
    Row(Key::btKha, "btKha", "Kha", Letter(Consonant, u"kh"), Glyph, TntButtonClick),
    Row(Key::btSya, "btSya", "Sya", Letter(Consonant, u"sy"), Glyph, TntButtonClick),
    Row(Key::btSap, "btSap", "0", Letter(Digit, u"0"), Glyph, TntButtonClick),
    Row(Key::btHij, "btHij", "1", Letter(Digit, u"1"), Glyph, TntButtonClick),
    Row(Key::btDua, "btDua", "2", Letter(Digit, u"2"), Glyph, TntButtonClick),
    Row(Key::btTil, "btTil", "3", Letter(Digit, u"3"), Glyph, TntButtonClick),
    Row(Key::btOpa, "btOpa", "4", Letter(Digit, u"4"), Glyph, TntButtonClick),
    Row(Key::btLim, "btLim", "5", Letter(Digit, u"5"), Glyph, TntButtonClick),
    Row(Key::btGen, "btGen", "6", Letter(Digit, u"6"), Glyph, TntButtonClick),
    Row(Key::btTuj, "btTuj", "7", Letter(Digit, u"7"), Glyph, TntButtonClick),
    Row(Key::btDal, "btDal", "8", Letter(Digit, u"8"), Glyph, TntButtonClick),
    Row(Key::btSal, "btSal", "9", Letter(Digit, u"9"), Glyph, TntButtonClick),
    {Key::btSpasi, "btSpasi", "Spasi", 0x0020, Fixed, TntButtonClick, "SPACE"},
}};
// clang-format on

} // namespace rows
using rows::KeyRows;

// Looking a key up by its enum value only works while rows stay in enum order.
constexpr bool RowsInKeyOrder() {
    for (std::size_t i = 0; i < KeyRows.size(); ++i) {
        if (static_cast<std::size_t>(KeyRows[i].key) != i) {
            return false;
        }
    }
    return true;
}
static_assert(RowsInKeyOrder(), "KeyRows must follow the order of Key");

constexpr const KeyRow& RowOf(Key key) {
    return KeyRows[static_cast<std::size_t>(key)];
}

// The caption before the glyph: "Ka/", "PI/ "; empty for the space key.
std::u16string CaptionPrefix(const KeyRow& row);
// The caption after a press: the prefix followed by the glyph.
std::u16string PressedCaption(const KeyRow& row);
// "U+1B8A": how the code unit is named to a person.
std::u16string CodePoint(const KeyRow& row);

// Parks the caret past any real text; the text area clamps it to the end.
constexpr int CaretAtEnd = 2147483647;

// The text area, as far as a press needs it.
class KeyText {
public:
    virtual ~KeyText() = default;
    // Adds to the very end of the text.
    virtual void Append(std::u16string_view tail) = 0;
    virtual void SetFocus() = 0;
    virtual void SetSelStart(int position) = 0;
};

// The keys, as far as a press and the start-up need them.
class KeyButtons {
public:
    virtual ~KeyButtons() = default;
    virtual void SetCaption(Key key, std::u16string_view caption) = 0;
    // Raises the key's click, which runs the key's own handler.
    virtual void Click(Key key) = 0;
    // Whether a press may move the focus. Clear until the window can take
    // focus: focusing a control of a window that is not yet shown is an error.
    virtual bool FormReady() const = 0;
    virtual void SetFormReady(bool ready) = 0;
};

// The work of TntButtonClick, btAClick and btIClick for one key.
void PressKey(const KeyRow& row, KeyButtons& keys, KeyText& text);

constexpr std::size_t StartupPressCount = 70;
// The line break goes in after this many presses.
constexpr std::size_t StartupLineBreakAfter = 26;
extern const std::array<Key, StartupPressCount> StartupPresses;

// Seeds every glyph key's caption and a two-line sample text while the window
// is still hidden, clearing FormReady around the presses.
void StartUp(KeyButtons& keys, KeyText& text);

} // namespace keyboard
