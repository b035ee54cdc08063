// The drafts store on its own: the file format, the store's thread, what a
// start does with the drafts earlier runs left, and a folder it cannot write.

#include "store/drafts.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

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
    QStringList failures;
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
        [&s](const QString& message) { s.failures << message; }, Qt::DirectConnection);
    s.store->Start();
    s.store->Flush();
    return s;
}

} // namespace

class DraftsTest : public QObject {
    Q_OBJECT
private slots:
    void everyCodeUnitComesBack_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("every code unit") << EveryCodeUnit();
        QTest::newRow("lone surrogates at the ends") << QStringLiteral("\xDC00\u1B8A\xD800");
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
        QCOMPARE(s.failures.size(), 1);
        QVERIFY(s.failures[0].startsWith(QLatin1String("Draft not kept")));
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
