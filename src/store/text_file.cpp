/*
 * Reads a file's bytes into text and writes edited text back so that what the user left alone
 * stays as it was. Opening sniffs the byte order mark, decodes strictly and returns a FileForm
 * holding the encoding and the text with its own breaks. Saving compares the edited text with that
 * form to give each line break its kind, encodes the result and hands the bytes to the whole-file
 * writer. The form is brought up to date only after a successful write, so the next save compares
 * with what the file holds.
 */
#include "text_file.h"

#include "text_io/utf.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <vector>

namespace store {

namespace {

// `what` is English, marked for translation.
QString Refusal(qsizetype offset, const char* what) {
    // `what` must read well after "is not", since it is put into the middle of the sentence as a
    // translated phrase.
    return QCoreApplication::translate("store", "Byte %1 (counting from 0) is not %2. Files in UTF-8, or in "
                                                "UTF-16 with a byte order mark, can be opened.")
        .arg(offset)
        .arg(QCoreApplication::translate("store", what));
}

// The values index Usual's three counters, so they must stay 0, 1 and 2.
enum class Break : char { CrLf, Lf, Cr };

// The text with every break as one LF, and what each break was.
QString OneUnitBreaks(QStringView text, std::vector<Break>* kinds) {
    // With one unit for each break, two texts that differ only in break kinds compare equal, and
    // the nth LF of the result matches the nth entry of `kinds`. So "a\r\nb\rc" gives "a\nb\nc"
    // with CrLf, Cr.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            Break kind = c == u'\n' ? Break::Lf : Break::Cr;
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                kind = Break::CrLf;
                // Steps over the LF of the pair, which would otherwise count as a second break.
                ++i;
            }
            if (kinds) {
                kinds->push_back(kind);
            }
            out += QLatin1Char('\n');
        } else {
            out += c;
        }
    }
    return out;
}

// The kind a file has most of, the first of them on a tie; LF when it has none.
Break Usual(const std::vector<Break>& kinds) {
    std::array<qsizetype, 3> counts{};
    for (Break kind : kinds) {
        ++counts[size_t(kind)];
    }
    // Starting from the first break's kind and replacing it only on a strictly greater count lets
    // that kind win whenever it shares the highest count.
    Break usual = kinds.empty() ? Break::Lf : kinds.front();
    for (Break kind : {Break::CrLf, Break::Lf, Break::Cr}) {
        if (counts[size_t(kind)] > counts[size_t(usual)]) {
            usual = kind;
        }
    }
    return usual;
}

// The umask, read without changing it under the drafts' thread.
mode_t Umask() {
    // umask(2) tells the mask only by setting a new one for the whole process, and a file made by
    // another thread in between would get the wrong mode.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        // A blank line still holds its "\n", so an empty result means the end or a read error.
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("Umask:")) {
                // The value is octal: "Umask:\t0022" gives 022, which is 18 in decimal.
                return mode_t(line.mid(6).trimmed().toUInt(nullptr, 8));
            }
        }
    }
    // Used where /proc cannot be read or has no such line; new files then come out as 0644.
    return 022;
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
            // The offset is that of the last byte, which has no partner: a file of 5 bytes is
            // refused at byte 4.
            opened.error = Refusal(
                size - 1, QT_TRANSLATE_NOOP("store", "part of a UTF-16 code unit: the file ends half-way "
                                                     "through one"));
            return opened;
        }
        QString text((size - 2) / 2, Qt::Uninitialized);
        // Starts at 2 to leave the mark out of the text. Bytes 41 00 give U+0041 in little endian.
        // Surrogates are not checked for partners here, so a lone one comes through as it is.
        for (qsizetype i = 2, o = 0; i < size; i += 2, ++o) {
            text[o] = QChar(le ? char16_t(data[i] | data[i + 1] << 8) : char16_t(data[i] << 8 | data[i + 1]));
        }
        opened.ok = true;
        opened.text = text;
        opened.form = {le ? Encoding::Utf16LE : Encoding::Utf16BE, text};
        return opened;
    }
    const qsizetype skip = size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF ? 3 : 0;
    // One unit for each byte is always enough: sequences of one to three bytes give one unit, and
    // those of four give two. The text is cut to the units really written below.
    QString text(size - skip, Qt::Uninitialized);
    long long bad = -1;
    const long long units =
        aksara::DecodeUtf8(data + skip, size - skip, reinterpret_cast<char16_t*>(text.data()), bad);
    if (bad >= 0) {
        // `bad` counts from after the mark, so `skip` is added back: a bad byte at 2 behind a mark
        // is byte 5 of the file.
        opened.error = Refusal(skip + bad, QT_TRANSLATE_NOOP("store", "UTF-8"));
        return opened;
    }
    text.truncate(units);
    opened.ok = true;
    opened.text = text;
    opened.form = {skip ? Encoding::Utf8Bom : Encoding::Utf8, text};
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
    // readAll returns whatever it got before an error, so without this check a file read in part
    // would open as if it were whole, and a save would then cut it short.
    if (file.error() != QFileDevice::NoError) {
        return {false, {}, file.errorString(), {}};
    }
    return DecodeText(bytes);
}

qsizetype LoneSurrogate(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate followed by a low one is a pair and is skipped as two units; a
        // surrogate met in any other place has no partner.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (text[i].isSurrogate()) {
            return i;
        }
    }
    return -1;
}

QString FileText(QStringView text, const FileForm& form) {
    // An example: "a\r\nb\nc" edited to "a\nX\nb\nc" shares the start "a\n" and the end "b\nc".
    // The first break stays CR LF and the last stays LF. The new one after X takes CR LF, as the
    // kinds are tied and CR LF came first. The result is "a\r\nX\r\nb\nc".
    std::vector<Break> kinds;
    const QString before = OneUnitBreaks(form.text, &kinds);
    const QString now = OneUnitBreaks(text, nullptr);
    const qsizetype shorter = std::min(before.size(), now.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == now[prefix]) {
        ++prefix;
    }
    qsizetype suffix = 0;
    // Stopping at `shorter - prefix` keeps start and end from overlapping, so no old break is
    // claimed by both and the indexes into `kinds` stay in range.
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == now[now.size() - 1 - suffix]) {
        ++suffix;
    }
    const auto breaks = [&](qsizetype from, qsizetype to) {
        return std::count(now.begin() + from, now.begin() + to, QLatin1Char('\n'));
    };
    const qsizetype head = breaks(0, prefix);
    const qsizetype all = head + breaks(prefix, now.size());
    const qsizetype tail = breaks(now.size() - suffix, now.size());
    const Break usual = Usual(kinds);
    QString out;
    // Room for the worst case, in which every break becomes two units.
    out.reserve(now.size() + all);
    qsizetype n = 0;
    for (QChar c : now) {
        if (c != u'\n') {
            out += c;
            continue;
        }
        // `n` counts breaks in the new text. The first `head` breaks match the old ones counted
        // from the front, the last `tail` match them counted from the back, as the number between
        // may have changed.
        const Break kind = n < head          ? kinds[size_t(n)]
                           : n >= all - tail ? kinds[kinds.size() - size_t(all - n)]
                                             : usual;
        out += kind == Break::CrLf ? QStringView(u"\r\n")
               : kind == Break::Lf ? QStringView(u"\n")
                                   : QStringView(u"\r");
        ++n;
    }
    return out;
}

QByteArray EncodeText(QStringView fileText, Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8:
        break;
    case Encoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + fileText.toUtf8();
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        const bool le = encoding == Encoding::Utf16LE;
        // Two bytes for the mark and two for each unit: "A" becomes FF FE 41 00 in little endian
        // and FE FF 00 41 in big endian.
        QByteArray out(2 + 2 * fileText.size(), Qt::Uninitialized);
        out[0] = le ? '\xFF' : '\xFE';
        out[1] = le ? '\xFE' : '\xFF';
        for (qsizetype i = 0; i < fileText.size(); ++i) {
            const char16_t u = fileText[i].unicode();
            out[2 + 2 * i] = char(le ? u & 0xFF : u >> 8);
            out[3 + 2 * i] = char(le ? u >> 8 : u & 0xFF);
        }
        return out;
    }
    }
    return fileText.toUtf8();
}

QString SaveTextFile(const QString& path, QStringView text, FileForm* form, const WriteCall& call) {
    const FileForm none;
    // `was` refers to the caller's form itself, so the form must not change before the text and
    // its encoding have been worked out.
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
        // The umask is taken off by hand because the mode is set with fchmod, which ignores it:
        // 0666 with a umask of 022 gives 0644. A folder comes this way too and fails, since a file
        // cannot be renamed over it.
        error = WriteWhole(path, {bytes}, 0666 & ~Umask(), false, call);
    }
    if (error) {
        return WriteError(error);
    }
    if (form) {
        // After a failure the form is left alone, so another try starts from the same breaks.
        form->text = fileText;
    }
    return {};
}

} // namespace store
