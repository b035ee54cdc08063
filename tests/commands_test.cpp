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
        QTest::newRow("start-up sample") << false << QString();
        QTest::newRow("Sundanese, breaks, surrogate pair")
            << true
            << QString::fromUcs4(U"\u1B98\u1BA4\r\n\u1B8A\u1BAA\U0001F600\r\n\r\n\u1B83 \u00A0\u2029x");
    }
    void copyPutsTheWholeTextOnTheClipboard() {
        QFETCH(bool, replace);
        QFETCH(QString, text);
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
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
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
    }
    void confirmationBox() {
        QFETCH(Qt::Key, key);
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        form->TntMemo1->Clear();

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
        QVERIFY(keyboard::FormReady);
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
        connect(form->TntMemo1->document(), &QTextDocument::contentsChanged, this, [&] { changed = true; });
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QVERIFY(!changed);
        QCOMPARE(form->TntMemo1->Text(), QString());
    }

    void clearCanBeUndone() {
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        const QString sample = form->TntMemo1->Text();
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        form->TntMemo1->undo();
        QCOMPARE(form->TntMemo1->Text(), sample);
    }

    void copyThenKeyAppendsAtTheEnd() {
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        const QString sample = form->TntMemo1->Text();
        QVERIFY(CopyAndConfirm(form));
        QTest::mouseClick(form->KeyButton(Key::btNga), Qt::LeftButton);
        QCOMPARE(form->TntMemo1->Text(), sample + QChar(0x1B8D));
        QVERIFY(!form->TntMemo1->textCursor().hasSelection());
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

        // An empty text is still confirmed, as nothing needed copying.
        form->TntMemo1->Clear();
        BoxAnswer empty;
        QTest::mouseClick(form->btKlip, Qt::LeftButton);
        QVERIFY(empty.seen);
        QCOMPARE(empty.seen->text, QStringLiteral("Tos dicopykeun ka Klipboard"));
    }

    // A held key: its repeats neither click a button again nor answer the
    // box the first press opened.
    void heldKeyClicksOnceAndLeavesTheBoxOpen() {
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        form->btKlip->setFocus();
        auto repeat = [](QWidget* target, QEvent::Type type) {
            QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
            QApplication::sendEvent(target, &event);
        };
        {
            BoxAnswer answer;
            repeat(form->btKlip, QEvent::KeyPress);
            QVERIFY(!answer.seen);
        }
        int openAfterRepeats = -1;
        QTimer::singleShot(50, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            for (int i = 0; i < 5; ++i) {
                repeat(box, QEvent::KeyPress);
                repeat(box, QEvent::KeyRelease);
            }
            openAfterRepeats = QApplication::activeModalWidget() == box;
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::keyClick(form->btKlip, Qt::Key_Return);
        QCOMPARE(openAfterRepeats, 1);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

MEROLIPA_TEST_MAIN(CommandsTest)
#include "commands_test.moc"
