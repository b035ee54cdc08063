// Files and drafts through the window, on the offscreen platform: every byte
// form opened and saved, refusals, failed saves, the close question, and a
// text brought back from an earlier run's draft.

#include "app_fixture.h"
#include "store/drafts.h"
#include "window/draft_keeper.h"
#include "window/file_commands.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// The length 13 is given because the text holds U+0000, where a plain read of the literal would
// stop. It counts UTF-16 units, so U+1F600 counts as two, and CR and LF as one each.
const QString Text = QString::fromUtf16(u"\u1B8A\u1BAA\r\nab\U0001F600 \u2029\uFDD0\u0000z", 13);

// Puts the BOM first and then two bytes for each UTF-16 unit, so a surrogate pair goes out as its
// two units in order. U+1B8A becomes 8A 1B in little endian and 1B 8A in big endian. A caller that
// needs the bytes without the BOM cuts off the first two.
QByteArray Utf16(const QString& text, bool littleEndian) {
    QByteArray out = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (QChar c : text) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out.append(littleEndian ? lo : hi).append(littleEndian ? hi : lo);
    }
    return out;
}

// A file that cannot be opened gives a marker text instead of empty bytes, so a comparison with an
// empty file cannot pass just because the file is gone.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Opening with WriteOnly empties a file that is already there, so a second call replaces the
// content. The folder has to exist, since QFile does not make one. The QFile closes as the
// function returns, so the bytes are handed over before the caller opens the path.
bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A window of a run, with its drafts in `folder` and its file commands.
struct Run {
    // Null when the run did not start as wanted. Every test checks this pointer before it touches
    // the window, the drafts or the files.
    TForm1* form = nullptr;
    DraftKeeper* drafts = nullptr;
    FileCommands* files = nullptr;
};

// The order is fixed by what each part takes: the keeper needs the form, and the file commands
// need both. Failure is told by a null form, because QVERIFY returns from its function without a
// value and so cannot stand in a helper that returns a Run.
Run StartRun(const QString& folder) {
    Run run;
    run.form = NewForm();
    run.drafts = new DraftKeeper(run.form, folder);
    run.files = new FileCommands(run.form, *run.drafts);
    if (!ShowAndActivate(run.form)) {
        run.form = nullptr;
    }
    run.drafts->Store().Flush();
    return run;
}

// A run whose text came from a file that holds "old".
Run StartRunWithFile(const QString& folder, const QString& path) {
    // The window starts first, and only then is the file written and opened. If either step fails
    // the form is made null, so the caller's one check covers the start, the write and the open.
    Run run = StartRun(folder);
    if (run.form && !(WriteAll(path, "old") && run.files->Open(path))) {
        run.form = nullptr;
    }
    return run;
}

} // namespace

// Qt Test runs each private slot as a test, once for each row of the slot with the same name and
// _data. All of them share this one object and its temporary folder, so files made by one test are
// still there for the next.
class FilesTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Folder of drafts for the test now running. Two runs started with the same path act as an
    // earlier and a later run of the program.
    QString drafts_;

private slots:
    // Runs before each row, but the function name does not include the row, so all rows of one
    // test share a drafts folder. A test without rows begins with a folder no other test has used.
    void init() { drafts_ = dir_.filePath(QStringLiteral("drafts-%1").arg(QTest::currentTestFunction())); }
    // The last run ends before its folder goes.
    void cleanupTestCase() { NewForm(); }

    // A file keeps its form: saved with no edit it is the same bytes, and an
    // edit changes only itself, its line break taking the file's kind.
    void opensAndSavesEveryByteForm_data() {
        // The values of a row are matched to these columns by position, and QFETCH finds them by
        // name and type, so a new column has to be added in the same place in every row.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bom");
        QTest::addColumn<QByteArray>("edit"); // "\u1B8A" and a line break, as the file holds them
        const QByteArray utf8 = Text.toUtf8();
        const QString edit = QStringLiteral("\u1B8A\r\n");
        // E1 AE 8A is U+1B8A in UTF-8. The two values differ only in the break, which is what
        // tells the rows for LF files from those for CR LF files.
        const QByteArray lf("\xE1\xAE\x8A\n"), crlf("\xE1\xAE\x8A\r\n");
        QTest::newRow("LF") << QByteArray("a\nb\n") << QStringLiteral("a\nb\n") << 0 << lf;
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringLiteral("a\r\nb\r\n") << 0 << crlf;
        // The file has three LF, one CR LF and one CR, so a break typed into it is expected as LF,
        // while the five breaks already there stay as they are.
        QTest::newRow("mixed, LF the most")
            << QByteArray("a\r\nb\nc\rd\n\n") << QStringLiteral("a\r\nb\nc\rd\n\n") << 0 << lf;
        // One CR, one CR LF and one LF. With the counts equal, the row expects CR, the kind that
        // comes first in the file.
        QTest::newRow("mixed, as many of each")
            << QByteArray("a\rb\r\nc\nd") << QStringLiteral("a\rb\r\nc\nd") << 0
            << QByteArray("\xE1\xAE\x8A\r");
        QTest::newRow("no final line break") << QByteArray("a\nb") << QStringLiteral("a\nb") << 0 << lf;
        // The only CR or LF in Text is its one CR LF, so the new break is expected as CR LF.
        // U+2029 and U+0000 have to pass through as plain characters.
        QTest::newRow("UTF-8") << utf8 << Text << 0 << crlf;
        QTest::newRow("UTF-8 with a BOM") << QByteArray("\xEF\xBB\xBF") + utf8 << Text << 3 << crlf;
        // Utf16 puts a BOM before whatever it is given. The edit goes behind the file's own BOM,
        // so its two extra bytes are cut off, which leaves 8A 1B 0D 00 0A 00.
        QTest::newRow("UTF-16LE with a BOM") << Utf16(Text, true) << Text << 2 << Utf16(edit, true).mid(2);
        QTest::newRow("UTF-16BE with a BOM") << Utf16(Text, false) << Text << 2 << Utf16(edit, false).mid(2);
        // There is no break to take the kind from, and the row expects LF.
        QTest::newRow("empty") << QByteArray() << QString() << 0 << lf;
    }
    void opensAndSavesEveryByteForm() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(int, bom);
        QFETCH(QByteArray, edit);
        Run run = StartRun(drafts_);
        QVERIFY(run.form);
        // The row's name is part of the file name, so no row opens a file that an earlier one has
        // edited.
        const QString path = dir_.filePath(QStringLiteral("in-%1.txt").arg(QTest::currentDataTag()));
        QVERIFY(WriteAll(path, bytes));
        const QString before = run.form->TntMemo1->Text();
        QVERIFY(run.files->Open(path));
        QVERIFY(run.form->TntMemo1->Text() == text);
        QCOMPARE(run.files->Status()->text(), QFileInfo(path).fileName());
        QVERIFY(run.files->Save());
        // Nothing was edited, so the BOM, the byte order and each single break have to come back
        // exactly, also where the kinds are mixed.
        QCOMPARE(ReadAll(path), bytes);
        // The file came in as one edit, and goes with it: the text before was of no file.
        run.form->TntMemo1->Undo();
        QVERIFY(run.form->TntMemo1->Text() == before);
        QCOMPARE(run.files->Status()->text(), QString());
        run.form->TntMemo1->Redo();
        QVERIFY(run.form->TntMemo1->Text() == text);
        QCOMPARE(run.files->Status()->text(), QFileInfo(path).fileName());
        // An edit at the start, saved twice: the second save changes nothing.
        run.form->TntMemo1->SetSelStart(0);
        run.form->TntMemo1->InsertAtCaret(QStringLiteral("\u1B8A\r\n"));
        // The edit stands at the start of the text but after the BOM in the file. With a UTF-8
        // BOM, bom is 3: the first three bytes, then the edit, then everything from byte 3 on.
        // Without a BOM, bom is 0 and the edit comes first.
        const QByteArray edited = bytes.left(bom) + edit + bytes.mid(bom);
        for (int save = 0; save < 2; ++save) {
            QVERIFY(run.files->Save());
            QCOMPARE(ReadAll(path), edited);
        }
    }

    // Where the text's own breaks are cut by an edit, each break keeps its
    // place: the lines before the edit and after it keep their kind.
    void anEditInAMixedFileChangesOnlyItself() {
        Run run = StartRun(drafts_);
        QVERIFY(run.form);
        const QString path = dir_.filePath(QStringLiteral("mixed.txt"));
        QVERIFY(WriteAll(path, "one\r\ntwo\nthree\rfour\n"));
        QVERIFY(run.files->Open(path));
        // "two" becomes "2" and a new line: between the CR LF and the LF.
        TTntMemo* memo = run.form->TntMemo1;
        // The whole text is set at once and with CR LF throughout, so nothing in it tells which
        // break was LF or CR in the file. That has to be worked out by comparing it with the text
        // that was opened.
        memo->SetText(QStringLiteral("one\r\n2\r\nnew\r\nthree\r\nfour\r\n"));
        QVERIFY(run.files->Save());
        // The line "one" keeps its CR LF, "three" its CR and "four" its LF. The two lines put in
        // place of "two" get LF, which is both the break that stood there and the most frequent
        // kind in the file, with two against one and one.
        QCOMPARE(ReadAll(path), QByteArray("one\r\n2\nnew\nthree\rfour\n"));
    }

    void refusesWhatIsNotText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("said");
        // The number in the message is the place of the first bad byte, counted from 0: c, a and f
        // are 0 to 2, so E9 is 3.
        QTest::newRow("Latin-1") << QByteArray("caf\xE9") << "Bita 3 (diitung ti 0) lain UTF-8";
        // The three bytes of the BOM are counted too, then a and b, which makes the bad byte
        // number 5. The literal is split because a and b are hex digits and would be read as part
        // of \xBF.
        QTest::newRow("bad byte after a BOM") << QByteArray("\xEF\xBB\xBF"
                                                            "ab\x80")
                                              << "Bita 5 ";
        // The place given is where the sequence starts, not where the bytes run out. The space
        // after the number keeps 2 from also matching 20 or 21.
        QTest::newRow("sequence cut at the end") << QByteArray("ab\xE1\xAE") << "Bita 2 ";
        QTest::newRow("encoded surrogate") << QByteArray("a\xED\xA0\x80") << "Bita 1 ";
        // The length is given because of the zero byte inside. Two bytes of BOM and two for A
        // leave a single byte at place 4 that forms no unit.
        QTest::newRow("UTF-16 of odd length") << QByteArray("\xFF\xFE"
                                                            "A\0B",
                                                            5)
                                              << "Bita 4 ";
        QTest::newRow("folder") << QByteArray() << "Éta téh folder";
        QTest::newRow("missing") << QByteArray() << "No such file";
    }
    void refusesWhatIsNotText() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, said);
        Run run = StartRun(drafts_);
        QVERIFY(run.form);
        QString path = dir_.filePath(QStringLiteral("bad-%1").arg(QTest::currentDataTag()));
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // The folder row opens the test's own temporary folder, and the missing row keeps a path
        // that nothing has written. Both leave the bytes column unused.
        if (tag == QLatin1String("folder")) {
            path = dir_.path();
        } else if (tag != QLatin1String("missing")) {
            QVERIFY(WriteAll(path, bytes));
        }
        const QString before = run.form->TntMemo1->Text();
        // It has to exist before the call to Open, so that it is there to see the message box
        // raised during that call.
        BoxAnswer answer;
        QVERIFY(!run.files->Open(path));
        QVERIFY(answer.seen);
        QVERIFY2(answer.seen->text.contains(said), qPrintable(answer.seen->text));
        QVERIFY(answer.seen->text.contains(QDir::toNativeSeparators(path)));
        QCOMPARE(answer.seen->icon, QMessageBox::Warning);
        // A refused file leaves no trace: the same text, no file name, and nothing new to undo.
        QVERIFY(run.form->TntMemo1->Text() == before);
        QVERIFY(run.files->FilePath().isEmpty());
        QVERIFY(!run.form->TntMemo1->CanUndo());
    }

    // A save that fails says so, leaves the file as it was and the text
    // still marked as changed.
    void failedSaves_data() {
        // An empty target means a plain Save into the file that is open. Any other target goes
        // through SaveAs.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("said");
        // The units are counted from 0 in the text as the window holds it, with CR and LF each
        // taking one: a, b, CR, LF and c are 0 to 4, so the lone surrogate is 5. The literal is
        // split because d is a hex digit.
        QTest::newRow("lone surrogate") << QString()
                                        << QStringLiteral("ab\r\nc\xD800"
                                                          "d")
                                        << "Unit kode 5 ";
        // On Linux this device can be opened, but each write to it fails for lack of space, so the
        // error comes from the write and not from the open.
        QTest::newRow("full device") << QStringLiteral("/dev/full") << QStringLiteral("x")
                                     << "disk pinuh (No space left on device)";
        // Each of the 40000 characters takes three bytes in UTF-8, 120000 in all, more than the
        // whole 64 KiB disk the test mounts for this row.
        QTest::newRow("full disk") << QStringLiteral("tmpfs") << QString(40000, QChar(0x1B8A))
                                   << "disk pinuh (No space left on device)";
        QTest::newRow("read-only folder")
            << QStringLiteral("/proc/merolipa.txt") << QStringLiteral("x") << "/proc";
        QTest::newRow("folder gone") << QStringLiteral("gone/file.txt") << QStringLiteral("x")
                                     << "folderna geus euweuh (No such file or directory)";
    }
    void failedSaves() {
        QFETCH(QString, target);
        QFETCH(QString, text);
        QFETCH(QString, said);
        const QString path = dir_.filePath(QStringLiteral("kept.txt"));
        Run run = StartRunWithFile(drafts_, path);
        QVERIFY(run.form);
        run.form->TntMemo1->SetText(text);
        QTemporaryDir small;
        const QByteArray mountPoint = QFile::encodeName(small.path());
        bool mounted = false;
        // Declared after the temporary folder, so it runs before that folder is removed, and it
        // also runs when a failed check or a skip returns early. It holds the flag by reference,
        // because the mount is made only later.
        const auto unmount = qScopeGuard([&] {
            if (mounted) {
                ::umount2(mountPoint.constData(), MNT_DETACH);
            }
        });
        if (target == QLatin1String("tmpfs")) {
            // A file of 16 KiB that does not fit in its place again.
            if (::geteuid() != 0 ||
                !(mounted = ::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") == 0)) {
                QSKIP("a small tmpfs needs root");
            }
            target = small.filePath(QStringLiteral("full.txt"));
            // With the filler of 40000 bytes this takes 56384 of 65536, so at most 9152 bytes are
            // left. The new text fits neither beside the old file nor in its place.
            QVERIFY(WriteAll(target, QByteArray(16384, 'x')));
            QVERIFY(WriteAll(small.filePath(QStringLiteral("filler")), QByteArray(40000, 'y')));
        }
        if (!target.isEmpty()) {
            // The tmpfs row has an absolute path by now and passes unchanged, as the /dev and
            // /proc rows do. Only "gone/file.txt" is placed in the test's folder, where no folder
            // "gone" exists.
            target = target.startsWith(QLatin1Char('/')) ? target : dir_.filePath(target);
            // Takes the place of the question for a path, so that SaveAs goes straight to the
            // target.
            run.files->AskPath = [target](bool) { return target; };
        }
        // A device is not read: /dev/full gives zeros without end.
        const QByteArray targetBefore = QFileInfo(target).isFile() ? ReadAll(target) : QByteArray();
        BoxAnswer answer;
        QVERIFY(!(target.isEmpty() ? run.files->Save() : run.files->SaveAs()));
        QVERIFY(answer.seen);
        QVERIFY2(answer.seen->text.startsWith(QLatin1String("Teu kasimpen")), qPrintable(answer.seen->text));
        QVERIFY2(answer.seen->text.contains(said, Qt::CaseInsensitive), qPrintable(answer.seen->text));
        QVERIFY(!answer.seen->text.contains(QLatin1String("Unknown error")));
        QCOMPARE(answer.seen->icon, QMessageBox::Critical);
        // The text was opened from this file, so it must survive a failed save to itself as well
        // as a failed save elsewhere.
        QCOMPARE(ReadAll(path), QByteArray("old"));
        // This applies to the tmpfs row, the one target that is a regular file. Its old bytes have
        // to be there still, so a save may not empty the file before it knows that the new text
        // fits.
        if (QFileInfo(target).isFile()) {
            QCOMPARE(ReadAll(target), targetBefore);
        }
        // A failed SaveAs does not move the text to the new path: the next plain Save still goes
        // to the old file, and the text still counts as changed.
        QCOMPARE(run.files->FilePath(), path);
        QVERIFY(run.files->Changed());
        // A save that renames a new file over its target would, when run as root, put a regular
        // file where the device was.
        QVERIFY(QFileInfo(QStringLiteral("/dev/full")).exists() &&
                !QFileInfo(QStringLiteral("/dev/full")).isFile());
    }

    // What put a whole text in place, undone, gives back the text before with
    // its file, and redone the one it came with; a save never writes a text
    // into a file it did not come from.
    void undoGivesBackTheFile_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("open") << "open";
        QTest::newRow("drop") << "drop";
        QTest::newRow("draft brought back") << "draft";
    }
    void undoGivesBackTheFile() {
        QFETCH(QString, how);
        const QString a = dir_.filePath(QStringLiteral("a.txt")), b = dir_.filePath(QStringLiteral("b.txt"));
        Run run = StartRunWithFile(drafts_, a);
        QVERIFY(run.form);
        QVERIFY(WriteAll(b, "new"));
        TTntMemo* memo = run.form->TntMemo1;
        // The path expected along with the new text. It is emptied for the draft, because a text
        // brought back that way belongs to no file.
        QString cameWith = b;
        if (how == QLatin1String("draft")) {
            const QString draft = dir_.filePath(QStringLiteral("earlier.draft"));
            QVERIFY(WriteAll(draft, store::EncodeDraft(u"new")));
            QVERIFY(run.drafts->Restore(draft));
            cameWith.clear();
        } else if (how == QLatin1String("drop")) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(b)});
            // A real drag enters before it drops, so both events are sent in that order. They go
            // to the viewport, the part of a scroll area that receives them.
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(memo->viewport(), &enter);
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(memo->viewport(), &drop);
        } else {
            QVERIFY(run.files->Open(b));
        }
        QCOMPARE(memo->Text(), QStringLiteral("new"));
        QCOMPARE(run.files->FilePath(), cameWith);

        // One step has to bring back the text and its file together. If the path stayed at b, the
        // save below would write "old" over "new", which the two reads after it would show.
        memo->Undo();
        QCOMPARE(memo->Text(), QStringLiteral("old"));
        QCOMPARE(run.files->FilePath(), a);
        QVERIFY(!run.files->Changed());
        QCOMPARE(run.files->Status()->text(), QStringLiteral("a.txt"));
        QVERIFY(run.files->Save());
        QCOMPARE(ReadAll(a), QByteArray("old"));
        QCOMPARE(ReadAll(b), QByteArray("new"));

        memo->Redo();
        QCOMPARE(memo->Text(), QStringLiteral("new"));
        QCOMPARE(run.files->FilePath(), cameWith);
        // Whether a text counts as changed is checked only where it has a file. For the draft the
        // left side is true and the check passes without asking.
        QVERIFY(cameWith.isEmpty() || !run.files->Changed());
        // An edit undone leaves the file as unchanged as it was.
        memo->InsertAtCaret(QStringLiteral("er"));
        QVERIFY(cameWith.isEmpty() || run.files->Changed());
        memo->Undo();
        QVERIFY(cameWith.isEmpty() || !run.files->Changed());
        // A draft belongs to no file: saving it asks where, and asks nothing
        // of the files open before.
        int asked = 0;
        run.files->AskPath = [&asked](bool) {
            ++asked;
            return QString();
        };
        // For the draft, Save asks once, gets an empty path and gives false. For a text that came
        // from b, it writes there without asking and gives true.
        QCOMPARE(run.files->Save(), !cameWith.isEmpty());
        QCOMPARE(asked, cameWith.isEmpty() ? 1 : 0);
        QCOMPARE(ReadAll(a), QByteArray("old"));
        QCOMPARE(ReadAll(b), QByteArray("new"));
    }

    // A save the disk or the folder refuses offers another file, and the text
    // reaches it in one more step; OK stays the default.
    void aFailedSaveOffersSaveAs() {
        const QString path = dir_.filePath(QStringLiteral("kept.txt"));
        Run run = StartRunWithFile(drafts_, path);
        QVERIFY(run.form);
        run.form->TntMemo1->SetText(QStringLiteral("\u1B8A"));
        const QString elsewhere = dir_.filePath(QStringLiteral("elsewhere.txt"));
        // The answers are used up in order: the first path is refused, the second works, and after
        // that an empty path ends the asking.
        QStringList asked = {QStringLiteral("/proc/merolipa.txt"), elsewhere};
        run.files->AskPath = [&asked](bool) { return asked.isEmpty() ? QString() : asked.takeFirst(); };
        QStringList buttons;
        QTimer answer;
        // SaveAs does not return while its box is open, so the box is answered from a timer that
        // fires inside the box's own event loop. A tick with no message box on screen does
        // nothing.
        connect(&answer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                return;
            }
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
            }
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == QStringLiteral("Simpen salaku…")) {
                    button->click();
                }
            }
        });
        answer.start(5);
        // This one call covers both tries: the first path fails, the click on the box's extra
        // button asks again, and the second path takes the text. It gives true only because that
        // last save worked.
        QVERIFY(run.files->SaveAs());
        QVERIFY2(buttons.contains(QStringLiteral("Simpen salaku…")), qPrintable(buttons.join(u',')));
        QCOMPARE(ReadAll(elsewhere), QByteArray("\xE1\xAE\x8A"));
        QCOMPARE(ReadAll(path), QByteArray("old"));
        QCOMPARE(run.files->FilePath(), elsewhere);
        QVERIFY(!run.files->Changed());
    }

    void closeQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QByteArray>("file");
        // The caret is set behind "old" and the button types U+1B8A, so a saved file has its three
        // bytes at the end. The other two rows must find the file untouched.
        QTest::newRow("save") << int(QMessageBox::Save) << true << QByteArray("old\xE1\xAE\x8A");
        QTest::newRow("discard") << int(QMessageBox::Discard) << true << QByteArray("old");
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << QByteArray("old");
    }
    void closeQuestion() {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(QByteArray, file);
        const QString path = dir_.filePath(QStringLiteral("close.txt"));
        Run run = StartRunWithFile(drafts_, path);
        QVERIFY(run.form);
        {
            // Unchanged: no question.
            BoxAnswer none;
            QVERIFY(!run.form->close() || !none.seen);
            QVERIFY(!none.seen);
        }
        // The close above hid the window but did not destroy it, so the same form, text and file
        // are used again for the changed case.
        QVERIFY(ShowAndActivate(run.form));
        run.form->TntMemo1->SetSelStart(3);
        QTest::mouseClick(run.form->KeyButton(keyboard::Key::btKa), Qt::LeftButton);
        // Has to be in place before close(), which waits for the answer to its question.
        ButtonAnswer click{QMessageBox::StandardButton(answer)};
        QCOMPARE(run.form->close(), closed);
        QVERIFY(click.seen);
        QVERIFY2(click.seen->contains(QLatin1String("close.txt tos robah")), qPrintable(*click.seen));
        QCOMPARE(ReadAll(path), file);
        QCOMPARE(run.form->isVisible(), !closed);
    }

    // Whatever replaces the whole text asks first about a changed file, as a
    // close does; Cancel keeps everything as it was.
    void replacingAChangedFileAsks_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("file");
        // Makes six rows, each way of replacing the text with each of the three answers. For one
        // answer the result expected in the file is the same in both ways.
        for (const char* way : {"open", "restore"}) {
            QTest::addRow("%s, save", way) << way << int(QMessageBox::Save) << QByteArray("old\xE1\xAE\x8A");
            QTest::addRow("%s, discard", way) << way << int(QMessageBox::Discard) << QByteArray("old");
            QTest::addRow("%s, cancel", way) << way << int(QMessageBox::Cancel) << QByteArray("old");
        }
    }
    void replacingAChangedFileAsks() {
        QFETCH(QString, way);
        QFETCH(int, answer);
        QFETCH(QByteArray, file);
        const QString path = dir_.filePath(QStringLiteral("a.txt"));
        const QString other = dir_.filePath(QStringLiteral("b.txt"));
        QVERIFY(WriteAll(other, "B"));
        const QString draft = dir_.filePath(QStringLiteral("b.draft"));
        QVERIFY(WriteAll(draft, store::EncodeDraft(QStringLiteral("B"))));
        Run run = StartRunWithFile(drafts_, path);
        QVERIFY(run.form);
        run.form->TntMemo1->SetSelStart(3);
        QTest::mouseClick(run.form->KeyButton(keyboard::Key::btKa), Qt::LeftButton);
        // Kept for the Cancel rows, where the edited text has to stay in the window.
        const QString changed = run.form->TntMemo1->Text();
        ButtonAnswer click{QMessageBox::StandardButton(answer)};
        const bool replaced =
            way == QLatin1String("open") ? run.files->Open(other) : run.drafts->Restore(draft);
        QVERIFY(click.seen);
        // The question names a.txt, whose changes are at stake, and not the file or draft about to
        // come in.
        QVERIFY2(click.seen->contains(QLatin1String("a.txt tos robah")), qPrintable(*click.seen));
        QCOMPARE(replaced, answer != QMessageBox::Cancel);
        // With Save, the edited text has to reach a.txt before the new text takes its place. With
        // Discard and Cancel the file still holds "old".
        QCOMPARE(ReadAll(path), file);
        QVERIFY(run.form->TntMemo1->Text() == (replaced ? QStringLiteral("B") : changed));
        if (!replaced) {
            QCOMPARE(run.files->FilePath(), path);
            QVERIFY(run.files->Changed());
        }
    }

    // A text that came from no file is kept as a draft of its own before a
    // file takes its place, and the list brings it back.
    void aTextOfNoFileIsKeptBeforeAFileReplacesIt() {
        Run run = StartRun(drafts_);
        QVERIFY(run.form);
        QTest::mouseClick(run.form->KeyButton(keyboard::Key::btKa), Qt::LeftButton);
        const QString typed = run.form->TntMemo1->Text();
        const QString path = dir_.filePath(QStringLiteral("replacing.txt"));
        QVERIFY(WriteAll(path, "file"));
        BoxAnswer none;
        QVERIFY(run.files->Open(path));
        QVERIFY(!none.seen);
        // KeepNow keeps the current text without waiting for a pause in typing, and Flush comes
        // before the list is read, so that the list is taken after the writing.
        run.drafts->KeepNow();
        run.drafts->Store().Flush();
        QStringList kept;
        for (const store::DraftInfo& info : run.drafts->Store().List()) {
            kept << store::ReadDraft(info.path).text;
        }
        // Both texts have to be found. If the file's text were kept in the same draft as the typed
        // one, the typed one would be lost.
        QVERIFY(kept.contains(typed));
        QVERIFY(kept.contains(QStringLiteral("file")));
    }

    // CLEAR and then a close at once: the text before the CLEAR is the next
    // run's text to bring back.
    void clearThenClose() {
        Run first = StartRun(drafts_);
        QVERIFY(first.form);
        QTest::mouseClick(first.form->KeyButton(keyboard::Key::btKa), Qt::LeftButton);
        const QString typed = first.form->TntMemo1->Text();
        QTest::mouseClick(first.form->Button2, Qt::LeftButton);
        QVERIFY(first.form->TntMemo1->Text().isEmpty());
        QVERIFY(first.form->close());

        Run second = StartRun(drafts_);
        QVERIFY(second.form);
        // The note may come some time after the start, so the check is repeated while events run,
        // until it holds or the time is up.
        QTRY_COMPARE(second.files->Status()->text(),
                     QStringLiteral("Téks saméméhna masih aya: Ctrl+Shift+T"));
        second.drafts->PreviousTexts()->popup(QPoint(0, 0));
        const QList<QAction*> listed = second.drafts->PreviousTexts()->actions();
        QVERIFY(!listed.isEmpty());
        // The first entry has to be the text from before the CLEAR, not the empty text the window
        // closed with. Triggering an action from code does not close its menu, so the menu is
        // hidden by hand afterwards.
        listed[0]->trigger();
        second.drafts->PreviousTexts()->hide();
        QVERIFY(second.form->TntMemo1->Text() == typed);
    }

    // While drafts cannot be written, no draft holds the text: the close asks
    // first, as for a changed file, and Ctrl+S still saves.
    void draftsFailingCloseAsks() {
        // A regular file stands where the parent folder would be, so the drafts folder cannot be
        // made. This also holds for root, whom a read-only folder would not stop.
        const QString folder = drafts_ + QLatin1String("-blocked");
        QVERIFY(WriteAll(folder, "a file where the folder would be"));
        Run run = StartRun(folder + QLatin1String("/merolipa"));
        QVERIFY(run.form);
        QTest::mouseClick(run.form->KeyButton(keyboard::Key::btKa), Qt::LeftButton);
        {
            ButtonAnswer cancel{QMessageBox::Cancel};
            QVERIFY(!run.form->close());
            QVERIFY(cancel.seen);
            QVERIFY2(
                cancel.seen->startsWith(QLatin1String("Draf teu bisa ditulis (folder teu bisa ditulisan)")),
                qPrintable(*cancel.seen));
        }
        QVERIFY(run.form->isVisible());
        const QString path = dir_.filePath(QStringLiteral("saved-while-drafts-fail.txt"));
        run.files->AskPath = [path](bool) { return path; };
        // Saving must not depend on the drafts. The text has no file yet, so the save asks for a
        // path and gets the one set above.
        run.files->SaveAction()->trigger();
        // A text of no file is saved with LF breaks.
        QCOMPARE(QString::fromUtf8(ReadAll(path)),
                 run.form->TntMemo1->Text().replace(QLatin1String("\r\n"), QLatin1String("\n")));
        BoxAnswer none;
        // The drafts still cannot be written, but the file now holds the text, so nothing would be
        // lost and no question comes.
        QVERIFY(run.form->close());
        QVERIFY(!none.seen);
    }

    void aTextNeverFromAFileClosesWithoutAQuestion() {
        Run run = StartRun(drafts_);
        QVERIFY(run.form);
        QTest::mouseClick(run.form->KeyButton(keyboard::Key::btKa), Qt::LeftButton);
        BoxAnswer none;
        // The text is changed and has no file, yet the close may go ahead, because here the drafts
        // can be written and hold it.
        QVERIFY(run.form->close());
        QVERIFY(!none.seen);
    }

    void droppedFileOpens() {
        Run run = StartRun(drafts_);
        QVERIFY(run.form);
        const QString path = dir_.filePath(QStringLiteral("dropped.txt"));
        QVERIFY(WriteAll(path, Text.toUtf8()));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QWidget* viewport = run.form->TntMemo1->viewport();
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        // Qt delivers a drop only to a widget that accepted the enter, so without this a real drag
        // would end with nothing opened, even if the drop code works.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        QVERIFY(run.form->TntMemo1->Text() == Text);
        QCOMPARE(run.files->FilePath(), path);
    }

    // What the status line says of each bad state of the drafts; the window
    // goes on, and its text is untouched.
    void badDraftsOnTheStatusLine_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("said");
        QTest::newRow("folder cannot be made") << "blocked"
                                               << "Draf pareum: folder teu bisa ditulisan";
        QTest::newRow("damaged draft") << "damaged"
                                       << "Draf nu ruksak disisihkeun";
        QTest::newRow("newer draft") << "newer"
                                     << "Draf ti Merolipa nu leuwih anyar diantep";
    }
    void badDraftsOnTheStatusLine() {
        QFETCH(QString, state);
        QFETCH(QString, said);
        QString folder = drafts_ + QLatin1Char('-') + state;
        QByteArray draft = store::EncodeDraft(QStringLiteral("\u1B8A"));
        if (state == QLatin1String("blocked")) {
            QVERIFY(WriteAll(folder, "a file where the folder would be"));
            folder += QLatin1String("/merolipa");
        } else {
            QVERIFY(QDir().mkpath(folder));
            // One byte of a good draft is changed. At place 8 the draft has to be taken for one
            // from a newer program, at place 30 for a damaged one. The draft must be longer than
            // 30 bytes for this index to be valid.
            draft[state == QLatin1String("newer") ? 8 : 30] = 7;
            QVERIFY(WriteAll(folder + QLatin1String("/earlier.draft"), draft));
        }
        // The bad state is set up before the run starts, so the run meets it as something left
        // from earlier.
        Run run = StartRun(folder);
        QVERIFY(run.form);
        QTest::mouseClick(run.form->KeyButton(keyboard::Key::btKa), Qt::LeftButton);
        run.drafts->KeepNow();
        run.drafts->Store().Flush();
        QTRY_COMPARE(run.files->Status()->text(), said);
        QVERIFY(!run.files->Status()->toolTip().isEmpty());
        QVERIFY(run.form->isVisible());
        // The letter typed after the start is still the last in the window, so trouble with the
        // drafts has not touched the text.
        QVERIFY(run.form->TntMemo1->Text().endsWith(QChar(0x1B8A)));
    }

    // Someone who never pauses still has a draft: whenever it is read, it holds
    // at least the text shown LatestMs before (and a little for the write).
    void steadyChangesAreKept() {
        Run run = StartRun(drafts_);
        QVERIFY(run.form);
        const QString own = run.drafts->Store().OwnPath();
        QElapsedTimer clock;
        clock.start();
        // Times are in milliseconds on the clock above. Each click adds a letter, so no two
        // entries hold the same text and a draft matches at most one of them.
        QList<QPair<qint64, QString>> shown{{0, run.form->TntMemo1->Text()}}; // since when each was on screen
        qint64 stalest = 0;
        while (clock.elapsed() < 5 * DraftKeeper::LatestMs) {
            QTest::mouseClick(run.form->KeyButton(keyboard::Key::btKa), Qt::LeftButton);
            shown.append({clock.elapsed(), run.form->TntMemo1->Text()});
            // Runs the event loop, so that the keeper's timers can fire between the clicks, and
            // keeps the pauses far shorter than the quiet time after which a text is kept anyway.
            QTest::qWait(100);
            const store::DraftRead read = store::ReadDraft(own);
            // Until a good draft exists, the first text counts as the one kept, so the delay is
            // measured from the start. A draft that cannot be read counts the same way, and late
            // in the run that alone would break the limit.
            const QString kept = read.state == store::DraftState::Good ? read.text : shown[0].second;
            qsizetype i = shown.size() - 1;
            // Looks from the newest entry back for the text in the draft. If none matches, the
            // search ends at entry 0 and the check after it fails.
            while (i > 0 && shown[i].second != kept) {
                --i;
            }
            QVERIFY2(shown[i].second == kept, "the draft holds a text never shown");
            // The delay counts from when the kept text was replaced on screen, not from when it
            // appeared. With texts shown at 0, 100, 200 and 300 and the draft holding the one from
            // 100, that is 200, so at 400 the draft is 200 ms behind. A draft that holds the
            // newest text is not behind at all.
            const qint64 gone = i + 1 < shown.size() ? shown[i + 1].first : clock.elapsed();
            stalest = std::max(stalest, clock.elapsed() - gone);
        }
        // The 500 ms above the limit leave room for the write itself and for the wait between two
        // readings.
        QVERIFY2(stalest <= DraftKeeper::LatestMs + 500,
                 qPrintable(QStringLiteral("%1 ms behind").arg(stalest)));
    }

    // A run's text is kept a second after the last change and when the window
    // closes; the next run says so and brings it back as one edit.
    void draftsComeBack() {
        Run first = StartRun(drafts_);
        QVERIFY(first.form);
        QVERIFY(first.files->Status()->text().isEmpty());
        const QString sample = first.form->TntMemo1->Text();
        first.form->TntMemo1->SetText(Text);
        const QString own = first.drafts->Store().OwnPath();
        // Nothing asks for the draft here; it has to be written by itself after the quiet time.
        // The two extra seconds are room for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(store::ReadDraft(own).text == Text, DraftKeeper::QuietMs + 2000);
        // Typed and closed at once: the close keeps it.
        first.form->TntMemo1->SetSelStart(int(Text.size()));
        QTest::keyClicks(first.form->TntMemo1, QStringLiteral("xy"));
        QVERIFY(first.form->close());
        // Read once and without waiting, so the close must have finished writing the draft before
        // it returned.
        QVERIFY(store::ReadDraft(own).text == Text + QLatin1String("xy"));

        Run second = StartRun(drafts_);
        QVERIFY(second.form);
        QTRY_COMPARE(second.files->Status()->text(),
                     QStringLiteral("Téks saméméhna masih aya: Ctrl+Shift+T"));
        // The new run starts with its usual text. The earlier one is only offered, and comes in
        // when it is chosen.
        QVERIFY(second.form->TntMemo1->Text() == sample);
        // The note goes at the first edit, which is undone here.
        QTest::mouseClick(second.form->KeyButton(keyboard::Key::btKa), Qt::LeftButton);
        QVERIFY(second.files->Status()->text().isEmpty());
        second.form->TntMemo1->Undo();
        QVERIFY(second.form->TntMemo1->Text() == sample);
        second.drafts->PreviousTexts()->popup(QPoint(0, 0));
        const QList<QAction*> listed = second.drafts->PreviousTexts()->actions();
        QCOMPARE(listed.size(), 1);
        // Text has 13 units and xy makes 15. The number shown is 13 because the surrogate pair
        // counts as one character and so does the CR LF. U+0000 is added as a QChar so that it
        // stays inside the expected string.
        QVERIFY2(listed[0]->text().endsWith(QStringLiteral("13 karakter   \u1B8A\u1BAA … \uFDD0") + QChar(0) +
                                            QStringLiteral("zxy")),
                 qPrintable(listed[0]->text()));
        listed[0]->trigger();
        second.drafts->PreviousTexts()->hide();
        QVERIFY(second.form->TntMemo1->Text() == Text + QLatin1String("xy"));
        QVERIFY(second.files->Status()->text().isEmpty());
        // A single step takes the whole text out again, so bringing a draft back is one edit and
        // loses nothing that was in the window.
        second.form->TntMemo1->Undo();
        QVERIFY(second.form->TntMemo1->Text() == sample);
        // Bringing the text back does not use up the earlier draft: its file is still there after
        // the restore and the undo.
        QVERIFY(QFile::exists(own));
    }
};

MEROLIPA_TEST_MAIN(FilesTest)
#include "files_test.moc"
