// The drafts store on its own: the file format, the store's thread, what a
// start does with the drafts earlier runs left, and a folder it cannot write.

#include "store/drafts.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace store;

namespace {

const QString Sample = QStringLiteral("\u1B83\u1B98\r\n\u1B8A");

// Every UTF-16 code unit once, lone surrogates and NUL among them.
QString EveryCodeUnit() {
    QString text(0x10000, Qt::Uninitialized);
    for (int u = 0; u < 0x10000; ++u) {
        text[u] = QChar(char16_t(u));
    }
    return text;
}

// A draft an earlier run left and that is no longer going.
QString LeaveDraft(const QString& folder, const QString& name, const QByteArray& bytes, int daysAgo = 0) {
    const QString path = folder + QLatin1Char('/') + name + QLatin1String(".draft");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return {};
    }
    file.flush();
    file.setFileTime(QDateTime::currentDateTime().addDays(-daysAgo).addSecs(-60),
                     QFileDevice::FileModificationTime);
    return path;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A store started in `folder`, its start over.
struct Started {
    std::unique_ptr<DraftStore> store;
    QString lastPath;
    QString notes;
    QStringList failures; // the causes
    QStringList details;
};

Started StartIn(const QString& folder) {
    Started s;
    s.store = std::make_unique<DraftStore>(folder, Sample);
    QObject::connect(
        s.store.get(), &DraftStore::Started, s.store.get(),
        [&s](const QString& last, const QString& setAside, const QString& leftAlone) {
            s.lastPath = last;
            s.notes = setAside + leftAlone;
        },
        Qt::DirectConnection);
    QObject::connect(
        s.store.get(), &DraftStore::Failed, s.store.get(),
        [&s](const QString& cause, const QString& details) {
            s.failures << cause;
            s.details << details;
        },
        Qt::DirectConnection);
    s.store->Start();
    s.store->Flush();
    return s;
}

// A disk that takes `budget` more bytes, then is full; all it wants when
// the budget is below 0.
struct FillingDisk {
    std::atomic<qint64> budget{-1};
    qint64 operator()(int fd, const char* data, qint64 size) {
        const qint64 left = budget.load();
        const qint64 now = left < 0 ? size : std::min(size, left);
        if (now == 0) {
            errno = ENOSPC;
            return -1;
        }
        const qint64 written = ::write(fd, data, size_t(now));
        if (left >= 0 && written > 0) {
            budget -= written;
        }
        return written;
    }
};

QStringList Leftovers(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.draft.*")}, QDir::Files | QDir::Hidden);
}

// A long text that cannot be in a draft the disk cut short.
QString LongText(int units) {
    QString text(units, Qt::Uninitialized);
    for (int i = 0; i < units; ++i) {
        text[i] = QChar(char16_t(0x1B8A + i % 32));
    }
    return text;
}

mode_t Mode(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

class DraftsTest : public QObject {
    Q_OBJECT
private slots:
    void everyCodeUnitComesBack_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("every code unit") << EveryCodeUnit();
        QTest::newRow("lone surrogates at the ends") << QStringLiteral("\xDC00\u1B8A\xD800");
        // Neither is a byte order mark here, whatever Qt's UTF-16 reading makes of one.
        QTest::newRow("U+FEFF first") << QStringLiteral("\uFEFF\u1B8A");
        QTest::newRow("U+FFFE first") << QStringLiteral("\uFFFE\u1B8A");
        QTest::newRow("NUL, U+2029, U+FDD0, U+FDD1, CR LF")
            << QString::fromUtf16(u"\u0000a\u2029b\uFDD0\uFDD1\r\n\u1B8A", 10);
        QTest::newRow("empty after a text") << QString();
    }
    void everyCodeUnitComesBack() {
        QFETCH(QString, text);
        QTemporaryDir dir;
        Started s = StartIn(dir.path());
        QVERIFY(s.failures.isEmpty());
        s.store->Keep(QStringLiteral("first"));
        s.store->Flush();
        s.store->Keep(text);
        s.store->Flush();
        const DraftRead read = ReadDraft(s.store->OwnPath());
        QCOMPARE(int(read.state), int(DraftState::Good));
        QCOMPARE(read.text.size(), text.size());
        QVERIFY(read.text == text);
        QCOMPARE(ReadAll(s.store->OwnPath()), EncodeDraft(text));
        QCOMPARE(ReadAll(s.store->OwnPath()).size(), DraftHeaderSize + 2 * text.size());
    }

    // The checksum is plain MD5, as Qt's hash wrote it in drafts of earlier
    // versions: those still read, and the Windows window's read here. The
    // lengths straddle MD5's 64-byte blocks and its 56-byte tail.
    void checksumIsMd5_data() {
        QTest::addColumn<int>("units");
        for (int units : {0, 1, 27, 28, 31, 32, 33, 60, 1000}) {
            QTest::newRow(qPrintable(QString::number(units))) << units;
        }
    }
    void checksumIsMd5() {
        QFETCH(int, units);
        const QString text = EveryCodeUnit().mid(0x1B80 - units / 2, units);
        const QByteArray body = EncodeDraft(text).mid(DraftHeaderSize);
        QCOMPARE(EncodeDraft(text).mid(24, 16), QCryptographicHash::hash(body, QCryptographicHash::Md5));
    }

    // Nothing is made on disk until the text differs from the start text.
    void startTextAloneIsNotKept() {
        QTemporaryDir dir;
        Started s = StartIn(dir.filePath(QStringLiteral("state")));
        s.store->Keep(Sample);
        s.store->Flush();
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("state"))));
        s.store->Keep(Sample + QLatin1Char('x'));
        s.store->Flush();
        QVERIFY(QFile::exists(s.store->OwnPath()));
    }

    // Each kind of bad draft an earlier run may have left: the store starts,
    // the good draft is still offered, and nothing bad is deleted.
    void badDraftsAreSetAside_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("renamed");
        const QByteArray good = EncodeDraft(QStringLiteral("\u1B8A\u1B8A\u1B8A"));
        QByteArray flipped = good;
        flipped[DraftHeaderSize + 1] = char(flipped[DraftHeaderSize + 1] ^ 0x40);
        QByteArray newer = good;
        newer[8] = 2;
        // A length whose size in bytes would overflow a qint64.
        QByteArray huge = good;
        huge.replace(16, 8, QByteArray("\x35\xFF\xFF\x27\x2F\x27\x7F\x4D", 8));
        QTest::newRow("cut in the text")
            << good.left(good.size() - 1) << "bytes where the header promises" << true;
        QTest::newRow("cut in the header") << good.left(20) << "shorter than a draft's header" << true;
        QTest::newRow("empty file") << QByteArray() << "shorter than a draft's header" << true;
        QTest::newRow("a byte changed") << flipped << "does not match its checksum" << true;
        QTest::newRow("not a draft") << QByteArray("hello, world, this is not a draft at all!!")
                                     << "not a draft" << true;
        QTest::newRow("a length no file can hold") << huge << "a header that makes no sense" << true;
        QTest::newRow("newer format") << newer << "newer Merolipa (format 2)" << false;
    }
    void badDraftsAreSetAside() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, said);
        QFETCH(bool, renamed);
        QTemporaryDir dir;
        const QString good = LeaveDraft(dir.path(), QStringLiteral("20200101-000000-000-1"),
                                        EncodeDraft(QStringLiteral("kept")), 1);
        const QString bad = LeaveDraft(dir.path(), QStringLiteral("20200101-000000-000-2"), bytes);
        Started s = StartIn(dir.path());
        QVERIFY(s.failures.isEmpty());
        QVERIFY2(s.notes.contains(said), qPrintable(s.notes));
        QCOMPARE(s.lastPath, good);
        QCOMPARE(QFile::exists(bad), !renamed);
        QCOMPARE(ReadAll(renamed ? bad + QLatin1String(".damaged") : bad), bytes);
        QCOMPARE(s.store->List().size(), size_t(1));
        // A second start finds nothing new to set aside, and nothing is lost.
        s.store.reset();
        Started again = StartIn(dir.path());
        QCOMPARE(again.notes.isEmpty(), renamed);
        QCOMPARE(ReadAll(renamed ? bad + QLatin1String(".damaged") : bad), bytes);
    }

    // A run killed in the middle of a write leaves the temporary file; the
    // draft it would have replaced is still read whole.
    void interruptedWriteKeepsThePreviousDraft() {
        QTemporaryDir dir;
        const QString text = QStringLiteral("\u1B8A\u2029\xD800");
        const QString draft =
            LeaveDraft(dir.path(), QStringLiteral("20200101-000000-000-3"), EncodeDraft(text));
        const QString temporary = draft + QLatin1String(".Xq3ZaB");
        QFile partial(temporary);
        QVERIFY(partial.open(QIODevice::WriteOnly));
        partial.write(EncodeDraft(QStringLiteral("longer newer text")).left(30));
        partial.close();
        Started s = StartIn(dir.path());
        QCOMPARE(s.lastPath, draft);
        QVERIFY(s.notes.isEmpty());
        const DraftRead read = ReadDraft(draft);
        QCOMPARE(int(read.state), int(DraftState::Good));
        QVERIFY(read.text == text);
        QVERIFY(!QFile::exists(temporary));
    }

    // Two runs at once each keep their own draft, and neither takes the
    // other's for an ended run; once both end, both are offered.
    void twoRunsKeepTwoDrafts() {
        QTemporaryDir dir;
        Started a = StartIn(dir.path());
        QTest::qWait(2); // names differ by the start time's milliseconds and the process
        Started b = StartIn(dir.path());
        QVERIFY(a.store->OwnPath() != b.store->OwnPath());
        a.store->Keep(QStringLiteral("one"));
        b.store->Keep(QStringLiteral("two"));
        a.store->Flush();
        b.store->Flush();
        Started c = StartIn(dir.path());
        QVERIFY(c.lastPath.isEmpty());
        QCOMPARE(c.store->List().size(), size_t(2));
        a.store.reset();
        b.store.reset();
        c.store.reset();
        Started d = StartIn(dir.path());
        QCOMPARE(d.store->List().size(), size_t(2));
        QVERIFY(d.lastPath == b.lastPath || !d.lastPath.isEmpty());
        QStringList texts;
        for (const DraftInfo& info : d.store->List()) {
            texts << ReadDraft(info.path).text;
        }
        texts.sort();
        QCOMPARE(texts, QStringList({QStringLiteral("one"), QStringLiteral("two")}));
    }

    // Drafts past both the run and the age limit go, and so do drafts that
    // hold nothing a newer one does not; every other text stays.
    void pruning() {
        QTemporaryDir dir;
        QStringList paths;
        for (int i = 0; i < KeptRuns + 5; ++i) {
            paths << LeaveDraft(dir.path(), QStringLiteral("run%1").arg(i, 2, 10, QLatin1Char('0')),
                                EncodeDraft(QStringLiteral("text %1").arg(i)), 2 * i);
        }
        const QString copy =
            LeaveDraft(dir.path(), QStringLiteral("copy"), EncodeDraft(QStringLiteral("text 3")), 7);
        const QString sample = LeaveDraft(dir.path(), QStringLiteral("sample"), EncodeDraft(Sample), 1);
        Started s = StartIn(dir.path());
        QCOMPARE(s.lastPath, paths[0]);
        for (int i = 0; i < paths.size(); ++i) {
            // Draft i is 2i days old and the i-th newest text.
            QVERIFY2(QFile::exists(paths[i]) == (i < KeptRuns || 2 * i <= KeptDays), qPrintable(paths[i]));
        }
        QVERIFY(!QFile::exists(copy));
        QVERIFY(!QFile::exists(sample));
    }

    // A folder that cannot be made: the first draft worth keeping says so,
    // once, and the store goes on without drafts.
    void unwritableFolder() {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Started s = StartIn(blocker.fileName() + QLatin1String("/merolipa"));
        QVERIFY(s.failures.isEmpty());
        s.store->Keep(QStringLiteral("text"));
        s.store->Flush();
        QCOMPARE(s.failures.size(), 1);
        QVERIFY2(s.failures[0].contains(QLatin1String("cannot be written")), qPrintable(s.failures[0]));
        QVERIFY(!s.store->Working());
        s.store->Keep(QStringLiteral("more text"));
        s.store->Flush();
        QCOMPARE(s.failures.size(), 1);
        QVERIFY(s.store->List().empty());
    }

    // A write the disk cuts short, wherever it stops, replaces nothing: the
    // draft before it stays byte for byte, no temporary file is left, the
    // cause is said once, and the next write that works says so.
    void aWriteCutShortReplacesNothing_data() {
        QTest::addColumn<qint64>("budget");
        QTest::newRow("nothing written") << qint64(0);
        QTest::newRow("cut in the header") << qint64(20);
        QTest::newRow("cut in the text") << qint64(DraftHeaderSize + 1000);
        QTest::newRow("one byte short") << qint64(DraftHeaderSize + 2 * 4000 - 1);
    }
    void aWriteCutShortReplacesNothing() {
        QFETCH(qint64, budget);
        QTemporaryDir dir;
        auto disk = std::make_shared<FillingDisk>();
        Started s;
        s.store = std::make_unique<DraftStore>(dir.path(), Sample);
        s.store->WriteThrough(
            [disk](int fd, const char* data, qint64 size) { return (*disk)(fd, data, size); });
        QObject::connect(
            s.store.get(), &DraftStore::Failed, s.store.get(),
            [&s](const QString& cause, const QString& details) {
                s.failures << cause;
                s.details << details;
            },
            Qt::DirectConnection);
        int recovered = 0;
        QObject::connect(
            s.store.get(), &DraftStore::Recovered, s.store.get(), [&] { ++recovered; }, Qt::DirectConnection);
        s.store->Start();
        s.store->Keep(QStringLiteral("abdi teh keur diajar"));
        s.store->Flush();
        const QByteArray good = ReadAll(s.store->OwnPath());
        QCOMPARE(good, EncodeDraft(QStringLiteral("abdi teh keur diajar")));

        disk->budget = budget;
        s.store->Keep(LongText(4000));
        s.store->Flush();
        disk->budget = budget;
        s.store->Keep(LongText(4001));
        s.store->Flush();
        QCOMPARE(ReadAll(s.store->OwnPath()), good);
        QCOMPARE(Leftovers(dir.path()), QStringList());
        QCOMPARE(s.failures, QStringList{QStringLiteral("the disk is full")});
        QVERIFY2(s.details[0].contains(QLatin1String("No space left")), qPrintable(s.details[0]));
        QVERIFY(!s.store->Working());
        QCOMPARE(recovered, 0);

        disk->budget = -1;
        s.store->Keep(LongText(4000));
        s.store->Flush();
        QVERIFY(s.store->Working());
        QCOMPARE(recovered, 1);
        QVERIFY(ReadDraft(s.store->OwnPath()).text == LongText(4000));
    }

    // The same on a real disk that fills up: a tmpfs of 128 KiB, which only
    // root can mount.
    void aFullDiskReplacesNothing() {
        if (::geteuid() != 0) {
            QSKIP("mounting a small tmpfs needs root");
        }
        QTemporaryDir dir;
        const QByteArray mountPoint = QFile::encodeName(dir.path());
        if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=128k") != 0) {
            QSKIP(qPrintable(QStringLiteral("no tmpfs: ") + qt_error_string(errno)));
        }
        const auto unmount = qScopeGuard([&] { ::umount2(mountPoint.constData(), MNT_DETACH); });
        const QString folder = dir.filePath(QStringLiteral("merolipa"));
        Started s = StartIn(folder);
        s.store->Keep(QStringLiteral("abdi teh keur diajar"));
        s.store->Flush();
        const QByteArray good = ReadAll(s.store->OwnPath());
        QCOMPARE(good, EncodeDraft(QStringLiteral("abdi teh keur diajar")));
        s.store->Keep(QStringLiteral("abdi teh keur diajar") + LongText(80000));
        s.store->Flush();
        QCOMPARE(ReadAll(s.store->OwnPath()), good);
        QCOMPARE(Leftovers(folder), QStringList());
        QCOMPARE(s.failures, QStringList{QStringLiteral("the disk is full")});
        QVERIFY(!s.store->Working());
        // The next start still offers the good draft.
        s.store.reset();
        Started next = StartIn(folder);
        QVERIFY(next.notes.isEmpty());
        QVERIFY(ReadDraft(next.lastPath).text == QStringLiteral("abdi teh keur diajar"));
    }

    // Drafts are for their writer's eyes only, in a folder made private even
    // when an earlier run left it open.
    void draftsArePrivate() {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("merolipa"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                  QFileDevice::ExeOther));
        // The lock names the process and the host; a umask that keeps nothing
        // back must not open it to others either.
        const mode_t umasked = umask(0);
        Started s = StartIn(folder);
        s.store->Keep(QStringLiteral("rusiah"));
        s.store->Flush();
        umask(umasked);
        QCOMPARE(Mode(s.store->OwnPath()), mode_t(0600));
        QCOMPARE(Mode(folder), mode_t(0700));
        const QStringList locks = QDir(folder).entryList({QStringLiteral("*.lock")}, QDir::Files);
        QCOMPARE(locks.size(), 1);
        QCOMPARE(Mode(QDir(folder).filePath(locks[0])), mode_t(0600));
    }

    // A text of nothing never takes the place of one of something, however
    // soon it follows: the something becomes an entry of its own, which the
    // next start offers.
    void nothingNeverReplacesSomething_data() {
        QTest::addColumn<bool>("written");
        QTest::newRow("written before") << true;
        QTest::newRow("still waiting") << false;
    }
    void nothingNeverReplacesSomething() {
        QFETCH(bool, written);
        QTemporaryDir dir;
        Started s = StartIn(dir.path());
        s.store->Keep(QStringLiteral("first"));
        s.store->Flush();
        s.store->Keep(QStringLiteral("before the CLEAR"));
        if (written) {
            s.store->Flush();
        }
        s.store->Keep(QString());
        s.store->Flush();
        QStringList kept;
        for (const DraftInfo& info : s.store->List()) {
            kept << (info.ownRun ? QStringLiteral("own: ") : QString()) + ReadDraft(info.path).text;
        }
        QVERIFY2(kept.contains(QStringLiteral("before the CLEAR")), qPrintable(kept.join(QLatin1Char('|'))));
        QVERIFY(kept.contains(QStringLiteral("own: ")));
        s.store.reset();
        Started next = StartIn(dir.path());
        QCOMPARE(ReadDraft(next.lastPath).text, QStringLiteral("before the CLEAR"));
    }

    // The folder goes away under a running store: the failure is said once,
    // and the next write that works says drafts are kept again.
    void writeFailsThenRecovers() {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("state"));
        Started s = StartIn(folder);
        int recovered = 0;
        QObject::connect(
            s.store.get(), &DraftStore::Recovered, s.store.get(), [&] { ++recovered; }, Qt::DirectConnection);
        s.store->Keep(QStringLiteral("a"));
        s.store->Flush();
        QVERIFY(QDir().rename(folder, dir.filePath(QStringLiteral("moved"))));
        s.store->Keep(QStringLiteral("b"));
        s.store->Keep(QStringLiteral("c"));
        s.store->Flush();
        s.store->Keep(QStringLiteral("d"));
        s.store->Flush();
        QCOMPARE(s.failures, QStringList{QStringLiteral("the folder is gone")});
        QVERIFY2(s.details[0].startsWith(QLatin1String("Draft not kept in ") + folder),
                 qPrintable(s.details[0]));
        QVERIFY(!s.store->Working());
        QVERIFY(QDir().rename(dir.filePath(QStringLiteral("moved")), folder));
        s.store->Keep(QStringLiteral("e"));
        s.store->Flush();
        QCOMPARE(recovered, 1);
        QVERIFY(s.store->Working());
        QCOMPARE(ReadDraft(s.store->OwnPath()).text, QStringLiteral("e"));
    }
};

QTEST_GUILESS_MAIN(DraftsTest)
#include "drafts_test.moc"
