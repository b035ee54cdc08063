#include "application.h"

#include "fonts.h"

#include <QFileInfo>
#include <QFont>
#include <QKeyEvent>
#include <QScreen>

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

TApplication::~TApplication() = default;

void TApplication::Initialize() {
    // The key font goes by the name the design asks for; where it is not
    // installed, Noto's Sundanese face shows the glyphs.
    QFont::insertSubstitution(QStringLiteral("Sundanese Unicode"), QStringLiteral("Noto Sans Sundanese"));
    // The window font serves the whole application, message boxes included,
    // so that start-up loads no face that the window does not show.
    setFont(WindowFont());
}

int TApplication::Run() {
    if (mainForm_) {
        mainForm_->show();
    }
    return exec();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // Qt cannot carry an exception through its event loop; this is the last
    // place one can be caught.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        HandleException(failure);
    } catch (...) {
        HandleException(std::runtime_error("Unknown failure"));
    }
    return false;
}

void TApplication::HandleException(const std::exception& failure) {
    ShowMessageBox(QString::fromUtf8(failure.what()), QMessageBox::Critical);
}

QString TitleFromPath(const QString& path) {
    QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0) {
        name.truncate(dot);
    }
    return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle() {
    return TitleFromPath(QCoreApplication::applicationFilePath());
}

namespace {

// The key that opened a box may still be held: its repeats must not answer it.
class RepeatFilter : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
               static_cast<QKeyEvent*>(event)->isAutoRepeat();
    }
};

// A box that belongs to a window (so no desktop can put it behind that
// window), yet stands in the middle of the screen as a box of its own would.
class OwnedBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        QRect frame = frameGeometry();
        frame.moveCenter(screen()->availableGeometry().center());
        move(frame.topLeft());
    }
};

} // namespace

void ShowMessageBox(const QString& text, QMessageBox::Icon icon) {
    // QMessageBox wraps long text at half the screen's width or less.
    OwnedBox box(icon, ApplicationTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.setEscapeButton(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    RepeatFilter repeats;
    QApplication::instance()->installEventFilter(&repeats);
    box.exec();
    QApplication::instance()->removeEventFilter(&repeats);
}
