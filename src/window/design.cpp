/*
 * Turns the layout's rows into the table of controls the window is designed from, and answers what
 * a row means in Qt's terms. FromRow binds a plain button to its handler by name while the table
 * is built; a key's name, caption and handler are looked up in the key table when asked for,
 * through the row's key. The font and screen placement functions work apart from the table.
 */
#include "design.h"

#include "fonts.h"
#include "main_window.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

ClickHandler HandlerFor(keyboard::Handler handler) {
    switch (handler) {
    case keyboard::Handler::btAClick:
        return &TForm1::btAClick;
    case keyboard::Handler::btIClick:
        return &TForm1::btIClick;
    case keyboard::Handler::TntButtonClick:
        break;
    }
    return &TForm1::TntButtonClick;
}

// The three buttons' handlers, by the buttons' names.
struct ButtonHandler {
    const char* name;
    ClickHandler onClick;
};
const ButtonHandler ButtonHandlers[] = {
    {"btKlip", &TForm1::btKlipClick},
    {"Button1", &TForm1::Button1Click},
    {"Button2", &TForm1::Button2Click},
};

ControlDef FromRow(const ControlRow& row) {
    ClickHandler onClick = nullptr;
    for (const ButtonHandler& button : ButtonHandlers) {
        // The class is tested first, so strcmp sees the names of plain buttons alone. A row that
        // matches no entry keeps a null handler.
        if (row.cls == ControlClass::TButton && std::strcmp(button.name, row.name) == 0) {
            onClick = button.onClick;
        }
    }
    return {row.cls,     QRect(row.left, row.top, row.width, row.height),
            row.key,     row.name,
            row.caption, onClick,
            row.font,    row.accessibleName};
}

// The index pack expands in row order, so ControlTable[i] comes from ControlRows[i] and the tab
// order follows the rows.
template <std::size_t... I> std::array<ControlDef, ControlCount> FromRows(std::index_sequence<I...>) {
    return {{FromRow(ControlRows[I])...}};
}

} // namespace

const std::array<ControlDef, ControlCount> ControlTable = FromRows(std::make_index_sequence<ControlCount>{});

QString ControlDef::Name() const {
    return QString::fromLatin1(cls == ControlClass::TTntButton ? keyboard::KeyDef(key).name : name);
}

QString ControlDef::Caption() const {
    switch (cls) {
    case ControlClass::TTntButton:
        return QString::fromLatin1(keyboard::KeyDef(key).caption);
    case ControlClass::TButton:
        return TForm1::tr(caption);
    case ControlClass::TTntMemo:
        break;
    }
    return {};
}

ClickHandler ControlDef::OnClick() const {
    return cls == ControlClass::TTntButton ? HandlerFor(keyboard::KeyDef(key).handler) : onClick;
}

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

QRect PlaceOnScreen(const QRect& design, const QRect& available) {
    // Moved first, shrunk only where moving cannot make it fit.
    const QSize size = design.size().boundedTo(available.size());
    // The size is already cut to the screen, so clamp's upper bound is not below its lower. On a
    // screen 1366 wide from 0, a frame 800 wide at x 1000 moves to 1366 - 800 = 566.
    const int x =
        std::clamp(design.x(), available.left(), available.left() + available.width() - size.width());
    const int y =
        std::clamp(design.y(), available.top(), available.top() + available.height() - size.height());
    return QRect(QPoint(x, y), size);
}
