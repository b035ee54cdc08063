#include "draft_file.h"

#include "text_io/count.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <limits>

namespace store {

namespace {

constexpr char Magic[8] = {'M', 'L', 'P', 'D', 'R', 'A', 'F', 'T'};
// The longest text whose draft's size a qint64 can still state.
constexpr qint64 MostUnits = (std::numeric_limits<qint64>::max() - DraftHeaderSize) / 2;

// How many code units of a draft a list reads for its first line.
constexpr int StartReach = 120;

QString TextFromBytes(const char* bytes, qsizetype units) {
    QString text(units, Qt::Uninitialized);
    auto* in = reinterpret_cast<const uchar*>(bytes);
    for (qsizetype i = 0; i < units; ++i) {
        text[i] = QChar(qFromLittleEndian<quint16>(in + 2 * i));
    }
    return text;
}

struct Header {
    DraftState state = DraftState::Damaged;
    qint64 length = 0;
    qint64 characters = 0;
    QByteArray md5;
    QString error;
};

// Checks the header against the file's size; the text itself is not read.
Header ReadHeader(const QByteArray& head, qint64 fileSize) {
    Header h;
    if (head.size() < DraftHeaderSize) {
        h.state = head.size() >= 8 && head.startsWith(QByteArray(Magic, 8)) ? DraftState::Truncated
                                                                            : DraftState::Damaged;
        h.error =
            QCoreApplication::translate("store", "%1 bytes, shorter than a draft's header").arg(fileSize);
        return h;
    }
    const auto* p = reinterpret_cast<const uchar*>(head.constData());
    if (!head.startsWith(QByteArray(Magic, 8))) {
        h.error = QCoreApplication::translate("store", "not a draft");
        return h;
    }
    const quint32 version = qFromLittleEndian<quint32>(p + 8);
    if (version > DraftVersion) {
        h.state = DraftState::Newer;
        h.error =
            QCoreApplication::translate("store", "written by a newer Merolipa (format %1)").arg(version);
        return h;
    }
    h.length = qint64(qFromLittleEndian<quint64>(p + 16));
    h.characters = qFromLittleEndian<quint32>(p + 12);
    if (h.characters == 0 || h.characters > h.length) {
        h.characters = h.length;
    }
    h.md5 = head.mid(24, 16);
    const bool sense = version != 0 && h.length >= 0 && h.length <= MostUnits;
    if (!sense || h.length > (fileSize - DraftHeaderSize) / 2) {
        h.state = sense ? DraftState::Truncated : DraftState::Damaged;
        h.error = h.state == DraftState::Truncated
                      ? QCoreApplication::translate("store", "%1 bytes where the header promises %2")
                            .arg(fileSize)
                            .arg(DraftHeaderSize + 2 * h.length)
                      : QCoreApplication::translate("store", "a header that makes no sense");
        return h;
    }
    if (fileSize != DraftHeaderSize + 2 * h.length) {
        h.error = QCoreApplication::translate("store", "%1 bytes where the header promises %2")
                      .arg(fileSize)
                      .arg(DraftHeaderSize + 2 * h.length);
        return h;
    }
    h.state = DraftState::Good;
    return h;
}

} // namespace

QByteArray TextBytes(QStringView text) {
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    auto* out = reinterpret_cast<uchar*>(bytes.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        qToLittleEndian<quint16>(text[i].unicode(), out + 2 * i);
    }
    return bytes;
}

qint64 Characters(QStringView text) {
    return qint64(
        text_io::Count({reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())}).characters);
}

QByteArray DraftHeader(qsizetype length, qint64 characters, const QByteArray& md5) {
    QByteArray out(DraftHeaderSize, '\0');
    auto* p = reinterpret_cast<uchar*>(out.data());
    std::copy(Magic, Magic + 8, out.data());
    qToLittleEndian<quint32>(DraftVersion, p + 8);
    qToLittleEndian<quint32>(quint32(std::min<qint64>(characters, 0xFFFFFFFF)), p + 12);
    qToLittleEndian<quint64>(quint64(length), p + 16);
    std::copy(md5.begin(), md5.end(), out.data() + 24);
    return out;
}

QByteArray EncodeDraft(QStringView text) {
    const QByteArray body = TextBytes(text);
    return DraftHeader(text.size(), Characters(text),
                       QCryptographicHash::hash(body, QCryptographicHash::Md5)) +
           body;
}

DraftRead ReadDraft(const QString& path) {
    DraftRead read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = file.errorString();
        return read;
    }
    const QByteArray all = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        read.error = file.errorString();
        return read;
    }
    const Header h = ReadHeader(all.left(DraftHeaderSize), all.size());
    read.state = h.state;
    read.error = h.error;
    if (h.state != DraftState::Good) {
        return read;
    }
    const QByteArray body = all.mid(DraftHeaderSize);
    if (QCryptographicHash::hash(body, QCryptographicHash::Md5) != h.md5) {
        read.state = DraftState::Damaged;
        read.error = QCoreApplication::translate("store", "its text does not match its checksum");
        return read;
    }
    read.text = TextFromBytes(body.constData(), h.length);
    return read;
}

std::optional<DraftInfo> ReadListing(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const Header h = ReadHeader(file.read(DraftHeaderSize), file.size());
    if (h.state != DraftState::Good) {
        return std::nullopt;
    }
    const auto isBreak = [](QChar c) {
        return c == u'\r' || c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029);
    };
    const QByteArray head = file.read(std::min<qint64>(h.length, StartReach) * 2);
    QString start = TextFromBytes(head.constData(), head.size() / 2);
    start.truncate(std::find_if(start.begin(), start.end(), isBreak) - start.begin());
    // The end of the last line, which is what was written last.
    QString end;
    if (start.size() < h.length) {
        const qint64 from = std::max<qint64>(h.length - StartReach, start.size());
        file.seek(DraftHeaderSize + 2 * from);
        const QByteArray tail = file.read((h.length - from) * 2);
        end = TextFromBytes(tail.constData(), tail.size() / 2);
        end.remove(0, std::find_if(end.rbegin(), end.rend(), isBreak).base() - end.begin());
    }
    return DraftInfo{
        file.fileName(), QFileInfo(file).lastModified(), h.length, h.characters, start, end, false};
}

} // namespace store
