// Moving the joins of long paragraphs to where their wrapped lines start.

#include "line_joins.h"

#include "joined_text.h"

#include <QElapsedTimer>
#include <QTextDocument>
#include <algorithm>
#include <climits>

namespace {

// Code units laid out in one go, whatever is shown; idle time checks the
// clock after each step of this much.
constexpr int MostUnits = 1 << 17;
constexpr int IdleStepUnits = 1 << 9;
// Idle time is spent in slices this long, so a key waits no longer; and on
// no more than this much text after an edit. The lines in view hang on all
// of their paragraph above them, so a paste is settled whole while the user
// has not yet gone on, or the presses after it would pay for it, each
// starting idle time again; only a paste larger than this waits to be shown.
constexpr qint64 SliceNs = 3'000'000;
constexpr int IdleUnits = 1 << 24;
// Idle time starts once edits pause this long, so that a run of keys, a held
// key's repeats or a script's presses are never held back by a slice.
constexpr int QuietMs = 100;
// What a paint settles before the view, at most, and how often it follows
// the view that settling moved.
constexpr int ShowUnits = 1 << 14;
constexpr int ShowRounds = 8;

} // namespace

LineJoins::LineJoins(JoinedText& text)
    : text_(text)
    , undo_(text)
    , steps_(text, [this](const JoinSteps::Edit& edit) { return MoveJoins(edit); }) {
    connect(&idle_, &QTimer::timeout, this, &LineJoins::Idle);
    connect(text.Document(), &QTextDocument::redoAvailable, this, [this](bool available) {
        if (!available && !jobs_.empty()) {
            Later();
        }
    });
    // Every change but the joins' own is checked, whatever made it: a key,
    // a paste, undo or redo from a key or from the menu.
    connect(text.Document(), &QTextDocument::contentsChange, this, [this](int from, int removed, int added) {
        for (Job& job : jobs_) {
            job.at.Follow(from, removed, added);
            job.through.Follow(from, removed, added);
        }
        passed_.Follow(from, removed, added);
        keptTop_.Follow(from, removed, added);
        topMoved_ = topMoved_ || keepingTop_;
        if (mode_ == Mode::Moving || mode_ == Mode::Rebasing) {
            return;
        }
        Job job{{}, {}, true};
        job.at.setPosition(from);
        job.through.setPosition(from + added);
        job.fresh = true;
        jobs_.insert(jobs_.begin(), job);
        Later();
    });
}

// The width Qt lays lines out at, as its layout of the first block says; none
// while the document is not wrapped.
double LineJoins::Width() const {
    const QTextBlock first = text_.Document()->firstBlock();
    LayOut(first);
    const QTextLayout* layout = first.layout();
    if (!layout || layout->lineCount() == 0) {
        return 0;
    }
    const double width = layout->lineAt(0).width();
    return width < (1 << 24) ? width : 0;
}

void LineJoins::Settle() {
    if (Width() > 0) {
        CheckLayout();
        Run(0);
        // What is left of this edit's work waits for idle time, or for the
        // view to reach it; what was left before does not start idle time
        // again at every key.
        for (Job& job : jobs_) {
            if (job.now) {
                idleLaidOut_ = 0;
            }
            job.now = false;
        }
        if (idleLaidOut_ == 0 && !jobs_.empty()) {
            Later();
        }
    }
}

// Settling may split what is shown and change what the view can hold, so
// what it shows after settling is settled in turn, until it stays; the view
// keeps to its text meanwhile.
void LineJoins::Show() {
    if (jobs_.empty() || mode_ == Mode::Moving) {
        return;
    }
    KeepTop keep(*this);
    std::pair<int, int> settled{-1, -1};
    for (int round = 0; round < ShowRounds; ++round) {
        if (jobs_.empty() || !shown_ || Width() <= 0) {
            return;
        }
        const std::pair<int, int> shown = shown_();
        const bool ran = shown != settled && ShowRange(shown.first, shown.second);
        keep.Restore();
        if (!ran) {
            return;
        }
        settled = shown;
    }
}

LineJoins::KeepTop::KeepTop(LineJoins& joins)
    : joins_(joins)
    , outer_(!joins.keepingTop_ && joins.top_ && joins.scrollTo_) {
    if (outer_) {
        joins_.keptTop_.setPosition(joins_.top_());
        joins_.topMoved_ = false;
        joins_.keepingTop_ = true;
    }
}

LineJoins::KeepTop::~KeepTop() {
    Restore();
    if (outer_) {
        joins_.keepingTop_ = false;
    }
}

void LineJoins::KeepTop::Restore() {
    if (outer_ && joins_.topMoved_) {
        joins_.topMoved_ = false;
        joins_.scrollTo_(joins_.keptTop_.position());
    }
}

// Lines before the place a job has reached are settled, and so is a
// paragraph's start: what is shown is settled from the earliest of those
// that lies before it, never from further back. True when it settled now.
bool LineJoins::ShowRange(int first, int last) {
    QTextDocument* doc = text_.Document();
    // The shown paragraph's start is looked for only so far up: what waits
    // further up is left to idle time anyway, and a paint must not walk a
    // paragraph of megabytes.
    QTextBlock block = doc->findBlock(first);
    while (IsJoin(block) && first - block.position() <= ShowUnits) {
        block = block.previous();
    }
    const bool found = !IsJoin(block);
    const int paragraph = block.position();
    const int through = std::max(first, last);
    if (found) {
        // A job that reaches into the paragraph from before it leaves its
        // part in the paragraph to a job from the paragraph's start, a line
        // start.
        std::vector<Job> rests;
        for (Job& job : jobs_) {
            if (job.at.position() < paragraph && job.through.position() >= paragraph) {
                Job rest{{}, {}, false};
                rest.at.setPosition(paragraph);
                rest.through.setPosition(job.through.position());
                job.through.setPosition(paragraph - 1);
                rests.push_back(rest);
            }
        }
        jobs_.insert(jobs_.end(), rests.begin(), rests.end());
    }
    auto nearest = jobs_.end();
    if (!found) {
        // One from further up that reaches this far goes first.
        for (auto job = jobs_.begin(); job != jobs_.end(); ++job) {
            const int at = job->at.position();
            if (at < paragraph && job->through.position() >= paragraph &&
                (nearest == jobs_.end() || at > nearest->at.position())) {
                nearest = job;
            }
        }
    }
    // Otherwise the nearest job in reach goes on from where it stands.
    if (nearest == jobs_.end()) {
        for (auto job = jobs_.begin(); job != jobs_.end(); ++job) {
            const int at = job->at.position();
            if (at >= paragraph && at <= last && (nearest == jobs_.end() || at < nearest->at.position())) {
                nearest = job;
            }
        }
    }
    if (nearest == jobs_.end()) {
        return false; // what waits lies elsewhere
    }
    Job shown = *nearest;
    jobs_.erase(nearest);
    shown.through.setPosition(std::max(shown.through.position(), through));
    // Far above the view (a paste of megabytes in one paragraph), the way
    // there is made in idle time, first of all, rather than in one paint.
    shown.now = first - shown.at.position() <= ShowUnits;
    jobs_.insert(jobs_.begin(), shown);
    if (shown.now) {
        Run(0);
        return true;
    }
    idleLaidOut_ = 0;
    if (!idle_.isActive()) {
        Later(); // a paint is no edit: idle time under way goes on
    }
    SplitShown(first, last);
    return false;
}

// Qt shapes the whole of a block to draw any line of it, at every paint: a
// long piece in view, not yet checked, is split where its own lines start,
// which changes nothing on screen.
void LineJoins::SplitShown(int first, int last) {
    QTextDocument* doc = text_.Document();
    if (doc->isRedoAvailable()) {
        return;
    }
    for (QTextBlock block = doc->findBlock(first); block.isValid() && block.position() <= last;
         block = block.next()) {
        if (block.length() - 1 > text_.PieceLength()) {
            LayOut(block);
            const int lastPiece = steps_.SplitLong(block, *block.layout());
            block = doc->findBlock(lastPiece);
        }
    }
}

void LineJoins::CheckLayout() {
    QTextDocument* doc = text_.Document();
    const double width = Width();
    if (width <= 0 || (width == width_ && doc->defaultFont() == font_)) {
        return;
    }
    width_ = width;
    font_ = doc->defaultFont();
    jobs_.clear();
    Job sweep{{}, {}, false};
    sweep.through.setPosition(text_.Document()->characterCount() - 1);
    jobs_.push_back(sweep);
    idleLaidOut_ = 0;
    Later();
    Show();
}

void LineJoins::Finish() {
    if (Width() > 0) {
        CheckLayout();
        while (!jobs_.empty()) {
            Run(INT_MAX);
        }
    }
}

int LineJoins::Run(int budget) {
    if (mode_ == Mode::Moving) {
        return 0;
    }
    if (!text_.Joined()) {
        jobs_.clear(); // every paragraph is one block: nothing to check
        idle_.stop();
        return 0;
    }
    // Idle time settles what waits, shown or not.
    const bool slicing = mode_ == Mode::Slicing;
    // While the user can redo, the joins are only checked: a wrong one means
    // the steps to redo are made again on joins that are right.
    const bool checking = text_.Document()->isRedoAvailable() && mode_ != Mode::Rebasing;
    const InMode mode(mode_, checking ? Mode::Checking : mode_);
    steps_.TakeWanted();
    shownRange_ = shown_ && !slicing ? shown_() : std::pair{-1, -1};
    steps_.SetView(shownRange_, width_ > 0 ? width_ : Width());
    int shownEnd = shownRange_.second;
    int laidOut = 0;
    while (!jobs_.empty() && (laidOut < MostUnits || budget == INT_MAX)) {
        Job& job = jobs_.front();
        if (job.fresh) {
            job.fresh = false;
            job.at.setPosition(steps_.Begin(job.at.position()));
        }
        const int at = job.at.position();
        bool needed = !slicing && job.now && (at <= job.through.position() || at <= shownEnd);
        if (!needed && !slicing && job.now && shown_) {
            // Lines settled above may have grown: the view may now reach further.
            shownRange_ = shown_();
            steps_.SetView(shownRange_, width_ > 0 ? width_ : Width());
            shownEnd = shownRange_.second;
            needed = at <= shownEnd;
        }
        if (!needed && laidOut >= budget) {
            break;
        }
        passed_.setPosition(job.at.position());
        const bool more = steps_.Step(job.at, job.through.position(), &laidOut);
        if (steps_.TakeWanted()) {
            mode_ = Mode::Waiting; // the settling below moves joins
            Rebase();
            return laidOut;
        }
        Absorb();
        if (!more) {
            jobs_.erase(jobs_.begin());
        }
    }
    if (jobs_.empty()) {
        idle_.stop();
    } else if (!idle_.isActive() && idleLaidOut_ < IdleUnits) {
        Later();
    }
    return laidOut;
}

// Lines the front job has just settled need no other job: one that waits
// there hands what it still covers to the front job.
void LineJoins::Absorb() {
    Job& front = jobs_.front();
    const int from = passed_.position();
    const int to = front.at.position();
    for (auto job = jobs_.begin() + 1; job != jobs_.end();) {
        const int at = job->at.position();
        if (!job->fresh && at >= from && at < to) {
            front.through.setPosition(std::max(front.through.position(), job->through.position()));
            front.now = front.now || job->now;
            job = jobs_.erase(job);
        } else {
            ++job;
        }
    }
}

void LineJoins::Rebase() {
    const InMode mode(mode_, Mode::Rebasing);
    jobs_.clear();
    undo_.Rebase([this] { SettleAll(); });
    jobs_.clear();
}

void LineJoins::SettleAll() {
    Job sweep{{}, {}, true};
    sweep.through.setPosition(text_.Document()->characterCount() - 1);
    jobs_.push_back(sweep);
    Run(INT_MAX);
}

void LineJoins::Later() {
    idle_.start(QuietMs);
}

void LineJoins::Idle() {
    if (Width() <= 0) {
        idle_.stop();
        return;
    }
    CheckLayout();
    QElapsedTimer timer;
    timer.start();
    {
        const KeepTop keep(*this);
        const InMode mode(mode_, Mode::Slicing);
        while (!jobs_.empty() && timer.nsecsElapsed() < SliceNs && idleLaidOut_ < IdleUnits) {
            idleLaidOut_ += Run(IdleStepUnits);
        }
    }
    if (idleLaidOut_ >= IdleUnits || jobs_.empty()) {
        idle_.stop();
    } else if (idle_.interval() != 0) {
        idle_.start(0); // the pause goes on: the next slice as soon as nothing else waits
    }
}

bool LineJoins::MoveJoins(const JoinSteps::Edit& edit) {
    if (mode_ == Mode::Checking) {
        return false;
    }
    const InMode mode(mode_, Mode::Moving);
    undo_.MoveJoins(edit);
    return true;
}
