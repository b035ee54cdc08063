#pragma once

// Files written whole or not at all: every write, the sync and the rename are
// checked, and a write that stops short is a failure. QtCore only.

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <initializer_list>
#include <sys/types.h>

namespace store {

// One write(2): returns the bytes written, or -1 with errno set. A test puts
// in one that stops short, as a full disk does.
using WriteCall = std::function<qint64(int fd, const char* data, qint64 size)>;

// Writes `parts` to a temporary file beside `path`, syncs it and renames it
// over `path`. On any failure the temporary file goes and `path` is as it
// was. A new file gets `mode`; an existing one keeps its own unless `force`.
// Returns 0, or the errno of what failed.
int WriteWhole(const QString& path, std::initializer_list<QByteArrayView> parts, mode_t mode,
               bool force = false, const WriteCall& call = nullptr);

// Writes into `path` itself, for a device or a pipe, which a rename would
// replace. Returns 0, or the errno of what failed.
int WriteInPlace(const QString& path, QByteArrayView bytes, const WriteCall& call = nullptr);

// Makes `folder` and those above it; `folder` itself gets `mode`, and keeps
// only that much if it was there. Returns 0, or the errno of what failed.
int MakeFolder(const QString& folder, mode_t mode);

// Why a write failed, in the user's words, and then the system's own.
QString WriteError(int error);
// The same without the system's words.
QString WriteCause(int error);

} // namespace store
