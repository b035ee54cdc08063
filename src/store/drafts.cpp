#include "drafts.h"

#include "whole_write.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <map>

namespace store {

namespace {

constexpr char Magic[8] = {'M', 'L', 'P', 'D', 'R', 'A', 'F', 'T'};
const QLatin1String DraftSuffix(".draft");
// Where a damaged draft goes: beside itself, never deleted.
const QLatin1String SetAsideSuffix(".damaged");
// How many code units of a draft a list reads for its first line.
constexpr int StartReach = 120;
// The longest text whose draft's size a qint64 can still state.
constexpr qint64 MostUnits = (std::numeric_limits<qint64>::max() - DraftHeaderSize) / 2;

QByteArray TextBytes(QStringView text) {
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    auto* out = reinterpret_cast<uchar*>(bytes.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        qToLittleEndian<quint16>(text[i].unicode(), out + 2 * i);
    }
    return bytes;
}

QString TextFromBytes(const char* bytes, qsizetype units) {
    QString text(units, Qt::Uninitialized);
    auto* in = reinterpret_cast<const uchar*>(bytes);
    for (qsizetype i = 0; i < units; ++i) {
        text[i] = QChar(qFromLittleEndian<quint16>(in + 2 * i));
    }
    return text;
}

qint64 CodePoints(QStringView text) {
    qint64 pairs = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            ++pairs;
            ++i;
        }
    }
    return text.size() - pairs;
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

// A run's own draft is named for its start and process; one it keeps aside
// adds a number: yyyyMMdd-HHmmss-zzz-pid[-n].draft.
QString RunOf(const QString& draftName) {
    QString stem = draftName.endsWith(DraftSuffix) ? draftName.chopped(DraftSuffix.size()) : draftName;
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
    QString target = path + SetAsideSuffix;
    for (int n = 2; QFile::exists(target); ++n) {
        target = path + SetAsideSuffix + QString::number(n);
    }
    QFile::rename(path, target);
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

} // namespace

QByteArray EncodeDraft(QStringView text) {
    const QByteArray body = TextBytes(text);
    return DraftHeader(text.size(), CodePoints(text),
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
               QLatin1Char('-') + QString::number(QCoreApplication::applicationPid()) + DraftSuffix;
    thread_ = std::thread([this] { Run(); });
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

void DraftStore::Run() {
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
    const QString stem = ownName_.chopped(DraftSuffix.size());
    QString name;
    do {
        name = stem + QLatin1Char('-') + QString::number(++asideCount_) + DraftSuffix;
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
    const qint64 characters = CodePoints(text);
    const QByteArray body = TextBytes(text);
    text = QString();
    const QByteArray md5 = QCryptographicHash::hash(body, QCryptographicHash::Md5);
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
    const int error =
        WriteWhole(OwnPath(), {DraftHeader(length, characters, md5), body}, 0600, true, writeCall_);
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
    const QStringList names = dir.entryList({QStringLiteral("*") + DraftSuffix}, QDir::Files, QDir::Time);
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
                            .arg(name, SetAsideSuffix, read.error);
            continue;
        }
        ended.push_back({path, QFileInfo(path).lastModified(), read.text});
    }
    // A write cut short leaves its temporary file; the draft itself is whole.
    for (const QString& name : dir.entryList({QStringLiteral("*") + DraftSuffix + QStringLiteral(".*")},
                                             QDir::Files | QDir::Hidden)) {
        const QString draft = dir.filePath(name.left(name.lastIndexOf(DraftSuffix) + DraftSuffix.size()));
        if (!name.contains(SetAsideSuffix) && !RunIsLive(draft)) {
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
    for (const QString& name : dir.entryList({QStringLiteral("*") + DraftSuffix}, QDir::Files, QDir::Time)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const Header h = ReadHeader(file.read(DraftHeaderSize), file.size());
        if (h.state != DraftState::Good) {
            continue;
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
        drafts.push_back({file.fileName(), QFileInfo(file).lastModified(), h.length, h.characters, start, end,
                          name == ownName_});
    }
    return drafts;
}

} // namespace store
