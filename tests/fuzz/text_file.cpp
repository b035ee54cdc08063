// The text-file reader on arbitrary bytes, and on text written in each
// encoding it accepts: it gives the exact text, or refuses naming the first
// bad byte, as an independent decoding finds them.

#include "store/text_file.h"
#include "fuzz.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QUtf8StringView>

namespace {

QByteArray Utf16Bytes(QStringView text, bool littleEndian) {
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

// What the reader must say, from a decoding of its own: the text, or the
// offset of the first byte that is not text.
struct Expected {
    QString text;
    qsizetype bad = -1;
};

Expected Decode(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        if (bytes.size() % 2 != 0) {
            return {{}, bytes.size() - 1};
        }
        const bool le = bytes[0] == '\xFF';
        const QByteArray body = bytes.sliced(2);
        return {QStringDecoder(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::ConvertInitialBom)(body)};
    }
    const qsizetype skip = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // The longest valid start, a character at a time.
    qsizetype good = skip;
    for (qsizetype k = 1; k <= 4 && good + k <= bytes.size(); ++k) {
        if (QUtf8StringView(bytes.sliced(good, k)).isValidUtf8()) {
            good += k;
            k = 0;
        }
    }
    if (good < bytes.size()) {
        return {{}, good};
    }
    return {QStringDecoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom)(bytes.sliced(skip))};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte: the bytes as they are, or text written as UTF-8 (with
    // or without a byte order mark) or UTF-16 (either order).
    const QString text = Utf16(data + 1, size - 1);
    QByteArray bytes;
    switch (data[0] % 5) {
    case 0:
        bytes = QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
        break;
    case 1:
    case 2:
        bytes = (data[0] % 5 == 2 ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
        break;
    default:
        bytes = Utf16Bytes(text, data[0] % 5 == 3);
        break;
    }
    const store::Opened opened = store::DecodeText(bytes);
    const Expected expected = Decode(bytes);
    if (expected.bad < 0) {
        REQUIRE(opened.ok && opened.error.isEmpty() && opened.text == expected.text);
        // Written as UTF-16, every code unit comes back, lone surrogates too.
        REQUIRE(data[0] % 5 < 3 || opened.text == text);
    } else {
        REQUIRE(!opened.ok && opened.text.isEmpty());
        REQUIRE(opened.error.startsWith(QStringLiteral("Byte %1 ").arg(expected.bad)));
    }
    return 0;
}
