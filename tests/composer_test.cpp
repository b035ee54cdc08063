// The input method's typing without IBus: what each key does to the word,
// commits and pass-through, and 20,000 random sentences typed through it
// against the batch converter and the editor's typing step.

#include "aksara/convert.h"
#include "aksara/typing.h"
#include "aksara_qt/aksara_qt.h"
#include "ime/composer.h"
#include "ime/dead_keys.h"
#include "ime/field.h"
#include "ime/hidden_field.h"
#include "ime/own_words.h"
#include "ime/surrounding.h"
#include "ime/word_fix.h"
#include "latin_spellings.h"

#include <QRandomGenerator>
#include <QtTest>

using ime::Key;
using Kind = ime::Key::Kind;

namespace {

QString CodePoints(const QString& text) {
    QStringList items;
    for (QChar c : text) {
        items << QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    }
    return items.join(QLatin1Char(' '));
}

// A written-out key sequence: letters are their keys; "<BS>", "<Esc>",
// "<Shift>", "<Ret>", "<Left>", "^c" (Ctrl+c) name the others.
std::vector<Key> Keys(const QString& typed) {
    static const struct {
        const char* name;
        Key key;
    } named[] = {
        {"<BS>", {Kind::Backspace, 0, false}},   {"<Esc>", {Kind::Escape, 0, false}},
        {"<Shift>", {Kind::Modifier, 0, false}}, {"<Ret>", {Kind::Other, 0, false}},
        {"<Left>", {Kind::Other, 0, false}},     {"<F5>", {Kind::Other, 0, false}},
        {"^<BS>", {Kind::Backspace, 0, true}},
    };
    std::vector<Key> keys;
    for (qsizetype i = 0; i < typed.size();) {
        bool found = false;
        for (const auto& n : named) {
            const QLatin1String name(n.name);
            if (QStringView(typed).mid(i).startsWith(name)) {
                keys.push_back(n.key);
                i += name.size();
                found = true;
                break;
            }
        }
        if (found) {
            continue;
        }
        if (typed[i] == QLatin1Char('^') && i + 1 < typed.size()) {
            keys.push_back({Kind::Character, typed[i + 1].unicode(), true});
            i += 2;
            continue;
        }
        keys.push_back({Kind::Character, typed[i].unicode(), false});
        ++i;
    }
    return keys;
}

// What the program ends up with: commits, and the keys passed on as the
// program would take them (a character key types its character, the others
// are shown by name).
struct Run {
    QString text;
    QString preedit;
    QString latin;
};
Run Type(ime::Composer& composer, const std::vector<Key>& keys) {
    Run run;
    for (const Key& key : keys) {
        const ime::Outcome outcome = composer.Press(key);
        run.text += aksara::ToQString(outcome.commit);
        if (!outcome.consumed) {
            if (key.kind == Kind::Character && !key.command) {
                run.text += QString::fromUcs4(&key.character, 1);
            } else {
                run.text += QStringLiteral("[key]");
            }
        }
    }
    run.preedit = aksara::ToQString(composer.Preedit());
    run.latin = aksara::ToQString(composer.Latin());
    return run;
}

// Sentences of the published syllable shapes, between spaces and
// punctuation, or between spaces alone; capitals in half of them.
QString RandomSentence(QRandomGenerator& random, bool spacesOnly = false) {
    static constexpr std::u16string_view between[] = {u" ", u", ", u". ", u"-", u"?", u"'", u"`", u" ("};
    static constexpr std::u16string_view spaces[] = {u" "};
    auto below = [&](int n) { return random.bounded(n); };
    std::u16string text =
        spacesOnly ? spellings::Sentence(below, spaces, 6) : spellings::Sentence(below, between, 6);
    if (below(2)) {
        spellings::MixCase(text, below, 4);
    }
    return QString::fromStdU16String(text);
}

// The editor's Latin mode typing the word from an empty line.
QString TypedInEditor(const QString& latin) {
    QString text;
    for (QChar key : latin) {
        const aksara::Edit edit = aksara::TypeStep(text, key.unicode());
        text.chop(edit.remove);
        text += aksara::ToQString(edit.insert);
    }
    return text;
}

} // namespace

class ComposerTest : public QObject {
    Q_OBJECT

private slots:
    // Keys typed into a fresh composer: what the program holds, what the
    // preedit shows and which Latin it holds afterwards.
    void keys_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("preedit");
        QTest::addColumn<QString>("latin");
        auto row = [](const char* name, const char* typed, const QString& text, const QString& preedit,
                      const char* latin) {
            QTest::newRow(name) << QString::fromUtf8(typed) << text << preedit << QString::fromUtf8(latin);
        };
        const QString none;
        row("a consonant shows killed", "k", none, QStringLiteral("\u1B8A\u1BAA"), "k");
        row("its vowel takes pamaaeh away", "ka", none, QStringLiteral("\u1B8A"), "ka");
        row("Backspace takes back one letter", "ki<BS>u", none, QStringLiteral("\u1B8A\u1BA5"), "ku");
        row("Backspace through a digraph", "kang<BS>", none, QStringLiteral("\u1B8A\u1B94\u1BAA"), "kan");
        row("Backspace undoes a cluster", "kra<BS>", none, QStringLiteral("\u1B8A\u1BAA\u1B9B\u1BAA"), "kr");
        row("Backspace to nothing", "k<BS><BS>", QStringLiteral("[key]"), none, "");
        row("space commits and passes", "ka ", QStringLiteral("\u1B8A "), none, "");
        row("punctuation commits and passes", "ka,", QStringLiteral("\u1B8A,"), none, "");
        row("Return commits and passes", "ka<Ret>", QStringLiteral("\u1B8A[key]"), none, "");
        row("an arrow commits and passes", "ka<Left>", QStringLiteral("\u1B8A[key]"), none, "");
        row("Ctrl+letter commits and passes", "ka^s", QStringLiteral("\u1B8A[key]"), none, "");
        row("Ctrl+Backspace commits and passes", "ka^<BS>", QStringLiteral("\u1B8A[key]"), none, "");
        row("Escape commits and stops", "ka<Esc>", QStringLiteral("\u1B8A"), none, "");
        row("Shift alone passes and keeps the word", "k<Shift>A", QStringLiteral("[key]"),
            QStringLiteral("\u1B8A"), "kA");
        row("no preedit: every key passes", "<BS><Left><Esc><Ret>^a<F5> ",
            QStringLiteral("[key][key][key][key][key][key] "), none, "");
        row("é as e and backtick", "se`", none, QStringLiteral("\u1B9E\u1BA6"), "se`");
        row("a backtick after another letter ends the word", "ka`", QStringLiteral("\u1B8A`"), none, "");
        row("a backtick alone passes", "`", QStringLiteral("`"), none, "");
        row("digits between bars", "17", none, QStringLiteral("|\u1BB1\u1BB7|"), "17");
        row("a digit taken back", "17<BS>", none, QStringLiteral("|\u1BB1|"), "1");
        row("capitals as small letters", "NGA", none, QStringLiteral("\u1B8D"), "NGA");
        row("other scripts end the word", "kaΩ", QStringLiteral("\u1B8AΩ"), none, "");
        row("after a commit a word starts afresh", "k<Esc>a", QStringLiteral("\u1B8A\u1BAA"),
            QStringLiteral("\u1B83"), "a");
    }
    void keys() {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, preedit);
        QFETCH(QString, latin);
        ime::Composer composer;
        const Run run = Type(composer, Keys(typed));
        QCOMPARE(CodePoints(run.text), CodePoints(text));
        QCOMPARE(CodePoints(run.preedit), CodePoints(preedit));
        QCOMPARE(run.latin, latin);
    }

    // A change of focus or engine keeps the word as it stands and leaves nothing.
    void finishKeepsTheWord() {
        ime::Composer composer;
        Type(composer, Keys(QStringLiteral("sund")));
        QCOMPARE(aksara::ToQString(composer.Finish()),
                 QStringLiteral("\u1B9E\u1BA5\u1B94\u1BAA\u1B93\u1BAA"));
        QVERIFY(composer.Preedit().empty());
        QVERIFY(composer.Latin().empty());
        QVERIFY(composer.Finish().empty());
        QCOMPARE(Type(composer, Keys(QStringLiteral("<BS>"))).text, QStringLiteral("[key]"));
    }

    // Dead keys and Compose hand the letter after them on with the mark they
    // stand for; anything else goes on as it is. Each key: its keysym, the
    // character it types alone, whether it is a modifier.
    void deadKeys_data() {
        QTest::addColumn<QList<uint>>("keysyms");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("modifiers");
        QTest::addColumn<QString>("out");
        const uint acute = 0xfe51, grave = 0xfe50, compose = 0xff20, shift = 0xffe1, ret = 0xff0d;
        auto row = [](const char* name, QList<uint> keysyms, const char* typed, const char* modifiers,
                      const char* out) {
            QTest::newRow(name) << keysyms << QString::fromUtf8(typed) << QString::fromUtf8(modifiers)
                                << QString::fromUtf8(out);
        };
        // out: for each key, "." consumed, "=" goes on as it is, or the letter and mark.
        row("dead acute then e", {acute, 'e'}, " e", "..", ".e\u0301");
        row("dead grave then E", {grave, 'E'}, " E", "..", ".E\u0300");
        row("Shift between keeps it", {acute, shift, 'E'}, "  E", ".m.", ".=E\u0301");
        row("Compose ' e", {compose, '\'', 'e'}, " 'e", "...", "..e\u0301");
        row("Compose with no mark passes on", {compose, 'q', 'e'}, " qe", "...", ".==");
        row("a key that types nothing ends it", {acute, ret, 'e'}, "   ", "...", ".==");
        row("one letter only", {acute, 'e', 'e'}, " ee", "...", ".e\u0301=");
    }
    void deadKeys() {
        QFETCH(QList<uint>, keysyms);
        QFETCH(QString, typed);
        QFETCH(QString, modifiers);
        QFETCH(QString, out);
        ime::DeadKeys dead;
        QString got;
        for (qsizetype i = 0; i < keysyms.size(); ++i) {
            const char32_t c = keysyms[i] == 0xff0d || typed[i] == u' ' ? 0 : typed[i].unicode();
            const ime::DeadStep step = dead.Press(keysyms[i], c, modifiers[i] == u'm');
            if (step.consumed) {
                got += u'.';
            } else if (step.mark != 0) {
                got += QString::fromUcs4(&step.base, 1) + QString::fromUcs4(&step.mark, 1);
            } else {
                got += u'=';
            }
        }
        QCOMPARE(got, out);
    }

    // A field that hides its text is told by its reports: each step is "R"
    // (a focus or reset), "P" (a key handed back), "+script=latin" (the
    // engine wrote) or "?before|after" (a report); `results` has what each
    // report gave, "-" for nothing or "removed:latin". "_" stands for a space.
    void hiddenField_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("results");
        auto row = [](const char* name, const char* steps, const char* results) {
            QTest::newRow(name) << QString::fromUtf8(steps) << QString::fromUtf8(results);
        };
        row("an empty hidden field", "R ?| +ᮊᮥᮛᮤᮀ_=kuring_ ?••••••|", "- 6:kuring_");
        row("a report behind the commits waits", "R ?| +ᮊᮥᮛᮤᮀ_=kuring_ +ᮃᮘ᮪ᮓᮤ_=abdi_ ?••••••| ?••••••••••••|",
            "- - 12:kuring_abdi_");
        row("text on both sides at the focus", "R ?•••|•• +ᮊ_=ka_ ?•••••|••", "- 2:ka_");
        row("another mask", "R ?●| +ᮊ_=ka_ ?●●●|", "- 2:ka_");
        row("an ordinary field shows the script, and is left alone", "R ?| +ᮊ_=ka_ ?ᮊ_| +ᮘ_=ba_ ?••••|",
            "- - -");
        row("an ordinary field of bullets, its report behind the commit", "R ?••| +ᮊ_=ka_ ?••| ?••ᮊ_| ?••••|",
            "- - - -");
        row("bullets the engine wrote itself", "R ?| +••=•• ?••|", "- -");
        row("a mask that changes", "R ?●●| +ᮊ_=ka_ ?••••|", "- -");
        row("a key handed back: the count starts again", "R ?| +ᮊ_=ka_ P ?••| +ᮘ_=ba_ ?••••|", "- - 2:ba_");
        row("a field emptied meanwhile waits", "R ?| +ᮊ_=ka_ ?| ?••|", "- - 2:ka_");
        row("nothing judged before a focus", "?| +ᮊ_=ka_ ?••|", "- -");
    }
    void hiddenField() {
        QFETCH(QString, steps);
        QFETCH(QString, results);
        ime::HiddenField field;
        QStringList got;
        for (QString step : steps.split(QLatin1Char(' '))) {
            step.replace(QLatin1Char('_'), QLatin1Char(' '));
            const std::u16string rest = step.mid(1).toStdU16String();
            if (step == QLatin1String("R")) {
                field.Restart();
            } else if (step == QLatin1String("P")) {
                field.Passed();
            } else if (step.startsWith(QLatin1Char('+'))) {
                const std::size_t split = rest.find(u'=');
                field.Wrote(rest.substr(0, split), rest.substr(split + 1));
            } else {
                const std::size_t split = rest.find(u'|');
                const std::optional<ime::Unmasked> out =
                    field.Reported(rest.substr(0, split), rest.substr(split + 1));
                got << (out ? QString::number(out->remove) + QLatin1Char(':') +
                                  QString::fromStdU16String(out->latin)
                                      .replace(QLatin1Char(' '), QLatin1Char('_'))
                            : QStringLiteral("-"));
            }
        }
        QCOMPARE(got.join(QLatin1Char(' ')), results);
    }

    // Which words are the engine's own, followed through the reports: each
    // step is "R" (a focus), "+word=typed" (the engine wrote), "?before|after"
    // (a report), "=before|after" (a report, and whether the text changed by
    // the engine's writing alone: o or x) or "#start-end" (is that stretch of
    // the last report's text one word of the engine's: y or n). "_" stands
    // for a space.
    void ownWords_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("results");
        auto row = [](const char* name, const char* steps, const char* results) {
            QTest::newRow(name) << QString::fromUtf8(steps) << QString::fromUtf8(results);
        };
        row("a word written, its space removed", "R ?| +ᮊᮥᮛᮤᮀ=_ ?ᮊᮥᮛᮤᮀ_| ?ᮊᮥᮛᮤᮀ| #0-5", "y");
        row("a word pasted, then a space written", "R ?| ?ᮊᮥᮛᮤᮀ| +=_ ?ᮊᮥᮛᮤᮀ_| ?ᮊᮥᮛᮤᮀ| #0-5", "n");
        row("the first report after the focus", "R +ᮊ=_ ?ᮃ_ᮊ_| #2-3 #0-1", "y n");
        row("a report behind the commits", "R ?| +ᮊ=_ +ᮘ=_ ?ᮊ_| ?ᮊ_ᮘ_| #0-1 #2-3", "y y");
        row("text pasted before a word moves it", "R ?| +ᮘ= ?ᮘ| ?ᮊ_|ᮘ #2-3 #0-1", "y n");
        row("a letter removed inside a word", "R ?| +ᮊᮥᮛᮤᮀ= ?ᮊᮥᮛᮤᮀ| ?ᮊᮥ|ᮤᮀ #0-4 #0-2", "n n");
        row("text pasted with the engine's commit", "R ?| +ᮊ= ?ᮘᮊ| #1-2", "n");
        row("a new focus forgets", "R ?| +ᮊ= ?ᮊ| R ?ᮊ| #0-1", "n");
        row("only the engine's writing", "R ?ᮃ_| +ᮊᮥᮁ= =ᮃ_ᮊᮥᮁ| =ᮃ_|ᮊᮥᮁ #2-5", "o o y");
        row("a paste meanwhile", "R ?ᮃ_| +ᮊᮥᮁ= =ᮃ_ᮊᮥᮁᮘ|", "x");
        row("a removal meanwhile", "R ?ᮃ_| +ᮊᮥᮁ= =ᮃᮊᮥᮁ|", "x");
        // Of two like letters, the one before the caret went: the engine's
        // (found by fuzz_field).
        row("the engine's of two like letters removed", "R ?| +ᮃ= ?ᮃ| ?ᮃᮃ| ?ᮃ|ᮃ ?|ᮃ #0-1", "n");
    }
    void ownWords() {
        QFETCH(QString, steps);
        QFETCH(QString, results);
        ime::OwnWords own;
        QStringList got;
        for (QString step : steps.split(QLatin1Char(' '))) {
            step.replace(QLatin1Char('_'), QLatin1Char(' '));
            const std::u16string rest = step.mid(1).toStdU16String();
            if (step == QLatin1String("R")) {
                own.Restart();
            } else if (step.startsWith(QLatin1Char('+'))) {
                const std::size_t split = rest.find(u'=');
                own.Wrote(rest.substr(0, split), rest.substr(split + 1));
            } else if (step.startsWith(QLatin1Char('#'))) {
                const QStringList ends = step.mid(1).split(QLatin1Char('-'));
                got << (own.Holds(std::size_t(ends[0].toInt()), std::size_t(ends[1].toInt()))
                            ? QStringLiteral("y")
                            : QStringLiteral("n"));
            } else {
                const std::size_t split = rest.find(u'|');
                const bool ours = own.Reported(rest.substr(0, split), rest.substr(split + 1));
                if (step.startsWith(QLatin1Char('='))) {
                    got << (ours ? QStringLiteral("o") : QStringLiteral("x"));
                }
            }
        }
        QCOMPARE(got.join(QLatin1Char(' ')), results);
    }

    // The engine's rules for the field with the focus, as a second engine
    // would feed them: "F:name" (a focus), "L:word" (the focus goes, the word
    // written by the program), "K" (a key the engine kept), "P" (a key handed
    // back, as Ctrl+A), "C" (a key handed back that removes or moves, as
    // Backspace), "Xword" (a reset with that word open), "+word_typed" (the
    // engine wrote word then typed; "_" stands between them, "~" for a space),
    // "?before|after" or "?before|after@word" (a report, with that word
    // open), and "<" or "Tc" (may Backspace or the letter c take a word up:
    // y or n). A report that asks to take a second copy back gives "-units".
    void fieldRules_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("results");
        auto row = [](const char* name, const char* steps, const char* results) {
            QTest::newRow(name) << QString::fromUtf8(steps) << QString::fromUtf8(results);
        };
        row("a suffix after a written word", "F:a ?| K +ᮊᮥᮛᮤᮀ_~ ?ᮊᮥᮛᮤᮀ~| C ?ᮊᮥᮛᮤᮀ| Ta", "y");
        row("no report since the engine wrote", "F:a ?| ?ᮊᮥᮛᮤᮀ| K +ᮊᮥᮛᮤᮀ_ <", "n");
        row("Ctrl+A may have selected", "F:a ?| K +ᮊᮥᮛᮤᮀ_ ?ᮊᮥᮛᮤᮀ| P ?ᮊᮥᮛᮤᮀ| <", "n");
        // Ctrl+Z: the program changed the text, and may have selected some.
        row("a key handed back that changed the text", "F:a ?| K +ᮊᮥᮛᮤᮀ_~ ?ᮊᮥᮛᮤᮀ~| P ?ᮊᮥᮛᮤᮀ| Ta", "n");
        row("Ctrl+A, then the program resets", "F:a ?| K +ᮊᮥᮛᮤᮀ_ ?ᮊᮥᮛᮤᮀ| P X ?ᮊᮥᮛᮤᮀ| <", "n");
        row("Backspace, then the program resets", "F:a ?| K +ᮊᮥᮛᮤᮀ_~ ?ᮊᮥᮛᮤᮀ~| C X ?ᮊᮥᮛᮤᮀ| Ta", "y");
        row("a report from before the key handed back", "F:a ?| K +ᮊᮥᮛᮤᮀ_~ ?ᮊᮥᮛᮤᮀ~| C ?ᮊᮥᮛᮤᮀ~| <", "n");
        row("a word pasted", "F:a ?| P ?ᮊᮥᮛᮤᮀ| K +_~ ?ᮊᮥᮛᮤᮀ~| C ?ᮊᮥᮛᮤᮀ| Ta", "n");
        row("a second copy after a reset", "F:a ?ᮃ~| ?ᮃ~ᮊᮥ|@ᮊᮥ Xᮊᮥ ?ᮃ~ᮊᮥᮊᮥ|@", "-2");
        row("a second copy after the caret moved", "F:a ?ᮃ~| ?ᮃ~ᮊᮥ|@ᮊᮥ Xᮊᮥ ?ᮃ~ᮊ|ᮥ ?ᮃ~ᮊᮊᮥ|ᮥ", "-2");
        // The word before the caret was typed before, and the engine writes
        // the open word at the reset: nothing goes (found by fuzz_field).
        row("the same word before the caret, then a reset", "F:a ?ᮊ| ?ᮊ|@ᮊ Xᮊ ?ᮊᮊ|", "");
        row("one copy, then a key", "F:a ?ᮃ~| ?ᮃ~ᮊᮥ|@ᮊᮥ Xᮊᮥ ?ᮃ~ᮊᮥ.|", "");
        row("a word cut by a change of window", "F:a ?| K +ᮃᮘ᮪ᮓᮤ_~ ?ᮃᮘ᮪ᮓᮤ~| K L:ᮊᮥᮁ F:b ?x| F:a ?ᮃᮘ᮪ᮓᮤ~ᮊᮥᮁ| Ti",
            "y");
        row("... and something pasted meanwhile", "F:a ?| K +ᮃᮘ᮪ᮓᮤ_~ ?ᮃᮘ᮪ᮓᮤ~| K L:ᮊᮥᮁ F:b F:a ?ᮃᮘ᮪ᮓᮤ~ᮊᮥᮁ|ᮘ Ti", "n");
    }
    void fieldRules() {
        QFETCH(QString, steps);
        QFETCH(QString, results);
        ime::Field field;
        std::optional<ime::Surrounding> last;
        QStringList got;
        for (QString step : steps.split(QLatin1Char(' '))) {
            step.replace(QLatin1Char('~'), QLatin1Char(' '));
            const QString rest = step.mid(1);
            if (step.startsWith(QLatin1String("F:"))) {
                field.Focused(step.mid(2).toStdString());
            } else if (step.startsWith(QLatin1String("L:"))) {
                field.Leaving(step.mid(2).toStdU16String());
            } else if (step == QLatin1String("K") || step == QLatin1String("P") ||
                       step == QLatin1String("C")) {
                field.KeyCame();
                field.KeyDone(step == QLatin1String("K"), step == QLatin1String("C"));
            } else if (step.startsWith(QLatin1Char('X'))) {
                field.WasReset(rest.toStdU16String());
            } else if (step.startsWith(QLatin1Char('+'))) {
                const QStringList parts = rest.split(QLatin1Char('_'));
                field.Wrote((parts[0] + parts[1]).toStdU16String(), (parts[0] + parts[1]).toStdU16String(),
                            std::size_t(parts[0].size()));
            } else if (step.startsWith(QLatin1Char('?'))) {
                const QStringList text = rest.split(QLatin1Char('@'));
                const QStringList sides = text[0].split(QLatin1Char('|'));
                const ime::Field::Answer answer = field.Reported(
                    ime::Surrounding{sides[0].toStdU16String(), sides[1].toStdU16String(), false},
                    text.size() > 1 ? text[1].toStdU16String() : std::u16string());
                if (answer.takeBack != 0) {
                    got << QStringLiteral("-%1").arg(answer.takeBack);
                }
            } else {
                const char32_t key = step == QLatin1String("<") ? 0 : rest.at(0).unicode();
                got << (field.TakeUp(last, key, true, true) ? QStringLiteral("y") : QStringLiteral("n"));
            }
            if (step.startsWith(QLatin1Char('?'))) {
                const QStringList sides = rest.split(QLatin1Char('@'))[0].split(QLatin1Char('|'));
                last = ime::Surrounding{sides[0].toStdU16String(), sides[1].toStdU16String(), false};
            }
        }
        QCOMPARE(got.join(QLatin1Char(' ')), results);
    }

    // A program's report of the text around the caret: a caret or an
    // anchor past the end, or text that is not UTF-8, is no report; a
    // character beyond the BMP is one character, two code units.
    void surroundingText_data() {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<QString>("result"); // before|after, * for a selection; empty: no report
        QTest::newRow("the caret inside") << QByteArray("\xE1\xAE\x8A\xE1\xAE\xA4 a") << 2 << 2 << "ᮊᮤ| a";
        QTest::newRow("the caret at the end") << QByteArray("ab") << 2 << 2 << "ab|";
        QTest::newRow("the caret at the start") << QByteArray("ab") << 0 << 0 << "|ab";
        QTest::newRow("empty text") << QByteArray() << 0 << 0 << "|";
        QTest::newRow("after a pair") << QByteArray("\xF0\x9F\x98\x80x") << 1 << 1 << "\U0001F600|x";
        QTest::newRow("a selection") << QByteArray("abc") << 1 << 3 << "a|bc*";
        QTest::newRow("the caret past the end") << QByteArray("ab") << 3 << 3 << "";
        QTest::newRow("the caret far past the end") << QByteArray("ab") << 1000000 << 1000000 << "";
        QTest::newRow("the anchor past the end") << QByteArray("ab") << 1 << 3 << "";
        QTest::newRow("the caret counted in bytes") << QByteArray("\xE1\xAE\x8A") << 3 << 3 << "";
        QTest::newRow("not UTF-8") << QByteArray("a\xFFz") << 1 << 1 << "";
        QTest::newRow("cut inside a character") << QByteArray("a\xE1\xAE") << 1 << 1 << "";
    }
    void surroundingText() {
        QFETCH(QByteArray, utf8);
        QFETCH(int, cursor);
        QFETCH(int, anchor);
        QFETCH(QString, result);
        const std::optional<ime::Surrounding> around =
            ime::ReadSurrounding(std::string_view(utf8.constData(), std::size_t(utf8.size())),
                                 std::size_t(cursor), std::size_t(anchor));
        QCOMPARE(around ? QString::fromStdU16String(around->before) + QLatin1Char('|') +
                              QString::fromStdU16String(around->after) +
                              (around->selection ? QStringLiteral("*") : QString())
                        : QString(),
                 result);
    }

    // A word taken up by a letter or Backspace: `key` is the letter, or "<"
    // for Backspace; `result` is the text with the open word in brackets, or
    // empty where nothing is taken up.
    void wordTakenUp_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("result");
        auto row = [](const char* name, const char* before, const char* after, const char* key,
                      const char* result) {
            QTest::newRow(name) << QString::fromUtf8(before) << QString::fromUtf8(after)
                                << QString::fromUtf8(key) << QString::fromUtf8(result);
        };
        row("a suffix", "ᮊᮥᮛᮤᮀ", "", "a", "[ᮊᮥᮛᮤᮍ]");
        row("Backspace after a final", "ᮊᮥᮛᮤᮀ", "", "<", "[ᮊᮥᮛᮤᮔ᮪]");
        // nyerat: Backspace takes the t away and changes nothing before it.
        row("Backspace after pamaaeh", "ᮑᮨᮛᮒ᮪", "", "<", "[ᮑᮨᮛ]");
        row("Backspace after pamaaeh, a word before", "ᮊᮥᮛᮤᮀ ᮑᮨᮛᮒ᮪", "", "<", "ᮊᮥᮛᮤᮀ [ᮑᮨᮛ]");
        row("Backspace inside a syllable", "ᮊᮥᮛ", "ᮤᮀ", "<", "");
        row("Backspace on a syllable alone", "ᮊ", "", "<", "[ᮊ᮪]");
        row("Backspace on a vowel alone", "ᮃ", "", "<", "");
        row("a letter inside a word", "ᮊᮥ", "ᮄᮀ", "r", "[ᮊᮥᮛᮤᮀ]");
        row("a letter before a word", "", "ᮊᮥᮛᮤᮀ", "a", "");
        row("Backspace after a space", "ᮊᮥᮛᮤᮀ ", "", "<", "");
        row("Backspace joining two words", "ᮊᮥᮛᮤᮀ ", "ᮃᮘ᮪ᮓᮤ", "<", "");
    }
    void wordTakenUp() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, key);
        QFETCH(QString, result);
        const char32_t letter = key == QLatin1String("<") ? 0 : key.at(0).unicode();
        const auto word = ime::ReopenWord(before.toStdU16String(), after.toStdU16String(), letter);
        QString got;
        if (word) {
            got = before.left(before.size() - qsizetype(word->remove)) + u'[' +
                  QString::fromStdU16String(word->script) + u']' + after.mid(qsizetype(word->removeAfter));
            ime::Composer composer;
            for (char16_t c : word->latin) {
                composer.Press({Kind::Character, c, false});
            }
            QCOMPARE(CodePoints(aksara::ToQString(composer.Preedit())),
                     CodePoints(QString::fromStdU16String(word->script)));
        }
        QCOMPARE(CodePoints(got), CodePoints(result));
    }

    // A letter or Backspace in or right after a word of random sentences,
    // the caret at the end or anywhere: the word taken up, typed again
    // through the composer, shows what the converter writes for the whole
    // corrected Latin, and what stands around it is not touched.
    void randomWordsTakenUp() {
        QRandomGenerator random(qEnvironmentVariableIntValue("MEROLIPA_SEED") + 31);
        const QString letters = QStringLiteral("aiueoknghry");
        int atEnd = 0, inside = 0;
        const int rounds = 40000;
        for (int round = 0; round < rounds; ++round) {
            // Words between spaces only: punctuation such as a backtick has
            // a meaning of its own in the Latin.
            const QString sentence = RandomSentence(random, true);
            const QString text = aksara::ToAksara(sentence);
            const qsizetype caret =
                random.bounded(2) == 0 ? text.size() : random.bounded(int(text.size()) + 1);
            const QString before = text.left(caret), after = text.mid(caret);
            const bool backspace = random.bounded(3) == 0;
            const char32_t key = backspace ? 0 : letters[random.bounded(int(letters.size()))].unicode();
            const auto word = ime::ReopenWord(before.toStdU16String(), after.toStdU16String(), key);
            if (!word) {
                continue;
            }
            ime::Composer composer;
            for (char16_t c : word->latin) {
                composer.Press({Kind::Character, c, false});
            }
            // The engine leaves a word alone that its reading types otherwise,
            // as a number split by a letter.
            const QString preedit = aksara::ToQString(composer.Preedit());
            if (preedit != QString::fromStdU16String(word->script)) {
                continue;
            }
            ++(after.isEmpty() ? atEnd : inside);
            // The word around the caret, between spaces, corrected in its
            // Latin reading (a Backspace on a space is the program's own, and
            // takes up nothing); the caret stands between two readings, as a
            // fix in the Latin mode needs.
            const qsizetype start = before.lastIndexOf(u' ') + 1;
            const qsizetype end = after.contains(u' ') ? after.indexOf(u' ') : after.size();
            const QString head = before.mid(start);
            QString latin = aksara::ToLatin(head);
            QCOMPARE(CodePoints(latin + aksara::ToLatin(after.left(end))),
                     CodePoints(aksara::ToLatin(head + after.left(end))));
            if (!backspace) {
                latin += QChar(char16_t(key));
            } else {
                latin.chop(1);
            }
            latin += aksara::ToLatin(after.left(end));
            const QString whole = before.left(start) + aksara::ToAksara(latin) + after.mid(end);
            QVERIFY(word->remove > 0 && word->remove <= std::size_t(before.size()));
            QVERIFY(word->removeAfter <= std::size_t(after.size()));
            const QString result = before.left(before.size() - qsizetype(word->remove)) + preedit +
                                   after.mid(qsizetype(word->removeAfter));
            if (result != whole) {
                QFAIL(qPrintable(QStringLiteral("%1 | %2 + %3: preedit %4, whole %5 against %6")
                                     .arg(CodePoints(before), CodePoints(after),
                                          backspace ? QStringLiteral("<BS>") : QString(QChar(key)),
                                          CodePoints(preedit), CodePoints(result), CodePoints(whole))));
            }
        }
        // Sentences that end in a number or punctuation leave nothing to take
        // up, and a caret inside a syllable takes up nothing.
        QVERIFY2(atEnd > rounds / 100 && inside > rounds / 400,
                 qPrintable(QStringLiteral("%1 %2").arg(atEnd).arg(inside)));
    }

    // Random sentences typed key by key, with typos taken back: the program
    // gets exactly what the converter writes for the sentence, and at every
    // key the preedit is the converter's result for the Latin it holds, and
    // the Latin mode's result for the word typed so far.
    void randomSentencesAsConverted() {
        QRandomGenerator random(qEnvironmentVariableIntValue("MEROLIPA_SEED") + 23);
        const QString typos = QStringLiteral("kangeuy1");
        for (int round = 0; round < 20000; ++round) {
            const QString sentence = RandomSentence(random);
            ime::Composer composer;
            QString text;
            QString word; // the Latin of the word as the sentence spells it
            auto press = [&](const Key& key) {
                const ime::Outcome outcome = composer.Press(key);
                text += aksara::ToQString(outcome.commit);
                if (!outcome.consumed) {
                    text += QString::fromUcs4(&key.character, 1);
                }
            };
            for (QChar c : sentence) {
                if (random.bounded(12) == 0 && !composer.Latin().empty()) {
                    const QString before = aksara::ToQString(composer.Preedit());
                    press({Kind::Character, typos[random.bounded(int(typos.size()))].unicode(), false});
                    press({Kind::Backspace, 0, false});
                    QCOMPARE(CodePoints(aksara::ToQString(composer.Preedit())), CodePoints(before));
                }
                press({Kind::Character, c.unicode(), false});
                word = composer.Latin().empty() ? QString() : word + c;
                QCOMPARE(aksara::ToQString(composer.Latin()), word);
                if (aksara::ToQString(composer.Preedit()) != aksara::ToAksara(word) ||
                    aksara::ToQString(composer.Preedit()) != TypedInEditor(word)) {
                    QFAIL(qPrintable(QStringLiteral("%1: preedit %2, converter %3, Latin mode %4")
                                         .arg(sentence, CodePoints(aksara::ToQString(composer.Preedit())),
                                              CodePoints(aksara::ToAksara(word)),
                                              CodePoints(TypedInEditor(word)))));
                }
            }
            text += aksara::ToQString(composer.Finish());
            if (text != aksara::ToAksara(sentence)) {
                QFAIL(qPrintable(sentence + QStringLiteral(": ") + CodePoints(text) +
                                 QStringLiteral(" against ") + CodePoints(aksara::ToAksara(sentence))));
            }
        }
    }
};

QTEST_GUILESS_MAIN(ComposerTest)
#include "composer_test.moc"
