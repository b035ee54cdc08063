#pragma once

// Which words in a field the engine wrote itself, and are untouched since,
// followed through the program's reports of the text around the caret. Only
// such a word may be taken up again: script pasted or opened from a file
// reads back as the script of its Latin too, but was never typed as that
// Latin, and taking it up would rewrite it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ime {

class OwnWords {
public:
    // The focus came: nothing in the field is known to be the engine's.
    void Restart();
    // The engine writes `word`, script it made from Latin, then `typed`, keys
    // written as they came.
    void Wrote(std::u16string_view word, std::u16string_view typed);
    // The program's text either side of the caret. A change found between two
    // reports that is not the engine's writing, in order, takes from the
    // engine every word it touches. True where the text changed by the
    // engine's writing alone, if at all, since the last report.
    // `selection`: whether the report shows a selection. A change after one
    // may have replaced it with text that ends as it did, which the two
    // texts cannot tell from an insertion before it.
    bool Reported(std::u16string_view before, std::u16string_view after, bool selection = false);
    // Whether [start, end) of the last report's text lies in one word of the
    // engine's.
    bool Holds(std::size_t start, std::size_t end) const;

private:
    struct Span {
        std::size_t start, end;
    };
    struct Write {
        std::u16string word, typed;
    };
    bool known_ = false;    // a report came since the focus
    bool selected_ = false; // the last report showed a selection
    std::u16string text_;
    std::vector<Span> spans_;
    std::vector<Write> pending_; // written, not yet seen in a report
};

} // namespace ime
