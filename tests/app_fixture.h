#pragma once

// Runs a Qt Test class inside the program's own application object, on the
// offscreen platform unless another is asked for, so that failures reach the
// program's own failure box.

#include "window/application.h"

#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <optional>

// Answers the next modal message box with a key, after noting what it showed.
class BoxAnswer : public QObject {
public:
    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        int buttons;
    };

    explicit BoxAnswer(Qt::Key key = Qt::Key_Return)
        : key_(key) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || seen) {
                return;
            }
            seen = Seen{box->windowTitle(), box->text(), box->icon(), int(box->buttons().size())};
            QTest::keyClick(box, key_);
        });
        timer_.start(5);
    }
    std::optional<Seen> seen;

private:
    Qt::Key key_;
    QTimer timer_;
};

// The offscreen platform warns of every window it shows that it cannot pass
// size hints on; that says nothing about the program.
inline QtMessageHandler previousHandler = nullptr;
inline void QuietOffscreenNoise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.contains(QLatin1String("propagateSizeHints"))) {
        previousHandler(type, context, message);
    }
}

#define MEROLIPA_TEST_MAIN(TestClass)                                                                        \
    int main(int argc, char** argv) {                                                                        \
        previousHandler = qInstallMessageHandler(QuietOffscreenNoise);                                       \
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {                                                 \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        }                                                                                                    \
        TApplication app(argc, argv);                                                                        \
        app.Initialize();                                                                                    \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
