#pragma once

// What the window keeps: its text as a draft a second after every change and
// when it closes, the list of earlier runs' texts, and text files opened and
// saved. The program entry makes one for its window; a window without one
// keeps nothing, as the tests' windows do.

#include "store/drafts.h"
#include "store/text_file.h"

#include <QObject>
#include <QTimer>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class TForm1;

class TextKeeper : public QObject {
    Q_OBJECT
public:
    TextKeeper(TForm1* form, const QString& draftFolder);
    ~TextKeeper() override;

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

    // The list of earlier texts, at the caret.
    void ShowPreviousTexts();
    // Puts a draft's text in place of the text, as one edit to undo; false
    // when it cannot be read or the user cancels.
    bool Restore(const QString& draftPath);

    QString FilePath() const { return filePath_; }
    bool Changed() const;
    QLabel* Status() const { return status_; }
    QMenu* PreviousTexts() const { return previous_; }
    QAction* PreviousTextsAction() const { return previousAction_; }
    QAction* OpenAction() const { return open_; }
    QAction* SaveAction() const { return save_; }
    QAction* SaveAsAction() const { return saveAs_; }
    store::DraftStore& Drafts() { return drafts_; }
    // Hands the text to the drafts now rather than a second later.
    void KeepNow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillPreviousTexts();
    void ShowStatus();
    bool SaveTo(const QString& path);
    // Asks about a changed file, or a text no draft holds: save, discard or cancel.
    bool Settled(bool closing);
    bool ReplaceAllowed();
    void ForgetLastRun();

    TForm1* form_;
    store::DraftStore drafts_;
    QTimer idle_;
    QLabel* status_;
    QMenu* previous_;
    QAction* previousAction_;
    QAction* open_;
    QAction* save_;
    QAction* saveAs_;
    QString filePath_;
    store::FileForm fileForm_; // what the file was, so it is saved as it came
    QString openWhenShown_;
    QString draftNote_;         // what the drafts have to say: a text to bring back, a failure
    bool lastRunNoted_ = false; // the note is of a text to bring back
};

extern const char* const PreviousTextsShortcut;
