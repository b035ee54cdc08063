#pragma once

// Text files: Open, Save and Save as, a file dropped on the window or named
// on the command line, and the question before a changed text is closed or
// replaced. The status line says which file it is and what the drafts say.

#include "draft_keeper.h"
#include "store/text_file.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class TForm1;

class FileCommands : public QObject {
    Q_OBJECT
public:
    // `drafts` must outlive this: the program entry makes it first.
    FileCommands(TForm1* form, DraftKeeper& drafts);
    ~FileCommands() override;

    // Opens a file once the window is first shown, after the start-up presses.
    void OpenWhenShown(const QString& path);
    // Each says what went wrong in a box and returns false. What replaces the
    // whole text asks first about a changed file, and keeps a text of no file
    // as a draft of its own.
    bool Open(const QString& path);
    bool Save();
    bool SaveAs();
    // Asks for a file: to open, or to save to. Empty when the user declines.
    std::function<QString(bool saving)> AskPath;

    QString FilePath() const { return filePath_; }
    bool Changed() const;
    QLabel* Status() const { return status_; }
    QAction* SaveAction() const { return save_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The file a text belongs to: undoing what put a text in place gives back
    // the text before with its file, and redoing it the file it came with.
    struct Belonging {
        QString path;
        store::FileForm form;
        bool changed = false;
    };
    Belonging Current() const;
    // Puts a whole text in place as one undo step that carries `next` with it.
    void Replace(const QString& text, const Belonging& next);
    void Belong(const Belonging& belonging);
    void ShowStatus();
    bool SaveTo(const QString& path);
    // Asks about a changed file, or a text no draft holds: save, discard or cancel.
    bool Settled(bool closing);
    bool ReplaceAllowed();

    TForm1* form_;
    // The form deletes its children in the order they came: the drafts first.
    QPointer<DraftKeeper> drafts_;
    QLabel* status_;
    QAction* open_;
    QAction* save_;
    QAction* saveAs_;
    QString filePath_;
    store::FileForm fileForm_; // what the file was, so it is saved as it came
    QString openWhenShown_;
    // The file whose text the text area's unchanged state (its place in the undo history) is of.
    QString cleanFile_;
};
