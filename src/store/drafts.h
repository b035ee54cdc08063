#pragma once

// Drafts: every run keeps its whole text in a file of its own in the user's
// state folder, so that a close, a crash or a power cut loses nothing.
// QtCore only. Files are written by a thread of the store's own, so no key
// press ever waits for the disk.

#include "draft_file.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringView>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class QLockFile;

namespace store {

// The folder drafts go to: $XDG_STATE_HOME/merolipa, ~/.local/state/merolipa by default.
QString DefaultDraftFolder();

class DraftStore : public QObject {
    Q_OBJECT
public:
    // `startText` is what a run starts with: a draft of nothing but it is not kept.
    DraftStore(const QString& folder, const QString& startText, QObject* parent = nullptr);
    ~DraftStore() override;

    // Makes the folder, takes this run's draft name, sets damaged drafts aside
    // and prunes old ones, on the store's thread; then emits Started.
    void Start();
    // Hands the text to the store's thread and returns at once: QString is
    // shared, not copied. Only the newest text handed on is written, but a
    // text of something waiting is never dropped for one of nothing.
    void Keep(const QString& text);
    // Keeps `text` as a draft of its own, beside this run's, before the
    // run's text is replaced by another.
    void KeepAside(const QString& text);
    // Waits until the last text handed on is written (or fails).
    void Flush();
    // Every write goes through `call`: a test's full disk. Before the first Keep.
    void WriteThrough(std::function<qint64(int, const char*, qint64)> call) { writeCall_ = std::move(call); }

    // The drafts in the folder, newest first, this run's own included.
    std::vector<DraftInfo> List() const;
    QString Folder() const { return folder_; }
    // Nothing, or the text the run started with: not worth a draft.
    bool Nothing(QStringView text) const { return text.isEmpty() || text == startText_; }
    QString OwnPath() const;
    bool Working() const;
    // Why the last write failed, in the user's words, while writes fail.
    QString Cause() const;

signals:
    // `lastPath` is the draft of the last run that ended, when it holds more
    // than the start text; `setAside` names the damaged drafts set aside,
    // `leftAlone` those a newer version wrote.
    void Started(const QString& lastPath, const QString& setAside, const QString& leftAlone);
    // A draft was not written, and the one before it is whole: drafts are
    // off until a write succeeds. `cause` is in the user's words, `details`
    // adds the folder and the system's words.
    void Failed(const QString& cause, const QString& details);
    void Recovered();

private:
    void WriteLoop();
    void Scan();
    void Write(QString text);
    void WriteAside(const QString& text);
    // Fails, reports and returns false when the folder cannot take a draft.
    bool Ready();
    void Report(int error);
    QString AsideName();

    const QString folder_;
    const QString startText_;
    QString ownName_;
    std::unique_ptr<QLockFile> lock_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<QString> pending_;
    std::vector<QString> asides_;
    bool scanPending_ = false;
    bool busy_ = false;
    bool stop_ = false;
    bool working_ = true; // the last write, if any, succeeded
    bool written_ = false;
    bool keptSomething_ = false; // the run's draft holds more than nothing or the start text
    bool asideSinceOwn_ = false; // a text kept aside is newer than the run's draft
    int asideCount_ = 0;
    int lastError_ = 0;
    std::function<qint64(int, const char*, qint64)> writeCall_;
    Md5Sum lastWritten_{}; // the MD5 of the last text written
    std::thread thread_;
};

} // namespace store
