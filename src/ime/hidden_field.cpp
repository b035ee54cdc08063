#include "ime/hidden_field.h"

#include <algorithm>

namespace ime {
namespace {

// GTK's mask characters (its default and its fallbacks).
bool IsMask(char16_t c) {
    return c == u'\u25CF' || c == u'\u2022' || c == u'*';
}

std::size_t Characters(std::u16string_view s) {
    return std::size_t(
        std::count_if(s.begin(), s.end(), [](char16_t c) { return c < 0xDC00 || c > 0xDFFF; }));
}

// The one mask character the text is made of, 0 for an empty text; nullopt
// where it holds anything else.
std::optional<char16_t> MaskOf(std::u16string_view before, std::u16string_view after) {
    const char16_t first = !before.empty() ? before.front() : !after.empty() ? after.front() : 0;
    if (first != 0 && !IsMask(first)) {
        return std::nullopt;
    }
    auto same = [first](char16_t c) { return c == first; };
    if (!std::all_of(before.begin(), before.end(), same) || !std::all_of(after.begin(), after.end(), same)) {
        return std::nullopt;
    }
    return first;
}

} // namespace

void HiddenField::Restart() {
    state_ = State::Fresh;
}

void HiddenField::Passed() {
    if (state_ == State::Counting && written_ > 0) {
        state_ = State::Fresh;
    }
}

void HiddenField::Wrote(std::u16string_view script, std::u16string_view latin) {
    if (state_ != State::Counting) {
        return;
    }
    written_ += Characters(script);
    script_.append(script);
    latin_.append(latin);
}

std::optional<Unmasked> HiddenField::Reported(std::u16string_view before, std::u16string_view after) {
    const std::optional<char16_t> mask = MaskOf(before, after);
    // Until the engine writes, each report is the one to count from.
    if (state_ == State::Fresh || (state_ == State::Counting && written_ == 0)) {
        // Only an empty field or one already all mask can turn out hidden.
        state_ = mask ? State::Counting : State::Off;
        mask_ = mask.value_or(0);
        base_ = before.size();
        written_ = 0;
        script_.clear();
        latin_.clear();
        return std::nullopt;
    }
    if (state_ != State::Counting) {
        return std::nullopt;
    }
    if (!mask || (mask_ != 0 && *mask != 0 && *mask != mask_)) {
        state_ = State::Off; // the text shows as it is
        return std::nullopt;
    }
    // A report may come before the last commit reached the program: wait for the one that shows it all.
    if (*mask == 0 || before.size() != base_ + written_ ||
        std::all_of(script_.begin(), script_.end(), [&](char16_t c) { return c == *mask; })) {
        return std::nullopt;
    }
    state_ = State::Off;
    return Unmasked{written_, latin_};
}

} // namespace ime
