// What assistive technology reads of the text area, and how it edits it.

#include "text_area.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <algorithm>

// The text as it is, offsets in its own code units, lines as they are drawn.
class TextAreaAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit TextAreaAccessible(TTntMemo* memo)
        : QAccessibleWidget(memo, QAccessible::EditableText) {}

    // The three bases lie at different addresses in the object, and the caller gets only a void
    // pointer. Each cast must therefore name the interface asked for, or calls through the pointer
    // would reach the wrong table of methods.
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
        // Both flags are read from the widget at each query, so a switch to read-only needs no
        // update here.
        state.readOnly = memo()->isReadOnly();
        state.editable = !memo()->isReadOnly();
        return state;
    }

    QString text(QAccessible::Text type) const override {
        // The value is the whole text. Names, descriptions and the rest come from the base class.
        return type == QAccessible::Value ? text(0, characterCount()) : QAccessibleWidget::text(type);
    }

    // Takes any pair of offsets: both are clamped, then put in order, so Read gets a range inside
    // the text. A call with 7 and 3 reads from 3 to 7.
    QString text(int start, int end) const override {
        start = Clamp(start);
        end = Clamp(end);
        if (end < start) {
            std::swap(start, end);
        }
        return memo()->Read(std::size_t(start), std::size_t(end));
    }

    int characterCount() const override { return memo()->Length(); }

    int cursorPosition() const override { return memo()->Caret(); }
    void setCursorPosition(int position) override { setSelection(0, position, position); }

    // There is at most one selection, so 0 is the only index that the selection methods act on.
    int selectionCount() const override { return memo()->SelLength() > 0 ? 1 : 0; }
    void selection(int index, int* start, int* end) const override {
        const bool has = index == 0 && memo()->SelLength() > 0;
        *start = has ? memo()->SelStart() : 0;
        *end = has ? memo()->SelStart() + memo()->SelLength() : 0;
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    // Collapses the selection onto the caret; the text itself stays.
    void removeSelection(int index) override {
        if (index == 0) {
            setSelection(0, cursorPosition(), cursorPosition());
        }
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0) {
            return;
        }
        memo()->Select(Clamp(start), Clamp(end));
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        const int count = characterCount();
        // Without a boundary the whole text is the answer, whatever the offset, so this comes
        // before the range check.
        if (type == QAccessible::NoBoundary) {
            *start = 0;
            *end = count;
            return text(0, count);
        }
        if (offset < 0 || offset > count) {
            *start = *end = -1;
            return QString();
        }
        // The offset at the very end belongs to the unit of the last character: with 10 code
        // units, offset 10 looks up 9. In an empty text the inner max keeps the index at 0 instead
        // of -1.
        const auto [from, to] = Bounds(std::size_t(std::min(offset, std::max(count - 1, 0))), type);
        *start = int(from);
        *end = int(to);
        return text(*start, *end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        int atStart = 0;
        int atEnd = 0;
        // Finds the unit around the offset first, then asks for the one that holds the offset just
        // before it. For a word from 6 to 11 that is offset 5. A start of 0 has nothing before it,
        // and -1 means the offset was refused; both end in an empty answer.
        textAtOffset(offset, type, &atStart, &atEnd);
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
        // The end is exclusive, so it is also the first offset of the next unit. At the end of the
        // text there is no next one.
        if (type == QAccessible::NoBoundary || atEnd < 0 || atEnd >= characterCount()) {
            *start = *end = -1;
            return QString();
        }
        return textAtOffset(atEnd, type, start, end);
    }

    QRect characterRect(int offset) const override {
        const std::size_t at = std::size_t(Clamp(offset));
        const QRect caret = memo()->PositionRect(at);
        const int next =
            at < std::size_t(characterCount()) ? int(memo()->PositionRect(memo()->NextCluster(at)).x()) : 0;
        // The width is the distance to the next cluster: a caret at x 40 and the next at 48 give
        // 8. Before a break or a wrap the next position is not to the right, and the average
        // character width stands in, so the rectangle is not empty.
        const int width = next > caret.x() ? next - caret.x() : memo()->fontMetrics().averageCharWidth();
        return QRect(memo()->viewport()->mapToGlobal(caret.topLeft()), QSize(width, caret.height()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = memo()->viewport()->mapFromGlobal(point);
        // A point outside the viewport gives -1 instead of a position.
        return memo()->viewport()->rect().contains(local) ? int(memo()->PositionAt(local)) : -1;
    }
    // As Qt's own plain text area: scrolling would move the caret.
    void scrollToSubstring(int, int) override {}
    // One font serves the whole text, so the run is reported from 0 to the end for each accepted
    // offset. Offsets -1 and -2 pass as well and get the same answer.
    QString attributes(int offset, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        if (offset < -2 || offset > *end) {
            *start = *end = -1;
            return QString();
        }
        const QFont font = memo()->font();
        return QStringLiteral("font-family:\"%1\";font-size:%2pt;").arg(font.family()).arg(font.pointSize());
    }

    // Deleting and inserting are both replacements, which keeps the read-only check in one place.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        if (memo()->isReadOnly()) {
            return;
        }
        // The edit goes through the selection, since InsertAtCaret replaces what is selected. The
        // user's caret therefore moves with it, and the read-only check has to come before Select.
        memo()->Select(Clamp(start), Clamp(end));
        memo()->InsertAtCaret(text);
    }

private:
    // The character, word, line (as drawn) or paragraph that holds `at`.
    std::pair<std::size_t, std::size_t> Bounds(std::size_t at, QAccessible::TextBoundaryType type) const {
        const TTntMemo* m = memo();
        const text::TextBuffer& buffer = m->Buffer();
        const std::size_t paragraph = buffer.ParagraphOf(at);
        switch (type) {
        case QAccessible::CharBoundary: {
            const std::size_t start = m->Snap(at);
            return {start, m->NextCluster(start)};
        }
        case QAccessible::WordBoundary: {
            const std::size_t end = m->WordEnd(at);
            // WordStart steps back as the caret does, so asking from the first letter of a word
            // would give the word before. One further on, a word from 6 to 11 asked at 6 answers
            // 6. The outer min keeps the start from passing the offset.
            return {std::min(m->WordStart(std::min(at + 1, buffer.Length())), at), end};
        }
        case QAccessible::LineBoundary: {
            const TTntMemo::Line line = m->LineAt(at);
            // The last drawn line of a paragraph ends before the break. Its range is stretched
            // over the break, so that textAfterOffset, which goes on from the end, lands on the
            // next line.
            const bool last = line.end == buffer.ParagraphContentEnd(line.paragraph);
            return {line.start, last ? buffer.ParagraphEnd(line.paragraph) : line.end};
        }
        // Sentences are answered as paragraphs too. NoBoundary does not get here from
        // textAtOffset, which handles it first.
        default:
            return {buffer.ParagraphStart(paragraph), buffer.ParagraphEnd(paragraph)};
        }
    }
    // The constructor takes nothing but a TTntMemo, which is what makes the static cast valid.
    TTntMemo* memo() const { return static_cast<TTntMemo*>(widget()); }
    int Clamp(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

// Null or an object of another class gives null, as qobject_cast answers null for both.
QAccessibleInterface* NewTextAreaAccessible(QObject* textArea) {
    auto* memo = qobject_cast<TTntMemo*>(textArea);
    return memo ? new TextAreaAccessible(memo) : nullptr;
}
