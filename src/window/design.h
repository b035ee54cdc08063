#pragma once

// The window's design as the Qt window reads it: the rows of
// keyboard/layout.h with Qt's rectangles and the window's handlers, and where
// the window goes on a screen that is smaller than the design.

#include "keyboard/key_table.h"
#include "keyboard/layout.h"

#include <QFont>
#include <QRect>
#include <array>

class QObject;
class TForm1;
using ClickHandler = void (TForm1::*)(QObject* Sender);

// One row of the window's design. A key's name, caption and handler come from
// the key table. Words are English, translated where they are shown.
struct ControlDef {
    ControlClass cls;
    QRect geometry;
    keyboard::Key key;    // TTntButton rows
    const char* name;     // other rows
    const char* caption;  // TButton rows
    ClickHandler onClick; // TButton rows
    ControlFont font;
    const char* accessibleName; // other rows; a key is named by its character

    QString Name() const;
    QString Caption() const; // translated
    ClickHandler OnClick() const;
};

// In creation order, which is the tab order.
extern const std::array<ControlDef, ControlCount> ControlTable;

// The area the controls cover; a smaller window scrolls.
constexpr QSize DesignSize(DesignWidth, DesignHeight);

QFont FontFor(ControlFont font);

// Where the window's frame goes: the design's place and size where they fit
// the screen's available area, otherwise moved and, if need be, shrunk into it.
QRect PlaceOnScreen(const QRect& design, const QRect& available);
