// A Qt text field for the input method test: two line edits; every change of
// the first is printed as its code units in hex, so the test reads exactly
// what the program holds, and so is where the fields are. The second takes
// the focus when clicked.

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("ime-client-qt"));
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit;
    auto* second = new QLineEdit;
    layout->addWidget(first);
    layout->addWidget(second);
    QObject::connect(first, &QLineEdit::textChanged, [](const QString& text) {
        std::printf("text");
        for (QChar c : text) {
            std::printf(" %04x", c.unicode());
        }
        std::printf("\n");
        std::fflush(stdout);
    });
    window.resize(600, 160);
    window.show();
    // Where the fields are, for the test's clicks.
    QTimer::singleShot(200, [&] {
        for (const auto& [name, field] : {std::pair{"first", first}, std::pair{"second", second}}) {
            const QPoint at = field->mapTo(&window, QPoint(0, 0));
            std::printf("%s %d %d %d %d\n", name, at.x(), at.y(), field->width(), field->height());
        }
        std::fflush(stdout);
    });
    return app.exec();
}
