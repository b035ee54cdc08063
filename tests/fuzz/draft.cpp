// The draft reader on arbitrary bytes: only a draft whose header, length and
// checksum all agree is read as text, and then as exactly the text it
// holds; anything else comes back with no text and a reason, so the store
// sets it aside (or, written by a newer version, leaves it alone).

#include "fuzz.h"
#include "store/drafts.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader takes a path: the bytes go to a file of this process's
    // own first, in memory where there is room, gone once read.
    static const QString path =
        (QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath()) +
        QStringLiteral("/merolipa-fuzz-%1.draft").arg(QCoreApplication::applicationPid());
    if (size == 0) {
        return 0;
    }
    // The first byte: whether the checksum is made true, as a mutation
    // rarely makes it; the rest is the file.
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if ((data[0] & 1) && bytes.size() >= store::DraftHeaderSize) {
        bytes.replace(
            24, 16, QCryptographicHash::hash(bytes.sliced(store::DraftHeaderSize), QCryptographicHash::Md5));
    }
    {
        QFile file(path);
        REQUIRE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
    }
    const store::DraftRead read = store::ReadDraft(path);
    QFile::remove(path);

    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const bool header = bytes.size() >= store::DraftHeaderSize && bytes.startsWith("MLPDRAFT");
    const quint32 version = header ? qFromLittleEndian<quint32>(p + 8) : 0;
    const quint64 length = header ? qFromLittleEndian<quint64>(p + 16) : 0;
    const bool whole =
        header && version >= 1 && version <= store::DraftVersion &&
        length == quint64(bytes.size() - store::DraftHeaderSize) / 2 && bytes.size() % 2 == 0 &&
        QCryptographicHash::hash(bytes.sliced(store::DraftHeaderSize), QCryptographicHash::Md5) ==
            bytes.sliced(24, 16);
    REQUIRE((read.state == store::DraftState::Good) == whole);
    REQUIRE((read.state == store::DraftState::Newer) == (header && version > store::DraftVersion));
    if (whole) {
        REQUIRE(read.error.isEmpty() && read.text.size() == qsizetype(length));
        // Every code unit as it was: written again, the same bytes, reserved field aside.
        QByteArray again = store::EncodeDraft(read.text);
        again.replace(12, 4, bytes.sliced(12, 4));
        REQUIRE(again == bytes);
    } else {
        REQUIRE(read.text.isEmpty() && !read.error.isEmpty());
    }
    return 0;
}
