// Code units against Qt's ideas of text, and the difference of two texts.

#include "text_units.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cstring>

namespace {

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

// A paragraph cannot carry its code unit safely through Qt's merges of
// paragraphs, so these are kept inside one.
bool IsStandIn(char16_t u) {
    return u == 0x2029 || u == 0xFDD0 || u == 0xFDD1;
}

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

// No mark is parted from its letter, and never are the halves of a
// surrogate pair.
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

TextChange Difference(QStringView old, QStringView text) {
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
