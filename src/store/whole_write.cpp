/*
 * Puts bytes on the disk and reports failures as errno values, with 0 for success, which are
 * turned into words only at the end. A whole write fills a temporary file, syncs it and renames it
 * over the target, and the first error stops the steps after it. Both ways of writing share one
 * loop that takes short writes and interruptions into account.
 */
#include "whole_write.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

struct Cause {
    int error;
    const char* words; // English, marked for translation
};

// What a person is told; anything else is said in the system's words alone.
const Cause Causes[] = {
    {ENOSPC, QT_TRANSLATE_NOOP("store", "the disk is full")},
    {EDQUOT, QT_TRANSLATE_NOOP("store", "the disk quota is used up")},
    {EFBIG, QT_TRANSLATE_NOOP("store", "the file is too large for the disk")},
    {EACCES, QT_TRANSLATE_NOOP("store", "permission denied")},
    {EPERM, QT_TRANSLATE_NOOP("store", "permission denied")},
    {ENOENT, QT_TRANSLATE_NOOP("store", "the folder is gone")},
    {ENOTDIR, QT_TRANSLATE_NOOP("store", "the folder cannot be written")},
    {EROFS, QT_TRANSLATE_NOOP("store", "the disk is read-only")},
    {EIO, QT_TRANSLATE_NOOP("store", "the disk failed to write")},
};

qint64 SystemWrite(int fd, const char* data, qint64 size) {
    return ::write(fd, data, size_t(size));
}

// Every byte or an errno: a short write is tried again, and the retry says why.
int WriteAll(int fd, QByteArrayView bytes, const WriteCall& call) {
    const char* data = bytes.data();
    qint64 left = bytes.size();
    while (left > 0) {
        // A `call` put in here must keep to write(2)'s rules, errno included, because the lines
        // below depend on them.
        const qint64 written = call ? call(fd, data, left) : SystemWrite(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            // An errno of 0 becomes EIO, as returning 0 would mean success.
            return errno ? errno : EIO;
        }
        // A write that takes nothing sets no errno, and trying again could loop forever; it is
        // reported as a full disk.
        if (written == 0) {
            return ENOSPC;
        }
        data += written;
        left -= written;
    }
    return 0;
}

} // namespace

int WriteWhole(const QString& path, std::initializer_list<QByteArrayView> parts, mode_t mode, bool force,
               const WriteCall& call) {
    const QByteArray target = QFile::encodeName(path);
    struct stat old {};
    // The mask drops the file type bits and keeps the permissions. When there is no old file, the
    // caller's mode stands.
    if (!force && ::stat(target.constData(), &old) == 0) {
        mode = old.st_mode & 07777;
    }
    // Being in the target's own folder puts it on the same file system, which rename needs.
    // mkostemp fills in the X's in place, so `temporary` then holds the real name.
    QByteArray temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    // mkostemp makes the file 0600, so the wanted mode has to be set, and before the rename shows
    // the file under its final name.
    int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
    for (const QByteArrayView part : parts) {
        if (!error) {
            error = WriteAll(fd, part, call);
        }
    }
    // Must come before the rename: otherwise a power cut could leave the new name on data that
    // never reached the disk.
    if (!error && ::fdatasync(fd) != 0) {
        error = errno;
    }
    // Closes even after an error, so the descriptor is not leaked, but keeps the earlier error,
    // which is the cause.
    if (::close(fd) != 0 && !error) {
        error = errno;
    }
    if (!error && ::rename(temporary.constData(), target.constData()) != 0) {
        error = errno;
    }
    if (error) {
        ::unlink(temporary.constData());
    }
    return error;
}

int WriteInPlace(const QString& path, QByteArrayView bytes, const WriteCall& call) {
    // Without O_CREAT, a path that has gone meanwhile is an error and not a new plain file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    int error = WriteAll(fd, bytes, call);
    if (::close(fd) != 0 && !error) {
        error = errno;
    }
    return error;
}

int MakeFolder(const QString& folder, mode_t mode) {
    const QByteArray path = QFile::encodeName(folder);
    // Starts past the leading slash: for "/a/b/c" it makes "/a" and "/a/b", with modes left to the
    // umask. The last folder is made below with `mode`.
    for (qsizetype slash = path.indexOf('/', 1); slash > 0; slash = path.indexOf('/', slash + 1)) {
        if (::mkdir(path.left(slash).constData(), 0777) != 0 && errno != EEXIST) {
            return errno;
        }
    }
    if (::mkdir(path.constData(), mode) != 0) {
        if (errno != EEXIST) {
            return errno;
        }
        // What exists may be a file, which is refused. A folder only loses bits: with a `mode` of
        // 0700, 0755 becomes 0700 while 0500 stays.
        struct stat found {};
        if (::stat(path.constData(), &found) != 0) {
            return errno;
        }
        if (!S_ISDIR(found.st_mode)) {
            return ENOTDIR;
        }
        // A folder an earlier version made open to all is made private.
        if ((found.st_mode & 07777 & ~mode) != 0 && ::chmod(path.constData(), found.st_mode & mode) != 0) {
            return errno;
        }
    }
    return 0;
}

// An errno not in the table gets the general sentence.
QString WriteCause(int error) {
    for (const Cause& cause : Causes) {
        if (cause.error == error) {
            return QCoreApplication::translate("store", cause.words);
        }
    }
    return QCoreApplication::translate("store", "the file cannot be written");
}

QString WriteError(int error) {
    return QStringLiteral("%1 (%2)").arg(WriteCause(error), qt_error_string(error));
}

} // namespace store
