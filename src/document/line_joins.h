#pragma once

// Keeps every join of a long paragraph where the paragraph laid out whole
// starts a wrapped line, so that its pieces wrap exactly as one paragraph.

#include "join_steps.h"
#include "join_undo.h"

#include <QFont>
#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

class JoinedText;

// After an edit, the joins from the line before it on are checked one by one
// until one that stands where a line starts lies past the edit: from a line
// start on, the lines of the rest are what they were. A join that no longer
// stands at a line start moves to where the line now ends, so the next block
// changes and its own end is checked in turn. A change of width or font
// checks every join. An edit settles its own lines, as far as they are on
// screen, before it returns, and a paint what it shows; the rest is settled
// in idle time, once edits pause, a few milliseconds at a time.
class LineJoins : public QObject {
    Q_OBJECT
public:
    explicit LineJoins(JoinedText& text);

    // Settles what the edits since the last call need, as far as shown, now.
    void Settle();
    // Checks whether the width or the font changed since the joins were
    // placed; if so, every join is checked again, what is shown first.
    void CheckLayout();
    // Settles what is shown, if anything waits: as the view is painted.
    void Show();
    // Settles all that waits, now.
    void Finish();
    bool Settled() const { return jobs_.empty(); }
    // Whether the joins' own edit is under way: it changes no text.
    bool Moving() const { return mode_ == Mode::Moving; }
    // The document positions shown on screen, which are settled at once.
    void SetShown(std::function<std::pair<int, int>()> shown) { shown_ = std::move(shown); }
    // Where the view's top line starts, and a way to bring that place back
    // to the top: Qt keeps the number of the first block shown, so the joins'
    // own edits above it would move the view onto other text.
    void SetTop(std::function<int()> top, std::function<void(int)> scrollTo) {
        top_ = std::move(top);
        scrollTo_ = std::move(scrollTo);
    }

private:
    // What the joins are doing; each edit of the document they see is taken
    // as the mode says.
    enum class Mode {
        Waiting,  // for an edit, a paint or idle time
        Slicing,  // in idle time: what waits is settled, shown or not
        Checking, // the user can redo: joins are checked, not moved
        Moving,   // the joins' own edit: no text changes
        Rebasing, // the steps to redo are made again on settled joins
    };
    // The mode for a while, and the one before it again after.
    class InMode {
    public:
        InMode(Mode& mode, Mode now)
            : mode_(mode)
            , before_(mode) {
            mode = now;
        }
        ~InMode() { mode_ = before_; }
        InMode(const InMode&) = delete;
        InMode& operator=(const InMode&) = delete;

    private:
        Mode& mode_;
        Mode before_;
    };

    // From a block whose start is a line start of its paragraph on, until a
    // join past `through` agrees.
    struct Job {
        Mark at;
        Mark through;
        bool now;           // to be done before the edit returns, as far as shown
        bool fresh = false; // `at` is where the edit starts, not yet a block
    };

    double Width() const;
    // Returns how much it laid out.
    int Run(int budget);
    void Absorb();
    void Rebase();
    void SettleAll();
    bool ShowRange(int first, int last);
    void SplitShown(int first, int last);
    // The joins' own edit; false, and nothing done, while they are only checked.
    bool MoveJoins(const JoinSteps::Edit& edit);
    // Idle time, once the edits pause.
    void Later();
    void Idle();
    // While idle time or a paint settles, the view keeps to its text.
    class KeepTop {
    public:
        explicit KeepTop(LineJoins& joins);
        ~KeepTop();
        // Brings the view back to its text, if the joins moved since.
        void Restore();
        KeepTop(const KeepTop&) = delete;
        KeepTop& operator=(const KeepTop&) = delete;

    private:
        LineJoins& joins_;
        bool outer_;
    };

    JoinedText& text_;
    JoinUndo undo_;
    JoinSteps steps_;
    std::vector<Job> jobs_;
    Mark passed_; // where the front job's last step started
    QTimer idle_;
    std::function<std::pair<int, int>()> shown_;
    std::pair<int, int> shownRange_{-1, -1}; // as the last check outside idle time saw it
    std::function<int()> top_;
    std::function<void(int)> scrollTo_;
    bool keepingTop_ = false;
    bool topMoved_ = false; // the joins moved while the view was kept
    Mark keptTop_;
    double width_ = -1;
    QFont font_;
    Mode mode_ = Mode::Waiting;
    int idleLaidOut_ = 0; // in idle time, since an edit or a new width left work
};
