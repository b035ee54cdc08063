/*
 * Turns a text into a draft's bytes and reads drafts back in two ways. ReadDraft loads the whole
 * file, has it decoded and puts a fault into words; ReadListing reads the header and at most two
 * short pieces of text, and gives nothing on a fault. A draft can be listed and still fail in
 * ReadDraft, since the listing does not read the middle of a long text.
 */
#include "draft_file.h"

#include "qt_edge.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace store {

namespace {

// How many code units of a draft a list reads for its first line.
constexpr int StartReach = 120;

QString TextFromBytes(const QByteArray& bytes) {
    // Two bytes make one code unit; an odd byte at the end is dropped.
    return ToQString(FromLittleEndian(bytes.constData(), std::size_t(bytes.size() / 2)));
}

// What is wrong with a draft, in the user's words.
QString Said(const HeaderRead& h) {
    switch (h.fault) {
    case DraftFault::None:
        break;
    case DraftFault::ShortHeader:
        return QCoreApplication::translate("store", "%1 bytes, shorter than a draft's header")
            .arg(h.fileSize);
    case DraftFault::NotDraft:
        return QCoreApplication::translate("store", "not a draft");
    case DraftFault::NewerFormat:
        return QCoreApplication::translate("store", "written by a newer Merolipa (format %1)").arg(h.version);
    case DraftFault::Nonsense:
        return QCoreApplication::translate("store", "a header that makes no sense");
    case DraftFault::Truncated:
    case DraftFault::WrongSize:
        return QCoreApplication::translate("store", "%1 bytes where the header promises %2")
            .arg(h.fileSize)
            .arg(h.promised);
    case DraftFault::Checksum:
        return QCoreApplication::translate("store", "its text does not match its checksum");
    }
    return {};
}

} // namespace

QByteArray EncodeDraft(QStringView text) {
    const std::string bytes = DraftBytes(View(text));
    // The size is passed because the bytes may hold zeros, which would end a C string early.
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

DraftRead ReadDraft(const QString& path) {
    DraftRead read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = file.errorString();
        return read;
    }
    const QByteArray all = file.readAll();
    // readAll cannot report a failure itself; unchecked, a partial read would be judged as a
    // damaged draft.
    if (file.error() != QFileDevice::NoError) {
        read.error = file.errorString();
        return read;
    }
    DraftText draft = DecodeDraft(std::string_view(all.constData(), std::size_t(all.size())));
    read.state = draft.header.state;
    read.error = Said(draft.header);
    read.text = ToQString(draft.text);
    return read;
}

std::optional<DraftInfo> ReadListing(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray headBytes = file.read(DraftHeaderSize);
    const HeaderRead h =
        ReadDraftHeader(std::string_view(headBytes.constData(), std::size_t(headBytes.size())), file.size());
    if (h.state != DraftState::Good) {
        return std::nullopt;
    }
    const auto isBreak = [](QChar c) {
        return c == u'\r' || c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029);
    };
    // Lengths count code units and reads count bytes, hence the doubling.
    QString start = TextFromBytes(file.read(std::min<qint64>(h.length, StartReach) * 2));
    start.truncate(std::find_if(start.begin(), start.end(), isBreak) - start.begin());
    // The end of the last line, which is what was written last.
    QString end;
    if (start.size() < h.length) {
        // Starts no earlier than where start stopped, so the two pieces do not overlap: with 150
        // units and no break in the first 120, from is max(30, 120) = 120.
        const qint64 from = std::max<qint64>(h.length - StartReach, start.size());
        file.seek(DraftHeaderSize + 2 * from);
        end = TextFromBytes(file.read((h.length - from) * 2));
        // base() points just past the last break, so "\ncd" becomes "cd"; with no break nothing is
        // removed, and a text ending in a break leaves end empty.
        end.remove(0, std::find_if(end.rbegin(), end.rend(), isBreak).base() - end.begin());
    }
    return DraftInfo{
        file.fileName(), QFileInfo(file).lastModified(), h.length, h.characters, start, end, false};
}

} // namespace store
