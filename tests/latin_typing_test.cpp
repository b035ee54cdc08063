// The Latin typing mode, paste as Aksara Sunda, copying the Latin reading and
// the status line, on the offscreen platform.

#include "app_fixture.h"

#include "aksara_qt/aksara_qt.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>

// One step with real keys: "←" Left, "⇤" Home, "⌫" Backspace, "⌦" Delete, else the key typed.
void PressStep(QWidget* widget, QChar step) {
    // Undo and redo are sorted out first because they need Ctrl held, which neither of the two
    // calls further down passes.
    if (step == u'↶' || step == u'↷') {
        QTest::keyClick(widget, step == u'↶' ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
        return;
    }
    // Key_unknown stands here for "no special key" and sends the step down the typing branch, so a
    // step character missing from this table is typed into the widget as text.
    const Qt::Key key = step == u'←'   ? Qt::Key_Left
                        : step == u'⇤' ? Qt::Key_Home
                        : step == u'⌫' ? Qt::Key_Backspace
                        : step == u'⌦' ? Qt::Key_Delete
                                       : Qt::Key_unknown;
    if (key == Qt::Key_unknown) {
        QTest::keyClicks(widget, QString(step));
    } else {
        QTest::keyClick(widget, key);
    }
}

// Qt Test runs each private slot as a test and takes a slot named with _data as the table for the
// slot of the same name, running that test once per row. The tests drive the form with real key,
// mouse and input method events, then compare the memo's text, the caret, the clipboard or the
// status line. Offsets are UTF-16 code units of the memo's text, where a line break from Return
// counts as two.
class LatinTypingTest : public QObject {
    Q_OBJECT
private slots:
    // The mode shows in three places, the memo, the menu action and the status line, and all three
    // must agree before any key is pressed.
    void modeIsOffAtStart() {
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        QVERIFY(!form->TntMemo1->LatinTyping());
        QVERIFY(form->LatinTypingAction()->isCheckable() && !form->LatinTypingAction()->isChecked());
        QCOMPARE(form->Status()->Mode()->text(), QStringLiteral("Latin: pareum (Ctrl+L)"));
    }

    // Typed on the keyboard (keys) or committed by an input method (commit);
    // \b is Backspace and \r is Return.
    void typing_data() {
        // QFETCH finds columns by name and type, so these must match the fetches in typing()
        // exactly. A row fills either keys or commit and leaves the other empty.
        QTest::addColumn<bool>("latin");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<QString>("text");
        QTest::newRow("off: Latin stays Latin") << false << "kai ng"
                                                << ""
                                                << "kai ng";
        QTest::newRow("off: an input method's commit stays") << false << ""
                                                             << "wilujeng"
                                                             << "wilujeng";
        QTest::newRow("on: kai") << true << "kai"
                                 << "" << QStringLiteral("\u1B8A\u1B84");
        QTest::newRow("on: langlayangan")
            << true << "langlayangan"
            << "" << QStringLiteral("\u1B9C\u1B8D\u1BA3\u1B9A\u1B8D\u1B94\u1BAA");
        // The capital S converts as s does. The bar that closes the number has to land between the
        // 7 and the exclamation mark, although the mark is typed after it.
        QTest::newRow("on: capitals, punctuation, a number")
            << true << "Sampurasun, 17!"
            << ""
            << QStringLiteral(
                   "\u1B9E\u1B99\u1BAA\u1B95\u1BA5\u1B9B\u1B9E\u1BA5\u1B94\u1BAA, |\u1BB1\u1BB7|!");
        QTest::newRow("on: e then backtick is é") << true << "se`"
                                                  << "" << QStringLiteral("\u1B9E\u1BA6");
        QTest::newRow("on: an input method's commit")
            << true << ""
            << "wilujeng" << QStringLiteral("\u1B9D\u1BA4\u1B9C\u1BA5\u1B8F\u1BA8\u1B80");
        // Here the e and its accent arrive as two code units of one commit, and the result must
        // equal the one typed with a backtick.
        QTest::newRow("on: a commit of e and a combining acute")
            << true << "" << QStringLiteral("se\u0301") << QStringLiteral("\u1B9E\u1BA6");
        // Return puts \r\n into the text, so the expected caret, the text's length, is 5 here: one
        // letter, two units of line break, then a letter and its sign.
        QTest::newRow("on: Return between words") << true << "ka\rki"
                                                  << "" << QStringLiteral("\u1B8A\r\n\u1B8A\u1BA4");
        QTest::newRow("on: Backspace takes back one Latin letter") << true << "ki\b"
                                                                   << "" << QStringLiteral("\u1B8A\u1BAA");
        // Taking l back leaves k; the next vowel makes it ka.
        QTest::newRow("on: Backspace then a vowel") << true << "kl\ba"
                                                    << "" << QStringLiteral("\u1B8A");
    }
    void typing() {
        QFETCH(bool, latin);
        QFETCH(QString, keys);
        QFETCH(QString, commit);
        QFETCH(QString, text);
        TForm1* form = EmptyForm();
        QVERIFY(form);
        // Ctrl+L switches the mode over, so this relies on the form starting with the mode off;
        // the check after it would catch a form that did not.
        if (latin) {
            QTest::keyClick(form->TntMemo1, Qt::Key_L, Qt::ControlModifier);
            QVERIFY(form->TntMemo1->LatinTyping());
        }
        QTest::keyClicks(form->TntMemo1, keys);
        if (!commit.isEmpty()) {
            Commit(form->TntMemo1, commit);
        }
        QCOMPARE(form->TntMemo1->Text(), text);
        // No row moves the caret, so it must end after the last unit, past any closing bar or sign
        // that the conversion added.
        QCOMPARE(form->TntMemo1->SelStart(), int(text.size()));
    }

    // Keys pressed on screen append at the end as always, whatever the caret
    // and the mode; a typed key goes where the caret is, replacing a selection.
    void keysAndSelectionsAsBefore() {
        TForm1* form = EmptyForm();
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        QTest::keyClick(memo, Qt::Key_L, Qt::ControlModifier);
        QTest::keyClicks(memo, QStringLiteral("ka"));
        QTest::keyClick(memo, Qt::Key_Home);
        QTest::mouseClick(form->KeyButton(keyboard::Key::btNa), Qt::LeftButton);
        QCOMPARE(memo->Text(), QStringLiteral("\u1B8A\u1B94"));
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(memo, QStringLiteral("sa kx"));
        QCOMPARE(memo->Text(), QStringLiteral("\u1B9E \u1B8A\u1BAA\u1B9F\u1BAA"));
        // XA and its pamaaeh are one character to the caret.
        QTest::keyClick(memo, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClicks(memo, QStringLiteral("i"));
        QCOMPARE(memo->Text(), QStringLiteral("\u1B9E \u1B8A\u1BA4"));
    }

    // The typos fixed with real keys: what typing the fixed word
    // gives, the caret after what was typed, and each key one step to undo.
    // ← Left, ⇤ Home, ⌫ Backspace, ⌦ Delete.
    void fixingTypos_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        // The text expected after a single undo, which must be the state just before the last step
        // and not some halfway form of the conversion.
        QTest::addColumn<QString>("beforeLast");
        // Left passes the whole syllable ing, two units, so r is typed at offset 2, between ku and
        // ing. It joins the i into ring, and since the caret cannot stay inside that syllable it
        // goes to the end, offset 5.
        QTest::newRow("kuing ← r") << "kuing←r" << QStringLiteral("ᮊᮥᮛᮤᮀ") << 5 << QStringLiteral("ᮊᮥᮄᮀ");
        // Backspace first turns ki into a killed k, so the u finds a consonant to join and gives
        // ku. Undoing the u brings back the killed k, not ki.
        QTest::newRow("ki ⌫ u") << "ki⌫u" << QStringLiteral("ᮊᮥ") << 2 << QStringLiteral("ᮊ᮪");
        // The number is written with a bar at each end, six units in all. Left passes the closing
        // bar only, so the 5 still goes inside, and the caret then ends past the bar, at 7.
        QTest::newRow("2011 ← 5") << "2011←5" << QStringLiteral("|᮲᮰᮱᮱᮵|") << 7 << QStringLiteral("|᮲᮰᮱᮱|");
        // Two steps left put the caret between the last two digits, at offset 4. The 5 goes in
        // there and the caret follows it to 5, with the pair of bars untouched.
        QTest::newRow("2011 ← ← 5") << "2011←←5" << QStringLiteral("|᮲᮰᮱᮵᮱|") << 5
                                    << QStringLiteral("|᮲᮰᮱᮱|");
        // Home puts the caret before the opening bar, yet the digit belongs to the number: it goes
        // in after the bar, and the caret ends at 2, past the bar and the 5.
        QTest::newRow("2011 ⇤ 5") << "2011⇤5" << QStringLiteral("|᮵᮲᮰᮱᮱|") << 2 << QStringLiteral("|᮲᮰᮱᮱|");
        // With the caret behind the closing bar, Backspace takes the 7 and keeps the bars, leaving
        // a one-digit number that the 5 then extends.
        QTest::newRow("17 ⌫ 5") << "17⌫5" << QStringLiteral("|᮱᮵|") << 4 << QStringLiteral("|᮱|");
        // Delete takes only the k of the syllable ku. The u it leaves becomes the independent
        // letter ᮅ, and the caret stays at 0.
        QTest::newRow("kuring ⇤ ⌦") << "kuring⇤⌦" << QStringLiteral("ᮅᮛᮤᮀ") << 0 << QStringLiteral("ᮊᮥᮛᮤᮀ");
    }
    void fixingTypos() {
        QFETCH(QString, steps);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, beforeLast);
        TForm1* form = EmptyForm();
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        QTest::keyClick(memo, Qt::Key_L, Qt::ControlModifier);
        // The steps are walked one UTF-16 unit at a time, so a step has to be a character of a
        // single unit, as the arrows and key symbols are.
        for (QChar step : steps) {
            PressStep(memo, step);
        }
        QCOMPARE(memo->Text(), text);
        QCOMPARE(memo->SelStart(), caret);
        QTest::keySequence(memo, QKeySequence::Undo);
        QCOMPARE(memo->Text(), beforeLast);
    }

    // Undo and redo give back the caret as well as the text, so a letter
    // typed after them lands where it would have without them. ↶ is Ctrl+Z,
    // ↷ Ctrl+Y.
    void undoAndRedoKeepTheCaret_data() {
        // The column without holds the same steps with the undo and redo pairs left out; both must
        // end in the same text.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("without");
        QTest::newRow("sumpping ← ⌫ ↶ ↷ a") << "sumpping←⌫↶↷a"
                                            << "sumpping←⌫a";
        QTest::newRow("kuring ← ← ↶ ↷ a") << "kuring⇤⌦↶↷a"
                                          << "kuring⇤⌦a";
        // The first undo takes back the x and the second the last key of abdi, so the caret passes
        // through two places. After both redos it must be behind the x again, where the a is then
        // typed.
        QTest::newRow("abdi ⇤ x ↶ ↶ ↷ ↷ a") << "abdi⇤x↶↶↷↷a"
                                            << "abdi⇤xa";
    }
    void undoAndRedoKeepTheCaret() {
        QFETCH(QString, steps);
        QFETCH(QString, without);
        QString texts[2];
        // The two runs are compared with each other and not with a fixed text, so the test holds
        // whatever the conversion gives. What it catches is a caret restored to the wrong place,
        // which would send the final a elsewhere.
        for (int pass = 0; pass < 2; ++pass) {
            TForm1* form = EmptyForm();
            QVERIFY(form);
            TTntMemo* memo = form->TntMemo1;
            QTest::keyClick(memo, Qt::Key_L, Qt::ControlModifier);
            for (QChar step : pass == 0 ? steps : without) {
                PressStep(memo, step);
            }
            texts[pass] = memo->Text();
        }
        QCOMPARE(texts[0], texts[1]);
    }

    // A key in the middle of a 64 Ki-unit word in one paragraph: the
    // word is what typing it whole gives, and undo takes the key back whole.
    void editInsideAJoinedLongWord() {
        TForm1* form = EmptyForm();
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        // One kuring is 5 units of script, so a half is 6554 × 5 = 32770 units and the word 65540,
        // just past 65536. Half the word's size is thus the border between two syllables, where
        // the caret can stand.
        const QString half = QStringLiteral("kuring").repeated(6554);
        const QString word = aksara::ToAksara(half + half);
        QVERIFY(word.size() >= 65536);
        memo->SetText(word);
        memo->SetSelStart(int(word.size() / 2));
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_L, Qt::ControlModifier);
        // The a takes over the ng that closed the syllable before it: ring followed by a becomes
        // ri and nga. The edit therefore has to rewrite script before the caret as well as insert.
        QTest::keyClicks(memo, QStringLiteral("a"));
        QCOMPARE(memo->Text(), aksara::ToAksara(half + QStringLiteral("a") + half));
        // Taking the a back must turn the nga before the caret into the closing sign again, with
        // the caret between the halves as before.
        QTest::keyClick(memo, Qt::Key_Backspace);
        QCOMPARE(memo->Text(), word);
        QCOMPARE(memo->SelStart(), int(word.size() / 2));
        // The two undos cover two separate steps, the Backspace and then the a, so the single redo
        // that follows brings back the a alone.
        QTest::keySequence(memo, QKeySequence::Undo);
        QTest::keySequence(memo, QKeySequence::Undo);
        QCOMPARE(memo->Text(), word);
        QTest::keySequence(memo, QKeySequence::Redo);
        QCOMPARE(memo->Text(), aksara::ToAksara(half + QStringLiteral("a") + half));
    }

    void undoTakesBackOneTypedKey() {
        TForm1* form = EmptyForm();
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        QTest::keyClick(memo, Qt::Key_L, Qt::ControlModifier);
        QTest::keyClicks(memo, QStringLiteral("kan"));
        // The states run from newest to oldest. Typing a after k makes the text shorter, as it
        // removes the killing sign, so undoing that key has to put the sign back and not just
        // delete a character.
        const QStringList states = {QStringLiteral("\u1B8A\u1B94\u1BAA"), QStringLiteral("\u1B8A"),
                                    QStringLiteral("\u1B8A\u1BAA"), QString()};
        QCOMPARE(memo->Text(), states[0]);
        for (int i = 1; i < states.size(); ++i) {
            QTest::keySequence(memo, QKeySequence::Undo);
            QCOMPARE(memo->Text(), states[i]);
        }
        // After three undos the text is empty, and one redo must return the k alone, with its
        // killing sign.
        QTest::keySequence(memo, QKeySequence::Redo);
        QCOMPARE(memo->Text(), states[2]);
    }

    void pasteAsAksara_data() {
        QTest::addColumn<bool>("select");
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<QString>("text");
        // The pasted \n stays a lone \n in the text, unlike Return in the typing test, which gives
        // \r\n.
        QTest::newRow("at the caret, Ctrl+Shift+V")
            << false << false
            << QStringLiteral("\u1B83\u1B8A\u1B9E\u1B9B \u1B8A \u1B84\u1B99\u1B82\n\u1B83 x");
        QTest::newRow("over a selection, from the menu action")
            << true << true << QStringLiteral("\u1B83\u1B8A\u1B9E\u1B9B \u1B8A \u1B84\u1B99\u1B82\n\u1B83");
    }
    void pasteAsAksara() {
        QFETCH(bool, select);
        QFETCH(bool, fromMenu);
        QFETCH(QString, text);
        TForm1* form = EmptyForm();
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        memo->SetText(QStringLiteral("\u1B83\u1B8A x"));
        memo->SetSelStart(2);
        if (select) {
            // Two steps right select the space and the x, so the paste replaces them; the expected
            // text of that row ends without the x.
            QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
            QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
        }
        QGuiApplication::clipboard()->setText(QStringLiteral("sara ka imah\nA"));
        if (fromMenu) {
            form->PasteAksaraAction()->trigger();
        } else {
            QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QCOMPARE(memo->Text(), text);
        // A paste is one undo step, and over a selection that step must also bring back what the
        // paste replaced.
        QTest::keySequence(memo, QKeySequence::Undo);
        QCOMPARE(memo->Text(), QStringLiteral("\u1B83\u1B8A x"));
    }

    void copyReading_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selectFrom");
        QTest::addColumn<int>("characters"); // selected with Shift+Right
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("status");
        const QString text = QStringLiteral("\u1B83\u1B8A\u1BAA\u1B9E\u1B9B\r\n|\u1BB1\u1BB7|");
        // The bars around a number are writing only: they drop out of the reading, while the line
        // break is copied as it stands.
        QTest::newRow("the whole text") << text << 0 << 0 << QStringLiteral("aksara\r\n17")
                                        << QStringLiteral("Bacaan Latin tos dicopykeun ka Klipboard");
        // The selection starts at offset 1 and one Shift+Right takes KA together with its killing
        // sign, so the reading is k and not ka.
        QTest::newRow("the selection") << text << 1 << 1 << QStringLiteral("k")
                                       << QStringLiteral("Bacaan Latin tos dicopykeun ka Klipboard");
        // With an empty memo the clipboard must keep what it held, and the status line says why
        // nothing was copied.
        QTest::newRow("nothing to copy")
            << QString() << 0 << 0 << QStringLiteral("old") << QStringLiteral("Teu aya téks nu bisa dicopy");
    }
    void copyReading() {
        QFETCH(QString, text);
        QFETCH(int, selectFrom);
        QFETCH(int, characters);
        QFETCH(QString, clipboard);
        QFETCH(QString, status);
        TForm1* form = EmptyForm();
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        memo->SetText(text);
        memo->SetSelStart(selectFrom);
        for (int i = 0; i < characters; ++i) {
            QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
        }
        // A known text is put on the clipboard first, so that a copy that did nothing can be told
        // from one that did.
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        QCOMPARE(form->Status()->Warning()->text(), status);
        // The outcome is told in the status line only; a dialog would hold up the user at each
        // copy.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(memo->Text(), text);
    }

    // The context menu keeps Qt's items and adds the three, each showing its
    // shortcut; the mode's item is checkable and follows Ctrl+L.
    void contextMenu() {
        TForm1* form = EmptyForm();
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        // The mode is switched on before the menu opens, so that its item has a tick to show, seen
        // below as the ending |on.
        QTest::keyClick(memo, Qt::Key_L, Qt::ControlModifier);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), memo->mapToGlobal(QPoint(20, 20)));
        // The menu has to open without waiting for a choice: sendEvent must return while it is
        // still up, so that it can be found as the active popup.
        QApplication::sendEvent(memo->viewport(), &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // Qt's own items carry their shortcut in their text, after a tab.
        QStringList items;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                const QString text = action->text().remove(QLatin1Char('&')).replace(QLatin1Char('\t'), u'|');
                // Both kinds of item are brought to one form, text|shortcut: Qt's tab was turned
                // into a bar above, and the window's own items get theirs from the action's
                // shortcut.
                items << (action->shortcut().isEmpty()
                              ? text
                              : text + QLatin1Char('|') + action->shortcut().toString()) +
                             (action->isChecked() ? QStringLiteral("|on") : QString());
            }
        }
        // Qt's own items, in the window's language.
        for (const char* standard :
             {"Bolaykeun|Ctrl+Z", "Balikan deui|Ctrl+Y, Ctrl+Shift+Z", "Keureut|Ctrl+X", "Copy|Ctrl+C",
              "Paste|Ctrl+V", "Pilih sadaya|Ctrl+A"}) {
            QVERIFY2(items.contains(QString::fromUtf8(standard)),
                     qPrintable(items.join(QStringLiteral(", "))));
        }
        QCOMPARE(
            items.mid(items.size() - 10),
            QStringList({QStringLiteral("Mode Latin: ketik Latin jadi Aksara Sunda|Ctrl+L|on"),
                         QStringLiteral("Paste jadi Aksara Sunda|Ctrl+Shift+V"),
                         QStringLiteral("Copy bacaan Latin|Ctrl+Shift+C"), QStringLiteral("Milarian…|Ctrl+F"),
                         QStringLiteral("Ganti…|Ctrl+H"), QStringLiteral("Copy salaku gambar"),
                         QStringLiteral("Simpen salaku gambar…"), QStringLiteral("Citak…|Ctrl+P"),
                         QStringLiteral("Simpen salaku PDF…"), QStringLiteral("Pitulung|F1")}));
        // The window's own items after Qt's: the Latin mode's three, then
        // find, pictures and help (one of them a separator).
        const QList<QAction*> own = menu->actions().mid(menu->actions().size() - 11);
        for (QAction* action : own.mid(0, 3)) {
            QVERIFY(action->isShortcutVisibleInContextMenu());
        }
        // Triggering the first item must switch the mode off, which shows that the menu holds the
        // live action and not a copy of its state.
        own.front()->trigger();
        QVERIFY(!memo->LatinTyping());
        menu->close();
    }

    // The sample the program types at start-up draws no warning, though the
    // same text would; the first edit makes the text the user's.
    void quietStart() {
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        TTntMemo* memo = form->TntMemo1;
        StatusLine* status = form->Status();
        // This is the control: described directly, the sample's line does give a warning, so the
        // empty field checked next is the form holding it back.
        QVERIFY(!DescribeCaret(false, memo->LineBeforeCaret(StatusReach), true).warning.isEmpty());
        QCOMPARE(status->Warning()->text(), QString());
        memo->setFocus();
        // Moving the caret is not an edit. The character field fills in, but the warning must stay
        // empty until a key changes the text.
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(status->Warning()->text(), QString());
        QVERIFY(!status->Character()->text().isEmpty());
        QTest::mouseClick(form->KeyButton(keyboard::Key::btHij), Qt::LeftButton);
        QVERIFY2(status->Warning()->text().startsWith(QStringLiteral("Awas: ")),
                 qPrintable(status->Warning()->text()));
    }

    // The warning is about the caret's own syllable, as on the page: a sign
    // out of place further on is not the caret's.
    void warningIsTheCaretsSyllable() {
        TForm1* form = EmptyForm();
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        memo->SetText(QStringLiteral("\u1B8A\u1BA4 \u1BA4"));
        StatusLine* status = form->Status();
        // Offset 2 is right after ki, a sound syllable, and offset 4 is after the sign that
        // follows the space with no letter to sit on. Only the second may warn.
        for (const auto& [caret, warns] : {std::pair{2, false}, std::pair{4, true}}) {
            memo->SetSelStart(caret);
            QCOMPARE(memo->SelStart(), caret);
            QVERIFY2(status->Warning()->text().contains(QStringLiteral("\u25CC\u1BA4 PANGHULU")) == warns,
                     qPrintable(status->Warning()->text()));
        }
    }

    // The character before the caret, named whatever its script; a pair of
    // surrogates is one character.
    void characterNames_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("character");
        QTest::newRow("Sundanese") << QStringLiteral("\u1B8A")
                                   << QStringLiteral("U+1B8A SUNDANESE LETTER KA");
        QTest::newRow("full stop") << QStringLiteral("ka.") << QStringLiteral("U+002E FULL STOP");
        QTest::newRow("Latin") << QStringLiteral("\u00E9")
                               << QStringLiteral("U+00E9 LATIN SMALL LETTER E WITH ACUTE");
        QTest::newRow("digit") << QStringLiteral("7") << QStringLiteral("U+0037 DIGIT SEVEN");
        // The emoji is the pair D83D DE00. Taking only the last unit before the caret would name
        // DE00 instead of U+1F600.
        QTest::newRow("emoji, a surrogate pair")
            << QString::fromUcs4(U"x\U0001F600") << QStringLiteral("U+1F600 GRINNING FACE");
        QTest::newRow("control, by its label")
            << QStringLiteral("\t") << QStringLiteral("U+0009 <control-0009>");
        QTest::newRow("lone surrogate")
            << QString(QChar(0xD83D)) << QStringLiteral("U+D83D <lead surrogate-D83D>");
        QTest::newRow("private use") << QStringLiteral("\uE000")
                                     << QStringLiteral("U+E000 <private use area-E000>");
    }
    void characterNames() {
        QFETCH(QString, line);
        QFETCH(QString, character);
        QCOMPARE(DescribeCaret(false, line, true).character, character);
    }

    // A long reading is elided from an end of it only: what shows must be
    // what eliding the whole reading gives, whatever its characters' widths.
    void readingShowsWhatTheWholeGives_data() {
        QTest::addColumn<QString>("rest");
        QTest::newRow("syllables") << QStringLiteral("kaganga ").repeated(120);
        QTest::newRow("narrow letters") << QStringLiteral("il.").repeated(300);
        QTest::newRow("wide letters") << QStringLiteral("WM").repeated(400);
        QTest::newRow("combining marks") << QStringLiteral("a\u0301\u0323\u0330").repeated(300);
        // Dropping the first unit leaves the text starting with the second half of a pair, so the
        // label must cope with a broken character at its edge.
        QTest::newRow("pairs, cut in one") << QString::fromUcs4(U"\U0001F600x").repeated(301).mid(1);
        QTest::newRow("script copied") << QStringLiteral("\u1B8A\u1BA4 ka ").repeated(150);
        // The narrow letters say little about the width of the end that is shown, so judging how
        // much fits by an average over the text would go wrong here.
        QTest::newRow("narrow, then wide")
            << QStringLiteral("i").repeated(900) + QStringLiteral("W").repeated(40);
    }
    void readingShowsWhatTheWholeGives() {
        QFETCH(QString, rest);
        ElidedLabel label(Qt::ElideLeft, nullptr, 10);
        const QString lead = QStringLiteral("Bacaan: ");
        label.setText(lead + rest);
        const QFontMetrics metrics = label.fontMetrics();
        for (int width : {1, 60, 200, 640, 2400}) {
            label.resize(width, label.height());
            // The lead is never elided, so the rest gets the width that remains after it, held at
            // 0 for a label narrower than its lead, as at width 1.
            const QString whole =
                metrics.elidedText(rest, Qt::ElideLeft, std::max(width - metrics.horizontalAdvance(lead), 0));
            QCOMPARE(label.Shown(), lead + whole);
        }
    }

    // In a window 640 wide, as on a 1280-pixel screen at a scale of 2, every
    // field keeps its label whole and the reading still shows some text.
    void statusFieldsKeepTheirLabels_data() {
        QTest::addColumn<QString>("text");
        // Sixty KA read as 120 Latin letters, so the reading competes with the other fields for
        // room.
        const QString line = QString(QChar(0x1B8A)).repeated(60);
        QTest::newRow("a sign alone") << line + QStringLiteral(" \u1BA5");
        QTest::newRow("a number without bars") << line + QStringLiteral(" \u1BB1\u1BB2\u1BB3");
        QTest::newRow("an emoji") << line + QString::fromUcs4(U" \U0001F600");
    }
    void statusFieldsKeepTheirLabels() {
        QFETCH(QString, text);
        TForm1* form = EmptyForm();
        QVERIFY(form);
        form->resize(640, form->height());
        form->TntMemo1->SetText(text);
        form->TntMemo1->SetSelStart(int(text.size()));
        StatusLine* status = form->Status();
        // Resizing takes effect through the event loop, so this waits for the layout before any
        // geometry is read.
        QTRY_VERIFY(status->width() <= 640 && status->Character()->width() > 0);
        QVERIFY(status->Reading()->text().size() > 20);
        int right = status->Mode()->geometry().right();
        QCOMPARE(status->Mode()->width() >= status->Mode()->sizeHint().width(), true);
        for (ElidedLabel* field : {status->Reading(), status->Character(), status->Warning()}) {
            if (field->text().isEmpty()) {
                continue;
            }
            // The lead is the field's first word and its space, such as "Bacaan: ", "Awas: " or
            // the code point of the character.
            const QString lead = field->text().section(u' ', 0, 0) + u' ';
            const QString shown = field->Shown();
            // Something past the lead and an ellipsis.
            QVERIFY2(shown.startsWith(lead) && shown.size() > lead.size() + 1,
                     qPrintable(field->objectName() + QStringLiteral(": ") + shown));
            // The fields run left to right, and each must start beyond the right edge of the last
            // one shown, so none overlaps.
            QVERIFY(field->geometry().left() > right);
            right = field->geometry().right();
        }
        QVERIFY(right < status->width());
        // Only the emoji row may go without a warning; in the other two an empty field would mean
        // the tight case was not tested.
        QVERIFY(!status->Warning()->text().isEmpty() || text.endsWith(QString::fromUcs4(U"\U0001F600")));
    }

    // What the status line says after presses, typing and caret moves.
    void statusLine() {
        TForm1* form = EmptyForm();
        QVERIFY(form);
        TTntMemo* memo = form->TntMemo1;
        StatusLine* status = form->Status();
        // The four fields are read together, so each check also shows that the fields not
        // concerned stayed as they were.
        auto said = [status] {
            return QStringList{status->Mode()->text(), status->Reading()->text(), status->Character()->text(),
                               status->Warning()->text()};
        };
        QCOMPARE(said(), QStringList({"Latin: pareum (Ctrl+L)", "Bacaan: ", "", ""}));

        QTest::mouseClick(form->KeyButton(keyboard::Key::btKa), Qt::LeftButton);
        QTest::mouseClick(form->KeyButton(keyboard::Key::btPI), Qt::LeftButton);
        QCOMPARE(said(), QStringList({"Latin: pareum (Ctrl+L)", "Bacaan: ki",
                                      "U+1BA4 SUNDANESE VOWEL SIGN PANGHULU", ""}));
        QTest::mouseClick(form->KeyButton(keyboard::Key::btSpasi), Qt::LeftButton);
        QTest::mouseClick(form->KeyButton(keyboard::Key::btPU), Qt::LeftButton);
        // The sign after the space has no letter to sit on: the reading copies it unchanged, and
        // the warning names it.
        QCOMPARE(said(),
                 QStringList({"Latin: pareum (Ctrl+L)", "Bacaan: ki ᮥ", "U+1BA5 SUNDANESE VOWEL SIGN PANYUKU",
                              "Awas: ◌ᮥ PANYUKU teu napel kana aksara"}));

        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_L, Qt::ControlModifier);
        // After Return the reading starts afresh, as it covers only the caret's line: ngan,
        // without the ki of the line above.
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, QStringLiteral("ngan"));
        QCOMPARE(said(), QStringList({"Latin: hurung (Ctrl+L)", "Bacaan: ngan",
                                      "U+1BAA SUNDANESE SIGN PAMAAEH", ""}));
        QTest::keyClick(memo, Qt::Key_Left); // over NA and its pamaaeh
        QCOMPARE(said(),
                 QStringList({"Latin: hurung (Ctrl+L)", "Bacaan: nga", "U+1B8D SUNDANESE LETTER NGA", ""}));
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(said(), QStringList({"Latin: hurung (Ctrl+L)", "Bacaan: ", "", ""}));

        // A number written with bars inside it, as typing inside a number once gave.
        memo->SetText(QStringLiteral("|᮱᮷|᮵|"));
        // Offset 6 is the end of the text, behind the last of three bars, the middle of which
        // splits the digits.
        memo->SetSelStart(6);
        QCOMPARE(
            status->Warning()->text(),
            QStringLiteral("Awas: garis di jero angka: hiji angka ngan diapit ku sapasang garis, saperti "
                           "|᮲᮰᮱᮵| pikeun 2015"));
        memo->SetText(QStringLiteral("|᮱᮷|| "));
        // Offset 5 follows the second of two bars in a row, which closes nothing. Offset 4, tried
        // next, follows the bar that closes 17, and there the warning must go.
        memo->SetSelStart(5);
        QCOMPARE(status->Warning()->text(), QStringLiteral("Awas: garis nu teu muka atawa nutup angka"));
        memo->SetSelStart(4);
        QCOMPARE(status->Warning()->text(), QString());

        // Only the end of a long line is read, and a screen reader gets it.
        memo->SetText(QString(5000, QChar(0x1B8A)));
        memo->SetSelStart(5000);
        QCOMPARE(status->Reading()->text(),
                 QStringLiteral("Bacaan: …") + QStringLiteral("ka").repeated(StatusReach));
        // Cut short inside a syllable, the line's reading leaves out the signs
        // of the letter it cannot show, and copies a sign out of place.
        memo->SetText(QStringLiteral("\u1B8A\u1BA4\u1BA5").repeated(1000));
        // The caret is at the end, 1000 groups of 3 units. The division drops the remainder, so
        // only groups wholly within StatusReach are expected to be read.
        memo->SetSelStart(3000);
        QCOMPARE(status->Reading()->text(),
                 QStringLiteral("Bacaan: …") + QStringLiteral("ki\u1BA5").repeated(StatusReach / 3));
        QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(status->Reading());
        QVERIFY(reading);
        QCOMPARE(reading->text(QAccessible::Name), status->Reading()->text());
        // The status line must not take the keyboard focus, which would draw typed keys away from
        // the memo.
        QCOMPARE(status->focusPolicy(), Qt::NoFocus);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included here, after the class.
MEROLIPA_TEST_MAIN(LatinTypingTest)
#include "latin_typing_test.moc"
