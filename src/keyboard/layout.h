#pragma once

// The window's design: its 60 controls as rows of data, in creation order,
// which is the tab order, with their places in client pixels and their fonts.
// On the standard library, so the Qt window (src/window/design.h) and the
// Windows window build the same controls from the same rows.

#include "keys.h"

#include <array>

// Words the window shows, marked for the translations (lupdate reads this
// file); Qt's own macro where Qt is, the words themselves elsewhere.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, text) text
#endif

enum class ControlClass { TTntButton, TTntMemo, TButton };

enum class ControlFont {
    Window, // "MS Sans Serif", 11 px
    Key,    // "Sundanese Unicode", 19 px
    Memo,   // "Sundanese Unicode", 32 px
    About,  // "MS Sans Serif", 13 px bold
};

// One row of the design. A key's name and caption come from the key table.
// Words are English, translated where they are shown.
struct ControlRow {
    ControlClass cls;
    int left, top, width, height;
    keyboard::Key key;   // TTntButton rows
    const char* name;    // other rows
    const char* caption; // TButton rows
    ControlFont font;
    const char* accessibleName; // other rows; a key is named by its character

    constexpr const char* Name() const {
        return cls == ControlClass::TTntButton ? keyboard::RowOf(key).name : name;
    }
};

constexpr std::size_t ControlCount = 60;
// The area the controls cover; a smaller window scrolls.
constexpr int DesignWidth = 1025;
constexpr int DesignHeight = 537;
// Where the window's frame goes, and its outer size, the frame included.
constexpr int WindowLeft = 47;
constexpr int WindowTop = 158;
constexpr int OuterWidth = 1083;
constexpr int OuterHeight = 588;

// The text's sizes in pixels, stepped through by Ctrl+plus and Ctrl+minus:
// about half to four times the design's. The page scales its own by the same
// ratios.
inline constexpr int TextSizeSteps[] = {16, 20, 24, 28, 32, 40, 48, 56, 64, 80, 96, 112, 128};
inline constexpr int DesignedTextSize = 32;

namespace layout_rows {
using keyboard::Key;

constexpr ControlRow KeyRow(Key key, int left, int top, int width, int height) {
    return {ControlClass::TTntButton, left,   top, width, height, key, nullptr, nullptr,
            ControlFont::Key,         nullptr};
}

constexpr ControlRow MemoRow(const char* name, int left, int top, int width, int height,
                             const char* accessibleName) {
    return {ControlClass::TTntMemo, left,          top, width, height, Key{}, name, nullptr,
            ControlFont::Memo,      accessibleName};
}

constexpr ControlRow ButtonRow(const char* name, int left, int top, int width, int height,
                               const char* caption, ControlFont font, const char* accessibleName) {
    return {ControlClass::TButton, left, top, width, height, Key{}, name, caption, font, accessibleName};
}

// clang-format off
inline constexpr std::array<ControlRow, ControlCount> ControlRows = {{
    KeyRow(Key::btGa, 448, 376, 89, 41),
    KeyRow(Key::btQa, 32, 328, 89, 41),
    KeyRow(Key::btKa, 736, 376, 89, 41),
    KeyRow(Key::btZa, 112, 424, 89, 41),
    KeyRow(Key::btJa, 640, 376, 89, 41),
    KeyRow(Key::btCa, 304, 424, 89, 41),
    KeyRow(Key::btNga, 288, 280, 89, 41),
    KeyRow(Key::btU, 592, 328, 89, 41),
    KeyRow(Key::btI, 688, 328, 81, 41),
    KeyRow(Key::btA, 64, 376, 89, 41),
    KeyRow(Key::btEU, 440, 280, 57, 41),
    KeyRow(Key::btE, 224, 328, 73, 41),
    KeyRow(Key::btO, 776, 328, 81, 41),
    KeyRow(Key::btAE, 384, 280, 49, 41),
    MemoRow("TntMemo1", 32, 24, 665, 241, QT_TRANSLATE_NOOP("TForm1", "Sundanese text")),
    KeyRow(Key::btDa, 256, 376, 89, 41),
    KeyRow(Key::btTa, 400, 328, 89, 41),
    KeyRow(Key::btNya, 504, 280, 89, 41),
    KeyRow(Key::btVa, 400, 424, 89, 41),
    KeyRow(Key::btFa, 352, 376, 89, 41),
    KeyRow(Key::btPa, 864, 328, 89, 41),
    KeyRow(Key::btNa, 592, 424, 89, 41),
    KeyRow(Key::btYa, 496, 328, 89, 41),
    KeyRow(Key::btMa, 688, 424, 89, 41),
    KeyRow(Key::btBa, 496, 424, 89, 41),
    KeyRow(Key::btSa, 160, 376, 89, 41),
    KeyRow(Key::btWa, 128, 328, 89, 41),
    KeyRow(Key::btLa, 832, 376, 89, 41),
    KeyRow(Key::btRa, 304, 328, 89, 41),
    KeyRow(Key::btKha, 792, 184, 89, 36),
    KeyRow(Key::btHa, 544, 376, 89, 41),
    KeyRow(Key::btXa, 208, 424, 89, 41),
    KeyRow(Key::btSad, 704, 104, 89, 41),
    KeyRow(Key::btYar, 704, 144, 89, 41),
    KeyRow(Key::btCek, 704, 184, 89, 41),
    KeyRow(Key::btSya, 792, 224, 89, 33),
    KeyRow(Key::btiKu, 704, 216, 89, 41),
    KeyRow(Key::btKra, 704, 64, 89, 41),
    KeyRow(Key::btKal, 704, 24, 89, 41),
    KeyRow(Key::btPAE, 304, 472, 89, 41),
    KeyRow(Key::btPU, 208, 472, 89, 41),
    KeyRow(Key::btPI, 112, 472, 89, 41),
    KeyRow(Key::btPEU, 688, 472, 89, 41),
    KeyRow(Key::btPE, 592, 472, 89, 41),
    KeyRow(Key::btPO, 496, 472, 89, 41),
    KeyRow(Key::btEh, 8, 280, 57, 41),
    KeyRow(Key::btHij, 864, 48, 41, 41),
    KeyRow(Key::btDua, 904, 48, 41, 41),
    KeyRow(Key::btTil, 944, 48, 41, 41),
    KeyRow(Key::btOpa, 864, 88, 41, 41),
    KeyRow(Key::btLim, 904, 88, 41, 41),
    KeyRow(Key::btGen, 944, 88, 41, 41),
    KeyRow(Key::btTuj, 864, 128, 41, 41),
    KeyRow(Key::btDal, 904, 128, 41, 41),
    KeyRow(Key::btSal, 944, 128, 41, 41),
    KeyRow(Key::btSap, 904, 168, 41, 41),
    KeyRow(Key::btSpasi, 400, 472, 89, 65),
    ButtonRow("btKlip", 928, 440, 89, 65, QT_TRANSLATE_NOOP("TForm1", "Copy to Clipboard"), ControlFont::Window,
              QT_TRANSLATE_NOOP("TForm1", "Copy the whole text to the clipboard")),
    ButtonRow("Button1", 976, 0, 49, 25, QT_TRANSLATE_NOOP("TForm1", "About"), ControlFont::About,
              QT_TRANSLATE_NOOP("TForm1", "About Merolipa")),
    ButtonRow("Button2", 632, 0, 65, 25, QT_TRANSLATE_NOOP("TForm1", "CLEAR"), ControlFont::Key,
              QT_TRANSLATE_NOOP("TForm1", "Clear the text")),
}};
// clang-format on

} // namespace layout_rows
using layout_rows::ControlRows;

// The window's caption and the words of its boxes, in English as the code is
// written; each surface shows them in its language.
inline constexpr const char* WindowCaption =
    QT_TRANSLATE_NOOP("TForm1", "Merolipa Editor version 1.0 Beta, August 2011, by the Merolipa developers");
inline constexpr const char* AboutText = QT_TRANSLATE_NOOP(
    "TForm1", "Merolipa Editor version 1.0 Beta by the Merolipa developers, contact e-mail: "
              "merolipa@example.org. To show Sundanese characters, please download and "
              "install a Sundanese Unicode TTF font first.");
inline constexpr const char* CopiedMessage = QT_TRANSLATE_NOOP("TForm1", "Copied to the clipboard");
inline constexpr const char* NotCopiedMessage =
    QT_TRANSLATE_NOOP("TForm1", "The text was not copied to the clipboard");
inline constexpr const char* ReadingCopiedMessage =
    QT_TRANSLATE_NOOP("TForm1", "Latin reading copied to the clipboard");
inline constexpr const char* NothingToCopyMessage = QT_TRANSLATE_NOOP("TForm1", "There is no text to copy");
