#pragma once

// The Qt interfaces of key_table.h seen as the standard library's of keys.h,
// so the press and the start-up run the one rule.

#include "key_table.h"

namespace keyboard {

inline QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

class TextEdge : public KeyText {
public:
    explicit TextEdge(TextArea& text)
        : text_(text) {}
    void Append(std::u16string_view tail) override { text_.Append(ToQString(tail)); }
    void SetFocus() override { text_.SetFocus(); }
    void SetSelStart(int position) override { text_.SetSelStart(position); }

private:
    TextArea& text_;
};

class ButtonsEdge : public KeyButtons {
public:
    explicit ButtonsEdge(KeyPad& keys)
        : keys_(keys) {}
    void SetCaption(Key key, std::u16string_view caption) override {
        keys_.SetCaption(key, ToQString(caption));
    }
    void Click(Key key) override { keys_.Click(key); }
    bool FormReady() const override { return keys_.FormReady; }
    void SetFormReady(bool ready) override { keys_.FormReady = ready; }

private:
    KeyPad& keys_;
};

} // namespace keyboard
