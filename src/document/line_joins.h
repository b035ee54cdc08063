#pragma once

// Keeps every join of a long paragraph where the paragraph laid out whole
// starts a wrapped line, so that its pieces wrap exactly as one paragraph.

#include <QFont>
#include <QObject>
#include <QTextLayout>
#include <QTimer>
#include <functional>
#include <vector>

class TextPieces;
class QTextBlock;
class QTextLine;

// After an edit, the joins from the line before it on are checked one by one
// until one that stands where a line starts lies past the edit: from a line
// start on, the lines of the rest are what they were. A join that no longer
// stands at a line start moves to where the line now ends, so the next block
// changes and its own end is checked in turn. A change of width or font
// checks every join. An edit settles its own lines, as far as they are on
// screen, before it returns, and a paint what it shows; the rest is settled
// in idle time, once edits pause, a few milliseconds at a time.
//
// Moving a join is part of the edit that made it necessary: it joins that
// edit's undo step and adds none. While the user can redo, nothing moves, as
// any change would end redo.
class LineJoins : public QObject {
    Q_OBJECT
public:
    explicit LineJoins(TextPieces& pieces);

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
    bool Moving() const { return moving_; }
    // The document positions shown on screen, which are settled at once.
    void SetShown(std::function<std::pair<int, int>()> shown) { shown_ = std::move(shown); }

private:
    // From a block whose start is a line start of its paragraph on, until a
    // join past `through` agrees.
    // A place in the document that follows its edits, as a QTextCursor does,
    // but never lays a block out to know where it stands on screen.
    class Mark {
    public:
        int position() const { return position_; }
        void setPosition(int position) { position_ = position; }
        void Follow(int from, int removed, int added) {
            if (position_ >= from + removed) {
                position_ += added - removed;
            } else if (position_ >= from) {
                position_ = from + added;
            }
        }

    private:
        int position_ = 0;
    };
    struct Job {
        Mark at;
        Mark through;
        bool now;           // to be done before the edit returns, as far as shown
        bool fresh = false; // `at` is where the edit starts, not yet a block
    };

    double Width() const;
    // Returns how much it laid out.
    int Run(int budget);
    // One step of the front job; false when it is done.
    bool Step(Job& job, int* laidOut);
    void Begin(Job& job);
    void Absorb();
    void Rebase();
    int LineLength(const QTextBlock& block, const QTextLayout& lines);
    int SplitLong(const QTextBlock& block, const QTextLayout& lines);
    const QTextLayout& Lines(const QTextBlock& block);
    bool ShowRange(int first, int last);
    void SplitShown(int first, int last);
    template <typename Edit> void Change(Edit edit);
    // Idle time, once the edits pause.
    void Later();
    void Idle();

    TextPieces& pieces_;
    std::vector<Job> jobs_;
    Mark passed_; // where the front job's last step started
    QTimer idle_;
    QTextLayout own_; // a block's lines, when Qt has not laid it out
    std::function<std::pair<int, int>()> shown_;
    std::pair<int, int> shownRange_{-1, -1}; // as the last check outside idle time saw it
    double width_ = -1;
    QFont font_;
    bool moving_ = false;
    bool rebasing_ = false;
    bool slicing_ = false;
    int idleLaidOut_ = 0;   // in idle time, since an edit or a new width left work
    bool checking_ = false; // find, do not move
    bool wanted_ = false;   // a join had to move while checking
};
