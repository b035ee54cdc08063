#pragma once

// A short page on the Latin rules and the keys, in the window's language,
// with examples that the rules themselves write as it opens (F1, or Help in
// the text area's menu).

#include <QString>

class QDialog;
class QWidget;

// The page as HTML: the words translated, every example's script asked of
// the rules.
QString HelpHtml();

// Opens the page in a box of its own beside `parent`, or brings forward the
// one open, and returns it; the box goes when it is closed.
QDialog* ShowHelp(QWidget* parent);
