#include "help.h"

#include "at_caret.h"

namespace aksara {

namespace {

// The text either side of the caret, as the Latin mode leaves it.
struct Typed {
    std::u16string before;
    std::u16string after;

    void Press(WordAction action, char32_t key = 0) {
        const std::optional<KeyEdit> edit = KeyAtCaret(before, after, true, true, action, key);
        if (!edit) {
            // Backspace outside a word takes one code unit, as the text area does.
            if (action == WordAction::Backspace && !before.empty()) {
                before.pop_back();
            }
            return;
        }
        before.erase(before.size() - std::size_t(edit->removeBefore));
        after.erase(0, std::size_t(edit->removeAfter));
        before += edit->insert.substr(0, std::size_t(edit->caret));
        after.insert(0, edit->insert.substr(std::size_t(edit->caret)));
    }
};

} // namespace

std::u16string HelpWrites(const HelpExample& example) {
    Typed typed;
    for (const char16_t key : example.typed) {
        typed.Press(WordAction::Type, key);
    }
    for (int i = 0; i < example.backspaces; ++i) {
        typed.Press(WordAction::Backspace);
    }
    return typed.before + typed.after;
}

} // namespace aksara
