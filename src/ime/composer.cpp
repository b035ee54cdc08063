#include "composer.h"

#include "aksara/lexicon.h"
#include "aksara/typing.h"

namespace ime {

bool Composer::Joins(const Key& key) const {
    if (key.kind != Key::Kind::Character || key.command || key.character > 0xFFFF) {
        return false;
    }
    const auto c = char16_t(key.character);
    if ((c >= u'0' && c <= u'9') || aksara::UnitOf(aksara::Fold(c))) {
        return true;
    }
    // A backtick or an acute makes é of the e before it, and is nothing alone.
    return aksara::IsAcute(c) && !latin_.empty() && aksara::Fold(latin_.back()) == u'e';
}

void Composer::Type(char32_t c) {
    const aksara::Edit edit = aksara::TypeStep(script_, c);
    const std::size_t kept = script_.size() - std::size_t(edit.remove);
    replaced_.append(script_, kept);
    steps_.push_back({kept, std::size_t(edit.remove)});
    script_.resize(kept);
    script_ += edit.insert;
    latin_ += char16_t(c);
}

void Composer::TakeBack() {
    const Step step = steps_.back();
    steps_.pop_back();
    script_.resize(step.kept);
    script_.append(replaced_, replaced_.size() - step.replaced);
    replaced_.resize(replaced_.size() - step.replaced);
    latin_.pop_back();
}

Outcome Composer::Press(const Key& key) {
    if (Joins(key)) {
        Type(key.character);
        return {std::u16string(), true};
    }
    if (latin_.empty() || key.kind == Key::Kind::Modifier) {
        return {};
    }
    if (key.kind == Key::Kind::Backspace && !key.command) {
        TakeBack();
        return {std::u16string(), true};
    }
    // Escape ends the word and does nothing else; any other key ends it and
    // then does what it always does.
    return {Finish(), key.kind == Key::Kind::Escape && !key.command};
}

std::u16string Composer::Finish() {
    std::u16string word;
    word.swap(script_);
    latin_.clear();
    steps_.clear();
    replaced_.clear();
    return word;
}

} // namespace ime
