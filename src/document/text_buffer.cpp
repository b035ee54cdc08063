// The split buffer, its paragraph index and its history.

#include "text_buffer.h"

#include "text_breaks.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace text {
namespace {

// Beyond this many changes unread, a reader reads the whole text again.
constexpr std::size_t JournalLimit = 8192;

// Which runs may go on after a step that replaced a selection: typing over
// a selection goes on typing, but Backspace on one is a step of its own.
struct RunRule {
    Run run;
    bool goesOnAfterSelection;
};
// Run::None has no row, so the lookup gives false for it.
constexpr RunRule RunRules[] = {
    {Run::Typing, true},
    {Run::Erasing, false},
};

bool GoesOnAfterSelection(Run run) {
    for (const RunRule& rule : RunRules) {
        if (rule.run == run) {
            return rule.goesOnAfterSelection;
        }
    }
    return false;
}

} // namespace

// Entry 0 is the start of the text and Reindex searches from entry 1 on, so starts_ is never empty
// and even an empty text has one paragraph.
TextBuffer::TextBuffer()
    : starts_{0} {}

// Const because only the place of the gap changes, not the text. The cost is the distance moved,
// so edits close together stay cheap.
void TextBuffer::MoveGap(std::size_t to) const {
    if (to < gapStart_) {
        const std::size_t n = gapStart_ - to;
        // memmove, since the two ranges overlap when n is larger than the gap.
        std::memmove(buffer_.get() + gapEnd_ - n, buffer_.get() + to, n * sizeof(char16_t));
        gapStart_ -= n;
        gapEnd_ -= n;
    } else if (to > gapStart_) {
        const std::size_t n = to - gapStart_;
        std::memmove(buffer_.get() + gapStart_, buffer_.get() + gapEnd_, n * sizeof(char16_t));
        gapStart_ += n;
        gapEnd_ += n;
    }
}

std::u16string TextBuffer::Read(std::size_t from, std::size_t to) const {
    assert(from <= to && to <= Length());
    std::u16string out;
    out.reserve(to - from);
    const std::size_t gap = gapEnd_ - gapStart_;
    if (from < gapStart_) {
        const std::size_t end = std::min(to, gapStart_);
        out.append(buffer_.get() + from, end - from);
        from = end;
    }
    if (from < to) {
        // Here `from` is at or past the gap, so its unit is stored one gap length further on.
        out.append(buffer_.get() + from + gap, to - from);
    }
    return out;
}

std::u16string_view TextBuffer::View(std::size_t from, std::size_t to) const {
    assert(from <= to && to <= Length());
    if (from == to) {
        return {};
    }
    // With the split at 10, the range [8, 20) has 2 units before it and 10 after: the split goes
    // to 8 and only 2 units move.
    if (from < gapStart_ && gapStart_ < to) {
        // The shorter side crosses the split.
        MoveGap(gapStart_ - from < to - gapStart_ ? from : to);
    }
    // Worked out after the move, which may have put the split at either end of the range.
    const std::size_t offset = from < gapStart_ ? 0 : gapEnd_ - gapStart_;
    return {buffer_.get() + from + offset, to - from};
}

// `text` must not be a View of this buffer: moving the gap or growing would shift or free its
// units before they are copied.
void TextBuffer::Replace(std::size_t from, std::size_t to, std::u16string_view text) {
    assert(from <= to && to <= Length());
    // With the gap ending at `to`, pulling its start back to `from` removes the range without
    // touching a unit.
    MoveGap(to);
    gapStart_ = from;
    if (gapEnd_ - gapStart_ < text.size()) {
        const std::size_t length = Length();
        // Length() already leaves out the removed range. The spare room is half the text but at
        // least 1024 units, so 10 units put into an empty buffer allocate 1034, and a growing text
        // is copied rarely.
        const std::size_t capacity = length + text.size() + std::max(length / 2, std::size_t(1024));
        std::unique_ptr<char16_t[]> grown(new char16_t[capacity]);
        std::copy_n(buffer_.get(), gapStart_, grown.get());
        const std::size_t tail = capacity_ - gapEnd_;
        std::copy_n(buffer_.get() + gapEnd_, tail, grown.get() + capacity - tail);
        buffer_ = std::move(grown);
        capacity_ = capacity;
        gapEnd_ = capacity - tail;
    }
    std::copy(text.begin(), text.end(), buffer_.get() + gapStart_);
    gapStart_ += text.size();
    // Reindex reads the new text through At, so the units and the gap must be in place first.
    Reindex(from, to - from, text.size());
    journal_.push_back({from, to - from, text.size()});
    if (journal_.size() > JournalLimit) {
        // The oldest half goes and journalBase_ rises by as much, so Revision() stays the same: of
        // 8193 entries 4096 are dropped and 4097 stay readable.
        const std::size_t dropped = journal_.size() / 2;
        journal_.erase(journal_.begin(), journal_.begin() + std::ptrdiff_t(dropped));
        journalBase_ += dropped;
    }
}

// Moves the step without changing what StartAt returns: entries it passes going forward get the
// delta added, those it passes going back have it taken off again.
void TextBuffer::MoveStep(std::size_t to) {
    to = std::min(to, starts_.size() - 1);
    if (stepDelta_ != 0) {
        for (std::size_t i = stepIndex_ + 1; i <= to; ++i) {
            starts_[i] += stepDelta_;
        }
        for (std::size_t i = to + 1; i <= stepIndex_ && i < starts_.size(); ++i) {
            starts_[i] -= stepDelta_;
        }
    }
    stepIndex_ = to;
}

// A paragraph start depends only on the code units either side of it, so
// only those in the change and at its edges can come or go.
void TextBuffer::Reindex(std::size_t at, std::size_t removed, std::size_t inserted) {
    // starts_ still describes the old text here. Old starts from `low` to at + removed, both
    // included, are dropped and looked for again; start 0 is left alone.
    const std::size_t low = std::max<std::size_t>(at, 1);
    auto firstFrom = [this](std::size_t index) {
        std::size_t lo = 1;
        std::size_t hi = starts_.size();
        while (lo < hi) {
            const std::size_t mid = (lo + hi) / 2;
            if (StartAt(mid) < index) {
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
        return lo;
    };
    const std::size_t a = firstFrom(low);
    const std::size_t b = firstFrom(at + removed + 1);
    // The step must sit just before the changed entries, so that the new delta reaches only the
    // starts after the change.
    MoveStep(a - 1);
    starts_.erase(starts_.begin() + std::ptrdiff_t(a), starts_.begin() + std::ptrdiff_t(b));
    stepDelta_ += std::ptrdiff_t(inserted) - std::ptrdiff_t(removed);
    std::vector<std::size_t> found;
    const std::size_t length = Length();
    for (std::size_t s = low; s <= at + inserted && s <= length; ++s) {
        const char16_t before = At(s - 1);
        if (IsBreakUnit(before) && !(before == u'\r' && s < length && At(s) == u'\n')) {
            // Stored short by the delta, as are the entries after the step. Putting a LF into
            // "ab\ncd" at 1 makes the delta 1, finds start 2 and stores 1; starts_ becomes {0, 1,
            // 3}, read as 0, 2, 4.
            found.push_back(s - stepDelta_);
        }
    }
    starts_.insert(starts_.begin() + std::ptrdiff_t(a), found.begin(), found.end());
}

std::size_t TextBuffer::ParagraphStart(std::size_t paragraph) const {
    return StartAt(paragraph);
}

std::size_t TextBuffer::ParagraphEnd(std::size_t paragraph) const {
    return paragraph + 1 < starts_.size() ? StartAt(paragraph + 1) : Length();
}

std::size_t TextBuffer::ParagraphContentEnd(std::size_t paragraph) const {
    const std::size_t end = ParagraphEnd(paragraph);
    if (paragraph + 1 == starts_.size()) {
        return end;
    }
    // A paragraph other than the last ends in a break, so end - 1 exists. For "ab\r\n" the end is
    // 4 and the content end 2.
    return At(end - 1) == u'\n' && end >= 2 && At(end - 2) == u'\r' ? end - 2 : end - 1;
}

std::size_t TextBuffer::ParagraphOf(std::size_t index) const {
    std::size_t lo = 0;
    std::size_t hi = starts_.size();
    // Entry lo starts at or before `index`, and entry hi, if there is one, after it. With starts
    // 0, 3, 7, index 2 gives 0 and index 3 gives 1; the text's end gives the last paragraph.
    while (hi - lo > 1) {
        const std::size_t mid = (lo + hi) / 2;
        if (StartAt(mid) <= index) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return lo;
}

bool TextBuffer::ChangesSince(std::uint64_t revision, std::vector<Change>& out) const {
    if (revision < journalBase_ || revision > Revision()) {
        return false;
    }
    // Adds to `out` without clearing it; a reader that is up to date gets true and no changes.
    out.insert(out.end(), journal_.begin() + std::ptrdiff_t(revision - journalBase_), journal_.end());
    return true;
}

TextBuffer::Edit TextBuffer::Begin(Selection before, Run run) {
    // Edit cannot be copied, so it is built directly in the caller's variable and its destructor
    // commits once.
    return Edit(*this, before, run);
}

TextBuffer::Edit::Edit(TextBuffer& buffer, Selection before, Run run)
    : buffer_(buffer)
    , step_{{}, before, before, run, buffer.Revision()} {
    assert(!buffer.open_);
    buffer.open_ = true;
}

TextBuffer::Edit::~Edit() {
    buffer_.open_ = false;
    buffer_.Commit(std::move(step_));
}

// A run of typing or Backspace is kept as one change, not one a key.
void TextBuffer::Edit::Replace(std::size_t from, std::size_t to, std::u16string_view text) {
    if (from == to && text.empty()) {
        return;
    }
    // Read before the buffer changes, as this is the only copy undo will have.
    std::u16string removed = buffer_.Read(from, to);
    if (!step_.changes.empty()) {
        StepChange& last = step_.changes.back();
        // "a" put in at 5 and then "b" at 6 become one change of length 2. A removal followed by
        // an insertion at the same place becomes one replacement.
        if (from == to && last.at + last.insertedLength == from) {
            last.insertedLength += text.size();
            buffer_.Replace(from, to, text);
            step_.after = {from + text.size(), from + text.size()};
            return;
        }
        if (text.empty() && last.insertedLength == 0 && to == last.at) {
            last.at = from;
            // Backspace works backwards, so what it takes now stands before what it took earlier.
            last.removed.insert(0, removed);
            buffer_.Replace(from, to, text);
            step_.after = {from, from};
            return;
        }
    }
    step_.changes.push_back({from, std::move(removed), text.size(), {}});
    buffer_.Replace(from, to, text);
    step_.after = {from + text.size(), from + text.size()};
}

void TextBuffer::Commit(Step&& step) {
    if (step.changes.empty() && step.note == 0) {
        return;
    }
    // Until now step.revision held the revision at the start of the edit. It must equal the last
    // step's end for the two to join, so a change in between, such as an undo, starts a new step.
    const std::uint64_t started = step.revision;
    step.revision = Revision();
    if (!step.before.Empty() && !GoesOnAfterSelection(step.run)) {
        step.run = Run::None;
    }
    if (!undo_.empty()) {
        Step& last = undo_.back();
        // A step the text was saved at stays whole, so undo finds that point again.
        const bool goesOn = step.run != Run::None && step.run == last.run && step.before.Empty() &&
                            last.after == step.before && last.revision == started && step.note == 0 &&
                            last.note == 0 && !(cleanKnown_ && cleanId_ == last.id);
        if (goesOn) {
            for (StepChange& change : step.changes) {
                // The last step has no note, so it was kept for its changes and back() exists.
                StepChange& end = last.changes.back();
                if (change.removed.empty() && end.at + end.insertedLength == change.at) {
                    end.insertedLength += change.insertedLength;
                } else if (change.insertedLength == 0 && end.insertedLength == 0 &&
                           change.at + change.removed.size() == end.at) {
                    end.at = change.at;
                    end.removed.insert(0, change.removed);
                } else {
                    last.changes.push_back(std::move(change));
                }
            }
            last.after = step.after;
            last.revision = step.revision;
            return;
        }
    }
    if (cleanKnown_ &&
        std::any_of(redo_.begin(), redo_.end(), [this](const Step& s) { return s.id == cleanId_; })) {
        cleanKnown_ = false; // the point the text was saved at can no longer be reached
    }
    redo_.clear();
    // Ids are not reused, so cleanId_ cannot match a later step by chance; 0 stands for the start
    // of the history.
    step.id = nextId_++;
    undo_.push_back(std::move(step));
}

void TextBuffer::Reset(std::u16string_view text) {
    assert(!open_);
    // Goes through the journal like an edit, so readers learn of it from ChangesSince.
    Replace(0, Length(), text);
    undo_.clear();
    redo_.clear();
    cleanId_ = 0;
    cleanKnown_ = true;
}

void TextBuffer::MarkClean() {
    cleanId_ = TopId();
    cleanKnown_ = true;
}

std::optional<Selection> TextBuffer::Undo() {
    assert(!open_);
    if (undo_.empty()) {
        return std::nullopt;
    }
    Step step = std::move(undo_.back());
    undo_.pop_back();
    // Last change first, since each position is valid only in the text as the changes before it
    // left it.
    for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
        change->inserted = Read(change->at, change->at + change->insertedLength);
        Replace(change->at, change->at + change->insertedLength, change->removed);
    }
    const Selection before = step.before;
    lastNote_ = step.note;
    redo_.push_back(std::move(step));
    return before;
}

std::optional<Selection> TextBuffer::Redo() {
    assert(!open_);
    if (redo_.empty()) {
        return std::nullopt;
    }
    Step step = std::move(redo_.back());
    redo_.pop_back();
    // First change first, the order in which they were made, for the same reason.
    for (StepChange& change : step.changes) {
        Replace(change.at, change.at + change.removed.size(), change.inserted);
        change.inserted = std::u16string(); // in the text again
    }
    const Selection after = step.after;
    lastNote_ = step.note;
    undo_.push_back(std::move(step));
    return after;
}

} // namespace text
