#pragma once

// One draft file: how a text is written into it and read back whole, and
// how a list reads its head alone, over draft_format.h. QtCore only.

#include "draft_format.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <optional>

namespace store {

QByteArray EncodeDraft(QStringView text);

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
    qint64 characters = 0; // as a person counts them (store::Characters)
    QString start;         // the start of the first line
    QString end;           // the end of the last line, when the start does not reach it
    bool ownRun = false;   // this run's own draft
};

// Reads a draft's header and the ends of its text, for a list; nothing
// when it is not a whole draft.
std::optional<DraftInfo> ReadListing(const QString& path);

} // namespace store
