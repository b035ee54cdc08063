#include "text_area.h"

#include "aksara/typing.h"
#include "aksara/word_edit.h"
#include "platform_error.h"

#include <QAccessibleWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>
#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// Character format property on a U+2028 that stands in for another code unit.
constexpr int OriginalProperty = QTextFormat::UserProperty + 1;
// Character format property on a block separator that is a join, not a break.
constexpr int JoinProperty = QTextFormat::UserProperty + 2;

int PieceLength = 128;

// A block's character format is that of the separator before it.
bool IsJoin(const QTextBlock& block) {
    return block.position() > 0 && block.charFormat().boolProperty(JoinProperty);
}

// Where to cut a long run at about `at` (from < at): after a space if one is
// near, else between two characters as a person sees them, so no mark is
// parted from its letter; never between the halves of a surrogate pair.
qsizetype CutNear(QStringView text, qsizetype from, qsizetype at) {
    constexpr qsizetype Reach = 64;
    const qsizetype low = std::max(from + 1, at - Reach);
    for (qsizetype i = at; i >= low; --i) {
        if (text[i - 1] == u' ') {
            return i;
        }
    }
    const qsizetype windowStart = std::max(from, at - Reach);
    const QString window = text.mid(windowStart, std::min(text.size(), at + Reach) - windowStart).toString();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window);
    finder.setPosition(at - windowStart);
    const qsizetype boundary = finder.isAtBoundary() ? at - windowStart : finder.toPreviousBoundary();
    if (boundary > 0) {
        return windowStart + boundary;
    }
    return text[at - 1].isHighSurrogate() && text[at].isLowSurrogate() ? at + 1 : at;
}

constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';
constexpr char16_t LineSeparator = 0x2028;

// QTextDocument turns these into paragraph breaks, and a paragraph cannot
// carry its code unit safely through Qt's merges of paragraphs; inside the
// text they stand as a U+2028 marked with the code unit.
bool IsStandIn(char16_t u) {
    return u == 0x2029 || u == 0xFDD0 || u == 0xFDD1;
}

// Code units that must go through InsertRaw rather than Qt's own insertion.
bool IsSpecial(QChar c) {
    const char16_t u = c.unicode();
    return u == CR || u == LF || u == LineSeparator || IsStandIn(u);
}

bool HasSpecial(QStringView text) {
    return std::any_of(text.begin(), text.end(), IsSpecial);
}

// Lone CR and lone LF become CR LF, as the document reads them back.
QString NormalizeBreaks(QStringView text) {
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u == CR && i + 1 < text.size() && text[i + 1] == LF) {
            out += QStringLiteral("\r\n");
            ++i;
        } else if (u == CR || u == LF) {
            out += QStringLiteral("\r\n");
        } else {
            out += text[i];
        }
    }
    return out;
}

// The same, given back shared rather than copied when it holds no lone CR or
// LF, as most text does, so that a long paste is not held twice.
QString NormalizeBreaks(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u == CR && i + 1 < text.size() && text[i + 1] == LF) {
            ++i;
        } else if (u == CR || u == LF) {
            return NormalizeBreaks(QStringView(text));
        }
    }
    return text;
}

// Length of the common start of a and b. A press leaves all of the old text
// as the start of the new one, so one memcmp over the whole settles the
// common case; otherwise whole chunks are compared before single units.
qsizetype CommonPrefix(QStringView a, QStringView b) {
    const qsizetype limit = std::min(a.size(), b.size());
    if (limit == 0) {
        return 0; // an empty QString's data may be null, which memcmp must not see
    }
    if (std::memcmp(a.data(), b.data(), size_t(limit) * sizeof(QChar)) == 0) {
        return limit;
    }
    constexpr qsizetype Chunk = 4096;
    qsizetype i = 0;
    while (i + Chunk <= limit && std::memcmp(a.data() + i, b.data() + i, Chunk * sizeof(QChar)) == 0) {
        i += Chunk;
    }
    while (i < limit && a[i] == b[i]) {
        ++i;
    }
    return i;
}

} // namespace

TTntMemo::TTntMemo(QWidget* parent)
    : QPlainTextEdit(parent) {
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

    connect(document(), &QTextDocument::contentsChange, this, [this] {
        if (!writing_) {
            cacheValid_ = false;
        }
    });
}

QString TTntMemo::RawText(int from, int to) const {
    QString out;
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (block.position() > from && !IsJoin(block)) {
            out += QStringLiteral("\r\n");
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = fragment.position();
            const int a = std::max(from, start);
            const int b = std::min(to, start + fragment.length());
            if (b <= a) {
                continue;
            }
            QString piece = fragment.text().mid(a - start, b - a);
            const QVariant original = fragment.charFormat().property(OriginalProperty);
            if (original.isValid()) {
                piece.replace(QChar(LineSeparator), QChar(char16_t(original.toInt())));
            }
            out += piece;
        }
    }
    return out;
}

QString TTntMemo::Text() const {
    if (!cacheValid_) {
        cache_ = RawText(0, document()->characterCount() - 1);
        cacheValid_ = true;
    }
    return cache_;
}

void TTntMemo::SetPieceLength(int units) {
    PieceLength = std::max(units, 8);
}

// Maps an index into the text (valid cache, a CR LF counting two) to a
// document position (a break or a join counting one). Counts from the nearer
// end, so positions near the end, where presses write, cost little.
int TTntMemo::DocumentPosition(int index) const {
    const QStringView text(cache_);
    if (index >= text.size()) {
        return document()->characterCount() - 1;
    }
    if (!joined_) {
        if (index > text.size() / 2) {
            const int after = text.size() - index;
            const int end = document()->characterCount() - 1;
            return end - (after - int(text.mid(index).count(QChar(LF))));
        }
        return index - int(text.left(index).count(QChar(LF)));
    }
    QTextBlock block;
    int start = 0; // index of the block's first code unit
    if (index > text.size() / 2) {
        block = document()->lastBlock();
        start = int(text.size()) - (block.length() - 1);
        while (start > index && block.previous().isValid()) {
            start -= IsJoin(block) ? 0 : 2;
            block = block.previous();
            start -= block.length() - 1;
        }
    } else {
        block = document()->firstBlock();
        for (QTextBlock next = block.next(); next.isValid(); next = next.next()) {
            const int nextStart = start + block.length() - 1 + (IsJoin(next) ? 0 : 2);
            if (nextStart > index) {
                break;
            }
            block = next;
            start = nextStart;
        }
    }
    // An index between the CR and the LF of a break stands before the next block.
    return block.position() + std::min(index - start, block.length());
}

// Index in the text of a block's first code unit, counted from the nearer end.
int TTntMemo::BlockStartIndex(const QTextBlock& target) const {
    const int number = target.blockNumber();
    const int count = document()->blockCount();
    if (cacheValid_ && number > count / 2) {
        QTextBlock block = document()->lastBlock();
        int start = int(cache_.size()) - (block.length() - 1);
        while (block != target) {
            start -= IsJoin(block) ? 0 : 2;
            block = block.previous();
            start -= block.length() - 1;
        }
        return start;
    }
    int start = 0;
    for (QTextBlock block = document()->firstBlock(); block != target;) {
        start += block.length() - 1;
        block = block.next();
        start += IsJoin(block) ? 0 : 2;
    }
    return start;
}

// Maps a document position to an index into the text: each paragraph break
// before it is a CR LF, two code units, and each join is none.
int TTntMemo::TextIndex(int position) const {
    if (documentBehind_) {
        return std::min<int>(position, cache_.size());
    }
    const QTextBlock block = document()->findBlock(position);
    if (!joined_) {
        return position + block.blockNumber();
    }
    return BlockStartIndex(block) + (position - block.position());
}

int TTntMemo::SelStart() const {
    return TextIndex(textCursor().selectionStart());
}

int TTntMemo::SelLength() const {
    const QTextCursor cursor = textCursor();
    return TextIndex(cursor.selectionEnd()) - TextIndex(cursor.selectionStart());
}

// Inserts text at the cursor. CR LF, a lone CR and a lone LF each become a
// paragraph break; every other code unit is kept as it is, in a character
// format of its own, so that nothing typed earlier leaks into it. A long run
// goes in as pieces with joins between them, so that no block grows long.
void TTntMemo::InsertRaw(QTextCursor& cursor, QStringView text) {
    QTextCharFormat plain = cursor.charFormat();
    plain.clearProperty(OriginalProperty);
    plain.clearProperty(JoinProperty);
    QTextCharFormat join = plain;
    join.setProperty(JoinProperty, true);
    const int pasteLength = PieceLength * 8;
    qsizetype start = 0;
    const auto flush = [&](qsizetype end) {
        qsizetype room = pasteLength - (cursor.position() - cursor.block().position());
        while (end - start > room) {
            const qsizetype cut = room > 0 ? CutNear(text, start, start + room) : start;
            if (cut > start) {
                cursor.insertText(text.mid(start, cut - start).toString(), plain);
            }
            cursor.insertBlock(QTextBlockFormat(), join);
            joined_ = true;
            start = cut;
            room = pasteLength;
        }
        if (end > start) {
            cursor.insertText(text.mid(start, end - start).toString(), plain);
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u == CR || u == LF) {
            flush(i);
            if (u == CR && i + 1 < text.size() && text[i + 1] == LF) {
                ++i;
            }
            cursor.insertBlock(QTextBlockFormat(), plain);
            start = i + 1;
        } else if (IsStandIn(u)) {
            flush(i);
            QTextCharFormat marked = plain;
            marked.setProperty(OriginalProperty, int(u));
            cursor.insertText(QString(QChar(LineSeparator)), marked);
            start = i + 1;
        }
    }
    flush(text.size());
}

// After an edit at `position`: a join that now parts a mark from its letter
// goes, and so does one before an emptied block, which would leave two places
// for the caret at one place in the text, and a press at the end would pass a
// caret standing in the other. A block grown past a piece is split. All of it
// is part of the edit just made, so undo takes it back together with it.
void TTntMemo::Settle(int position) {
    QTextDocument* doc = document();
    if (doc->isRedoAvailable()) {
        return; // an undo: what it brought back stays as it was
    }
    const QTextBlock block = doc->findBlock(position);
    for (const QTextBlock& joined : {block.next(), block}) {
        if (joined.isValid() && IsJoin(joined) && (joined.length() == 1 || !JoinAtBoundary(joined))) {
            const bool writing = writing_;
            writing_ = true;
            QTextCursor cursor(doc);
            cursor.joinPreviousEditBlock();
            cursor.setPosition(joined.position() - 1);
            cursor.deleteChar();
            cursor.endEditBlock();
            writing_ = writing;
        }
    }
    SplitAtLines(position);
}

// Whether the join before `block` stands between two characters as a person
// sees them.
bool TTntMemo::JoinAtBoundary(const QTextBlock& block) const {
    constexpr int Reach = 8;
    QString around;
    const int join = block.position() - 1;
    const int from = std::max(block.previous().position(), join - Reach);
    for (int p = from; p < join; ++p) {
        around += document()->characterAt(p);
    }
    const int at = int(around.size());
    const int to = std::min(block.position() + block.length() - 1, join + 1 + Reach);
    for (int p = join + 1; p < to; ++p) {
        around += document()->characterAt(p);
    }
    if (at == 0 || at == around.size()) {
        return true;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, around);
    finder.setPosition(at);
    return finder.isAtBoundary();
}

// Splits the block at `position` where its wrapped lines start, once it
// holds more than a piece: the join then shows as nothing, since each piece
// starts a line where the line started anyway. A block not laid out since
// the edit is left alone.
void TTntMemo::SplitAtLines(int position) {
    QTextDocument* doc = document();
    const QTextBlock block = doc->findBlock(position);
    const int length = block.length() - 1;
    const QTextLayout* layout = block.layout();
    if (length <= PieceLength || !layout || layout->lineCount() < 2) {
        return;
    }
    const QTextLine last = layout->lineAt(layout->lineCount() - 1);
    if (last.textStart() + last.textLength() != length) {
        return; // laid out before the edit
    }
    std::vector<int> cuts;
    int pieceStart = 0;
    int lastStart = 0; // the last line start that still fits the piece
    for (int i = 1; i <= layout->lineCount(); ++i) {
        const int lineStart = i < layout->lineCount() ? layout->lineAt(i).textStart() : length;
        if (lineStart - pieceStart > PieceLength && lastStart > pieceStart && lastStart < length) {
            cuts.push_back(lastStart);
            pieceStart = lastStart;
        }
        lastStart = lineStart;
    }
    if (cuts.empty()) {
        return;
    }
    const bool writing = writing_;
    writing_ = true; // the text stays as it is
    QTextCursor cursor(doc);
    cursor.joinPreviousEditBlock();
    for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
        cursor.setPosition(block.position() + *cut);
        QTextCharFormat format = cursor.charFormat();
        format.clearProperty(OriginalProperty);
        format.setProperty(JoinProperty, true);
        cursor.insertBlock(QTextBlockFormat(), format);
    }
    cursor.endEditBlock();
    writing_ = writing;
    joined_ = true;
}

void TTntMemo::SetText(const QString& text) {
    if (!isVisible()) {
        cache_ = NormalizeBreaks(text);
        cacheValid_ = true;
        documentBehind_ = true;
        return;
    }
    SyncDocument();
    const QString old = Text();
    if (old == text) {
        return;
    }
    const qsizetype n = old.size();
    const qsizetype m = text.size();
    const qsizetype limit = std::min(n, m);
    qsizetype prefix = CommonPrefix(old, text);
    qsizetype suffix = 0;
    while (suffix < limit - prefix && old[n - 1 - suffix] == text[m - 1 - suffix]) {
        ++suffix;
    }
    // A CR LF pair is one document position: never cut one in two.
    if (prefix > 0 && old[prefix - 1] == CR) {
        --prefix;
    }
    if (suffix > 0 && old[n - suffix] == LF) {
        --suffix;
    }
    const QStringView middle = QStringView(text).mid(prefix, m - suffix - prefix);

    writing_ = true;
    QTextCursor cursor(document());
    cursor.setPosition(DocumentPosition(int(prefix)));
    cursor.setPosition(DocumentPosition(int(n - suffix)), QTextCursor::KeepAnchor);
    Replace(cursor, middle);
    writing_ = false;

    if (HasSpecial(middle)) {
        cache_ = old.left(prefix) + NormalizeBreaks(middle) + old.right(suffix);
    } else {
        cache_ = text;
    }
    cacheValid_ = true;
}

void TTntMemo::Append(const QString& tail) {
    if (!isVisible()) {
        keyboard::TextArea::Append(tail); // the text is only remembered: no document to add to
        return;
    }
    if (tail.isEmpty()) {
        return;
    }
    SyncDocument();
    writing_ = true;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    Replace(cursor, tail);
    writing_ = false;
    // The text grows in place when nothing else holds it, and an empty one
    // shares what is added; a copy held elsewhere (the drafts') is let go
    // instead, and the text is read again when needed.
    if (cacheValid_ && cache_.isEmpty()) {
        cache_ = NormalizeBreaks(tail);
    } else if (cacheValid_ && cache_.isDetached()) {
        cache_ += NormalizeBreaks(tail);
    } else {
        cache_ = QString();
        cacheValid_ = false;
    }
}

void TTntMemo::SyncDocument() {
    if (!documentBehind_) {
        return;
    }
    documentBehind_ = false;
    writing_ = true;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    InsertRaw(cursor, cache_);
    cursor.endEditBlock();
    writing_ = false;
    document()->clearUndoRedoStacks();
}

void TTntMemo::showEvent(QShowEvent* event) {
    SyncDocument();
    QPlainTextEdit::showEvent(event);
}

void TTntMemo::SetFocus() {
    if (!isVisible() || !isEnabled()) {
        throw PlatformError("Cannot focus a disabled or invisible window");
    }
    setFocus(Qt::OtherFocusReason);
}

void TTntMemo::SetSelStart(int position) {
    SyncDocument();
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
        cursor.setPosition(DocumentPosition(index));
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TTntMemo::Clear() {
    SetText(QString());
}

void TTntMemo::SelectAll() {
    SyncDocument();
    selectAll();
}

QString TTntMemo::SelectedText() {
    SyncDocument();
    const QTextCursor cursor = textCursor();
    return RawText(cursor.selectionStart(), cursor.selectionEnd());
}

bool SetClipboardText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    // Read back: while the program holds the clipboard it gets its own text.
    return clipboard->text(QClipboard::Clipboard) == text;
}

bool TTntMemo::CopyToClipboard() {
    SyncDocument();
    return !textCursor().hasSelection() || SetClipboardText(SelectedText());
}

void TTntMemo::InsertAtCaret(const QString& text) {
    if (isReadOnly()) {
        return;
    }
    SyncDocument();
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

void TTntMemo::Replace(QTextCursor& cursor, QStringView text) {
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    InsertRaw(cursor, text);
    cursor.endEditBlock();
    Settle(cursor.position());
}

void TTntMemo::SetLatinTyping(bool on) {
    if (latinTyping_ != on) {
        latinTyping_ = on;
        emit LatinTypingChanged(on);
    }
}

// Characters a key types, as opposed to a control code (Backspace, Escape,
// Ctrl+letter), which keeps its usual meaning in either mode.
static bool TypesText(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        return false;
    }
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control; });
}

// Backspace or Delete as the Latin mode takes them: plain, or with Shift.
static std::optional<aksara::WordAction> LatinDeletion(const QKeyEvent* event) {
    if (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) {
        return std::nullopt;
    }
    if (event->key() == Qt::Key_Backspace) {
        return aksara::WordAction::Backspace;
    }
    if (event->key() == Qt::Key_Delete) {
        return aksara::WordAction::Delete;
    }
    return std::nullopt;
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
    if (latinTyping_ && !isReadOnly() && TypesText(event)) {
        TypeLatin(event->text());
        event->accept();
        return;
    }
    if (latinTyping_ && !isReadOnly() && !textCursor().hasSelection() && LatinDeletion(event)) {
        // Backspace and Delete take back a Latin letter of the word; where the
        // word is not as the rules write it, they do what they always do.
        SyncDocument();
        QTextCursor cursor = textCursor();
        if (const std::optional<aksara::WordEdit> edit = SelectLatinWord(cursor, *LatinDeletion(event), 0)) {
            Replace(cursor, edit->insert);
            cursor.setPosition(Walk(cursor.position(), edit->caret - edit->insert.size()));
            setTextCursor(cursor);
            ensureCursorVisible();
            event->accept();
            return;
        }
    }
    StepOverJoin(event);
    const int revision = document()->revision();
    QTextCursor caret = textCursor();
    if (IsCtrlY(event)) {
        redo();
        event->accept();
    } else if (event->matches(QKeySequence::Delete) && !caret.hasSelection() && !isReadOnly()) {
        // Qt's own Delete records the removal piece by piece of its buffer,
        // each piece an undo step of its own, so a character typed in two
        // goes would come back in halves; removing a selection is one step.
        caret.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        caret.removeSelectedText();
        setTextCursor(caret);
        event->accept();
    } else {
        QPlainTextEdit::keyPressEvent(event);
    }
    if (document()->revision() != revision) {
        Settle(textCursor().position());
    }
}

// A join is no character: a key that deletes or moves by one character,
// standing next to a join, acts on the character beyond it.
void TTntMemo::StepOverJoin(const QKeyEvent* event) {
    if (!joined_) {
        return;
    }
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
        while (cursor.atBlockStart() && IsJoin(cursor.block())) {
            cursor.setPosition(cursor.position() - 1, mode);
            moved = true;
        }
    } else {
        while (cursor.atBlockEnd() && cursor.block().next().isValid() && IsJoin(cursor.block().next())) {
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
    if (plainCommit && HasSpecial(event->commitString())) {
        InsertAtCaret(event->commitString());
        event->accept();
        return;
    }
    const int revision = document()->revision();
    QPlainTextEdit::inputMethodEvent(event);
    if (document()->revision() != revision) {
        Settle(textCursor().position());
    }
}

// One key (or one input-method commit) is one undoable edit. Line breaks go in
// as they always do; every other character edits the Latin reading of the
// word at the caret, or, where the word is not as the rules write it, is one
// step of the typing rules at the caret.
void TTntMemo::TypeLatin(QStringView keys) {
    SyncDocument();
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    qsizetype i = 0;
    while (i < keys.size()) {
        if (IsSpecial(keys[i])) {
            qsizetype end = i;
            while (end < keys.size() && IsSpecial(keys[end])) {
                ++end;
            }
            InsertRaw(cursor, keys.mid(i, end - i));
            i = end;
            continue;
        }
        char32_t key = keys[i].unicode();
        qsizetype length = 1;
        if (keys[i].isHighSurrogate() && i + 1 < keys.size() && keys[i + 1].isLowSurrogate()) {
            key = QChar::surrogateToUcs4(keys[i], keys[i + 1]);
            length = 2;
        }
        i += length;
        if (const std::optional<aksara::WordEdit> edit =
                SelectLatinWord(cursor, aksara::WordAction::Type, key)) {
            cursor.removeSelectedText();
            InsertRaw(cursor, edit->insert);
            cursor.setPosition(Walk(cursor.position(), edit->caret - edit->insert.size()));
            continue;
        }
        // The rules look at no more than the few code units of the word's end.
        const aksara::Edit edit = aksara::TypeStep(LineBefore(cursor.position(), 8, nullptr), key);
        for (qsizetype n = 0; n < edit.remove;) {
            // Joins go with what is taken back; they hold no code unit.
            if (!(cursor.atBlockStart() && IsJoin(cursor.block()))) {
                ++n;
            }
            cursor.setPosition(cursor.position() - 1, QTextCursor::KeepAnchor);
        }
        cursor.removeSelectedText();
        InsertRaw(cursor, edit.insert);
    }
    cursor.endEditBlock();
    Settle(cursor.position());
    setTextCursor(cursor);
    ensureCursorVisible();
}

// Selects what the Latin mode's edit of the word at the cursor replaces, and
// returns the edit; nothing where the word is not as the rules write it.
std::optional<aksara::WordEdit> TTntMemo::SelectLatinWord(QTextCursor& cursor, aksara::WordAction action,
                                                          char32_t key) const {
    const int position = cursor.position();
    bool wholeBefore = false;
    bool wholeAfter = false;
    const QString before = LineBefore(position, aksara::WordReach, &wholeBefore);
    const QString after = LineAfter(position, aksara::WordReach, &wholeAfter);
    std::optional<aksara::WordEdit> edit =
        aksara::EditWord(before, after, wholeBefore, wholeAfter, action, key);
    if (edit) {
        cursor.setPosition(Walk(position, edit->from));
        cursor.setPosition(Walk(position, edit->to), QTextCursor::KeepAnchor);
    }
    return edit;
}

// The position `units` code units on from `position` (back, for a negative
// count) within its line: joins are passed over, as they hold none.
int TTntMemo::Walk(int position, qsizetype units) const {
    QTextCursor cursor(document());
    cursor.setPosition(position);
    for (qsizetype n = 0; n < units;) {
        if (!(cursor.atBlockEnd() && cursor.block().next().isValid() && IsJoin(cursor.block().next()))) {
            ++n;
        }
        cursor.setPosition(cursor.position() + 1);
    }
    for (qsizetype n = 0; n < -units;) {
        if (!(cursor.atBlockStart() && IsJoin(cursor.block()))) {
            ++n;
        }
        cursor.setPosition(cursor.position() - 1);
    }
    return cursor.position();
}

QString TTntMemo::LineBeforeCaret(int limit, bool* whole) const {
    if (documentBehind_) {
        // Hidden: the caret stands at the end of the remembered text.
        const qsizetype lineStart = cache_.lastIndexOf(QChar(LF)) + 1;
        const qsizetype from = std::max<qsizetype>(lineStart, cache_.size() - limit);
        if (whole) {
            *whole = from == lineStart;
        }
        return cache_.mid(from);
    }
    return LineBefore(textCursor().position(), limit, whole);
}

QString TTntMemo::LineBefore(int position, int limit, bool* whole) const {
    QTextBlock block = document()->findBlock(position);
    QString text;
    int end = position;
    bool reachedStart = false;
    while (text.size() < limit) {
        const int from = std::max(block.position(), end - int(limit - text.size()));
        text.prepend(RawText(from, end));
        if (from > block.position() || !IsJoin(block)) {
            reachedStart = from == block.position();
            break;
        }
        block = block.previous();
        end = block.position() + block.length() - 1;
    }
    if (whole) {
        *whole = reachedStart;
    }
    return text;
}

QString TTntMemo::LineAfter(int position, int limit, bool* whole) const {
    QTextBlock block = document()->findBlock(position);
    QString text;
    int from = position;
    bool reachedEnd = false;
    while (text.size() < limit) {
        const int blockEnd = block.position() + block.length() - 1;
        const int to = std::min(blockEnd, from + int(limit - text.size()));
        text += RawText(from, to);
        const QTextBlock next = block.next();
        if (to < blockEnd || !next.isValid() || !IsJoin(next)) {
            reachedEnd = to == blockEnd;
            break;
        }
        block = next;
        from = block.position();
    }
    if (whole) {
        *whole = reachedEnd;
    }
    return text;
}

void TTntMemo::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt's hint names one of the keys that redo; both are taken.
    if (QAction* redo = menu->findChild<QAction*>(QStringLiteral("edit-redo"))) {
        redo->setText(redo->text().section(QLatin1Char('\t'), 0, 0) + QLatin1Char('\t') +
                      QKeySequence(Qt::CTRL | Qt::Key_Y).toString(QKeySequence::NativeText) +
                      QStringLiteral(", ") +
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z).toString(QKeySequence::NativeText));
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
    data->setText(RawText(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void TTntMemo::insertFromMimeData(const QMimeData* source) {
    if (source->hasText()) {
        InsertAtCaret(source->text());
    }
}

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
        for (QTextBlock block = memo()->document()->findBlock(start).next();
             block.isValid() && block.position() <= end; block = block.next()) {
            const int separator = block.position() - 1 - start;
            if (separator >= 0 && separator < text.size()) {
                text[separator] = IsJoin(block) ? QChar(0x2060) : QChar(u'\n');
            }
        }
        return text;
    }

    int characterCount() const override { return memo()->document()->characterCount() - 1; }

    int cursorPosition() const override { return memo()->textCursor().position(); }
    void setCursorPosition(int position) override { setSelection(0, position, position); }

    int selectionCount() const override { return memo()->textCursor().hasSelection() ? 1 : 0; }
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
        const QRect rect(caret.topLeft(), QSize(memo()->fontMetrics().horizontalAdvance(c), caret.height()));
        return QRect(memo()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = memo()->viewport()->mapFromGlobal(point);
        return memo()->viewport()->rect().contains(local) ? memo()->cursorForPosition(local).position() : -1;
    }
    // As Qt's own plain text area: scrolling would move the caret.
    void scrollToSubstring(int, int) override {}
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

    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        if (memo()->isReadOnly()) {
            return;
        }
        memo()->SyncDocument();
        QTextCursor cursor(memo()->document());
        cursor.setPosition(Clamp(start));
        cursor.setPosition(Clamp(end), QTextCursor::KeepAnchor);
        memo()->Replace(cursor, text);
    }

private:
    TTntMemo* memo() const { return static_cast<TTntMemo*>(widget()); }
    int Clamp(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

QAccessibleInterface* NewTextAreaAccessible(QObject* textArea) {
    auto* memo = qobject_cast<TTntMemo*>(textArea);
    return memo ? new TextAreaAccessible(memo) : nullptr;
}
