// Copy, clear and About, on the offscreen platform.

#include "app_fixture.h"
#include "keyboard/startup.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QScreen>

using keyboard::Key;

namespace {

// Clicks "Klip! to Clipboard" and answers its box; false if no box came.
bool CopyAndConfirm(TForm1* form) {
    BoxAnswer answer;
    QTest::mouseClick(form->btKlip, Qt::LeftButton);
    return answer.seen.has_value();
}

} // namespace

class CommandsTest : public QObject {
    Q_OBJECT
private slots:
    void copyPutsTheWholeTextOnTheClipboard_data() {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString copied = QStringLiteral("Tos dicopykeun ka Klipboard");
        QTest::newRow("start-up sample") << false << QString() << copied;
        QTest::newRow("Sundanese, breaks, surrogate pair")
            << true
            << QString::fromUcs4(U"\u1B98\u1BA4\r\n\u1B8A\u1BAA\U0001F600\r\n\r\n\u1B83 \u00A0\u2029x")
            << copied;
        // Nothing is copied, and the box does not say otherwise: the clipboard
        // keeps what it had.
        QTest::newRow("empty") << true << QString() << QStringLiteral("Teu aya téks nu bisa dicopy");
    }
    void copyPutsTheWholeTextOnTheClipboard() {
        QFETCH(bool, replace);
        QFETCH(QString, text);
        QFETCH(QString, message);
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        if (replace) {
            form->TntMemo1->SetText(text);
        }
        const QString expected = form->TntMemo1->Text();
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));

        BoxAnswer answer;
        QTest::mouseClick(form->btKlip, Qt::LeftButton);

        QVERIFY(answer.seen);
        QCOMPARE(answer.seen->text, message);
        QCOMPARE(QGuiApplication::clipboard()->text(), expected.isEmpty() ? QStringLiteral("old") : expected);
        // The whole text stays selected; the focus stays on the button. (This
        // platform does not hand activation back when the box closes.)
        QCOMPARE(form->TntMemo1->SelectedText(), expected);
        QVERIFY(ShowAndActivate(form));
        QCOMPARE(QApplication::focusWidget(), form->btKlip);
    }

    void confirmationBox_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Esc") << Qt::Key_Escape;
        QTest::newRow("Enter") << Qt::Key_Return;
        QTest::newRow("keypad Enter") << Qt::Key_Enter;
    }
    void confirmationBox() {
        QFETCH(Qt::Key, key);
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));

        BoxAnswer answer(key);
        QTest::mouseClick(form->btKlip, Qt::LeftButton);

        // Reaching this line at all means the key closed the modal box.
        QVERIFY(answer.seen);
        QCOMPARE(answer.seen->text, QStringLiteral("Tos dicopykeun ka Klipboard"));
        QCOMPARE(answer.seen->title, ApplicationTitle());
        QCOMPARE(answer.seen->icon, QMessageBox::NoIcon);
        QCOMPARE(answer.seen->buttons, QStringList{QStringLiteral("OK")});
        const QRect screen = form->screen()->geometry();
        QVERIFY((answer.seen->geometry.center() - screen.center()).manhattanLength() <= 2);
        // It belongs to the window, so no desktop can raise the window over it.
        QCOMPARE(answer.seen->parent, form);
        QCOMPARE(answer.seen->transientParent, form->windowHandle());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void aboutText() {
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        BoxAnswer answer;
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(answer.seen);
        QCOMPARE(answer.seen->text,
                 QStringLiteral("Merolipa Editor versi 1.0 Beta by the Merolipa developers, contact-email: "
                                "merolipa@example.org. For showing Sundanese characters please download and "
                                "install Sundanese Unicode ttf font first."));
        QCOMPARE(answer.seen->title, ApplicationTitle());
        QVERIFY(answer.seen->textWidth > 0);
        QVERIFY(answer.seen->textWidth <= form->screen()->geometry().width() / 2);
    }

    void clearThenKey() {
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        QStringList captions;
        for (const keyboard::TKeyDef& def : keyboard::KeyTable) {
            captions << form->KeyButton(def.key)->Caption();
        }

        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QCOMPARE(form->TntMemo1->Text(), QString());
        QCOMPARE(QApplication::focusWidget(), form->Button2);
        QVERIFY(form->FormReady);
        QStringList after;
        for (const keyboard::TKeyDef& def : keyboard::KeyTable) {
            after << form->KeyButton(def.key)->Caption();
        }
        QCOMPARE(after, captions);

        QTest::mouseClick(form->KeyButton(Key::btKa), Qt::LeftButton);
        QCOMPARE(form->TntMemo1->Text(), QString(QChar(0x1B8A)));
        QCOMPARE(QApplication::focusWidget(), form->TntMemo1);
    }

    void clearOnEmptyTextChangesNothing() {
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        form->TntMemo1->Clear();
        bool changed = false;
        connect(form->TntMemo1, &TTntMemo::TextChanged, this, [&] { changed = true; });
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QVERIFY(!changed);
        QCOMPARE(form->TntMemo1->Text(), QString());
    }

    void clearCanBeUndone() {
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        const QString sample = form->TntMemo1->Text();
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        form->TntMemo1->Undo();
        QCOMPARE(form->TntMemo1->Text(), sample);
    }

    void copyThenKeyAppendsAtTheEnd() {
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        const QString sample = form->TntMemo1->Text();
        QVERIFY(CopyAndConfirm(form));
        QTest::mouseClick(form->KeyButton(Key::btNga), Qt::LeftButton);
        QCOMPARE(form->TntMemo1->Text(), sample + QChar(0x1B8D));
        QCOMPARE(form->TntMemo1->SelLength(), 0);
    }

    void copyThenTabIntoTheTextSelectsAll() {
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        const QString sample = form->TntMemo1->Text();
        QVERIFY(CopyAndConfirm(form));
        QVERIFY(ShowAndActivate(form));
        while (QApplication::focusWidget() != form->TntMemo1) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(form->TntMemo1->SelectedText(), sample);
        QTest::keyClicks(form->TntMemo1, QStringLiteral("q"));
        QCOMPARE(form->TntMemo1->Text(), QStringLiteral("q"));
    }

    // A desktop that refuses the clipboard: the failure is said, and the text
    // stays as it was. Refusal is played by taking the clipboard back at once.
    void refusedCopyIsReportedAsAFailure() {
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        const QString text = form->TntMemo1->Text();
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("before"));
        bool refusing = false;
        const auto refuse = connect(clipboard, &QClipboard::dataChanged, this, [&] {
            if (!refusing) {
                refusing = true;
                clipboard->setText(QStringLiteral("before"));
                refusing = false;
            }
        });
        BoxAnswer answer;
        QTest::mouseClick(form->btKlip, Qt::LeftButton);
        disconnect(refuse);
        QVERIFY(answer.seen);
        QCOMPARE(answer.seen->text, QStringLiteral("Téks teu kacopy ka Klipboard"));
        QCOMPARE(answer.seen->title, ApplicationTitle());
        QCOMPARE(form->TntMemo1->Text(), text);
        QCOMPARE(clipboard->text(), QStringLiteral("before"));
    }

    // A key held down on a focused key, or held to close Klip's box, as the
    // window system delivers it: a press, repeats, then the release, each sent
    // to the widget that has the focus at that moment. X sends a repeat as a
    // release and a press at one time, which Qt marks as repeats only when it
    // sees the press already waiting; Wayland sends repeated presses alone.
    void heldKeyGivesOnePress_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("box");
        QTest::addColumn<QString>("repeats");
        for (const bool box : {false, true}) {
            const char* where = box ? "closing the box" : "on a key";
            QTest::addRow("Return %s, marked pairs", where) << Qt::Key_Return << box << "marked";
            QTest::addRow("Return %s, unmarked pairs", where) << Qt::Key_Return << box << "unmarked";
            QTest::addRow("Return %s, presses only", where) << Qt::Key_Return << box << "presses";
            QTest::addRow("Space %s, unmarked pairs", where) << Qt::Key_Space << box << "unmarked";
            QTest::addRow("Space %s, marked pairs", where) << Qt::Key_Space << box << "marked";
            QTest::addRow("keypad Enter %s, unmarked pairs", where) << Qt::Key_Enter << box << "unmarked";
        }
        QTest::addRow("Escape closing the box, unmarked pairs") << Qt::Key_Escape << true << "unmarked";
    }
    void heldKeyGivesOnePress() {
        QFETCH(Qt::Key, key);
        QFETCH(bool, box);
        QFETCH(QString, repeats);
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        const QString before = form->TntMemo1->Text();
        static quint64 time = 100000; // the window system's clock only goes forward
        // Where the window system sends a key: the focus in an open box, else
        // the window's focus (this platform activates a box late, and does not
        // hand activation back to the window when it closes).
        auto send = [&](Qt::Key k, QEvent::Type type, bool repeat) {
            QWidget* box = QApplication::activeModalWidget();
            QWidget* target = box ? (box->focusWidget() ? box->focusWidget() : box) : form->focusWidget();
            const QString text = k == Qt::Key_Space    ? QStringLiteral(" ")
                                 : k == Qt::Key_Escape ? QStringLiteral("\x1b")
                                                       : QStringLiteral("\r");
            QKeyEvent event(type, k, k == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier, text, repeat);
            event.setTimestamp(time);
            QApplication::sendEvent(target, &event);
        };
        auto hold = [&] {
            time += 300;
            send(key, QEvent::KeyPress, false);
            for (int i = 0; i < 20; ++i) {
                time += 40;
                if (repeats != "presses") {
                    send(key, QEvent::KeyRelease, repeats == "marked");
                }
                send(key, QEvent::KeyPress, repeats != "unmarked");
            }
            time += 20;
            send(key, QEvent::KeyRelease, false);
        };

        int boxes = 0;
        bool tapReleased = false;
        QTimer boxWatch;
        QPointer<QWidget> seen;
        connect(&boxWatch, &QTimer::timeout, this, [&] {
            QWidget* open = QApplication::activeModalWidget();
            if (!open || open == seen) {
                return;
            }
            seen = open;
            if (++boxes > 1) {
                QTest::keyClick(open, Qt::Key_Escape);
                return;
            }
            if (!tapReleased) { // Return opened it: the tap's release comes to the box
                tapReleased = true;
                send(Qt::Key_Return, QEvent::KeyRelease, false);
            }
            hold();
        });
        boxWatch.start(5);

        if (box) {
            // A tap of Return on Klip opens the box; the key is held to close it.
            form->btKlip->setFocus();
            time += 1000;
            send(Qt::Key_Return, QEvent::KeyPress, false);
            QTRY_COMPARE(boxes, 1);
            QVERIFY(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 1000));
            QTest::qWait(50);
            QCOMPARE(boxes, 1);
            QCOMPARE(form->TntMemo1->Text(), before);
        } else {
            form->KeyButton(Key::btDa)->setFocus();
            hold();
            QCOMPARE(form->TntMemo1->Text(), before + QChar(0x1B93));
            QCOMPARE(QApplication::focusWidget(), form->TntMemo1);
            QCOMPARE(boxes, 0);
            // Let go, the key presses a focused key again.
            form->KeyButton(Key::btGa)->setFocus();
            time += 500;
            send(key, QEvent::KeyPress, false);
            time += 80;
            send(key, QEvent::KeyRelease, false);
            QCOMPARE(form->TntMemo1->Text(), before + QChar(0x1B93) + QChar(0x1B8C));
        }
    }
};

MEROLIPA_TEST_MAIN(CommandsTest)
#include "commands_test.moc"
