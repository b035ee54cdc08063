#include "text_file.h"

#include "aksara/stream.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace store {

namespace {

// `what` is English, marked for translation.
QString Refusal(qsizetype offset, const char* what) {
    return QCoreApplication::translate("store", "Byte %1 (counting from 0) is not %2. Files in UTF-8, or in "
                                                "UTF-16 with a byte order mark, can be opened.")
        .arg(offset)
        .arg(QCoreApplication::translate("store", what));
}

} // namespace

Opened DecodeText(const QByteArray& bytes) {
    Opened opened;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    const bool le = size >= 2 && data[0] == 0xFF && data[1] == 0xFE;
    const bool be = size >= 2 && data[0] == 0xFE && data[1] == 0xFF;
    if (le || be) {
        if (size % 2 != 0) {
            opened.error = Refusal(
                size - 1, QT_TRANSLATE_NOOP("store", "part of a UTF-16 code unit: the file ends half-way "
                                                     "through one"));
            return opened;
        }
        QString text((size - 2) / 2, Qt::Uninitialized);
        for (qsizetype i = 2, o = 0; i < size; i += 2, ++o) {
            text[o] = QChar(le ? char16_t(data[i] | data[i + 1] << 8) : char16_t(data[i] << 8 | data[i + 1]));
        }
        opened.ok = true;
        opened.text = text;
        return opened;
    }
    const qsizetype skip = size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF ? 3 : 0;
    QString text(size - skip, Qt::Uninitialized);
    long long bad = -1;
    const long long units =
        aksara::DecodeUtf8(data + skip, size - skip, reinterpret_cast<char16_t*>(text.data()), bad);
    if (bad >= 0) {
        opened.error = Refusal(skip + bad, QT_TRANSLATE_NOOP("store", "UTF-8"));
        return opened;
    }
    text.truncate(units);
    opened.ok = true;
    opened.text = text;
    return opened;
}

Opened OpenTextFile(const QString& path) {
    if (QFileInfo(path).isDir()) {
        return {false, {}, QCoreApplication::translate("store", "It is a folder, not a file.")};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {false, {}, file.errorString()};
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return {false, {}, file.errorString()};
    }
    return DecodeText(bytes);
}

qsizetype LoneSurrogate(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (text[i].isSurrogate()) {
            return i;
        }
    }
    return -1;
}

QString SaveTextFile(const QString& path, QStringView text) {
    const QByteArray bytes = text.toUtf8();
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        // A device or a pipe: a temporary file renamed over it would replace
        // the device itself, so it is written directly.
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly) || device.write(bytes) != bytes.size() || !device.flush()) {
            return device.errorString();
        }
        return {};
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const QString error = file.errorString();
        return error.isEmpty() ? QCoreApplication::translate("store", "The file could not be written whole.")
                               : error;
    }
    return {};
}

} // namespace store
