// The code units of the text area against its document's positions: writing
// them, stand-ins for the code units Qt would change, CR LF, the joins of a
// long paragraph as writing meets them, and mapping indices to positions.

#include "text_pieces.h"

#include "line_joins.h"
#include "text_reading.h"

#include <QTextDocument>
#include <algorithm>
#include <vector>

TextPieces::TextPieces(QTextDocument* document)
    : document_(document)
    , joins_(std::make_unique<LineJoins>(*this)) {
    QObject::connect(document, &QTextDocument::contentsChange, document, [this] {
        if (!writing_ && !joins_->Moving()) {
            cacheValid_ = false;
        }
    });
}

TextPieces::~TextPieces() = default;

void TextPieces::SetPieceLength(int units) {
    pieceLength_ = std::max(units, 8);
}

// Counts from the nearer end, so positions near the end, where presses
// write, cost little. Needs a valid cache.
int TextPieces::DocumentPosition(int index) const {
    const QStringView text(cache_);
    if (index >= text.size()) {
        return document_->characterCount() - 1;
    }
    if (!joined_) {
        if (index > text.size() / 2) {
            const int after = text.size() - index;
            const int end = document_->characterCount() - 1;
            return end - (after - int(text.mid(index).count(QChar(LF))));
        }
        return index - int(text.left(index).count(QChar(LF)));
    }
    QTextBlock block;
    int start = 0; // index of the block's first code unit
    if (index > text.size() / 2) {
        block = document_->lastBlock();
        start = int(text.size()) - (block.length() - 1);
        while (start > index && block.previous().isValid()) {
            start -= IsJoin(block) ? 0 : 2;
            block = block.previous();
            start -= block.length() - 1;
        }
    } else {
        block = document_->firstBlock();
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
int TextPieces::BlockStartIndex(const QTextBlock& target) const {
    const int number = target.blockNumber();
    const int count = document_->blockCount();
    if (cacheValid_ && number > count / 2) {
        QTextBlock block = document_->lastBlock();
        int start = int(cache_.size()) - (block.length() - 1);
        while (block != target) {
            start -= IsJoin(block) ? 0 : 2;
            block = block.previous();
            start -= block.length() - 1;
        }
        return start;
    }
    int start = 0;
    for (QTextBlock block = document_->firstBlock(); block != target;) {
        start += block.length() - 1;
        block = block.next();
        start += IsJoin(block) ? 0 : 2;
    }
    return start;
}

int TextPieces::TextIndex(int position) const {
    if (behind_) {
        return std::min<int>(position, cache_.size());
    }
    const QTextBlock block = document_->findBlock(position);
    if (!joined_) {
        return position + block.blockNumber();
    }
    return BlockStartIndex(block) + (position - block.position());
}

// CR LF, a lone CR and a lone LF each become a paragraph break; every other
// code unit is kept as it is, in a character format of its own, so that
// nothing typed earlier leaks into it. A long run goes in as pieces with
// joins between them, so that no block grows long; LineJoins moves the joins
// to where lines start. A stand-in goes in with the run around it and is
// marked after: Qt keeps an undo record for every insertion in a format of
// its own, and a paste may hold a stand-in on every line.
void TextPieces::Insert(QTextCursor& cursor, QStringView text) {
    QTextCharFormat plain = cursor.charFormat();
    plain.clearProperty(OriginalProperty);
    plain.clearProperty(JoinProperty);
    QTextCharFormat join = plain;
    join.setProperty(JoinProperty, true);
    const int pasteLength = pieceLength_ * 8;
    std::vector<qsizetype> standIns; // in the run not yet inserted
    QTextCursor marker;
    const auto put = [&](qsizetype from, qsizetype to) {
        QString run = text.mid(from, to - from).toString();
        const auto inRun = std::lower_bound(standIns.begin(), standIns.end(), to);
        for (auto i = standIns.begin(); i != inRun; ++i) {
            run[*i - from] = QChar(LineSeparator);
        }
        const int at = cursor.position();
        cursor.insertText(run, plain);
        for (auto i = standIns.begin(); i != inRun; ++i) {
            if (marker.isNull()) {
                marker = QTextCursor(cursor.document());
            }
            QTextCharFormat marked = plain;
            marked.setProperty(OriginalProperty, int(text[*i].unicode()));
            marker.setPosition(at + int(*i - from));
            marker.setPosition(at + int(*i - from) + 1, QTextCursor::KeepAnchor);
            marker.setCharFormat(marked);
        }
        standIns.erase(standIns.begin(), inRun);
    };
    qsizetype start = 0;
    const auto flush = [&](qsizetype end) {
        qsizetype room = pasteLength - (cursor.position() - cursor.block().position());
        while (end - start > room) {
            const qsizetype cut = room > 0 ? CutNear(text, start, start + room) : start;
            if (cut > start) {
                put(start, cut);
            }
            cursor.insertBlock(QTextBlockFormat(), join);
            joined_ = true;
            start = cut;
            room = pasteLength;
        }
        if (end > start) {
            put(start, end);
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
            standIns.push_back(i);
        }
    }
    flush(text.size());
}

void TextPieces::Remember(const QString& text) {
    cache_ = NormalizeBreaks(text);
    cacheValid_ = true;
    behind_ = true;
}

void TextPieces::Sync() {
    if (!behind_) {
        return;
    }
    behind_ = false;
    writing_ = true;
    QTextCursor cursor(document_);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    Insert(cursor, cache_);
    cursor.endEditBlock();
    writing_ = false;
    document_->clearUndoRedoStacks();
    Settle();
}

void TextPieces::Settle() {
    joins_->Settle();
}

void TextPieces::Rewrite(const TextChange& change) {
    Text(); // positions are mapped on the cached text
    QTextCursor cursor(document_);
    cursor.setPosition(DocumentPosition(int(change.index)));
    cursor.setPosition(DocumentPosition(int(change.index + change.removed)), QTextCursor::KeepAnchor);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    Insert(cursor, change.inserted);
    cursor.endEditBlock();
}

QString TextPieces::Text() const {
    if (!cacheValid_) {
        cache_ = ::RawText(*document_, 0, document_->characterCount() - 1);
        cacheValid_ = true;
    }
    return cache_;
}

QString TextPieces::RawText(int from, int to) const {
    return ::RawText(*document_, from, to);
}

int TextPieces::Walk(int position, qsizetype units) const {
    return ::Walk(*document_, position, units);
}

QString TextPieces::LineBefore(int position, int limit, bool* whole) const {
    return ::LineBefore(*document_, position, limit, whole);
}

QString TextPieces::LineAfter(int position, int limit, bool* whole) const {
    return ::LineAfter(*document_, position, limit, whole);
}

QString TextPieces::RememberedLineEnd(int limit, bool* whole) const {
    const qsizetype lineStart = cache_.lastIndexOf(QChar(LF)) + 1;
    const qsizetype from = std::max<qsizetype>(lineStart, cache_.size() - limit);
    if (whole) {
        *whole = from == lineStart;
    }
    return cache_.mid(from);
}
