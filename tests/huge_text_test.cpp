// 64 MiB of text pasted into the editor: it stays usable, a press still
// appends at the end, and the copy carries every code unit.

#include "app_fixture.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>

using keyboard::Key;

namespace {

// Takes the peak resident memory from the kernel's VmHWM line, given in kB, so dividing by 1024
// yields MiB. Gives -1 where the file cannot be opened or has no such line.
long PeakMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').first().toLong() / 1024;
        }
    }
    return -1;
}

// Lines of Sundanese, Latin and awkward code units, CR LF after each.
QString HugeText(qsizetype units) {
    QString line;
    // 7 and 0x2D (45) share no factor, so the first 45 steps visit each code unit from U+1B83 to
    // U+1BAF once; the last 15 repeat the start.
    for (int i = 0; i < 60; ++i) {
        line += QChar(char16_t(0x1B83 + (i * 7) % 0x2D));
    }
    line += QStringLiteral("Merolipa \u00A0\u2029\uFEFF") + QString::fromUcs4(U"\U0001F600") +
            QStringLiteral(" 0123\r\n");
    QString text;
    text.reserve(units);
    // Adds whole lines only, so no CR LF or surrogate pair is cut. A line is 81 units: for
    // 67,108,864 asked, 828,504 lines fit, 67,108,824 units.
    while (text.size() + line.size() <= units) {
        text += line;
    }
    return text;
}

} // namespace

class HugeTextTest : public QObject {
    Q_OBJECT
private slots:
    void paste64MiB() {
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        TTntMemo* memo = form->TntMemo1;
        const QString huge = HugeText(qsizetype(64) << 20);
        // Taken with the big string already built, so the printed "before" includes it. The mark
        // does not fall, so a later reading shows the highest point so far.
        const long before = PeakMiB();
        QElapsedTimer timer;

        // The start-up text must go first, or the paste would not be the whole content compared
        // below.
        memo->Clear();
        memo->setFocus();
        QGuiApplication::clipboard()->setText(huge);
        timer.start();
        QTest::keySequence(memo, QKeySequence::Paste);
        const qint64 pasteMs = timer.elapsed();
        QCOMPARE(memo->Text().size(), huge.size());
        // A plain comparison, as QCOMPARE would put both huge strings into a failure message.
        QVERIFY(memo->Text() == huge);

        timer.start();
        QTest::mouseClick(form->KeyButton(Key::btKa), Qt::LeftButton);
        const qint64 pressMs = timer.elapsed();
        QVERIFY(memo->Text() == huge + QChar(0x1B8A));
        QCOMPARE(QApplication::focusWidget(), memo);
        // The caret counts code units, so one press moves it to one past the pasted length.
        QCOMPARE(memo->SelStart(), int(huge.size()) + 1);

        BoxAnswer answer;
        QTest::mouseClick(form->btKlip, Qt::LeftButton);
        QVERIFY(answer.seen);
        QVERIFY(QGuiApplication::clipboard()->text() == huge + QChar(0x1B8A));

        const long peak = PeakMiB();
        std::printf("64 MiB of text (%lld MiB as UTF-16): paste %lld ms, press %lld ms, "
                    "peak memory %ld MiB (%ld MiB before the paste)\n",
                    (long long)(huge.size() * 2 >> 20), (long long)pasteMs, (long long)pressMs, peak, before);
    }
};

MEROLIPA_TEST_MAIN(HugeTextTest)
#include "huge_text_test.moc"
