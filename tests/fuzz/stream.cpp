// The streaming reader on arbitrary bytes, cut into arbitrary pieces as a
// pipe may deliver them: what it hands on, converted as merolipa-aksara
// converts it, is the whole input converted at once, and a bad byte is
// reported at its true offset with the text before it converted whole.

#include "text_io/stream.h"
#include "aksara/convert.h"
#include "fuzz.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QUtf8StringView>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte: which way, and how many of the last bytes give the
    // pieces' lengths (a packet socket delivers each piece as one read).
    const bool toLatin = data[0] & 1;
    const std::size_t cuts = std::min<std::size_t>(data[0] >> 1, size - 1);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1 - cuts));
    const std::uint8_t* lengths = data + size - cuts;

    int pair[2];
    REQUIRE(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, pair) == 0);
    std::thread writer([&] {
        for (qsizetype at = 0, i = 0; at < bytes.size(); ++i) {
            // Never an empty piece: it would read as the end.
            const qsizetype n = std::min(
                bytes.size() - at, cuts == 0 ? qsizetype(65536) : 1 + 97 * lengths[i % qsizetype(cuts)]);
            // The reader stops at a bad byte and closes its end: no more is taken.
            if (send(pair[1], bytes.constData() + at, std::size_t(n), MSG_NOSIGNAL) != n) {
                break;
            }
            at += n;
        }
        shutdown(pair[1], SHUT_WR);
    });
    std::u16string out;
    bool number = false;
    const text_io::StreamResult result =
        text_io::ConvertStream(pair[0], [&](std::u16string_view text, bool whole) {
            return toLatin ? aksara::ToLatin(text, whole, out) : aksara::ToAksara(text, whole, number, out);
        });
    close(pair[0]);
    writer.join();
    close(pair[1]);

    // The bytes up to the first bad one, by their own decoder: the longest
    // valid start, which a character (at most four bytes) more cannot extend.
    qsizetype good = bytes.size();
    if (!QUtf8StringView(bytes).isValidUtf8()) {
        good = 0;
        for (qsizetype k = 1; k <= 4 && good + k <= bytes.size(); ++k) {
            if (QUtf8StringView(bytes.sliced(good, k)).isValidUtf8()) {
                good += k;
                k = 0;
            }
        }
    }
    if (good == bytes.size()) {
        REQUIRE(result.kind == text_io::StreamResult::Done);
    } else {
        REQUIRE(result.kind == text_io::StreamResult::InvalidUtf8 && result.offset == good);
    }
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString text = decode(bytes.first(good));
    REQUIRE(aksara::ToQString(out) == (toLatin ? aksara::ToLatin(text) : aksara::ToAksara(text)));
    return 0;
}
