#pragma once

#include <QLabel>
#include <QStringView>
#include <QWidget>

// What the status line says about the caret, in the window's own mix of
// Sundanese and English.
struct CaretStatus {
    QString mode;      // "Latin: hurung (Ctrl+L)"
    QString reading;   // "Bacaan: aksara sunda"
    QString character; // "U+1B8A SUNDANESE LETTER KA"
    QString warning;   // "Awas: ◌ᮤ PANGHULU has no letter to sit on", or empty
};

// `lineBefore` is the caret's line up to the caret, or its end when `whole` is
// false. Only that is read, so the cost never grows with the text.
CaretStatus DescribeCaret(bool latinTyping, QStringView lineBefore, bool whole);

constexpr const char* ReadingLead = "Bacaan: ";

// How much of the line before the caret the status line reads: more than fits.
constexpr int StatusReach = 200;

// A label that shows the end of its text when the whole does not fit, so the
// part next to the caret stays in view; a screen reader still gets it all.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    // `lead` is the start of the text that always stays, e.g. "Bacaan: ".
    ElidedLabel(const QString& lead, QWidget* parent)
        : QLabel(parent)
        , lead_(lead) {}
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString lead_;
};

// The line along the bottom of the window. It takes no focus.
class StatusLine : public QWidget {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);
    void Show(const CaretStatus& status);
    // A confirmation, shown in the warning's place until the next update.
    void Confirm(const QString& message);

    QLabel* Mode() const { return mode_; }
    QLabel* Reading() const { return reading_; }
    QLabel* Character() const { return character_; }
    QLabel* Warning() const { return warning_; }

private:
    QLabel* mode_;
    ElidedLabel* reading_;
    QLabel* character_;
    QLabel* warning_;
};
