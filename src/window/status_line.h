#pragma once

#include <QLabel>
#include <QStringView>
#include <QWidget>

namespace text_io {
struct TextCount;
}

// What the status line says about the caret, in the window's language; a
// character's Unicode name stays as Unicode gives it.
struct CaretStatus {
    QString mode;      // "Latin: hurung (Ctrl+L)"
    QString reading;   // "Bacaan: aksara sunda"
    QString character; // "U+1B8A SUNDANESE LETTER KA"
    QString warning;   // "Awas: ◌ᮤ PANGHULU has no letter to sit on", or empty
};

// `lineBefore` is the caret's line up to the caret, or its end when `whole` is
// false. Only that is read, so the cost never grows with the text.
CaretStatus DescribeCaret(bool latinTyping, QStringView lineBefore, bool whole);

// How much of the line before the caret the status line reads: more than fits.
constexpr int StatusReach = 200;

// A status field: a label that keeps its lead (its first word, such as
// "Bacaan:" or "U+1B8A") whole and elides the rest where the whole does not
// fit; a screen reader still gets it all.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    // `mode` says which end of the rest gives way. A field with a `share`
    // always has room for its lead and that many characters more, and asks
    // for no more than that: it takes what the line has left over, and an
    // update never has to shape its text to lay the line out.
    ElidedLabel(Qt::TextElideMode mode, QWidget* parent, int share = -1)
        : QLabel(parent)
        , mode_(mode)
        , share_(share) {}
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // What the label shows in its present width.
    QString Shown() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString Lead() const;
    int Height() const;
    Qt::TextElideMode mode_;
    int share_;
};

// The line along the bottom of the window. It takes no focus.
class StatusLine : public QWidget {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);
    void ShowCaretStatus(const CaretStatus& status);
    // A confirmation, shown in the warning's place until the next update.
    void Confirm(const QString& message);
    // The characters and words of the text, or of the selection.
    void ShowCount(const text_io::TextCount& count, bool selection);

    QLabel* Mode() const { return mode_; }
    ElidedLabel* Reading() const { return reading_; }
    ElidedLabel* Character() const { return character_; }
    ElidedLabel* Warning() const { return warning_; }
    QLabel* Count() const { return count_; }
    // The narrowest line that shows the count.
    static constexpr int CountRoom = 900;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* mode_;
    ElidedLabel* reading_;
    ElidedLabel* character_;
    ElidedLabel* warning_;
    QLabel* count_;
};
