// Moving the joins of long paragraphs to where their wrapped lines start.

#include "line_joins.h"

#include "text_pieces.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <climits>

namespace {

// Code units laid out in one go, whatever is shown; idle time checks the
// clock after each step of this much.
constexpr int MostUnits = 1 << 17;
constexpr int IdleStepUnits = 1 << 9;
// Idle time is spent in slices this long, so a key waits no longer; and on
// no more than this much text after an edit, as Qt keeps every block's
// layout once made: a huge paste is settled where it is shown.
constexpr qint64 SliceNs = 3'000'000;
constexpr int IdleUnits = 1 << 20;
// Idle time starts once edits pause this long, so that a run of keys, a held
// key's repeats or a script's presses are never held back by a slice.
constexpr int QuietMs = 100;
// What a paint settles before the view, at most, and how often it follows
// the view that settling moved.
constexpr int ShowUnits = 1 << 14;
constexpr int ShowRounds = 8;

void LayOut(const QTextBlock& block) {
    block.document()->documentLayout()->blockBoundingRect(block);
}

// A join, a block separator that reads back as nothing, at `position`.
void PutJoin(QTextCursor& cursor, int position) {
    QTextCharFormat join;
    join.setProperty(JoinProperty, true);
    cursor.setPosition(position);
    cursor.insertBlock(QTextBlockFormat(), join);
}

bool JoinAfter(const QTextBlock& block) {
    return block.next().isValid() && TextPieces::IsJoin(block.next());
}

} // namespace

LineJoins::LineJoins(TextPieces& pieces)
    : pieces_(pieces) {
    connect(&idle_, &QTimer::timeout, this, &LineJoins::Idle);
    connect(pieces.Document(), &QTextDocument::redoAvailable, this, [this](bool available) {
        if (!available && !jobs_.empty()) {
            Later();
        }
    });
    // Every change but the joins' own is checked, whatever made it: a key,
    // a paste, undo or redo from a key or from the menu.
    connect(pieces.Document(), &QTextDocument::contentsChange, this,
            [this](int from, int removed, int added) {
                for (Job& job : jobs_) {
                    job.at.Follow(from, removed, added);
                    job.through.Follow(from, removed, added);
                }
                passed_.Follow(from, removed, added);
                if (moving_ || rebasing_) {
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
    const QTextBlock first = pieces_.Document()->firstBlock();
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

// Qt keeps the number of the first block shown, so joins that go or come
// above it move the view onto lines not yet settled: what the view shows
// after settling is settled in turn, until it stays.
void LineJoins::Show() {
    std::pair<int, int> settled{-1, -1};
    for (int round = 0; round < ShowRounds; ++round) {
        if (jobs_.empty() || !shown_ || moving_ || Width() <= 0) {
            return;
        }
        const std::pair<int, int> shown = shown_();
        if (shown == settled || !ShowRange(shown.first, shown.second)) {
            return;
        }
        settled = shown;
    }
}

// Lines before the place a job has reached are settled, and so is a
// paragraph's start: what is shown is settled from the earliest of those
// that lies before it, never from further back. True when it settled now.
bool LineJoins::ShowRange(int first, int last) {
    QTextDocument* doc = pieces_.Document();
    // The shown paragraph's start is looked for only so far up: what waits
    // further up is left to idle time anyway, and a paint must not walk a
    // paragraph of megabytes.
    QTextBlock block = doc->findBlock(first);
    while (TextPieces::IsJoin(block) && first - block.position() <= ShowUnits) {
        block = block.previous();
    }
    const bool found = !TextPieces::IsJoin(block);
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
    QTextDocument* doc = pieces_.Document();
    if (doc->isRedoAvailable()) {
        return;
    }
    for (QTextBlock block = doc->findBlock(first); block.isValid() && block.position() <= last;
         block = block.next()) {
        if (block.length() - 1 > TextPieces::PieceLength()) {
            LayOut(block);
            const int lastPiece = SplitLong(block, *block.layout());
            block = doc->findBlock(lastPiece);
        }
    }
}

// The block's lines: Qt's own where Qt has laid the block out or is about
// to, as it shows it; else laid out here alike, and not kept, as Qt keeps
// its layout of every block it lays out.
const QTextLayout& LineJoins::Lines(const QTextBlock& block) {
    const auto [first, last] = shownRange_;
    if (block.layout()->lineCount() > 0 ||
        (block.position() <= last && block.position() + block.length() > first)) {
        LayOut(block);
        return *block.layout();
    }
    const QTextDocument* doc = pieces_.Document();
    const double width = width_ > 0 ? width_ : Width();
    own_.clearLayout();
    own_.setText(block.text());
    own_.setFont(doc->defaultFont());
    own_.setTextOption(doc->defaultTextOption());
    own_.beginLayout();
    for (QTextLine line = own_.createLine(); line.isValid(); line = own_.createLine()) {
        line.setLineWidth(width);
    }
    own_.endLayout();
    return own_;
}

// The line before an edit may now take the edit's first word: a job starts
// at a block whose start is a line start before that line.
void LineJoins::Begin(Job& job) {
    job.fresh = false;
    QTextDocument* doc = pieces_.Document();
    const int from = std::min(job.at.position(), doc->characterCount() - 1);
    QTextBlock block = doc->findBlock(from);
    const QTextLine line = Lines(block).lineForTextPosition(from - block.position());
    if (TextPieces::IsJoin(block) && (!line.isValid() || line.lineNumber() == 0)) {
        block = block.previous();
    }
    job.at.setPosition(block.position());
}

void LineJoins::CheckLayout() {
    QTextDocument* doc = pieces_.Document();
    const double width = Width();
    if (width <= 0 || (width == width_ && doc->defaultFont() == font_)) {
        return;
    }
    width_ = width;
    font_ = doc->defaultFont();
    jobs_.clear();
    Job sweep{{}, {}, false};
    sweep.through.setPosition(pieces_.Document()->characterCount() - 1);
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
    if (moving_) {
        return 0;
    }
    if (!pieces_.Joined()) {
        jobs_.clear(); // every paragraph is one block: nothing to check
        idle_.stop();
        return 0;
    }
    // While the user can redo, the joins are only checked: a wrong one means
    // the steps to redo are made again on joins that are right.
    checking_ = pieces_.Document()->isRedoAvailable() && !rebasing_;
    wanted_ = false;
    // Idle time settles what waits, shown or not.
    shownRange_ = shown_ && !slicing_ ? shown_() : std::pair{-1, -1};
    int shownEnd = shownRange_.second;
    int laidOut = 0;
    while (!jobs_.empty() && (laidOut < MostUnits || budget == INT_MAX)) {
        Job& job = jobs_.front();
        if (job.fresh) {
            Begin(job);
        }
        const int at = job.at.position();
        bool needed = !slicing_ && job.now && (at <= job.through.position() || at <= shownEnd);
        if (!needed && !slicing_ && job.now && shown_) {
            // Lines settled above may have grown: the view may now reach further.
            shownRange_ = shown_();
            shownEnd = shownRange_.second;
            needed = at <= shownEnd;
        }
        if (!needed && laidOut >= budget) {
            break;
        }
        passed_.setPosition(job.at.position());
        const bool more = Step(job, &laidOut);
        if (wanted_) {
            checking_ = false;
            Rebase();
            return laidOut;
        }
        Absorb();
        if (!more) {
            jobs_.erase(jobs_.begin());
        }
    }
    checking_ = false;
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

// Takes the steps to redo out of Qt's history as changes of the text, settles
// the joins, makes the steps again and undoes them, so that they can be
// redone as before and each comes back with its joins right.
void LineJoins::Rebase() {
    QTextDocument* doc = pieces_.Document();
    const bool modified = doc->isModified();
    rebasing_ = true;
    std::vector<TextPieces::Change> redo;
    QString before = pieces_.Text();
    int steps = 0; // Qt counts commands, not the steps the user sees
    for (; doc->isRedoAvailable(); ++steps) {
        doc->redo();
        QString after = pieces_.Text();
        redo.push_back(TextPieces::Difference(before, after));
        before = std::move(after);
    }
    for (int i = 0; i < steps; ++i) {
        doc->undo();
    }
    jobs_.clear();
    const auto all = [this] {
        Job sweep{{}, {}, true};
        sweep.through.setPosition(pieces_.Document()->characterCount() - 1);
        jobs_.push_back(sweep);
        Run(INT_MAX);
    };
    all();
    int made = 0;
    for (const TextPieces::Change& change : redo) {
        if (change.removed > 0 || !change.inserted.isEmpty()) {
            pieces_.ReplaceText(change);
            all();
            ++made;
        }
    }
    for (int i = 0; i < made; ++i) {
        doc->undo();
    }
    if (!modified) {
        doc->setModified(false);
    }
    rebasing_ = false;
    jobs_.clear();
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
    slicing_ = true;
    while (!jobs_.empty() && timer.nsecsElapsed() < SliceNs && idleLaidOut_ < IdleUnits) {
        idleLaidOut_ += Run(IdleStepUnits);
    }
    slicing_ = false;
    if (idleLaidOut_ >= IdleUnits || jobs_.empty()) {
        idle_.stop();
    } else if (idle_.interval() != 0) {
        idle_.start(0); // the pause goes on: the next slice as soon as nothing else waits
    }
}

// The block at the job's place starts a line of its paragraph laid out
// whole; so Qt's own layout of the block has the paragraph's lines, up to
// the block's last line, which may go on into the next block.
bool LineJoins::Step(Job& job, int* laidOut) {
    QTextDocument* doc = pieces_.Document();
    QTextBlock block = doc->findBlock(job.at.position());
    if (!block.isValid()) {
        return false;
    }
    ++*laidOut; // even a step that lays nothing out costs a little
    const bool joinAfter = JoinAfter(block);
    if (!joinAfter && !TextPieces::IsJoin(block)) {
        // A paragraph of one block: nothing to lay out.
        if (!block.next().isValid() || block.next().position() > job.through.position()) {
            return false;
        }
        job.at.setPosition(block.next().position());
        return true;
    }
    // An empty piece would give the caret two places at one place in the text.
    if (block.length() == 1) {
        const int separator = joinAfter ? block.position() + block.length() - 1 : block.position() - 1;
        Change([separator](QTextCursor& cursor) {
            cursor.setPosition(separator);
            cursor.deleteChar();
        });
        if (!joinAfter) {
            job.at.setPosition(separator); // the paragraph's end; the next step goes on
        }
        return true;
    }
    const QTextLayout& lines = Lines(block);
    *laidOut += block.length();
    if (block.length() - 1 > TextPieces::PieceLength()) {
        const int lastPiece = SplitLong(block, lines);
        if (wanted_) {
            return true;
        }
        if (lastPiece != block.position()) {
            job.at.setPosition(lastPiece);
            return true;
        }
    }
    const QTextBlock next = block.next();
    if (!joinAfter) {
        if (!next.isValid() || next.position() > job.through.position()) {
            return false;
        }
        job.at.setPosition(next.position());
        return true;
    }
    const QTextLine last = lines.lineAt(lines.lineCount() - 1);
    *laidOut += block.length() - last.textStart();
    const int lineStart = block.position() + last.textStart();
    const int separator = next.position() - 1;
    int units = std::max(LineLength(block, lines), 1);
    if (lineStart + units == separator) {
        if (next.position() > job.through.position()) {
            return false; // from here on the lines are what they were
        }
        job.at.setPosition(next.position());
        return true;
    }
    // The join goes where the line ends, and every join the line passes
    // goes; the next step goes on from there, a line start.
    std::vector<int> passed{separator};
    int end = lineStart + units;
    if (end > separator) {
        units -= separator - lineStart;
        QTextBlock in = next;
        while (units > in.length() - 1 && JoinAfter(in)) {
            units -= in.length() - 1;
            in = in.next();
            passed.push_back(in.position() - 1);
        }
        end = in.position() + std::min(units, in.length() - 1);
    }
    // Where the line ends at a join or at the paragraph's end, none is put.
    const QTextBlock ending = doc->findBlock(end);
    const bool put = end < separator || end != ending.position() + ending.length() - 1;
    Change([&passed, end, put](QTextCursor& cursor) {
        if (put) {
            PutJoin(cursor, end);
        }
        for (auto at = passed.rbegin(); at != passed.rend(); ++at) {
            cursor.setPosition(*at + (put && end < *at ? 1 : 0));
            cursor.deleteChar();
        }
    });
    job.at.setPosition(end < separator ? end + 1 : end - int(passed.size()) + 1);
    return true;
}

// How long the paragraph's line that starts at the block's last line is, in
// code units: laid out on its own, with what follows the join.
int LineJoins::LineLength(const QTextBlock& block, const QTextLayout& lines) {
    QTextDocument* doc = pieces_.Document();
    const QTextLine last = lines.lineAt(lines.lineCount() - 1);
    const QString head = block.text().mid(last.textStart());
    QString text = head;
    // Enough for a line as long as the block's longest, as a rule, and a
    // little more, as where a line may end depends on the few code units
    // after it; more is fetched if the line reaches that far.
    constexpr int After = 16;
    int need = 2 * After;
    for (int i = 0; i < lines.lineCount(); ++i) {
        need = std::max(need, lines.lineAt(i).textLength() + 2 * After);
    }
    QTextBlock next = block.next();
    int taken = 0; // of the next block's text, when only part of it was needed
    for (;;) {
        while (next.isValid() && TextPieces::IsJoin(next) && text.size() < head.size() + need) {
            const QString more = next.text();
            const int room = int(head.size()) + need - int(text.size());
            if (more.size() - taken > room) {
                text += QStringView(more).mid(taken, room);
                taken += room;
                break;
            }
            text += QStringView(more).mid(taken);
            taken = 0;
            next = next.next();
        }
        QTextLayout layout(text, doc->defaultFont());
        layout.setTextOption(doc->defaultTextOption());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(last.width());
        layout.endLayout();
        const int end = line.textStart() + line.textLength();
        const bool more = next.isValid() && TextPieces::IsJoin(next);
        if (end + After <= text.size() || !more) {
            return end;
        }
        need *= 2;
    }
}

// Splits a block longer than a piece where its lines start; returns the
// position where its last piece starts.
int LineJoins::SplitLong(const QTextBlock& block, const QTextLayout& lines) {
    const int length = block.length() - 1;
    std::vector<int> cuts;
    int pieceStart = 0;
    int lastStart = 0; // the last line start that still fits the piece
    for (int i = 1; i <= lines.lineCount(); ++i) {
        const int lineStart = i < lines.lineCount() ? lines.lineAt(i).textStart() : length;
        if (lineStart - pieceStart > TextPieces::PieceLength() && lastStart > pieceStart &&
            lastStart < length) {
            cuts.push_back(lastStart);
            pieceStart = lastStart;
        }
        lastStart = lineStart;
    }
    if (cuts.empty()) {
        return block.position(); // one line longer than a piece stays whole
    }
    const int start = block.position();
    Change([&cuts, start](QTextCursor& cursor) {
        for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
            PutJoin(cursor, start + *cut);
        }
    });
    pieces_.MarkJoined();
    return start + cuts.back() + int(cuts.size());
}

template <typename Edit> void LineJoins::Change(Edit edit) {
    if (checking_) {
        wanted_ = true;
        return;
    }
    QTextDocument* doc = pieces_.Document();
    const bool modified = doc->isModified();
    const bool history = doc->isUndoAvailable();
    moving_ = true;
    QTextCursor cursor(doc);
    if (history) {
        cursor.joinPreviousEditBlock();
    } else {
        cursor.beginEditBlock();
    }
    edit(cursor);
    cursor.endEditBlock();
    if (!history) {
        doc->clearUndoRedoStacks(); // a text with no history gets none
    }
    if (!modified) {
        doc->setModified(false);
    }
    moving_ = false;
}
