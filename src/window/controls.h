#pragma once

#include <QPushButton>

// A plain push button. Return activates the focused button, as Space does, so
// the keyboard alone can drive the window.
//
// A caption is always shown whole: where the desktop's fonts make it wider
// than the button, its font is made smaller until it fits.
class TButton : public QPushButton {
    Q_OBJECT
public:
    TButton(const QString& caption, QWidget* parent = nullptr);
    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FitCaption();
    QFont wanted_; // the font the design asks for
    bool fitting_ = false;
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
