/*
 * Opens and saves text files for the editor, putting Qt's files, strings and messages around
 * decoding and encoding done on standard strings. Opening reads the whole file and yields the text
 * together with a FileForm, the record of its encoding and line breaks. Saving takes that form
 * back, restores the breaks, encodes, writes, and then updates the form for the next save.
 */
#include "text_file.h"

#include "qt_edge.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace store {

namespace {

// `what` is English, marked for translation.
QString Refused(qsizetype offset, const char* what) {
    // `what` is looked up at run time, so callers mark the literal with QT_TRANSLATE_NOOP under
    // the same "store" context.
    return QCoreApplication::translate("store", "Byte %1 (counting from 0) is not %2. Files in UTF-8, or in "
                                                "UTF-16 with a byte order mark, can be opened.")
        .arg(offset)
        .arg(QCoreApplication::translate("store", what));
}

// The umask, read without changing it under the drafts' thread.
mode_t Umask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        // Reads until a line comes back empty, because files in /proc report a size of 0 and
        // atEnd() can't be relied on. A blank line still holds its line feed.
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("Umask:")) {
                // The value is octal: "0022" gives 022.
                return mode_t(line.mid(6).trimmed().toUInt(nullptr, 8));
            }
        }
    }
    return 022;
}

} // namespace

Opened DecodeText(const QByteArray& bytes) {
    const DecodedText decoded = DecodeBytes(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    Opened opened;
    switch (decoded.refusal) {
    case Refusal::HalfUnit:
        opened.error =
            Refused(decoded.offset, QT_TRANSLATE_NOOP("store", "part of a UTF-16 code unit: the file "
                                                               "ends half-way through one"));
        return opened;
    case Refusal::NotUtf8:
        opened.error = Refused(decoded.offset, QT_TRANSLATE_NOOP("store", "UTF-8"));
        return opened;
    case Refusal::None:
        break;
    }
    opened.ok = true;
    opened.text = ToQString(decoded.text);
    // Keeps the text as decoded, before an editor changes its line breaks; FileText later compares
    // against it.
    opened.form = {decoded.encoding, opened.text};
    return opened;
}

Opened OpenTextFile(const QString& path) {
    if (QFileInfo(path).isDir()) {
        return {false, {}, QCoreApplication::translate("store", "It is a folder, not a file."), {}};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {false, {}, file.errorString(), {}};
    }
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got before an error, so only this check tells a partial read
    // from a whole file.
    if (file.error() != QFileDevice::NoError) {
        return {false, {}, file.errorString(), {}};
    }
    return DecodeText(bytes);
}

qsizetype LoneSurrogate(QStringView text) {
    return qsizetype(FirstLoneSurrogate(View(text)));
}

QString FileText(QStringView text, const FileForm& form) {
    return ToQString(WithFileBreaks(View(text), View(form.text)));
}

QByteArray EncodeText(QStringView fileText, Encoding encoding) {
    const std::string bytes = EncodeBytes(View(fileText), encoding);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// Without a form, the empty `none` stands in. A failed write returns before the form is touched,
// so another try starts from the same breaks and encoding.
QString SaveTextFile(const QString& path, QStringView text, FileForm* form, const WriteCall& call) {
    const FileForm none;
    const FileForm& was = form ? *form : none;
    const QString fileText = FileText(text, was);
    const QByteArray bytes = EncodeText(fileText, was.encoding);
    const QFileInfo target(path);
    int error = 0;
    if (target.exists() && !target.isFile() && !target.isDir()) {
        // A device or a pipe: a temporary file renamed over it would replace
        // the device itself, so it is written directly.
        error = WriteInPlace(path, bytes, call);
    } else {
        // With a umask of 022 the mode is 0644, with 077 it is 0600.
        error = WriteWhole(path, {bytes}, 0666 & ~Umask(), false, call);
    }
    if (error) {
        return WriteError(error);
    }
    if (form) {
        // `was` refers to this same object, so the assignment has to follow every use of the old
        // form.
        form->text = fileText;
    }
    return {};
}

} // namespace store
