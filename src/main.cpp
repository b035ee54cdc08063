#include "window/application.h"
#include "window/draft_keeper.h"
#include "window/file_commands.h"
#include "window/main_window.h"
#include "window/text_size.h"

#include <QFileInfo>
#include <QProcess>

int main(int argc, char** argv) {
    TApplication Application(argc, argv);
    Application.Initialize();
    TForm1* form = Application.CreateForm<TForm1>();
    // Drafts and files belong to the program, not to the window: a window a
    // test makes keeps nothing.
    auto* drafts = new DraftKeeper(form, store::DefaultDraftFolder());
    auto* commands = new FileCommands(form, *drafts);
    new TextSize(form, TextSize::DefaultSettingsFile());
    // Each file named gets a window: the first this one, the others their own runs.
    const QStringList files = QCoreApplication::arguments().mid(1);
    if (!files.isEmpty()) {
        commands->OpenWhenShown(files.front());
    }
    for (const QString& file : files.mid(1)) {
        QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                {QFileInfo(file).absoluteFilePath()});
    }
    return Application.Run();
}
