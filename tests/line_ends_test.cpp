// Where a block of a joined paragraph ends its lines, with no widget: the
// checker's answers against the paragraph laid out whole in one layout.

#include "document/joined_text.h"
#include "document/line_ends.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

namespace {

// Where the lines of `text` start, laid out whole as the document would.
QList<int> WholeStarts(const QTextDocument& doc, const QString& text, double width) {
    QTextLayout layout(text, doc.defaultFont());
    layout.setTextOption(doc.defaultTextOption());
    layout.beginLayout();
    QList<int> starts;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        starts << line.textStart();
    }
    layout.endLayout();
    return starts;
}

// As the text area wraps: at a word's end, or anywhere in a word too long for a line.
void WrapAnywhere(QTextDocument& doc) {
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc.setDefaultTextOption(option);
}

// A paragraph in one document block after another, joined at `cuts`.
void Fill(QTextDocument& doc, const QString& text, const QList<int>& cuts) {
    doc.clear();
    QTextCursor cursor(&doc);
    cursor.insertText(text);
    for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
        PutJoin(cursor, *cut);
    }
}

QString Words() {
    return QStringLiteral("kuring nyerat aksara sunda di dieu unggal poe ").repeated(12);
}

} // namespace

class LineEndsTest : public QObject {
    Q_OBJECT
private slots:
    // A block that starts a line and ends inside another, where a line may
    // end: that line ends where it ends in the paragraph laid out whole,
    // however the rest of the paragraph is cut into blocks after it.
    void theLastLineEndsAsInTheWholeParagraph_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("rest");   // the length of the blocks after the first
        QTest::addColumn<bool>("alone"); // the block holds that line alone, after a join
        for (bool alone : {false, true}) {
            const auto row = [alone](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(QString(alone ? "a line alone, " : "lines, ") + name));
            };
            row("words, one block after") << Words() << 180.0 << 100000 << alone;
            row("words, short blocks after") << Words() << 180.0 << 5 << alone;
            row("words, a line wider than a block") << Words() << 400.0 << 3 << alone;
            row("one unbroken word") << QStringLiteral("abcdefghij").repeated(40) << 150.0 << 7 << alone;
            row("letters and marks") << QStringLiteral("ka\u0301 ni\u0300m").repeated(60) << 160.0 << 4
                                     << alone;
        }
    }
    void theLastLineEndsAsInTheWholeParagraph() {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(int, rest);
        QFETCH(bool, alone);
        QTextDocument doc;
        WrapAnywhere(doc);
        const QList<int> whole = WholeStarts(doc, text, width);
        QVERIFY(whole.size() > 8);
        LineEnds ends;
        int checked = 0;
        for (int i = 2; i + 1 < whole.size() - 1; i += 3) {
            const int lineStart = whole[i];
            const int lineEnd = whole[i + 1];
            for (int end = lineStart + 1; end < lineEnd; ++end) {
                // Blocks end where a line may: after a space, if the text has any.
                if (text.contains(u' ') && text[end - 1] != u' ') {
                    continue;
                }
                QList<int> cuts{end};
                if (alone) {
                    cuts.prepend(lineStart);
                }
                for (int cut = end + rest; cut < text.size(); cut += rest) {
                    cuts << cut;
                }
                Fill(doc, text, cuts);
                const QTextBlock block = alone ? doc.firstBlock().next() : doc.firstBlock();
                const QTextLayout& lines = ends.Lines(block, false, width);
                QCOMPARE(lines.lineAt(lines.lineCount() - 1).textStart(), alone ? 0 : lineStart);
                QCOMPARE(LineEnds::LastLineLength(block, lines), lineEnd - lineStart);
                ++checked;
            }
        }
        QVERIFY(checked > 10);
    }

    // A long block is cut where its lines start, into pieces no longer than
    // asked, except a single line longer than a piece, which stays whole.
    void piecesAreCutAtLineStarts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("piece");
        QTest::newRow("lines shorter than a piece") << Words() << 150.0 << 64;
        QTest::newRow("lines about a piece") << Words() << 150.0 << 24;
        QTest::newRow("lines longer than a piece") << Words() << 400.0 << 16;
        QTest::newRow("shorter than a piece") << QStringLiteral("kuring nyerat") << 150.0 << 64;
    }
    void piecesAreCutAtLineStarts() {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(int, piece);
        QTextDocument doc;
        WrapAnywhere(doc);
        Fill(doc, text, {});
        LineEnds ends;
        const QTextLayout& lines = ends.Lines(doc.firstBlock(), false, width);
        const std::vector<int> cuts = LineEnds::PieceCuts(lines, int(text.size()), piece);
        const QList<int> whole = WholeStarts(doc, text, width);
        QList<int> bounds{0};
        for (int cut : cuts) {
            QVERIFY2(whole.contains(cut), qPrintable(QString::number(cut)));
            bounds << cut;
        }
        bounds << int(text.size());
        for (int i = 1; i < bounds.size(); ++i) {
            const int length = bounds[i] - bounds[i - 1];
            const auto next = std::upper_bound(whole.begin(), whole.end(), bounds[i - 1]);
            const bool oneLine = next == whole.end() || *next >= bounds[i];
            QVERIFY2(length <= piece || oneLine,
                     qPrintable(QStringLiteral("%1 to %2").arg(bounds[i - 1]).arg(bounds[i])));
            // Not cut finer than needed: the next line would not have fit.
            if (i + 1 < bounds.size() && next != whole.end()) {
                const auto after = std::upper_bound(whole.begin(), whole.end(), bounds[i]);
                const int longer = (after == whole.end() ? int(text.size()) : *after) - bounds[i - 1];
                QVERIFY2(longer > piece,
                         qPrintable(QStringLiteral("%1 to %2").arg(bounds[i - 1]).arg(bounds[i])));
            }
        }
        QCOMPARE(cuts.empty(), text.size() <= piece);
    }
};

QTEST_MAIN(LineEndsTest)
#include "line_ends_test.moc"
