#pragma once

// Runs a Qt Test class inside the program's own application object, on the
// offscreen platform unless another is asked for, so that failures reach the
// program's own failure box.

#include "window/application.h"
#include "window/main_window.h"

#include <QAbstractButton>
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
            QTest::keyClick(box, key_);
        });
        timer_.start(5);
    }
    std::optional<Seen> seen;

private:
    Qt::Key key_;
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
