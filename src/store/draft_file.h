#pragma once

// One draft file: how a text is written into it and read back whole, and
// how a list reads its head alone. QtCore only.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <optional>

namespace store {

// A draft file is a 40-byte header and then the text as UTF-16LE, so that
// every code unit comes back as it was, lone surrogates and NUL included:
//    0   8  "MLPDRAFT"
//    8   4  format version, little-endian (1)
//   12   4  the text's length in characters (Characters), little-endian;
//              0 from a Merolipa that left it unset
//   16   8  the text's length in code units, little-endian
//   24  16  MD5 of the text's bytes
constexpr quint32 DraftVersion = 1;
constexpr int DraftHeaderSize = 40;

QByteArray EncodeDraft(QStringView text);

enum class DraftState { Good, Truncated, Damaged, Newer, Unreadable };

struct DraftRead {
    DraftState state = DraftState::Unreadable;
    QString text;
    QString error; // what was wrong, for a reader
};

// Reads a whole draft and checks it against its header.
DraftRead ReadDraft(const QString& path);

// What a list of drafts shows: read from the header and the text's start only.
struct DraftInfo {
    QString path;
    QDateTime changed;
    qint64 length = 0;     // code units
    qint64 characters = 0; // as a person counts them (Characters)
    QString start;         // the start of the first line
    QString end;           // the end of the last line, when the start does not reach it
    bool ownRun = false;   // this run's own draft
};

// Reads a draft's header and the ends of its text, for a list; nothing
// when it is not a whole draft.
std::optional<DraftInfo> ReadListing(const QString& path);

// The parts of a draft, for a writer that lets go of the text before it
// hashes and writes: the text's bytes, its length in code points, and the
// header for a body of `length` code units.
QByteArray TextBytes(QStringView text);
// Code points, with a CR LF as the one line break it is.
qint64 Characters(QStringView text);
QByteArray DraftHeader(qsizetype length, qint64 characters, const QByteArray& md5);

} // namespace store
