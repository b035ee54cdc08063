// Changing a TextPieces' text: one undoable edit at a time, which settles
// the joins it moved as it ends.

#include "line_joins.h"
#include "text_pieces.h"

#include <QTextDocument>

TextEdit TextPieces::Edit(QTextCursor& cursor, Step step) {
    return TextEdit(*this, &cursor, step);
}

TextEdit TextPieces::Edit() {
    return TextEdit(*this, nullptr, Step::New);
}

TextEdit::TextEdit(TextPieces& pieces, QTextCursor* cursor, TextPieces::Step step)
    : pieces_(pieces)
    , own_(cursor ? QTextCursor() : QTextCursor(pieces.document_))
    , cursor_(cursor ? cursor : &own_)
    , step_(step)
    , revision_(pieces.document_->revision()) {}

// What Qt did meanwhile is settled too: a key it handled, undo, a preedit.
TextEdit::~TextEdit() {
    if (open_) {
        cursor_->endEditBlock();
    }
    pieces_.writing_ = false;
    if (open_ || pieces_.document_->revision() != revision_) {
        pieces_.Settle();
    }
}

// The edit block opens with the first write, so that an edit that Qt makes
// itself (undo among them) is never inside one.
void TextEdit::Open() {
    if (open_) {
        return;
    }
    open_ = true;
    if (step_ == TextPieces::Step::JoinLast) {
        cursor_->joinPreviousEditBlock();
    } else {
        cursor_->beginEditBlock();
    }
}

void TextEdit::Insert(QStringView text) {
    pieces_.writing_ = false;
    pieces_.cacheValid_ = false;
    Open();
    cursor_->removeSelectedText();
    pieces_.Insert(*cursor_, text);
}

void TextEdit::Apply(const TextChange& change) {
    pieces_.Text(); // positions are mapped on the cached text
    cursor_->setPosition(pieces_.DocumentPosition(int(change.index)));
    cursor_->setPosition(pieces_.DocumentPosition(int(change.index + change.removed)),
                         QTextCursor::KeepAnchor);
    Insert(change.inserted);
}

// The text written is the text from now on: it is not read back.
void TextEdit::SetText(const QString& text) {
    if (pieces_.behind_) {
        pieces_.Remember(text);
        return;
    }
    const QString old = pieces_.Text();
    if (old == text) {
        return;
    }
    const TextChange change = Difference(old, text);
    Apply(change);
    pieces_.writing_ = true;
    if (HasSpecial(change.inserted)) {
        pieces_.cache_ = old.left(change.index) + NormalizeBreaks(change.inserted) +
                         old.mid(change.index + change.removed);
    } else {
        pieces_.cache_ = text;
    }
    pieces_.cacheValid_ = true;
}

void TextEdit::Append(const QString& tail) {
    if (tail.isEmpty()) {
        return;
    }
    if (pieces_.behind_) {
        pieces_.cache_ += NormalizeBreaks(tail);
        return;
    }
    // Read before the write, which would leave it invalid.
    const bool cached = pieces_.cacheValid_;
    QString& cache = pieces_.cache_;
    cursor_->movePosition(QTextCursor::End);
    Insert(tail);
    pieces_.writing_ = true;
    // The text grows in place when nothing else holds it, and an empty one
    // shares what is added; a copy held elsewhere (the drafts') is let go
    // instead, and the text is read again when needed.
    if (cached && cache.isEmpty()) {
        cache = NormalizeBreaks(tail);
    } else if (cached && cache.isDetached()) {
        cache += NormalizeBreaks(tail);
    } else {
        cache = QString();
        pieces_.cacheValid_ = false;
        return;
    }
    pieces_.cacheValid_ = true;
}
