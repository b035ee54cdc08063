/*
 * Lays the window out as constant rows and turns a row into what its control needs. Name, Caption
 * and OnClick branch on the row's class: a key row holds only its place and its key and looks the
 * rest up in the key table, while the other rows carry their own words and handlers. FontFor turns
 * a row's font choice into a font. PlaceOnScreen stands apart from the table and is plain
 * arithmetic on two rectangles.
 */
#include "design.h"

#include "fonts.h"
#include "main_window.h"

#include <algorithm>

namespace {

using keyboard::Key;

// The values follow the order of ControlDef's fields. The null name, caption and handler of a key
// row are not read: the accessors see TTntButton and go to the key table instead.
ControlDef KeyRow(Key key, int left, int top, int width, int height) {
    return {ControlClass::TTntButton,
            QRect(left, top, width, height),
            key,
            nullptr,
            nullptr,
            nullptr,
            ControlFont::Key,
            nullptr};
}

// Key{} only fills the field, as a memo row has no key and the accessors do not look one up for
// it. Its null caption and handler make Caption() empty and OnClick() null.
ControlDef MemoRow(const char* name, int left, int top, int width, int height, const char* accessibleName) {
    return {ControlClass::TTntMemo,
            QRect(left, top, width, height),
            Key{},
            name,
            nullptr,
            nullptr,
            ControlFont::Memo,
            accessibleName};
}

// The caption has to be marked with QT_TRANSLATE_NOOP in the "TForm1" context, since Caption()
// looks it up through TForm1::tr. A bare literal would not be collected for translation and would
// stay English.
ControlDef ButtonRow(const char* name, int left, int top, int width, int height, const char* caption,
                     ClickHandler onClick, ControlFont font, const char* accessibleName) {
    return {ControlClass::TButton, QRect(left, top, width, height), Key{}, name, caption, onClick, font,
            accessibleName};
}

// The key table names its handlers by an enumerator, and this is where one becomes a member
// function of the form. With no default label, a compiler that warns about unhandled enumerators
// can point out a new one.
ClickHandler HandlerFor(keyboard::Handler handler) {
    switch (handler) {
    case keyboard::Handler::btAClick:
        return &TForm1::btAClick;
    case keyboard::Handler::btIClick:
        return &TForm1::btIClick;
    case keyboard::Handler::TntButtonClick:
        break;
    }
    // Outside the switch, so a value that matches no case still gets a handler rather than running
    // off the end.
    return &TForm1::TntButtonClick;
}

} // namespace

// clang-format off
const std::array<ControlDef, 60> ControlTable = {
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
    ButtonRow("btKlip", 928, 440, 89, 65, QT_TRANSLATE_NOOP("TForm1", "Copy to Clipboard"), &TForm1::btKlipClick,
              ControlFont::Window, QT_TRANSLATE_NOOP("TForm1", "Copy the whole text to the clipboard")),
    ButtonRow("Button1", 976, 0, 49, 25, QT_TRANSLATE_NOOP("TForm1", "About"), &TForm1::Button1Click,
              ControlFont::About, QT_TRANSLATE_NOOP("TForm1", "About Merolipa")),
    ButtonRow("Button2", 632, 0, 65, 25, QT_TRANSLATE_NOOP("TForm1", "CLEAR"), &TForm1::Button2Click,
              ControlFont::Key, QT_TRANSLATE_NOOP("TForm1", "Clear the text")),
};
// clang-format on

QString ControlDef::Name() const {
    // Only a key row may use its key here; for the others it is the filler Key{}, and a lookup
    // would give an unrelated name.
    return QString::fromLatin1(cls == ControlClass::TTntButton ? keyboard::KeyDef(key).name : name);
}

// A key's caption is taken from the key table as it is, untranslated; a button's is translated; a
// memo has none and gets an empty string.
QString ControlDef::Caption() const {
    switch (cls) {
    case ControlClass::TTntButton:
        return QString::fromLatin1(keyboard::KeyDef(key).caption);
    case ControlClass::TButton:
        // Translated at each call, because the table keeps only the English source: the result
        // follows the translator installed at that moment.
        return TForm1::tr(caption);
    case ControlClass::TTntMemo:
        break;
    }
    return {};
}

// Null for the memo row, so a caller has to test the result before connecting it.
ClickHandler ControlDef::OnClick() const {
    return cls == ControlClass::TTntButton ? HandlerFor(keyboard::KeyDef(key).handler) : onClick;
}

// Window leaves the switch and shares the last return with any value that is not an enumerator.
QFont FontFor(ControlFont font) {
    switch (font) {
    case ControlFont::Window:
        break;
    case ControlFont::Key:
        return DesignFont("Sundanese Unicode", 19);
    case ControlFont::Memo:
        return DesignFont("Sundanese Unicode", 32);
    case ControlFont::About:
        return DesignFont("MS Sans Serif", 13, true);
    }
    return WindowFont();
}

// A design of 1025 by 600 at (400, 300), on an available area of 1280 by 680 at (0, 40), keeps its
// size and moves to (255, 120): the greatest x is 0 + 1280 - 1025 and the greatest y is 40 + 680 -
// 600.
QRect PlaceOnScreen(const QRect& design, const QRect& available) {
    // Moved first, shrunk only where moving cannot make it fit.
    const QSize size = design.size().boundedTo(available.size());
    // The size is bounded first, so the upper limit cannot fall below the lower one, which
    // std::clamp requires. The edge is left() + width() because QRect::right() is one less.
    const int x =
        std::clamp(design.x(), available.left(), available.left() + available.width() - size.width());
    const int y =
        std::clamp(design.y(), available.top(), available.top() + available.height() - size.height());
    return QRect(QPoint(x, y), size);
}
