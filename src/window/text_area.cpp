// The text area as a widget: the buffer's text drawn line by line as the wrap
// model breaks it, the caret and the selection, the keys and the mouse. The
// Latin typing hook is in text_area_latin.cpp, what assistive technology reads
// in text_area_accessible.cpp and the menu, the clipboard and drag and drop in
// text_area_transfer.cpp.

#include "text_area.h"

#include "aksara_qt/aksara_qt.h"
#include "document/text_breaks.h"
#include "platform_error.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace {

// Room between the frame and the text, as Qt's own text areas leave it.
constexpr int Margin = 4;
// Around a position, this many code units are read to find its cluster.
constexpr std::size_t ClusterReach = 64;
// Idle wrapping goes on in slices of at most this long, once input has
// paused this long: a run of keys never waits for it.
constexpr std::chrono::microseconds WrapSlice{3000};
// Changes, resizes and font changes that leave wrapping to do start the timer anew with this
// value, so the pause counts from the last of them.
constexpr int IdlePauseMs = 200;

// Shared by measuring, drawing and the input method's layout, so that the widths the lines were
// broken by are the widths drawn. The wrap model has already chosen the breaks, hence no wrapping
// here; trailing spaces count, so the caret can stand after them.
QTextOption LineOption() {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    return option;
}

// Looks at one UTF-16 unit. Marks count, so a vowel sign does not end its word, and both halves of
// a surrogate pair count, so a word stop never falls between them.
bool IsWordUnit(char16_t u) {
    const QChar c(u);
    return c.isLetterOrNumber() || c.isMark() || c.isSurrogate() || u == u'_';
}

} // namespace

// The key follows from the font alone, so an equal font gives an equal key. Call this before
// handing Key to wrap_, which would otherwise get the key of the font before.
void TextMeasurer::SetFont(const QFont& font) {
    font_ = font;
    key_ = qHash(font.key()) + 1;
}

// Lays the piece out as one line and gives the x of every position in it, both ends included: a
// piece of 5 units fills 6 entries. The values are in 1/64 pixel, as the widths given to wrap_
// are, so 10.5 pixels become 672. The font is the one from SetFont; the key passed in is not
// looked at.
void TextMeasurer::Measure(text::FontKey, std::u16string_view piece, std::vector<text::Advance>& x) {
    QTextLayout layout(aksara::ToQString(piece), font_);
    layout.setTextOption(LineOption());
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    x.resize(piece.size() + 1);
    for (std::size_t i = 0; i <= piece.size(); ++i) {
        x[i] = text::Advance(std::lround(line.cursorToX(int(i)) * 64));
    }
}

TTntMemo::TTntMemo(QWidget* parent)
    : QAbstractScrollArea(parent)
    , wrap_(measurer_) {
    setObjectName(QStringLiteral("TntMemo1"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The view is placed by top_, a position in the text, and not by a scroll bar, so both bars
    // stay off.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // The measurer needs its font before wrap_ is given the key, and the width is set in the same
    // 1/64 pixels that Measure returns.
    measurer_.SetFont(font());
    MeasureLineHeight();
    wrap_.SetFont(measurer_.Key());
    wrap_.SetWidth(text::Advance(WrapWidth() * 64));
}

TTntMemo::~TTntMemo() = default;

QString TTntMemo::Read(std::size_t from, std::size_t to) const {
    return aksara::ToQString(buffer_.View(from, to));
}

QString TTntMemo::Text() const {
    return Read(0, buffer_.Length());
}

// A viewport 300 pixels wide leaves 300 - 8 - 1 = 291 for the text. The lower bound of 1 keeps the
// width positive while the widget is tiny or not laid out yet.
qreal TTntMemo::WrapWidth() const {
    // The caret may stand after the last character of a line.
    return std::max(1, viewport()->width() - 2 * Margin - 1);
}

// Measured once a font: every line is as tall.
void TTntMemo::MeasureLineHeight() {
    // The script's glyphs come from a face of their own, often taller than the
    // Latin one: every line is as tall as the taller.
    QTextLayout sample(QStringLiteral("Ag\u1B8A\u1BA5\u1BA1"), font());
    sample.beginLayout();
    QTextLine line = sample.createLine();
    sample.endLayout();
    // Rounded up so that lines do not overlap by a fraction of a pixel, and at least 1 because
    // rows are found by dividing by the line height.
    lineHeight_ = std::max(1, int(std::ceil(std::max(line.height(), QFontMetricsF(font()).lineSpacing()))));
}

// ---- Lines ----

TTntMemo::Line TTntMemo::LineAt(std::size_t position) const {
    // Finds the displayed line that holds a position. In a paragraph that starts at 100 with lines
    // at offsets 0, 40 and 80, position 150 has offset 50 and gives line number 1, from 140 to
    // 180. A position inside the line break counts as the end of the paragraph's last line. A
    // position where a line wraps belongs to the line that starts there.
    position = std::min(position, buffer_.Length());
    Line line;
    line.paragraph = buffer_.ParagraphOf(position);
    const std::size_t start = buffer_.ParagraphStart(line.paragraph);
    const std::size_t contentEnd = buffer_.ParagraphContentEnd(line.paragraph);
    const std::size_t offset = std::min(position, contentEnd) - start;
    const std::size_t length = contentEnd - start;
    const auto last = [this, &line] {
        return wrap_.LineStart(line.paragraph, wrap_.SettledLines(line.paragraph) - 1);
    };
    // Until the line after it is settled, a line's end is not known.
    while (!wrap_.Wrapped(line.paragraph) && last() <= offset) {
        // Wraps only as far as this position needs, at most 4096 units past the last settled line
        // start at a time, so the top of a huge paragraph shows without wrapping the rest. For
        // offset 5000 the first goal is 4096; if the last line settled then starts at 4050, the
        // next goal is 8146.
        wrap_.WrapUpTo(buffer_, line.paragraph, std::min(length, last() + 4096));
    }
    line.number = wrap_.LineOf(line.paragraph, offset);
    line.start = start + wrap_.LineStart(line.paragraph, line.number);
    // If no later line is settled, the loop above ended because the paragraph is wrapped to its
    // end, so this is its last line.
    line.end = line.number + 1 < wrap_.SettledLines(line.paragraph)
                   ? start + wrap_.LineStart(line.paragraph, line.number + 1)
                   : contentEnd;
    return line;
}

// Moves `line` one displayed line down, into the next paragraph where this one ends. On the last
// line of the text it returns false and leaves `line` as it was, which the loops that walk with it
// rely on.
bool TTntMemo::NextLine(Line& line) const {
    if (line.end < buffer_.ParagraphContentEnd(line.paragraph)) {
        line = LineAt(line.end);
        return true;
    }
    if (line.paragraph + 1 >= buffer_.ParagraphCount()) {
        return false;
    }
    line = LineAt(buffer_.ParagraphStart(line.paragraph + 1));
    return true;
}

// The counterpart of NextLine. Within a paragraph the line above is already settled. From a
// paragraph's first line it goes to the last line of the paragraph above, which LineAt may first
// have to wrap to its end.
bool TTntMemo::PreviousLine(Line& line) const {
    if (line.number > 0) {
        const std::size_t start = buffer_.ParagraphStart(line.paragraph);
        line = LineAt(start + wrap_.LineStart(line.paragraph, line.number - 1));
        return true;
    }
    if (line.paragraph == 0) {
        return false;
    }
    line = LineAt(buffer_.ParagraphContentEnd(line.paragraph - 1));
    return true;
}

// The cache is keyed by the line's text and not its place, so lines that an edit only moves keep
// their layouts and equal lines share one. The font is not part of the key, so a font change has
// to clear the cache.
const QTextLayout& TTntMemo::Layout(const Line& line) const {
    const QString text = Read(line.start, line.end);
    if (QTextLayout* cached = layouts_.object(text)) {
        return *cached;
    }
    auto* layout = new QTextLayout(text, font());
    layout->setTextOption(LineOption());
    layout->setCacheEnabled(true);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    // The cache owns the layout and may drop others to make room. A reference returned from here
    // is therefore good only until the next call that can insert.
    layouts_.insert(text, layout, 1);
    return *layout;
}

// The x is in the viewport's coordinates, margin included. `position` must lie within the line,
// its end included.
qreal TTntMemo::LineX(const Line& line, std::size_t position) const {
    return Margin + Layout(line).lineAt(0).cursorToX(int(position - line.start));
}

std::size_t TTntMemo::LinePosition(const Line& line, qreal x) const {
    // The inverse of LineX: takes the boundary between characters nearest to x, then snaps it to a
    // cluster start so that the caret does not part a letter from its signs.
    const int at = Layout(line).lineAt(0).xToCursor(x - Margin, QTextLine::CursorBetweenCharacters);
    std::size_t position = Snap(line.start + std::size_t(std::max(at, 0)));
    // The end of a line that wraps is the start of the next: stay on this one.
    if (position >= line.end && line.end < buffer_.ParagraphContentEnd(line.paragraph) &&
        line.end > line.start) {
        // On a wrapped line from 40 to 80, a click far to the right gives 79 if the last cluster
        // is one unit long; 80 would show the caret at the start of the line below.
        position = PreviousCluster(line.end);
    }
    return std::min(position, line.end);
}

// Counts whole lines only: 100 pixels with lines of 18 give 92 / 18 = 5. It is never 0, so the
// loops that scroll by it still have a row to work with in a tiny area.
int TTntMemo::VisibleLines() const {
    return std::max(1, (viewport()->height() - 2 * Margin) / LineHeight());
}

// Finishes at once the wrapping that the idle timer would do in slices: Wrap is called until it
// returns false.
void TTntMemo::WrapAll() {
    while (wrap_.Wrap(buffer_, std::size_t(1) << 20)) {
    }
    viewport()->update();
}

// Negative goes up, positive down. It steps from line to line instead of computing a pixel offset,
// so only the lines near the view need to be wrapped.
void TTntMemo::ScrollLines(int lines) {
    Line top = LineAt(top_);
    for (; lines < 0 && PreviousLine(top); ++lines) {
    }
    for (; lines > 0; --lines) {
        Line next = top;
        // Never past the point where the last line is at the bottom.
        Line probe = top;
        int below = 0;
        while (below < VisibleLines() && NextLine(probe)) {
            ++below;
        }
        // A step down needs at least VisibleLines lines below the top one. With 5 rows and 5 lines
        // below, the view moves once; then 4 are left, the last line stands in the bottom row and
        // the loop ends.
        if (below < VisibleLines() || !NextLine(next)) {
            break;
        }
        top = next;
    }
    if (top.start != top_) {
        top_ = top.start;
        viewport()->update();
        // The caret's place on the screen has changed though its position has not, and the input
        // method puts its own window by that place.
        updateMicroFocus();
    }
}

// No room is left under the last line while there are lines above the view:
// after the text area grows, or the text shrinks, the view comes down to fill.
void TTntMemo::KeepViewFull() {
    // Counts the lines below the top one, up to a full view, and moves the top up by what is
    // lacking: with 10 rows and 3 lines below, it goes up 6. A text shorter than the view stops at
    // its first line.
    const int rows = VisibleLines();
    Line top = LineAt(top_);
    Line probe = top;
    int below = 0;
    while (below < rows - 1 && NextLine(probe)) {
        ++below;
    }
    for (; below < rows - 1 && PreviousLine(top); ++below) {
    }
    // Written back as a line start, because an edit or a new width can leave top_ in the middle of
    // a line.
    top_ = top.start;
}

void TTntMemo::ensureCursorVisible() {
    const Line caret = LineAt(selection_.caret);
    Line top = LineAt(top_);
    // Equality is included so that top_, which may stand inside the caret's line, is set to its
    // start.
    if (caret.start <= top.start) {
        top_ = caret.start;
    } else {
        Line line = top;
        int rows = 1;
        // Looks no further than one view down, so a caret far below costs no walk over the lines
        // between. If the caret's line is found here, the view does not move.
        while (line.start < caret.start && rows < VisibleLines() && NextLine(line)) {
            ++rows;
        }
        if (line.start != caret.start) {
            // Below the view: the caret's line becomes the last one shown.
            line = caret;
            for (int i = 1; i < VisibleLines() && PreviousLine(line); ++i) {
            }
            top_ = line.start;
        }
    }
    viewport()->update();
    updateMicroFocus();
}

// The rectangle may lie outside the viewport: the row is negative for a line above the view.
// Downwards the walk stops soon after the last visible row, so a position far below gets a place
// just under the view and not its true distance.
QRect TTntMemo::PositionRect(std::size_t position) const {
    const Line caret = LineAt(position);
    Line line = LineAt(top_);
    int row = 0;
    if (caret.start < line.start) {
        for (; line.start > caret.start && PreviousLine(line); --row) {
        }
    } else {
        for (; line.start < caret.start && row <= VisibleLines() + 1 && NextLine(line); ++row) {
        }
    }
    const int x = int(LineX(caret, position));
    return QRect(x, Margin + row * LineHeight(), 1, LineHeight());
}

std::size_t TTntMemo::PositionAt(QPoint point) const {
    Line line = LineAt(top_);
    int rows = (point.y() - Margin) / LineHeight();
    // Division rounds toward zero, so y = 2 would give (2 - 4) / 18 = 0, the top row. Any point
    // above the margin means the line above the view instead, which lets a drag past the top edge
    // select upwards.
    if (point.y() < Margin) {
        rows = -1;
    }
    for (; rows < 0 && PreviousLine(line); ++rows) {
    }
    // A point below the text stays on the last line, and x alone then chooses the place in it.
    for (; rows > 0 && NextLine(line); --rows) {
    }
    return LinePosition(line, point.x());
}

// ---- Clusters and words ----

std::size_t TTntMemo::Snap(std::size_t position) const {
    // Moves a position back to the start of the cluster it falls in. Positions that come from
    // outside or from a pixel go through here before they become a caret.
    position = std::min(position, buffer_.Length());
    const std::size_t paragraph = buffer_.ParagraphOf(position);
    const std::size_t start = buffer_.ParagraphStart(paragraph);
    const std::size_t end = buffer_.ParagraphContentEnd(paragraph);
    if (position >= end) {
        // Inside a line break the position goes back before it: with CR at 10 and LF at 11,
        // position 11 becomes 10.
        return position == buffer_.ParagraphEnd(paragraph) && position > end ? position : end;
    }
    const std::size_t from = std::max(start, position > ClusterReach ? position - ClusterReach : 0);
    // The unit at the position itself has to be in view, as it decides whether the position is
    // inside a cluster. For position 500 in a paragraph from 100, units 436 to 500 are read and
    // the index asked about is 64.
    const std::size_t to = std::min(end, position + 1);
    const std::u16string_view around = buffer_.View(from, to);
    return from + text::ClusterStart(around, position - from);
}

std::size_t TTntMemo::NextCluster(std::size_t position) const {
    const std::size_t paragraph = buffer_.ParagraphOf(position);
    const std::size_t end = buffer_.ParagraphContentEnd(paragraph);
    if (position >= end) {
        return buffer_.ParagraphEnd(paragraph); // a break, CR LF whole
    }
    // The reading starts at `position`, so that must already be a cluster boundary; at most
    // ClusterReach units are looked at, however long the paragraph is.
    const std::size_t to = std::min(end, position + ClusterReach);
    return position + text::NextCluster(buffer_.View(position, to), 0);
}

std::size_t TTntMemo::PreviousCluster(std::size_t position) const {
    if (position == 0) {
        return 0;
    }
    const std::size_t paragraph = buffer_.ParagraphOf(position);
    const std::size_t start = buffer_.ParagraphStart(paragraph);
    if (position == start) {
        // From the start of a paragraph one step goes before the whole break, so CR LF is crossed
        // at once, as in NextCluster.
        return buffer_.ParagraphContentEnd(paragraph - 1);
    }
    const std::size_t from = std::max(start, position > ClusterReach ? position - ClusterReach : 0);
    const std::u16string_view around = buffer_.View(from, position);
    // The view ends at `position`, so its last unit belongs to the cluster before, and that
    // cluster's start is the answer.
    return from + text::ClusterStart(around, around.size() - 1);
}

// A word is a run of letters, marks and digits; Ctrl with an arrow goes to
// the start of the next word or of this one, and a line break is a stop.
std::size_t TTntMemo::WordEnd(std::size_t position) const {
    const std::size_t paragraph = buffer_.ParagraphOf(position);
    const std::size_t end = buffer_.ParagraphContentEnd(paragraph);
    if (position >= end) {
        return buffer_.ParagraphEnd(paragraph);
    }
    // First the rest of the word, then the gap after it: in "foo, bar" position 1 goes to 3 and
    // then to 5. With no further word the walk ends at the end of the paragraph.
    while (position < end && IsWordUnit(buffer_.At(position))) {
        ++position;
    }
    while (position < end && !IsWordUnit(buffer_.At(position))) {
        ++position;
    }
    return Snap(position);
}

std::size_t TTntMemo::WordStart(std::size_t position) const {
    const std::size_t paragraph = buffer_.ParagraphOf(position);
    const std::size_t start = buffer_.ParagraphStart(paragraph);
    if (position <= start) {
        return position == 0 ? 0 : buffer_.ParagraphContentEnd(paragraph - 1);
    }
    // The gap comes first here, the reverse of WordEnd: in "foo, bar" position 5 goes back over
    // the gap to 3 and then to 0, while position 7 goes to 5.
    while (position > start && !IsWordUnit(buffer_.At(position - 1))) {
        --position;
    }
    while (position > start && IsWordUnit(buffer_.At(position - 1))) {
        --position;
    }
    return Snap(position);
}

QString TTntMemo::LineBefore(std::size_t position, int limit, bool* whole) const {
    // The line meant here is the paragraph, not the displayed line. At most `limit` units before
    // the position are read, and `whole` tells whether that reached the paragraph's start:
    // position 500 with limit 200 in a paragraph from 100 reads from 300 and sets it to false. A
    // cut does not look for a cluster boundary.
    const std::size_t start = buffer_.ParagraphStart(buffer_.ParagraphOf(position));
    const std::size_t from = std::max(start, position > std::size_t(limit) ? position - limit : 0);
    if (whole) {
        *whole = from == start;
    }
    return Read(from, position);
}

QString TTntMemo::LineAfter(std::size_t position, int limit, bool* whole) const {
    const std::size_t end = buffer_.ParagraphContentEnd(buffer_.ParagraphOf(position));
    const std::size_t to = std::min(end, position + std::size_t(limit));
    if (whole) {
        *whole = to == end;
    }
    // A position inside the line break lies past the content's end; the smaller of the two then
    // gives an empty text and not a reversed range.
    return Read(std::min(position, to), to);
}

QString TTntMemo::LineBeforeCaret(int limit, bool* whole) const {
    return LineBefore(selection_.caret, limit, whole);
}

// ---- Changes ----

void TTntMemo::Edit(std::size_t from, std::size_t to, QStringView text, text::Run run, std::uint64_t note,
                    std::optional<std::size_t> caret) {
    // Read before the change, since the buffer no longer shows this text at the place afterwards,
    // and only when assistive technology listens, as it may be long.
    QString removed;
    if (QAccessible::isActive()) {
        removed = Read(from, to);
    }
    // `caret` counts from the start of the inserted text. Five units put in at 10 leave the caret
    // at 15, or at 12 when `caret` is 2.
    const std::size_t after = from + (caret ? *caret : std::size_t(text.size()));
    {
        // Begin gets the selection from before the change and SetAfter the one after it, so
        // selection_ may be set only below. The block ends the Edit object before the buffer is
        // used again.
        text::TextBuffer::Edit edit = buffer_.Begin(selection_, run);
        edit.Replace(from, to, aksara::View(text));
        edit.SetAfter({after, after});
        if (note != 0) {
            edit.SetNote(note);
        }
    }
    const std::size_t oldCaret = selection_.caret;
    selection_ = {after, after};
    if (QAccessible::isActive()) {
        const QString inserted = text.toString();
        // One event for an insertion, a removal or a replacement; where nothing was removed or
        // inserted there is none.
        if (removed.isEmpty() && !inserted.isEmpty()) {
            QAccessibleTextInsertEvent event(this, int(from), inserted);
            QAccessible::updateAccessibility(&event);
        } else if (!removed.isEmpty() && inserted.isEmpty()) {
            QAccessibleTextRemoveEvent event(this, int(from), removed);
            QAccessible::updateAccessibility(&event);
        } else if (!removed.isEmpty()) {
            QAccessibleTextUpdateEvent event(this, int(from), removed, inserted);
            QAccessible::updateAccessibility(&event);
        }
    }
    Changed(oldCaret);
}

// Brings all that depends on the text in line after a change. The caller has already set
// selection_ and passes the old caret, which is needed to tell whether it moved.
void TTntMemo::Changed(std::size_t oldCaret) {
    std::vector<text::Change> changes;
    if (buffer_.ChangesSince(revision_, changes)) {
        for (const text::Change& change : changes) {
            // A change wholly above the view shifts the top by the difference, so the same text
            // stays in sight: with the top at 500, 20 units replaced by 5 at 100 make it 485. A
            // change that reaches across the top puts the top where the change begins.
            if (change.at + change.removed <= top_) {
                top_ = top_ - change.removed + change.inserted;
            } else if (change.at < top_) {
                top_ = change.at;
            }
        }
    } else {
        // Without a list of the changes the old top has no known place in the new text, so the
        // view starts over.
        top_ = 0;
    }
    top_ = std::min(top_, buffer_.Length());
    // The mark's positions belong to the text before the change, so it is dropped and not moved
    // along.
    markLength_ = 0;
    revision_ = buffer_.Revision();
    // The wrap model has to know the new text before anything below asks for lines, as scrolling
    // to the caret does.
    wrap_.Update(buffer_);
    if (wrap_.Waiting()) {
        idleWrap_.start(IdlePauseMs, this);
    }
    goalX_ = -1;
    // Before the first show there is no need to lay out lines; showEvent scrolls to the caret
    // then.
    if (shown_) {
        ensureCursorVisible();
    }
    viewport()->update();
    // Signals go out last, so a slot finds the text, the selection and the wrapping in agreement.
    emit TextChanged();
    MarkChanged();
    if (oldCaret != selection_.caret) {
        emit cursorPositionChanged();
    }
    emit selectionChanged();
}

// modified_ holds the state last announced, so the signal goes out only when the state flips,
// however often this is called.
void TTntMemo::MarkChanged() {
    if (modified_ != buffer_.Modified()) {
        modified_ = buffer_.Modified();
        emit modificationChanged(modified_);
    }
}

void TTntMemo::SetModified(bool modified) {
    if (modified) {
        buffer_.MarkModified();
    } else {
        buffer_.MarkClean();
    }
    MarkChanged();
}

// Clamps to the text but does not snap to clusters; callers with a position from outside do that
// first. An unchanged selection returns early, without signals or sharing.
void TTntMemo::SetSelection(text::Selection selection, bool share) {
    selection.anchor = std::min(selection.anchor, buffer_.Length());
    selection.caret = std::min(selection.caret, buffer_.Length());
    if (selection == selection_) {
        return;
    }
    const bool hadSelection = !selection_.Empty();
    const bool caretMoved = selection.caret != selection_.caret;
    selection_ = selection;
    // The caret is shown at once and its blinking starts over, so it stays visible while it moves.
    // The flash time is a whole cycle, on and off, hence half of it for each phase.
    caretOn_ = true;
    if (hasFocus()) {
        blink_.start(QGuiApplication::styleHints()->cursorFlashTime() / 2, this);
    }
    viewport()->update();
    updateMicroFocus();
    if (QAccessible::isActive()) {
        // A selection that has just been given up is reported as one as well; otherwise a screen
        // reader would hear only of a caret move.
        if (!selection_.Empty() || hadSelection) {
            QAccessibleTextSelectionEvent event(this, SelStart(), SelStart() + SelLength());
            event.setCursorPosition(Caret());
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextCursorEvent event(this, Caret());
            QAccessible::updateAccessibility(&event);
        }
    }
    if (caretMoved) {
        emit cursorPositionChanged();
    }
    if (hadSelection || !selection_.Empty()) {
        emit selectionChanged();
    }
    if (share) {
        ShareSelection();
    }
}

void TTntMemo::Move(std::size_t position, bool keepAnchor) {
    // With the anchor kept, the selection grows or shrinks and is shared; without it, the
    // selection collapses at the position and nothing is shared.
    SetSelection({keepAnchor ? selection_.anchor : position, position}, keepAnchor);
    ensureCursorVisible();
}

void TTntMemo::Select(int anchor, int caret) {
    // Out-of-range values go to the nearest end of the text, and both ends are snapped. An anchor
    // after the caret is allowed and gives a selection that runs backwards.
    const auto clamp = [this](int at) { return Snap(std::size_t(std::clamp(at, 0, Length()))); };
    SetSelection({clamp(anchor), clamp(caret)});
    ensureCursorVisible();
}

void TTntMemo::SetText(const QString& text) {
    SetText(text, nullptr);
}

// Highlights a range apart from the selection; paintEvent draws it with or without the focus,
// until ClearMark or the next change. In a text of 100, start 95 with length 20 is cut to 5.
void TTntMemo::Mark(int start, int length) {
    markStart_ = std::size_t(std::clamp(start, 0, Length()));
    markLength_ = std::size_t(std::clamp(length, 0, Length() - int(markStart_)));
    viewport()->update();
}

void TTntMemo::ClearMark() {
    if (markLength_ > 0) {
        markLength_ = 0;
        viewport()->update();
    }
}

// `note` is kept under a number that goes with the edit, and UndoOrRedo calls it when that step is
// undone or redone.
void TTntMemo::SetText(const QString& text, std::function<void(bool)> note) {
    const std::u16string_view next = aksara::View(text);
    // Before the first show nothing is on screen to be kept, so the whole text is replaced and the
    // caret goes to its end. A note needs an edit to hang on, so it takes the longer way.
    if (!shown_ && !note) {
        const std::size_t oldCaret = selection_.caret;
        buffer_.Reset(next);
        selection_ = {buffer_.Length(), buffer_.Length()};
        Changed(oldCaret);
        return;
    }
    // Only what differs, so a long text is not laid out again for a key.
    const std::size_t length = buffer_.Length();
    std::size_t head = 0;
    const std::size_t most = std::min(length, next.size());
    while (head < most && buffer_.At(head) == next[head]) {
        ++head;
    }
    std::size_t tail = 0;
    // The tail may not reach into the head. From "aa" to "aaa" the head is 2 and the tail must
    // stay 0, which inserts one unit at 2. From "abcd" to "abxd" head 2 and tail 1 replace just
    // the c.
    while (tail < most - head && buffer_.At(length - 1 - tail) == next[next.size() - 1 - tail]) {
        ++tail;
    }
    std::uint64_t tag = 0;
    if (note) {
        // Edit reads 0 as no note, so a number given out here must not be 0.
        tag = nextNote_++;
        notes_.emplace(tag, std::move(note));
    }
    // An unchanged text makes no edit, unless there is a note: then an edit with no difference
    // carries it.
    if (head == length && head == next.size() && tag == 0) {
        return;
    }
    Edit(head, length - tail, QStringView(text).mid(qsizetype(head), qsizetype(next.size() - tail - head)),
         text::Run::None, tag);
}

void TTntMemo::Append(const QString& tail) {
    if (!shown_) {
        SetText(Text() + tail);
        return;
    }
    // Ends at the end follow the text there; the rest stay.
    const std::size_t end = buffer_.Length();
    // Edit moves the caret to the end of what it inserts, so the selection is kept here and put
    // back afterwards.
    const text::Selection before = selection_;
    Edit(end, end, tail);
    // `end` is the old length and Length the new one, as this runs after the edit: 20 units added
    // to 100 turn a selection from 30 to 100 into one from 30 to 120, and a caret at 30 stays.
    const auto follow = [&](std::size_t at) { return at == end ? buffer_.Length() : at; };
    SetSelection({follow(before.anchor), follow(before.caret)});
}

void TTntMemo::ClearHistory() {
    buffer_.ForgetHistory();
    // The modified state is compared again, so listeners hear of it if dropping the history
    // changed it.
    MarkChanged();
}

void TTntMemo::Clear() {
    SetText(QString());
}

void TTntMemo::SelectAll() {
    SetSelection({0, buffer_.Length()}, true);
}

// Nothing to undo or redo leaves all as it is, without signals.
void TTntMemo::UndoOrRedo(bool redo) {
    const std::size_t oldCaret = selection_.caret;
    const std::optional<text::Selection> selection = redo ? buffer_.Redo() : buffer_.Undo();
    if (!selection) {
        return;
    }
    if (QAccessible::isActive()) {
        // The event names no texts, only that the content changed, since what the step replaced is
        // not read here.
        QAccessibleTextUpdateEvent event(this, 0, QString(), QString());
        QAccessible::updateAccessibility(&event);
    }
    selection_ = *selection;
    Changed(oldCaret);
    // The note runs after Changed, so it finds the text and the selection already restored; it
    // gets false for undo and true for redo. It stays in notes_, because the same step can be
    // undone and redone again.
    const auto note = notes_.find(buffer_.LastNote());
    if (note != notes_.end() && note->second) {
        note->second(redo);
    }
}

void TTntMemo::Undo() {
    UndoOrRedo(false);
}

void TTntMemo::Redo() {
    UndoOrRedo(true);
}

void TTntMemo::SetFocus() {
    // Qt would put the request off silently until the widget is shown; here the caller hears of it
    // at once, and must be ready for the exception or check first.
    if (!isVisible() || !isEnabled()) {
        throw PlatformError(tr("Cannot focus a disabled or invisible window").toStdString());
    }
    setFocus(Qt::OtherFocusReason);
}

void TTntMemo::SetSelStart(int position) {
    const std::size_t at = Snap(std::size_t(std::clamp(position, 0, Length())));
    SetSelection({at, at});
    ensureCursorVisible();
}

QString TTntMemo::SelectedText() const {
    return Read(std::size_t(SelStart()), std::size_t(SelStart() + SelLength()));
}

void TTntMemo::InsertAtCaret(const QString& text) {
    // Read-only stops what goes in at the caret; SetText and Append do not look at it, so the
    // program can still change the text.
    if (readOnly_) {
        return;
    }
    Edit(std::size_t(SelStart()), std::size_t(SelStart() + SelLength()), text);
    ensureCursorVisible();
}

// ---- Events ----

bool TTntMemo::event(QEvent* event) {
    // Tab is not the text's: it moves the focus on, as everywhere in the window.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver these keys to the text area as key presses,
        // instead of firing a window shortcut with the same keys.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) || IsCtrlY(key) ||
            key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
            key->matches(QKeySequence::Paste) || key->matches(QKeySequence::SelectAll)) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TTntMemo::showEvent(QShowEvent* event) {
    // From now on SetText edits only what differs, and changes scroll to the caret.
    shown_ = true;
    QAbstractScrollArea::showEvent(event);
    // The viewport may have got its real size only now, and the line breaks follow from the width,
    // so it is set before the scrolling to the caret.
    wrap_.SetWidth(text::Advance(WrapWidth() * 64));
    ensureCursorVisible();
}

void TTntMemo::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The lines break anew at this width, so top_ may no longer be a line start; LineAt finds the
    // line around it, and the next paint puts it right.
    wrap_.SetWidth(text::Advance(WrapWidth() * 64));
    if (wrap_.Waiting()) {
        idleWrap_.start(IdlePauseMs, this);
    }
    viewport()->update();
}

void TTntMemo::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        measurer_.SetFont(font());
        MeasureLineHeight();
        wrap_.SetFont(measurer_.Key());
        // Layouts are found by text alone, so the ones made with the old font would be drawn again
        // if they stayed.
        layouts_.clear();
        if (wrap_.Waiting()) {
            idleWrap_.start(IdlePauseMs, this);
        }
        viewport()->update();
    }
}

void TTntMemo::timerEvent(QTimerEvent* event) {
    if (event->timerId() == idleWrap_.timerId()) {
        // While wrapping is left, the timer fires again at once but through the event loop, so
        // input comes between two slices; a change then sets it back to the full pause.
        if (wrap_.WrapFor(buffer_, WrapSlice)) {
            idleWrap_.start(0, this); // the next slice, unless input comes first
        } else {
            idleWrap_.stop();
        }
        return;
    }
    if (event->timerId() == blink_.timerId()) {
        caretOn_ = !caretOn_;
        // Only the caret's strip is drawn again, not the whole view. It is widened by 2 pixels on
        // each side, since PositionRect cuts x down to a whole pixel.
        viewport()->update(PositionRect(selection_.caret).adjusted(-2, 0, 2, 0));
        return;
    }
    if (event->timerId() == dragScroll_.timerId()) {
        // The pointer is asked for its place because a mouse held still sends no move events. Each
        // tick above or below the view scrolls one line and stretches the selection to the line
        // now under the pointer; inside the view nothing is done.
        const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
        if (at.y() < 0) {
            ScrollLines(-1);
        } else if (at.y() > viewport()->height()) {
            ScrollLines(1);
        } else {
            return;
        }
        Move(PositionAt(at), true);
        return;
    }
    QAbstractScrollArea::timerEvent(event);
}

void TTntMemo::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    caretOn_ = true;
    blink_.start(QGuiApplication::styleHints()->cursorFlashTime() / 2, this);
    viewport()->update();
}

void TTntMemo::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    // The selection and the caret are drawn only with the focus, so losing it changes the whole
    // view and not just the caret.
    viewport()->update();
}

void TTntMemo::paintEvent(QPaintEvent*) {
    // This may move top_, so it comes before the first line is looked up. From there only lines
    // that reach into the viewport are laid out, a partly visible last one included.
    KeepViewFull();
    QPainter painter(viewport());
    const int height = LineHeight();
    const bool focused = hasFocus();
    const std::size_t from = std::size_t(SelStart());
    const std::size_t to = from + std::size_t(SelLength());
    QTextCharFormat selected;
    selected.setBackground(palette().brush(QPalette::Highlight));
    selected.setForeground(palette().brush(QPalette::HighlightedText));
    painter.setPen(palette().color(QPalette::Text));

    Line line = LineAt(top_);
    for (int y = Margin; y < viewport()->height(); y += height) {
        const bool last = line.end == buffer_.ParagraphContentEnd(line.paragraph);
        // The position where a line wraps is both its end and the next line's start. The caret
        // there belongs to the next line; only a paragraph's last line owns its end. Otherwise the
        // caret would be drawn twice.
        const bool caretHere = line.start <= selection_.caret &&
                               (selection_.caret < line.end || (last && selection_.caret <= line.end));
        QList<QTextLayout::FormatRange> ranges;
        if (markLength_ > 0 && markStart_ < line.end && markStart_ + markLength_ > line.start) {
            const std::size_t a = std::max(markStart_, line.start);
            const std::size_t b = std::min(markStart_ + markLength_, line.end);
            QTextCharFormat found;
            // The active colours are named, so the mark stays as clear when the window is not the
            // active one.
            found.setBackground(palette().brush(QPalette::Active, QPalette::Highlight));
            found.setForeground(palette().brush(QPalette::Active, QPalette::HighlightedText));
            ranges.append({int(a - line.start), int(b - a), found});
        }
        // The selection shows only while the text area has the focus.
        if (focused && from < to && from < std::max(line.end + (last ? 1 : 0), line.start + 1) &&
            to > line.start) {
            // Clips the selection to this line. The extra unit in the condition lets in a
            // paragraph's last line when only its break is selected: for a line from 10 to 15 and
            // a selection from 15 to 16, both ends become 15 and just the break is highlighted.
            const std::size_t a = std::max(from, line.start);
            const std::size_t b = std::min(to, line.end);
            ranges.append({int(a - line.start), int(b - a), selected});
            if (last && to > line.end) {
                // A selected break: a space's width of highlight after the line.
                const qreal x = LineX(line, line.end);
                painter.fillRect(QRectF(x, y, QFontMetricsF(font()).horizontalAdvance(u' '), height),
                                 palette().brush(QPalette::Highlight));
            }
        }
        if (caretHere && !preedit_.isEmpty()) {
            // The text being composed is not in the buffer, so this line gets a layout of its own
            // outside the cache, with the composed text set in at the caret.
            QTextLayout layout(Read(line.start, line.end), font());
            layout.setTextOption(LineOption());
            const int at = int(selection_.caret - line.start);
            layout.setPreeditArea(at, preedit_);
            QList<QTextLayout::FormatRange> formats;
            // Without word from the input method the caret stands after the composed text.
            int cursor = preedit_.size();
            for (const QInputMethodEvent::Attribute& a : preeditAttributes_) {
                if (a.type == QInputMethodEvent::TextFormat) {
                    const QTextCharFormat format = qvariant_cast<QTextFormat>(a.value).toCharFormat();
                    if (format.isValid()) {
                        // The input method counts from the start of the composed text, the layout
                        // from the start of the line, hence the shift by `at`.
                        formats.append({at + a.start, a.length, format});
                    }
                } else if (a.type == QInputMethodEvent::Cursor) {
                    cursor = a.start;
                }
            }
            // With no format given, an underline shows which part is not entered yet.
            if (formats.isEmpty()) {
                QTextCharFormat underline;
                underline.setFontUnderline(true);
                formats.append({at, int(preedit_.size()), underline});
            }
            layout.setFormats(formats);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            layout.draw(&painter, QPointF(Margin, y), ranges);
            if (focused && caretOn_) {
                layout.drawCursor(&painter, QPointF(Margin, y), at + cursor, 1);
            }
        } else {
            const QTextLayout& layout = Layout(line);
            layout.draw(&painter, QPointF(Margin, y), ranges);
            if (caretHere && focused && caretOn_ && !readOnly_) {
                layout.drawCursor(&painter, QPointF(Margin, y), int(selection_.caret - line.start), 1);
            }
        }
        // The value -1 stands for no drop place. Where a line wraps, the bar shows both at its end
        // and at the start of the next.
        if (dropCaret_ != std::size_t(-1) && line.start <= dropCaret_ && dropCaret_ <= line.end) {
            painter.fillRect(QRectF(LineX(line, dropCaret_), y, 1, height), palette().color(QPalette::Text));
        }
        if (!NextLine(line)) {
            break;
        }
    }
}

void TTntMemo::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        if (const int notches = event->angleDelta().y() / 120) {
            emit ZoomRequested(notches);
        }
        // Accepted even when it is too little for a zoom step, so that no scroll area around this
        // one takes the event and scrolls.
        event->accept();
        return;
    }
    // An ordinary wheel notch is 120, which gives 3 lines. A positive delta means turning away
    // from the user, which scrolls up, hence the minus below.
    const int steps = event->angleDelta().y() / 40;
    if (steps != 0) {
        ScrollLines(-steps);
    }
    event->accept();
}
