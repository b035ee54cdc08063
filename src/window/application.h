#pragma once

#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <memory>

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
};

// A file's name without its folder and without everything from its first full
// stop on, all but its first character in lower case.
QString TitleFromPath(const QString& path);
// The executable's title: it titles the message boxes.
QString ApplicationTitle();

void ShowMessageBox(const QString& text, QMessageBox::Icon icon);
