// Find and replace, the count, the help, and the text as a picture or a PDF,
// in the window on the offscreen platform.

#include "app_fixture.h"
#include "window/find_bar.h"
#include "window/help_page.h"
#include "window/picture_commands.h"

#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBrowser>

namespace {

const QString Kuring = QString::fromUtf16(u"\u1B8A\u1BA5\u1B9B\u1BA4\u1B80");
const QString Abdi = QString::fromUtf16(u"\u1B83\u1B98\u1BAA\u1B93\u1BA4");

// The search typed into the bar, as a person types it.
void TypeSearch(TForm1* form, const QString& query) {
    QTest::keyClick(form->TntMemo1, Qt::Key_F, Qt::ControlModifier);
    QLineEdit* field = form->Find()->FindField();
    field->clear();
    QTest::keyClicks(field, query);
}

// Whether a picture has a pixel unlike its first.
bool HasInk(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first) {
                return true;
            }
        }
    }
    return false;
}

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return QStringLiteral("<%1 failed>").arg(program);
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class EverydayWindowTest : public QObject {
    Q_OBJECT
private slots:
    void findGoesToEachMatch() {
        TForm1* form = EmptyForm();
        QVERIFY(form);
        const QString text = QStringLiteral("kuring ") + Kuring + QStringLiteral("\r\n") + Kuring;
        form->TntMemo1->SetText(text);
        form->TntMemo1->SetSelStart(0);
        // Each key of the search finds again from where the match stands.
        TypeSearch(form, QStringLiteral("kuring"));
        QVERIFY(form->Find()->isVisible());
        QCOMPARE(form->Find()->FoundStart(), 0);
        QCOMPARE(form->Find()->FoundLength(), 6);
        QLineEdit* field = form->Find()->FindField();
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            QWidget* target;
            int start;
        } steps[] = {
            {Qt::Key_Return, Qt::NoModifier, field, 7}, // Enter: next
            {Qt::Key_F3, Qt::NoModifier, form->KeyButton(keyboard::Key::btKa),
             14},                                                // F3 from anywhere, past the break
            {Qt::Key_F3, Qt::NoModifier, field, 0},              // round from the start
            {Qt::Key_F3, Qt::ShiftModifier, form->TntMemo1, 14}, // Shift+F3, round from the end
            {Qt::Key_Return, Qt::ShiftModifier, field, 7},       // Shift+Enter: previous
        };
        for (const auto& step : steps) {
            QTest::keyClick(step.target, step.key, step.modifiers);
            QCOMPARE(form->Find()->FoundStart(), step.start);
            QCOMPARE(form->Find()->FoundLength(), step.start == 0 ? 6 : 5);
            // Marked in the text, which draws its own selection only with the focus.
            QCOMPARE(form->TntMemo1->MarkStart(), step.start);
            QCOMPARE(form->TntMemo1->MarkLength(), step.start == 0 ? 6 : 5);
        }
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!form->Find()->isVisible());
        QCOMPARE(QApplication::focusWidget(), form->TntMemo1);
        // The bar closed, the match is the text's selection.
        QCOMPARE(form->TntMemo1->SelStart(), 7);
        QCOMPARE(form->TntMemo1->SelectedText(), Kuring);
        QVERIFY(!form->TntMemo1->Marked());
        // Nothing found leaves the selection and says so.
        TypeSearch(form, QStringLiteral("kuringan"));
        QCOMPARE(form->Find()->FoundLength(), 0);
        QCOMPARE(form->TntMemo1->SelStart(), 12);
        QCOMPARE(form->Find()->Message()->text(), Said("Teu kapanggih", "Tidak ditemukan", "Not found"));
    }

    void replaceOneAndAllAreEachOneUndo() {
        TForm1* form = EmptyForm();
        QVERIFY(form);
        const QString text = QStringLiteral("abdi, ") + Abdi + QStringLiteral(" abdi");
        form->TntMemo1->SetText(text);
        form->TntMemo1->SetSelStart(0);
        QTest::keyClick(form->TntMemo1, Qt::Key_H, Qt::ControlModifier);
        QVERIFY(form->Find()->ReplaceField()->isVisible());
        QTest::keyClicks(form->Find()->FindField(), QStringLiteral("abdi"));
        QTest::keyClicks(form->Find()->ReplaceField(), QStringLiteral("kuring"));
        // Enter in the replace field replaces the match, in its own script.
        QTest::keyClick(form->Find()->ReplaceField(), Qt::Key_Return);
        QCOMPARE(form->TntMemo1->Text(), QStringLiteral("kuring, ") + Abdi + QStringLiteral(" abdi"));
        QTest::keyClick(form->Find()->ReplaceField(), Qt::Key_Return);
        const QString two = QStringLiteral("kuring, ") + Kuring + QStringLiteral(" abdi");
        QCOMPARE(form->TntMemo1->Text(), two);
        form->TntMemo1->Undo();
        QCOMPARE(form->TntMemo1->Text(), QStringLiteral("kuring, ") + Abdi + QStringLiteral(" abdi"));
        form->TntMemo1->Redo();
        QCOMPARE(form->TntMemo1->Text(), two);

        form->TntMemo1->SetText(text);
        QCOMPARE(form->Find()->ReplaceAll(), 3);
        QCOMPARE(form->TntMemo1->Text(), QStringLiteral("kuring, ") + Kuring + QStringLiteral(" kuring"));
        QCOMPARE(form->Find()->Message()->text(), Said("Diganti: 3", "Diganti: 3", "Replaced: 3"));
        form->TntMemo1->Undo();
        QCOMPARE(form->TntMemo1->Text(), text);
    }

    void countFollowsTextAndSelection() {
        TForm1* form = EmptyForm();
        QVERIFY(form);
        form->TntMemo1->SetText(Kuring + QStringLiteral(", abdi\r\nx"));
        QTRY_COMPARE(form->Status()->Count()->text(),
                     Said("Karakter 13, kecap 3", "Karakter 13, kata 3", "Characters 13, words 3"));
        form->TntMemo1->Select(0, 5);
        QTRY_COMPARE(form->Status()->Count()->text(),
                     Said("Dipilih: karakter 5, kecap 1", "Dipilih: karakter 5, kata 1",
                          "Selected: characters 5, words 1"));
    }

    // The help opens on F1 in the window's language, its examples written by the rules.
    void helpOpensInTheWindowsLanguage() {
        TForm1* form = EmptyForm();
        QVERIFY(form);
        QTest::keyClick(form->TntMemo1, Qt::Key_F1);
        auto* help = form->findChild<QDialog*>(QStringLiteral("HelpPage"));
        QVERIFY(help);
        QTRY_VERIFY(help->isVisible());
        const QString page = help->findChild<QTextBrowser*>()->toPlainText();
        QVERIFY2(page.contains(Said("Ngetik Latin jadi Aksara Sunda", "Mengetik Latin menjadi Aksara Sunda",
                                    "Typing Latin as Aksara Sunda")),
                 qPrintable(page.left(200)));
        QVERIFY(page.contains(QStringLiteral("kuring")));
        QVERIFY(page.contains(Kuring));
        QVERIFY(page.contains(QString::fromUtf16(u"|\u1BB2\u1BB0\u1BB1\u1BB1|")));
        // F1 again brings the same page forward.
        QTest::keyClick(form->TntMemo1, Qt::Key_F1);
        QCOMPARE(form->findChildren<QDialog*>(QStringLiteral("HelpPage")).size(), 1);
        help->close();
        // The menu offers it too.
        QVERIFY(form->TntMemo1->MenuActions().contains(form->HelpAction()));
    }

    void pictureIsTheTextWrapped() {
        PictureOptions options;
        options.width = 300;
        const QString line = Kuring + QStringLiteral(" ") + Abdi + QStringLiteral(" ");
        const QList<QImage> one = TextPictures(line, options);
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.front().width(), (300 + 2 * options.margin) * 2);
        QVERIFY(HasInk(one.front()));
        QCOMPARE(one.front().pixelColor(0, 0), QColor(Qt::white));
        // Longer text wraps to more lines: a taller picture, as wide.
        const QList<QImage> wrapped = TextPictures(line.repeated(20), options);
        QCOMPARE(wrapped.size(), 1);
        QCOMPARE(wrapped.front().width(), one.front().width());
        QVERIFY(wrapped.front().height() > 3 * one.front().height());
        options.transparent = true;
        QCOMPARE(TextPictures(line, options).front().pixelColor(0, 0).alpha(), 0);
        // A text too tall for one picture gives several, none too tall.
        options.mostHeight = 400;
        const QList<QImage> pages = TextPictures((line + QStringLiteral("\r\n")).repeated(40), options);
        QVERIFY(pages.size() > 1);
        for (const QImage& page : pages) {
            QVERIFY(page.height() <= 400 * 2);
            QVERIFY(HasInk(page));
        }
    }

    void copyAsPicturePutsPngOnTheClipboard() {
        TForm1* form = EmptyForm();
        QVERIFY(form);
        form->TntMemo1->SetText(Kuring + QStringLiteral(" ") + Abdi);
        form->TntMemo1->Select(0, 5);
        QVERIFY(form->Pictures()->CopyPicture());
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasFormat(QStringLiteral("image/png")));
        QImage image;
        QVERIFY(image.loadFromData(data->data(QStringLiteral("image/png")), "PNG"));
        QVERIFY(HasInk(image));
        // The selection alone: one line, as tall as the whole text's picture.
        QCOMPARE(image.size(), TextPictures(Kuring, form->Pictures()->Options()).front().size());

        // Nothing to draw, or far too much, makes no picture and leaves the clipboard be.
        form->TntMemo1->SetText(QString());
        QVERIFY(!form->Pictures()->CopyPicture());
        QCOMPARE(form->Status()->Warning()->text(),
                 Said("Teu aya téks nu bisa dijieun gambar", "Tidak ada teks untuk dijadikan gambar",
                      "No text to make a picture of"));
        form->TntMemo1->SetText(QString(QChar(0x1B8A)).repeated(200001));
        BoxAnswer answer;
        QVERIFY(!form->Pictures()->CopyPicture());
        QVERIFY(answer.seen);
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/png")));
    }

    void savedPictureAndPdfHoldTheText() {
        TForm1* form = EmptyForm();
        QVERIFY(form);
        const QString text = Kuring + QStringLiteral(" ") + Abdi + QStringLiteral("\r\nkuring");
        form->TntMemo1->SetText(text);
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("text.png"));
        QVERIFY(form->Pictures()->SavePicture(png));
        QImage saved(png);
        QCOMPARE(saved.width(),
                 (form->Pictures()->Options().width + 2 * form->Pictures()->Options().margin) * 2);
        QVERIFY(HasInk(saved));

        const QString pdf = dir.filePath(QStringLiteral("text.pdf"));
        QVERIFY(form->Pictures()->SavePdf(pdf));
        const QString fonts = Run(QStringLiteral("pdffonts"), {pdf});
        QVERIFY2(fonts.contains(QStringLiteral("Sundanese")), qPrintable(fonts));
        // Every font in it embedded: the "emb" column says yes.
        for (const QString& row : fonts.split(u'\n').mid(2)) {
            if (!row.trimmed().isEmpty()) {
                QVERIFY2(row.contains(QStringLiteral(" yes ")), qPrintable(row));
            }
        }
        const QString back = Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY2(back.contains(QStringLiteral("kuring")), qPrintable(back));
        QVERIFY2(back.contains(Abdi), qPrintable(back));

        // A long text goes on over as many pages as it needs.
        form->TntMemo1->SetText((text + QStringLiteral("\r\n")).repeated(60));
        const QString long_ = dir.filePath(QStringLiteral("long.pdf"));
        QVERIFY(form->Pictures()->SavePdf(long_));
        const QString info = Run(QStringLiteral("pdfinfo"), {long_});
        const qsizetype at = info.indexOf(QStringLiteral("Pages:"));
        QVERIFY2(at >= 0, qPrintable(info));
        QVERIFY2(info.mid(at + 6).section(u'\n', 0, 0).trimmed().toInt() >= 3, qPrintable(info));
    }
};

MEROLIPA_TEST_MAIN(EverydayWindowTest)
#include "everyday_window_test.moc"
