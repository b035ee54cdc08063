// A long paragraph is kept as several blocks joined invisibly: the joins
// never reach the text, the selection, the clipboard or undo, and where a
// paragraph grew by presses they fall where a wrapped line starts anyway.

#include "app_fixture.h"
#include "document/line_joins.h"
#include "document/text_pieces.h"
#include "window/status_line.h"

#include <QAccessible>
#include <QClipboard>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextLayout>

using keyboard::Key;

namespace {

constexpr int Piece = 32; // short pieces, so that joins are met often
// In a table of keys at a join: the end of the character after the join.
constexpr int Next = 1000;

// Where the document's blocks meet without a line break in the text, as
// indices into the text.
QList<int> Joins(TTntMemo* memo) {
    const QString text = memo->Text();
    QList<int> joins;
    int index = 0;
    for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block != memo->document()->firstBlock()) {
            if (QStringView(text).mid(index, 2) == u"\r\n") {
                index += 2;
            } else {
                joins << index;
            }
        }
        index += block.length() - 1;
    }
    return joins;
}

// Text indices where the text area's wrapped lines start.
QList<int> LineStarts(TTntMemo* memo) {
    const QString text = memo->Text();
    QList<int> starts;
    int index = 0;
    QAbstractTextDocumentLayout* layout = memo->document()->documentLayout();
    for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block != memo->document()->firstBlock() && QStringView(text).mid(index, 2) == u"\r\n") {
            index += 2;
        }
        layout->blockBoundingRect(block); // lays the block out
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            starts << index + block.layout()->lineAt(i).textStart();
        }
        index += block.length() - 1;
    }
    return starts;
}

// Sundanese syllables (letter and vowel sign), with a space every `word`.
QString Syllables(int units, int word) {
    QString text;
    for (int i = 0; text.size() < units; ++i) {
        text += QChar(char16_t(0x1B8A + i % 20));
        if (i % 3 == 1) {
            text += QChar(0x1BA4); // panghulu, which must stay with its letter
        }
        if (word > 0 && i % word == word - 1) {
            text += u' ';
        }
    }
    return text;
}

// No block starts inside a character as a person sees it.
QString JoinsPartingCharacters(TTntMemo* memo) {
    const QString text = memo->Text();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    QStringList parted;
    for (int join : Joins(memo)) {
        finder.setPosition(join);
        if (!finder.isAtBoundary()) {
            parted << QString::number(join);
        }
    }
    return parted.join(u' ');
}

// The caret at a text index, on the chosen side of a join there.
void PlaceCaret(TTntMemo* memo, int index, bool afterJoin) {
    memo->SetSelStart(index);
    QTextCursor cursor = memo->textCursor();
    if (!afterJoin && cursor.atBlockStart() && cursor.position() > 0) {
        cursor.setPosition(cursor.position() - 1);
    } else if (afterJoin && cursor.atBlockEnd() && cursor.block().next().isValid()) {
        cursor.setPosition(cursor.position() + 1);
    }
    memo->setTextCursor(cursor);
}

// Where wrapped lines start, as (paragraph, offset in it) pairs: in the text
// area's blocks (only those shown, if asked), and in a plain text area of the
// same width and font that holds each paragraph whole, in one block.
using Lines = QList<std::pair<int, int>>;

Lines BlockLines(TTntMemo* memo, bool shownOnly) {
    Lines lines;
    int paragraph = -1;
    int offset = 0;
    for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next()) {
        if (!TextPieces::IsJoin(block)) {
            ++paragraph;
            offset = 0;
        }
        memo->document()->documentLayout()->blockBoundingRect(block); // lays the block out
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            QTextCursor start(memo->document());
            start.setPosition(block.position() + line.textStart());
            const QRect box = memo->cursorRect(start);
            if (!shownOnly || (box.bottom() > 0 && box.top() < memo->viewport()->height())) {
                lines << std::pair{paragraph, offset + line.textStart()};
            }
        }
        offset += block.length() - 1;
    }
    return lines;
}

// A plain text area that wraps as the text area does, shown, for WholeLines.
bool ShowReference(QPlainTextEdit* reference, TTntMemo* memo) {
    reference->setWordWrapMode(memo->wordWrapMode());
    reference->setFrameStyle(memo->frameStyle());
    reference->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    reference->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    reference->show();
    return QTest::qWaitForWindowExposed(reference);
}

Lines WholeLines(TTntMemo* memo, QPlainTextEdit* reference) {
    QString whole;
    for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block.position() > 0 && !TextPieces::IsJoin(block)) {
            whole += u'\n';
        }
        whole += block.text();
    }
    reference->setFont(memo->font());
    reference->resize(memo->size());
    reference->setPlainText(whole);
    Lines lines;
    int paragraph = 0;
    for (QTextBlock block = reference->document()->firstBlock(); block.isValid();
         block = block.next(), ++paragraph) {
        reference->document()->documentLayout()->blockBoundingRect(block);
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            lines << std::pair{paragraph, block.layout()->lineAt(i).textStart()};
        }
    }
    return lines;
}

// The lines of the whole paragraphs between the first and last of `shown`.
Lines Within(const Lines& lines, const Lines& shown) {
    Lines within;
    for (const auto& line : lines) {
        if (!shown.isEmpty() && line >= shown.first() && line <= shown.last()) {
            within << line;
        }
    }
    return within;
}

// The font at `factor` times its size, however its size is given.
QFont Scaled(QFont font, double factor) {
    if (font.pixelSize() > 0) {
        font.setPixelSize(qRound(font.pixelSize() * factor));
    } else {
        font.setPointSizeF(font.pointSizeF() * factor);
    }
    return font;
}

// A shown, empty window whose text area keeps short pieces.
TForm1* Form(int piece = Piece) {
    TForm1* form = EmptyForm();
    if (form) {
        form->TntMemo1->SetPieceLength(piece);
    }
    return form;
}

QString Describe(const Lines& lines) {
    QStringList out;
    for (const auto& [paragraph, offset] : lines) {
        out << QStringLiteral("%1:%2").arg(paragraph).arg(offset);
    }
    return out.join(u' ');
}

} // namespace

class LongParagraphTest : public QObject {
    Q_OBJECT
private slots:

    // Presses grow one paragraph; it is split where its lines start, so it
    // wraps exactly as the same text in one block does.
    void pressesWrapAsOneParagraph() {
        TForm1* form = Form();
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        const Key keys[] = {Key::btKa, Key::btI, Key::btNa, Key::btSpasi, Key::btHa, Key::btMa, Key::btU};
        QString expected;
        for (int i = 0; i < 700; ++i) {
            const Key key = keys[i % 7 == 3 && i % 21 != 3 ? 0 : i % 7];
            QTest::mouseClick(form->KeyButton(key), Qt::LeftButton);
            expected += QChar(keyboard::KeyTable[int(key)].codeUnit);
        }
        QCOMPARE(memo->Text(), expected);
        QVERIFY2(Joins(memo).size() >= 5, qPrintable(QString::number(Joins(memo).size())));
        QCOMPARE(JoinsPartingCharacters(memo), QString());
        QCOMPARE(memo->SelStart(), int(expected.size()));

        // The same text in one block of an editor of the same width and font.
        QPlainTextEdit reference;
        reference.setFont(memo->font());
        reference.setWordWrapMode(memo->wordWrapMode());
        reference.resize(memo->size());
        reference.setFrameStyle(memo->frameStyle());
        reference.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        reference.setPlainText(expected);
        reference.show();
        QVERIFY(QTest::qWaitForWindowExposed(&reference));
        QCOMPARE(reference.viewport()->width(), memo->viewport()->width());
        const QTextBlock whole = reference.document()->firstBlock();
        reference.document()->documentLayout()->blockBoundingRect(whole);
        QList<int> referenceStarts;
        for (int i = 0; i < whole.layout()->lineCount(); ++i) {
            referenceStarts << whole.layout()->lineAt(i).textStart();
        }
        QVERIFY(referenceStarts.size() > 10);
        QCOMPARE(LineStarts(memo), referenceStarts);
    }

    // Edits of every kind, anywhere in paragraphs of a few thousand code
    // units kept in short pieces: the lines shown right after each edit, and
    // all lines once the editor is idle, are those of each paragraph laid
    // out whole at the same width and font. Seeds that once failed stay as
    // rows of their own.
    void linesStayThoseOfTheWholeParagraph_data() {
        QTest::addColumn<quint32>("seed");
        // A failure names its seed; MEROLIPA_SEED replays it.
        QTest::newRow("a new seed") << (qEnvironmentVariableIsSet("MEROLIPA_SEED")
                                            ? qgetenv("MEROLIPA_SEED").toUInt()
                                            : QRandomGenerator::global()->generate());
        // Settling far above the view took joins away there, and the view,
        // which Qt keeps at the number of its first block, moved onto lines
        // a later edit had left to idle time.
        QTest::newRow("the view moved by settling above it") << quint32(795134463);
        // Backspace right after Backspace took a selection away joined its
        // step, which Qt keeps apart: one undo took back both.
        QTest::newRow("Backspace after a selection taken away") << quint32(2214);
    }
    void linesStayThoseOfTheWholeParagraph() {
        QFETCH(quint32, seed);
        TForm1* form = Form();
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        QPlainTextEdit reference;
        QVERIFY(ShowReference(&reference, memo));
        const QSize size = memo->size();
        const QFont font = memo->font();
        const QString latin = QStringLiteral("kuring nyerat aksara sunda di dieu ");
        QRandomGenerator random(seed);
        int typedEnd = -1; // typing on where typing stopped is the same undo step
        int avoid = -1;
        const auto at = [&random, &avoid, memo] {
            int index = int(random.bounded(memo->Text().size() + 1));
            if (index == avoid) {
                index = index > 0 ? index - 1 : index + 1;
            }
            memo->SetSelStart(index);
        };
        // Each undo gives back the text before the edit it takes back, each
        // redo the text after it: joins add and lose no step.
        QStringList undo;
        QStringList redo;
        enum Kind { Press, Type, Paste, Backspace, Delete, Selection, Undo, Redo, Clear, Width, Font, Kinds };
        const char* const names[] = {"press", "type", "paste", "Backspace", "Delete", "selection",
                                     "undo",  "redo", "CLEAR", "width",     "font"};
        memo->InsertAtCaret(Syllables(2000, 5) + "\r\n" + latin.repeated(30) + "\r\n" + Syllables(600, 0));
        memo->document()->clearUndoRedoStacks();
        QStringList done;
        for (int step = 0; step < 160; ++step) {
            const auto kind = Kind(random.bounded(int(Kinds)));
            done << names[kind];
            const QString before = memo->Text();
            QString expected = before;
            if (kind == Undo && !undo.isEmpty()) {
                expected = undo.takeLast();
                redo << before;
            } else if (kind == Redo && !redo.isEmpty()) {
                expected = redo.takeLast();
                undo << before;
            }
            avoid = typedEnd;
            typedEnd = -1;
            switch (kind) {
            case Press:
                QTest::mouseClick(form->KeyButton(random.bounded(2) ? Key::btKa : Key::btSpasi),
                                  Qt::LeftButton);
                break;
            case Type:
                at();
                QTest::keyClicks(memo, latin.mid(int(random.bounded(20)), int(random.bounded(1, 12))));
                typedEnd = memo->SelStart();
                break;
            case Paste:
                at();
                QGuiApplication::clipboard()->setText(Syllables(int(random.bounded(1, 900)), 4));
                QTest::keySequence(memo, QKeySequence::Paste);
                break;
            case Backspace:
            case Delete:
                at();
                QTest::keyClick(memo, kind == Backspace ? Qt::Key_Backspace : Qt::Key_Delete);
                break;
            case Selection: {
                at();
                const int length = int(random.bounded(1, 300));
                for (int i = 0; i < length; ++i) {
                    QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
                }
                QTest::keyClick(memo, Qt::Key_Backspace);
                break;
            }
            case Undo:
                QTest::keySequence(memo, QKeySequence::Undo);
                break;
            case Redo:
                QTest::keySequence(memo, QKeySequence::Redo);
                break;
            case Clear:
                if (random.bounded(4) == 0) {
                    form->Button2->click();
                }
                break;
            case Width:
                memo->resize(size.width() - int(random.bounded(300)), size.height());
                break;
            case Font:
                memo->setFont(Scaled(font, 0.8 + 0.1 * random.bounded(5)));
                break;
            case Kinds:
                break;
            }
            if (kind == Undo || kind == Redo) {
                QVERIFY2(memo->Text() == expected,
                         qPrintable(QStringLiteral("seed %1 after %2").arg(seed).arg(done.join(u' '))));
            } else if (memo->Text() != before) {
                undo << before;
                redo.clear();
            }
            // Qt shapes a paragraph in runs of at most 4096 code units, and a
            // run that starts between a letter and its vowel sign shows a
            // dotted circle, wider than the sign: a paragraph that long is
            // not a reference to hold pieces to.
            if (memo->Text().size() < 200 || memo->Text().size() > 4000) {
                undo << memo->Text();
                redo.clear();
                memo->SelectAll();
                memo->InsertAtCaret(Syllables(2500, 3));
                done << "paste";
            }
            // On screen is what the next paint shows.
            memo->viewport()->repaint();
            const Lines shown = BlockLines(memo, true);
            const Lines whole = Within(WholeLines(memo, &reference), shown);
            QVERIFY2(shown == whole, qPrintable(QStringLiteral("seed %1 after %2:\n%3\nwhole:\n%4")
                                                    .arg(seed)
                                                    .arg(done.join(u' '), Describe(shown), Describe(whole))));
        }
        QTRY_VERIFY_WITH_TIMEOUT(memo->Pieces().Joins().Settled(), 20000);
        QCOMPARE(BlockLines(memo, false), WholeLines(memo, &reference));
        QVERIFY2(Joins(memo).size() > 5, "the paragraphs were not kept in pieces");
    }

    // A paragraph whose start lies far above the view, as after a paste of
    // many pieces: a new font leaves the way to the view to idle time,
    // presses and typing in view go on meanwhile, and once idle every line
    // is that of the paragraph laid out whole. Letters without signs, so
    // that Qt's runs of 4096 code units draw no dotted circle.
    void aParagraphLongerThanAPaintSettlesOnceIdle() {
        TForm1* form = Form();
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        QPlainTextEdit reference;
        QVERIFY(ShowReference(&reference, memo));
        memo->InsertAtCaret(Syllables(40000, 6).remove(QChar(0x1BA4)));
        QTRY_VERIFY_WITH_TIMEOUT(memo->Pieces().Joins().Settled(), 20000);
        QCOMPARE(memo->SelStart(), int(memo->Text().size()));
        memo->setFont(Scaled(memo->font(), 0.75));
        memo->ensureCursorVisible();
        for (int i = 0; i < 30; ++i) {
            QTest::mouseClick(form->KeyButton(i % 4 ? Key::btKa : Key::btSpasi), Qt::LeftButton);
        }
        memo->SetSelStart(memo->Text().size() - 700);
        QTest::keyClicks(memo, QStringLiteral("kuring nyerat "));
        QTest::keyClick(memo, Qt::Key_Backspace);
        QTRY_VERIFY_WITH_TIMEOUT(memo->Pieces().Joins().Settled(), 20000);
        QCOMPARE(Describe(BlockLines(memo, false)), Describe(WholeLines(memo, &reference)));
        QVERIFY2(Joins(memo).size() > 100, "the paragraph was not kept in pieces");
    }

    // After a paste the caret stands at its end, in view. Idle time then
    // settles the paragraph above the view, which adds blocks there; the
    // view keeps to its text, not to the number of its first block.
    void settlingAboveAPasteLeavesTheViewOnItsText_data() {
        QTest::addColumn<QString>("pasted");
        QTest::newRow("words") << Syllables(1 << 20, 5);
        QTest::newRow("one unbroken word") << Syllables(1 << 20, 0);
    }
    void settlingAboveAPasteLeavesTheViewOnItsText() {
        QFETCH(QString, pasted);
        TForm1* form = EmptyForm();
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        memo->InsertAtCaret(QStringLiteral("first line\r\n"));
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keySequence(memo, QKeySequence::Paste);
        const auto top = [memo] {
            memo->viewport()->repaint();
            return memo->Pieces().TextIndex(memo->cursorForPosition(QPoint(0, 0)).position());
        };
        const auto caretShown = [memo] {
            return memo->viewport()->rect().contains(memo->cursorRect().center());
        };
        const int pastedTop = top();
        QCOMPARE(memo->SelStart(), int(memo->Text().size()));
        QVERIFY(caretShown());
        QVERIFY(!memo->Pieces().Joins().Settled());
        QTRY_VERIFY_WITH_TIMEOUT(memo->Pieces().Joins().Settled(), 60000);
        const int settledTop = top();
        // The lines in view may have been wrong before they were settled,
        // so the top line's start may move, but by less than a view holds.
        const int held = memo->SelStart() - pastedTop;
        QVERIFY2(caretShown() && std::abs(settledTop - pastedTop) < held,
                 qPrintable(QStringLiteral("the view went from %1 to %2, the caret at %3")
                                .arg(pastedTop)
                                .arg(settledTop)
                                .arg(memo->SelStart())));
    }

    // The bookkeeping alone, on a bare document: every code unit comes back
    // through stand-ins, breaks and joins, text indices and document
    // positions map onto each other, and a change made as a difference of
    // two texts gives the second.
    void piecesKeepEveryCodeUnitOfABareDocument() {
        QTextDocument document;
        TextPieces pieces(&document);
        pieces.SetPieceLength(Piece);
        const QString text = QStringLiteral("ab\u2029c\r\nd\re\nf\uFDD0") + Syllables(900, 0) +
                             QStringLiteral("\u2028x\uFDD1\r") + Syllables(700, 4) + QStringLiteral("\n");
        const QString expected = NormalizeBreaks(QStringView(text));
        pieces.Edit().SetText(text);
        QCOMPARE(pieces.RawText(0, document.characterCount() - 1), expected);
        QVERIFY2(document.blockCount() > 8, "no joins were made");
        for (int index = 0; index <= expected.size(); ++index) {
            const bool insideBreak = index > 0 && expected[index - 1] == u'\r' && index < expected.size() &&
                                     expected[index] == u'\n';
            if (!insideBreak) {
                QCOMPARE(pieces.TextIndex(pieces.DocumentPosition(index)), index);
            }
        }
        const QString edited = expected.left(500) + QStringLiteral("\u1B8A\r\n\uFDD0") + expected.mid(1200);
        pieces.Edit().Apply(Difference(expected, edited));
        QCOMPARE(pieces.RawText(0, document.characterCount() - 1), edited);
        document.undo();
        QCOMPARE(pieces.RawText(0, document.characterCount() - 1), expected);
    }

    // A press that splits the paragraph undoes as one press.
    void undoTakesBackAPressThatSplit() {
        TForm1* form = Form();
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        QString before;
        int blocks = 1;
        for (int i = 0; i < 400 && memo->document()->blockCount() == blocks; ++i) {
            before = memo->Text();
            blocks = memo->document()->blockCount();
            QTest::mouseClick(form->KeyButton(i % 5 ? Key::btKa : Key::btSpasi), Qt::LeftButton);
        }
        QVERIFY2(memo->document()->blockCount() > blocks, "no press split the paragraph");
        memo->setFocus();
        QTest::keySequence(memo, QKeySequence::Undo);
        QCOMPARE(memo->Text(), before);
        QCOMPARE(memo->document()->blockCount(), blocks);
    }

    // Long runs pasted, with and without spaces, across lines and
    // surrogate pairs: every code unit comes back, through Text(), the
    // clipboard and undo, and no join parts a vowel sign from its letter.
    void pastesComeBackExactly_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("cutAfterSpaces");
        QTest::newRow("one unbroken word") << Syllables(5000, 0) << false;
        QTest::newRow("words") << Syllables(5000, 5) << true;
        QTest::newRow("lines of long words") << Syllables(1500, 0) + "\r\n" + Syllables(1800, 40) + "\n\r\n"
                                             << false;
        QString emoji;
        for (int i = 0; i < 600; ++i) {
            emoji += QString::fromUcs4(U"\U0001F600\u0301");
        }
        QTest::newRow("surrogate pairs and marks") << emoji << false;
    }
    void pastesComeBackExactly() {
        QFETCH(QString, pasted);
        QFETCH(bool, cutAfterSpaces);
        TForm1* form = Form();
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        memo->InsertAtCaret(QStringLiteral("ab"));
        QGuiApplication::clipboard()->setText(pasted);
        PlaceCaret(memo, 1, false);
        QTest::keySequence(memo, QKeySequence::Paste);

        const QString expected = "a" + QString(pasted).replace("\r\n", "\n").replace('\n', "\r\n") + "b";
        QCOMPARE(memo->Text(), expected);
        QCOMPARE(memo->SelStart(), int(expected.size()) - 1);
        QVERIFY(Joins(memo).size() >= 5);
        QCOMPARE(JoinsPartingCharacters(memo), QString());
        for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next()) {
            QVERIFY2(block.length() - 1 <= 8 * Piece + 1, qPrintable(QString::number(block.length())));
        }
        if (cutAfterSpaces) {
            for (int join : Joins(memo)) {
                QCOMPARE(expected[join - 1], u' ');
            }
        }

        memo->SelectAll();
        QVERIFY(memo->CopyToClipboard());
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        QCOMPARE(memo->SelLength(), int(expected.size()));

        QTest::keySequence(memo, QKeySequence::Undo);
        QCOMPARE(memo->Text(), QStringLiteral("ab"));
        QTest::keySequence(memo, QKeySequence::Redo);
        QCOMPARE(memo->Text(), expected);
    }

    // Keys next to a join, from either side of it, act as if it were not there.
    void keysAtAJoin_data() {
        QTest::addColumn<bool>("afterJoin");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("removedBefore"); // code units taken before the join
        QTest::addColumn<int>("removedAfter");
        QTest::addColumn<int>("caret"); // from the join, and the selection's other end
        QTest::addColumn<int>("anchor");
        for (bool after : {false, true}) {
            const char* side = after ? "after the join: " : "before the join: ";
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(side + QString(name)));
            };
            row("Backspace") << after << int(Qt::Key_Backspace) << 0 << "" << 1 << 0 << 0 << 0;
            row("Delete") << after << int(Qt::Key_Delete) << 0 << "" << 0 << Next << 0 << 0;
            row("Left") << after << int(Qt::Key_Left) << 0 << "" << 0 << 0 << -1 << -1;
            row("Right") << after << int(Qt::Key_Right) << 0 << "" << 0 << 0 << Next << Next;
            row("Shift+Left") << after << int(Qt::Key_Left) << int(Qt::ShiftModifier) << "" << 0 << 0 << -1
                              << 0;
            row("Shift+Right") << after << int(Qt::Key_Right) << int(Qt::ShiftModifier) << "" << 0 << 0
                               << Next << 0;
            row("a letter") << after << 0 << 0 << "x" << 0 << 0 << 1 << 1;
        }
    }
    void keysAtAJoin() {
        QFETCH(bool, afterJoin);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        QFETCH(int, removedBefore);
        QFETCH(int, removedAfter);
        QFETCH(int, caret);
        QFETCH(int, anchor);
        TForm1* form = Form();
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        const QString text = Syllables(1000, 6);
        memo->InsertAtCaret(text);
        const QList<int> joins = Joins(memo);
        QVERIFY(joins.size() > 3);
        const int join = joins[joins.size() / 2];
        PlaceCaret(memo, join, afterJoin);
        QCOMPARE(memo->SelStart(), join);

        if (typed.isEmpty()) {
            QTest::keyClick(memo, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        } else {
            QTest::keyClicks(memo, typed);
        }
        // Before the join stands a space; after it a letter, maybe with its panghulu.
        QCOMPARE(text[join - 1], u' ');
        const int next = text[join + 1] == QChar(0x1BA4) ? 2 : 1;
        const auto resolve = [next](int offset) { return offset == Next ? next : offset; };
        const QString expected =
            text.left(join - removedBefore) + typed + text.mid(join + resolve(removedAfter));
        QCOMPARE(memo->Text(), expected);
        const int wantCaret = join - removedBefore + resolve(caret);
        const int wantAnchor = join - removedBefore + resolve(anchor);
        QCOMPARE(memo->SelStart(), std::min(wantCaret, wantAnchor));
        QCOMPARE(memo->SelLength(), std::abs(wantCaret - wantAnchor));
    }

    // A caret at the end of the text stays at the end when a key that keeps
    // the focus where it is (I) writes there. A U+2028 ends a wrapped line, so
    // the next line starts at the very end of its block: no piece may start
    // there, and Backspace must not leave an empty piece after the caret.
    void aCaretAtTheEndFollowsAPressAfterTheLastPieceEmptied() {
        TForm1* form = Form(12);
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        Commit(memo, QStringLiteral("\u1B8A\u1B8B\u1B8C\u1B8D \u1B8E\u1B8F\u1B90\u1B91"));
        Commit(memo, QStringLiteral("\u1B80 \u001B\u2028"));
        QTest::keyClick(memo, Qt::Key_Backspace);
        memo->SetPieceLength(Piece);
        const QString before = memo->Text();
        QCOMPARE(memo->SelStart(), int(before.size()));
        QTest::mouseClick(form->KeyButton(Key::btI), Qt::LeftButton);
        QCOMPARE(memo->Text(), before + QChar(keyboard::KeyTable[int(Key::btI)].codeUnit));
        QCOMPARE(memo->SelStart(), int(before.size()) + 1);
    }

    // A vowel sign typed right after a join goes with its letter before it.
    void aVowelSignAfterAJoinStaysWithItsLetter() {
        TForm1* form = Form();
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        const QString text = Syllables(1000, 0).replace(QChar(0x1BA4), QString());
        memo->InsertAtCaret(text);
        const QList<int> joins = Joins(memo);
        QVERIFY(joins.size() > 3);
        const int join = joins[1];
        PlaceCaret(memo, join, true);
        Commit(memo, QStringLiteral("\u1BA5"));
        QCOMPARE(memo->Text().mid(join - 1, 2), QStringLiteral("%1\u1BA5").arg(memo->Text()[join - 1]));
        QCOMPARE(JoinsPartingCharacters(memo), QString());
        QTest::keySequence(memo, QKeySequence::Undo);
        QCOMPARE(memo->Text(), text);
    }

    // A character typed in two goes lies in two pieces of Qt's buffer, as a
    // join leaves text on either side of it; deleting it undoes in one step.
    void deletingACharacterMadeInTwoGoesUndoesAtOnce() {
        TForm1* form = Form();
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        const auto commitAt = [memo](int index, const QString& text) {
            memo->SetSelStart(index);
            Commit(memo, text);
        };
        commitAt(0, QStringLiteral("ab"));
        commitAt(1, QStringLiteral("Z\u200D"));
        commitAt(4, QStringLiteral("c"));
        commitAt(3, QStringLiteral("\u1BA4\U0001F600"));
        const QString made = QStringLiteral("aZ\u200D\u1BA4\U0001F600bc");
        QCOMPARE(memo->Text(), made);
        memo->SetSelStart(1);
        QTest::keyClick(memo, Qt::Key_Delete);
        QCOMPARE(memo->Text(), QStringLiteral("a\U0001F600bc"));
        QTest::keySequence(memo, QKeySequence::Undo);
        QCOMPARE(memo->Text(), made);
    }

    // Assistive technology reads a join as a word joiner, never a line break,
    // at positions that count as Qt's text events count them.
    void assistiveTechnologyReadsNoBreakAtAJoin() {
        TForm1* form = Form();
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        const QString paragraph = Syllables(2000, 4);
        memo->InsertAtCaret("first line\r\n" + paragraph + "\r\nlast");
        const int joins = int(Joins(memo).size());
        QVERIFY(joins >= 3);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(memo);
        QVERIFY(accessible && accessible->textInterface() && accessible->editableTextInterface());
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QAccessibleTextInterface* text = accessible->textInterface();
        QCOMPARE(text->characterCount(), memo->document()->characterCount() - 1);
        const QString read = text->text(0, text->characterCount());
        QCOMPARE(read.count(QChar(0x2060)), joins);
        QCOMPARE(QString(read).remove(QChar(0x2060)), "first line\n" + paragraph + "\nlast");
        QCOMPARE(accessible->text(QAccessible::Value), read);
        QCOMPARE(text->cursorPosition(), memo->textCursor().position());

        // A line as the screen shows it, and an edit through the interface.
        int start = -1;
        int end = -1;
        const QString line = text->textAtOffset(20, QAccessible::LineBoundary, &start, &end);
        QVERIFY2(start > 0 && end > start && !line.contains(u'\n'), qPrintable(line));
        accessible->editableTextInterface()->insertText(0, QStringLiteral("\u1B8A"));
        QCOMPARE(memo->Text(), "\u1B8Afirst line\r\n" + paragraph + "\r\nlast");
    }

    // The status line reads the caret's line across joins, and only that line.
    void statusLineReadsAcrossJoins() {
        TForm1* form = Form();
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        const QString line = Syllables(3000, 4);
        memo->InsertAtCaret("first line\r\n" + line);
        QVERIFY(Joins(memo).size() > 3);
        bool whole = true;
        QCOMPARE(memo->LineBeforeCaret(StatusReach, &whole), line.right(StatusReach));
        QVERIFY(!whole);
        QCOMPARE(memo->LineBeforeCaret(5000, &whole), line);
        QVERIFY(whole);
    }
};

MEROLIPA_TEST_MAIN(LongParagraphTest)
#include "long_paragraph_test.moc"
