#pragma once

// The typing of an input method, without the input method framework: keys go
// in; the word being typed, text to commit and keys to pass on come out. The
// word is held as the Latin typed and shown as Aksara Sunda, converted key by
// key exactly as the editor's Latin mode converts it, so Backspace can take
// back one Latin letter and a finished word is what the converter writes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ime {

struct Key {
    enum class Kind : std::uint8_t {
        Character, // a key that types `character`
        Backspace,
        Escape,
        Modifier, // Shift, Ctrl, Alt and the like pressed on their own
        Other,    // Return, Tab, arrows, function keys, anything that types nothing
    };
    Kind kind = Kind::Other;
    char32_t character = 0;
    bool command = false; // Ctrl, Alt or Super held: a shortcut, never text
};

struct Outcome {
    std::u16string commit; // text for the program, before the key goes on (if it does)
    bool consumed = false; // false: the program gets the key as if no input method were there
};

class Composer {
public:
    Outcome Press(const Key& key);
    // The word as it stands, for the program to keep, and nothing left in the
    // preedit: a change of focus or of engine, or a reset.
    std::u16string Finish();
    // The word as Aksara Sunda, as the preedit shows it.
    const std::u16string& Preedit() const { return script_; }
    // The word as typed.
    const std::u16string& Latin() const { return latin_; }

private:
    bool Joins(const Key& key) const;
    void Type(char32_t c);
    void TakeBack();

    std::u16string latin_;
    std::u16string script_;
    // For each Latin letter, where its step left the script and how many code
    // units it replaced; those units, in order, in `replaced_`.
    struct Step {
        std::size_t kept;
        std::size_t replaced;
    };
    std::vector<Step> steps_;
    std::u16string replaced_;
};

} // namespace ime
