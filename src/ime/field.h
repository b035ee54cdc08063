#pragma once

// What an input method engine knows of the field with the focus and of the
// text around its caret, and the rules it keeps by it, without any input
// method framework: when a written word may be taken up again, when the
// program's report can be trusted, what to take back when a program wrote a
// word twice, when a field hides its text. An engine feeds it what its
// framework tells and does what it answers.

#include "ime/hidden_field.h"
#include "ime/own_words.h"
#include "ime/surrounding.h"
#include "ime/word_fix.h"

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace ime {

class Field {
public:
    // The focus came to `context`, the framework's name for the field's
    // program and place (empty where it gives none).
    void Focused(const std::string& context);
    // The focus goes; `dropped` is the open word the program or the
    // framework writes itself, if any.
    void Leaving(const std::u16string& dropped);
    // A word kept open at the focus-out was shown again as the focus came back.
    void Resumed(const std::u16string& word) { resumed_ = word; }
    // The program was reset; `preedit` is the open word.
    void WasReset(const std::u16string& preedit);
    // The open word was shown again.
    void PreeditShown() { copied_ = false; }
    // The engine writes `s`, made by the keys `latin`; its first `word`
    // units are script made from Latin.
    void Wrote(const std::u16string& s, const std::u16string& latin, std::size_t word);
    // A key came (before anything is done with it).
    void KeyCame();
    // The key went to the program (`consumed` false) or not; `clears` says
    // it removes text or moves the caret, which leaves nothing selected.
    void KeyDone(bool consumed, bool clears);
    // A modifier alone came.
    void Pressed() { fresh_ = false; }

    // What a report asks of the engine.
    struct Answer {
        std::size_t takeBack = 0;       // remove that many units before the caret: a second copy
        std::optional<Unmasked> unmask; // the field hides its text
        // The caret moved in the same text with the word open and no key
        // since: a click the program tells of in no other way.
        bool moved = false;
    };
    // The program's report; nothing where it does not add up.
    Answer Reported(const std::optional<Surrounding>& report, const std::u16string& preedit);

    // The word a letter (`key`) or Backspace (0) takes up again in `report`,
    // where the program `reports` the text at all and its way `takesUp`.
    std::optional<Reopened> TakeUp(const std::optional<Surrounding>& report, char32_t key, bool reports,
                                   bool takesUp);
    // The engine removed the word of `report` and opened it again.
    void TookUp(const Surrounding& report, const Reopened& word);
    // The field showed what the engine wrote as a mask: from now on every key
    // goes in as typed, and the trace shows no text.
    void Masked() { masked_.insert(context_); }
    // Whether the field's text stays out of the trace (`secret`: the
    // framework says it is a password).
    bool Hides(bool secret) const { return secret || masked_.count(context_) != 0; }

private:
    std::string context_;
    bool fresh_ = false; // reported since the engine last wrote
    // No selection can stand at the caret: since the focus came or the
    // program was reset, every key went through the engine, removed text or
    // moved the caret. GTK 3 reports no selection, and a letter or Backspace
    // on one must not edit the word before it.
    bool settled_ = false;
    // The last key went back to the program to remove text or move the
    // caret, which leaves nothing selected; the program may then reset.
    bool passed_ = false;
    // A key handed back to the program may take effect after the program has
    // reported the text for the keys behind it: until a report differs from
    // the last one before that key, the text may be out of date.
    bool behind_ = false;
    std::u16string reported_, before_;    // the last report, and the last before a key was handed back
    bool checking_ = false;               // a word was taken up: the next report must show it gone
    std::u16string expect_, expectAfter_; // what must then stand either side of the caret
    std::set<std::string> refused_;       // fields whose text did not read back after an edit
    std::set<std::string> masked_;        // fields that showed what the engine wrote as a mask
    HiddenField hidden_;
    std::map<std::string, OwnWords> own_;
    // Each field's settled state when it lost the focus; whether the field
    // that has it now came back settled, for its first report to confirm.
    std::map<std::string, bool> settledAtFocusOut_;
    bool resuming_ = false;
    // A report since the open word was last shown has it before the caret:
    // the program wrote its own copy, and this was its text.
    bool copied_ = false;
    std::u16string copy_;
    // A reset came after such a report, and the framework may have written
    // the word too: the next report tells.
    std::u16string twice_;
    // The last report before the focus went, and the word kept open then
    // and shown again: a program that wrote its own copy of it as the focus
    // moved (Qt under fcitx5, as its window comes back) shows both.
    std::u16string left_, resumed_;
};

} // namespace ime
