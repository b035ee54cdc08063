// The converter both ways on arbitrary UTF-16: the text converted in pieces,
// wherever they are cut, is the text converted whole; straight into UTF-8 it
// is the same text; nothing grows past three code units a unit; text with
// nothing of the script reads as itself; what a piece keeps back stays small.

#include "aksara/convert.h"
#include "aksara/inventory.h"
#include "fuzz.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QUtf8StringView>

namespace {

// Half a surrogate pair as UTF-8 writes it: U+FFFD.
QString Paired(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (text[i].isSurrogate()) {
            text[i] = QChar::ReplacementCharacter;
        }
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The last byte says how many bytes before it give the pieces' lengths.
    const std::size_t cuts = size > 0 ? std::min<std::size_t>(data[size - 1] % 16, size - 1) : 0;
    const std::uint8_t* lengths = data + size - 1 - cuts;
    const QString text = Utf16(data, size - (size > 0 ? 1 + cuts : 0));
    auto piece = [&](int i) { return cuts == 0 ? text.size() + 1 : 1 + lengths[std::size_t(i) % cuts]; };

    const QString script = aksara::ToAksara(text);
    const QString reading = aksara::ToLatin(text);
    REQUIRE(script.size() <= 3 * text.size());
    REQUIRE(reading.size() <= 3 * text.size());

    QString pending, latinPending;
    std::u16string inPieces, latinInPieces;
    std::string utf8;
    bool number = false, utf8Number = false;
    qsizetype at = 0;
    for (int i = 0;; ++i) {
        const qsizetype n = std::min(text.size() - at, qsizetype(piece(i)));
        pending += QStringView(text).sliced(at, n);
        latinPending += QStringView(text).sliced(at, n);
        at += n;
        const bool last = at == text.size();
        const qsizetype taken = aksara::ToAksara(aksara::View(pending), last, number, inPieces);
        const qsizetype utf8Taken = aksara::ToAksara(aksara::View(pending), last, utf8Number, utf8);
        REQUIRE(taken == utf8Taken);
        REQUIRE(taken >= 0 && taken <= pending.size());
        pending.remove(0, taken);
        REQUIRE(pending.size() <= 64); // what is kept back stays small, however long the line
        const qsizetype latinTaken = aksara::ToLatin(aksara::View(latinPending), last, latinInPieces);
        REQUIRE(latinTaken >= 0 && latinTaken <= latinPending.size());
        latinPending.remove(0, latinTaken);
        REQUIRE(latinPending.size() <= 64);
        if (last) {
            break;
        }
    }
    REQUIRE(pending.isEmpty() && latinPending.isEmpty());
    REQUIRE(aksara::ToQString(inPieces) == script);
    REQUIRE(aksara::ToQString(latinInPieces) == reading);
    const QByteArray bytes = QByteArray::fromStdString(utf8);
    REQUIRE(QUtf8StringView(bytes).isValidUtf8());
    // A byte order mark at the start is text here, not a mark to drop.
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    REQUIRE(QString(decode(bytes)) == Paired(script));

    bool foreign = true;
    for (QChar c : text) {
        foreign = foreign && !aksara::InBlock(c.unicode()) && c != QLatin1Char('|');
    }
    REQUIRE(!foreign || reading == text);
    return 0;
}
