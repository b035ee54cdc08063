#pragma once

// Find and replace in the text: a bar between the keys and the status line,
// shown by Ctrl+F or Ctrl+H and hidden by Escape, so the window is as it was
// for one who never opens it. What a search matches is the core's
// (aksara::Search): Latin typed finds the script it writes.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class TTntMemo;

class FindBar : public QWidget {
    Q_OBJECT
public:
    FindBar(TTntMemo* area, QWidget* parent);

    // Shows the bar with the find field focused; `replacing` shows the
    // replace field too. A selection on one line is taken as the search.
    void Open(bool replacing);
    void Close();
    // Find the next match after the last one (or the selection), or the one
    // before it, going round the text's end; false when there is none.
    bool FindNext();
    bool FindPrevious();
    // Replaces the selected match and finds the next: one undo step.
    bool ReplaceOne();
    // Every match, as one undo step; how many.
    int ReplaceAll();

    // The match found last, in code units; a length of 0 for none. It is
    // selected in the text as the bar closes.
    int FoundStart() const { return foundStart_; }
    int FoundLength() const { return foundLength_; }

    QLineEdit* FindField() const { return find_; }
    QLineEdit* ReplaceField() const { return replace_; }
    QLabel* Message() const { return message_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Finds from `from` on (or back from it) and selects what it finds.
    bool Find(int from, bool backwards);
    void Say(const QString& message);
    void ShowFound(int start, int length);
    void Forget();
    // Where a search goes on from: the match found last, else the selection.
    int From(bool backwards) const;

    TTntMemo* area_;
    QLineEdit* find_;
    QLineEdit* replace_;
    QLabel* replaceLabel_;
    QPushButton* replaceOne_;
    QPushButton* replaceAll_;
    QLabel* message_;
    int foundStart_ = 0;
    int foundLength_ = 0;
};
