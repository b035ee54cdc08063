#include "at_caret.h"

#include "inventory.h"
#include "typing.h"

#include <algorithm>
#include <vector>

namespace aksara {

namespace {

// The caret's line in `before`, at most `reach` of it, and whether that is
// its start.
std::u16string_view LineBefore(std::u16string_view before, bool& whole, std::ptrdiff_t reach) {
    const std::size_t looked = std::min(before.size(), std::size_t(reach));
    for (std::size_t i = 0; i < looked; ++i) {
        if (EndsLine(before[before.size() - 1 - i])) {
            whole = true;
            return before.substr(before.size() - i);
        }
    }
    if (looked < before.size()) {
        whole = false;
    }
    return before.substr(before.size() - looked);
}

std::u16string_view LineAfter(std::u16string_view after, bool& whole, std::ptrdiff_t reach) {
    const std::size_t looked = std::min(after.size(), std::size_t(reach));
    for (std::size_t i = 0; i < looked; ++i) {
        if (EndsLine(after[i])) {
            whole = true;
            return after.substr(0, i);
        }
    }
    if (looked < after.size()) {
        whole = false;
    }
    return after.substr(0, looked);
}

// The word edit as removals either side of the caret, its caret inside what
// goes in: a word edit may start after the caret, end before it, or put the
// caret in text it leaves alone, which is then taken in with it.
KeyEdit AroundCaret(const WordEdit& edit, std::u16string_view before, std::u16string_view after) {
    // The text from `from` to `to`, both counted from the caret.
    const auto old = [&](std::ptrdiff_t from, std::ptrdiff_t to) {
        std::u16string text;
        for (std::ptrdiff_t i = from; i < to; ++i) {
            text += i < 0 ? before[before.size() - std::size_t(-i)] : after[std::size_t(i)];
        }
        return text;
    };
    std::ptrdiff_t from = edit.from, to = edit.to, caret = edit.caret;
    std::u16string insert = edit.insert;
    if (caret < 0) {
        insert = old(from + caret, from) + insert;
        from += caret;
        caret = 0;
    }
    if (caret > std::ptrdiff_t(insert.size())) {
        const std::ptrdiff_t beyond = caret - std::ptrdiff_t(insert.size());
        insert += old(to, to + beyond);
        to += beyond;
    }
    if (from > 0) {
        insert = old(0, from) + insert;
        caret += from;
        from = 0;
    }
    if (to < 0) {
        insert += old(to, 0);
        to = 0;
    }
    return KeyEdit{-from, to, std::move(insert), caret, true};
}

bool InNumber(char16_t c) {
    return c == Bar || Is(c, Role::Digit);
}

} // namespace

bool EndsLine(char16_t c) {
    return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029;
}

std::optional<KeyEdit> KeyAtCaret(std::u16string_view before, std::u16string_view after, bool wholeBefore,
                                  bool wholeAfter, WordAction action, char32_t key) {
    if (action == WordAction::Type && key <= 0xFFFF && EndsLine(char16_t(key))) {
        return KeyEdit{0, 0, std::u16string(1, char16_t(key)), 1, false};
    }
    before = LineBefore(before, wholeBefore, KeyReach);
    after = LineAfter(after, wholeAfter, KeyReach);
    if (const std::optional<WordEdit> edit = EditWord(before, after, wholeBefore, wholeAfter, action, key)) {
        return AroundCaret(*edit, before, after);
    }
    if (action != WordAction::Type) {
        return std::nullopt;
    }
    Edit step = TypeStep(before, key);
    const auto size = std::ptrdiff_t(step.insert.size());
    return KeyEdit{step.remove, 0, std::move(step.insert), size, false};
}

std::optional<Finding> WarningAtCaret(std::u16string_view before, bool wholeBefore) {
    const std::size_t start = before.size();
    const std::u16string_view line = LineBefore(before, wholeBefore, WarningReach);
    // The caret's own syllable: its base and the signs after it, or the number it ends.
    std::size_t cluster = line.size();
    while (cluster > 0 && IsMark(line[cluster - 1])) {
        --cluster;
    }
    if (cluster > 0) {
        --cluster;
    }
    // A number is read whole, with its bars, which a bar out of place may split.
    if (cluster < line.size() && InNumber(line[cluster])) {
        while (cluster > 0 && InNumber(line[cluster - 1])) {
            --cluster;
        }
    }
    // Signs or digits at the start of a line cut short may belong to what
    // lies before it.
    if (cluster == 0 && !wholeBefore && !line.empty() && (IsMark(line[0]) || InNumber(line[0]))) {
        return std::nullopt;
    }
    const std::vector<Finding> findings = Check(line.substr(cluster));
    if (findings.empty()) {
        return std::nullopt;
    }
    Finding finding = findings.back();
    finding.position += std::ptrdiff_t(start - line.size() + cluster);
    return finding;
}

} // namespace aksara
