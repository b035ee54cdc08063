// Moving a join of a long paragraph to where its wrapped line ends.

#include "join_steps.h"

#include "joined_text.h"

#include <QTextDocument>
#include <algorithm>
#include <vector>

// Qt lays out what it shows; the rest is laid out on the side.
const QTextLayout& JoinSteps::Lines(const QTextBlock& block) {
    const auto [first, last] = shown_;
    const bool shown = block.position() <= last && block.position() + block.length() > first;
    return starts_.Lines(block, shown, width_);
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
