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
    return aksara::IsAcute(c) && !latin_.isEmpty() && aksara::Fold(latin_.back().unicode()) == u'e';
}

void Composer::Type(char32_t c) {
    const aksara::Edit edit = aksara::TypeStep(script_, c);
    const qsizetype kept = script_.size() - edit.remove;
    replaced_ += QStringView(script_).mid(kept);
    steps_.push_back({kept, edit.remove});
    script_.truncate(kept);
    script_ += edit.insert;
    latin_ += QChar(char16_t(c));
}

void Composer::TakeBack() {
    const Step step = steps_.back();
    steps_.pop_back();
    script_.truncate(step.kept);
    script_ += QStringView(replaced_).right(step.replaced);
    replaced_.chop(step.replaced);
    latin_.chop(1);
}

Outcome Composer::Press(const Key& key) {
    if (Joins(key)) {
        Type(key.character);
        return {QString(), true};
    }
    if (latin_.isEmpty() || key.kind == Key::Kind::Modifier) {
        return {};
    }
    if (key.kind == Key::Kind::Backspace && !key.command) {
        TakeBack();
        return {QString(), true};
    }
    // Escape ends the word and does nothing else; any other key ends it and
    // then does what it always does.
    return {Finish(), key.kind == Key::Kind::Escape && !key.command};
}

QString Composer::Finish() {
    QString word;
    word.swap(script_);
    latin_.clear();
    steps_.clear();
    replaced_.clear();
    return word;
}

} // namespace ime
