#pragma once

// Runs a Qt Test class inside the program's own application object, on the
// offscreen platform unless another is asked for, so that failures reach the
// program's own failure box.

#include "window/application.h"
#include "window/language.h"
#include "window/main_window.h"

#include <QAbstractButton>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <optional>

// A window as the program makes it: controls from the design, then FormCreate.
// The application owns it until the next one is made.
inline TForm1* NewForm() {
    return static_cast<TApplication*>(qApp)->CreateForm<TForm1>();
}

inline bool ShowAndActivate(QWidget* form) {
    form->show();
    QApplication::setActiveWindow(form);
    return QTest::qWaitForWindowActive(form);
}

// A shown window with an empty text and the focus in it; null if it never showed.
inline TForm1* EmptyForm() {
    TForm1* form = NewForm();
    if (!ShowAndActivate(form)) {
        return nullptr;
    }
    form->TntMemo1->Clear();
    form->TntMemo1->setFocus();
    return form;
}

// What the window says in the language it speaks: Sundanese (also where the
// desktop asks for a language the program does not have), Indonesian or English.
inline QString Said(const char* su, const char* id, const char* en) {
    const QString language = CurrentLanguage();
    return QString::fromUtf8(language == QLatin1String("id")   ? id
                             : language == QLatin1String("en") ? en
                                                               : su);
}

// Text committed by an input method.
inline void Commit(QWidget* widget, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

// Answers the next modal message box with a key, after noting what it showed.
class BoxAnswer : public QObject {
public:
    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QStringList buttons;
        QRect geometry;
        int textWidth;
        QWidget* parent;
        QWindow* transientParent;
    };

    explicit BoxAnswer(Qt::Key key = Qt::Key_Return)
        : key_(key) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || seen) {
                return;
            }
            QStringList buttons;
            for (const QAbstractButton* button : box->buttons()) {
                buttons << button->text();
            }
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            seen = Seen{
                box->windowTitle(),   box->text(),
                box->icon(),          buttons,
                box->frameGeometry(), label ? label->width() : -1,
                box->parentWidget(),  box->windowHandle() ? box->windowHandle()->transientParent() : nullptr};
            QTest::keyClick(box, key_, key_ == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        });
        timer_.start(5);
    }
    std::optional<Seen> seen;

private:
    Qt::Key key_;
    QTimer timer_;
};

// Clicks one button of the next message box, after noting its text.
class ButtonAnswer : public QObject {
public:
    explicit ButtonAnswer(QMessageBox::StandardButton button) {
        connect(&timer_, &QTimer::timeout, this, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box && !seen) {
                seen = box->text();
                box->button(button)->click();
            }
        });
        timer_.start(5);
    }
    std::optional<QString> seen;

private:
    QTimer timer_;
};

#define MEROLIPA_TEST_MAIN(TestClass)                                                                        \
    int main(int argc, char** argv) {                                                                        \
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {                                                 \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        }                                                                                                    \
        TApplication app(argc, argv);                                                                        \
        app.Initialize();                                                                                    \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
