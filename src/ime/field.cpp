#include "field.h"

#include <algorithm>
#include <utility>

namespace ime {

void Field::Focused(const std::string& context) {
    context_ = context;
    fresh_ = false;
    settled_ = false;
    behind_ = false;
    reported_.clear();
    checking_ = false;
    copied_ = false;
    twice_.clear();
    hidden_.Restart();
    resuming_ = settledAtFocusOut_[context];
}

void Field::Leaving(const std::u16string& dropped) {
    settledAtFocusOut_[context_] = settled_ && !behind_;
    if (!reported_.empty()) {
        left_ = reported_;
    }
    if (!dropped.empty()) {
        own_[context_].Wrote(dropped, u"");
    }
}

void Field::WasReset(const std::u16string& preedit) {
    settled_ = passed_;
    passed_ = false;
    hidden_.Restart();
    // A program that wrote its own copy of the word and then resets may be
    // one in which the framework now writes the word again (Qt under IBus;
    // GTK 3 it does not): the next report tells.
    if (copied_) {
        twice_ = preedit;
    }
}

void Field::Wrote(const std::u16string& s, const std::u16string& latin, std::size_t word) {
    hidden_.Wrote(s, latin);
    own_[context_].Wrote(std::u16string_view(s).substr(0, word), std::u16string_view(s).substr(word));
}

void Field::KeyCame() {
    twice_.clear();
}

void Field::KeyDone(bool consumed, bool clears) {
    fresh_ = false;
    passed_ = !consumed && clears;
    settled_ = consumed || passed_;
    if (!consumed) {
        behind_ = true;
        before_ = reported_;
        hidden_.Passed();
    }
}

Field::Answer Field::Reported(const std::optional<Surrounding>& report, const std::u16string& preedit) {
    Answer answer;
    // A caret past the end of the text, or text that is not UTF-8, tells
    // nothing: the text around the caret is then as good as unreported.
    if (!report) {
        fresh_ = false;
        return answer;
    }
    fresh_ = true;
    const std::u16string& before = report->before;
    const std::u16string& after = report->after;
    // A field that comes back with its text changed by nothing but the word
    // written as it lost the focus has no selection the engine did not see,
    // as when it left.
    const bool ours = own_[context_].Reported(before, after, report->selection);
    if (std::exchange(resuming_, false) && ours && !report->selection) {
        settled_ = true;
    }
    const auto endsWith = [&](const std::u16string& w) {
        return !w.empty() && before.size() >= w.size() &&
               before.compare(before.size() - w.size(), w.size(), w) == 0;
    };
    // The text as it was when the focus went, with the word shown again
    // once more before the caret: the program's copy goes, the word stays open.
    if (!resumed_.empty()) {
        const std::u16string word = std::exchange(resumed_, {});
        if (endsWith(word) && before.substr(0, before.size() - word.size()) + u'\0' + after == left_) {
            fresh_ = false;
            answer.takeBack = word.size();
            return answer;
        }
    }
    const std::u16string whole = before + after;
    // The program's copy is new: the last report's text with the word at
    // the caret. A word before the caret that only reads the same was there.
    if (!copied_ && endsWith(preedit) &&
        before.substr(0, before.size() - preedit.size()) + u'\0' + after == reported_) {
        copied_ = true;
        copy_ = whole;
    }
    // The text is the program's copy with the word once more at the caret:
    // the second copy is taken back. A report of the caret alone, moved by a
    // click, does not tell yet.
    if (!twice_.empty() && whole != copy_) {
        const std::u16string twice = std::exchange(twice_, {});
        if (endsWith(twice) && before.substr(0, before.size() - twice.size()) + after == copy_) {
            fresh_ = false;
            answer.takeBack = twice.size();
            return answer;
        }
    }
    const std::u16string now = before + u'\0' + after + (report->selection ? u"*" : u"");
    if (!preedit.empty() && !report->selection && now != reported_) {
        std::u16string last = reported_;
        const std::size_t split = last.find(u'\0');
        if (split != std::u16string::npos && last.back() != u'*') {
            last.erase(split, 1);
            answer.moved = last == whole;
        }
    }
    reported_ = now;
    behind_ = behind_ && reported_ == before_;
    if (!report->selection && hidden_.Watching() && masked_.count(context_) == 0) {
        answer.unmask = hidden_.Reported(before, after);
    }
    if (checking_) {
        checking_ = false;
        const std::size_t tail = std::min<std::size_t>(expect_.size(), 16);
        const std::size_t head = std::min<std::size_t>(expectAfter_.size(), 16);
        if (before.size() < tail ||
            before.compare(before.size() - tail, tail, expect_, expect_.size() - tail, tail) != 0 ||
            after.compare(0, head, expectAfter_, 0, head) != 0) {
            refused_.insert(context_);
        }
        expect_.clear();
        expectAfter_.clear();
    }
    return answer;
}

std::optional<Reopened> Field::TakeUp(const std::optional<Surrounding>& report, char32_t key, bool reports,
                                      bool takesUp) {
    if (!takesUp || !reports || !fresh_ || !settled_ || behind_ || refused_.count(context_) != 0 || !report ||
        report->selection) {
        return std::nullopt;
    }
    const std::u16string& before = report->before;
    std::optional<Reopened> word = ReopenWord(before, report->after, key);
    if (!word || word->remove == 0 ||
        !own_[context_].Holds(before.size() - word->remove, before.size() + word->removeAfter)) {
        return std::nullopt;
    }
    return word;
}

void Field::TookUp(const Surrounding& report, const Reopened& word) {
    hidden_.Passed();
    fresh_ = false;
    checking_ = true;
    expect_ = report.before.substr(0, report.before.size() - word.remove);
    expectAfter_ = report.after.substr(word.removeAfter);
}

} // namespace ime
