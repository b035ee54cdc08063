#pragma once

// Text files as the editor opens and saves them, over text_format.h. QtCore only.

#include "text_format.h"
#include "whole_write.h"

#include <QString>
#include <QStringView>

namespace store {

// What a file was, so that it is saved as it came: its encoding, and its
// text with its own line breaks (the text area makes every break CR LF).
struct FileForm {
    Encoding encoding = Encoding::Utf8;
    QString text;
};

struct Opened {
    bool ok = false;
    QString text;
    QString error; // why not, in words for a box
    FileForm form;
};

// UTF-8 with or without a byte order mark, and UTF-16 with one, are read
// exactly; anything else is refused with the offset of its first bad byte.
Opened DecodeText(const QByteArray& bytes);
Opened OpenTextFile(const QString& path);

// The first lone surrogate's index, or -1: UTF-8 cannot hold one.
qsizetype LoneSurrogate(QStringView text);

// `text` with the line breaks `form` had: CR LF, a lone CR and a lone LF are
// each a break; those in the text's unchanged start and end keep the kind
// they had, one by one; the others take the kind the file has most of (LF
// for a file with none).
QString FileText(QStringView text, const FileForm& form);
QByteArray EncodeText(QStringView fileText, Encoding encoding);

// Writes `text` in `form` (UTF-8 with LF breaks when there is none) through a
// temporary file, so a failure leaves the old file whole; on success `form`
// becomes what the file now holds. Returns the reason it failed, in the
// user's words, or an empty string.
QString SaveTextFile(const QString& path, QStringView text, FileForm* form = nullptr,
                     const WriteCall& call = nullptr);

} // namespace store
