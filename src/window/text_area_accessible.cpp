// What assistive technology reads of the text area, and how it edits it.

#include "text_area.h"

#include <QAccessibleWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

// Qt's own reading of a plain text area, positions and all, so that they agree
// with the text events Qt sends as the text changes; except that a join reads
// as a word joiner (U+2060), which a screen reader passes over, and not as a
// line break.
class TextAreaAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit TextAreaAccessible(TTntMemo* memo)
        : QAccessibleWidget(memo, QAccessible::EditableText) {}

    // Callers cast the returned void pointer back to the interface they asked for, so static_cast
    // must first choose that base: with several base classes each one sits at its own address.
    // Other types go to the base class.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectableText = true;
        state.multiLine = true;
        state.readOnly = memo()->isReadOnly();
        state.editable = !memo()->isReadOnly();
        return state;
    }

    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Value ? text(0, characterCount()) : QAccessibleWidget::text(type);
    }

    // Offsets are document positions, in which a separator between blocks takes one place, join or
    // not. They are clamped and may come in either order; equal offsets give an empty text.
    QString text(int start, int end) const override {
        start = Clamp(start);
        end = Clamp(end);
        if (end < start) {
            std::swap(start, end);
        }
        QTextCursor cursor(memo()->document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        QString text = cursor.selectedText();
        // The cursor's text has U+2029 at each block boundary. With blocks "ab" and "cd", start 1
        // and end 4, it is "b", U+2029, "c"; the second block is at 3, so its separator is at
        // index 3 - 1 - 1 = 1. A block starting exactly at end still has its separator inside the
        // range, hence <=.
        for (QTextBlock block = memo()->document()->findBlock(start).next();
             block.isValid() && block.position() <= end; block = block.next()) {
            const int separator = block.position() - 1 - start;
            if (separator >= 0 && separator < text.size()) {
                text[separator] = TextPieces::IsJoin(block) ? QChar(0x2060) : QChar(u'\n');
            }
        }
        return text;
    }

    // Qt counts the separator that ends the last block too; without it the count is 0 for an empty
    // document and equals the last caret position.
    int characterCount() const override { return memo()->document()->characterCount() - 1; }

    int cursorPosition() const override { return memo()->textCursor().position(); }
    void setCursorPosition(int position) override { setSelection(0, position, position); }

    int selectionCount() const override { return memo()->textCursor().hasSelection() ? 1 : 0; }
    // There is at most one selection, index 0; any other index, or no selection, reads as 0 to 0.
    void selection(int index, int* start, int* end) const override {
        const QTextCursor cursor = memo()->textCursor();
        const bool has = index == 0 && cursor.hasSelection();
        *start = has ? cursor.selectionStart() : 0;
        *end = has ? cursor.selectionEnd() : 0;
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            setSelection(0, cursorPosition(), cursorPosition());
        }
    }
    // Caret moves, adding and removing a selection all end here. The anchor goes to start and the
    // caret to end, so equal offsets just place the caret. textCursor() is a copy, so it has to be
    // set back to take effect.
    void setSelection(int index, int start, int end) override {
        if (index != 0) {
            return;
        }
        QTextCursor cursor = memo()->textCursor();
        cursor.setPosition(Clamp(start));
        cursor.setPosition(Clamp(end), QTextCursor::KeepAnchor);
        memo()->setTextCursor(cursor);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        const int count = characterCount();
        if (type == QAccessible::NoBoundary) {
            *start = 0;
            *end = count;
            return text(0, count);
        }
        if (offset < 0 || offset > count) {
            *start = *end = -1;
            return QString();
        }
        QTextCursor cursor(memo()->document());
        // An offset at the very end names no character, so the last one is used instead; in an
        // empty document that is position 0.
        cursor.setPosition(std::min(offset, std::max(count - 1, 0)));
        const QPair<int, int> bounds = QAccessible::qAccessibleTextBoundaryHelper(cursor, type);
        *start = bounds.first;
        *end = bounds.second;
        return text(*start, *end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        int atStart = 0;
        int atEnd = 0;
        textAtOffset(offset, type, &atStart, &atEnd);
        // A start of -1 means the offset was out of range and 0 that nothing comes before, so one
        // test covers both. Otherwise the unit before is the one holding the character at atStart
        // - 1.
        if (type == QAccessible::NoBoundary || atStart <= 0) {
            *start = *end = -1;
            return QString();
        }
        return textAtOffset(atStart - 1, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        int atStart = 0;
        int atEnd = 0;
        textAtOffset(offset, type, &atStart, &atEnd);
        // Stopping at the count matters: textAtOffset would take that offset back to the last
        // character and return the last unit again.
        if (type == QAccessible::NoBoundary || atEnd < 0 || atEnd >= characterCount()) {
            *start = *end = -1;
            return QString();
        }
        return textAtOffset(atEnd, type, start, end);
    }

    QRect characterRect(int offset) const override {
        QTextCursor cursor(memo()->document());
        cursor.setPosition(Clamp(offset));
        const QRect caret = memo()->cursorRect(cursor);
        const QChar c = memo()->document()->characterAt(cursor.position());
        // The caret's rectangle gives the place and height, the character's advance in the
        // widget's font the width.
        const QRect rect(caret.topLeft(), QSize(memo()->fontMetrics().horizontalAdvance(c), caret.height()));
        return QRect(memo()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
    }
    // The answer is -1 for a point outside the viewport, though cursorForPosition would give the
    // nearest position.
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = memo()->viewport()->mapFromGlobal(point);
        return memo()->viewport()->rect().contains(local) ? memo()->cursorForPosition(local).position() : -1;
    }
    // As Qt's own plain text area: scrolling would move the caret.
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        // The font is the same for the whole text, so an accepted offset, -2 and -1 included,
        // reports the full range.
        if (offset < -2 || offset > *end) {
            *start = *end = -1;
            return QString();
        }
        const QFont font = memo()->font();
        return QStringLiteral("font-family:\"%1\";font-size:%2pt;").arg(font.family()).arg(font.pointSize());
    }

    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // Deleting is replacing with nothing and inserting is replacing an empty range, so the
    // read-only test here covers all three. Replace goes through TextPieces, as typing does.
    void replaceText(int start, int end, const QString& text) override {
        if (memo()->isReadOnly()) {
            return;
        }
        // Sync comes before any position is used, as in the typing paths; the offsets are clamped
        // against the document after it.
        memo()->pieces_.Sync();
        QTextCursor cursor(memo()->document());
        cursor.setPosition(Clamp(start));
        cursor.setPosition(Clamp(end), QTextCursor::KeepAnchor);
        memo()->Replace(cursor, text);
    }

private:
    // The cast holds because the constructor takes nothing but a TTntMemo.
    TTntMemo* memo() const { return static_cast<TTntMemo*>(widget()); }
    int Clamp(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

// An object of another class, or null, gives null and no interface.
QAccessibleInterface* NewTextAreaAccessible(QObject* textArea) {
    auto* memo = qobject_cast<TTntMemo*>(textArea);
    return memo ? new TextAreaAccessible(memo) : nullptr;
}
