#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <exception>
#include <memory>
#include <vector>

class QKeyEvent;

// A key pressed on a button gives that one press and nothing else until it is
// let go: its repeats, wherever the press moved the focus (into the text, or
// back to the button that opened a box the press closed), and its release
// anywhere but on that button, are spent. X sends a repeat as a release and a
// press at one time, which Qt does not always mark as a repeat; such a press
// is taken for one.
class HeldKeys {
public:
    // True when the event belongs to a spent key and must reach nothing.
    bool Spent(QObject* receiver, QKeyEvent* event);

private:
    struct Held {
        int key;
        QPointer<QObject> owner; // the button the key was pressed on
        quint64 lastTime;        // of the key's last event
    };
    std::vector<Held> held_;
};

// The application object. A failure that escapes any event handler lands in
// one place, is shown to the user, and the program runs on.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    void Initialize();

    // Builds the main window from its design and runs its FormCreate, while
    // the window is still hidden.
    template <class Form> Form* CreateForm() {
        auto* form = new Form;
        mainForm_.reset(form);
        Guard([form] { form->FormCreate(form); });
        return form;
    }

    // Shows the main window and runs until it is closed.
    int Run();

    bool notify(QObject* receiver, QEvent* event) override;

    static void HandleException(const std::exception& failure);

    template <class F> static void Guard(F&& f) {
        try {
            f();
        } catch (const std::exception& failure) {
            HandleException(failure);
        }
    }

private:
    std::unique_ptr<QWidget> mainForm_;
    HeldKeys heldKeys_;
};

// A file's name without its folder and without everything from its first full
// stop on, all but its first character in lower case.
QString TitleFromPath(const QString& path);
// The executable's title: it titles the message boxes.
QString ApplicationTitle();

// A box with OK, and a second way out when `other` names one; true when the
// user takes that way. OK is the default and Escape's.
bool ShowMessageBox(const QString& text, QMessageBox::Icon icon, const QString& other = QString());
