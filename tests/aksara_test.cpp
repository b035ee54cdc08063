// The script's rules without widgets: the published corpus both ways, random
// words converted, read back and typed key by key, the check's findings, and
// arbitrary input to every operation.

#include "aksara/at_caret.h"
#include "aksara/check.h"
#include "aksara/convert.h"
#include "aksara/inventory.h"
#include "aksara/lexicon.h"
#include "aksara/typing.h"
#include "aksara/word_edit.h"
#include "aksara_qt/aksara_qt.h"
#include "latin_spellings.h"
#include "text_io/utf.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

using namespace aksara;

namespace {

// Each item loses its first two characters, the "U+", and the rest is read as hexadecimal: "U+1B8A
// U+1BA4" gives two code units. fromUcs4 writes a surrogate pair for anything past the BMP.
QString FromCodePoints(const QString& spaced) {
    QString text;
    for (const QString& item : spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const char32_t c = item.mid(2).toUInt(nullptr, 16);
        text += QString::fromUcs4(&c, 1);
    }
    return text;
}

// Works by UTF-16 code unit, not by code point, so U+1F600 shows as "U+D83D U+DE00". The tests
// compare through it because a failure then names the marks and signs, which are hard to tell
// apart when drawn together.
QString CodePoints(const QString& text) {
    QStringList items;
    for (QChar c : text) {
        items << QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    }
    return items.join(QLatin1Char(' '));
}

// What the reading of typed Latin must be: lower case, é however it was spelt.
QString Normalized(QString latin) {
    // Lower case comes first, so that one replacement each is enough: "E`" becomes "e`" and then
    // "é", and a capital É becomes é with no replacement at all.
    latin = latin.toLower();
    latin.replace(QStringLiteral("e`"), QStringLiteral("é"));
    latin.replace(QStringLiteral("e\u0301"), QStringLiteral("é"));
    return latin;
}

// Types text key by key after `context`, as the live step would at the caret.
QString Typed(const QString& context, const QString& latin, QStringList* states = nullptr) {
    // The text holds the context and what was typed, and each key's edit works on its end. Typing
    // "ka" first adds the letter and its pamaaeh, then the "a" takes the pamaaeh off and adds
    // nothing. Keys go in one code unit at a time, so a character past the BMP arrives as two
    // surrogates, one after the other.
    QString text = context;
    for (QChar key : latin) {
        const Edit edit = TypeStep(text, key.unicode());
        // chop() with too large a count would quietly empty the text. The message returned instead
        // cannot match an expected script, so the comparison fails and shows both numbers.
        if (edit.remove > text.size()) {
            return QStringLiteral("<removed %1 of %2>").arg(edit.remove).arg(text.size());
        }
        text.chop(edit.remove);
        text += edit.insert;
        // One state is kept for each key, so states[i] is the script after i + 1 keys. The round
        // trip test relies on that when it compares it with latin.left(i + 1).
        if (states) {
            *states << text.mid(context.size());
        }
    }
    return text.mid(context.size());
}

QString RandomSyllable(QRandomGenerator& random) {
    // The spelling helpers take their randomness as a callable from n to a number in 0 to n - 1,
    // which keeps every word repeatable from the test's seed.
    auto below = [&](int n) { return random.bounded(n); };
    return QString::fromStdU16String(spellings::Syllable(below));
}

// Latin words of random syllables, with spaces, punctuation, bars and numbers between words.
QString RandomLatin(QRandomGenerator& random, bool messyCase) {
    static constexpr std::u16string_view between[] = {u" ", u"-", u", ", u"|", u"\r\n", u"'"};
    auto below = [&](int n) { return random.bounded(n); };
    std::u16string text = spellings::Sentence(below, between);
    if (messyCase) {
        spellings::MixCase(text, below, 3);
    }
    return QString::fromStdU16String(text);
}

// A long word, longer than the few syllables a key in the Latin mode looks
// at: syllables with now and then a number inside, or one long number.
QString RandomLongWord(QRandomGenerator& random) {
    QString text;
    // One word in five is a single number of 10 to 59 digits. The others have 10 to 69 parts,
    // where one part in twelve is a number from 0 to 999 and so puts bars in the middle of the
    // word.
    if (random.bounded(5) == 0) {
        for (int i = 10 + random.bounded(50); i > 0; --i) {
            text += QChar(u'0' + random.bounded(10));
        }
        return text;
    }
    for (int s = 10 + random.bounded(60); s > 0; --s) {
        text += random.bounded(12) == 0 ? QString::number(random.bounded(1000)) : RandomSyllable(random);
    }
    return text;
}

// The reading of script up to `at`; a bar that opens a number reads as nothing.
QString ReadingBefore(QStringView script, qsizetype at) {
    // Cut just after its opening bar, "|᮱᮷|" leaves a lone "|", which reads as a bar that was
    // typed. The digit that follows shows that it opens a number, so it is taken off the reading
    // and the place comes out as 0, not 1.
    QString reading = ToLatin(script.left(at));
    if (at < script.size() && reading.endsWith(QLatin1Char('|')) && Is(script[at].unicode(), Role::Digit)) {
        reading.chop(1);
    }
    return reading;
}

// A line of script and a caret as an index in code units, from 0 to the size of the text.
struct Line {
    QString text;
    qsizetype caret = 0;
};

// A key in the Latin mode at the caret of a line: the word edit, or the live step where there is none.
std::optional<Line> EditLine(const Line& line, WordAction action, char32_t key, qsizetype reach) {
    // At most `reach` code units either side are handed over, and each flag tells whether that
    // side was handed over whole. With a reach larger than the line both flags are true, which is
    // how a test gets the answer that sees everything.
    const QStringView before = QStringView(line.text).left(line.caret);
    const QStringView after = QStringView(line.text).mid(line.caret);
    const std::optional<WordEdit> edit = EditWord(before.right(reach), after.left(reach),
                                                  before.size() <= reach, after.size() <= reach, action, key);
    // No word edit gives no line here; the typing step is left to the tests that compare against
    // it.
    if (!edit) {
        return std::nullopt;
    }
    Line out = line;
    // from and to are signed offsets from the caret, and the new caret is counted from `from`.
    // With the caret at 5, from -2, to 1 and an edit caret of 3, three units from index 3 are
    // replaced and the caret goes to 6.
    out.text.replace(line.caret + edit->from, edit->to - edit->from, ToQString(edit->insert));
    out.caret = line.caret + edit->from + edit->caret;
    return out;
}

// Unlike a word edit, a KeyEdit gives its range as two counts outward from the caret, and its
// caret is counted from the start of what it inserts. Removing 2 before and 1 after a caret at 5,
// with an edit caret of 3, replaces the units from 3 up to 6 and leaves the caret at 6.
void Apply(Line& line, const KeyEdit& edit) {
    line.text.replace(line.caret - edit.removeBefore, edit.removeBefore + edit.removeAfter,
                      ToQString(edit.insert));
    // This must come after the replacement, which needs the old caret to find its start.
    line.caret += edit.caret - edit.removeBefore;
}

// A line written with ‸ where the caret stands.
Line Marked(const QString& marked) {
    // The mark's index becomes the caret, and taking the mark out closes the text up at that very
    // place: "ᮊᮥ‸ᮄᮀ" gives four code units and a caret of 2. The text must hold a mark, or the
    // caret would be -1.
    Line line{marked, marked.indexOf(u'‸')};
    line.text.remove(line.caret, 1);
    return line;
}
// The way back from a line to marked text. It inserts into a copy, so one comparison of strings
// checks the text and the caret together.
QString Marked(const Line& line) {
    return QString(line.text).insert(line.caret, u'‸');
}

// One step as the text area takes it in the Latin mode: "←" Left, "⇤" Home,
// "⌫" Backspace, "⌦" Delete, anything else a key typed. Where the core
// leaves Backspace or Delete to the caller, it takes one code unit.
void Press(Line& line, QChar step) {
    // The two moving steps also come out as Type here, so they have to be tested for before the
    // core is asked, or the arrows themselves would be typed.
    const WordAction action = step == u'⌫'   ? WordAction::Backspace
                              : step == u'⌦' ? WordAction::Delete
                                             : WordAction::Type;
    if (step == u'←') {
        line.caret = std::max<qsizetype>(line.caret - 1, 0);
        // Left passes over marks, so the caret never rests between a letter and its signs. In
        // "ᮊᮥᮄᮀ" one step from the end goes over ᮀ to 3 and on to 2, in front of ᮄ.
        while (line.caret > 0 && IsMark(line.text[line.caret].unicode())) {
            --line.caret;
        }
    } else if (step == u'⇤') {
        line.caret = 0;
    } else if (const std::optional<KeyEdit> edit =
                   KeyAtCaret(View(line.text).substr(0, std::size_t(line.caret)),
                              View(line.text).substr(std::size_t(line.caret)), true, true, action,
                              action == WordAction::Type ? step.unicode() : 0)) {
        Apply(line, *edit);
    } else if (action == WordAction::Backspace) {
        // Only a caret past the start has a unit to take. The caret moves first, so that the unit
        // removed is the one that stood before it.
        if (line.caret > 0) {
            line.text.remove(--line.caret, 1);
        }
    } else {
        // At the end of the text there is no unit at this index, and remove() leaves the string as
        // it is.
        line.text.remove(line.caret, 1);
    }
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with the same name and _data fills the
// table its rows are fetched from. The random tests seed their generator with MEROLIPA_SEED plus a
// number of their own. Without the variable the seed part is 0, so a run repeats exactly; setting
// it gives other texts, and the same value brings a failure back.
class AksaraTest : public QObject {
    Q_OBJECT

private slots:
    void corpusBothWays_data() {
        QTest::addColumn<QString>("latin");
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("readingOnly");
        QFile file(QStringLiteral(MEROLIPA_TEST_DATA "/aksara/corpus.tsv"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QStringList lines =
            QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The cells below are taken by index, so the header is compared in full: a column added or
        // moved fails here and not as a puzzling wrong conversion.
        QCOMPARE(lines.first(), QStringLiteral("latin\tcode_points\trules\tsource"));
        for (const QString& line : lines.mid(1)) {
            // Empty parts are kept here, unlike in the split into lines, so a row with an empty
            // cell still has its four.
            const QStringList cells = line.split(QLatin1Char('\t'));
            QCOMPARE(cells.size(), 4);
            QTest::newRow(qPrintable(cells[0]))
                << cells[0] << FromCodePoints(cells[1]) << cells[2].contains(QLatin1String("reading only"));
        }
        // The header counts as a line, so at least 40 rows are needed. A file cut short would
        // otherwise pass with the few rows left in it.
        QVERIFY(lines.size() > 40);
    }
    void corpusBothWays() {
        QFETCH(QString, latin);
        QFETCH(QString, script);
        QFETCH(bool, readingOnly);
        // Rows marked "reading only" have a script that is read as this Latin, but the Latin is
        // not expected to convert to it. Only the last comparison applies to them.
        if (!readingOnly) {
            QCOMPARE(CodePoints(ToAksara(latin)), CodePoints(script));
            QCOMPARE(Typed(QString(), latin), script);
        }
        QCOMPARE(ToLatin(script), latin.toLower());
    }

    // Other spellings of the same Latin, and Old Sundanese that is only read.
    void spellingsAndReadings_data() {
        QTest::addColumn<QString>("latin");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("reading");
        // Rows with an empty Latin are script that typing is not asked to produce; for these the
        // test checks the reading alone.
        auto row = [](const char* name, const QString& latin, const QString& script, const QString& reading) {
            QTest::newRow(name) << latin << script << reading;
        };
        row("é precomposed", QStringLiteral("sé"), QStringLiteral("\u1B9E\u1BA6"), QStringLiteral("sé"));
        row("é as e + acute", QStringLiteral("se\u0301"), QStringLiteral("\u1B9E\u1BA6"),
            QStringLiteral("sé"));
        row("é as e + backtick", QStringLiteral("se`"), QStringLiteral("\u1B9E\u1BA6"), QStringLiteral("sé"));
        row("É capital", QStringLiteral("\u00C9lmu"), QStringLiteral("\u1B86\u1B9C\u1BAA\u1B99\u1BA5"),
            QStringLiteral("élmu"));
        // A backtick is an accent only right after an e. After the a of "ka" it is ordinary text,
        // and it stays in both directions.
        row("backtick elsewhere passes", QStringLiteral("ka`"), QStringLiteral("\u1B8A`"),
            QStringLiteral("ka`"));
        // Neither consonant has a vowel after it, so each gets a pamaaeh of its own, and the
        // capital is lost in the reading.
        row("Rp: letters killed", QStringLiteral("Rp"), QStringLiteral("\u1B9B\u1BAA\u1B95\u1BAA"),
            QStringLiteral("rp"));
        row("karya: P1 cluster", QStringLiteral("karya"), QStringLiteral("\u1B8A\u1B9B\u1BA1"),
            QStringLiteral("karya"));
        row("khusyu", QStringLiteral("khusyu"), QStringLiteral("\u1BAE\u1BA5\u1BAF\u1BA5"),
            QStringLiteral("khusyu"));
        row("other scripts pass", QStringLiteral("Ωka 😀"), QStringLiteral("Ω\u1B8A 😀"),
            QStringLiteral("Ωka 😀"));
        // Each number brings its own pair of bars. Of the three bars in the middle the first
        // closes the 1, the second is the one that was typed, and the third opens the 2.
        row("bars kept away from digits", QStringLiteral("1|2"), QStringLiteral("|\u1BB1|||\u1BB2|"),
            QStringLiteral("1|2"));
        // What cannot be read in place is copied, so the reading shows it.
        row("sign with no letter", QString(), QStringLiteral("\u1B8A \u1BA4"), QStringLiteral("ka \u1BA4"));
        // The first sign is read with its letter as "ki". The second has nothing left to change,
        // so it is copied as script into the Latin and stays visible there.
        row("second vowel sign", QString(), QStringLiteral("\u1B8A\u1BA4\u1BA5"), QStringLiteral("ki\u1BA5"));
        row("pamaaeh twice", QString(), QStringLiteral("\u1B8A\u1BAA\u1BAA"), QStringLiteral("k\u1BAA"));
        row("final after pamaaeh", QString(), QStringLiteral("\u1B8A\u1BAA\u1B80"),
            QStringLiteral("k\u1B80"));
        row("two medials", QString(), QStringLiteral("\u1B8A\u1BA2\u1BA3\u1BA4"),
            QStringLiteral("kra\u1BA3\u1BA4"));
        row("vowel sign on a vowel letter", QString(), QStringLiteral("\u1B83\u1BA4\u1B80"),
            QStringLiteral("a\u1BA4\u1B80"));
        // The virama takes the vowel from the first letter, the next letter takes the joined ma,
        // and the vowel sign belongs to the whole stack: k, s, m, i.
        row("old: virama, pasangan ma", QString(), QStringLiteral("\u1B8A\u1BAB\u1B9E\u1BAC\u1BA4"),
            QStringLiteral("ksmi"));
        row("old: reu, leu, bha, final k, m", QString(),
            QStringLiteral("\u1BBB\u1B80\u1BBC\u1BBD\u1BBE\u1BBF"), QStringLiteral("reungleubhakm"));
    }
    void spellingsAndReadings() {
        QFETCH(QString, latin);
        QFETCH(QString, script);
        QFETCH(QString, reading);
        // An empty Latin means a row that is only read, so both conversion and typing are left out
        // for it.
        if (!latin.isEmpty()) {
            QCOMPARE(CodePoints(ToAksara(latin)), CodePoints(script));
            QCOMPARE(CodePoints(Typed(QString(), latin)), CodePoints(script));
        }
        QCOMPARE(ToLatin(script), reading);
    }

    // The Latin is composed (NFC) first: canonically equal input gives the
    // same script, and a letter that keeps a mark passes through as it came.
    void composedFirst_data() {
        QTest::addColumn<QString>("latin");
        QTest::addColumn<QString>("script");
        auto row = [](const char* name, const QString& latin, const QString& script) {
            QTest::newRow(name) << latin << script;
        };
        // The mark belongs to the u, and ü is no vowel of the rules. So "eu" is not found: the k
        // takes the sign for e alone, and u with its mark passes through.
        row("u + diaeresis as it came", QStringLiteral("keu\u0308"), QStringLiteral("\u1B8A\u1BA8u\u0308"));
        row("ü precomposed", QStringLiteral("ke\u00FC"), QStringLiteral("\u1B8A\u1BA8\u00FC"));
        row("E + acute", QStringLiteral("E\u0301lmu"), QStringLiteral("\u1B86\u1B9C\u1BAA\u1B99\u1BA5"));
        // Composition binds the dot below first, and e with a dot has no single letter with an
        // acute. The cluster is therefore not é but a foreign letter, and the s before it is left
        // without a vowel and takes a pamaaeh.
        row("acute after a mark that goes first", QStringLiteral("se\u0323\u0301"),
            QStringLiteral("\u1B9E\u1BAAe\u0323\u0301"));
        row("é and another acute", QStringLiteral("se\u0301\u0301"),
            QStringLiteral("\u1B9E\u1BAAe\u0301\u0301"));
        // The n with its tilde is another letter, so there is no "ng" here. The g starts a
        // syllable by itself and converts as plain "ga".
        row("n of ng with a tilde", QStringLiteral("n\u0303ga"), QStringLiteral("n\u0303\u1B8C"));
        // Here the g carries the mark. The n stands alone with a pamaaeh, the g passes through
        // with its dot, and the a, with no consonant before it, becomes a vowel letter.
        row("g of ng with a dot", QStringLiteral("ng\u0307a"), QStringLiteral("\u1B94\u1BAAg\u0307\u1B83"));
        // The mark takes two code units, so finding it needs the surrogate pair read as one
        // character. Missing it would convert the a and leave the mark on the script.
        row("mark from beyond the BMP", QStringLiteral("ka\U0001D167"),
            QStringLiteral("\u1B8A\u1BAAa\U0001D167"));
        row("mark after a space", QStringLiteral("ka \u0301"), QStringLiteral("\u1B8A \u0301"));
        // The first acute would make an é, but nineteen more follow it, so the whole cluster
        // passes as it came. The k after it must still convert, which shows that the run ends at
        // the right place.
        row("a long run of marks", QStringLiteral("e") + QString(20, QChar(0x0301)) + QStringLiteral("k"),
            QStringLiteral("e") + QString(20, QChar(0x0301)) + QStringLiteral("\u1B8A\u1BAA"));
    }
    void composedFirst() {
        QFETCH(QString, latin);
        QFETCH(QString, script);
        QCOMPARE(CodePoints(ToAksara(latin)), CodePoints(script));
        for (auto form : {QString::NormalizationForm_C, QString::NormalizationForm_D}) {
            // Both sides are composed before they are compared, because a letter that passes
            // through keeps the form it was given in. The decomposed input thus gives a decomposed
            // letter in the script, which is equivalent but not equal unit by unit.
            QCOMPARE(ToAksara(latin.normalized(form)).normalized(QString::NormalizationForm_C),
                     script.normalized(QString::NormalizationForm_C));
        }
    }

    // The rules compose Latin with a table of their own, not Qt's: it must
    // know the same marks, and a letter with one or two of them must convert
    // as Qt's composed form of it does.
    void compositionAgreesWithQt() {
        std::vector<char32_t> marks;
        // Goes through every code point once, so a mark missing from the table, or one too many in
        // it, fails at that very character. The marks found on the way are what the clusters below
        // are built from.
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            QCOMPARE(IsCombining(c), QChar::combiningClass(c) != 0);
            if (QChar::combiningClass(c) != 0) {
                marks.push_back(c);
            }
        }
        // Qt's way: composed, a letter and its marks are one letter of the
        // alphabet, or pass through as they came.
        auto expected = [](const QString& cluster) {
            const QString composed = cluster.normalized(QString::NormalizationForm_C);
            // A cluster converts only if it composes to one code unit that, folded, is a unit of
            // the alphabet: E with an acute does, k with an acute does not. Anything else is
            // expected back exactly as given, not in its composed form.
            return composed.size() == 1 && UnitOf(Fold(composed[0].unicode())) ? ToAksara(composed) : cluster;
        };
        QRandomGenerator random(qEnvironmentVariableIntValue("MEROLIPA_SEED") + 13);
        for (const QChar base : QStringLiteral("aeiouEkgnyAZ\u00E9\u00C9")) {
            for (const char32_t mark : marks) {
                // Pairing every mark with every other would be far too many clusters, so each mark
                // gets one random partner for each base letter.
                const char32_t other = marks[random.bounded(int(marks.size()))];
                // The mark alone, then the pair in both orders. The order matters because marks of
                // different classes are sorted before they compose, while marks of one class keep
                // the order they came in.
                for (const QString& cluster :
                     {QString(base) + QString::fromUcs4(&mark, 1),
                      QString(base) + QString::fromUcs4(&mark, 1) + QString::fromUcs4(&other, 1),
                      QString(base) + QString::fromUcs4(&other, 1) + QString::fromUcs4(&mark, 1)}) {
                    // The message is put together only when the two differ, as this comparison
                    // runs for each mark on each base letter.
                    if (ToAksara(cluster) != expected(cluster)) {
                        QFAIL(qPrintable(CodePoints(cluster) + QStringLiteral(": ") +
                                         CodePoints(ToAksara(cluster)) + QStringLiteral(" against ") +
                                         CodePoints(expected(cluster))));
                    }
                }
            }
        }
    }

    // A long line comes in pieces of any size: converting each as far as it
    // decides and giving the rest again gives what converting it whole gives
    // (which goes in pieces of 4096 code units itself),
    // and what is left over stays within a few dozen code units.
    void piecesConvertAsTheWhole() {
        QRandomGenerator random(qEnvironmentVariableIntValue("MEROLIPA_SEED") + 13);
        // Pieces that are awkward to cut: numbers and runs of marks as long as a piece or longer,
        // a letter parted from its accent, a surrogate pair, signs with no letter, and numbers
        // already in their bars.
        const QString oddities[] = {
            QString(300, QLatin1Char('7')),   QStringLiteral("e") + QString(40, QChar(0x0301)),
            QStringLiteral("e\u0301"),        QStringLiteral("u\u0308"),
            QStringLiteral("\U0001F600"),     QString(50, QChar(0x1BA4)),
            QStringLiteral("|\u1BB1\u1BB2|"), QString(300, QChar(0x1BB1))};
        for (int round = 0; round < 300; ++round) {
            QString text;
            // Some longer than a piece of the whole text's own conversion.
            while (text.size() < (round % 10 ? 2000 : 9000)) {
                text += random.bounded(4) ? RandomLatin(random, true) : oddities[random.bounded(8)];
                // About half the turns also add script, so that the reading has something to read
                // and the conversion meets script among its Latin.
                if (random.bounded(2)) {
                    text += ToAksara(RandomLatin(random, false));
                }
            }
            for (bool reading : {false, true}) {
                const QString whole = reading ? ToLatin(text) : ToAksara(text);
                QString pending;
                std::u16string out;
                // The same variable goes into every call for this text, so what one piece leaves
                // in it is there for the next. A number of 300 digits is cut by many pieces and
                // still has to come out with one pair of bars.
                bool number = false;
                for (qsizetype at = 0; at <= text.size();) {
                    // A piece is 1 to 300 code units, or what is left of the text if that is less.
                    const qsizetype piece = std::min(text.size() - at, qsizetype(1 + random.bounded(300)));
                    pending += text.sliced(at, piece);
                    at += piece;
                    const bool last = at == text.size();
                    // The return value is how many units of `pending` were decided. The output for
                    // them is added to `out`, and the rest waits for the next piece, since what
                    // follows may still change it: an e at the end may yet get its acute.
                    const qsizetype taken = reading ? ToLatin(View(pending), last, out)
                                                    : ToAksara(View(pending), last, number, out);
                    pending.remove(0, taken);
                    // The last call must take everything. Before it a remainder is allowed, but a
                    // bounded one, even inside a run of 300 digits, so that a caller reading a
                    // stream never has to hold much.
                    QVERIFY2(pending.size() <= (last ? 0 : 64), qPrintable(QString::number(pending.size())));
                    if (last) {
                        break;
                    }
                }
                QCOMPARE(CodePoints(ToQString(out)), CodePoints(whole));
            }
        }
    }

    // Straight into UTF-8, where a word met before is copied from a cache, a
    // text converts as it does to UTF-16, whole or in pieces of any size:
    // the same words in other cases, and next to what would join them to
    // their neighbours (a backtick, an acute, a mark, a digit, é), as the
    // cache outlives each call. The reading back, straight into UTF-8 too.
    void utf8OutputIsTheSameText() {
        QRandomGenerator random(qEnvironmentVariableIntValue("MEROLIPA_SEED") + 5);
        // The list has one word in several cases, words with é, single letters and clusters, and
        // words of twelve and thirteen letters, so that neighbours in length are both met.
        const QStringList words = {QStringLiteral("kuring"),       QStringLiteral("Kuring"),
                                   QStringLiteral("KURING"),       QStringLiteral("ngaran"),
                                   QStringLiteral("karya"),        QStringLiteral("euweuh"),
                                   QStringLiteral("nyanyi"),       QStringLiteral("e"),
                                   QStringLiteral("ng"),           QStringLiteral("hh"),
                                   QStringLiteral("abcdefghijkl"), QStringLiteral("abcdefghijklm"),
                                   QStringLiteral("kakakakakaka"), QStringLiteral("ktktktktktkt"),
                                   QStringLiteral("éta"),          QStringLiteral("ÉTA"),
                                   QStringLiteral("kadé"),         QStringLiteral("eéeu")};
        const QStringList joins = {QStringLiteral(" "), QStringLiteral(", "), QStringLiteral("`"),
                                   QStringLiteral("́"),  QStringLiteral("̈"),   QStringLiteral("7"),
                                   QStringLiteral("é"), QStringLiteral("-"),  QStringLiteral("\r\n"),
                                   QString(),           QStringLiteral("😀 ")};
        auto pick = [&](const QStringList& list) { return list[random.bounded(int(list.size()))]; };
        for (int round = 0; round < 3000; ++round) {
            QString text;
            // A text has 1 to 40 parts. Seven in eight are a listed word with something joined to
            // it, and as the words are few they soon come again in the same text and in later
            // rounds.
            for (int i = random.bounded(40); i >= 0; --i) {
                text += random.bounded(8) ? pick(words) + pick(joins) : RandomLatin(random, true);
            }
            const QString script = ToAksara(text);
            std::string whole;
            bool number = false;
            ToAksara(View(text), true, number, whole);
            QCOMPARE(QString::fromStdString(whole), script);

            std::string pieces, reading;
            QString pending, scriptPending;
            bool pieceNumber = false;
            for (qsizetype at = 0, scriptAt = 0;;) {
                // The Latin is cut after 1 to 200 units at any place, also between a letter and
                // its accent or inside a pair of surrogates.
                const qsizetype n = std::min(text.size() - at, qsizetype(1 + random.bounded(200)));
                pending += text.sliced(at, n);
                at += n;
                const bool last = at == text.size();
                // The caller must give room for the worst case. One unit of Latin gives at most
                // three of script, and each of those takes up to three bytes of UTF-8, hence nine
                // for each unit, with Utf8Spare on top.
                std::vector<unsigned char> room(9 * std::size_t(pending.size()) + Utf8Spare);
                std::size_t written = 0;
                pending.remove(0, ToAksara(View(pending), last, pieceNumber, room.data(), written));
                // `written` is the count for this call alone. The second call below uses the same
                // variable, and in both cases the bytes are taken from the start of `room`.
                pieces.append(reinterpret_cast<const char*>(room.data()), written);

                // The script is fed at the pace of the Latin, but its length is another. If it is
                // longer, the last turn hands over all that is left; if it is shorter, it ends
                // early and the later turns give an empty piece marked as last.
                const qsizetype m = last ? script.size() - scriptAt : std::min(script.size() - scriptAt, n);
                scriptPending += script.sliced(scriptAt, m);
                scriptAt += m;
                const bool scriptLast = scriptAt == script.size();
                // Reading needs less room than converting: three bytes for each unit of script,
                // and the spare. The vector is filled anew, so no bytes of the conversion remain
                // in it.
                room.assign(3 * std::size_t(scriptPending.size()) + Utf8Spare, 0);
                scriptPending.remove(0, ToLatin(View(scriptPending), scriptLast, room.data(), written));
                reading.append(reinterpret_cast<const char*>(room.data()), written);
                if (last) {
                    // After the last pieces nothing may wait, or the end of the text would be
                    // missing from the output.
                    QVERIFY(pending.isEmpty() && scriptPending.isEmpty());
                    break;
                }
            }
            QCOMPARE(QString::fromStdString(pieces), script);
            QCOMPARE(QString::fromStdString(reading), ToLatin(script));
        }
    }

    // A word of letters before ASCII is converted once and then copied from
    // the word cache; before a character past ASCII it goes through the
    // syllable rules every time. Both give the same, for words the cache
    // keeps and words it does not, met first and met again, with and
    // without sixteen code units after them, and for words that share their
    // first eight letters.
    void cachedWordsConvertAsTheRulesDo() {
        // The words vary in length around eight, twelve and sixteen letters, and some share their
        // beginning: "kuringkuring" and "kuringkudaan" differ only after the first eight, and
        // "kuringkudaa" is the second without its end. A lookup that compared too little would
        // give one word the script of another.
        const QStringList words = {QStringLiteral("a"),
                                   QStringLiteral("ka"),
                                   QStringLiteral("kuring"),
                                   QStringLiteral("KURING"),
                                   QStringLiteral("Kuring"),
                                   QStringLiteral("ngaran"),
                                   QStringLiteral("nyanyi"),
                                   QStringLiteral("khas"),
                                   QStringLiteral("syarat"),
                                   QStringLiteral("euweuh"),
                                   QStringLiteral("karya"),
                                   QStringLiteral("langlayangan"),
                                   QStringLiteral("iklim"),
                                   QStringLiteral("hh"),
                                   QStringLiteral("ngng"),
                                   QStringLiteral("e`ta"),
                                   QStringLiteral("éta"),
                                   QStringLiteral("ÉTA"),
                                   QStringLiteral("kadé"),
                                   QStringLiteral("ke\u0301ra"),
                                   QStringLiteral("eta"),
                                   QStringLiteral("éééééééé"),
                                   QStringLiteral("kéékéékéékéé"),
                                   QStringLiteral("kuringkuring"),
                                   QStringLiteral("kuringkudaan"),
                                   QStringLiteral("kuringkudaa"),
                                   QStringLiteral("abcdefghijklmno"),
                                   QStringLiteral("abcdefghijklmnop"),
                                   QStringLiteral("abcdefghijklmnopq"),
                                   QStringLiteral("kkkkkkkkkkkkkkk"),
                                   QStringLiteral("ktktktktktktktk"),
                                   QStringLiteral("ngngngngngngngng")};
        // Twenty code units, enough that even the last word has sixteen after it. With the empty
        // tail the same word ends the text.
        const QString far = QStringLiteral(". . . . . . . . . . ");
        for (const QString& tail : {QString(), far}) {
            for (const QString& word : words) {
                // No-break spaces keep every word from the cache.
                const QString text = word + u' ' + word + QStringLiteral(", ") + word + tail;
                QString alone = word + u'\u00A0' + word + QStringLiteral(",\u00A0") + word + tail;
                const QString cached = ToAksara(text);
                // The no-break spaces pass through the conversion, so turning them back into
                // spaces afterwards leaves only differences in the words themselves.
                QCOMPARE(cached, ToAksara(alone).replace(u'\u00A0', u' '));
                std::string utf8;
                bool number = false;
                // The same text goes straight to UTF-8 as well, so that the two kinds of output
                // are held to one result.
                ToAksara(View(text), true, number, utf8);
                QCOMPARE(QString::fromStdString(utf8), cached);
            }
        }
    }

    // Random words: converted and read back unchanged; typed key by key they
    // give the batch result, every state on the way reads as what was typed,
    // and nothing made is ill-formed.
    void randomWordsRoundTripAndTypeAsConverted() {
        QRandomGenerator random(qEnvironmentVariableIntValue("MEROLIPA_SEED") + 20261215);
        // Typing after earlier text must not reach into it.
        const QString contexts[] = {QString(), QStringLiteral("\u1B8A\u1BAA "),
                                    QStringLiteral("x|\u1BB1|\n")};
        for (int round = 0; round < 20000; ++round) {
            const QString latin = RandomLatin(random, round % 2 == 1);
            // The Latin may be in mixed case and the script knows no case, so what is read back is
            // compared with the normalized text and not with the text itself.
            const QString script = ToAksara(latin);
            QCOMPARE(ToLatin(script), Normalized(latin));
            // A bar typed as it is belongs to no number, and the check says so.
            for (const Finding& finding : Check(script)) {
                // These three kinds of finding can come from a bar that was in the Latin, and they
                // are let through only when it had one. Any other finding, or one of these without
                // a typed bar, means that the conversion made something ill-formed.
                const bool bar = finding.problem == Problem::StrayBar ||
                                 finding.problem == Problem::EmptyBars ||
                                 finding.problem == Problem::SplitNumber;
                if (!bar || !latin.contains(QLatin1Char('|'))) {
                    QFAIL(qPrintable(latin + QStringLiteral(": ") + Explain(finding)));
                }
            }

            QStringList states;
            // The context changes every three rounds and the case every two, so all six
            // combinations come up.
            const QString& context = contexts[round % 3];
            QCOMPARE(CodePoints(Typed(context, latin, &states)), CodePoints(script));
            // Every state has to read as just the keys typed so far, not only the final one. For
            // "se`" the state after two keys reads "se" and the one after three reads "sé".
            for (int i = 0; i < states.size(); ++i) {
                QCOMPARE(ToLatin(states[i]), Normalized(latin.left(i + 1)));
            }
        }
    }

    // The Latin mode's edit inside a word: a key, Backspace or Delete at any
    // place gives what converting the edited reading of the whole line gives,
    // looking only at a few syllables either side; typing at a word's end
    // gives what the live step gives; a caret inside a syllable is left to
    // the live step.
    void latinEditsGiveTheWholeConversion() {
        QRandomGenerator random(qEnvironmentVariableIntValue("MEROLIPA_SEED") + 18);
        const QString keys = QString::fromStdU16String(std::u16string(spellings::LatinKeys));
        int edits = 0, cut = 0;
        for (int round = 0; round < 20000; ++round) {
            const QString latin = round % 3 == 0
                                      ? QStringLiteral("ka ") + RandomLongWord(random) + QStringLiteral(", ")
                                      : RandomLatin(random, round % 2 == 1);
            const QString script = ToAksara(latin);
            const QString whole = ToLatin(script);
            // Everything below compares with the conversion of an edited reading. That is fair
            // only if converting the unedited reading gives back the same script, so this is
            // settled first.
            QCOMPARE(CodePoints(ToAksara(whole)), CodePoints(script));
            // A random caret in a random line.
            const qsizetype at = random.bounded(int(script.size()) + 1);
            // Position 0 is handled apart, because lastIndexOf takes a start of -1 as the last
            // character and would search the whole text. In "ᮊ\r\nᮊ" a caret at 3 finds the line
            // feed at 2 and the line starts at 3.
            const qsizetype lineStart = at == 0 ? 0 : script.lastIndexOf(QLatin1Char('\n'), at - 1) + 1;
            qsizetype lineEnd = script.indexOf(QLatin1Char('\r'), lineStart);
            lineEnd = lineEnd < 0 ? script.size() : lineEnd;
            // With the caret at 2 in that same text, the line would start at 0 and end at 1, in
            // front of the caret. No line holds such a caret, so the round is dropped.
            if (at > lineEnd) {
                continue; // between CR and LF
            }
            const Line line{script.mid(lineStart, lineEnd - lineStart), at - lineStart};
            // Three rounds in five type a key, one is Backspace and one is Delete.
            const int kind = random.bounded(5);
            const WordAction action = kind == 0   ? WordAction::Backspace
                                      : kind == 1 ? WordAction::Delete
                                                  : WordAction::Type;
            const char16_t key = keys[random.bounded(int(keys.size()))].unicode();
            const QString context =
                QStringLiteral("%1 at %2 of %3")
                    .arg(QString::number(int(action)), QString::number(line.caret), ToLatin(line.text));

            const std::optional<Line> edited = EditLine(line, action, key, WordReach);
            // A reach one longer than the line covers both sides whole, so this is the answer with
            // nothing hidden. The edit made through the narrow window must agree with it in
            // whether it acts, in its text and in its caret.
            const std::optional<Line> seeingAll = EditLine(line, action, key, line.text.size() + 1);
            QVERIFY2(edited.has_value() == seeingAll.has_value(), qPrintable(context));
            const QString reading = ToLatin(line.text);
            // The same caret counted in Latin letters. It is the place at which the reading is
            // edited by hand further down.
            const qsizetype place = ReadingBefore(line.text, line.caret).size();
            // A mark right after the caret means that the caret stands between a letter and its
            // signs, where no Latin place corresponds to it and no word edit is expected.
            const bool inSyllable = line.caret < line.text.size() && IsMark(line.text[line.caret].unicode());
            // Typing always edits outside a syllable. Backspace needs a Latin letter before the
            // caret and Delete one after it, anywhere in the line.
            const bool expected = !inSyllable && (action == WordAction::Type        ? true
                                                  : action == WordAction::Backspace ? place > 0
                                                                                    : place < reading.size());
            QVERIFY2(edited.has_value() == expected, qPrintable(context));
            if (!edited) {
                continue;
            }
            ++edits;
            // Counts the edits where the window hid some of the line on at least one side, since
            // only those say anything about the reach.
            cut += line.caret > WordReach || line.text.size() - line.caret > WordReach;
            QCOMPARE(CodePoints(edited->text), CodePoints(seeingAll->text));
            QCOMPARE(edited->caret, seeingAll->caret);
            QString wanted = reading;
            qsizetype wantedPlace = place;
            if (action == WordAction::Type) {
                wanted.insert(wantedPlace++, QChar(key));
                // The accent joins the letter before it, so the place may not move on: typing `
                // after "se" makes "se`", three units, which normalize to the two of "sé".
                wantedPlace = Normalized(wanted.left(wantedPlace)).size(); // e` is one letter, é
            } else if (action == WordAction::Backspace) {
                // The place moves back first and then the letter there goes. It cannot fall below
                // 0, because an edit was expected only with a letter before the caret.
                wanted.remove(--wantedPlace, 1);
            } else {
                wanted.remove(wantedPlace, 1);
            }
            QVERIFY2(CodePoints(edited->text) == CodePoints(ToAksara(wanted)), qPrintable(context));
            // The caret stands after what was typed, or where a letter went.
            QVERIFY(edited->caret >= 0 && edited->caret <= edited->text.size());
            // Typing between an opening bar and its first digit would look like typing before the
            // number while being inside it, so the caret must not come to rest there. The tests
            // for either end come first and keep both indexes within the text.
            QVERIFY2(edited->caret == 0 || edited->caret == edited->text.size() ||
                         !(edited->text[edited->caret - 1] == Bar &&
                           Is(edited->text[edited->caret].unicode(), Role::Digit)),
                     qPrintable(context + QStringLiteral(": the caret between a bar and its number")));
            const QString newReading = ToLatin(edited->text);
            const QString readingBefore = ReadingBefore(edited->text, edited->caret);
            // What stands before the caret must be the start of the new reading. A caret that cut
            // a syllable in two would read differently, for instance as "ka" where the line says
            // "ki".
            QVERIFY2(newReading.startsWith(readingBefore), qPrintable(context));
            // The caret can only rest between syllables, so it may miss the exact Latin place:
            // after typing it stands at that place or later, after a deletion at it or earlier.
            // Taking the u out of "kuring" leaves "kring", and the caret goes to 0 because k and r
            // now share one letter.
            QVERIFY2(action == WordAction::Type ? readingBefore.size() >= wantedPlace
                                                : readingBefore.size() <= wantedPlace,
                     qPrintable(context));

            // A word ends at the end of the line or before anything that is neither script nor a
            // bar, such as a space or a comma.
            const bool wordEnd = line.caret == line.text.size() ||
                                 !(InBlock(line.text[line.caret].unicode()) || line.text[line.caret] == Bar);
            if (action == WordAction::Type && wordEnd) {
                // At the end of a word both ways of typing apply and must not differ. The step
                // sees only what stands before the caret, replaces the last step.remove units of
                // it, and leaves the caret after its insertion.
                const Edit step = TypeStep(QStringView(line.text).left(line.caret), key);
                QString today = line.text;
                today.replace(line.caret - step.remove, step.remove, ToQString(step.insert));
                QVERIFY2(CodePoints(edited->text) == CodePoints(today), qPrintable(context));
                QCOMPARE(edited->caret, line.caret - step.remove + qsizetype(step.insert.size()));
            }
        }
        // Enough of them acted, and in words longer than they looked at.
        QVERIFY(edits > 10000);
        // Without this the test could pass with lines so short that the window always showed them
        // whole.
        QVERIFY(cut > 1000);
    }

    // Lines with few letters near the caret: a window of WordReach either
    // side of it gives the edit the whole line gives, or none where the
    // whole line gives none.
    void latinEditsNeedNoMoreThanTheirReach_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("edits");
        // Bars and loose signs give the window many code units that hold no syllable. A rule that
        // looks for a few syllables either side has to stop somewhere among them.
        const QString bars(70, QLatin1Char('|'));
        const QString signs(70, QChar(0x1BA4));
        const int type = int(WordAction::Type), backspace = int(WordAction::Backspace),
                  del = int(WordAction::Delete);
        // One letter and seventy bars make 71 code units, so a caret of 71 is the end of the line.
        QTest::newRow("ka, 70 bars, a typed") << QStringLiteral("ᮊ") + bars << 71 << type << "a" << true;
        QTest::newRow("ka, 70 bars, Backspace")
            << QStringLiteral("ᮊ") + bars << 71 << backspace << "" << true;
        QTest::newRow("70 bars, ka, Delete at the start")
            << bars + QStringLiteral("ᮊ") << 0 << del << "" << true;
        // A caret of 36 stands after the letter and 35 bars, with 35 more bars and the other
        // letter after it.
        QTest::newRow("70 bars around the caret, a typed")
            << QStringLiteral("ᮊ") + bars + QStringLiteral("ᮊ") << 36 << type << "a" << true;
        // The caret is in front of the bar that opens the number, so the 5 has to be told from the
        // digits behind that bar.
        QTest::newRow("70 bars, then a number") << bars + QStringLiteral("|᮱᮲|") << 70 << type << "5" << true;
        // A vowel letter takes no vowel sign, so this is not a text the rules would write, and no
        // edit is expected however much of the line is seen.
        QTest::newRow("a and 70 vowel signs, k typed")
            << QStringLiteral("ᮃ") + signs << 71 << type << "k" << false;
        QTest::newRow("a and 70 vowel signs, Backspace")
            << QStringLiteral("ᮃ") + signs << 71 << backspace << "" << false;
        // The caret is after the last sign and before the letter. The signs lie behind a Delete
        // that goes forward, and still they keep the word from being edited.
        QTest::newRow("70 vowel signs, then ka, Delete at the start")
            << QStringLiteral("ᮃ") + signs + QStringLiteral("ᮊ") << 71 << del << "" << false;
    }
    void latinEditsNeedNoMoreThanTheirReach() {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, action);
        QFETCH(QString, key);
        QFETCH(bool, edits);
        const Line line{text, caret};
        const char32_t typed = key.isEmpty() ? 0 : key[0].unicode();
        const std::optional<Line> edited = EditLine(line, WordAction(action), typed, WordReach);
        const std::optional<Line> seeingAll = EditLine(line, WordAction(action), typed, text.size() + 1);
        // The answer that sees the whole line is checked against the table first. Otherwise two
        // wrong answers that agree would pass.
        QCOMPARE(seeingAll.has_value(), edits);
        QCOMPARE(edited.has_value(), seeingAll.has_value());
        if (edited) {
            QCOMPARE(CodePoints(edited->text), CodePoints(seeingAll->text));
            QCOMPARE(edited->caret, seeingAll->caret);
            const QString reading = ToLatin(text);
            // What an edit leaves must be as the rules write it: converting its own reading gives
            // it back unchanged.
            QCOMPARE(CodePoints(edited->text), CodePoints(ToAksara(ToLatin(edited->text))));
            // An edit that was reported but changed nothing in the Latin would pass the
            // comparisons above, so the reading has to differ from the old one.
            QVERIFY(reading != ToLatin(edited->text));
        }
    }

    // Typos fixed with real keys in the Latin mode give what typing the
    // corrected word gives; script the reading cannot read is left alone.
    void latinEditsFixTypos_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("caret");
        // ← Left, ⇤ Home, ⌫ Backspace, ⌦ Delete.
        QTest::newRow("kuing ← r: kuring") << QString() << "kuing←r" << QStringLiteral("ᮊᮥᮛᮤᮀ") << 5;
        // Backspace takes back only the i and leaves k with its pamaaeh. The u then goes onto that
        // k as a sign.
        QTest::newRow("ki ⌫ u: ku") << QString() << "ki⌫u" << QStringLiteral("ᮊᮥ") << 2;
        // Left from the end of "|᮲᮰᮱᮱|" stands before the closing bar. The 5 still joins the
        // number, and the caret lands after the bar, at 7.
        QTest::newRow("2011 ← 5: 20115") << QString() << "2011←5" << QStringLiteral("|᮲᮰᮱᮱᮵|") << 7;
        // Two steps left put the caret between the last two digits. The 5 goes in there with no
        // bars of its own, and the caret stands right after it, at 5.
        QTest::newRow("2011 ← ← 5: 20151") << QString() << "2011←←5" << QStringLiteral("|᮲᮰᮱᮵᮱|") << 5;
        // From the start of the line the 5 goes in behind the opening bar, so the caret moves from
        // 0 to 2, past the bar and the digit.
        QTest::newRow("2011 ⇤ 5: 52011") << QString() << "2011⇤5" << QStringLiteral("|᮵᮲᮰᮱᮱|") << 2;
        QTest::newRow("17 ⌫ 5: 15") << QString() << "17⌫5" << QStringLiteral("|᮱᮵|") << 4;
        // The letter without a sign would read "ka", a vowel nobody typed, so a pamaaeh takes the
        // place of the i.
        QTest::newRow("ki ⌫: k, not ka") << QString() << "ki⌫" << QStringLiteral("ᮊ᮪") << 2;
        QTest::newRow("kuring ⇤ ⌦: uring") << QString() << "kuring⇤⌦" << QStringLiteral("ᮅᮛᮤᮀ") << 0;
        // Left puts the caret between the space and the second letter. Backspace takes the space,
        // and the two words become one with the caret at the seam.
        QTest::newRow("ka ka, ⌫ at the second: kaka") << QString() << "ka ka←⌫" << QStringLiteral("ᮊᮊ") << 1;
        // The word cannot be edited by its reading, so the i goes in by the typing step. The ᮊ
        // before it already has its vowel, and the i becomes a letter of its own.
        QTest::newRow("reu of old: the word is left alone")
            << QStringLiteral("ᮊᮻ") << "←i" << QStringLiteral("ᮊᮄᮻ") << 2;
        // The new e comes to stand right before a backtick. If the two were read together they
        // would make é and the backtick would vanish from the text.
        QTest::newRow("e before a backtick of the text: the backtick stays")
            << QStringLiteral("\u3000`") << "←e" << QStringLiteral("\u3000\u1B88`") << 2;
        // This reads "nga", which the rules write with the one letter for ng, so the word is not
        // theirs to edit. Backspace takes a single code unit, the last letter, and leaves n with
        // its pamaaeh.
        QTest::newRow("na + pamaaeh + ga: not as the rules write it")
            << QStringLiteral("ᮔ᮪ᮌ") << "⌫" << QStringLiteral("ᮔ᮪") << 2;
    }
    void latinEditsFixTypos() {
        QFETCH(QString, start);
        QFETCH(QString, steps);
        QFETCH(QString, result);
        QFETCH(int, caret);
        // Each row begins with the caret at the end of its starting text, and the steps move it
        // from there.
        Line line{start, start.size()};
        for (QChar step : steps) {
            Press(line, step);
        }
        QCOMPARE(CodePoints(line.text), CodePoints(result));
        QCOMPARE(line.caret, qsizetype(caret));
    }

    // The live step only ever looks at the end of the word.
    void typingLooksOnlyAtTheWord_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("remove");
        QTest::addColumn<QString>("insert");
        QTest::newRow("k: letter and pamaaeh") << QString() << "k" << 0 << QStringLiteral("\u1B8A\u1BAA");
        // The letter already means "ka", so the vowel only has to take the pamaaeh away and
        // inserts nothing.
        QTest::newRow("a on k: pamaaeh goes") << QStringLiteral("\u1B8A\u1BAA") << "a" << 1 << QString();
        // Three units go: the pamaaeh of the k, the letter la and its pamaaeh. The l comes back as
        // a medial sign on the k, and the vowel sign follows it.
        QTest::newRow("i on kl: medial and sign")
            << QStringLiteral("\u1B8A\u1BAA\u1B9C\u1BAA") << "i" << 3 << QStringLiteral("\u1BA3\u1BA4");
        // The n with its pamaaeh turns out to be the start of "ng" after a vowel, so both units
        // are replaced by the one sign for it.
        QTest::newRow("g after na: panyecek")
            << QStringLiteral("\u1B8A\u1B94\u1BAA") << "g" << 2 << QStringLiteral("\u1B80");
        // The closing bar is taken off and put back after the new digit. The opening bar and the
        // digits before are not touched, so the length of the number does not matter.
        QTest::newRow("digit inside its bars")
            << QStringLiteral("|\u1BB1|") << "7" << 1 << QStringLiteral("\u1BB7|");
        QTest::newRow("capital as small") << QString() << "K" << 0 << QStringLiteral("\u1B8A\u1BAA");
        QTest::newRow("space passes") << QStringLiteral("\u1B8A") << " " << 0 << QStringLiteral(" ");
        // The space ends the word, so the vowel finds no consonant to sit on, although there is a
        // letter just before the space.
        QTest::newRow("vowel after space is a letter")
            << QStringLiteral("\u1B8A ") << "i" << 0 << QStringLiteral("\u1B84");
    }
    void typingLooksOnlyAtTheWord() {
        QFETCH(QString, before);
        QFETCH(QString, key);
        QFETCH(int, remove);
        QFETCH(QString, insert);
        // The same edit after a megabyte of other text.
        for (const QString& text : {before, QString(1 << 20, QChar(0x1B8A)) + QLatin1Char(' ') + before}) {
            const Edit edit = TypeStep(text, key[0].unicode());
            // The count and the inserted text must be the same for the short and the long text,
            // which they are only if the step works from the end.
            QCOMPARE(edit.remove, std::ptrdiff_t(remove));
            QCOMPARE(CodePoints(ToQString(edit.insert)), CodePoints(insert));
        }
    }

    // What a key does at the caret, as every surface asks it: the word's
    // reading edited, else a typing step; a line break goes in as it is and
    // ends the line the rules look at; Backspace outside a word is the caller's.
    void keyAtCaret_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("result"); // empty: no edit
        QTest::addColumn<bool>("word");
        const int type = int(WordAction::Type), backspace = int(WordAction::Backspace),
                  del = int(WordAction::Delete);
        // The caret is between "ku" and "ing". With the r the i stops being a letter of its own
        // and becomes a sign, so script after the caret changes too, and the caret goes to the end
        // of the new syllable.
        QTest::newRow("r in kuing: kuring") << "ᮊᮥ‸ᮄᮀ" << type << "r"
                                            << "ᮊᮥᮛᮤᮀ‸" << true;
        QTest::newRow("a after k: ka") << "ᮊ᮪‸" << type << "a"
                                       << "ᮊ‸" << true;
        // The old letter keeps the word from being edited by its reading. The typing step looks
        // only at the k with its pamaaeh, so it can still act, and `word` is false.
        QTest::newRow("a after k in a word of old: a typing step") << "ᮻᮊ᮪‸" << type << "a"
                                                                   << "ᮻᮊ‸" << false;
        QTest::newRow("a after reu of old: a letter of its own") << "ᮊᮻ‸" << type << "a"
                                                                 << "ᮊᮻᮃ‸" << false;
        // The break goes between the two letters without changing either, and the caret is after
        // it.
        QTest::newRow("line feed") << "ᮊ‸ᮊ" << type << "\n"
                                   << "ᮊ\n‸ᮊ" << false;
        QTest::newRow("paragraph separator") << "ᮊ‸ᮊ" << type << "\u2029"
                                             << "ᮊ\u2029‸ᮊ" << false;
        // No edit means that the caller does its own Backspace, so the expected result is left
        // empty.
        QTest::newRow("Backspace in a word of old") << "ᮊᮻ‸" << backspace << ""
                                                    << "" << false;
        QTest::newRow("Backspace at a line's start") << "ᮊ\u2029‸ᮊ" << backspace << ""
                                                     << "" << false;
        QTest::newRow("Delete at a line's end") << "ᮊ‸\nᮊ" << del << ""
                                                << "" << false;
        // Without the u, k and r join into one letter with a medial sign. The place between them
        // lies inside that syllable, and the caret falls back to its front.
        QTest::newRow("Backspace in kuring: kring") << "ᮊᮥ‸ᮛᮤᮀ" << backspace << ""
                                                    << "‸ᮊᮢᮤᮀ" << true;
        // Delete takes the digit after the caret, and the number keeps its one pair of bars.
        QTest::newRow("Delete in a number") << "|᮲᮰‸᮱᮱|" << del << ""
                                            << "|᮲᮰‸᮱|" << true;
    }
    void keyAtCaret() {
        QFETCH(QString, line);
        QFETCH(int, action);
        QFETCH(QString, key);
        QFETCH(QString, result);
        QFETCH(bool, word);
        Line at = Marked(line);
        // The table's lines are short, so both sides go in complete and both flags are true,
        // although a side may hold a line break and more than one line.
        const std::optional<KeyEdit> edit = KeyAtCaret(
            View(at.text).substr(0, std::size_t(at.caret)), View(at.text).substr(std::size_t(at.caret)), true,
            true, WordAction(action), key.isEmpty() ? 0 : key[0].unicode());
        // Compared before the edit is used, so that a missing edit and an unexpected one both fail
        // here.
        QCOMPARE(edit.has_value(), !result.isEmpty());
        if (edit) {
            Apply(at, *edit);
            QCOMPARE(CodePoints(Marked(at)), CodePoints(result));
            // Tells whether the word's reading was edited or the typing step did the work. Two
            // ways with the same text would otherwise look alike.
            QCOMPARE(edit->word, word);
        }
    }

    // Random lines, keys, Backspace and Delete: the core's edit stays
    // within the text and puts its caret inside what it inserts, gives what
    // the word edit or the typing step gives, and is the same whether the
    // caller hands over the whole line or only the core's reach of it.
    void keyAtCaretIsTheWordEditOrTheStep() {
        QRandomGenerator random(qEnvironmentVariableIntValue("MEROLIPA_SEED") + 41);
        const QString keys = QString::fromStdU16String(std::u16string(spellings::LatinKeys));
        int widened = 0, steps = 0;
        for (int round = 0; round < 20000; ++round) {
            const QString latin = round % 3 == 0 ? RandomLongWord(random) : RandomLatin(random, false);
            // Line breaks become spaces, so the whole text is one line and the ends of the text
            // are also the ends of the line.
            const QString script = ToAksara(latin).replace(QLatin1String("\r\n"), QLatin1String(" "));
            const Line line{script, random.bounded(int(script.size()) + 1)};
            const WordAction action = WordAction(random.bounded(3));
            const char16_t key =
                action == WordAction::Type ? keys[random.bounded(int(keys.size()))].unicode() : 0;
            const QStringView before = QStringView(line.text).left(line.caret);
            const QStringView after = QStringView(line.text).mid(line.caret);
            const std::optional<KeyEdit> edit =
                KeyAtCaret(View(before), View(after), true, true, action, key);
            // The same question with only KeyReach units a side, and with flags that tell the
            // truth about what was cut off. A caller that fetches no more than this must get the
            // same result.
            const std::optional<KeyEdit> near =
                KeyAtCaret(View(before.right(KeyReach)), View(after.left(KeyReach)),
                           before.size() <= KeyReach, after.size() <= KeyReach, action, key);
            const QString context = Marked(line) + QStringLiteral(" %1 %2").arg(int(action)).arg(QChar(key));
            QVERIFY2(edit.has_value() == near.has_value(), qPrintable(context));
            const std::optional<Line> wordEdit = EditLine(line, action, key, WordReach);
            // Nothing comes back only for Backspace and Delete with no word to edit. A typed key
            // always gives an edit, which lets a caller use it without asking.
            QVERIFY2(edit.has_value() == (wordEdit.has_value() || action == WordAction::Type),
                     qPrintable(context));
            if (!edit) {
                continue;
            }
            QVERIFY2(edit->removeBefore >= 0 && edit->removeBefore <= before.size() &&
                         edit->removeAfter >= 0 && edit->removeAfter <= after.size(),
                     qPrintable(context));
            // The caret is counted within the inserted text, so it can be neither before it nor
            // past its end.
            QVERIFY2(edit->caret >= 0 && edit->caret <= std::ptrdiff_t(edit->insert.size()),
                     qPrintable(context));
            QCOMPARE(edit->word, wordEdit.has_value());
            Line got = line, gotNear = line;
            Apply(got, *edit);
            Apply(gotNear, *near);
            // The texts are compared and not the edits themselves, since two edits may cover
            // different stretches and still leave the same line and caret.
            QCOMPARE(CodePoints(Marked(gotNear)), CodePoints(Marked(got)));
            if (wordEdit) {
                QVERIFY2(CodePoints(Marked(got)) == CodePoints(Marked(*wordEdit)), qPrintable(context));
                // Asked with the same window as EditLine above, which had an edit, so there is one
                // here to take the value of.
                const WordEdit raw =
                    *EditWord(View(before.right(WordReach)), View(after.left(WordReach)),
                              before.size() <= WordReach, after.size() <= WordReach, action, key);
                // Counts word edits that a KeyEdit cannot carry over as they are, because its
                // counts are never negative. One that replaces only the unit from 2 to 3 after the
                // caret has to become a removal of three units after it, with the first two put
                // back in front of the new text.
                widened += raw.from > 0 || raw.to < 0 || raw.caret < 0 ||
                           raw.caret > std::ptrdiff_t(raw.insert.size());
            } else {
                ++steps;
                const Edit step = TypeStep(View(before), key);
                QCOMPARE(edit->removeBefore, step.remove);
                // A typing step knows only what stands before the caret, so nothing after it may
                // go.
                QCOMPARE(edit->removeAfter, std::ptrdiff_t(0));
                QCOMPARE(CodePoints(ToQString(edit->insert)), CodePoints(ToQString(step.insert)));
            }
        }
        // Word edits that start past the caret, end before it or put the
        // caret outside what they change were among them, and so were steps.
        QVERIFY2(widened > 100, qPrintable(QString::number(widened)));
        // Steps are the rarer case, reached by typing where the word edit declines, so their
        // number is checked as well.
        QVERIFY2(steps > 100, qPrintable(QString::number(steps)));
    }

    // The warning about the caret's own syllable: a sign out of place after
    // the caret, or before the syllable, is not the caret's; nor is a sign or
    // a digit at the start of a line cut short, which may belong to what lies
    // before it.
    void warningAtCaret_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<int>("position"); // -1: no warning
        QTest::addColumn<QString>("message");
        // The warning is asked only about what stands before the caret, and the stray sign is not
        // in it.
        QTest::newRow("a sign after a space, the caret before it") << "ᮊᮤ‸ ᮤ" << true << -1 << QString();
        // Positions count code units from the start of what was handed over: letter 0, sign 1,
        // space 2 and the stray sign 3.
        QTest::newRow("a sign after a space, the caret after it")
            << "ᮊᮤ ᮤ‸" << true << 3 << QStringLiteral("◌ᮤ PANGHULU has no letter to sit on");
        QTest::newRow("two vowel signs")
            << "ᮊᮤᮥ‸" << true << 2
            << QStringLiteral("◌ᮥ PANYUKU after ◌ᮤ PANGHULU: a letter takes one vowel sign or pamaaeh");
        QTest::newRow("the second vowel sign after the caret") << "ᮊᮤ‸ᮥ" << true << -1 << QString();
        // Two vowel signs on one letter are wrong, but another syllable has begun since, and the
        // warning keeps to the one at the caret.
        QTest::newRow("the syllable before is not the caret's") << "ᮊᮤᮥᮊ‸" << true << -1 << QString();
        // The finding points at the first digit of the number, not at the one next to the caret.
        QTest::newRow("a number without bars")
            << "ᮊ ᮱᮷‸" << true << 2 << QStringLiteral("a number goes between two bars, as |᮱᮷| for 17");
        QTest::newRow("a number in its bars") << "ᮊ |᮱᮷|‸" << true << -1 << QString();
        // The opening bar may be in the part that was cut off, so nothing can be said about these
        // digits.
        QTest::newRow("a number at the start of a line cut short") << "᮱᮷‸" << false << -1 << QString();
        QTest::newRow("signs at the start of a line cut short") << "ᮤᮤ‸" << false << -1 << QString();
        // The flag says that the line is cut short, but the break in sight shows where it starts.
        // The sign is the first thing on its line and has no letter.
        QTest::newRow("a sign at the start of a line")
            << "ᮊ\nᮤ‸" << false << 2 << QStringLiteral("◌ᮤ PANGHULU has no letter to sit on");
        // The letter itself is in sight, so whatever was cut off before it cannot change what its
        // signs may be.
        QTest::newRow("a letter at the start of a line cut short")
            << "ᮊᮤᮥ‸" << false << 2
            << QStringLiteral("◌ᮥ PANYUKU after ◌ᮤ PANGHULU: a letter takes one vowel sign or pamaaeh");
    }
    void warningAtCaret() {
        QFETCH(QString, line);
        QFETCH(bool, whole);
        QFETCH(int, position);
        QFETCH(QString, message);
        const Line at = Marked(line);
        const std::optional<Finding> finding =
            WarningAtCaret(View(at.text).substr(0, std::size_t(at.caret)), whole);
        // No finding is written as -1, which no position can be, so that a missing warning and a
        // misplaced one are told apart by one comparison.
        QCOMPARE(finding ? int(finding->position) : -1, position);
        if (finding) {
            QCOMPARE(Explain(*finding), message);
        }
        // A whole line is the same after a long line and its break.
        if (whole) {
            // The 300 letters and the break take 301 code units, and the position found has to be
            // larger by just that. The flag is false this time: the break alone must show that the
            // line is seen from its start.
            const QString far = QString(300, QChar(0x1B8A)) + QLatin1Char('\n') + at.text.left(at.caret);
            const std::optional<Finding> again = WarningAtCaret(View(far), false);
            QCOMPARE(again ? int(again->position) - 301 : -1, position);
        }
    }

    void checkFindings_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<QList<int>>("problems");
        QTest::addColumn<QString>("firstMessage");
        // The kinds are turned into plain numbers, the type of their column, so that the rows can
        // name them by their enumerators.
        auto row = [](const char* name, const QString& script, QList<int> positions, QList<Problem> problems,
                      const QString& message) {
            QList<int> kinds;
            for (Problem p : problems) {
                kinds << int(p);
            }
            QTest::newRow(name) << script << positions << kinds << message;
        };
        // Medial, vowel sign and final in their order, a final on a vowel letter, a number in bars
        // and a pamaaeh: none of these may be reported.
        row("well formed",
            QStringLiteral("\u1B8A\u1BA2\u1BA4\u1B80 \u1B83\u1B80 |\u1BB1\u1BB7| \u1B8A\u1BAA"), {}, {},
            QString());
        row("sign at the start and after a space", QStringLiteral("\u1BA4\u1B8A \u1BA5"), {0, 3},
            {Problem::NoBase, Problem::NoBase}, QStringLiteral("◌ᮤ PANGHULU has no letter to sit on"));
        // A digit is no letter to sit on, and neither is the closing bar that stands between it
        // and the sign.
        row("sign after a digit", QStringLiteral("|\u1BB1|\u1BA4"), {3}, {Problem::NoBase}, QString());
        row("vowel sign on a vowel letter", QStringLiteral("\u1B83\u1BA4"), {1}, {Problem::AfterVowel},
            QStringLiteral("◌ᮤ PANGHULU cannot go on the vowel letter ᮃ A; only -ng, -r or -h can"));
        row("two vowel signs", QStringLiteral("\u1B8A\u1BA4\u1BA5"), {2}, {Problem::TwoVowels},
            QStringLiteral("◌ᮥ PANYUKU after ◌ᮤ PANGHULU: a letter takes one vowel sign or pamaaeh"));
        row("vowel sign then pamaaeh", QStringLiteral("\u1B8A\u1BA4\u1BAA"), {2}, {Problem::TwoVowels},
            QString());
        row("two medials", QStringLiteral("\u1B8A\u1BA2\u1BA3"), {2}, {Problem::TwoMedials}, QString());
        // Each of the two letters is judged for itself: the vowel sign at 2 and the final at 5
        // both follow a pamaaeh.
        row("sign after pamaaeh", QStringLiteral("\u1B8A\u1BAA\u1BA4\u1B8A\u1BAA\u1B80"), {2, 5},
            {Problem::AfterPamaaeh, Problem::AfterPamaaeh}, QString());
        row("medial after the vowel sign", QStringLiteral("\u1B8A\u1BA4\u1BA2"), {2}, {Problem::MedialLate},
            QString());
        // A final closes the syllable. A vowel sign after it is reported at 2, and so is a second
        // final at 5, there on a vowel letter.
        row("sign after a final", QStringLiteral("\u1B8A\u1B80\u1BA4\u1B83\u1B82\u1B80"), {2, 5},
            {Problem::AfterFinal, Problem::AfterFinal}, QString());
        // A run of digits is one finding, at its first digit. A bar on one side only is not
        // enough: the 2 and the 3 are both reported, at 4 and 6, and their single bars are not
        // reported a second time as stray.
        row("number without bars", QStringLiteral("\u1BB1\u1BB7 |\u1BB2 \u1BB3|"), {0, 4, 6},
            {Problem::DigitsNoBars, Problem::DigitsNoBars, Problem::DigitsNoBars},
            QStringLiteral("a number goes between two bars, as |᮱᮷| for 17"));
        // The pair is one finding, at its first bar. The good number after it shows that the bars
        // are paired anew from there.
        row("empty bars", QStringLiteral("\u1B8A || |\u1BB1|"), {2}, {Problem::EmptyBars},
            QStringLiteral("bars with no number between them"));
        // What typing in the middle of a number gave before the Latin mode edited words.
        row("20115 typed in a number", QStringLiteral("|᮲᮰᮱᮱|᮵||"), {5, 8},
            {Problem::SplitNumber, Problem::StrayBar},
            QStringLiteral("a bar inside a number: one number takes one pair of bars, as |᮲᮰᮱᮵| for 2015"));
        // The bars at 4 and 6 each have a digit on both sides, so each splits the number and gets
        // a finding of its own.
        row("20151 typed in a number", QStringLiteral("|᮲᮰᮱|᮵|᮱|"), {4, 6},
            {Problem::SplitNumber, Problem::SplitNumber}, QString());
        // Two bars stand together between the digits here. They are one break in the number and
        // give one finding, at the first of them.
        row("52011 typed in a number", QStringLiteral("|᮵||᮲᮰᮱᮱|"), {2}, {Problem::SplitNumber}, QString());
        row("15 typed in a number", QStringLiteral("|᮱᮷|᮵|"), {3}, {Problem::SplitNumber}, QString());
        // The bars at 5 and 7 belong to the number and are not reported. The one at 8 follows the
        // closing bar and has no digit of its own.
        row("bar with no number", QStringLiteral("\u1B8A| \u1B8A |\u1BB1|| |"), {1, 8, 10},
            {Problem::StrayBar, Problem::StrayBar, Problem::StrayBar},
            QStringLiteral("a bar that opens or closes no number"));
    }
    void checkFindings() {
        QFETCH(QString, script);
        QFETCH(QList<int>, positions);
        QFETCH(QList<int>, problems);
        QFETCH(QString, firstMessage);
        QList<int> gotPositions, gotProblems;
        const std::vector<Finding> findings = Check(script);
        for (const Finding& finding : findings) {
            gotPositions << int(finding.position);
            gotProblems << int(finding.problem);
        }
        // Positions and kinds are gathered into two lists and compared whole, so a finding too
        // many, one missing or a wrong order all fail.
        QCOMPARE(gotPositions, positions);
        QCOMPARE(gotProblems, problems);
        // A row with an empty message checks only places and kinds, which also keeps front() from
        // being called on the row without findings.
        if (!firstMessage.isEmpty()) {
            QCOMPARE(Explain(findings.front()), firstMessage);
        }
    }

    // Arbitrary UTF-16, lone surrogates included, through every operation.
    void arbitraryTextIsHandled() {
        QRandomGenerator random(qEnvironmentVariableIntValue("MEROLIPA_SEED") + 7);
        // Letters and accents of the rules, digits, bars, breaks, single halves of surrogate pairs
        // and the two ends of the range of code units. Drawn from a small pool they meet one
        // another often, which units from the full range hardly would.
        const char16_t pool[] = {u'a', u'e',  u'u',  u'n',   u'g',   u'k',   u'h', u'r',
                                 u'y', u'E',  u'`',  0x0301, 0x00E9, 0x00C9, u'5', u'|',
                                 u' ', u'\r', u'\n', 0xD83D, 0xDE00, 0xDC00, 0,    0xFFFF};
        for (int round = 0; round < 20000; ++round) {
            QString text;
            const int size = random.bounded(12);
            for (int i = 0; i < size; ++i) {
                const int pick = random.bounded(3);
                // A third of the units come from the script's own block, a third from the pool and
                // a third from all 65536 values. Sizes are 0 to 11, so the empty text is among
                // them.
                text += QChar(pick == 0   ? char16_t(First + random.bounded(int(LetterCount)))
                              : pick == 1 ? pool[random.bounded(int(std::size(pool)))]
                                          : char16_t(random.bounded(0x10000)));
            }
            const QString script = ToAksara(text);
            // The bound that callers with a fixed buffer depend on: the UTF-8 test above sizes its
            // room by three units of script for each unit of Latin.
            QVERIFY(script.size() <= 3 * text.size());
            const QString latin = ToLatin(text);
            QVERIFY(latin.size() <= 3 * text.size());
            for (const Finding& finding : Check(text)) {
                // A finding must lie within the text, as a caller may mark or cut that stretch
                // without checking it again.
                QVERIFY(finding.position >= 0 && finding.position + finding.length <= text.size());
                QVERIFY(!Explain(finding).isEmpty());
            }
            // Half the keys come from the pool and half from the whole range of code points,
            // including the values of surrogates, which are no characters by themselves.
            const char32_t key = random.bounded(2) ? pool[random.bounded(int(std::size(pool)))]
                                                   : char32_t(random.bounded(0x110000));
            const Edit edit = TypeStep(text, key);
            // A count outside the text would make the caller remove more than there is before the
            // caret.
            QVERIFY(edit.remove >= 0 && edit.remove <= text.size());
            // A key that is no Latin letter, digit or accent goes in as it is.
            const bool passes = key > 0x7F ? key != 0x0301 && key != 0xE9 && key != 0xC9
                                           : !QChar::isLetterOrNumber(key) && key != u'`';
            // Such a key changes nothing that stands before it, whatever that is, and goes in as
            // the same character, in two code units if it is past the BMP.
            if (passes) {
                QCOMPARE(edit.remove, std::ptrdiff_t(0));
                QCOMPARE(ToQString(edit.insert), QString::fromUcs4(&key, 1));
            }
            // Text with nothing of the script in it reads as itself.
            bool foreign = true;
            for (QChar c : text) {
                foreign = foreign && !InBlock(c.unicode()) && c != QLatin1Char('|');
            }
            // The bar is left out along with the script's block, because it too can mean something
            // to the reading: around a number it disappears.
            if (foreign) {
                QCOMPARE(latin, text);
            }
        }
    }

    // Arbitrary bytes: the decoder agrees with Qt on what is valid UTF-8, and
    // on what valid UTF-8 says.
    void arbitraryBytesDecode() {
        QRandomGenerator random(qEnvironmentVariableIntValue("MEROLIPA_SEED") + 11);
        const unsigned char pool[] = {0x41, 0x0A, 0xC2, 0xDF, 0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF4,
                                      0xF5, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF, 0xAE};
        for (int round = 0; round < 50000; ++round) {
            QByteArray bytes;
            // Sizes are 0 to 7, so there is room for a longest sequence of four bytes with
            // something on either side, and many sequences end too early.
            const int size = random.bounded(8);
            for (int i = 0; i < size; ++i) {
                bytes +=
                    char(random.bounded(2) ? pool[random.bounded(int(sizeof pool))] : random.bounded(256));
            }
            // No byte of UTF-8 gives more than one UTF-16 unit, so as many units as bytes are
            // enough. The one added keeps the buffer from being empty when there are no bytes.
            std::vector<char16_t> out(std::size_t(bytes.size()) + 1);
            long long bad;
            const long long units = text_io::DecodeUtf8(
                reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(), out.data(), bad);
            // `bad` is negative when all the bytes are valid, and otherwise the index of the place
            // where they stop being so.
            QCOMPARE(bad < 0, QUtf8StringView(bytes).isValidUtf8());
            if (bad < 0) {
                // The output has no terminator to go by, so the string is made from the returned
                // count of units.
                QCOMPARE(QString(reinterpret_cast<const QChar*>(out.data()), units),
                         QString::fromUtf8(bytes));
            } else {
                QVERIFY(bad < bytes.size());
                // All that stands before `bad` must be valid by itself, so the decoder may not
                // point past the first fault.
                QVERIFY(QUtf8StringView(bytes.left(bad)).isValidUtf8());
            }
        }
    }
};

// Starts the tests with a core application and no display, which is enough as nothing here draws.
// The moc output is included below because the class with Q_OBJECT is declared in a source file
// and not in a header.
QTEST_GUILESS_MAIN(AksaraTest)
#include "aksara_test.moc"
