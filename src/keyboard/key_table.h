#pragma once

// The key table as the Qt window reads it: the rows of keys.h with their
// captions as QString, the text area's own UTF-16 type, so a whole-text read
// shares the buffer instead of copying it. Nothing here includes Qt Widgets,
// so the rules are tested against plain fakes.

#include "keys.h"

#include <QString>
#include <array>

namespace keyboard {

struct TKeyDef : KeyRow {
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

// The work of TntButtonClick, btAClick and btIClick for one key: PressKey,
// through the two interfaces above.
void Press(const TKeyDef& def, KeyPad& keys, TextArea& text);

} // namespace keyboard
