#include "word_edit.h"

#include "convert.h"
#include "inventory.h"

#include <algorithm>

namespace aksara {

namespace {

// Syllables kept unchanged either side of the edit. A syllable of the batch
// rules is decided by at most six letters from where it starts, and every
// letter of the script stands for at least one of them, so eight letters
// away the edit can no longer change how the text is cut into syllables.
constexpr int Margin = 8;

bool InWord(char16_t c) {
    return InBlock(c) || c == Bar;
}
bool IsDigit(char16_t c) {
    return Is(c, Role::Digit);
}
// A letter or a digit: where a syllable (or a digit) of the script starts.
bool IsBase(char16_t c) {
    return InBlock(c) && !IsMark(c);
}
// Whether the word may be cut just before text[at]: before a letter, which
// starts a syllable whatever stands before it, or between two digits, whose
// number then lends the piece a bar of its own.
bool CutsBefore(std::u16string_view text, std::size_t at) {
    const char16_t c = text[at];
    return (IsBase(c) && !IsDigit(c)) || (IsDigit(c) && at > 0 && IsDigit(text[at - 1]));
}

// The reading of script up to `at`, or nothing where `at` stands inside a
// syllable, so that it has no place in the reading. A bar that opens a
// number reads as nothing already before its first digit.
std::optional<std::size_t> ReadingAt(std::u16string_view script, std::size_t at,
                                     std::u16string_view reading) {
    if (at < script.size() && IsMark(script[at])) {
        return std::nullopt;
    }
    std::u16string part;
    if (at > 0 && at < script.size() && script[at - 1] == Bar && IsDigit(script[at])) {
        part = ToLatin(script.substr(0, at + 1));
        part.pop_back();
    } else {
        part = ToLatin(script.substr(0, at));
    }
    if (reading.substr(0, part.size()) != part) {
        return std::nullopt;
    }
    return part.size();
}

// A bar that belongs to no number, at `taken` units from the caret: the
// reading keeps it as punctuation, which nothing reads across. Its
// neighbours must lie within reach too, so that a window sees what the
// whole line shows.
bool LoneBar(std::u16string_view text, bool forward, std::size_t taken, std::size_t reach) {
    const std::size_t n = text.size();
    auto at = [&](std::size_t i) { return text[forward ? i : n - 1 - i]; };
    if (taken == 0 || taken + 2 > reach || at(taken) != Bar || IsDigit(at(taken - 1))) {
        return false;
    }
    return taken + 1 == n || !IsDigit(at(taken + 1));
}

// How many code units of the word next to the caret the edit takes in:
// going back through `before`, or on through `after` (`forward`), up to a
// few syllables away, or to a bar of no number. `reach` takes in one
// character that is not of a word, and the word beyond it. Nothing where
// the word goes on beyond the text given, or beyond WordReach.
std::optional<std::size_t> WordPart(std::u16string_view text, bool forward, bool whole, bool reach) {
    const std::size_t n = text.size();
    const std::size_t looked = std::min(n, std::size_t(WordReach));
    int letters = 0;
    for (std::size_t taken = 0; taken < looked; ++taken) {
        const char16_t c = text[forward ? taken : n - 1 - taken];
        if (!InWord(c)) {
            if (!reach || IsSurrogate(c)) {
                return taken;
            }
            reach = false;
        } else if ((letters >= Margin && CutsBefore(text, forward ? taken : n - taken)) ||
                   (LoneBar(text, forward, taken, looked) &&
                    (letters > 0 || LoneBar(text, forward, taken - 1, looked)))) {
            return taken; // what it keeps reads as something: a bar of a number alone reads as nothing
        }
        letters += IsBase(c);
    }
    if (!whole || n > looked) {
        return std::nullopt;
    }
    return n;
}

// Whether the word's part next to the caret reads as nothing: only bars, or
// nothing at all; within WordReach, like WordPart.
bool ReadsEmpty(std::u16string_view text, bool forward) {
    const std::size_t n = text.size();
    const std::size_t looked = std::min(n, std::size_t(WordReach) - 1);
    std::size_t taken = 0;
    while (taken < looked && text[forward ? taken : n - 1 - taken] == Bar) {
        ++taken;
    }
    return taken == n || (taken < looked && !InWord(text[forward ? taken : n - 1 - taken]));
}

} // namespace

std::optional<WordEdit> EditWord(std::u16string_view before, std::u16string_view after, bool wholeBefore,
                                 bool wholeAfter, WordAction action, char32_t key) {
    if (action == WordAction::Type && (key > 0xFFFF || IsSurrogate(key) || InBlock(char16_t(key)))) {
        return std::nullopt; // not Latin: the key goes in as it is
    }
    // Backspace at a word's start, and Delete at its end, reach over the
    // space or mark next to it and take it back, which joins two words.
    const bool reachBefore = action == WordAction::Backspace && ReadsEmpty(before, false);
    const bool reachAfter = action == WordAction::Delete && ReadsEmpty(after, true);
    const std::optional<std::size_t> taken = WordPart(before, false, wholeBefore, reachBefore);
    const std::optional<std::size_t> end = WordPart(after, true, wholeAfter, reachAfter);
    if (!taken || !end) {
        return std::nullopt; // the word goes on beyond what was given
    }
    const std::size_t start = before.size() - *taken;

    // A number cut in two gets the bar it would have at that end.
    const bool barBefore =
        start > 0 && start < before.size() && IsDigit(before[start]) && IsDigit(before[start - 1]);
    const bool barAfter = *end > 0 && *end < after.size() && IsDigit(after[*end]) && IsDigit(after[*end - 1]);
    std::u16string word;
    if (barBefore) {
        word += Bar;
    }
    word += before.substr(start);
    const std::size_t caret = word.size();
    word += after.substr(0, *end);
    if (barAfter) {
        word += Bar;
    }

    const std::u16string reading = ToLatin(word);
    if (ToAksara(reading) != word) {
        return std::nullopt; // written otherwise than the rules write it: left as it is
    }
    const std::optional<std::size_t> at = ReadingAt(word, caret, reading);
    if (!at) {
        return std::nullopt;
    }
    std::u16string edited = reading;
    std::size_t editedAt = *at;
    switch (action) {
    case WordAction::Type:
        edited.insert(editedAt++, 1, char16_t(key));
        break;
    case WordAction::Backspace:
        if (editedAt == 0) {
            return std::nullopt;
        }
        edited.erase(--editedAt, 1);
        break;
    case WordAction::Delete:
        if (editedAt == edited.size()) {
            return std::nullopt;
        }
        edited.erase(editedAt, 1);
        break;
    }
    if (action == WordAction::Type) {
        // A backtick or an acute after e makes one letter é with it.
        editedAt = ToLatin(ToAksara(std::u16string_view(edited).substr(0, editedAt))).size();
    }
    std::u16string written = ToAksara(edited);
    if (barBefore) {
        if (written.empty() || written.front() != Bar) {
            return std::nullopt;
        }
        written.erase(0, 1);
        word.erase(0, 1);
    }
    if (barAfter) {
        if (written.empty() || written.back() != Bar) {
            return std::nullopt;
        }
        written.pop_back();
        word.pop_back();
    }

    // The caret goes after the syllable that holds what was typed; after
    // Backspace or Delete, where the letter was taken away. Of two places at
    // one point in the reading, the later, which is after a closing bar; but
    // never between an opening bar and its number.
    const std::u16string writtenReading = ToLatin(written);
    const auto target = std::ptrdiff_t(editedAt);
    std::ptrdiff_t newCaret = -1;
    std::ptrdiff_t best = -1; // the reading before the caret's place so far
    for (std::size_t i = 0; i <= written.size(); ++i) {
        const std::optional<std::size_t> found = ReadingAt(written, i, writtenReading);
        if (!found || (i > 0 && i < written.size() && written[i - 1] == Bar && IsDigit(written[i]))) {
            continue;
        }
        const auto here = std::ptrdiff_t(*found);
        const bool better = action == WordAction::Type ? here >= target && (best < 0 || here <= best)
                                                       : here <= target && here >= best;
        if (better) {
            best = here;
            newCaret = std::ptrdiff_t(i);
        }
    }
    if (newCaret < 0) {
        newCaret = std::ptrdiff_t(written.size());
    }

    // Only what changed is replaced, so the text around it keeps its place.
    const auto caretInWord = std::ptrdiff_t(caret) - (barBefore ? 1 : 0);
    std::size_t same = 0;
    while (same < word.size() && same < written.size() && word[same] == written[same]) {
        ++same;
    }
    std::size_t sameEnd = 0;
    while (sameEnd < word.size() - same && sameEnd < written.size() - same &&
           word[word.size() - 1 - sameEnd] == written[written.size() - 1 - sameEnd]) {
        ++sameEnd;
    }
    WordEdit edit;
    edit.from = std::ptrdiff_t(same) - caretInWord;
    edit.to = std::ptrdiff_t(word.size() - sameEnd) - caretInWord;
    edit.insert = written.substr(same, written.size() - sameEnd - same);
    edit.caret = newCaret - std::ptrdiff_t(same);
    return edit;
}

} // namespace aksara
