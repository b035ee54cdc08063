// The code units of the text area against its document's positions: writing
// them, stand-ins for the code units Qt would change, CR LF, the joins of a
// long paragraph as writing meets them, and mapping indices to positions.

#include "text_pieces.h"

#include "line_joins.h"

#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

int Piece = 128;

// QTextDocument turns these into paragraph breaks, and a paragraph cannot
// carry its code unit safely through Qt's merges of paragraphs; inside the
// text they stand as a U+2028 marked with the code unit.
bool IsStandIn(char16_t u) {
    return u == 0x2029 || u == 0xFDD0 || u == 0xFDD1;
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

// Length of the common start of a and b: one memcmp over the whole settles
// the common case of text added at the end; otherwise whole chunks are
// compared before single units.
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

bool IsSpecial(QChar c) {
    const char16_t u = c.unicode();
    return u == CR || u == LF || u == LineSeparator || IsStandIn(u);
}

bool HasSpecial(QStringView text) {
    return std::any_of(text.begin(), text.end(), IsSpecial);
}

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

bool TextPieces::IsJoin(const QTextBlock& block) {
    return block.position() > 0 && block.charFormat().boolProperty(JoinProperty);
}

void TextPieces::SetPieceLength(int units) {
    Piece = std::max(units, 8);
}

int TextPieces::PieceLength() {
    return Piece;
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
    const int pasteLength = Piece * 8;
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

void TextPieces::Replace(QTextCursor& cursor, QStringView text, bool joinLast) {
    if (joinLast) {
        cursor.joinPreviousEditBlock();
    } else {
        cursor.beginEditBlock();
    }
    cursor.removeSelectedText();
    Insert(cursor, text);
    cursor.endEditBlock();
    Edited();
}

void TextPieces::Edited() {
    joins_->Settle();
}

TextPieces::Change TextPieces::Difference(QStringView old, QStringView text) {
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
    return {prefix, n - suffix - prefix, text.mid(prefix, m - suffix - prefix).toString()};
}

void TextPieces::ReplaceText(const Change& change) {
    Text(); // positions are mapped on the cached text
    QTextCursor cursor(document_);
    cursor.setPosition(DocumentPosition(int(change.index)));
    cursor.setPosition(DocumentPosition(int(change.index + change.removed)), QTextCursor::KeepAnchor);
    Replace(cursor, change.inserted);
}

void TextPieces::SetText(const QString& text) {
    if (behind_) {
        Remember(text);
        return;
    }
    const QString old = Text();
    if (old == text) {
        return;
    }
    const Change change = Difference(old, text);
    writing_ = true;
    ReplaceText(change);
    writing_ = false;
    if (HasSpecial(change.inserted)) {
        cache_ = old.left(change.index) + NormalizeBreaks(change.inserted) +
                 old.mid(change.index + change.removed);
    } else {
        cache_ = text;
    }
    cacheValid_ = true;
}

void TextPieces::Append(const QString& tail) {
    if (tail.isEmpty()) {
        return;
    }
    if (behind_) {
        cache_ += NormalizeBreaks(tail);
        return;
    }
    writing_ = true;
    QTextCursor cursor(document_);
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
    Edited();
}
