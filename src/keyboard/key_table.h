#pragma once

// The on-screen keys and what a press does. Text is QString because it is the
// text area's own UTF-16 type: a whole-text read shares the buffer instead of
// copying it, and no conversion stands between a key and the screen. Nothing
// here includes Qt Widgets, so the rules are tested against plain fakes.

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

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

struct TKeyDef {
    Key key;
    const char* name;    // control name, e.g. "btKa"
    const char* caption; // design caption, e.g. "Ka"
    char16_t codeUnit;   // what a press appends: the inventory row's code
    CaptionStyle style;
    Handler handler;
    const char* charName; // the Unicode name of codeUnit: the inventory row's name

    bool MovesFocus() const { return handler == Handler::TntButtonClick; }
    QString CaptionPrefix() const;
    // The caption after a press: the prefix followed by the glyph.
    QString PressedCaption() const;
    // "U+1B8A": how the code unit is named to a person.
    QString CodePoint() const;
};

extern const std::array<TKeyDef, KeyCount> KeyTable;

inline const TKeyDef& KeyDef(Key key) {
    return KeyTable[static_cast<std::size_t>(key)];
}

// The text area, as far as a press needs it.
class TextArea {
public:
    virtual ~TextArea() = default;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
    // Adds to the very end of the text. A text area that can do it without
    // reading its whole text back overrides this.
    virtual void Append(const QString& tail) { SetText(Text() + tail); }
    virtual void SetFocus() = 0;
    virtual void SetSelStart(int position) = 0;
};

// The keys, as far as a press and the start-up need them.
class KeyPad {
public:
    virtual ~KeyPad() = default;
    virtual void SetCaption(Key key, const QString& caption) = 0;
    // Raises the key's click, which runs the key's own handler.
    virtual void Click(Key key) = 0;

    // Whether a press may move the focus. Clear until the window can take
    // focus: focusing a control of a window that is not yet shown is an error.
    bool FormReady = false;
};

// Parks the caret past any real text; the text area clamps it to the end.
constexpr int CaretAtEnd = 2147483647;

// The work of TntButtonClick, btAClick and btIClick for one key.
void Press(const TKeyDef& def, KeyPad& keys, TextArea& text);

} // namespace keyboard
