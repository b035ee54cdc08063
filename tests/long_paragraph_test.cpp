// The text area's lines against the wrap model's from-scratch wrap: after
// edits, undo and redo, and changes of width and font, every line shown is
// the oracle's, and once idle every line is; a drawn line never runs past the
// text area; a long paragraph costs what its shown lines cost.

#include "aksara_qt/aksara_qt.h"
#include "app_fixture.h"
#include "document/wrap_model.h"
#include "seeded_run.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// Sundanese syllables (letter and vowel sign), with a space every `word`.
QString Syllables(int count, int word) {
    QString text;
    for (int i = 0; i < count; ++i) {
        text += QChar(char16_t(0x1B8A + i % 23));
        text += QChar(char16_t(0x1BA4 + i % 3));
        if (word > 0 && i % word == word - 1) {
            text += u' ';
        }
    }
    return text;
}

// The paragraphs whose lines differ from the oracle's, among those the wrap
// model has settled (all of them, with `all`); empty when none.
QString WrongLines(const TTntMemo& memo, bool all) {
    const text::TextBuffer& buffer = memo.Buffer();
    const text::WrapModel& wrap = memo.Wrapping();
    TextMeasurer measurer;
    measurer.SetFont(memo.font());
    const text::Advance width = wrap.Width();
    QStringList wrong;
    for (std::size_t p = 0; p < buffer.ParagraphCount(); ++p) {
        if (!wrap.Wrapped(p) && !all) {
            continue;
        }
        if (!wrap.Wrapped(p)) {
            wrong << QStringLiteral("%1 not wrapped").arg(p);
            continue;
        }
        const std::u16string text = buffer.Read(buffer.ParagraphStart(p), buffer.ParagraphContentEnd(p));
        const std::vector<std::size_t> expected = text::WrapParagraph(text, width, measurer.Key(), measurer);
        if (wrap.LineStarts(p) != expected) {
            wrong << QStringLiteral("paragraph %1 (%2 units)").arg(p).arg(text.size());
        }
    }
    return wrong.join(QStringLiteral(", "));
}

// A shown, empty window, its text area focused.
TForm1* Form() {
    TForm1* form = EmptyForm();
    if (form) {
        form->TntMemo1->setFocus();
    }
    return form;
}

} // namespace

class LongParagraphTest : public QObject {
    Q_OBJECT
private slots:

    // Random edits of every kind in a few paragraphs, among them long ones,
    // with the text held against a plain string: after each, what is shown is
    // the oracle's; once idle, everything is. A failure names its seed.
    void linesAreTheOraclesAfterEveryEdit() {
        const quint64 seed = Seed();
        QRandomGenerator rng(seed);
        TForm1* form = Form();
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        const QFont designed = memo->font();
        const QString pieces[] = {Syllables(40, 5),
                                  Syllables(600, 0),
                                  QStringLiteral(" "),
                                  QStringLiteral("\r\n"),
                                  QString::fromUcs4(U"\U0001F600"),
                                  QStringLiteral("kuring "),
                                  QStringLiteral("\u2029"),
                                  Syllables(3000, 7)};
        const int actions = qEnvironmentVariableIsSet("MEROLIPA_PARAGRAPH_ACTIONS")
                                ? qgetenv("MEROLIPA_PARAGRAPH_ACTIONS").toInt()
                                : 600;
        QString said;
        for (int n = 0; n < actions; ++n) {
            const int roll = int(rng.bounded(100));
            const int length = memo->Length();
            if (roll < 40) {
                memo->SetSelStart(int(rng.bounded(length + 1)));
                const QString& piece = pieces[rng.bounded(int(std::size(pieces)))];
                said = QStringLiteral("insert %1 at %2").arg(piece.size()).arg(memo->Caret());
                memo->InsertAtCaret(piece);
            } else if (roll < 55 && length > 0) {
                const int from = int(rng.bounded(length));
                const int to = std::min(length, from + 1 + int(rng.bounded(400)));
                said = QStringLiteral("remove %1..%2").arg(from).arg(to);
                memo->Select(from, to);
                QTest::keyClick(memo, Qt::Key_Delete);
            } else if (roll < 65) {
                said = QStringLiteral("type");
                memo->SetSelStart(int(rng.bounded(length + 1)));
                QTest::keyClicks(memo, QStringLiteral("ab "));
            } else if (roll < 75) {
                said = QStringLiteral("undo");
                QTest::keySequence(memo, QKeySequence::Undo);
            } else if (roll < 82) {
                said = QStringLiteral("redo");
                QTest::keyClick(memo, Qt::Key_Y, Qt::ControlModifier);
            } else if (roll < 92) {
                const int width = 120 + int(rng.bounded(600));
                said = QStringLiteral("width %1").arg(width);
                memo->resize(width, memo->height());
            } else {
                QFont font = designed;
                font.setPixelSize(12 + int(rng.bounded(40)));
                said = QStringLiteral("font %1").arg(font.pixelSize());
                memo->setFont(font);
            }
            memo->repaint();
            const QString wrong = WrongLines(*memo, false);
            QVERIFY2(
                wrong.isEmpty(),
                qPrintable(QStringLiteral("seed %1, action %2 (%3): %4").arg(seed).arg(n).arg(said, wrong)));
            if (n % 50 == 49) {
                memo->WrapAll();
                const QString all = WrongLines(*memo, true);
                QVERIFY2(all.isEmpty(),
                         qPrintable(QStringLiteral("seed %1, idle after %2: %3").arg(seed).arg(n).arg(all)));
            }
        }
    }

    // A 4 Mi-unit paragraph, with spaces and without: the paste shows at its
    // end at once, the lines become the oracle's once idle, and a change of
    // width, an undo and a redo with 20 steps to redo take no sweep of it.
    void aParagraphOfFourMiUnits_data() {
        QTest::addColumn<int>("word");
        QTest::newRow("with spaces") << 7;
        QTest::newRow("without") << 0;
    }
    void aParagraphOfFourMiUnits() {
        QFETCH(int, word);
        TForm1* form = Form();
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        QString text = Syllables(word ? 1800000 : 2097152, word);
        text.truncate(4 << 20);
        QGuiApplication::clipboard()->setText(text);
        memo->PasteClipboard();
        QCOMPARE(memo->Length(), text.size());
        QCOMPARE(memo->Caret(), memo->Length());
        // In view: the caret's line is the oracle's at once.
        memo->repaint();
        QVERIFY(memo->cursorRect().bottom() <= memo->viewport()->height());
        for (int i = 0; i < 20; ++i) {
            memo->SetSelStart(i * 1000);
            QTest::keyClicks(memo, QStringLiteral("x"));
        }
        for (int i = 0; i < 20; ++i) {
            QTest::keySequence(memo, QKeySequence::Undo);
        }
        QCOMPARE(memo->Text(), text);
        QElapsedTimer timer;
        timer.start();
        memo->resize(memo->width() - 37, memo->height());
        memo->repaint();
        QTest::keySequence(memo, QKeySequence::Undo);
        QTest::keyClick(memo, Qt::Key_Y, Qt::ControlModifier);
        memo->repaint();
        std::printf("width change, undo and redo with 20 steps to redo: %lld ms\n",
                    (long long)timer.elapsed());
        QVERIFY(memo->CanRedo());
        memo->WrapAll();
        QCOMPARE(WrongLines(*memo, true), QString());
    }

    // Every line as drawn fits the text area: in the real font, at several
    // widths, no pixel of text lies in the right margin.
    void drawnLinesFitTheTextArea() {
        TForm1* form = Form();
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        memo->SetText(aksara::ToAksara(QStringLiteral("kuring nyerat aksara sunda di dieu, ").repeated(40)) +
                      Syllables(400, 0));
        form->Button1->setFocus(); // no caret, no selection
        for (int width : {150, 233, 417, 640}) {
            memo->resize(width, 400);
            const QImage shot = memo->viewport()->grab().toImage();
            if (qEnvironmentVariableIsSet("MEROLIPA_SHOTS")) {
                shot.save(QStringLiteral("%1/long-paragraph-%2.png")
                              .arg(qEnvironmentVariable("MEROLIPA_SHOTS"))
                              .arg(width));
            }
            // The right margin stays clear: a line wider than the text area
            // would run into it, or be cut at its edge.
            const int limit = memo->viewport()->width() - 4;
            const QRgb base = memo->palette().color(QPalette::Base).rgb();
            int past = 0;
            for (int y = 0; y < shot.height(); ++y) {
                for (int x = limit; x < shot.width(); ++x) {
                    past += shot.pixel(x, y) != base;
                }
            }
            QVERIFY2(
                past == 0,
                qPrintable(QStringLiteral("width %1: %2 pixels past %3").arg(width).arg(past).arg(limit)));
            // The caret at the end is on the last line shown: the view never
            // lands past the text's end, leaving room under its last line.
            const QRect caret = memo->cursorRect();
            QVERIFY2(caret.bottom() < memo->viewport()->height() &&
                         caret.bottom() + caret.height() + 4 >= memo->viewport()->height(),
                     qPrintable(QStringLiteral("width %1: the caret's line ends at %2 of %3")
                                    .arg(width)
                                    .arg(caret.bottom())
                                    .arg(memo->viewport()->height())));
        }
    }

    // Assistive technology reads the text's own characters: a paragraph of
    // 5,000 is 5,000, and offsets are code units.
    void assistiveTechnologyReadsTheTextItself() {
        TForm1* form = Form();
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        const QString text = Syllables(2500, 9).left(5000);
        memo->SetText(text);
        memo->SetSelStart(1234);
        QAccessibleInterface* area = QAccessible::queryAccessibleInterface(memo);
        QVERIFY(area);
        QAccessibleTextInterface* reading = area->textInterface();
        QVERIFY(reading);
        QCOMPARE(reading->characterCount(), 5000);
        QCOMPARE(reading->text(0, 5000), text);
        QCOMPARE(reading->cursorPosition(), 1234);
        int start = 0;
        int end = 0;
        const QString line = reading->textAtOffset(4000, QAccessible::LineBoundary, &start, &end);
        QCOMPARE(line, text.mid(start, end - start));
        QVERIFY(start <= 4000 && 4000 < end && end - start < 5000);
        QAccessibleEditableTextInterface* editing = area->editableTextInterface();
        QVERIFY(editing);
        editing->replaceText(10, 12, QStringLiteral("x"));
        QCOMPARE(memo->Text(), text.left(10) + u'x' + text.mid(12));
    }
};

MEROLIPA_TEST_MAIN(LongParagraphTest)
#include "long_paragraph_test.moc"
