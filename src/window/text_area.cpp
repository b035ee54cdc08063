// The text area as a widget: its keys, its menu and the clipboard. What maps
// code units to the document is TextPieces'; the Latin typing hook is in
// text_area_latin.cpp and what assistive technology reads in
// text_area_accessible.cpp.

#include "text_area.h"

#include "document/line_joins.h"
#include "platform_error.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <utility>

// The line of a block at the view's top, `offset` below the block's top: Qt
// scrolls by whole lines, so the last one that starts there or above.
static int TopLine(const QTextBlock& block, qreal offset) {
    const QTextLayout* lines = block.layout();
    int line = 0;
    while (lines && line + 1 < lines->lineCount() && lines->lineAt(line + 1).y() <= offset + 0.5) {
        ++line;
    }
    return line;
}

TTntMemo::TTntMemo(QWidget* parent)
    : QPlainTextEdit(parent)
    , pieces_(document()) {
    setObjectName(QStringLiteral("TntMemo1"));
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTabChangesFocus(true);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The selection shows only while the text area has the focus.
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Base));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::Text));
    setPalette(p);

    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!pieces_.Joins().Moving()) {
            ++textChanges_;
            emit TextChanged();
        }
    });
    // As the paint walks the blocks: from the first shown to the last that
    // reaches into the view, each to its end. Qt may yet move the view by a
    // few lines when it lays out blocks above it, so a view's height more.
    pieces_.Joins().SetShown([this] {
        QTextBlock block = firstVisibleBlock();
        const int first = block.isValid() ? block.position() : 0;
        int last = first;
        for (qreal top = contentOffset().y(); block.isValid() && top <= 2 * viewport()->height();
             block = block.next()) {
            top += blockBoundingRect(block).height();
            last = block.position() + block.length() - 1;
        }
        return std::pair{first, last};
    });
    pieces_.Joins().SetTop(
        [this] {
            const QTextBlock block = firstVisibleBlock();
            const QTextLayout* lines = block.layout();
            const int line = TopLine(block, -contentOffset().y());
            return block.position() + (line > 0 ? lines->lineAt(line).textStart() : 0);
        },
        [this](int position) {
            const QTextBlock block = document()->findBlock(position);
            document()->documentLayout()->blockBoundingRect(block); // lays the block out
            const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
            const int number = line.isValid() ? line.lineNumber() : 0;
            if (block == firstVisibleBlock() && number == TopLine(block, -contentOffset().y())) {
                return;
            }
            // The bar counts the lines before the top one. Qt follows it only
            // when its value changes, and sets its range again only once the
            // document's size has changed as it sees it: blocks just made
            // count a line each until they are laid out.
            const int top = block.firstLineNumber() + number;
            QScrollBar* bar = verticalScrollBar();
            {
                const QSignalBlocker quiet(bar);
                bar->setMaximum(std::max(bar->maximum(), top + 1));
                bar->setValue(top > bar->minimum() ? top - 1 : top + 1);
            }
            bar->setValue(top);
        });
}

QString TTntMemo::Text() const {
    return pieces_.Text();
}

int TTntMemo::SelStart() const {
    return pieces_.TextIndex(textCursor().selectionStart());
}

int TTntMemo::SelLength() const {
    const QTextCursor cursor = textCursor();
    return pieces_.TextIndex(cursor.selectionEnd()) - pieces_.TextIndex(cursor.selectionStart());
}

void TTntMemo::SetText(const QString& text) {
    if (!isVisible()) {
        pieces_.Remember(text);
        return;
    }
    pieces_.Sync();
    pieces_.Edit().SetText(text);
}

void TTntMemo::Append(const QString& tail) {
    if (!isVisible()) {
        keyboard::TextArea::Append(tail); // the text is only remembered: no document to add to
        return;
    }
    pieces_.Sync();
    pieces_.Edit().Append(tail);
}

void TTntMemo::showEvent(QShowEvent* event) {
    pieces_.Sync();
    QPlainTextEdit::showEvent(event);
    pieces_.Joins().CheckLayout();
}

// A new width or font moves lines, and with them the joins; what is shown is
// settled before it is painted.
void TTntMemo::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    pieces_.Joins().CheckLayout();
}

// What is shown is settled as it is painted: however the view came to show
// it, and never while Qt is still inside the step that moved the view (an
// undo, say, goes on to read the layouts that settling would change).
void TTntMemo::paintEvent(QPaintEvent* event) {
    pieces_.Joins().Show();
    QPlainTextEdit::paintEvent(event);
}

void TTntMemo::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        pieces_.Joins().CheckLayout();
    }
}

void TTntMemo::SetFocus() {
    if (!isVisible() || !isEnabled()) {
        throw PlatformError(tr("Cannot focus a disabled or invisible window").toStdString());
    }
    setFocus(Qt::OtherFocusReason);
}

void TTntMemo::Undo() {
    const TextEdit edit = pieces_.Edit();
    undo();
}

void TTntMemo::Redo() {
    const TextEdit edit = pieces_.Edit();
    redo();
}

void TTntMemo::SetSelStart(int position) {
    pieces_.Sync();
    QTextCursor cursor = textCursor();
    // No position holds more than two code units (a CR LF), so one this far
    // on is past the end, and the text need not be read to know it.
    if (position >= 2 * qint64(document()->characterCount() - 1)) {
        cursor.movePosition(QTextCursor::End);
    } else {
        const QString text = Text();
        int index = std::clamp<int>(position, 0, text.size());
        if (index > 0 && index < text.size() && text[index] == LF) {
            --index; // between CR and LF: before the break
        }
        cursor.setPosition(pieces_.DocumentPosition(index));
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TTntMemo::Clear() {
    SetText(QString());
}

void TTntMemo::SelectAll() {
    pieces_.Sync();
    selectAll();
}

QString TTntMemo::SelectedText() {
    pieces_.Sync();
    const QTextCursor cursor = textCursor();
    return pieces_.RawText(cursor.selectionStart(), cursor.selectionEnd());
}

bool SetClipboardText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    // Read back: while the program holds the clipboard it gets its own text.
    return clipboard->text(QClipboard::Clipboard) == text;
}

bool TTntMemo::CopyToClipboard() {
    pieces_.Sync();
    return !textCursor().hasSelection() || SetClipboardText(SelectedText());
}

void TTntMemo::InsertAtCaret(const QString& text) {
    if (isReadOnly()) {
        return;
    }
    pieces_.Sync();
    QTextCursor cursor = textCursor();
    if (isVisible() && !cursor.hasSelection() && cursor.atEnd()) {
        // As a press: the text remembered grows with it, so that a paste
        // into an empty text is not read back out of the document.
        Append(text);
        cursor.movePosition(QTextCursor::End);
    } else {
        Replace(cursor, text);
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}

QString TTntMemo::LineBeforeCaret(int limit, bool* whole) const {
    if (pieces_.Behind()) {
        return pieces_.RememberedLineEnd(limit, whole); // hidden: the caret is at the end
    }
    return pieces_.LineBefore(textCursor().position(), limit, whole);
}

// Redo is Ctrl+Y to many, as well as this desktop's own Ctrl+Shift+Z.
static bool IsCtrlY(const QKeyEvent* event) {
    return event->key() == Qt::Key_Y && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

void TTntMemo::keyPressEvent(QKeyEvent* event) {
    // Return, Shift+Return and any key that types a break or a separator:
    // QPlainTextEdit would make a paragraph or a U+2028 of it on its own terms.
    if (HasSpecial(event->text())) {
        InsertAtCaret(event->text());
        event->accept();
        return;
    }
    if (latinTyping_ && !isReadOnly() && LatinKey(event)) {
        event->accept();
        return;
    }
    StepOverJoin(event);
    const TextEdit edit = pieces_.Edit(); // for what Qt does with the key
    QTextCursor caret = textCursor();
    if (IsCtrlY(event)) {
        redo();
        event->accept();
    } else if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        QPlainTextEdit::keyPressEvent(event);
    } else if (event->matches(QKeySequence::Delete) && !caret.hasSelection() && !isReadOnly()) {
        // Qt's own Delete records the removal piece by piece of its buffer,
        // each piece an undo step of its own, so a character typed in two
        // goes would come back in halves; removing a selection is one step.
        caret.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        pieces_.Edit(caret).Remove();
        setTextCursor(caret);
        event->accept();
    } else if (Typing(event) != Run::None && !isReadOnly()) {
        TypeOrErase(event);
        event->accept();
    } else {
        QPlainTextEdit::keyPressEvent(event);
    }
}

bool TypesText(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        return false;
    }
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control; });
}

TTntMemo::Run TTntMemo::Typing(const QKeyEvent* event) {
    if (TypesText(event)) {
        return Run::Typing;
    }
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    return event->key() == Qt::Key_Backspace && plain ? Run::Erasing : Run::None;
}

// Typing and Backspace are done here rather than by Qt, so that each is an
// undo step together with the joins it moves; a run of them is one step, as
// Qt would make it. Backspace takes one code point, a surrogate pair whole.
void TTntMemo::TypeOrErase(const QKeyEvent* event) {
    const Run run = Typing(event);
    QTextCursor caret = textCursor();
    const bool selected = caret.hasSelection();
    const bool goesOn =
        !selected && run == run_ && caret.position() == runEnd_ && textChanges_ == runChanges_;
    if (run == Run::Erasing && !selected) {
        const int end = caret.position();
        int start = end - 1;
        if (start > 0 && document()->characterAt(start).isLowSurrogate() &&
            document()->characterAt(start - 1).isHighSurrogate()) {
            --start;
        }
        if (start < 0) {
            return;
        }
        caret.setPosition(start, QTextCursor::KeepAnchor);
    }
    pieces_.Edit(caret, goesOn ? TextPieces::Step::JoinLast : TextPieces::Step::New)
        .Insert(run == Run::Typing ? event->text() : QString());
    setTextCursor(caret);
    ensureCursorVisible();
    // Qt keeps a selection taken away by Backspace a step of its own.
    run_ = run == Run::Erasing && selected ? Run::None : run;
    runEnd_ = caret.position();
    runChanges_ = textChanges_;
}

// A join is no character: a key that deletes or moves by one character,
// standing next to a join, acts on the character beyond it.
void TTntMemo::StepOverJoin(const QKeyEvent* event) {
    const bool select =
        event->matches(QKeySequence::SelectPreviousChar) || event->matches(QKeySequence::SelectNextChar);
    const bool backward =
        event->key() == Qt::Key_Backspace || event->matches(QKeySequence::DeleteStartOfWord) ||
        event->matches(QKeySequence::MoveToPreviousChar) || event->matches(QKeySequence::SelectPreviousChar);
    const bool forward =
        event->matches(QKeySequence::Delete) || event->matches(QKeySequence::DeleteEndOfWord) ||
        event->matches(QKeySequence::DeleteEndOfLine) || event->matches(QKeySequence::MoveToNextChar) ||
        event->matches(QKeySequence::SelectNextChar);
    QTextCursor cursor = textCursor();
    if ((!backward && !forward) || (cursor.hasSelection() && !select)) {
        return;
    }
    const QTextCursor::MoveMode mode = select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    bool moved = false;
    if (backward) {
        while (cursor.atBlockStart() && TextPieces::IsJoin(cursor.block())) {
            cursor.setPosition(cursor.position() - 1, mode);
            moved = true;
        }
    } else {
        while (cursor.atBlockEnd() && cursor.block().next().isValid() &&
               TextPieces::IsJoin(cursor.block().next())) {
            cursor.setPosition(cursor.position() + 1, mode);
            moved = true;
        }
    }
    if (moved) {
        setTextCursor(cursor);
    }
}

void TTntMemo::inputMethodEvent(QInputMethodEvent* event) {
    const bool plainCommit = event->preeditString().isEmpty() && event->replacementLength() == 0 &&
                             !event->commitString().isEmpty();
    if (plainCommit && latinTyping_ && !isReadOnly()) {
        TypeLatin(event->commitString());
        event->accept();
        return;
    }
    if (plainCommit) {
        // One step, with the joins it moves; a break goes in as CR LF would.
        InsertAtCaret(event->commitString());
        event->accept();
        return;
    }
    const TextEdit edit = pieces_.Edit(); // for the preedit
    QPlainTextEdit::inputMethodEvent(event);
}

void TTntMemo::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt's hint names one of the keys that redo, and none for a key the window
    // also takes (undo and redo reach the text from anywhere in it).
    const std::pair<const char*, QList<QKeySequence>> hints[] = {
        {"edit-undo", {QKeySequence(Qt::CTRL | Qt::Key_Z)}},
        {"edit-redo", {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}},
    };
    for (const auto& [name, keys] : hints) {
        if (QAction* action = menu->findChild<QAction*>(QLatin1String(name))) {
            QStringList named;
            for (const QKeySequence& key : keys) {
                named << key.toString(QKeySequence::NativeText);
            }
            action->setText(action->text().section(QLatin1Char('\t'), 0, 0) + QLatin1Char('\t') +
                            named.join(QStringLiteral(", ")));
        }
    }
    if (!menuActions_.isEmpty()) {
        menu->addSeparator();
        menu->addActions(menuActions_);
    }
    menu->popup(event->globalPos());
}

QMimeData* TTntMemo::createMimeDataFromSelection() const {
    // Only a shown text area has a selection to drag or copy, and showing it
    // brought its document up to date.
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(pieces_.RawText(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void TTntMemo::insertFromMimeData(const QMimeData* source) {
    if (source->hasText()) {
        InsertAtCaret(source->text());
    }
}
