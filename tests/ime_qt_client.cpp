// A Qt program for the input method test: a line edit, a text edit, a
// second line edit to click and a password field. Every change of a field is
// printed as its code units in hex, so the test reads exactly what the
// program holds, and so are the fields' places, for the test's clicks.

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <utility>

namespace {

void Say(const char* name, const QString& text) {
    std::printf("text %s", name);
    for (QChar c : text) {
        std::printf(" %04x", c.unicode());
    }
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("ime-client-qt"));
    auto* layout = new QVBoxLayout(&window);
    auto* entry = new QLineEdit;
    auto* view = new QPlainTextEdit;
    auto* other = new QLineEdit;
    auto* secret = new QLineEdit;
    secret->setEchoMode(QLineEdit::Password);
    const std::pair<const char*, QWidget*> fields[] = {
        {"entry", entry}, {"view", view}, {"other", other}, {"secret", secret}};
    for (const auto& [name, field] : fields) {
        layout->addWidget(field);
        if (auto* line = qobject_cast<QLineEdit*>(field)) {
            QObject::connect(line, &QLineEdit::textChanged,
                             [name = name](const QString& text) { Say(name, text); });
        }
    }
    QObject::connect(view, &QPlainTextEdit::textChanged, [view] { Say("view", view->toPlainText()); });
    window.resize(600, 400);
    window.show();
    QTimer::singleShot(200, [&] {
        for (const auto& [name, field] : fields) {
            const QPoint at = field->mapTo(&window, QPoint(0, 0));
            std::printf("place %s %d %d %d %d\n", name, at.x(), at.y(), field->width(), field->height());
        }
        std::fflush(stdout);
    });
    return app.exec();
}
