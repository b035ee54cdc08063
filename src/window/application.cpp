#include "application.h"

#include "fonts.h"
#include "language.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

TApplication::~TApplication() = default;

void TApplication::Initialize() {
    InstallTranslations();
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

namespace {

// Keys that press a focused button or answer a box.
bool PressesButtons(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Select || key == Qt::Key_Return || key == Qt::Key_Enter ||
           key == Qt::Key_Escape;
}

} // namespace

bool HeldKeys::Spent(QObject* receiver, QKeyEvent* event) {
    const auto it =
        std::find_if(held_.begin(), held_.end(), [event](const Held& h) { return h.key == event->key(); });
    if (it == held_.end()) {
        if (event->type() == QEvent::KeyPress && !event->isAutoRepeat() && PressesButtons(event->key()) &&
            qobject_cast<QAbstractButton*>(receiver)) {
            held_.push_back({event->key(), receiver, event->timestamp()});
        }
        return false;
    }
    // A time of 0 is an event the program made, which has none.
    const quint64 time = event->timestamp();
    const bool repeat = event->isAutoRepeat() || (time != 0 && time == it->lastTime);
    it->lastTime = time;
    if (event->type() == QEvent::KeyRelease) {
        return repeat || receiver != it->owner;
    }
    if (repeat) {
        return true;
    }
    // Pressed anew. (A release can be lost: a box that a press opens gets
    // the keyboard only after the key has been let go.)
    held_.erase(it);
    return Spent(receiver, event);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // Key events reach the window first and then the widget with the focus;
    // the widget is what they are meant for.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        receiver->isWidgetType() && heldKeys_.Spent(receiver, static_cast<QKeyEvent*>(event))) {
        return true;
    }
    // Qt cannot carry an exception through its event loop; this is the last
    // place one can be caught.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        HandleException(failure);
    } catch (...) {
        HandleException(std::runtime_error(tr("Unknown failure").toStdString()));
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

bool ShowMessageBox(const QString& text, QMessageBox::Icon icon, const QString& other) {
    // QMessageBox wraps long text at half the screen's width or less.
    OwnedBox box(icon, ApplicationTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
    QAbstractButton* way = other.isEmpty() ? nullptr : box.addButton(other, QMessageBox::AcceptRole);
    box.setEscapeButton(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    // A title bar centres the title between up to three buttons on a side (a
    // Wayland decoration drawn by Qt puts all three on the right): a box sized
    // for a short message would cut its title off.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        QFont title = box.font();
        title.setBold(true);
        title.setPixelSize(std::max(QFontInfo(title).pixelSize(), 14));
        constexpr int Button = 30; // a title bar's height, about a button's width
        const int wanted = QFontMetrics(title).horizontalAdvance(box.windowTitle()) + 2 * 3 * Button;
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
    }
    box.exec();
    return way && box.clickedButton() == way;
}
