#include "drafts.h"

#include "qt_edge.h"
#include "whole_write.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <optional>

namespace store {

namespace {

const QLatin1String Suffix(DraftSuffix);
const QLatin1String AsideSuffix(SetAsideSuffix);

// The run a draft's name is of: its name up to the process id.
QString RunOf(const QString& draftName) {
    QString stem = draftName.endsWith(Suffix) ? draftName.chopped(Suffix.size()) : draftName;
    qsizetype dash = -1;
    for (int n = 0; n < 4 && dash + 1 < stem.size(); ++n) {
        dash = stem.indexOf(QLatin1Char('-'), dash + 1);
        if (dash < 0) {
            return stem;
        }
    }
    return stem.left(dash);
}

// The run a draft belongs to holds this lock while it is going.
QString LockPath(const QString& draftPath) {
    const QFileInfo info(draftPath);
    return info.path() + QLatin1Char('/') + RunOf(info.fileName()) + QLatin1String(".lock");
}

bool RunIsLive(const QString& draftPath) {
    QLockFile lock(LockPath(draftPath));
    // A lock left by a process that is gone is stale; a live run's, however
    // old, is not.
    lock.setStaleLockTime(0);
    if (lock.tryLock(0)) {
        lock.unlock();
        return false;
    }
    return lock.error() == QLockFile::LockFailedError;
}

void SetAside(const QString& path) {
    QString target = path + AsideSuffix;
    for (int n = 2; QFile::exists(target); ++n) {
        target = path + AsideSuffix + QString::number(n);
    }
    QFile::rename(path, target);
}

} // namespace

QString DefaultDraftFolder() {
    // Qt names the state folder only from 6.7 on; this is its rule.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state)) {
        state =
            QStandardPaths::writableLocation(QStandardPaths::HomeLocation) + QLatin1String("/.local/state");
    }
    return state + QLatin1String("/merolipa");
}

DraftStore::DraftStore(const QString& folder, const QString& startText, QObject* parent)
    : QObject(parent)
    , folder_(folder)
    , startText_(startText) {
    // Sorted by name is sorted by start; the process id keeps two runs apart.
    ownName_ = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) +
               QLatin1Char('-') + QString::number(QCoreApplication::applicationPid()) + Suffix;
    thread_ = std::thread([this] { WriteLoop(); });
}

DraftStore::~DraftStore() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

QString DraftStore::OwnPath() const {
    return folder_ + QLatin1Char('/') + ownName_;
}

bool DraftStore::Working() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return working_;
}

QString DraftStore::Cause() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return lastError_ ? WriteCause(lastError_) : QString();
}

void DraftStore::Start() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        scanPending_ = true;
    }
    wake_.notify_all();
}

void DraftStore::Keep(const QString& text) {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        if (pending_ && !Nothing(*pending_) && Nothing(text)) {
            asides_.push_back(std::move(*pending_));
        }
        pending_ = text;
    }
    wake_.notify_all();
}

void DraftStore::KeepAside(const QString& text) {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        asides_.push_back(text);
    }
    wake_.notify_all();
}

void DraftStore::Flush() {
    std::unique_lock<std::mutex> hold(mutex_);
    idle_.wait(hold, [this] { return !pending_ && asides_.empty() && !scanPending_ && !busy_; });
}

void DraftStore::WriteLoop() {
    std::unique_lock<std::mutex> hold(mutex_);
    for (;;) {
        wake_.wait(hold, [this] { return stop_ || scanPending_ || !asides_.empty() || pending_; });
        // What was handed on before the end is still written.
        if (scanPending_) {
            scanPending_ = false;
            busy_ = true;
            hold.unlock();
            Scan();
            hold.lock();
        } else if (!asides_.empty()) {
            // Before the text that replaces it.
            const QString text = std::move(asides_.front());
            asides_.erase(asides_.begin());
            busy_ = true;
            hold.unlock();
            WriteAside(text);
            hold.lock();
        } else if (pending_) {
            QString text = std::move(*pending_);
            pending_.reset();
            busy_ = true;
            hold.unlock();
            Write(std::move(text));
            hold.lock();
        } else if (stop_) {
            break;
        }
        busy_ = false;
        idle_.notify_all();
    }
    lock_.reset();
}

QString DraftStore::AsideName() {
    const QString stem = ownName_.chopped(Suffix.size());
    QString name;
    do {
        name = stem + QLatin1Char('-') + QString::number(++asideCount_) + Suffix;
    } while (QFile::exists(folder_ + QLatin1Char('/') + name));
    return name;
}

bool DraftStore::Ready() {
    // The lock says this run is going, so no other run takes its drafts for
    // those of one that ended.
    if (lock_) {
        return true;
    }
    int error = MakeFolder(folder_, 0700);
    if (!error) {
        auto lock = std::make_unique<QLockFile>(LockPath(OwnPath()));
        if (lock->tryLock(0)) {
            // QLockFile makes it as the umask says; it names this process and host.
            QFile::setPermissions(lock->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            lock_ = std::move(lock);
        } else {
            error = ENOTDIR;
        }
    }
    if (error) {
        Report(error);
        return false;
    }
    return true;
}

void DraftStore::Report(int error) {
    int lastError;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        lastError = lastError_;
        lastError_ = error;
        working_ = error == 0;
    }
    if (error && error != lastError) {
        emit Failed(
            WriteCause(error),
            QCoreApplication::translate("store", "Draft not kept in %1: %2").arg(folder_, WriteError(error)));
    } else if (!error && lastError) {
        emit Recovered();
    }
}

void DraftStore::WriteAside(const QString& text) {
    if (Nothing(text) || !Ready()) {
        return;
    }
    const QByteArray bytes = EncodeDraft(text);
    const int error = WriteWhole(folder_ + QLatin1Char('/') + AsideName(), {bytes}, 0600, true, writeCall_);
    Report(error);
    asideSinceOwn_ = asideSinceOwn_ || !error;
}

void DraftStore::Write(QString text) {
    const bool nothing = Nothing(text);
    if (!written_ && nothing) {
        return;
    }
    // Let go of the text at once: while this thread holds it, the window's
    // next press would have to copy the whole text to change it.
    const qsizetype length = text.size();
    const qint64 characters = Characters(View(text));
    const std::string body = DraftBody(View(text));
    text = QString();
    const Md5Sum md5 = Md5(body);
    if (written_ && md5 == lastWritten_) {
        return;
    }
    if (!Ready()) {
        return;
    }
    // A draft of nothing never replaces one of something: that one becomes
    // an entry of its own, as the text before a CLEAR.
    if (nothing && keptSomething_ && written_ && !asideSinceOwn_) {
        if (!QFile::rename(OwnPath(), folder_ + QLatin1Char('/') + AsideName())) {
            Report(EIO);
            return;
        }
    }
    const std::string head = DraftHead(std::size_t(length), characters, md5);
    const int error =
        WriteWhole(OwnPath(), {QByteArrayView(head), QByteArrayView(body)}, 0600, true, writeCall_);
    Report(error);
    if (error) {
        return;
    }
    written_ = true;
    keptSomething_ = !nothing;
    asideSinceOwn_ = false;
    lastWritten_ = md5;
}

void DraftStore::Scan() {
    // A folder is made only for a draft worth keeping.
    QDir dir(folder_);
    if (!dir.exists()) {
        emit Started(QString(), QString(), QString());
        return;
    }

    struct Found {
        QString path;
        QDateTime changed;
        QString text;
    };
    std::vector<Found> ended;
    QStringList setAside, leftAlone;
    const QStringList names = dir.entryList({QStringLiteral("*") + Suffix}, QDir::Files, QDir::Time);
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        if (name == ownName_ || RunIsLive(path)) {
            continue;
        }
        const DraftRead read = ReadDraft(path);
        if (read.state == DraftState::Newer) {
            // Left as it is for the Merolipa that wrote it.
            leftAlone << QCoreApplication::translate("store", "%1 left alone: %2").arg(name, read.error);
            continue;
        }
        if (read.state != DraftState::Good) {
            SetAside(path);
            setAside << QCoreApplication::translate("store", "%1 set aside as %1%2: %3")
                            .arg(name, AsideSuffix, read.error);
            continue;
        }
        ended.push_back({path, QFileInfo(path).lastModified(), read.text});
    }
    // A write cut short leaves its temporary file; the draft itself is whole.
    for (const QString& name :
         dir.entryList({QStringLiteral("*") + Suffix + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
        const QString draft = dir.filePath(name.left(name.lastIndexOf(Suffix) + Suffix.size()));
        if (!name.contains(AsideSuffix) && !RunIsLive(draft)) {
            QFile::remove(dir.filePath(name));
        }
    }
    std::sort(ended.begin(), ended.end(),
              [](const Found& a, const Found& b) { return a.changed > b.changed; });
    // The last run's text, or the last it kept aside when it ended with nothing.
    QString lastPath;
    for (const Found& found : ended) {
        if (RunOf(QFileInfo(found.path).fileName()) != RunOf(QFileInfo(ended.front().path).fileName())) {
            break;
        }
        if (found.text != startText_ && !found.text.isEmpty()) {
            lastPath = found.path;
            break;
        }
    }
    // Old drafts go once they are past both limits; a draft of nothing, of
    // the start text or of a text a newer draft also holds goes at once.
    const QDateTime oldest = QDateTime::currentDateTime().addDays(-KeptDays);
    std::vector<const QString*> kept;
    for (const Found& found : ended) {
        const bool copy =
            std::any_of(kept.begin(), kept.end(), [&](const QString* t) { return *t == found.text; });
        const bool old = int(kept.size()) >= KeptRuns && found.changed < oldest;
        if (found.text.isEmpty() || found.text == startText_ || copy || old) {
            QFile::remove(found.path);
        } else {
            kept.push_back(&found.text);
        }
    }
    emit Started(lastPath, setAside.join(QStringLiteral("; ")), leftAlone.join(QStringLiteral("; ")));
}

std::vector<DraftInfo> DraftStore::List() const {
    std::vector<DraftInfo> drafts;
    QDir dir(folder_);
    for (const QString& name : dir.entryList({QStringLiteral("*") + Suffix}, QDir::Files, QDir::Time)) {
        if (std::optional<DraftInfo> info = ReadListing(dir.filePath(name))) {
            info->ownRun = name == ownName_;
            drafts.push_back(std::move(*info));
        }
    }
    return drafts;
}

} // namespace store
