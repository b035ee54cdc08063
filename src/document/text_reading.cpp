// Reading the text area's code units out of its document: all of them, a
// range, or the few around the caret that typing and the status line need,
// at a cost that depends only on what is read.

#include "text_pieces.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>

QString TextPieces::RawText(int from, int to) const {
    QString out;
    for (QTextBlock block = document_->findBlock(from); block.isValid() && block.position() <= to;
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

QString TextPieces::Text() const {
    if (!cacheValid_) {
        cache_ = RawText(0, document_->characterCount() - 1);
        cacheValid_ = true;
    }
    return cache_;
}

int TextPieces::Walk(int position, qsizetype units) const {
    QTextCursor cursor(document_);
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

QString TextPieces::RememberedLineEnd(int limit, bool* whole) const {
    const qsizetype lineStart = cache_.lastIndexOf(QChar(LF)) + 1;
    const qsizetype from = std::max<qsizetype>(lineStart, cache_.size() - limit);
    if (whole) {
        *whole = from == lineStart;
    }
    return cache_.mid(from);
}

QString TextPieces::LineBefore(int position, int limit, bool* whole) const {
    QTextBlock block = document_->findBlock(position);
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

QString TextPieces::LineAfter(int position, int limit, bool* whole) const {
    QTextBlock block = document_->findBlock(position);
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
