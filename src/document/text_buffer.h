#pragma once

// The text as the exact UTF-16 code units the user made, with its undo
// history, on the standard library alone. Nothing here knows how the text is
// drawn: a view asks the buffer what changed, the buffer never calls it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// The caret and the other end of the selection, in code units; equal when
// nothing is selected.
struct Selection {
    std::size_t anchor = 0;
    std::size_t caret = 0;
    bool operator==(const Selection& other) const { return anchor == other.anchor && caret == other.caret; }
    bool Empty() const { return anchor == caret; }
};

// One replacement as it happened: `removed` code units at `at` gave way to
// `inserted` ones.
struct Change {
    std::size_t at;
    std::size_t removed;
    std::size_t inserted;
};

// What kind of step an edit is, for the merging of typing runs: a run of
// typed characters, or of Backspace, at the caret where the last one left
// it is one undo step, as the text area has always made it.
enum class Run : std::uint8_t { None, Typing, Erasing };

class TextBuffer {
public:
    class Edit;

    TextBuffer();

    std::size_t Length() const { return capacity_ - (gapEnd_ - gapStart_); }
    char16_t At(std::size_t index) const {
        return index < gapStart_ ? buffer_[index] : buffer_[index + (gapEnd_ - gapStart_)];
    }
    // A copy of [from, to).
    std::u16string Read(std::size_t from, std::size_t to) const;
    std::u16string Text() const { return Read(0, Length()); }
    // [from, to) in one piece, with no copy: it moves the split of the
    // buffer out of the way, so a view stays valid only until the next call
    // or edit.
    std::u16string_view View(std::size_t from, std::size_t to) const;

    // Paragraphs: a paragraph ends after CR LF, CR, LF, U+2028 or U+2029,
    // and the text ends in one more (empty after a final break).
    std::size_t ParagraphCount() const { return starts_.size(); }
    std::size_t ParagraphStart(std::size_t paragraph) const;
    // Its end with its break, and without.
    std::size_t ParagraphEnd(std::size_t paragraph) const;
    std::size_t ParagraphContentEnd(std::size_t paragraph) const;
    std::size_t ParagraphOf(std::size_t index) const;

    // Each change of the text counts one; a reader that kept a revision
    // asks for what happened since. False when so much has happened that
    // the record no longer reaches back: read everything again.
    std::uint64_t Revision() const { return journalBase_ + journal_.size(); }
    bool ChangesSince(std::uint64_t revision, std::vector<Change>& out) const;

    // The only way to change the text. `before` is the selection as the edit
    // starts; a typing run's edit joins the last step where that step was
    // of the same run and ended where this one starts.
    Edit Begin(Selection before, Run run = Run::None);

    // The text `text` with no history, as a text just opened.
    void Reset(std::u16string_view text);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // Takes back the last step and gives the selection from before it;
    // nothing when there is nothing to take back.
    std::optional<Selection> Undo();
    std::optional<Selection> Redo();
    // The note of the step the last Undo or Redo took (0 for none): what
    // the caller tied to that step besides the text.
    std::uint64_t LastNote() const { return lastNote_; }

    // Whether the text differs from where MarkClean was last called, as the
    // history sees it: undoing back to that point makes it clean again.
    bool Modified() const { return !cleanKnown_ || TopId() != cleanId_; }
    void MarkClean();
    // Modified until MarkClean, whatever undo does.
    void MarkModified() { cleanKnown_ = false; }
    // The text as it stands becomes where the history starts: nothing to
    // take back, nothing to redo.
    void ForgetHistory() {
        const bool modified = Modified();
        undo_.clear();
        redo_.clear();
        cleanId_ = 0;
        cleanKnown_ = !modified;
    }

private:
    // What went in is in the text until undone: only then is it read out,
    // so a paste of megabytes is not held twice.
    struct StepChange {
        std::size_t at;
        std::u16string removed;
        std::size_t insertedLength;
        std::u16string inserted; // while undone
    };
    struct Step {
        std::vector<StepChange> changes;
        Selection before;
        Selection after;
        Run run;
        std::uint64_t revision; // the text's revision when it ended
        std::uint64_t note = 0;
        std::uint64_t id = 0;
    };
    std::uint64_t TopId() const { return undo_.empty() ? 0 : undo_.back().id; }

    void Replace(std::size_t from, std::size_t to, std::u16string_view text);
    void MoveGap(std::size_t to) const;
    void Reindex(std::size_t at, std::size_t removed, std::size_t inserted);
    std::size_t StartAt(std::size_t i) const { return starts_[i] + (i > stepIndex_ ? stepDelta_ : 0); }
    void MoveStep(std::size_t to);
    void Commit(Step&& step);

    // A split buffer: the text is buffer_ without [gapStart_, gapEnd_). The
    // gap is left as the allocator gives it, so its pages cost nothing until
    // the text grows into them.
    mutable std::unique_ptr<char16_t[]> buffer_;
    std::size_t capacity_ = 0;
    mutable std::size_t gapStart_ = 0;
    mutable std::size_t gapEnd_ = 0;

    // Paragraph starts; those after stepIndex_ are stored stepDelta_ short,
    // so an edit shifts the ones after it only when the step is moved past
    // them, and a run of edits in one place moves nothing.
    std::vector<std::size_t> starts_;
    std::size_t stepIndex_ = 0;
    std::ptrdiff_t stepDelta_ = 0;

    std::vector<Change> journal_;
    std::uint64_t journalBase_ = 0;

    std::vector<Step> undo_;
    std::vector<Step> redo_;
    bool open_ = false;
    std::uint64_t lastNote_ = 0;
    std::uint64_t nextId_ = 1;
    std::uint64_t cleanId_ = 0;
    bool cleanKnown_ = true;
};

// One step of the text's history: every change made through it is taken
// back by one undo. It ends, and is recorded, when it goes out of scope.
class TextBuffer::Edit {
public:
    ~Edit();
    Edit(const Edit&) = delete;
    Edit& operator=(const Edit&) = delete;

    // `text` in place of [from, to).
    void Replace(std::size_t from, std::size_t to, std::u16string_view text);
    void Insert(std::size_t at, std::u16string_view text) { Replace(at, at, text); }
    void Remove(std::size_t from, std::size_t to) { Replace(from, to, {}); }
    // The selection once the step is done (undo's redo gives it back); by
    // default the caret after the last text put in.
    void SetAfter(Selection after) { step_.after = after; }
    // Ties `note` (not 0) to the step, which is then kept even if it
    // changes nothing, and never merged with another.
    void SetNote(std::uint64_t note) { step_.note = note; }

private:
    friend class TextBuffer;
    Edit(TextBuffer& buffer, Selection before, Run run);

    TextBuffer& buffer_;
    Step step_;
};

} // namespace text
