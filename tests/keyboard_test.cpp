// The key rules against plain fakes: no widgets, no display.

#include "aksara/inventory.h"
#include "keyboard/key_table.h"
#include "keyboard/startup.h"

#include <QtTest>
#include <map>
#include <stdexcept>
#include <unicode/uchar.h>

using namespace keyboard;

namespace {

// Behaves like the platform's text area where it matters here: focusing it
// while its window is hidden throws.
class FakeTextArea : public TextArea {
public:
    // True by default; the start-up test turns it off to make any focus call fail there.
    bool visible = true;
    QString text;
    QStringList calls; // "focus" and "caret N", in order

    QString Text() const override { return text; }
    void SetText(const QString& value) override { text = value; }
    // Throws before logging, so a refused focus leaves no entry in calls.
    void SetFocus() override {
        if (!visible) {
            throw std::runtime_error("Cannot focus a disabled or invisible window");
        }
        calls << QStringLiteral("focus");
    }
    // Logs the position as asked, without clamping it to the text, so a test sees the exact number
    // the press passed.
    void SetSelStart(int position) override { calls << QStringLiteral("caret %1").arg(position); }
};

// A text area that adds to its end without going through its whole text;
// a press that read or wrote the whole text would show in the counts.
class AppendingTextArea : public FakeTextArea {
public:
    // Mutable because Text() is const and still has to count.
    mutable int reads = 0;
    int writes = 0;
    QStringList appended;

    QString Text() const override {
        ++reads;
        return text;
    }
    void SetText(const QString& value) override {
        ++writes;
        text = value;
    }
    // Changes the field directly instead of calling SetText, so an append leaves both counts at
    // zero.
    void Append(const QString& tail) override {
        appended << tail;
        text += tail;
    }
};

// Starts with the design captions; a click runs the key's handler at once.
class FakeKeyPad : public KeyPad {
public:
    // Fills the map without SetCaption, so captionWrites starts at 0 and counts presses alone. The
    // pad keeps a reference: the area must outlive it.
    explicit FakeKeyPad(TextArea& area)
        : area(area) {
        FormReady = true; // as after the start-up
        for (const TKeyDef& def : KeyTable) {
            captions[def.key] = QString::fromLatin1(def.caption);
        }
    }
    TextArea& area;
    std::map<Key, QString> captions;
    int captionWrites = 0;

    void SetCaption(Key key, const QString& caption) override {
        captions[key] = caption;
        ++captionWrites;
    }
    // Passes itself as the key pad, so the caption the press sets comes back through SetCaption
    // above.
    void Click(Key key) override { Press(KeyDef(key), *this, area); }
};

// Turns a test row's key name into its Key by a search of the table. A name not found aborts the
// whole run through qFatal, so a misspelt row cannot pass unnoticed.
Key KeyNamed(const QString& name) {
    for (const TKeyDef& def : KeyTable) {
        if (name == QLatin1String(def.name)) {
            return def.key;
        }
    }
    qFatal("no key named %s", qPrintable(name));
}

QString Units(std::initializer_list<char16_t> units) {
    QString s;
    for (char16_t u : units) {
        s += QChar(u);
    }
    return s;
}

} // namespace

// Each test drives Press or FormCreate on the fakes and then reads what they recorded, except the
// last, which checks names against ICU.
class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void startupPressesSeedTextAndCaptions() {
        FakeTextArea area;
        // With the window hidden, SetFocus throws, so any press that tries to focus during
        // FormCreate fails the test.
        area.visible = false; // the window is still being created
        FakeKeyPad keys(area);
        keys.FormReady = true; // FormCreate must clear it, or the first press would throw

        FormCreate(keys, area);

        const QString line1 = Units({0x1B83, 0x1B98, 0x1B8E, 0x1B93, 0x1B88, 0x1B96, 0x1B8C, 0x1BA0, 0x1B84,
                                     0x1B8F, 0x1B8A, 0x1B9C, 0x1B99, 0x1B94, 0x1B87, 0x1B95, 0x1B8B, 0x1B9B,
                                     0x1B9E, 0x1B92, 0x1B85, 0x1B97, 0x1B9D, 0x1B9F, 0x1B9A, 0x1B90});
        // Fourteen times BA (U+1B98) carries a sign, which makes 28 units, and 16 letters and
        // digits follow: 44. With the 26 of the first line and CR LF that is 72.
        const QString line2 =
            Units({0x1B98, 0x1BAA, 0x1B98, 0x1BA1, 0x1B98, 0x1BA3, 0x1B98, 0x1BA2, 0x1B98, 0x1BA1, 0x1B98,
                   0x1B80, 0x1B98, 0x1B82, 0x1B98, 0x1B81, 0x1B98, 0x1BA4, 0x1B98, 0x1BA6, 0x1B98, 0x1BA5,
                   0x1B98, 0x1BA8, 0x1B98, 0x1BA7, 0x1B98, 0x1BA9, 0x1B89, 0x1B86, 0x1B8D, 0x1B91, 0x1BAE,
                   0x1BAF, 0x1BB1, 0x1BB2, 0x1BB3, 0x1BB4, 0x1BB5, 0x1BB6, 0x1BB7, 0x1BB8, 0x1BB9, 0x1BB0});
        QCOMPARE(area.text.size(), 72);
        QCOMPARE(area.text, line1 + QStringLiteral("\r\n") + line2);
        // No press made during the start-up may focus the area or move its caret, hidden or not.
        QVERIFY(area.calls.isEmpty());
        // FormCreate has to set the flag again at its end, or later presses would leave the focus
        // and caret alone.
        QVERIFY(keys.FormReady);

        // Every key must show its pressed caption, the space key too, although no space is in the
        // text: its pressed caption equals its design one.
        for (const TKeyDef& def : KeyTable) {
            QCOMPARE(keys.captions[def.key], def.PressedCaption());
        }
        QCOMPARE(keys.captions[Key::btSpasi], QStringLiteral("Spasi"));
    }

    void pressSetsCaptionAndAppends_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("unit");
        struct Row {
            const char* key;
            const char16_t* caption;
            int unit;
        };
        // Written out by hand, apart from the key table, so a slip in either shows.
        const Row rows[] = {
            {"btCek", u"Cek/ \u1B80", 0x1B80}, {"btYar", u"Yar/ \u1B81", 0x1B81},
            {"btSad", u"Sad/ \u1B82", 0x1B82}, {"btA", u"A/\u1B83", 0x1B83},
            {"btI", u"I/\u1B84", 0x1B84},      {"btU", u"U/\u1B85", 0x1B85},
            {"btAE", u"AE/\u1B86", 0x1B86},    {"btO", u"O/\u1B87", 0x1B87},
            {"btE", u"E/\u1B88", 0x1B88},      {"btEU", u"EU/\u1B89", 0x1B89},
            {"btKa", u"Ka/\u1B8A", 0x1B8A},    {"btQa", u"Qa/\u1B8B", 0x1B8B},
            {"btGa", u"Ga/\u1B8C", 0x1B8C},    {"btNga", u"Nga/\u1B8D", 0x1B8D},
            {"btCa", u"Ca/\u1B8E", 0x1B8E},    {"btJa", u"Ja/\u1B8F", 0x1B8F},
            {"btZa", u"Za/\u1B90", 0x1B90},    {"btNya", u"Nya/\u1B91", 0x1B91},
            {"btTa", u"Ta/\u1B92", 0x1B92},    {"btDa", u"Da/\u1B93", 0x1B93},
            {"btNa", u"Na/\u1B94", 0x1B94},    {"btPa", u"Pa/\u1B95", 0x1B95},
            {"btFa", u"Fa/\u1B96", 0x1B96},    {"btVa", u"Va/\u1B97", 0x1B97},
            {"btBa", u"Ba/\u1B98", 0x1B98},    {"btMa", u"Ma/\u1B99", 0x1B99},
            {"btYa", u"Ya/\u1B9A", 0x1B9A},    {"btRa", u"Ra/\u1B9B", 0x1B9B},
            {"btLa", u"La/\u1B9C", 0x1B9C},    {"btWa", u"Wa/\u1B9D", 0x1B9D},
            {"btSa", u"Sa/\u1B9E", 0x1B9E},    {"btXa", u"Xa/\u1B9F", 0x1B9F},
            {"btHa", u"Ha/\u1BA0", 0x1BA0},    {"btKal", u"Kal/ \u1BA1", 0x1BA1},
            {"btKra", u"Kra/ \u1BA2", 0x1BA2}, {"btiKu", u"iKu/ \u1BA3", 0x1BA3},
            {"btPI", u"PI/ \u1BA4", 0x1BA4},   {"btPU", u"PU/ \u1BA5", 0x1BA5},
            {"btPAE", u"PAE/ \u1BA6", 0x1BA6}, {"btPO", u"PO/ \u1BA7", 0x1BA7},
            {"btPE", u"PE/ \u1BA8", 0x1BA8},   {"btPEU", u"PEU/ \u1BA9", 0x1BA9},
            {"btEh", u"Eh/\u1BAA", 0x1BAA},    {"btKha", u"Kha/\u1BAE", 0x1BAE},
            {"btSya", u"Sya/\u1BAF", 0x1BAF},  {"btSap", u"0/\u1BB0", 0x1BB0},
            {"btHij", u"1/\u1BB1", 0x1BB1},    {"btDua", u"2/\u1BB2", 0x1BB2},
            {"btTil", u"3/\u1BB3", 0x1BB3},    {"btOpa", u"4/\u1BB4", 0x1BB4},
            {"btLim", u"5/\u1BB5", 0x1BB5},    {"btGen", u"6/\u1BB6", 0x1BB6},
            {"btTuj", u"7/\u1BB7", 0x1BB7},    {"btDal", u"8/\u1BB8", 0x1BB8},
            {"btSal", u"9/\u1BB9", 0x1BB9},    {"btSpasi", u"Spasi", 0x0020},
        };
        // A key added to the table without a row here, or the other way round, fails at once.
        QCOMPARE(std::size(rows), KeyCount);
        for (const Row& row : rows) {
            QTest::newRow(row.key) << row.key << QString::fromUtf16(row.caption) << row.unit;
        }
    }
    void pressSetsCaptionAndAppends() {
        QFETCH(QString, key);
        QFETCH(QString, caption);
        QFETCH(int, unit);
        // Through Text and SetText, as a plain text area has it, and through
        // Append, which is then all of the text a press may touch.
        FakeTextArea plain;
        // Both areas get the same press and must end with the same text; only the way there
        // differs.
        AppendingTextArea appending;
        for (FakeTextArea* area : std::initializer_list<FakeTextArea*>{&plain, &appending}) {
            FakeKeyPad keys(*area);
            // Some text must stand there first, to tell appending from replacing. It is set on the
            // field itself, so the write count stays at 0.
            area->text = QStringLiteral("ab");

            keys.Click(KeyNamed(key));

            QCOMPARE(keys.captions[KeyNamed(key)], caption);
            // Reads the field, not Text(), as a call would raise the read count checked below.
            QCOMPARE(area->text, QStringLiteral("ab") + QChar(unit));
        }
        // One press is one append of exactly one code unit: for btKa the list is just U+1B8A.
        QCOMPARE(appending.appended, QStringList(QString(QChar(unit))));
        QCOMPARE(appending.reads, 0);
        QCOMPARE(appending.writes, 0);
    }

    // Pressed twice, the space key adds two spaces and leaves its caption alone, where other keys
    // rewrite theirs on each press.
    void spaceKeyNeverWritesItsCaption() {
        FakeTextArea area;
        FakeKeyPad keys(area);
        keys.Click(Key::btSpasi);
        keys.Click(Key::btSpasi);
        QCOMPARE(keys.captionWrites, 0);
        QCOMPARE(area.text, QStringLiteral("  "));
    }

    void focusAndCaret_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QStringList>("calls");
        // The order matters: focus first, then the caret. 2147483647 is the largest int, a
        // position at or past the end of any text, so the press need not know the length.
        const QStringList moved{"focus", "caret 2147483647"};
        QTest::newRow("Ka ready") << "btKa" << true << moved;
        QTest::newRow("Spasi ready") << "btSpasi" << true << moved;
        QTest::newRow("Eh ready") << "btEh" << true << moved;
        QTest::newRow("Ka not ready") << "btKa" << false << QStringList();
        QTest::newRow("A ready") << "btA" << true << QStringList();
        QTest::newRow("A not ready") << "btA" << false << QStringList();
        QTest::newRow("I ready") << "btI" << true << QStringList();
        QTest::newRow("I not ready") << "btI" << false << QStringList();
    }
    void focusAndCaret() {
        QFETCH(QString, key);
        QFETCH(bool, ready);
        QFETCH(QStringList, calls);
        FakeTextArea area;
        FakeKeyPad keys(area);
        area.text = QStringLiteral("x");
        // Overrides the true set by the fake's constructor; this flag alone decides between the
        // two rows of a key.
        keys.FormReady = ready;

        keys.Click(KeyNamed(key));

        QCOMPARE(area.calls, calls);
    }

    // A press after CR LF appends on the new line, and a second press of the same key adds the
    // sign again. The caption is written both times with the same value, not extended.
    void repeatedPressesAppendEachTime() {
        FakeTextArea area;
        FakeKeyPad keys(area);
        area.text = QStringLiteral("line\r\n");
        keys.Click(Key::btKal);
        keys.Click(Key::btKal);
        QCOMPARE(area.text, QStringLiteral("line\r\n") + QChar(0x1BA1) + QChar(0x1BA1));
        QCOMPARE(keys.captions[Key::btKal], QStringLiteral("Kal/ ") + QChar(0x1BA1));
        QCOMPARE(keys.captionWrites, 2);
    }

    // The names are typed once, in the inventory, and the space's in the key
    // table; ICU's character data is the authority for both.
    void namesAreUnicodeNames_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        for (const aksara::Letter& letter : aksara::Inventory) {
            // The hex digits come out in lower case, so the row name is raised afterwards: 0x1b8a
            // gives "U+1B8A". A code below 0x1000 would be padded with spaces.
            const QString row = QStringLiteral("U+%1").arg(int(letter.code), 4, 16).toUpper();
            QTest::newRow(qPrintable(row)) << int(letter.code) << QString::fromLatin1(letter.name);
        }
        // The keys are checked as well, in rows called after the key, so a letter that has a key
        // is looked up twice: once for the inventory's name and once for the table's.
        for (const TKeyDef& def : KeyTable) {
            QTest::newRow(def.name) << int(def.codeUnit) << QString::fromLatin1(def.charName);
        }
    }
    void namesAreUnicodeNames() {
        QFETCH(int, code);
        QFETCH(QString, name);
        char icu[128];
        // Must start as U_ZERO_ERROR: ICU functions return without doing anything when handed a
        // failing status.
        UErrorCode error = U_ZERO_ERROR;
        const int32_t length = u_charName(UChar32(code), U_UNICODE_CHAR_NAME, icu, sizeof icu, &error);
        // A code point without a name gives length 0 and no error, so the length is checked too.
        QVERIFY2(U_SUCCESS(error) && length > 0, u_errorName(error));
        QCOMPARE(name, QString::fromLatin1(icu, length));
    }
};

// Starts only a core application, so the test runs where there is no display.
QTEST_GUILESS_MAIN(KeyboardTest)
#include "keyboard_test.moc"
