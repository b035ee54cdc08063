#pragma once

#include <QPushButton>

// A plain push button. Return activates the focused button, as Space does, so
// the keyboard alone can drive the window.
class TButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
    void SetCaption(const QString& caption) { setText(caption); }
    QString Caption() const { return text(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A key: a push button whose caption is any UTF-16 text.
class TTntButton : public TButton {
    Q_OBJECT
public:
    using TButton::TButton;
};

// Shows text in a modal box titled with the application's title, with one OK
// button, and returns once the user has dismissed it.
void ShowMessage(const QString& text);
