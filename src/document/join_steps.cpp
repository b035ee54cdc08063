// Moving a join of a long paragraph to where its wrapped line ends.

#include "join_steps.h"

#include "joined_text.h"

#include <QTextDocument>
#include <algorithm>
#include <vector>

namespace {

// A long block's run is laid out this many pieces at a time, as Qt's
// breaking of a word longer than a line scans to the end of the text at each
// line; and this many in one step, whose joins move in one edit.
constexpr int WindowPieces = 4;
constexpr int RunPieces = 32;

} // namespace

bool JoinSteps::Shown(const QTextBlock& block) const {
    const auto [first, last] = shown_;
    return block.position() <= last && block.position() + block.length() > first;
}

// Qt lays out what it shows; the rest is laid out on the side.
const QTextLayout& JoinSteps::Lines(const QTextBlock& block) {
    return starts_.Lines(block, Shown(block), width_);
}

// A job starts at a block whose start is a line start before that line.
int JoinSteps::Begin(int at) {
    QTextDocument* doc = text_.Document();
    const int from = std::min(at, doc->characterCount() - 1);
    QTextBlock block = doc->findBlock(from);
    const QTextLine line = Lines(block).lineForTextPosition(from - block.position());
    if (IsJoin(block) && (!line.isValid() || line.lineNumber() == 0)) {
        block = block.previous();
    }
    return block.position();
}

// The block at the job's place starts a line of its paragraph laid out
// whole; so Qt's own layout of the block has the paragraph's lines, up to
// the block's last line, which may go on into the next block.
bool JoinSteps::Step(Mark& at, int through, int* laidOut) {
    QTextDocument* doc = text_.Document();
    QTextBlock block = doc->findBlock(at.position());
    if (!block.isValid()) {
        return false;
    }
    ++*laidOut; // even a step that lays nothing out costs a little
    const bool joinAfter = JoinAfter(block);
    if (!joinAfter && !IsJoin(block)) {
        // A paragraph of one block: nothing to lay out.
        if (!block.next().isValid() || block.next().position() > through) {
            return false;
        }
        at.setPosition(block.next().position());
        return true;
    }
    // An empty piece would give the caret two places at one place in the text.
    if (block.length() == 1) {
        const int separator = joinAfter ? block.position() + block.length() - 1 : block.position() - 1;
        Move([separator](QTextCursor& cursor) {
            cursor.setPosition(separator);
            cursor.deleteChar();
        });
        if (!joinAfter) {
            at.setPosition(separator); // the paragraph's end; the next step goes on
        }
        return true;
    }
    const auto isLong = [this](const QTextBlock& b) { return b.length() - 1 > text_.PieceLength(); };
    if ((isLong(block) || (JoinAfter(block) && isLong(block.next()))) && !Shown(block) &&
        block.layout()->lineCount() == 0) {
        bool more = false;
        if (SettleRun(at, through, block, &more, laidOut)) {
            return more;
        }
    }
    const QTextLayout& lines = Lines(block);
    *laidOut += block.length();
    if (block.length() - 1 > text_.PieceLength()) {
        const int lastPiece = SplitLong(block, lines);
        if (wanted_) {
            return true;
        }
        if (lastPiece != block.position()) {
            at.setPosition(lastPiece);
            return true;
        }
    }
    if (!joinAfter) {
        const QTextBlock next = block.next();
        if (!next.isValid() || next.position() > through) {
            return false;
        }
        at.setPosition(next.position());
        return true;
    }
    return MoveJoin(at, through, block, lines, laidOut);
}

// The join after the block stands where the line that starts at the block's
// last line ends, or moves there.
bool JoinSteps::MoveJoin(Mark& at, int through, const QTextBlock& block, const QTextLayout& lines,
                         int* laidOut) {
    QTextDocument* doc = text_.Document();
    const QTextBlock next = block.next();
    const QTextLine last = lines.lineAt(lines.lineCount() - 1);
    *laidOut += block.length() - last.textStart();
    const int lineStart = block.position() + last.textStart();
    const int separator = next.position() - 1;
    int units = std::max(LineEnds::LastLineLength(block, lines), 1);
    if (lineStart + units == separator) {
        if (next.position() > through) {
            return false; // from here on the lines are what they were
        }
        at.setPosition(next.position());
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
    Move([&passed, end, put](QTextCursor& cursor) {
        if (put) {
            PutJoin(cursor, end);
        }
        for (auto at = passed.rbegin(); at != passed.rend(); ++at) {
            cursor.setPosition(*at + (put && end < *at ? 1 : 0));
            cursor.deleteChar();
        }
    });
    at.setPosition(end < separator ? end + 1 : end - int(passed.size()) + 1);
    return true;
}

// Splits a block longer than a piece where its lines start; returns the
// position where its last piece starts.
int JoinSteps::SplitLong(const QTextBlock& block, const QTextLayout& lines) {
    const std::vector<int> cuts = LineEnds::PieceCuts(lines, block.length() - 1, text_.PieceLength());
    if (cuts.empty()) {
        return block.position(); // one line longer than a piece stays whole
    }
    const int start = block.position();
    Move([&cuts, start](QTextCursor& cursor) {
        for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
            PutJoin(cursor, start + *cut);
        }
    });
    text_.MarkJoined();
    return start + cuts.back() + int(cuts.size());
}

// The pieces are packed as a long block is cut; the last one ends at the
// last line start the run could tell, where the next step goes on.
bool JoinSteps::SettleRun(Mark& at, int through, const QTextBlock& block, bool* more, int* laidOut) {
    const int piece = text_.PieceLength();
    const LineEnds::Run run = starts_.RunLines(block, RunPieces * piece, WindowPieces * piece, width_);
    *laidOut += run.laidOut;
    const int covered = run.covered;
    if (covered == 0) {
        return false;
    }
    const std::vector<int> starts(run.starts.begin(),
                                  std::lower_bound(run.starts.begin(), run.starts.end(), covered));
    std::vector<int> cuts = LineEnds::PieceCuts(starts, covered, piece);
    if (!run.paragraphEnd) {
        cuts.push_back(covered);
    }
    // Document positions of the joins to take away and of those to put, in
    // the document as it is; made from the end back, each leaves the places
    // before it as they were.
    const int start = block.position();
    std::vector<std::pair<int, bool>> edits; // (position, put)
    for (int i = 0; i < int(run.joins.size()) && run.joins[i] <= covered; ++i) {
        const bool empty = i > 0 && run.joins[i] == run.joins[i - 1]; // a piece of nothing goes
        if (empty || !std::binary_search(cuts.begin(), cuts.end(), run.joins[i])) {
            edits.emplace_back(start + run.joins[i] + i, false);
        }
    }
    for (int cut : cuts) {
        if (!std::binary_search(run.joins.begin(), run.joins.end(), cut)) {
            const auto before = std::lower_bound(run.joins.begin(), run.joins.end(), cut) - run.joins.begin();
            edits.emplace_back(start + cut + int(before), true);
        }
    }
    if (!edits.empty()) {
        std::sort(edits.begin(), edits.end());
        Move([&edits](QTextCursor& cursor) {
            for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
                if (edit->second) {
                    PutJoin(cursor, edit->first);
                } else {
                    cursor.setPosition(edit->first);
                    cursor.deleteChar();
                }
            }
        });
        if (wanted_) {
            *more = true;
            return true;
        }
        text_.MarkJoined();
    }
    const int end = start + covered + int(cuts.size());
    if (!run.paragraphEnd) {
        // From a join that was right on, the lines are what they were.
        const bool wasRight = std::binary_search(run.joins.begin(), run.joins.end(), covered);
        *more = !wasRight || end <= through;
        at.setPosition(end);
        return true;
    }
    const QTextBlock next = text_.Document()->findBlock(end).next();
    *more = next.isValid() && next.position() <= through;
    if (*more) {
        at.setPosition(next.position());
    }
    return true;
}
