#pragma once

// Where the paragraphs of a text start their wrapped lines at a width and a
// font, with no widget: a greedy breaker over cached advances of short
// pieces of text, measured through an interface the view implements. The
// text is the buffer's; wrapping never changes it.

#include "text_buffer.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace text {

// Advances in 1/64 of a pixel, as Qt's layouts count them, so that sums are
// exact whatever order they are taken in.
using Advance = std::int64_t;
using FontKey = std::uint64_t;

// Measures a piece of text drawn as one run in a font: `x` gets the piece's
// size + 1 offsets' positions (x[0] = 0, x[size] the whole advance). Only
// the positions at cluster boundaries are read.
class Measurer {
public:
    virtual ~Measurer() = default;
    virtual void Measure(FontKey font, std::u16string_view piece, std::vector<Advance>& x) = 0;
};

// Positions of pieces by their text and font, at most `capacity` of them;
// the least recently used go first.
class AdvanceCache {
public:
    explicit AdvanceCache(std::size_t capacity = 16384);
    // The piece's size + 1 positions, valid until the next call.
    const Advance* Get(Measurer& measurer, FontKey font, std::u16string_view piece);
    std::size_t Size() const { return entries_.size(); }
    std::size_t Measured() const { return measured_; }

private:
    struct Entry {
        std::vector<Advance> x;
        std::list<std::u16string>::iterator use;
    };
    // Most pieces are a cluster or a short word, asked for again and again:
    // the last one of each hash is kept here too, in a slot of fixed size.
    static constexpr std::size_t ShortPiece = 8;
    struct Slot {
        FontKey font = 0;
        std::uint8_t size = 0xFF; // none
        char16_t text[ShortPiece];
        Advance x[ShortPiece + 1];
    };
    std::vector<Slot> slots_;
    const std::vector<Advance>& Find(Measurer& measurer, FontKey font, std::u16string_view piece);

    std::size_t capacity_;
    std::unordered_map<std::u16string, Entry> entries_;
    std::list<std::u16string> uses_; // most recent first
    std::u16string key_;
    std::size_t measured_ = 0;
};

// Pieces of at most this many code units between two line breaks are
// measured whole; a longer run, cluster by cluster. So what is measured
// anywhere depends on no text further away than this.
constexpr std::size_t PieceLength = 32;

// The line starts of one paragraph's content (without its break), wrapped
// from scratch: the definition the wrap model keeps to.
std::vector<std::size_t> WrapParagraph(std::u16string_view text, Advance width, FontKey font,
                                       Measurer& measurer);

// Line starts in which those from some index on are stored short by one
// amount, so that shifting every start after an edit costs nothing; the
// amount is settled into the stored values only as far as a later shift at
// another index needs it. Unsigned arithmetic wraps, so short may be below 0.
class StartList {
public:
    StartList(std::initializer_list<std::size_t> starts)
        : v_(starts)
        , from_(v_.size()) {}
    std::size_t Size() const { return v_.size(); }
    std::size_t operator[](std::size_t i) const { return v_[i] + (i >= from_ ? shift_ : 0); }
    // The first index from `from` whose start is not below `value`.
    std::size_t LowerBound(std::size_t from, std::size_t value) const;
    void Push(std::size_t start) {
        Narrow();
        v_.push_back(v_.size() >= from_ ? start - shift_ : start);
    }
    void Truncate(std::size_t size) {
        v_.resize(std::min(size, v_.size()));
        Narrow();
    }
    void Reset() {
        v_.assign(1, 0);
        from_ = 1;
        shift_ = 0;
    }
    // Adds `delta` to every start from `index` on.
    void Shift(std::size_t index, std::size_t delta) {
        Move(index);
        shift_ += delta;
    }
    // Puts `with` in place of [from, to).
    void Splice(std::size_t from, std::size_t to, const std::vector<std::size_t>& with);

private:
    // The shifted part starts at `index`.
    void Move(std::size_t index);
    void Narrow() {
        if (from_ >= v_.size()) {
            from_ = v_.size();
            shift_ = 0;
        }
    }
    std::vector<std::size_t> v_;
    std::size_t from_;
    std::size_t shift_ = 0;
};

class WrapModel {
public:
    explicit WrapModel(Measurer& measurer, std::size_t cacheCapacity = 16384);

    // Both mark every paragraph as not wrapped; the advances cached for a
    // font are used again when it comes back.
    void SetWidth(Advance width);
    void SetFont(FontKey font);
    Advance Width() const { return width_; }

    // Takes in what changed in the buffer since the last call. An edited
    // paragraph is wrapped again from the line before the edit until a line
    // starts where one did before, at most `reach` code units on; the rest
    // waits for Wrap.
    void Update(const TextBuffer& buffer, std::size_t reach = 1 << 16);

    // Wraps what waits, about `units` code units of it; returns whether
    // anything still waits.
    bool Wrap(const TextBuffer& buffer, std::size_t units);
    // The same for at most `budget` of time, for a slice of idle time.
    bool WrapFor(const TextBuffer& buffer, std::chrono::microseconds budget);
    // Wraps one paragraph at least up to `upTo` (an offset in it), as a view
    // does with what it shows before the rest.
    void WrapUpTo(const TextBuffer& buffer, std::size_t paragraph, std::size_t upTo);
    bool Waiting() const { return waiting_ > 0; }

    std::size_t ParagraphCount() const { return paragraphs_.size(); }
    // The line starts settled so far (offsets in the paragraph, the first 0),
    // and whether they are all of them: how many, one of them, the number of
    // the one holding an offset (the last at or before it), and a copy of all.
    std::size_t SettledLines(std::size_t paragraph) const {
        const Paragraph& p = paragraphs_[paragraph];
        return p.keep + p.pending.size();
    }
    std::size_t LineStart(std::size_t paragraph, std::size_t line) const {
        const Paragraph& p = paragraphs_[paragraph];
        return line < p.keep ? p.starts[line] : p.pending[line - p.keep];
    }
    std::size_t LineOf(std::size_t paragraph, std::size_t offset) const;
    std::vector<std::size_t> LineStarts(std::size_t paragraph) const;
    bool Wrapped(std::size_t paragraph) const { return paragraphs_[paragraph].done; }
    // Its lines: counted where wrapped, estimated from the average advance
    // measured so far where not.
    std::size_t Lines(std::size_t paragraph) const { return paragraphs_[paragraph].lines; }
    std::size_t LineCount() const { return lineCount_; }

    // Code units wrapped since the last call, for the tests that show
    // wrapping stopped early.
    std::size_t TakeWrapped() {
        const std::size_t n = wrapped_;
        wrapped_ = 0;
        return n;
    }
    const AdvanceCache& Cache() const { return cache_; }

private:
    // A paragraph's settled line starts are starts[0, keep) and then pending;
    // the last one's line is open until done. From `old` on, starts holds the
    // lines from before the last edit, already in the new text's offsets and
    // far enough past it that a new line start equal to one means the lines
    // from there on are the old ones: they are taken back in place, so an
    // edit early in a long paragraph copies none of the lines after it.
    struct Paragraph {
        std::size_t length = 0; // its content, without the break
        std::size_t total = 0;  // with it
        StartList starts{0};
        std::size_t keep = 1;
        std::vector<std::size_t> pending;
        std::size_t old = std::size_t(-1); // none when old >= starts.Size()
        bool oldDone = false;
        bool done = false;
        std::size_t lines = 1;
        std::size_t Last() const { return pending.empty() ? starts[keep - 1] : pending.back(); }
        void DropOld() { old = std::size_t(-1); }
        // The settled lines into starts alone, with no old ones.
        void Fold() {
            starts.Truncate(keep);
            for (std::size_t start : pending) {
                starts.Push(start);
            }
            pending.clear();
            keep = starts.Size();
            DropOld();
        }
    };

    // Wraps lines of a paragraph until `upTo` is passed or `units` are used.
    std::size_t Continue(const TextBuffer& buffer, std::size_t start, Paragraph& paragraph, std::size_t upTo,
                         std::size_t units);
    void Recount(Paragraph& paragraph);
    void Reset();
    std::size_t Estimate(std::size_t units) const;

    Measurer& measurer_;
    AdvanceCache cache_;
    Advance width_ = 0;
    FontKey font_ = 0;
    std::vector<Paragraph> paragraphs_;
    std::uint64_t revision_ = 0;
    std::size_t waiting_ = 0; // paragraphs not done
    std::size_t nextWaiting_ = 0;
    std::size_t lineCount_ = 0;
    std::size_t wrapped_ = 0;
    // For estimates: what has been measured, in code units and advance.
    Advance measuredAdvance_ = 0;
    std::size_t measuredUnits_ = 0;
};

} // namespace text
