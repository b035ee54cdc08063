#pragma once

// One step of keeping the joins of a long paragraph at line starts: at a
// block whose start is a line start of its paragraph, the join after it is
// checked, and moved to where the line now ends. LineJoins says when, and
// where the steps go on from.

#include "line_ends.h"

#include <QTextCursor>
#include <functional>
#include <utility>

class JoinedText;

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

class JoinSteps {
public:
    // `move` makes the joins' own edit and says so, or only notes that one
    // was wanted, while they may only be checked.
    using Edit = std::function<void(QTextCursor&)>;
    JoinSteps(JoinedText& text, std::function<bool(const Edit&)> move)
        : text_(text)
        , move_(std::move(move)) {}

    // What Qt shows, which it lays out itself, and the width lines are laid
    // out at elsewhere; until the next call.
    void SetView(std::pair<int, int> shown, double width) {
        shown_ = shown;
        width_ = width;
    }
    // Whether a join had to move where it could only be checked, since the
    // last call.
    bool TakeWanted() { return std::exchange(wanted_, false); }

    // Where the steps for an edit at `at` start: the line before the edit may
    // now take the edit's first word.
    int Begin(int at);
    // One step from `at`, which it moves on; false when the lines from there
    // on are what they were, past `through`.
    bool Step(Mark& at, int through, int* laidOut);
    // Splits a block longer than a piece where its lines start; returns the
    // position where its last piece starts.
    int SplitLong(const QTextBlock& block, const QTextLayout& lines);

private:
    const QTextLayout& Lines(const QTextBlock& block);
    bool Shown(const QTextBlock& block) const;
    // A long block not shown, as a paste leaves, or the block before one:
    // its lines and those of the joined blocks after it, laid out once, are
    // cut into pieces, the joins between them put and those in between taken
    // away in one edit. False when no line of it could be told.
    bool SettleRun(Mark& at, int through, const QTextBlock& block, bool* more, int* laidOut);
    bool MoveJoin(Mark& at, int through, const QTextBlock& block, const QTextLayout& lines, int* laidOut);
    void Move(const Edit& edit) {
        if (!move_(edit)) {
            wanted_ = true;
        }
    }

    JoinedText& text_;
    std::function<bool(const Edit&)> move_;
    LineEnds starts_;
    std::pair<int, int> shown_{-1, -1};
    double width_ = 0;
    bool wanted_ = false;
};
