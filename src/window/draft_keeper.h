#pragma once

// The window's text as a draft a second after the last change, and at most
// two seconds after the first one not yet kept, however fast keys come; the text before
// a CLEAR kept aside, and the list of earlier runs' texts to bring back. The
// program entry makes one for its window; a window without one keeps
// nothing, as the tests' windows do.

#include "store/drafts.h"

#include <QObject>
#include <QTimer>
#include <functional>

class QAction;
class QMenu;
class TForm1;

class DraftKeeper : public QObject {
    Q_OBJECT
public:
    DraftKeeper(TForm1* form, const QString& draftFolder);
    ~DraftKeeper() override;

    // A pause this long after a change keeps the text, as a person pauses.
    static constexpr int QuietMs = 1000;
    // And a change is never kept later than this, for someone who never pauses.
    static constexpr int LatestMs = 2000;

    // The list of earlier texts, at the caret.
    void ShowPreviousTexts();
    // Puts a draft's text in place of the text, as one edit to undo; false
    // when it cannot be read or AllowReplace declines.
    bool Restore(const QString& draftPath);
    // Asked before a draft replaces the text. Unset, it keeps the text aside.
    std::function<bool()> AllowReplace;
    // Puts a draft's text in place as one undo step. Unset, it only sets the text.
    std::function<void(const QString& text)> Replace;
    // Keeps the text as a draft of its own before something replaces it,
    // unless it is nothing worth keeping.
    void KeepAside();
    // Hands the text to the drafts now rather than a second later.
    void KeepNow();
    // A note of the last run's text goes once the text is no longer the start's.
    void ForgetLastRun();

    // What the drafts have to say on the status line, and its details.
    QString Note() const { return note_; }
    QString NoteDetails() const { return details_; }

    QMenu* PreviousTexts() const { return previous_; }
    store::DraftStore& Store() { return drafts_; }

signals:
    void NoteChanged();

private:
    void Changed();
    void FillPreviousTexts();
    void SetNote(const QString& note, bool lastRun);

    TForm1* form_;
    store::DraftStore drafts_;
    QTimer idle_; // the quiet after the last change
    QTimer due_;  // since the first change not yet kept
    QMenu* previous_;
    QAction* previousAction_;
    QString note_;              // a text to bring back, a failure
    QString details_;           // the note's tooltip
    bool lastRunNoted_ = false; // the note is of a text to bring back
};

extern const char* const PreviousTextsShortcut;
