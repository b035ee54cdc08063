// The text area's input: keys, the mouse, input methods, the menu, the
// clipboard and drag and drop.

#include "text_area.h"

#include "aksara_qt/aksara_qt.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDrag>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>

namespace {

// Around the caret, this much of its line is what an input method reads.
constexpr std::size_t SurroundingReach = 2048;

// The keys that move the caret, and what they select.
enum class Step { Cluster, Word, Line, LineEdge, Paragraph, Page, Document };
// One caret movement: the key that moves, the key that does the same while selecting, how far it
// goes and which way.
struct MoveKeyDef {
    QKeySequence::StandardKey move;
    QKeySequence::StandardKey select;
    Step step;
    bool forward;
};
// The standard keys stand for the platform's own bindings, so no key is spelled out here. MoveKey
// takes the first row that matches.
constexpr MoveKeyDef MoveKeys[] = {
    {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Step::Cluster, true},
    {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Step::Cluster, false},
    {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, Step::Word, true},
    {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, Step::Word, false},
    {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Step::Line, true},
    {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Step::Line, false},
    {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Step::LineEdge, true},
    {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Step::LineEdge, false},
    {QKeySequence::MoveToEndOfBlock, QKeySequence::SelectEndOfBlock, Step::Paragraph, true},
    {QKeySequence::MoveToStartOfBlock, QKeySequence::SelectStartOfBlock, Step::Paragraph, false},
    {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Step::Page, true},
    {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Step::Page, false},
    {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Step::Document, true},
    {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Step::Document, false},
};

} // namespace

// Returns whether the clipboard really holds the text. Cutting relies on this and removes nothing
// when the answer is false.
bool SetClipboardText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    // Read back: while the program holds the clipboard it gets its own text.
    return clipboard->text(QClipboard::Clipboard) == text;
}

// The keypad flag is ignored, but Shift, Alt or Meta make it another key.
bool IsCtrlY(const QKeyEvent* event) {
    return event->key() == Qt::Key_Y && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// Backspace, Tab and Escape come with control characters as their text, so text that is not empty
// does not prove typing. One control character anywhere refuses the whole event.
bool TypesText(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        return false;
    }
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control; });
}

// An empty selection counts as success and leaves the clipboard as it was. False means only that
// the clipboard did not take the text.
bool TTntMemo::CopyToClipboard() {
    return selection_.Empty() || SetClipboardText(SelectedText());
}

void TTntMemo::Paste(QClipboard::Mode mode) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    // The clipboard may have no data object at all, hence the null test before hasText.
    if (data && data->hasText() && !readOnly_) {
        InsertAtCaret(data->text());
    }
}

// The object is made without a parent: the clipboard or the drag it is handed to takes ownership.
QMimeData* TTntMemo::SelectionData() const {
    auto* data = new QMimeData;
    data->setText(SelectedText());
    return data;
}

// The X11 primary selection: what is selected, for a middle click elsewhere.
void TTntMemo::ShareSelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // An empty selection shares nothing, so a plain click does not wipe what was shared before.
    // Platforms without a primary selection skip this altogether.
    if (clipboard->supportsSelection() && !selection_.Empty()) {
        clipboard->setMimeData(SelectionData(), QClipboard::Selection);
    }
}

// ---- Keys ----

bool TTntMemo::MoveKey(QKeyEvent* event) {
    // Returns false when no row matches, and keyPressEvent then lets the event go on to the
    // parent.
    for (const MoveKeyDef& def : MoveKeys) {
        const bool select = event->matches(def.select);
        if (!select && !event->matches(def.move)) {
            continue;
        }
        const std::size_t caret = selection_.caret;
        std::size_t to = caret;
        const bool vertical = def.step == Step::Line || def.step == Step::Page;
        // The column that vertical steps aim for; a negative goalX_ means there is none yet. Going
        // down from x 120 through a line only 30 wide, the caret still comes back to 120 on the
        // next long line.
        const qreal goal = goalX_ >= 0 ? goalX_ : LineX(LineAt(caret), caret);
        switch (def.step) {
        case Step::Cluster:
            // With 4 to 9 selected, Right goes to 9 and Left to 4, without a further step. The
            // other kinds of step start from the caret even when something is selected.
            if (!select && !selection_.Empty()) {
                // An arrow on a selection goes to its edge.
                to = def.forward ? std::size_t(SelStart() + SelLength()) : std::size_t(SelStart());
            } else {
                to = def.forward ? NextCluster(caret) : PreviousCluster(caret);
            }
            break;
        case Step::Word:
            to = def.forward ? WordEnd(caret) : WordStart(caret);
            break;
        case Step::Line:
        case Step::Page: {
            Line line = LineAt(caret);
            const int lines = def.step == Step::Line ? 1 : VisibleLines();
            int moved = 0;
            // The condition does the work: each call moves `line` by one and fails at the first or
            // last line of the text. A page of 20 lines with 5 left stops at 5.
            for (; moved < lines && (def.forward ? NextLine(line) : PreviousLine(line)); ++moved) {
            }
            // Already on the first or last line, so the caret goes to the very start or end of the
            // text.
            if (moved == 0) {
                to = def.forward ? buffer_.Length() : 0;
            } else {
                to = LinePosition(line, goal);
            }
            if (def.step == Step::Page) {
                // Scrolls by the lines really moved, not by a full page, so the view keeps step
                // with the caret near the ends of the text.
                ScrollLines(def.forward ? moved : -moved);
            }
            break;
        }
        case Step::LineEdge: {
            const Line line = LineAt(caret);
            // The last drawn line of a paragraph has its end before the break, and the caret can
            // stand there. An empty line has to be let through as well, since a step back from it
            // would leave the line.
            const bool last = line.end == buffer_.ParagraphContentEnd(line.paragraph);
            // The end of a line that wraps stands before what starts the next.
            to = def.forward ? (last || line.end == line.start ? line.end : PreviousCluster(line.end))
                             : line.start;
            break;
        }
        case Step::Paragraph: {
            const std::size_t paragraph = buffer_.ParagraphOf(caret);
            // Both ways stop inside the caret's own paragraph, so pressing the key again goes no
            // further.
            to = def.forward ? buffer_.ParagraphContentEnd(paragraph) : buffer_.ParagraphStart(paragraph);
            break;
        }
        case Step::Document:
            to = def.forward ? buffer_.Length() : 0;
            break;
        }
        Move(to, select);
        // Line and page steps hand their column on to the next one; any other movement drops it.
        goalX_ = vertical ? goal : -1;
        return true;
    }
    return false;
}

void TTntMemo::keyPressEvent(QKeyEvent* event) {
    // Shift and the keypad flag still count as plain. Control, Alt or Meta do not, so Return with
    // one of them makes no break here.
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    // Return, with Shift or without, makes a line break as the text keeps them.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
        InsertAtCaret(QStringLiteral("\r\n"));
        event->accept();
        return;
    }
    // Asked before the shortcuts and ordinary typing: a key that LatinKey takes goes no further,
    // and one it turns down is handled below.
    if (latinTyping_ && !readOnly_ && LatinKey(event)) {
        event->accept();
        return;
    }
    // Accepted in advance for all the branches below. Only the last one, where nothing knew the
    // key, takes it back.
    event->accept();
    if (IsCtrlY(event) || event->matches(QKeySequence::Redo)) {
        Redo();
    } else if (event->matches(QKeySequence::Undo)) {
        Undo();
    } else if (event->matches(QKeySequence::Copy)) {
        CopyToClipboard();
    } else if (event->matches(QKeySequence::Cut)) {
        // The selection goes only after the clipboard is known to hold it. In a read-only text the
        // key still ends here and does nothing.
        if (!readOnly_ && CopyToClipboard()) {
            InsertAtCaret(QString());
        }
    } else if (event->matches(QKeySequence::Paste)) {
        Paste(QClipboard::Clipboard);
    } else if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (event->matches(QKeySequence::Delete) && !readOnly_) {
        if (selection_.Empty()) {
            // A whole character, as the caret steps over it.
            Edit(selection_.caret, NextCluster(selection_.caret), {});
        } else {
            InsertAtCaret(QString());
        }
    } else if ((event->matches(QKeySequence::DeleteStartOfWord) ||
                event->matches(QKeySequence::DeleteEndOfWord)) &&
               !readOnly_) {
        if (selection_.Empty()) {
            const bool back = event->matches(QKeySequence::DeleteStartOfWord);
            const std::size_t caret = selection_.caret;
            // Deletes what the word step of the caret would cross: with the caret at 11 and the
            // word starting at 6, it takes 6 to 11. The two ends are then sorted, because `to` may
            // lie on either side.
            const std::size_t to = back ? WordStart(caret) : WordEnd(caret);
            Edit(std::min(caret, to), std::max(caret, to), {});
        } else {
            InsertAtCaret(QString());
        }
    } else if ((TypesText(event) || (event->key() == Qt::Key_Backspace && plain)) && !readOnly_) {
        TypeOrErase(event);
    } else if (!MoveKey(event)) {
        event->ignore();
    }
}

// A run of typing or of Backspace is one undo step, as the buffer makes it.
// Backspace takes one code point, a surrogate pair whole, and a break whole.
void TTntMemo::TypeOrErase(const QKeyEvent* event) {
    // Kept from before the edit, as Changed is told where the caret was.
    const std::size_t oldCaret = selection_.caret;
    const bool typing = TypesText(event);
    std::size_t from = std::size_t(SelStart());
    std::size_t to = from + std::size_t(SelLength());
    // Only Backspace without a selection has to look for its range. Typing replaces the selection,
    // and Backspace on a selection removes just that.
    if (!typing && selection_.Empty()) {
        if (from == 0) {
            return;
        }
        const std::size_t paragraph = buffer_.ParagraphOf(from);
        // At the start of a paragraph the range becomes the break before it. In "ab\r\ncd" with
        // the caret at 4, the first paragraph's content ends at 2, so 2 to 4 goes. There is a
        // paragraph before, because position 0 has already returned.
        if (from == buffer_.ParagraphStart(paragraph)) {
            from = buffer_.ParagraphContentEnd(paragraph - 1);
        } else {
            --from;
            // With a pair at 3 and 4 and the caret at 5, `from` goes to 4, finds the low half, and
            // goes on to 3. A combining mark goes alone and leaves its base, unlike Delete, which
            // takes the whole cluster.
            if (from > 0 && QChar::isLowSurrogate(buffer_.At(from)) &&
                QChar::isHighSurrogate(buffer_.At(from - 1))) {
                --from;
            }
        }
    }
    const QString text = typing ? event->text() : QString();
    {
        // Begin gets the selection as it was before the edit. The braces end the edit's life
        // before the selection is set and Changed runs.
        text::TextBuffer::Edit edit =
            buffer_.Begin(selection_, typing ? text::Run::Typing : text::Run::Erasing);
        edit.Replace(from, to, aksara::View(text));
    }
    // The caret stands after the typed text, or at `from` when erasing, as the text is then empty.
    selection_ = {from + std::size_t(text.size()), from + std::size_t(text.size())};
    Changed(oldCaret);
}

// ---- Input methods ----

void TTntMemo::inputMethodEvent(QInputMethodEvent* event) {
    if (readOnly_) {
        event->ignore();
        return;
    }
    // A commit that neither replaces anything nor leaves a composition is the same as typed keys,
    // so only such a commit goes to TypeLatin.
    const bool plainCommit = event->preeditString().isEmpty() && event->replacementLength() == 0 &&
                             event->replacementStart() == 0 && !event->commitString().isEmpty();
    if (plainCommit && latinTyping_) {
        TypeLatin(event->commitString());
    } else if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        const std::size_t paragraph = buffer_.ParagraphOf(selection_.caret);
        const std::size_t low = buffer_.ParagraphStart(paragraph);
        const std::size_t high = buffer_.ParagraphContentEnd(paragraph);
        std::size_t from = std::size_t(SelStart());
        std::size_t to = from + std::size_t(SelLength());
        // A replacement is counted from the caret and sets the selection aside; without one, the
        // commit replaces what is selected.
        if (event->replacementLength() > 0 || event->replacementStart() != 0) {
            const std::ptrdiff_t start = std::ptrdiff_t(selection_.caret) + event->replacementStart();
            // The range is held inside the caret's paragraph, so an input method cannot take a
            // break away. With the caret at 10, a start of -3 and a length of 3 mean 7 to 10; if
            // the paragraph begins at 8, only 8 to 10 goes. Signed arithmetic is needed, as the
            // start can fall below zero.
            from = std::size_t(std::clamp<std::ptrdiff_t>(start, std::ptrdiff_t(low), std::ptrdiff_t(high)));
            to = std::size_t(std::clamp<std::ptrdiff_t>(start + event->replacementLength(),
                                                        std::ptrdiff_t(from), std::ptrdiff_t(high)));
        }
        Edit(from, to, event->commitString());
    }
    // The composition is kept beside the buffer, not written into it; only the commit above is an
    // edit.
    preedit_ = event->preeditString();
    preeditAttributes_ = event->attributes();
    if (preedit_.isEmpty()) {
        // Selection attributes count from the start of the surrounding text, so this must be the
        // same start that inputMethodQuery uses. With the caret at 5000 in a paragraph from 1000,
        // it is 2952, and an attribute at 2000 means 4952.
        const std::size_t windowStart =
            std::max(buffer_.ParagraphStart(buffer_.ParagraphOf(selection_.caret)),
                     selection_.caret > SurroundingReach ? selection_.caret - SurroundingReach : 0);
        for (const QInputMethodEvent::Attribute& a : event->attributes()) {
            if (a.type == QInputMethodEvent::Selection) {
                Select(int(windowStart) + a.start + a.length, int(windowStart) + a.start);
            }
        }
    }
    ensureCursorVisible();
    viewport()->update();
    event->accept();
}

QVariant TTntMemo::inputMethodQuery(Qt::InputMethodQuery query) const {
    const std::size_t caret = selection_.caret;
    const std::size_t paragraph = buffer_.ParagraphOf(caret);
    // The window stays within the caret's paragraph and reaches at most SurroundingReach to each
    // side. With the caret at 3000 in a paragraph from 0 to 10000 it runs from 952 to 5048, and
    // the cursor position reported is 2048. The comparison before the subtraction keeps the
    // unsigned value from wrapping.
    const std::size_t low =
        std::max(buffer_.ParagraphStart(paragraph), caret > SurroundingReach ? caret - SurroundingReach : 0);
    const std::size_t high = std::min(buffer_.ParagraphContentEnd(paragraph), caret + SurroundingReach);
    // Turns a text offset into one within the window. An anchor outside it is reported at the
    // nearer edge.
    const auto inWindow = [&](std::size_t at) { return int(std::clamp(at, low, high) - low); };
    switch (query) {
    case Qt::ImEnabled:
        return !readOnly_;
    case Qt::ImCursorRectangle:
        return cursorRect();
    case Qt::ImAnchorRectangle:
        return PositionRect(selection_.anchor);
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return inWindow(caret);
    case Qt::ImAnchorPosition:
        return inWindow(selection_.anchor);
    case Qt::ImSurroundingText:
        return Read(low, high);
    case Qt::ImCurrentSelection:
        return SelectedText();
    // Counted from the start of the whole text, unlike the cursor position above, which counts
    // from the window.
    case Qt::ImAbsolutePosition:
        return int(caret);
    case Qt::ImTextBeforeCursor:
        return Read(low, caret);
    case Qt::ImTextAfterCursor:
        return Read(caret, high);
    case Qt::ImMaximumTextLength:
        // An invalid value tells the input method that there is no limit.
        return QVariant();
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    case Qt::ImReadOnly:
        return readOnly_;
    case Qt::ImInputItemClipRectangle:
        return viewport()->rect();
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// ---- The mouse ----

void TTntMemo::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const std::size_t position = PositionAt(at);
    if (event->button() == Qt::MiddleButton) {
        if (QGuiApplication::clipboard()->supportsSelection() && !readOnly_) {
            // The caret goes to the click first, so the paste lands there and does not replace the
            // text that was selected.
            SetSelection({position, position});
            Paste(QClipboard::Selection);
        }
        return;
    }
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // Where the button went down; mouseMoveEvent measures from here whether a drag has begun.
    pressPoint_ = at;
    // Qt reports no triple click. A press counts as the third when it comes soon enough after the
    // double click, and near enough to the point, that mouseDoubleClickEvent noted.
    const bool triple = QDateTime::currentMSecsSinceEpoch() - lastDoubleClick_ <
                            QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
                        (at - lastDoubleClickPoint_).manhattanLength() < QApplication::startDragDistance();
    if (triple) {
        // A line as the text has it, with its break.
        const std::size_t paragraph = buffer_.ParagraphOf(position);
        // Kept while the button is down, so that mouseMoveEvent can extend the selection from this
        // line.
        pressUnit_ = {buffer_.ParagraphStart(paragraph), buffer_.ParagraphEnd(paragraph)};
        SetSelection({pressUnit_.anchor, pressUnit_.caret}, true);
        press_ = Press::Line;
        return;
    }
    const bool inside = !selection_.Empty() && position >= std::size_t(SelStart()) &&
                        position < std::size_t(SelStart() + SelLength());
    // A press on the selection leaves it standing, since it may be the start of a drag. Movement
    // or release decides. With Shift it is an ordinary extension and goes on below.
    if (inside && !(event->modifiers() & Qt::ShiftModifier)) {
        press_ = Press::MaybeDrag;
        return;
    }
    press_ = Press::Select;
    // Shift keeps the old anchor: with the anchor at 4, a click at 12 selects 4 to 12. Without it,
    // both ends go to the click and the selection is empty.
    SetSelection({event->modifiers() & Qt::ShiftModifier ? selection_.anchor : position, position});
    // The next vertical step takes its column from the clicked place.
    goalX_ = -1;
    ensureCursorVisible();
}

void TTntMemo::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const std::size_t position = PositionAt(event->position().toPoint());
    const std::size_t paragraph = buffer_.ParagraphOf(position);
    const std::size_t low = buffer_.ParagraphStart(paragraph);
    const std::size_t high = buffer_.ParagraphContentEnd(paragraph);
    // Marks count, so vowel signs and accents do not split a word. Either half of a surrogate pair
    // counts too, so the search cannot stop between them.
    const auto word = [this](std::size_t at) {
        const QChar c(buffer_.At(at));
        return c.isLetterOrNumber() || c.isMark() || c.isSurrogate();
    };
    std::size_t from = position;
    std::size_t to = position;
    // The test against `high` comes first, so no character is read past the paragraph's content.
    // In "ab, cd" a double click at 1 takes 0 to 2 and one at 2 takes just the comma; at the end
    // of the line nothing is selected.
    if (position < high && word(position)) {
        while (from > low && word(from - 1)) {
            --from;
        }
        while (to < high && word(to)) {
            ++to;
        }
    } else if (position < high) {
        to = NextCluster(position);
    }
    pressUnit_ = {from, to};
    press_ = Press::Word;
    SetSelection({from, to}, true);
    // Noted for mousePressEvent, which tells a third click by this time and place.
    lastDoubleClick_ = QDateTime::currentMSecsSinceEpoch();
    lastDoubleClickPoint_ = event->position().toPoint();
}

void TTntMemo::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const QPoint at = event->position().toPoint();
    if (press_ == Press::MaybeDrag) {
        // A small tremble of the hand is not a drag; the press stays open until the platform's
        // drag distance is reached.
        if ((at - pressPoint_).manhattanLength() < QApplication::startDragDistance()) {
            return;
        }
        // Cleared before the drag, because exec returns only when it is over, and later movement
        // must not go on with this press.
        press_ = Press::None;
        auto* drag = new QDrag(this);
        drag->setMimeData(SelectionData());
        // A copy, since events handled during exec can change the selection, and the removal below
        // must hit the text that was dragged.
        const text::Selection dragged = selection_;
        const Qt::DropAction done =
            drag->exec(readOnly_ ? Qt::CopyAction : Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        // Moved out of the text area: what was dragged goes. A move inside it
        // is done by the drop, as one step.
        if (done == Qt::MoveAction && drag->target() != viewport() && drag->target() != this && !readOnly_) {
            Edit(std::min(dragged.anchor, dragged.caret), std::max(dragged.anchor, dragged.caret), {});
        }
        return;
    }
    if (press_ == Press::None) {
        return;
    }
    const std::size_t position = PositionAt(at);
    if (press_ == Press::Select) {
        // Only the caret end follows the pointer; the anchor stays where the press put it.
        SetSelection({selection_.anchor, position});
    } else {
        // By whole words, or whole lines, from the one first taken.
        const std::size_t low = std::min(pressUnit_.anchor, pressUnit_.caret);
        // The anchor sits at the far edge of the first unit, so that unit stays selected whichever
        // way the pointer goes.
        const std::size_t high = std::max(pressUnit_.anchor, pressUnit_.caret);
        if (position < low) {
            // Going back, the caret takes the start of the unit under the pointer. With 10 to 15
            // first taken and the pointer at 3 in a word from 2 to 6, WordStart is asked from 4
            // and gives 2, so the selection runs from 15 back to 2.
            const std::size_t start = press_ == Press::Line
                                          ? buffer_.ParagraphStart(buffer_.ParagraphOf(position))
                                          : WordStart(std::min(buffer_.Length(), position + 1));
            SetSelection({high, std::min(start, position)});
        } else if (position > high) {
            const std::size_t paragraph = buffer_.ParagraphOf(position);
            SetSelection({low, press_ == Press::Line ? buffer_.ParagraphEnd(paragraph) : position});
        } else {
            SetSelection({low, high});
        }
    }
    ensureCursorVisible();
    // A pointer that rests outside sends no more move events, so above or below the viewport a
    // timer of 50 ms runs until the pointer comes back or the button is released.
    if (at.y() < 0 || at.y() > viewport()->height()) {
        dragScroll_.start(50, this);
    } else {
        dragScroll_.stop();
    }
}

void TTntMemo::mouseReleaseEvent(QMouseEvent* event) {
    // Stopped for whichever button is released, before the test for the left one.
    dragScroll_.stop();
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (press_ == Press::MaybeDrag) {
        // A click in the selection that became no drag: the caret goes there.
        const std::size_t position = PositionAt(event->position().toPoint());
        SetSelection({position, position});
    }
    press_ = Press::None;
    // Shared once the button is up, not at every movement of the pointer.
    ShareSelection();
}

// ---- Drag and drop ----

void TTntMemo::dragEnterEvent(QDragEnterEvent* event) {
    // Qt sends the move and drop events only after the enter event has been accepted.
    if (!readOnly_ && event->mimeData()->hasText()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void TTntMemo::dragMoveEvent(QDragMoveEvent* event) {
    if (readOnly_ || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    // Only the drop mark follows the pointer. The selection must stay as it is, since dropEvent
    // reads from it what a move has to remove.
    dropCaret_ = PositionAt(event->position().toPoint());
    viewport()->update();
    event->acceptProposedAction();
}

void TTntMemo::dragLeaveEvent(QDragLeaveEvent*) {
    // The largest value stands for no drop mark, as 0 is a real position.
    dropCaret_ = std::size_t(-1);
    viewport()->update();
}

void TTntMemo::dropEvent(QDropEvent* event) {
    // Cleared before any return, so a refused drop leaves no mark behind.
    dropCaret_ = std::size_t(-1);
    if (readOnly_ || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    const std::size_t at = PositionAt(event->position().toPoint());
    const QString text = event->mimeData()->text();
    // Only a move that began in this text area removes its source here. A copy, or text from
    // elsewhere, is just inserted.
    const bool moving = event->source() == this && event->dropAction() == Qt::MoveAction;
    const std::size_t from = std::size_t(SelStart());
    const std::size_t to = from + std::size_t(SelLength());
    // Both edges count as inside: dropped at either one, the text would end up where it already
    // is.
    if (moving && at >= from && at <= to) {
        event->ignore(); // onto itself: nothing moves
        viewport()->update();
        return;
    }
    const std::size_t oldCaret = selection_.caret;
    std::size_t end = 0;
    {
        // A move is one step: the text goes from its place and comes at the drop.
        text::TextBuffer::Edit edit = buffer_.Begin(selection_);
        std::size_t insertAt = at;
        if (moving) {
            edit.Remove(from, to);
            // Removing the text shifts all that follows it. With 2 to 5 moved to 9, three units go
            // and the text is inserted at 6; a drop at 1 needs no correction.
            if (at > to) {
                insertAt -= to - from;
            }
        }
        edit.Insert(insertAt, aksara::View(text));
        end = insertAt + std::size_t(text.size());
        // The dropped text ends up selected, and the edit is given the same selection as its
        // outcome.
        edit.SetAfter({insertAt, end});
        selection_ = {insertAt, end};
    }
    Changed(oldCaret);
    // For a move inside the text area, mouseMoveEvent then sees the widget as the target and does
    // not remove the text again.
    event->acceptProposedAction();
    (void)end;
}

// ---- The menu ----

void TTntMemo::contextMenuEvent(QContextMenuEvent* event) {
    // The popup call at the end returns at once, so the menu has to live on the heap; it deletes
    // itself when closed.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool selected = !selection_.Empty();
    // The data object can be null, so it is tested before it is asked for text.
    const bool pasteable =
        QGuiApplication::clipboard()->mimeData() && QGuiApplication::clipboard()->mimeData()->hasText();
    // The words are Qt's own, so its translations name them.
    struct ItemDef {
        const char* name;
        const char* text;
        // Only shown beside the item. The keys themselves are handled in keyPressEvent, so a
        // change there must be repeated in the table.
        QList<QKeySequence> keys;
        bool enabled;
        // Holds methods without arguments or result, which is why copying and pasting have small
        // wrappers below.
        void (TTntMemo::*run)();
        bool separatorAfter;
    };
    // The menu follows the order of the rows. What is enabled is settled as the menu opens.
    const ItemDef items[] = {
        {"edit-undo",
         QT_TRANSLATE_NOOP("QWidgetTextControl", "&Undo"),
         {QKeySequence(Qt::CTRL | Qt::Key_Z)},
         !readOnly_ && CanUndo(),
         &TTntMemo::Undo,
         false},
        {"edit-redo",
         QT_TRANSLATE_NOOP("QWidgetTextControl", "&Redo"),
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
         !readOnly_ && CanRedo(),
         &TTntMemo::Redo,
         true},
        {"edit-cut",
         QT_TRANSLATE_NOOP("QWidgetTextControl", "Cu&t"),
         {QKeySequence::keyBindings(QKeySequence::Cut).value(0)},
         !readOnly_ && selected,
         &TTntMemo::CutSelection,
         false},
        {"edit-copy",
         QT_TRANSLATE_NOOP("QWidgetTextControl", "&Copy"),
         {QKeySequence::keyBindings(QKeySequence::Copy).value(0)},
         selected,
         &TTntMemo::CopySelection,
         false},
        {"edit-paste",
         QT_TRANSLATE_NOOP("QWidgetTextControl", "&Paste"),
         {QKeySequence::keyBindings(QKeySequence::Paste).value(0)},
         !readOnly_ && pasteable,
         &TTntMemo::PasteClipboard,
         false},
        {"edit-delete",
         QT_TRANSLATE_NOOP("QWidgetTextControl", "Delete"),
         {},
         !readOnly_ && selected,
         &TTntMemo::DeleteSelection,
         true},
        {"select-all",
         QT_TRANSLATE_NOOP("QWidgetTextControl", "Select All"),
         {QKeySequence::keyBindings(QKeySequence::SelectAll).value(0)},
         buffer_.Length() > 0,
         &TTntMemo::SelectAll,
         false},
    };
    for (const ItemDef& item : items) {
        // The table only marks its words for translation; the lookup happens here, in the same
        // context.
        QString text = QCoreApplication::translate("QWidgetTextControl", item.text);
        QStringList named;
        for (const QKeySequence& key : item.keys) {
            named << key.toString(QKeySequence::NativeText);
        }
        // A menu shows what follows the tab in its shortcut column, so Redo lists both of its keys
        // there. Delete has no keys and gets no tab.
        if (!named.isEmpty()) {
            text += QLatin1Char('\t') + named.join(QStringLiteral(", "));
        }
        QAction* action = menu->addAction(text);
        action->setObjectName(QLatin1String(item.name));
        action->setEnabled(item.enabled);
        connect(action, &QAction::triggered, this, item.run);
        if (item.separatorAfter) {
            menu->addSeparator();
        }
    }
    if (!menuActions_.isEmpty()) {
        menu->addSeparator();
        // The menu does not take ownership of these actions, so they outlive it and can be shown
        // again next time.
        menu->addActions(menuActions_);
    }
    menu->popup(event->globalPos());
}

void TTntMemo::CutSelection() {
    // The same condition as for the Cut key: without a successful copy the text stays.
    if (!readOnly_ && CopyToClipboard()) {
        InsertAtCaret(QString());
    }
}

void TTntMemo::CopySelection() {
    CopyToClipboard();
}

void TTntMemo::PasteClipboard() {
    Paste(QClipboard::Clipboard);
}

void TTntMemo::DeleteSelection() {
    // Inserting an empty string replaces the selection with nothing.
    InsertAtCaret(QString());
}
