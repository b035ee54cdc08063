// Finding where the wrapped lines of a joined paragraph start.

#include "line_ends.h"

#include "joined_text.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <algorithm>

void LayOut(const QTextBlock& block) {
    block.document()->documentLayout()->blockBoundingRect(block);
}

const QTextLayout& LineEnds::Lines(const QTextBlock& block, bool byQt, double width) {
    if (byQt || block.layout()->lineCount() > 0) {
        LayOut(block);
        return *block.layout();
    }
    const QTextDocument* doc = block.document();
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

namespace {

// Where a line may end depends on the few code units after it.
constexpr int After = 16;

} // namespace

int LineEnds::LastLineLength(const QTextBlock& block, const QTextLayout& lines) {
    const QTextDocument* doc = block.document();
    const QTextLine last = lines.lineAt(lines.lineCount() - 1);
    const QString head = block.text().mid(last.textStart());
    QString text = head;
    // Enough for a line as long as the block's longest, as a rule, and a
    // little more, as where a line may end depends on the few code units
    // after it; more is fetched if the line reaches that far.
    int need = 2 * After;
    for (int i = 0; i < lines.lineCount(); ++i) {
        need = std::max(need, lines.lineAt(i).textLength() + 2 * After);
    }
    QTextBlock next = block.next();
    int taken = 0; // of the next block's text, when only part of it was needed
    for (;;) {
        while (next.isValid() && IsJoin(next) && text.size() < head.size() + need) {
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
        const bool more = next.isValid() && IsJoin(next);
        if (end + After <= text.size() || !more) {
            return end;
        }
        need *= 2;
    }
}

std::vector<int> LineEnds::PieceCuts(const QTextLayout& lines, int length, int piece) {
    std::vector<int> starts;
    for (int i = 1; i < lines.lineCount(); ++i) {
        starts.push_back(lines.lineAt(i).textStart());
    }
    return PieceCuts(starts, length, piece);
}

std::vector<int> LineEnds::PieceCuts(const std::vector<int>& starts, int length, int piece) {
    std::vector<int> cuts;
    int pieceStart = 0;
    int lastStart = 0; // the last line start that still fits the piece
    for (std::size_t i = 0; i <= starts.size(); ++i) {
        const int lineStart = i < starts.size() ? starts[i] : length;
        if (lineStart - pieceStart > piece && lastStart > pieceStart && lastStart < length) {
            cuts.push_back(lastStart);
            pieceStart = lastStart;
        }
        lastStart = lineStart;
    }
    return cuts;
}

// A line's end is the paragraph's where the text laid out goes on past it a
// little, or reaches the paragraph's end. Each window starts at the last line
// start the one before could tell.
LineEnds::Run LineEnds::RunLines(const QTextBlock& block, int units, int window, double width) {
    Run run;
    QTextBlock last = block;
    QString text = block.text();
    bool whole = text.size() <= units;
    text.truncate(units);
    while (whole && text.size() < units) {
        const QTextBlock next = last.next();
        if (!next.isValid() || !IsJoin(next)) {
            break;
        }
        run.joins.push_back(int(text.size()));
        const QString more = next.text();
        const qsizetype room = units - text.size();
        text += QStringView(more).left(room);
        whole = more.size() <= room;
        last = next;
    }
    const int length = int(text.size());
    run.paragraphEnd = whole && !JoinAfter(last);
    const QTextDocument* doc = block.document();
    own_.setFont(doc->defaultFont());
    own_.setTextOption(doc->defaultTextOption());
    for (int from = 0;;) {
        const int to = std::min(from + window, length);
        const bool end = to == length && run.paragraphEnd;
        own_.clearLayout();
        own_.setText(text.mid(from, to - from));
        own_.beginLayout();
        int told = from;
        for (QTextLine line = own_.createLine(); line.isValid(); line = own_.createLine()) {
            line.setLineWidth(width);
            const int start = from + line.textStart();
            if (start > from && (start + After <= to || end)) {
                run.starts.push_back(start);
                told = start;
            }
        }
        own_.endLayout();
        run.laidOut += to - from;
        if (end) {
            run.covered = length;
            break;
        }
        if (told == from || to == length) {
            run.covered = told;
            break;
        }
        from = told;
    }
    return run;
}
