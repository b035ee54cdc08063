#pragma once

// Text files as the editor opens and saves them. QtCore only.

#include <QString>
#include <QStringView>

namespace store {

struct Opened {
    bool ok = false;
    QString text;
    QString error; // why not, in words for a box
};

// UTF-8 with or without a byte order mark, and UTF-16 with one, are read
// exactly; anything else is refused with the offset of its first bad byte.
Opened DecodeText(const QByteArray& bytes);
Opened OpenTextFile(const QString& path);

// The first lone surrogate's index, or -1: UTF-8 cannot hold one.
qsizetype LoneSurrogate(QStringView text);

// Writes UTF-8 without a byte order mark through a temporary file, so a
// failure leaves the old file whole. Returns the reason it failed, or an
// empty string.
QString SaveTextFile(const QString& path, QStringView text);

} // namespace store
