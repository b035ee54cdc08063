// Reading code units out of the document, fragment by fragment from its own
// buffer, never through toPlainText(), which changes U+00A0, U+2028 and
// U+2029.

#include "text_reading.h"

#include "joined_text.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>

// A break belongs to the block after it, so it is written only when the range starts before that
// block. With "ab" at 0 and "c" at 3, the range 2 to 3 reads CR LF and 3 to 4 reads "c".
QString RawText(const QTextDocument& document, int from, int to) {
    QString out;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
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
            // A fragment has one format throughout, so the property speaks for every U+2028 in it;
            // a U+2028 the user typed carries no property and stays.
            const QVariant original = fragment.charFormat().property(OriginalProperty);
            if (original.isValid()) {
                piece.replace(QChar(LineSeparator), QChar(char16_t(original.toInt())));
            }
            out += piece;
        }
    }
    return out;
}

// Crossing a join moves the cursor but counts no unit: with "ab", a join and "c", one unit on from
// 2 ends at 4. The walk stops as soon as the count is met, so it never crosses a join at its end.
// The caller keeps the count within the line, as a real break would count as one unit.
int Walk(QTextDocument& document, int position, qsizetype units) {
    QTextCursor cursor(&document);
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

QString LineBefore(const QTextDocument& document, int position, int limit, bool* whole) {
    QTextBlock block = document.findBlock(position);
    QString text;
    int end = position;
    bool reachedStart = false;
    while (text.size() < limit) {
        const int from = std::max(block.position(), end - int(limit - text.size()));
        text.prepend(RawText(document, from, end));
        if (from > block.position() || !IsJoin(block)) {
            // Stopping exactly at the line's first unit still counts as whole. If the limit is met
            // at a join instead, the loop ends with this false, since more of the line lies before
            // it.
            reachedStart = from == block.position();
            break;
        }
        block = block.previous();
        // A block's length includes its separator, so this is the position just before the join.
        end = block.position() + block.length() - 1;
    }
    if (whole) {
        *whole = reachedStart;
    }
    return text;
}

// With "abc" at 0 joined to "de" at 4, position 1 and limit 3 give "bc", then "d", and not whole;
// limit 4 gives "bcde" and whole.
QString LineAfter(const QTextDocument& document, int position, int limit, bool* whole) {
    QTextBlock block = document.findBlock(position);
    QString text;
    int from = position;
    bool reachedEnd = false;
    while (text.size() < limit) {
        const int blockEnd = block.position() + block.length() - 1;
        const int to = std::min(blockEnd, from + int(limit - text.size()));
        text += RawText(document, from, to);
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
