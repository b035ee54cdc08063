// The keyboard core's answers, printed: every key's pressed caption and code
// point, every row of the design, and the text, captions and focus calls of
// the start-up presses and of a press before and after FormReady. Built for
// Linux and for Windows, the two outputs must be the same bytes
// (tests/windows/run); keyboard_test checks the same rules' values.

#include "keyboard/keys.h"
#include "keyboard/layout.h"
#include "text_io/utf.h"

#include <cstdio>
#include <string>

namespace {

std::string out;

void Put(std::u16string_view text) {
    text_io::AppendUtf8(text, out);
}

class Text : public keyboard::KeyText {
public:
    std::u16string text;
    void Append(std::u16string_view tail) override { text += tail; }
    void SetFocus() override { out += " focus"; }
    void SetSelStart(int position) override { out += " caret " + std::to_string(position); }
};

class Keys : public keyboard::KeyButtons {
public:
    explicit Keys(Text& text)
        : text_(text) {}
    std::u16string captions[keyboard::KeyCount];
    bool ready = false;
    void SetCaption(keyboard::Key key, std::u16string_view caption) override {
        captions[std::size_t(key)] = caption;
    }
    void Click(keyboard::Key key) override { keyboard::PressKey(keyboard::RowOf(key), *this, text_); }
    bool FormReady() const override { return ready; }
    void SetFormReady(bool on) override { ready = on; }

private:
    Text& text_;
};

} // namespace

int main() {
    for (const keyboard::KeyRow& row : keyboard::KeyRows) {
        out += row.name;
        out += ' ';
        Put(keyboard::PressedCaption(row));
        out += ' ';
        Put(keyboard::CodePoint(row));
        out += row.MovesFocus() ? " moves\n" : " keeps\n";
    }
    for (const ControlRow& row : ControlRows) {
        out += std::string(row.Name()) + ' ' + std::to_string(row.left) + ' ' + std::to_string(row.top) +
               ' ' + std::to_string(row.width) + ' ' + std::to_string(row.height) + '\n';
    }
    Text text;
    Keys keys(text);
    out += "start-up:";
    keyboard::StartUp(keys, text);
    out += keys.ready ? " ready\n" : " not ready\n";
    Put(text.text);
    out += '\n';
    for (const std::u16string& caption : keys.captions) {
        Put(caption);
        out += '|';
    }
    out += "\npresses:";
    for (const keyboard::Key key : {keyboard::Key::btKa, keyboard::Key::btA, keyboard::Key::btI,
                                    keyboard::Key::btSpasi, keyboard::Key::btPI}) {
        keys.Click(key);
    }
    out += '\n';
    Put(text.text.substr(text.text.size() - 5));
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
}
