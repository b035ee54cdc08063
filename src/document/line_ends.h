#pragma once

// Where the lines of a block of a long paragraph end, as the paragraph laid
// out whole would have them: the block, and the joined blocks after it, are
// all it reads. LineJoins moves joins by what it finds.

#include <QTextBlock>
#include <QTextLayout>
#include <vector>

// Has Qt lay the block out, as it does to show it.
void LayOut(const QTextBlock& block);

class LineEnds {
public:
    // The block's lines: Qt's own where Qt has laid the block out or is about
    // to (`byQt`), as it shows it; else laid out here alike at `width`, and
    // not kept, as Qt keeps its layout of every block it lays out.
    const QTextLayout& Lines(const QTextBlock& block, bool byQt, double width);

    // How long the paragraph's line that starts at the block's last line is,
    // in code units: laid out on its own, with what follows the join.
    static int LastLineLength(const QTextBlock& block, const QTextLayout& lines);

    // Where a block of `length` code units is cut into pieces of at most
    // `piece`, at starts of its lines, as offsets in the block; none where
    // no line starts inside it. A line longer than a piece stays whole.
    static std::vector<int> PieceCuts(const QTextLayout& lines, int length, int piece);
    // The same from the starts of its lines after the first.
    static std::vector<int> PieceCuts(const std::vector<int>& starts, int length, int piece);

    // The paragraph's lines from the block's start, a line start, on, for
    // about `units` code units of it and of the joined blocks after it, laid
    // out `window` code units at a time: offsets from the block's start in
    // the text, joins not counted.
    struct Run {
        std::vector<int> starts; // of the lines after the first, as the whole paragraph has them
        std::vector<int> joins;  // where the blocks read start
        int covered = 0;         // how far the lines are told: the last start, or the paragraph's end
        int laidOut = 0;
        bool paragraphEnd = false;
    };
    Run RunLines(const QTextBlock& block, int units, int window, double width);

private:
    QTextLayout own_;
};
