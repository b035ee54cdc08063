// The main window on the offscreen platform: the design, the text area's
// fidelity, focus, fonts, scrolling and the failure box.

#include "aksara_qt/aksara_qt.h"
#include "app_fixture.h"
#include "keyboard/startup.h"
#include "window/main_window.h"
#include "window/text_size.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTranslator>

using keyboard::Key;

namespace {

// One expected control. The row's position in Design matters as much as its content: it is the
// index into Controls() and the place in the tab order, so a row moved or inserted shifts what the
// later rows are compared with.
struct DesignRow {
    const char* name;
    const char* cls;
    QRect geometry;
    // The caption as the design alone gives it, read from a form on which FormCreate has not run.
    // pressedCaption is what the same button shows on a form from NewForm().
    const char* designCaption;
    // For a key this ends in the character that a click should add, and the click test takes the
    // expected character from there. Held as UTF-16 because of the Sundanese letters; btSpasi is
    // the key whose caption does not end in its character.
    const char16_t* pressedCaption;
    const char* family;
    // Font size in pixels, not points, so the expected figure does not depend on the screen's
    // resolution.
    int pixels;
    // The handler is not looked up by this name. It picks the branch that checks what a click did,
    // so a name with no branch ends in QFAIL. The text area's "-" is not reached, as that row
    // stops before the click.
    const char* onClick;
};

// The window's design written out by hand, in tab order.
// clang-format off
const DesignRow Design[] = {
    {"btGa", "TTntButton", {448, 376, 89, 41}, "Ga", u"Ga/\u1B8C", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btQa", "TTntButton", {32, 328, 89, 41}, "Qa", u"Qa/\u1B8B", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btKa", "TTntButton", {736, 376, 89, 41}, "Ka", u"Ka/\u1B8A", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btZa", "TTntButton", {112, 424, 89, 41}, "Za", u"Za/\u1B90", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btJa", "TTntButton", {640, 376, 89, 41}, "Ja", u"Ja/\u1B8F", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btCa", "TTntButton", {304, 424, 89, 41}, "Ca", u"Ca/\u1B8E", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btNga", "TTntButton", {288, 280, 89, 41}, "Nga", u"Nga/\u1B8D", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btU", "TTntButton", {592, 328, 89, 41}, "U", u"U/\u1B85", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btI", "TTntButton", {688, 328, 81, 41}, "I", u"I/\u1B84", "Sundanese Unicode", 19, "btIClick"},
    {"btA", "TTntButton", {64, 376, 89, 41}, "A", u"A/\u1B83", "Sundanese Unicode", 19, "btAClick"},
    {"btEU", "TTntButton", {440, 280, 57, 41}, "EU", u"EU/\u1B89", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btE", "TTntButton", {224, 328, 73, 41}, "E", u"E/\u1B88", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btO", "TTntButton", {776, 328, 81, 41}, "O", u"O/\u1B87", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btAE", "TTntButton", {384, 280, 49, 41}, "AE", u"AE/\u1B86", "Sundanese Unicode", 19, "TntButtonClick"},
    {"TntMemo1", "TTntMemo", {32, 24, 665, 241}, "", u"", "Sundanese Unicode", 32, "-"},
    {"btDa", "TTntButton", {256, 376, 89, 41}, "Da", u"Da/\u1B93", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btTa", "TTntButton", {400, 328, 89, 41}, "Ta", u"Ta/\u1B92", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btNya", "TTntButton", {504, 280, 89, 41}, "Nya", u"Nya/\u1B91", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btVa", "TTntButton", {400, 424, 89, 41}, "Va", u"Va/\u1B97", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btFa", "TTntButton", {352, 376, 89, 41}, "Fa", u"Fa/\u1B96", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btPa", "TTntButton", {864, 328, 89, 41}, "Pa", u"Pa/\u1B95", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btNa", "TTntButton", {592, 424, 89, 41}, "Na", u"Na/\u1B94", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btYa", "TTntButton", {496, 328, 89, 41}, "Ya", u"Ya/\u1B9A", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btMa", "TTntButton", {688, 424, 89, 41}, "Ma", u"Ma/\u1B99", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btBa", "TTntButton", {496, 424, 89, 41}, "Ba", u"Ba/\u1B98", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btSa", "TTntButton", {160, 376, 89, 41}, "Sa", u"Sa/\u1B9E", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btWa", "TTntButton", {128, 328, 89, 41}, "Wa", u"Wa/\u1B9D", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btLa", "TTntButton", {832, 376, 89, 41}, "La", u"La/\u1B9C", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btRa", "TTntButton", {304, 328, 89, 41}, "Ra", u"Ra/\u1B9B", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btKha", "TTntButton", {792, 184, 89, 36}, "Kha", u"Kha/\u1BAE", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btHa", "TTntButton", {544, 376, 89, 41}, "Ha", u"Ha/\u1BA0", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btXa", "TTntButton", {208, 424, 89, 41}, "Xa", u"Xa/\u1B9F", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btSad", "TTntButton", {704, 104, 89, 41}, "Sad", u"Sad/ \u1B82", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btYar", "TTntButton", {704, 144, 89, 41}, "Yar", u"Yar/ \u1B81", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btCek", "TTntButton", {704, 184, 89, 41}, "Cek", u"Cek/ \u1B80", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btSya", "TTntButton", {792, 224, 89, 33}, "Sya", u"Sya/\u1BAF", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btiKu", "TTntButton", {704, 216, 89, 41}, "iKu", u"iKu/ \u1BA3", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btKra", "TTntButton", {704, 64, 89, 41}, "Kra", u"Kra/ \u1BA2", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btKal", "TTntButton", {704, 24, 89, 41}, "Kal", u"Kal/ \u1BA1", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btPAE", "TTntButton", {304, 472, 89, 41}, "PAE", u"PAE/ \u1BA6", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btPU", "TTntButton", {208, 472, 89, 41}, "PU", u"PU/ \u1BA5", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btPI", "TTntButton", {112, 472, 89, 41}, "PI", u"PI/ \u1BA4", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btPEU", "TTntButton", {688, 472, 89, 41}, "PEU", u"PEU/ \u1BA9", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btPE", "TTntButton", {592, 472, 89, 41}, "PE", u"PE/ \u1BA8", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btPO", "TTntButton", {496, 472, 89, 41}, "PO", u"PO/ \u1BA7", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btEh", "TTntButton", {8, 280, 57, 41}, "Eh", u"Eh/\u1BAA", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btHij", "TTntButton", {864, 48, 41, 41}, "1", u"1/\u1BB1", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btDua", "TTntButton", {904, 48, 41, 41}, "2", u"2/\u1BB2", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btTil", "TTntButton", {944, 48, 41, 41}, "3", u"3/\u1BB3", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btOpa", "TTntButton", {864, 88, 41, 41}, "4", u"4/\u1BB4", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btLim", "TTntButton", {904, 88, 41, 41}, "5", u"5/\u1BB5", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btGen", "TTntButton", {944, 88, 41, 41}, "6", u"6/\u1BB6", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btTuj", "TTntButton", {864, 128, 41, 41}, "7", u"7/\u1BB7", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btDal", "TTntButton", {904, 128, 41, 41}, "8", u"8/\u1BB8", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btSal", "TTntButton", {944, 128, 41, 41}, "9", u"9/\u1BB9", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btSap", "TTntButton", {904, 168, 41, 41}, "0", u"0/\u1BB0", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btSpasi", "TTntButton", {400, 472, 89, 65}, "Spasi", u"Spasi", "Sundanese Unicode", 19, "TntButtonClick"},
    {"btKlip", "TButton", {928, 440, 89, 65}, "Klip! to Clipboard", u"Klip! to Clipboard", "MS Sans Serif", 11, "btKlipClick"},
    {"Button1", "TButton", {976, 0, 49, 25}, "About", u"About", "MS Sans Serif", 13, "Button1Click"},
    {"Button2", "TButton", {632, 0, 65, 25}, "CLEAR", u"CLEAR", "Sundanese Unicode", 19, "Button2Click"},
};
// clang-format on

// The design's captions are the Sundanese ones; the command buttons say theirs
// in the window's language, and a key's caption is the same in every language.
QString Shown(const QString& caption) {
    // Column 0 is both the key of the lookup and the Sundanese wording; the other two are the
    // Indonesian and the English. A caption in no row, such as "Ga" or "Spasi", falls through and
    // is returned unchanged.
    const char* const captions[][3] = {
        {"Klip! to Clipboard", "Salin ke Papan Klip", "Copy to Clipboard"},
        {"About", "Tentang", "About"},
        {"CLEAR", "HAPUS", "CLEAR"},
    };
    for (const auto& row : captions) {
        if (caption == QLatin1String(row[0])) {
            return Said(row[0], row[1], row[2]);
        }
    }
    return caption;
}

// Size is counted in UTF-16 units, not bytes. A pass adds 15 times four units and a CR LF, 62 in
// all, so the loop ends after 16913 passes with 1048606 units, just over 1 << 20.
QString Sample1MiB() {
    QString text;
    const QString line = QString(QChar(0x1B98)) + QChar(0x1BA4) + QChar(0x1B8A) + QStringLiteral(" ");
    while (text.size() < (1 << 20)) {
        text += line.repeated(15) + QStringLiteral("\r\n");
    }
    return text;
}

// Counts the whole-text reads and writes that reach a text area.
class WatchedMemo : public TTntMemo {
public:
    // Mutable because Text() is const and still has to count. The tests may set both counters back
    // to zero once their own set-up has used the text area.
    mutable int reads = 0;
    int writes = 0;
    // Counting in the override also catches calls made through a base class reference, which is
    // how code that knows nothing of this class would reach it. The work itself is left to
    // TTntMemo, so behaviour is unchanged.
    QString Text() const override {
        ++reads;
        return TTntMemo::Text();
    }
    void SetText(const QString& text) override {
        ++writes;
        TTntMemo::SetText(text);
    }
};

// Keys whose captions go nowhere: a press's text is all that is looked at.
class NoKeys : public keyboard::KeyPad {
public:
    // Both overrides are empty because the class exists to satisfy the interface keyboard::Press
    // asks for. FormReady is inherited and has to be set by the test that uses it.
    void SetCaption(Key, const QString&) override {}
    void Click(Key) override {}
};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the one
// of the same name, which then runs once per row. QCOMPARE and QVERIFY return from the slot on
// failure, so the lines below a check may rely on it.
class WindowTest : public QObject {
    Q_OBJECT
private slots:
    // The test data is just the index into Design; the test reads the rest of the row from there.
    // The control's name becomes the row's tag, so a failure says which control is wrong.
    void controlsMatchTheDesign_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(Design)); ++i) {
            QTest::newRow(Design[i].name) << i;
        }
    }
    void controlsMatchTheDesign() {
        QFETCH(int, row);
        const DesignRow& d = Design[row];
        TForm1 unpressed; // the design alone, before FormCreate
        // Two forms are needed, since captions change when the form is created: btGa reads "Ga" on
        // the first and "Ga/" followed by U+1B8C on this one.
        TForm1* form = NewForm();
        // Comes before the indexing below: with a control missing, the test ends here instead of
        // reading past the end of Controls().
        QCOMPARE(form->Controls().size(), std::size(Design));
        QWidget* control = form->Controls()[row];
        QCOMPARE(control->objectName(), QString::fromLatin1(d.name));
        QCOMPARE(control->metaObject()->className(), d.cls);
        QCOMPARE(control->geometry(), d.geometry);
        QCOMPARE(control->font().family(), QString::fromLatin1(d.family));
        QCOMPARE(control->font().pixelSize(), d.pixels);
        // Compares two truth values, so it checks both that Button1 is bold and that the other
        // controls are not.
        QCOMPARE(control->font().bold(), control == form->Button1);

        // The text area is no button, so the cast gives null and its row ends here, with name,
        // class, place and font checked but no caption or click.
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (!button) {
            return;
        }
        // Found by name rather than by index, in the form that has not been through FormCreate.
        // Both captions pass through Shown(), which changes the three command buttons' wording and
        // leaves the keys' alone.
        auto* design = unpressed.findChild<QAbstractButton*>(d.name);
        QCOMPARE(design->text(), Shown(d.designCaption));
        QCOMPARE(button->text(), Shown(QString::fromUtf16(d.pressedCaption)));

        // What a click does shows which handler is bound.
        QVERIFY(ShowAndActivate(form));
        const QString before = form->TntMemo1->Text();
        const QString handler = QString::fromLatin1(d.onClick);
        // Has to exist before the click, because a message box would open while the click is being
        // handled. Afterwards seen is empty if no box came up, which the key rows check too.
        BoxAnswer answer;
        QTest::mouseClick(button, Qt::LeftButton);
        const QString after = form->TntMemo1->Text();
        if (handler == "TntButtonClick" || handler == "btAClick" || handler == "btIClick") {
            // The last UTF-16 unit of the caption is the character expected in the text: "Ga/"
            // plus U+1B8C gives U+1B8C. The space bar's caption ends in the letter i, so its blank
            // is written out here.
            const QChar unit = d.name == QLatin1String("btSpasi") ? QChar(u' ') : button->text().back();
            QCOMPARE(after, before + unit);
            // Tells the handlers apart: all three add a character, but TntButtonClick moves the
            // focus to the text area while btAClick and btIClick must not. Comparing truth values
            // makes a wrong move fail in either direction.
            QCOMPARE(QApplication::focusWidget() == form->TntMemo1, handler == "TntButtonClick");
            QVERIFY(!answer.seen);
        } else if (handler == "btKlipClick") {
            QVERIFY(answer.seen);
            QCOMPARE(answer.seen->text, Said("Tos dicopykeun ka Klipboard", "Sudah disalin ke papan klip",
                                             "Copied to the clipboard"));
        } else if (handler == "Button1Click") {
            QVERIFY(answer.seen);
            // Checks the opening words only, so what follows them in the box may change without
            // breaking this row.
            QVERIFY(answer.seen->text.startsWith(
                Said("Merolipa Editor versi 1.0 Beta by the Merolipa developers, ",
                     "Merolipa Editor versi 1.0 Beta oleh para pengembang Merolipa, ",
                     "Merolipa Editor version 1.0 Beta by the Merolipa developers, ")));
        } else if (handler == "Button2Click") {
            // QString() compares equal to an empty string, so this asks for a text with nothing in
            // it, not for a null one.
            QCOMPARE(after, QString());
        } else {
            // Catches a misspelt handler name in Design, which would otherwise let a row pass with
            // its click unchecked.
            QFAIL("unknown handler");
        }
    }

    // Starts on row 0 and presses Tab as many times as there are rows, so the walk goes once round
    // and must end where it began. It passes through the text area as well, so Tab there has to
    // move the focus and not be typed.
    void tabWalksTheControlsInDesignOrder() {
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        QCOMPARE(QApplication::focusWidget(), form->KeyButton(Key::btGa));
        QStringList walked;
        for (size_t i = 0; i < std::size(Design); ++i) {
            // The key goes to whichever widget has the focus at that moment, since the previous
            // Tab has just moved it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        QStringList expected;
        // Runs from 1 to the number of rows inclusive, and the remainder brings the last step back
        // to 0. With 60 rows the list is rows 1 to 59 and then btGa.
        for (size_t i = 1; i <= std::size(Design); ++i) {
            expected << Design[i % std::size(Design)].name;
        }
        QCOMPARE(walked, expected);
    }

    void windowProperties() {
        TForm1* form = NewForm();
        QCOMPARE(form->windowTitle(),
                 Said("Merolipa Editor versi 1.0 Beta, Agustus 2011, by the Merolipa developers",
                      "Merolipa Editor versi 1.0 Beta, Agustus 2011, oleh para pengembang Merolipa",
                      "Merolipa Editor version 1.0 Beta, August 2011, by the Merolipa developers"));
        QCOMPARE(form->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(form->font().pixelSize(), 11);
        QVERIFY(ShowAndActivate(form));
        // No frame on this platform: the client area takes the whole outer size.
        QCOMPARE(form->frameGeometry(), QRect(47, 158, 1083, 588));
        // Read from the native window handle, which exists once the form has been shown, so these
        // are the flags the window really got and not just the ones asked for.
        const Qt::WindowFlags flags = form->windowHandle()->flags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowMaximizeButtonHint);
        // At the design's size the controls fit, so neither bar may show. smallWindowScrolls
        // covers the case where they do not.
        QVERIFY(!form->ScrollArea()->horizontalScrollBar()->isVisible());
        QVERIFY(!form->ScrollArea()->verticalScrollBar()->isVisible());
    }

    // Two columns, so that a row could expect a text different from the one written; the rows here
    // use same() and so demand the text back unit for unit.
    void textRoundTrips_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        const auto same = [](const char* name, const QString& text) { QTest::newRow(name) << text << text; };
        // QTextDocument's plain text turns a no-break space into a blank and the separators U+2028
        // and U+2029 into LF. This row and the next two would fail if the text were taken from
        // there unrestored.
        same("no-break space", QStringLiteral("a\u00A0b"));
        same("line separator", QStringLiteral("a\u2028b"));
        same("paragraph separator", QStringLiteral("a\u2029b\u2029"));
        // QTextDocument uses U+FDD0 and U+FDD1 as its own marks around frames and reads them back
        // as line breaks, so as ordinary text they need care.
        same("frame markers", QString(QChar(0xFDD0)) + QChar(0xFDD1) + QChar(0xFDD0));
        same("byte order mark", QStringLiteral("\uFEFFa\uFEFF"));
        same("surrogate pair", QString::fromUcs4(U"\U0001F600x"));
        // An unpaired surrogate is not valid Unicode and would be replaced on the way through
        // UTF-8, so the text has to stay in UTF-16 units throughout.
        same("lone high surrogate", QString(QChar(0xD800)) + QChar(u'x'));
        same("lone low surrogate", QString(QChar(u'x')) + QChar(0xDC00));
        // Built from single characters, because a NUL has to be part of the string and not its
        // end. Code that went by a terminator would return just "a".
        same("NUL", QString(QChar(u'a')) + QChar(0) + QChar(u'b'));
        same("object replacement", QStringLiteral("a\uFFFCb"));
        same("CR LF", QStringLiteral("a\r\nb\r\n"));
        same("combining sign first", QString(QChar(0x1BA4)) + QChar(0x1B98));
        same("breaks of every kind", QStringLiteral("\u2029x\r\n\u2029\r\n\r\ny\u2029"));
        same("1 MiB", Sample1MiB());
        // Lone CR, lone LF and LF CR must not be tidied into CR LF, neither when set nor when
        // pasted; they stand beside the CR LF row to prove the difference is kept.
        same("lone CR", QStringLiteral("a\rb\r"));
        same("lone LF", QStringLiteral("\na\nb"));
        same("LF CR", QStringLiteral("a\n\rb"));
    }
    void textRoundTrips() {
        QFETCH(QString, written);
        QFETCH(QString, read);
        TTntMemo memo;
        // The first text holds a separator that has to be remembered somewhere. Setting a second
        // one over it shows that nothing kept for the old text leaks into the new.
        memo.SetText(QStringLiteral("start\u2029"));
        memo.SetText(written);
        QCOMPARE(memo.Text(), read);
        // The same, extracted from the document rather than remembered.
        memo.SelectAll();
        QCOMPARE(memo.SelectedText(), read);

        // Pasted by the user.
        TTntMemo pasted;
        // Pasting takes a different way in than SetText, so a second, empty text area is used and
        // the result must be the same.
        QGuiApplication::clipboard()->setText(written);
        pasted.PasteClipboard();
        QCOMPARE(pasted.Text(), read);
    }

    // The caret is counted in UTF-16 units of the text as written, with CR LF as two and a
    // separator as one. In the first row x, U+2029 and a are units 0 to 2, so caret 3 stands
    // between a and b.
    void editsKeepEveryBreak_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("result");
        QTest::newRow("Return inside a paragraph")
            << QStringLiteral("x\u2029ab") << 3 << QKeySequence(Qt::Key_Return)
            << QStringLiteral("x\u2029a\r\nb");
        // Shift+Return makes the same CR LF as Return. Qt's own text edits would put a line
        // separator, U+2028, here instead.
        QTest::newRow("Shift+Return") << QStringLiteral("ab") << 1 << QKeySequence(Qt::SHIFT | Qt::Key_Return)
                                      << QStringLiteral("a\r\nb");
        // Caret 3 is just before the CR. One Delete has to take CR and LF together; taking a
        // single unit would leave a stray LF between a and b.
        QTest::newRow("Delete a line break") << QStringLiteral("x\u2029a\r\nb") << 3
                                             << QKeySequence(Qt::Key_Delete) << QStringLiteral("x\u2029ab");
        // The text has two kinds of break. Removing the separator at unit 1 must leave the CR LF
        // further on a CR LF, so what is remembered about breaks has to move along with the edit.
        QTest::newRow("Backspace a separator")
            << QStringLiteral("a\u2029b\r\nc") << 2 << QKeySequence(Qt::Key_Backspace)
            << QStringLiteral("ab\r\nc");
        // Both neighbours are characters that need special keeping. Backspace at 3 removes the
        // U+2029 and must leave the U+FDD0 as it is, not turn it into a line break.
        QTest::newRow("Backspace the separator after an empty paragraph")
            << QStringLiteral("x\uFDD0\u2029") << 3 << QKeySequence(Qt::Key_Backspace)
            << QStringLiteral("x\uFDD0");
        QTest::newRow("Delete the separator after an empty paragraph")
            << QStringLiteral("x\u2029\uFDD1y") << 2 << QKeySequence(Qt::Key_Delete)
            << QStringLiteral("x\u2029y");
        // The break typed is CR LF even though it directly follows a U+2029: the new one must not
        // take on the kind of its neighbour, nor change it.
        QTest::newRow("type a line separator after a stand-in")
            << QStringLiteral("x\u2029") << 2 << QKeySequence(Qt::SHIFT | Qt::Key_Return)
            << QStringLiteral("x\u2029\r\n");
        // The sequence holds two chords pressed one after the other. Backspace joins a and b, then
        // Ctrl+Z has to bring back the separator itself and not just some line break.
        QTest::newRow("undo a deleted separator")
            << QStringLiteral("a\u2029b") << 2
            << QKeySequence(QKeyCombination(Qt::Key_Backspace), Qt::CTRL | Qt::Key_Z)
            << QStringLiteral("a\u2029b");
        QTest::newRow("keypad Enter")
            << QStringLiteral("ab") << 1 << QKeySequence(Qt::KeypadModifier | Qt::Key_Enter)
            << QStringLiteral("a\r\nb");
        // Backspace leaves "a", undo restores "ab" and redo takes the b away again, so the result
        // tells a working redo from one that does nothing. The next row asks the same of the other
        // shortcut.
        QTest::newRow("redo with Ctrl+Y")
            << QStringLiteral("ab") << 2
            << QKeySequence(QKeyCombination(Qt::Key_Backspace), Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::Key_Y)
            << QStringLiteral("a");
        QTest::newRow("redo with Ctrl+Shift+Z")
            << QStringLiteral("ab") << 2
            << QKeySequence(QKeyCombination(Qt::Key_Backspace), Qt::CTRL | Qt::Key_Z,
                            Qt::CTRL | Qt::SHIFT | Qt::Key_Z)
            << QStringLiteral("a");
        // Position 2 lies inside the CR LF, where no caret can stand. It is moved back before the
        // CR, so x lands behind the a and the break stays whole.
        QTest::newRow("caret asked between CR and LF")
            << QStringLiteral("a\r\nb") << 2 << QKeySequence(Qt::Key_X) << QStringLiteral("ax\r\nb");
        // Out of range positions are brought to the nearest end: 99 acts as 2 here, and -5 in the
        // next row acts as 0.
        QTest::newRow("caret past the end")
            << QStringLiteral("ab") << 99 << QKeySequence(Qt::Key_X) << QStringLiteral("abx");
        QTest::newRow("caret before the start")
            << QStringLiteral("ab") << -5 << QKeySequence(Qt::Key_X) << QStringLiteral("xab");
    }
    void editsKeepEveryBreak() {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, result);
        TTntMemo memo;
        memo.SetText(text);
        memo.SetSelStart(caret);
        // Setting the start must also drop a selection, otherwise the keys below would replace
        // text instead of editing at the caret.
        QCOMPARE(memo.SelLength(), 0);
        QTest::keySequence(&memo, keys);
        QCOMPARE(memo.Text(), result);
    }

    // The sample text is 72 UTF-16 units long. It is counted before and after the window is shown,
    // so showing the window may neither add to it nor load it a second time.
    void startUpState() {
        TForm1* form = NewForm();
        QVERIFY(form->FormReady);
        QCOMPARE(form->TntMemo1->Text().size(), 72);
        QVERIFY(ShowAndActivate(form));
        QCOMPARE(QApplication::focusWidget(), form->KeyButton(Key::btGa));
        QCOMPARE(form->TntMemo1->Text().size(), 72);
        // The sample is where editing starts: nothing to undo yet.
        QVERIFY(!form->TntMemo1->CanUndo());
    }

    void glyphKeyPressMovesFocusAndCaretToTheEnd() {
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        TTntMemo* memo = form->TntMemo1;
        const QString before = memo->Text();
        // Caret in the middle, part of the text selected.
        memo->setFocus();
        // The two numbers are the ends of the range, so units 5 to 9 are selected. If the press
        // replaced the selection or wrote at the caret, the text would differ from the old one
        // plus one letter.
        memo->Select(5, 10);

        QTest::mouseClick(form->KeyButton(Key::btKa), Qt::LeftButton);

        QCOMPARE(memo->Text(), before + QChar(0x1B8A));
        QCOMPARE(QApplication::focusWidget(), memo);
        QCOMPARE(memo->SelLength(), 0);
        // The caret must follow the new letter, so that typing straight after a press continues at
        // the end.
        QCOMPARE(memo->Caret(), memo->Length());
    }

    // The counterpart of the test above: this key adds its letter too, but its handler leaves the
    // focus alone. Moving the focus here for uniformity would break the design's binding of
    // btAClick.
    void letterAKeepsTheFocusOnItsKey() {
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        const QString before = form->TntMemo1->Text();
        QTest::mouseClick(form->KeyButton(Key::btA), Qt::LeftButton);
        QCOMPARE(form->TntMemo1->Text(), before + QChar(0x1B83));
        QCOMPARE(QApplication::focusWidget(), form->KeyButton(Key::btA));
    }

    void undoTakesBackOnePressAtATime() {
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        TTntMemo* memo = form->TntMemo1;
        const QString sample = memo->Text();
        // Three presses add U+1B8A, U+1B8C and U+1B8D. The first undo must remove just the last of
        // them and the second the one before; if presses were merged into one step, the first undo
        // would go back to the sample.
        for (Key key : {Key::btKa, Key::btGa, Key::btNga}) {
            QTest::mouseClick(form->KeyButton(key), Qt::LeftButton);
        }
        // These keys hand the focus to the text area, which is why the undo shortcuts below can be
        // sent to it directly.
        QCOMPARE(QApplication::focusWidget(), memo);
        QTest::keySequence(memo, QKeySequence::Undo);
        QCOMPARE(memo->Text(), sample + QChar(0x1B8A) + QChar(0x1B8C));
        QTest::keySequence(memo, QKeySequence::Undo);
        QCOMPARE(memo->Text(), sample + QChar(0x1B8A));
        QTest::keySequence(memo, QKeySequence::Redo);
        QCOMPARE(memo->Text(), sample + QChar(0x1B8A) + QChar(0x1B8C));
    }

    // Undo and redo reach the text from a focused button too, and the focus
    // stays where it was: CLEAR, then Ctrl+Z, brings the text back.
    // The text's size goes by steps from the keys, wherever the focus is,
    // and from Ctrl with the wheel, within half to four times the design's;
    // Ctrl+0 brings the design's back; the keys keep theirs; the next run
    // starts with the size last chosen. A window with no settings keeps the design.
    void textSizeStepsAndIsKept() {
        // Gives the test a settings file of its own, absent at first, and removes the folder at
        // the end of the test, so the sizes chosen here reach no real settings.
        QTemporaryDir folder;
        const QString settings = folder.filePath(QStringLiteral("settings.ini"));
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        TTntMemo* memo = form->TntMemo1;
        new TextSize(form, settings);
        // 600 units with blanks to break at, enough to wrap over several lines, so that the line
        // count reacts to the size of the font.
        memo->SetText(QStringLiteral("\u1B8A\u1BA4 ").repeated(200));
        const int keySize = form->KeyButton(Key::btKa)->font().pixelSize();
        const auto px = [memo] { return memo->font().pixelSize(); };
        // Wraps before counting, so that the number belongs to the present font size. Comparing
        // counts shows that the layout followed the font and not just that the font's figure
        // changed.
        const auto lines = [memo] {
            memo->WrapAll();
            return memo->Wrapping().LineCount();
        };
        // With no settings file yet, adding TextSize must leave the design's 32 pixels as they
        // are.
        QCOMPARE(px(), 32);
        const std::size_t designedLines = lines();
        struct Step {
            QWidget* where;
            QKeySequence keys;
            int wheel; // notches with Ctrl, instead of keys
            int pixels;
        };
        // The sizes run 28, 32, 40, 48, so the steps are not equal. From 32 one step up gives 40,
        // another 48, one down 40 again, and two wheel notches down pass 32 to reach 28. The focus
        // changes between rows to show that the shortcuts work from a button as well.
        const Step steps[] = {
            {memo, QKeySequence(Qt::CTRL | Qt::Key_Plus), 0, 40},
            {form->Button2, QKeySequence(Qt::CTRL | Qt::Key_Equal), 0, 48},
            {form->KeyButton(Key::btKa), QKeySequence(Qt::CTRL | Qt::Key_Minus), 0, 40},
            {memo, QKeySequence(), -2, 28},
            {memo, QKeySequence(Qt::CTRL | Qt::Key_0), 0, 32},
        };
        for (const Step& step : steps) {
            step.where->setFocus();
            if (step.wheel != 0) {
                const QPoint at = memo->viewport()->rect().center();
                // Qt reports 120 units of angle for one wheel notch, so -2 becomes -240 in a
                // single event, and the handler has to take that as two steps and not one.
                QWheelEvent wheel(at, memo->viewport()->mapToGlobal(at), QPoint(),
                                  QPoint(0, 120 * step.wheel), Qt::NoButton, Qt::ControlModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(memo->viewport(), &wheel);
            } else {
                QTest::keySequence(step.where, step.keys);
            }
            QCOMPARE(px(), step.pixels);
        }
        // Ctrl+0 has just brought back 32 pixels, so the text must wrap as it did at the start.
        QCOMPARE(lines(), designedLines);
        // Far more presses than there are steps, to run into the lower limit: half of 32 is 16,
        // and further presses must leave it there.
        for (int i = 0; i < 20; ++i) {
            QTest::keySequence(memo, QKeySequence(Qt::CTRL | Qt::Key_Minus));
        }
        QCOMPARE(px(), 16);
        QVERIFY(lines() < designedLines);
        QCOMPARE(form->KeyButton(Key::btKa)->font().pixelSize(), keySize);

        TForm1* next = NewForm();
        // Checked before TextSize is added: the saved size does not come from the form, which
        // still starts with the design's 32. The 16 two lines below is read from the settings file
        // the first window left.
        QCOMPARE(next->TntMemo1->font().pixelSize(), 32);
        new TextSize(next, settings);
        QCOMPARE(next->TntMemo1->font().pixelSize(), 16);
        QVERIFY(ShowAndActivate(next));
        for (int i = 0; i < 20; ++i) {
            QTest::keySequence(next->TntMemo1, QKeySequence(Qt::CTRL | Qt::Key_Plus));
        }
        // The upper limit, four times 32. Twenty presses from 16 must stop there and not go on
        // growing.
        QCOMPARE(next->TntMemo1->font().pixelSize(), 128);
    }

    // Four focused buttons times two redo shortcuts make eight rows. btA stands for the character
    // keys, the other three are the command buttons.
    void undoAndRedoWhereverTheFocusIs_data() {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QKeySequence>("redo");
        for (const char* name : {"Button2", "btKlip", "Button1", "btA"}) {
            QTest::addRow("%s, Ctrl+Y", name) << name << QKeySequence(Qt::CTRL | Qt::Key_Y);
            QTest::addRow("%s, Ctrl+Shift+Z", name) << name << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        }
    }
    void undoAndRedoWhereverTheFocusIs() {
        QFETCH(QString, focused);
        QFETCH(QKeySequence, redo);
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        TTntMemo* memo = form->TntMemo1;
        const QString sample = memo->Text();
        // CLEAR is used as the edit to undo, so this also shows that emptying the text is a step
        // that can be taken back and not a fresh start of the history.
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QVERIFY(memo->Text().isEmpty());
        auto* button = form->findChild<QWidget*>(focused);
        QVERIFY(button);
        // Moves the focus without a click, because clicking would run the button's own handler and
        // change the text.
        button->setFocus(Qt::OtherFocusReason);
        QTest::keySequence(button, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(memo->Text(), sample);
        // The shortcut works on the text from outside it, and the user must stay on the button
        // they were on.
        QCOMPARE(QApplication::focusWidget(), button);
        QTest::keySequence(button, redo);
        QVERIFY(memo->Text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), button);
    }

    // Typing on a focused key: in the Latin mode it is writing, and goes to
    // the text at its caret; with the mode off the window does as it always
    // did, and Space presses the key.
    void typingOnAFocusedKey_data() {
        QTest::addColumn<bool>("latin");
        QTest::addColumn<QString>("added");
        QTest::newRow("Latin mode") << true << aksara::ToAksara(QStringLiteral("abdi teh"));
        // With the mode off, a, b, d and i do nothing on the focused btGa. The blank presses it,
        // which adds U+1B8C and moves the focus to the text area, so t, e and h are then typed
        // there as plain letters.
        QTest::newRow("mode off") << false << QStringLiteral("\u1B8Cteh");
    }
    void typingOnAFocusedKey() {
        QFETCH(bool, latin);
        QFETCH(QString, added);
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        TTntMemo* memo = form->TntMemo1;
        QCOMPARE(QApplication::focusWidget(), form->KeyButton(Key::btGa));
        // The caret where a word may start, away from the end the keys write at.
        memo->SetText(QStringLiteral(" \u1B8A"));
        memo->SetSelStart(0);
        const QString before = memo->Text();
        form->LatinTypingAction()->setChecked(latin);
        // Sent one at a time because the focus can move halfway through. Sending the whole string
        // to the first widget would hide where the later letters really go.
        for (QChar c : QStringLiteral("abdi teh")) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c)); // each key where the focus now is
        }
        // The order shows where the writing went. In Latin mode it goes in at the caret, position
        // 0, so it stands before the old text; with the mode off the press appends and the typing
        // goes on from there.
        QCOMPARE(memo->Text(), latin ? added + before : before + added);
        QCOMPARE(QApplication::focusWidget(), memo);
        // Space and Return on a button press it in either mode.
        form->KeyButton(Key::btNga)->setFocus(Qt::OtherFocusReason);
        const QString then = memo->Text();
        QTest::keyClick(form->KeyButton(Key::btNga), Qt::Key_Space);
        QCOMPARE(memo->Text(), then + QChar(0x1B8D));
    }

    // The text area types and erases itself, so it groups keys into undo
    // steps itself: as a plain Qt text edit does, which is the oracle here.
    // Selection: the range selected before the keys; keys: typed in turn,
    // \b for Backspace.
    void undoStepsAreQtsOwn_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("keys");
        QTest::newRow("two Backspaces") << 5 << 5 << QStringLiteral("\b\b");
        QTest::newRow("a selection Backspaced, then Backspace") << 2 << 5 << QStringLiteral("\b\b");
        QTest::newRow("typed over a selection") << 2 << 5 << QStringLiteral("xy");
        QTest::newRow("a selection Backspaced, then typing") << 2 << 5 << QStringLiteral("\bxy");
        QTest::newRow("typing, then Backspace") << 5 << 5 << QStringLiteral("xy\b");
    }
    void undoStepsAreQtsOwn() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, keys);
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        TTntMemo* memo = form->TntMemo1;
        // Replaces the sample with the letters and then drops the history. The plain edit below
        // starts with its text given and nothing to undo, so both must begin from the same state
        // or the steps would not line up.
        memo->SelectAll();
        memo->InsertAtCaret(QStringLiteral("abcdefghij"));
        memo->ClearHistory();
        QPlainTextEdit plain(QStringLiteral("abcdefghij"));
        plain.show();
        memo->Select(from, to);
        // Builds the same selection in the plain edit: anchor at from, caret at to. With from
        // equal to to it is just a caret.
        QTextCursor range = plain.textCursor();
        range.setPosition(from);
        range.setPosition(to, QTextCursor::KeepAnchor);
        plain.setTextCursor(range);
        // Plays the whole key string into one edit and then into the other. The casts are needed
        // because both entries of the list must have one type.
        for (QWidget* edit : {static_cast<QWidget*>(memo), static_cast<QWidget*>(&plain)}) {
            for (QChar key : keys) {
                if (key == u'\b') {
                    QTest::keyClick(edit, Qt::Key_Backspace);
                } else {
                    QTest::keyClicks(edit, QString(key));
                }
            }
        }
        // The texts must agree before undoing; otherwise a difference found later would say
        // nothing about undo steps.
        QCOMPARE(memo->Text(), plain.toPlainText());
        // Undoes both in step for as long as Qt's edit has something left and compares after every
        // undo, so steps split or merged differently show up at once. The number in the message
        // says which undo went apart.
        for (int undo = 1; plain.document()->isUndoAvailable(); ++undo) {
            plain.undo();
            QTest::keySequence(memo, QKeySequence::Undo);
            QVERIFY2(memo->Text() == plain.toPlainText(), qPrintable(QStringLiteral("undo %1").arg(undo)));
        }
        // One undo more than Qt's edit needed. The text area must have nothing further to take
        // back, which would mean it had made more steps.
        QTest::keySequence(memo, QKeySequence::Undo);
        QCOMPARE(memo->Text(), plain.toPlainText());
    }

    // A press costs the same at any length only if it never goes through the
    // whole text: however the text came and whoever else holds it, a press
    // reads none of it and writes none of it whole, and still appends.
    void pressReadsNothingOfTheText_data() {
        QTest::addColumn<QString>("how");
        // The ways differ in what the text area may have remembered and in who shares that string,
        // and either could tempt a press into reading or copying the whole text. Each name is
        // matched again in the test.
        for (const char* how : {"typed", "read back", "read and held", "set", "pasted", "ends in a break"}) {
            QTest::newRow(how) << QString::fromLatin1(how);
        }
    }
    void pressReadsNothingOfTheText() {
        QFETCH(QString, how);
        WatchedMemo memo;
        memo.resize(400, 200);
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        // Lines, a stand-in, and a paragraph long enough to be kept in pieces.
        QString text = QStringLiteral("line\r\nx\u2029y\r\n");
        // A single paragraph of 3000 units. When i % 7 is 6 it gets a blank, so that it can wrap;
        // the others get one of 20 letters from U+1B8A to U+1B9D.
        for (int i = 0; i < 3000; ++i) {
            text += i % 7 == 6 ? QChar(u' ') : QChar(char16_t(0x1B8A + i % 20));
        }
        text += u'x'; // what the rows that type type
        QString held;
        if (how == QLatin1String("pasted")) {
            QGuiApplication::clipboard()->setText(text);
            memo.PasteClipboard();
        } else if (how == QLatin1String("set") || how == QLatin1String("ends in a break")) {
            text += how == QLatin1String("set") ? QString() : QStringLiteral("\r\n");
            memo.SetText(text); // remembered, and shared with `text`
        } else {
            // Sets everything but the final x and then types that x, so the last change before the
            // presses comes from the keyboard and not from SetText.
            memo.SetText(text.chopped(1));
            memo.setFocus();
            memo.SetSelStart(keyboard::CaretAtEnd);
            QTest::keyClicks(&memo, text.right(1));
            if (how == QLatin1String("read back")) {
                QCOMPARE(memo.Text(), text);
            } else if (how == QLatin1String("read and held")) {
                // QString shares its data between copies until one is changed. A second holder
                // means that adding in place would first copy the whole text.
                held = memo.Text(); // as the drafts hold it while they write
            }
        }
        // The set-up above has read and written on purpose. Resetting here makes the counters
        // speak for the presses alone.
        memo.reads = 0;
        memo.writes = 0;
        NoKeys keys;
        keys.FormReady = true;
        // Ordinary letters, a blank, and btA, whose press does not move the focus in the window,
        // so that both kinds of press are covered. Press is called directly, with no button or
        // form involved.
        for (Key key : {Key::btKa, Key::btSpasi, Key::btA, Key::btKa}) {
            keyboard::Press(keyboard::KeyDef(key), keys, memo);
        }
        // Has to be checked before the next Text() call, which would itself raise the counter.
        QCOMPARE(memo.reads, 0);
        QCOMPARE(memo.writes, 0);

        const QString pressed = text + QChar(0x1B8A) + u' ' + QChar(0x1B83) + QChar(0x1B8A);
        QCOMPARE(memo.Text(), pressed);
        memo.SelectAll();
        QCOMPARE(memo.SelectedText(), pressed); // from the document, not what is remembered
        // The copy taken earlier must still be the old text: the presses may not write into a
        // string that someone else holds.
        QCOMPARE(held, how == QLatin1String("read and held") ? text : QString());
        QCOMPARE(QApplication::focusWidget(), &memo);
        memo.SetSelStart(keyboard::CaretAtEnd);
        // CaretAtEnd is a request, not a position. Read back, the caret is the real length in
        // UTF-16 units, CR LF counted as two.
        QCOMPARE(memo.SelStart(), int(pressed.size()));
        QTest::keySequence(&memo, QKeySequence::Undo);
        // One undo removes the last Ka and nothing else, so the text ends in the U+1B83 from btA.
        QCOMPARE(memo.Text(), pressed.chopped(1));
    }

    // Whatever is added at the end, by Append or pasted there, reads back as
    // setting the text read back and the addition, line breaks made CR LF,
    // shown or hidden, with the text remembered or held elsewhere; shown, one
    // undo takes it back.
    void appendIsSettingTheWhole_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("tail");
        QTest::newRow("letters") << QStringLiteral("ab") << QStringLiteral("c\u1B8A");
        QTest::newRow("to nothing") << QString() << QStringLiteral("x");
        QTest::newRow("CR LF") << QStringLiteral("ab") << QStringLiteral("\r\n");
        QTest::newRow("lone CR, lone LF") << QStringLiteral("ab") << QStringLiteral("\rc\nd\n\r");
        // The CR is already in the text when the LF arrives. Together they make one CR LF, so the
        // addition has to reach back and alter the break before it.
        QTest::newRow("LF after a CR") << QStringLiteral("ab\r") << QStringLiteral("\n");
        QTest::newRow("stand-ins") << QStringLiteral("a\u2029") << QStringLiteral("\uFDD0\u2029b\uFDD1");
        // U+D800 at the end and U+DC00 at the start of the addition join into one surrogate pair,
        // while the U+DBFF after them stays unpaired.
        QTest::newRow("lone surrogates")
            << QString(QChar(0xD800)) << QString(QChar(0xDC00)) + QChar(0xDBFF) + QChar(u'\u2028');
    }
    void appendIsSettingTheWhole() {
        QFETCH(QString, start);
        QFETCH(QString, tail);
        // Works out the expected text with SetText alone: read back the start, add the tail and
        // set the whole again. Append and paste are then held to that result, so no expected text
        // has to be written by hand.
        TTntMemo whole;
        whole.SetText(start);
        const QString before = whole.Text();
        whole.SetText(before + tail);
        const QString after = whole.Text();
        // Three yes or no choices make eight runs per row. A fresh text area is used in each, so
        // nothing remembered from one run can help the next.
        for (const bool shown : {false, true}) {
            for (const bool hold : {false, true}) {
                for (const bool paste : {false, true}) {
                    TTntMemo memo;
                    if (shown) {
                        memo.show();
                        QVERIFY(QTest::qWaitForWindowExposed(&memo));
                    }
                    // A copy of its own, so that nothing but the text area holds it.
                    memo.SetText(QString(start.data(), start.size()));
                    // Holding the read text makes the string shared; without this copy, the text
                    // area is free to extend its own in place.
                    const QString held = hold ? memo.Text() : QString();

                    if (paste) {
                        memo.SetSelStart(keyboard::CaretAtEnd);
                        QGuiApplication::clipboard()->setText(tail);
                        memo.PasteClipboard();
                    } else {
                        memo.Append(tail);
                    }

                    QCOMPARE(memo.Text(), after);
                    // Reads the same text a second way, through the selection, so that a
                    // remembered string which has drifted from the document is noticed.
                    memo.SelectAll();
                    QCOMPARE(memo.SelectedText(), after);
                    QCOMPARE(held, hold ? before : QString());
                    if (shown) {
                        // Limited to the shown text area. The addition must go in as a single
                        // step, even where it holds several line breaks or changes the break
                        // before it.
                        memo.Undo();
                        QCOMPARE(memo.Text(), before);
                    }
                }
            }
        }
    }

    // Mixes presses and typing, to show that a press appends to the text as the user left it and
    // not to an older remembered copy.
    void userEditAfterAPressIsRead() {
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        TTntMemo* memo = form->TntMemo1;
        const QString sample = memo->Text();
        QTest::mouseClick(form->KeyButton(Key::btKa), Qt::LeftButton);
        QTest::keyClicks(memo, QStringLiteral("x"));
        QCOMPARE(memo->Text(), sample + QChar(0x1B8A) + u'x');
        // Moves to the very start, where y is typed and Delete then removes the sample's first
        // unit. That explains the y followed by sample.mid(1) in the expected text: an edit far
        // from the end, where the press writes.
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(memo, QStringLiteral("y"));
        QTest::keyClick(memo, Qt::Key_Delete);
        const QString edited = u'y' + sample.mid(1) + QChar(0x1B8A) + u'x';
        QCOMPARE(memo->Text(), edited);
        QTest::mouseClick(form->KeyButton(Key::btGa), Qt::LeftButton);
        QCOMPARE(memo->Text(), edited + QChar(0x1B8C));
    }

    void keyboardActivatesTheFocusedKey_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers();
        QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
        // A real keypad Enter arrives with the keypad modifier set, so a handler that compares the
        // modifiers with none would miss it.
        QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
    }
    void keyboardActivatesTheFocusedKey() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        const QString before = form->TntMemo1->Text();
        QTest::keyClick(QApplication::focusWidget(), key, modifiers); // btGa has the first focus
        QCOMPARE(form->TntMemo1->Text(), before + QChar(0x1B8C));
        QCOMPARE(QApplication::focusWidget(), form->TntMemo1);
    }

    void drawsAtTheScreensPixelDensity() {
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        const qreal ratio = form->devicePixelRatioF();
        // QT_SCALE_FACTOR lets the same test run at other densities; without it a ratio of 1 is
        // expected.
        QCOMPARE(ratio,
                 qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qgetenv("QT_SCALE_FACTOR").toDouble() : 1.0);
        const QPixmap key = form->KeyButton(Key::btKa)->grab();
        QCOMPARE(key.devicePixelRatio(), ratio);
        // The picture must have real pixels, not an enlarged small one: at a factor of 2 the 89 x
        // 41 key has to be drawn 178 x 82.
        QCOMPARE(key.size(), QSize(89, 41) * ratio);
    }

    void glyphsAreInTheFontsUsed() {
        TForm1* form = NewForm();
        for (QWidget* control :
             {static_cast<QWidget*>(form->KeyButton(Key::btKa)), static_cast<QWidget*>(form->TntMemo1)}) {
            // The controls ask for "Sundanese Unicode", as the design says. QFontInfo reports the
            // face that was actually found, which must be this one.
            QCOMPARE(QFontInfo(control->font()).family(), QStringLiteral("Noto Sans Sundanese"));
            // QRawFont stands for a single font with no fallback, so supportsCharacter answers for
            // that face itself. Drawing through QFont could hide a missing letter by borrowing it
            // from another font.
            const QRawFont font = QRawFont::fromFont(control->font());
            for (const keyboard::TKeyDef& def : keyboard::KeyTable) {
                QVERIFY2(font.supportsCharacter(QChar(def.codeUnit)), def.name);
            }
        }
    }

    void smallWindowScrolls() {
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        QScrollArea* scroll = form->ScrollArea();
        form->resize(600, 400);
        // The bars appear when the resized window has been laid out, which may take a turn of the
        // event loop, so this waits. The second bar can then be checked directly.
        QTRY_VERIFY(scroll->horizontalScrollBar()->isVisible());
        QVERIFY(scroll->verticalScrollBar()->isVisible());

        // Starts on the row just before btKlip in tab order, so that a single Tab leads to a
        // control at (928, 440), well outside a window of 600 x 400.
        form->KeyButton(Key::btSpasi)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->btKlip);
        // Gives the button's rectangle in the viewport's coordinates, so that the check below asks
        // whether the whole button was scrolled into view when it got the focus.
        const QRect shown(form->btKlip->mapTo(scroll->viewport(), QPoint(0, 0)), form->btKlip->size());
        QVERIFY(scroll->viewport()->rect().contains(shown));
        // Scrolling moves the surface that holds the controls. Within it the button keeps its
        // place, and it must not be squeezed to fit the small window.
        QCOMPARE(form->btKlip->geometry(), QRect(928, 440, 89, 65));

        form->resize(1100, 600);
        QTRY_VERIFY(!scroll->horizontalScrollBar()->isVisible());
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
        QCOMPARE(form->btKlip->geometry(), QRect(928, 440, 89, 65));
    }

    void failureInAHandlerIsShownAndTheProgramGoesOn() {
        TForm1* form = NewForm(); // never shown: focusing the text area fails
        const QString before = form->TntMemo1->Text();
        // Set up before the key press, because the failure is shown while that press is being
        // handled.
        BoxAnswer answer;
        QTest::keyClick(form->KeyButton(Key::btKa), Qt::Key_Return);
        QVERIFY(answer.seen);
        QCOMPARE(answer.seen->title, ApplicationTitle());
        QCOMPARE(answer.seen->text, Said("Jandéla nu pareum atawa teu katémbong teu bisa difokuskeun",
                                         "Tidak bisa memfokuskan jendela yang nonaktif atau tidak terlihat",
                                         "Cannot focus a disabled or invisible window"));
        QCOMPARE(answer.seen->icon, QMessageBox::Critical);
        QCOMPARE(answer.seen->buttons.size(), 1);
        // The letter is there although the press failed: it is written before the focus is moved,
        // and the failure does not take it back. Changing that order would break this line.
        QCOMPARE(form->TntMemo1->Text(), before + QChar(0x1B8A));

        QVERIFY(ShowAndActivate(form));
        QTest::mouseClick(form->KeyButton(Key::btKa), Qt::LeftButton);
        // The same key works once the window is shown and adds a second letter to the first, so
        // the failure has left nothing behind that blocks later presses.
        QCOMPARE(form->TntMemo1->Text(), before + QChar(0x1B8A) + QChar(0x1B8A));
    }

    void keysSpeakTheirCharacters_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("codePoint");
        struct Row {
            const char* key;
            const char* name;
            const char* codePoint;
        };
        // The names of the Unicode standard, written out apart from the key table.
        // clang-format off
        const Row rows[] = {
        {"btCek", "SUNDANESE SIGN PANYECEK", "U+1B80"},
        {"btYar", "SUNDANESE SIGN PANGLAYAR", "U+1B81"},
        {"btSad", "SUNDANESE SIGN PANGWISAD", "U+1B82"},
        {"btA", "SUNDANESE LETTER A", "U+1B83"},
        {"btI", "SUNDANESE LETTER I", "U+1B84"},
        {"btU", "SUNDANESE LETTER U", "U+1B85"},
        {"btAE", "SUNDANESE LETTER AE", "U+1B86"},
        {"btO", "SUNDANESE LETTER O", "U+1B87"},
        {"btE", "SUNDANESE LETTER E", "U+1B88"},
        {"btEU", "SUNDANESE LETTER EU", "U+1B89"},
        {"btKa", "SUNDANESE LETTER KA", "U+1B8A"},
        {"btQa", "SUNDANESE LETTER QA", "U+1B8B"},
        {"btGa", "SUNDANESE LETTER GA", "U+1B8C"},
        {"btNga", "SUNDANESE LETTER NGA", "U+1B8D"},
        {"btCa", "SUNDANESE LETTER CA", "U+1B8E"},
        {"btJa", "SUNDANESE LETTER JA", "U+1B8F"},
        {"btZa", "SUNDANESE LETTER ZA", "U+1B90"},
        {"btNya", "SUNDANESE LETTER NYA", "U+1B91"},
        {"btTa", "SUNDANESE LETTER TA", "U+1B92"},
        {"btDa", "SUNDANESE LETTER DA", "U+1B93"},
        {"btNa", "SUNDANESE LETTER NA", "U+1B94"},
        {"btPa", "SUNDANESE LETTER PA", "U+1B95"},
        {"btFa", "SUNDANESE LETTER FA", "U+1B96"},
        {"btVa", "SUNDANESE LETTER VA", "U+1B97"},
        {"btBa", "SUNDANESE LETTER BA", "U+1B98"},
        {"btMa", "SUNDANESE LETTER MA", "U+1B99"},
        {"btYa", "SUNDANESE LETTER YA", "U+1B9A"},
        {"btRa", "SUNDANESE LETTER RA", "U+1B9B"},
        {"btLa", "SUNDANESE LETTER LA", "U+1B9C"},
        {"btWa", "SUNDANESE LETTER WA", "U+1B9D"},
        {"btSa", "SUNDANESE LETTER SA", "U+1B9E"},
        {"btXa", "SUNDANESE LETTER XA", "U+1B9F"},
        {"btHa", "SUNDANESE LETTER HA", "U+1BA0"},
        {"btKal", "SUNDANESE CONSONANT SIGN PAMINGKAL", "U+1BA1"},
        {"btKra", "SUNDANESE CONSONANT SIGN PANYAKRA", "U+1BA2"},
        {"btiKu", "SUNDANESE CONSONANT SIGN PANYIKU", "U+1BA3"},
        {"btPI", "SUNDANESE VOWEL SIGN PANGHULU", "U+1BA4"},
        {"btPU", "SUNDANESE VOWEL SIGN PANYUKU", "U+1BA5"},
        {"btPAE", "SUNDANESE VOWEL SIGN PANAELAENG", "U+1BA6"},
        {"btPO", "SUNDANESE VOWEL SIGN PANOLONG", "U+1BA7"},
        {"btPE", "SUNDANESE VOWEL SIGN PAMEPET", "U+1BA8"},
        {"btPEU", "SUNDANESE VOWEL SIGN PANEULEUNG", "U+1BA9"},
        {"btEh", "SUNDANESE SIGN PAMAAEH", "U+1BAA"},
        {"btKha", "SUNDANESE LETTER KHA", "U+1BAE"},
        {"btSya", "SUNDANESE LETTER SYA", "U+1BAF"},
        {"btSap", "SUNDANESE DIGIT ZERO", "U+1BB0"},
        {"btHij", "SUNDANESE DIGIT ONE", "U+1BB1"},
        {"btDua", "SUNDANESE DIGIT TWO", "U+1BB2"},
        {"btTil", "SUNDANESE DIGIT THREE", "U+1BB3"},
        {"btOpa", "SUNDANESE DIGIT FOUR", "U+1BB4"},
        {"btLim", "SUNDANESE DIGIT FIVE", "U+1BB5"},
        {"btGen", "SUNDANESE DIGIT SIX", "U+1BB6"},
        {"btTuj", "SUNDANESE DIGIT SEVEN", "U+1BB7"},
        {"btDal", "SUNDANESE DIGIT EIGHT", "U+1BB8"},
        {"btSal", "SUNDANESE DIGIT NINE", "U+1BB9"},
        {"btSpasi", "SPACE", "U+0020"},
        };
        // clang-format on
        for (const Row& row : rows) {
            // Tagged with the key's object name, by which the test finds the button on the form.
            // The row for U+0020 covers the space bar, whose caption shows no character.
            QTest::newRow(row.key) << row.key << row.name << row.codePoint;
        }
    }
    void keysSpeakTheirCharacters() {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, codePoint);
        TForm1* form = NewForm();
        auto* button = form->findChild<TTntButton*>(key);
        QVERIFY(button);
        // Asks through Qt's accessibility layer, as a screen reader would, instead of reading
        // properties of the button.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Description), codePoint);
        QCOMPARE(accessible->role(), QAccessible::Button);
        // The tooltip joins the same two texts, as in "SUNDANESE LETTER KA (U+1B8A)", so sighted
        // users get what a screen reader says.
        QCOMPARE(button->toolTip(), name + QStringLiteral(" (") + codePoint + u')');
    }

    // No caption is cut off by its button's edges, whatever the default face;
    // MEROLIPA_SANS names the face the run expects the window font to be.
    void captionsFitTheirControls() {
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        // Unset or empty skips the face check, so the test also runs where the window font is not
        // known beforehand. The widths are measured either way.
        const QString sans = qEnvironmentVariable("MEROLIPA_SANS");
        if (!sans.isEmpty()) {
            QCOMPARE(QFontInfo(form->btKlip->font()).family(), sans);
        }
        for (QWidget* control : form->Controls()) {
            // Controls that are not a TButton, the text area among them, have no caption to
            // measure and are passed over.
            auto* button = qobject_cast<TButton*>(control);
            if (!button) {
                continue;
            }
            // Measured with the button's own font and its present wording, so a longer translation
            // or a wider face is caught in the run that uses it.
            const int width = QFontMetrics(button->font()).horizontalAdvance(button->text());
            QVERIFY2(width <= button->width(), qPrintable(QStringLiteral("%1: \"%2\" is %3 px wide in %4 px")
                                                              .arg(button->objectName(), button->text())
                                                              .arg(width)
                                                              .arg(button->width())));
        }
    }

    // The window goes where the design puts it when that fits the screen's
    // available area; otherwise it is moved, then shrunk, onto it.
    void placeOnScreen_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("fits") << QRect(0, 0, 1280, 800) << QRect(47, 158, 1083, 588);
        QTest::newRow("800 x 600") << QRect(0, 0, 800, 600) << QRect(0, 12, 800, 588);
        QTest::newRow("1024 x 600 under a panel") << QRect(0, 32, 1024, 568) << QRect(0, 32, 1024, 568);
        // Here the width fits at x 47 and just the bottom edge is over: 746 against 700, so the
        // window moves up 46 pixels to 112 and keeps its size.
        QTest::newRow("moved, not shrunk") << QRect(0, 0, 1366, 700) << QRect(47, 112, 1083, 588);
        // The available area need not start at 0. An x of 47 lies left of this screen and becomes
        // 1920, while y already fits and stays.
        QTest::newRow("second screen") << QRect(1920, 0, 1280, 1024) << QRect(1920, 158, 1083, 588);
    }
    void placeOnScreen() {
        QFETCH(QRect, available);
        QFETCH(QRect, placed);
        // The function takes both rectangles and returns one, so screens of any size can be tried
        // without having them.
        QCOMPARE(PlaceOnScreen(QRect(47, 158, 1083, 588), available), placed);
    }

    void commandsAndTextAreaHaveNames() {
        TForm1* form = NewForm();
        for (QWidget* control :
             {static_cast<QWidget*>(form->btKlip), static_cast<QWidget*>(form->Button1),
              static_cast<QWidget*>(form->Button2), static_cast<QWidget*>(form->TntMemo1)}) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY(accessible);
            // Just asks that there is a name at all; the exact wording of the two longer ones is
            // checked below.
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
        }
        // The name holds the caption a sighted user reads; the longer wording describes.
        QAccessibleInterface* klip = QAccessible::queryAccessibleInterface(form->btKlip);
        QCOMPARE(klip->text(QAccessible::Name),
                 Said("Klip! to Clipboard", "Salin ke Papan Klip", "Copy to Clipboard"));
        QCOMPARE(klip->text(QAccessible::Description),
                 Said("Copy sakabéh téks ka Klipboard", "Salin seluruh teks ke papan klip",
                      "Copy the whole text to the clipboard"));
        QAccessibleInterface* about = QAccessible::queryAccessibleInterface(form->Button1);
        QCOMPARE(about->text(QAccessible::Name), Said("About", "Tentang Merolipa", "About Merolipa"));
        // Where the name already carries the longer wording, as in "Tentang Merolipa", there is
        // nothing left to describe and the description must be empty.
        QCOMPARE(about->text(QAccessible::Description), Said("Ngeunaan Merolipa", "", ""));
        QCOMPARE(QAccessible::queryAccessibleInterface(form)->role(), QAccessible::Window);
    }

    // The language follows the desktop's wish in gettext's order; Sundanese
    // wherever the wish is for none the program has.
    void chooseLanguage_data() {
        // The list keeps this order throughout, and chooseLanguage() fills a LanguageWish from it
        // by position.
        QTest::addColumn<QStringList>("environment"); // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        QTest::addColumn<QString>("chosen");
        const auto row = [](const char* name, QStringList environment, const char* chosen) {
            QTest::newRow(name) << environment << QString::fromLatin1(chosen);
        };
        row("nothing set", {"", "", "", ""}, "su");
        row("C", {"", "", "", "C"}, "su");
        // LC_ALL decides over LANG, so the Indonesian in LANG must not be chosen even though
        // LC_ALL names no language.
        row("C.UTF-8", {"", "C.UTF-8", "", "id_ID.UTF-8"}, "su");
        // The two C rows differ on purpose: LANGUAGE counts beside "C.UTF-8", while a plain "C" or
        // "POSIX" switches it off.
        row("C.UTF-8 keeps LANGUAGE", {"id", "", "", "C.UTF-8"}, "id");
        row("C keeps no LANGUAGE", {"id", "", "", "C"}, "su");
        row("POSIX ignores LANGUAGE", {"id", "POSIX", "", ""}, "su");
        row("Indonesian", {"", "", "", "id_ID.UTF-8"}, "id");
        row("English, any country", {"", "", "", "en_GB.UTF-8"}, "en");
        row("Sundanese", {"", "", "", "su_ID.UTF-8"}, "su");
        row("another language", {"", "", "", "fr_FR.UTF-8"}, "su");
        // Country, encoding and modifier are ignored and the language in front of them decides:
        // "id_ID.UTF-8@euro" gives "id".
        row("a modifier", {"", "", "", "id_ID.UTF-8@euro"}, "id");
        row("LC_ALL before LANG", {"", "en_US.UTF-8", "", "id_ID.UTF-8"}, "en");
        row("LC_MESSAGES before LANG", {"", "", "id_ID.UTF-8", "en_US.UTF-8"}, "id");
        row("LANGUAGE first", {"en:id", "", "", "id_ID.UTF-8"}, "en");
        // LANGUAGE is a list separated by colons. fr and de are passed over, and id wins over the
        // English in LANG because it stands in the list.
        row("LANGUAGE, first one the program has", {"fr:de:id", "", "", "en_US.UTF-8"}, "id");
        // When nothing in LANGUAGE can be had, the choice goes on to LANG instead of straight to
        // Sundanese.
        row("LANGUAGE none the program has", {"fr:de", "", "", "en_US.UTF-8"}, "en");
    }
    void chooseLanguage() {
        QFETCH(QStringList, environment);
        QFETCH(QString, chosen);
        // Filled by position, so the order of the members must match the order of the columns:
        // LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
        const LanguageWish wish{environment[0], environment[1], environment[2], environment[3]};
        QCOMPARE(ChooseLanguage(wish, AvailableLanguages()), chosen);
    }

    // Every run speaks the language its environment asks for, with the
    // program's own translation and none missing.
    void speaksTheDesktopsLanguage() {
        QCOMPARE(AvailableLanguages(), QStringList({"en", "id", "su"}));
        // MEROLIPA_LANGUAGE tells the test which language this run should have; without it the
        // program's own is expected.
        QCOMPARE(CurrentLanguage(), qEnvironmentVariable("MEROLIPA_LANGUAGE", OwnLanguage));
        // Qt's words that the window shows, which Qt may have no translation of.
        QTranslator own;
        // Loads the program's translation a second time, apart from the ones installed, so that an
        // answer from Qt's own translation cannot cover a gap. For a text it lacks, translate()
        // returns an empty string.
        QVERIFY(own.load(QStringLiteral("merolipa_") + CurrentLanguage(), QStringLiteral(":/i18n")));
        for (const QtWords& words : QtStrings) {
            QVERIFY2(!own.translate(words.context, words.text).isEmpty(), words.text);
        }
    }

    // The title is the file's name up to its first full stop. Letters after the first become small
    // and the first is left as it is: "MEROLIPA.EXE" gives "Merolipa", but "merolipa" keeps its
    // small m.
    void titleFromExecutableName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/merolipa"
                               << "merolipa";
        QTest::newRow("capitals") << "/opt/MEROLIPA.EXE"
                                  << "Merolipa";
        QTest::newRow("first full stop") << "Merolipa.v2.bin"
                                         << "Merolipa";
        // The folder has to be removed before looking for the full stop; the other way round, this
        // path would be cut inside "a.b".
        QTest::newRow("dotted folder") << "/home/a.b/mero"
                                       << "mero";
    }
    void titleFromExecutableName() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(TitleFromPath(path), title);
    }
};

// Because the Q_OBJECT class is declared in a .cpp file, moc's output has to be included here
// after it; without that, the meta-object through which Qt Test finds the slots would be missing.
MEROLIPA_TEST_MAIN(WindowTest)
#include "window_test.moc"
