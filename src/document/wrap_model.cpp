// The greedy breaker, its pieces, the cache of their advances, and the
// bookkeeping that wraps again only what an edit can have moved.

#include "wrap_model.h"

#include "text_breaks.h"

#include <algorithm>
#include <cassert>

namespace text {
namespace {

// How far from an edit the pieces, and so the lines, can change: a piece
// looks this far for the line breaks around it, and a break at one code
// point beyond.
constexpr std::size_t Margin = PieceLength + 2;

struct Piece {
    std::size_t start;
    std::size_t end;
    bool breaks = false; // a line may start at its end
};

// The pieces of a paragraph in order from a cluster boundary: a run between
// two line breaks of at most PieceLength code units is one piece, a longer
// run one piece a cluster. Which piece holds a place depends only on the
// text within PieceLength of it, so a line starting inside a run of either
// kind sees the pieces a wrap from the paragraph's start would.
class Pieces {
public:
    Pieces(std::u16string_view text, std::size_t from)
        : text_(text) {
        std::size_t start = from;
        while (start > 0 && from - start <= PieceLength && !IsLineBreak(text, start)) {
            --start;
        }
        if (start == 0 || IsLineBreak(text, start)) {
            const std::size_t end = RunEnd(start);
            if (end > from) {
                next_ = {start, end, end < text.size()};
                return;
            }
        }
        long_ = from < text.size();
        next_ = {from, from};
    }

    // The piece holding the place after the last one; its start may lie
    // before that place only for the first.
    Piece Next() {
        if (next_.end > next_.start) {
            const Piece piece = next_;
            next_ = {piece.end, piece.end};
            long_ = false;
            return piece;
        }
        const std::size_t at = next_.start;
        if (!long_) {
            const std::size_t end = RunEnd(at);
            if (end > at) {
                next_ = {end, end};
                return {at, end, end < text_.size()};
            }
            long_ = true;
        }
        const std::size_t end = NextCluster(text_, at);
        const bool breaks = end < text_.size() && IsLineBreak(text_, end);
        long_ = end < text_.size() && !breaks;
        next_ = {end, end};
        return {at, end, breaks};
    }

private:
    // The end of the short run that starts at `start`, or `start` when the
    // run is longer than a piece.
    std::size_t RunEnd(std::size_t start) const {
        const std::size_t limit = std::min(text_.size(), start + PieceLength);
        for (std::size_t end = start + 1; end <= limit; ++end) {
            if (end == text_.size() || IsLineBreak(text_, end)) {
                return end;
            }
        }
        return start;
    }

    std::u16string_view text_;
    Piece next_;
    bool long_ = false; // inside a run measured cluster by cluster
};

// The start of the line after the one starting at `from`, or the text's end
// when the rest fits. The content must fit the width, spaces at the line's
// end apart; the line ends at the last line break that lets it, or, when a
// word is wider than a whole line, at the last cluster that fits, and it
// holds at least one cluster.
template <class Positions>
std::size_t NextLine(std::u16string_view text, std::size_t from, Advance width, Positions&& positions,
                     std::size_t& reached, bool partial = false) {
    Pieces pieces(text, from);
    Advance x = 0;       // to where the pieces taken end
    Advance content = 0; // the same without the spaces at their end
    std::size_t lastBreak = from;
    std::size_t lastFit = from;
    std::size_t at = from;
    while (at < text.size()) {
        const Piece piece = pieces.Next();
        // How far the pieces looked, for a caller that gave only part of the text.
        reached = std::max(reached, std::max(piece.start + PieceLength, piece.end) + 2);
        if (partial && reached > text.size()) {
            return from; // nothing measured that the whole text would not have
        }
        const Advance* p = positions(piece);
        const Advance base = p[at - piece.start];
        std::size_t trim = piece.end;
        while (trim > at && IsHangingSpace(text, trim - 1)) {
            --trim;
        }
        const Advance reach = trim > at ? x + p[trim - piece.start] - base : content;
        if (reach <= width) {
            content = reach;
            x += p[piece.end - piece.start] - base;
            at = piece.end;
            if (at == text.size()) {
                return at;
            }
            lastFit = at;
            if (piece.breaks) {
                lastBreak = at;
            }
            continue;
        }
        if (lastBreak > from) {
            return lastBreak;
        }
        // A word wider than the line: as much of it as fits, a space in it
        // hanging as at any line's end.
        for (std::size_t c = at; c < trim;) {
            c = NextCluster(text, c);
            if (!IsHangingSpace(text, c - 1) && x + p[c - piece.start] - base > width) {
                break;
            }
            lastFit = c;
        }
        return lastFit > from ? lastFit : NextCluster(text, from);
    }
    return text.size();
}

} // namespace

AdvanceCache::AdvanceCache(std::size_t capacity)
    : slots_(1024)
    , capacity_(std::max<std::size_t>(capacity, 1)) {}

const Advance* AdvanceCache::Get(Measurer& measurer, FontKey font, std::u16string_view piece) {
    if (piece.size() > ShortPiece) {
        return Find(measurer, font, piece).data();
    }
    std::uint32_t hash = 2166136261u ^ std::uint32_t(font);
    for (char16_t u : piece) {
        hash = (hash ^ u) * 16777619u;
    }
    Slot& slot = slots_[(hash ^ (hash >> 15)) % slots_.size()];
    if (slot.size == piece.size() && slot.font == font && std::equal(piece.begin(), piece.end(), slot.text)) {
        return slot.x;
    }
    const std::vector<Advance>& x = Find(measurer, font, piece);
    slot.font = font;
    slot.size = std::uint8_t(piece.size());
    std::copy(piece.begin(), piece.end(), slot.text);
    std::copy(x.begin(), x.end(), slot.x);
    return slot.x;
}

const std::vector<Advance>& AdvanceCache::Find(Measurer& measurer, FontKey font, std::u16string_view piece) {
    key_.clear();
    for (int shift = 0; shift < 64; shift += 16) {
        key_ += char16_t(font >> shift);
    }
    key_ += piece;
    auto found = entries_.find(key_);
    if (found != entries_.end()) {
        uses_.splice(uses_.begin(), uses_, found->second.use);
        return found->second.x;
    }
    if (entries_.size() >= capacity_) {
        entries_.erase(uses_.back());
        uses_.pop_back();
    }
    uses_.push_front(key_);
    Entry& entry = entries_[key_];
    entry.use = uses_.begin();
    measurer.Measure(font, piece, entry.x);
    ++measured_;
    assert(entry.x.size() == piece.size() + 1);
    return entry.x;
}

// The same pieces as the wrap model's, each measured anew, and every line
// found from the absolute positions of the whole paragraph.
std::vector<std::size_t> WrapParagraph(std::u16string_view text, Advance width, FontKey font,
                                       Measurer& measurer) {
    std::vector<Advance> x(text.size() + 1, 0);
    std::vector<bool> boundary(text.size() + 1, false);
    std::vector<Advance> p;
    Pieces pieces(text, 0);
    for (std::size_t at = 0; at < text.size();) {
        const Piece piece = pieces.Next();
        measurer.Measure(font, text.substr(piece.start, piece.end - piece.start), p);
        for (std::size_t c = piece.start; c < piece.end; c = NextCluster(text, c)) {
            x[c] = x[piece.start] + p[c - piece.start];
            boundary[c] = true;
        }
        x[piece.end] = x[piece.start] + p.back();
        at = piece.end;
    }
    boundary[text.size()] = true;
    auto content = [&](std::size_t end) {
        while (end > 0 && IsHangingSpace(text, end - 1)) {
            --end;
        }
        return end;
    };
    std::vector<std::size_t> starts{0};
    std::size_t from = 0;
    while (true) {
        std::size_t next = 0;
        std::size_t firstBreak = text.size();
        for (std::size_t b = from + 1; b <= text.size(); ++b) {
            // Past content that does not fit, no later line end can.
            if (boundary[b] && !IsHangingSpace(text, b - 1) && x[b] - x[from] > width) {
                firstBreak = std::min(firstBreak, b);
                break;
            }
            if (b < text.size() && !(boundary[b] && IsLineBreak(text, b))) {
                continue;
            }
            firstBreak = std::min(firstBreak, b);
            const std::size_t end = std::max(content(b), from);
            if (x[end] - x[from] > width) {
                break;
            }
            next = b;
        }
        if (next == text.size()) {
            return starts;
        }
        if (next == 0) {
            // No break fits: the clusters of the first word that do, or one.
            for (std::size_t c = from + 1; c <= firstBreak; ++c) {
                if (boundary[c] && x[std::max(content(c), from)] - x[from] <= width) {
                    next = c;
                }
            }
            if (next == 0) {
                next = NextCluster(text, from);
            }
        }
        if (next >= text.size()) {
            return starts;
        }
        starts.push_back(next);
        from = next;
    }
}

WrapModel::WrapModel(Measurer& measurer, std::size_t cacheCapacity)
    : measurer_(measurer)
    , cache_(cacheCapacity) {
    paragraphs_.emplace_back();
    paragraphs_.back().done = true;
    lineCount_ = 1;
}

std::size_t WrapModel::Estimate(std::size_t units) const {
    const Advance perUnit = measuredUnits_ > 0 ? measuredAdvance_ / Advance(measuredUnits_) : 8 * 64;
    const Advance width = std::max<Advance>(width_, 1);
    return std::max<std::size_t>(1, std::size_t((Advance(units) * perUnit + width - 1) / width));
}

void WrapModel::Recount(Paragraph& paragraph) {
    lineCount_ -= paragraph.lines;
    const std::size_t settled = paragraph.keep + paragraph.pending.size();
    paragraph.lines = paragraph.done ? settled : settled - 1 + Estimate(paragraph.length - paragraph.Last());
    lineCount_ += paragraph.lines;
}

std::size_t StartList::LowerBound(std::size_t from, std::size_t value) const {
    std::size_t lo = from;
    std::size_t hi = v_.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if ((*this)[mid] < value) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return lo;
}

void StartList::Move(std::size_t index) {
    index = std::min(index, v_.size());
    if (shift_ == 0 || from_ >= v_.size()) {
        from_ = index;
        shift_ = from_ >= v_.size() ? 0 : shift_;
        return;
    }
    for (std::size_t i = from_; i < index; ++i) {
        v_[i] += shift_;
    }
    for (std::size_t i = index; i < from_; ++i) {
        v_[i] -= shift_;
    }
    from_ = index;
}

void StartList::Splice(std::size_t from, std::size_t to, const std::vector<std::size_t>& with) {
    Move(to);
    // Those from `to` on keep their shift; what comes in is stored as it is.
    if (with.size() > to - from) {
        v_.insert(v_.begin() + std::ptrdiff_t(to), with.size() - (to - from), 0);
    } else {
        v_.erase(v_.begin() + std::ptrdiff_t(from + with.size()), v_.begin() + std::ptrdiff_t(to));
    }
    std::copy(with.begin(), with.end(), v_.begin() + std::ptrdiff_t(from));
    from_ = from + with.size();
    Narrow();
}

std::size_t WrapModel::LineOf(std::size_t paragraph, std::size_t offset) const {
    const Paragraph& p = paragraphs_[paragraph];
    if (!p.pending.empty() && p.pending.front() <= offset) {
        return p.keep +
               std::size_t(std::upper_bound(p.pending.begin(), p.pending.end(), offset) - p.pending.begin()) -
               1;
    }
    // The last of starts[0, keep) at or before it.
    std::size_t lo = 0;
    std::size_t hi = p.keep;
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (p.starts[mid] <= offset) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return lo;
}

std::vector<std::size_t> WrapModel::LineStarts(std::size_t paragraph) const {
    std::vector<std::size_t> starts(SettledLines(paragraph));
    for (std::size_t i = 0; i < starts.size(); ++i) {
        starts[i] = LineStart(paragraph, i);
    }
    return starts;
}

void WrapModel::Reset() {
    waiting_ = 0;
    for (Paragraph& paragraph : paragraphs_) {
        paragraph.starts.Reset();
        paragraph.keep = 1;
        paragraph.pending.clear();
        paragraph.DropOld();
        paragraph.done = paragraph.length == 0;
        waiting_ += paragraph.done ? 0 : 1;
        Recount(paragraph);
    }
    nextWaiting_ = 0;
}

void WrapModel::SetWidth(Advance width) {
    if (width != width_) {
        width_ = width;
        Reset();
    }
}

void WrapModel::SetFont(FontKey font) {
    if (font != font_) {
        font_ = font;
        measuredAdvance_ = 0;
        measuredUnits_ = 0;
        Reset();
    }
}

// The paragraph is read in a window around the lines being wrapped, not
// whole: reading it whole would move the buffer's split across the text at
// every edit. A line that looked past the window is wrapped again in a
// wider one.
std::size_t WrapModel::Continue(const TextBuffer& buffer, std::size_t start, Paragraph& paragraph,
                                std::size_t upTo, std::size_t units) {
    std::size_t used = 0;
    std::size_t windowStart = 0;
    std::size_t windowEnd = 0;
    std::size_t want = 4096;
    std::u16string_view text;
    auto view = [&](std::size_t from) {
        windowStart = from >= Margin + 2 ? from - Margin - 2 : 0;
        windowEnd = std::min(paragraph.length, from + want);
        text = buffer.View(start + windowStart, start + windowEnd);
    };
    auto positions = [this, &text](const Piece& piece) {
        const Advance* x = cache_.Get(measurer_, font_, text.substr(piece.start, piece.end - piece.start));
        measuredUnits_ += piece.end - piece.start;
        measuredAdvance_ += x[piece.end - piece.start];
        return x;
    };
    while (!paragraph.done && paragraph.Last() <= upTo && used < units) {
        const std::size_t from = paragraph.Last();
        if (from >= windowEnd || (windowStart > 0 && from < windowStart + Margin + 2)) {
            view(from);
        }
        std::size_t reached = 0;
        const std::size_t next = windowStart + NextLine(text, from - windowStart, width_, positions, reached,
                                                        windowEnd < paragraph.length);
        if (windowStart + reached > windowEnd && windowEnd < paragraph.length) {
            want *= 2;
            view(from);
            continue;
        }
        used += next - from;
        if (next >= paragraph.length) {
            paragraph.done = true;
            --waiting_;
            break;
        }
        if (paragraph.old < paragraph.starts.Size()) {
            const std::size_t old = paragraph.starts.LowerBound(paragraph.old, next);
            if (old < paragraph.starts.Size() && paragraph.starts[old] == next) {
                // From a line start that was one before, the lines are the
                // old ones: taken back where they are.
                paragraph.starts.Splice(paragraph.keep, old, paragraph.pending);
                paragraph.pending.clear();
                paragraph.keep = paragraph.starts.Size();
                paragraph.DropOld();
                if (paragraph.oldDone) {
                    paragraph.done = true;
                    --waiting_;
                }
                continue;
            }
            paragraph.old = old; // later lines start further on
        }
        paragraph.pending.push_back(next);
    }
    if (paragraph.done) {
        paragraph.Fold();
    }
    wrapped_ += used;
    Recount(paragraph);
    return used;
}

void WrapModel::Update(const TextBuffer& buffer, std::size_t reach) {
    std::vector<Change> changes;
    const bool known = buffer.ChangesSince(revision_, changes);
    revision_ = buffer.Revision();
    if (known && changes.empty()) {
        return;
    }
    // One span holds all that changed: [low, highOld) before, [low, highNew) now.
    std::size_t low = 0;
    std::size_t highOld = 0;
    std::size_t highNew = buffer.Length();
    if (!known) {
        for (const Paragraph& paragraph : paragraphs_) {
            highOld += paragraph.total;
        }
    } else {
        low = changes[0].at;
        highOld = changes[0].at + changes[0].removed;
        highNew = changes[0].at + changes[0].inserted;
        for (std::size_t i = 1; i < changes.size(); ++i) {
            const Change& c = changes[i];
            if (c.at + c.removed > highNew) {
                highOld += c.at + c.removed - highNew;
            }
            highNew = std::max(highNew, c.at + c.removed) + c.inserted - c.removed;
            low = std::min(low, c.at);
        }
    }
    // Paragraphs before the one holding the unit before the span, and after
    // the one holding its end, are as they were.
    const std::size_t first = buffer.ParagraphOf(low > 0 ? low - 1 : 0);
    const std::size_t lastNew = buffer.ParagraphOf(highNew);
    const std::size_t tail = buffer.ParagraphCount() - 1 - lastNew;
    const std::size_t lastOld = paragraphs_.size() - 1 - tail;
    const std::size_t firstStart = buffer.ParagraphStart(first);

    // What the old lines can still tell: those after the edit in the last
    // paragraph, shifted in place, and those before it in the first. An edit
    // within one paragraph keeps its one list, so nothing after it is copied.
    for (std::size_t k = first; k <= lastOld; ++k) {
        paragraphs_[k].Fold();
    }
    std::size_t restart = 0;
    {
        const Paragraph& old = paragraphs_[first];
        const std::size_t zone = low - firstStart > Margin ? low - firstStart - Margin : 0;
        // The line before the one holding the zone's start.
        const std::size_t holding = old.starts.LowerBound(0, zone + 1) - 1;
        restart = holding > 0 ? holding - 1 : 0;
    }
    std::size_t lastOldStart = firstStart;
    for (std::size_t k = first; k < lastOld; ++k) {
        lastOldStart += paragraphs_[k].total;
    }
    const std::size_t newStart = buffer.ParagraphStart(lastNew);
    const std::size_t reachOld = highOld + Margin > lastOldStart ? highOld + Margin - lastOldStart : 0;
    const bool oldDone = paragraphs_[lastOld].done;
    // The last paragraph's list: the one it was, or a copy where the first
    // keeps its own.
    StartList tailStarts = lastOld == first && lastNew != first ? paragraphs_[lastOld].starts
                                                                : std::move(paragraphs_[lastOld].starts);
    std::size_t oldAt = tailStarts.LowerBound(0, reachOld);
    tailStarts.Shift(oldAt, lastOldStart + highNew - highOld - newStart);
    std::vector<std::size_t> prefix;
    if (lastNew == first && lastOld != first) {
        // Paragraphs joined: the first's lines before the edit, then the last's after.
        const StartList& head = paragraphs_[first].starts;
        for (std::size_t i = 0; i <= restart; ++i) {
            prefix.push_back(head[i]);
        }
        tailStarts.Splice(0, oldAt, prefix);
        oldAt = prefix.size();
    }
    StartList headStarts{0};
    if (lastNew != first) {
        headStarts = std::move(paragraphs_[first].starts);
        headStarts.Truncate(restart + 1);
    }
    for (std::size_t k = first; k <= lastOld; ++k) {
        lineCount_ -= paragraphs_[k].lines;
        waiting_ -= paragraphs_[k].done ? 0 : 1;
    }
    std::vector<Paragraph> fresh(lastNew - first + 1);
    for (std::size_t k = first; k <= lastNew; ++k) {
        Paragraph& paragraph = fresh[k - first];
        paragraph.length = buffer.ParagraphContentEnd(k) - buffer.ParagraphStart(k);
        paragraph.total = buffer.ParagraphEnd(k) - buffer.ParagraphStart(k);
        paragraph.lines = 0;
    }
    Paragraph& last = fresh.back();
    last.starts = std::move(tailStarts);
    last.old = oldAt;
    last.oldDone = oldDone;
    if (lastNew == first) {
        last.keep = lastOld == first ? restart + 1 : prefix.size();
    } else {
        fresh.front().starts = std::move(headStarts);
        fresh.front().keep = restart + 1;
        last.keep = 0; // its first line starts at 0, as a line wrapped anew
        last.pending.push_back(0);
    }
    // In place where as many paragraphs come as go, so that an edit within a
    // paragraph moves no other.
    const std::size_t gone = lastOld + 1 - first;
    const std::size_t same = std::min(gone, fresh.size());
    std::move(fresh.begin(), fresh.begin() + std::ptrdiff_t(same),
              paragraphs_.begin() + std::ptrdiff_t(first));
    if (fresh.size() > gone) {
        paragraphs_.insert(paragraphs_.begin() + std::ptrdiff_t(first + same),
                           std::make_move_iterator(fresh.begin() + std::ptrdiff_t(same)),
                           std::make_move_iterator(fresh.end()));
    } else {
        paragraphs_.erase(paragraphs_.begin() + std::ptrdiff_t(first + same),
                          paragraphs_.begin() + std::ptrdiff_t(lastOld + 1));
    }
    for (std::size_t k = first; k <= lastNew; ++k) {
        Paragraph& paragraph = paragraphs_[k];
        paragraph.done = false;
        ++waiting_;
        if (paragraph.length == 0) {
            paragraph.starts.Reset();
            paragraph.keep = 1;
            paragraph.pending.clear();
            paragraph.DropOld();
            paragraph.done = true;
            --waiting_;
        }
        Recount(paragraph);
    }
    nextWaiting_ = std::min(nextWaiting_, first);
    // The edit's own lines now; a long paste's rest in idle time.
    std::size_t left = reach;
    for (std::size_t k = first; k <= lastNew && left > 0; ++k) {
        const std::size_t start = buffer.ParagraphStart(k);
        left -= std::min(left, Continue(buffer, start, paragraphs_[k], std::size_t(-1), left));
    }
}

void WrapModel::WrapUpTo(const TextBuffer& buffer, std::size_t paragraph, std::size_t upTo) {
    const std::size_t start = buffer.ParagraphStart(paragraph);
    Continue(buffer, start, paragraphs_[paragraph], upTo, std::size_t(-1));
}

bool WrapModel::Wrap(const TextBuffer& buffer, std::size_t units) {
    std::size_t looked = 0;
    while (waiting_ > 0 && units > 0) {
        if (nextWaiting_ >= paragraphs_.size()) {
            nextWaiting_ = 0;
        }
        Paragraph& paragraph = paragraphs_[nextWaiting_];
        if (paragraph.done) {
            ++nextWaiting_;
            if (++looked > paragraphs_.size()) {
                assert(!"a paragraph counted as waiting is wrapped");
                break;
            }
            continue;
        }
        const std::size_t start = buffer.ParagraphStart(nextWaiting_);
        units -= std::min(
            units, std::max<std::size_t>(1, Continue(buffer, start, paragraph, std::size_t(-1), units)));
    }
    return waiting_ > 0;
}

bool WrapModel::WrapFor(const TextBuffer& buffer, std::chrono::microseconds budget) {
    const auto end = std::chrono::steady_clock::now() + budget;
    while (Wrap(buffer, 4096)) {
        if (std::chrono::steady_clock::now() >= end) {
            return true;
        }
    }
    return false;
}

} // namespace text
