#include "controls.h"

#include "application.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TButton::TButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
    , wanted_(font()) {}

void TButton::SetCaption(const QString& caption) {
    setText(caption);
    FitCaption();
}

void TButton::FitCaption() {
    // A hidden button is fitted as it is shown: start-up sets every caption
    // and font before then, and measuring each would shape it for nothing.
    if (!isVisible()) {
        return;
    }
    QFont font = wanted_;
    int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    // The style centres the caption and lets it run past its margins; only
    // the button's own edges cut it off.
    while (pixels > 6 && QFontMetrics(font).horizontalAdvance(text()) > width()) {
        font.setPixelSize(--pixels);
    }
    if (font != this->font()) {
        fitting_ = true;
        setFont(font);
        fitting_ = false;
    }
}

void TButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    FitCaption();
}

void TButton::showEvent(QShowEvent* event) {
    QPushButton::showEvent(event);
    FitCaption();
}

void TButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::FontChange && !fitting_) {
        wanted_ = font();
        FitCaption();
    }
}

void TButton::keyPressEvent(QKeyEvent* event) {
    // Enter on the keypad is Return.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A held key clicks once, as Space does.
        if (!event->isAutoRepeat()) {
            click();
        }
        return;
    }
    QPushButton::keyPressEvent(event);
}

void ShowMessage(const QString& text) {
    ShowMessageBox(text, QMessageBox::NoIcon);
}
