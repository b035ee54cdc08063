#include "word_fix.h"

#include "aksara/at_caret.h"
#include "aksara/convert.h"
#include "aksara/inventory.h"
#include "aksara/lexicon.h"

#include <algorithm>
#include <utility>

namespace ime {
namespace {

// Where the word of script that ends at `end` starts, and where the one that
// starts at `start` ends.
std::size_t WordStart(std::u16string_view text, std::size_t end) {
    std::size_t start = end;
    while (start > 0 && end - start < std::size_t(aksara::WordReach) && aksara::InBlock(text[start - 1])) {
        --start;
    }
    return start;
}

std::size_t WordEnd(std::u16string_view text, std::size_t start) {
    std::size_t end = start;
    while (end < text.size() && end - start < std::size_t(aksara::WordReach) && aksara::InBlock(text[end])) {
        ++end;
    }
    return end;
}

std::u16string ReadingOf(std::u16string_view script) {
    return aksara::ToLatin(script);
}

} // namespace

std::optional<Reopened> ReopenWord(std::u16string_view before, std::u16string_view after, char32_t key) {
    // A letter edits the word; anything else ends it, as it always does.
    if (key != 0 && (key > 0xFFFF || aksara::UnitOf(aksara::Fold(char16_t(key))) == nullptr)) {
        return std::nullopt;
    }
    // The program's text is all it has: both ends are the text's own.
    const std::optional<aksara::KeyEdit> edit = aksara::KeyAtCaret(
        before, after, true, true, key == 0 ? aksara::WordAction::Backspace : aksara::WordAction::Type, key);
    if (!edit || !edit->word) {
        return std::nullopt;
    }
    // A Backspace may only remove: after pamaaeh it takes the consonant away
    // and leaves the letters before it as they are. One that removes a space
    // or a bar joins what stands either side: the program's own Backspace
    // does that, and leaves the caret at the join, where an open word would
    // move it to the end.
    if (key == 0) {
        const std::u16string_view removed = before.substr(before.size() - std::size_t(edit->removeBefore));
        const std::u16string_view removedAfter = after.substr(0, std::size_t(edit->removeAfter));
        const auto script = [](std::u16string_view s) {
            return std::all_of(s.begin(), s.end(), [](char16_t c) { return aksara::InBlock(c); });
        };
        if ((edit->insert.empty() && removed.empty() && removedAfter.empty()) || !script(removed) ||
            !script(removedAfter)) {
            return std::nullopt;
        }
    }
    // The whole word opens, so that the letters typed next join it as they
    // would have joined it while it was typed.
    const std::size_t kept = before.size() - std::size_t(edit->removeBefore);
    const std::size_t start = WordStart(before, kept);
    const std::size_t end = WordEnd(after, std::size_t(edit->removeAfter));
    if ((start == 0 && kept - start == std::size_t(aksara::WordReach)) ||
        (end == after.size() && end - std::size_t(edit->removeAfter) == std::size_t(aksara::WordReach))) {
        return std::nullopt;
    }
    // A letter before a word starts a word of its own: the caret must stand
    // in the word or right after it.
    if (start == before.size()) {
        return std::nullopt;
    }
    Reopened word;
    word.remove = before.size() - start;
    word.removeAfter = end;
    word.script =
        std::u16string(before.substr(start, kept - start)) + edit->insert +
        std::u16string(after.substr(std::size_t(edit->removeAfter), end - std::size_t(edit->removeAfter)));
    // Nothing left of the word: the program's own Backspace does as well.
    if (word.script.empty()) {
        return std::nullopt;
    }
    word.latin = ReadingOf(word.script);
    return word;
}

} // namespace ime
