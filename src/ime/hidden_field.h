#pragma once

// A field that hides its text without saying so to the input method (a GTK 4
// entry with its visibility off and no password purpose): it reports its text
// as a row of one mask character. The engine can only tell it by what it
// wrote: a report that shows text the engine wrote, and that held letters, as
// that many mask characters cannot come from a field that shows its text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ime {

struct Unmasked {
    std::size_t remove = 0; // characters before the caret the engine wrote as script
    std::u16string latin;   // what to write instead: the keys as typed
};

class HiddenField {
public:
    // The focus came or the program was reset: the count starts again from the next report.
    void Restart();
    // A key went to the program, which may edit the text: what the engine
    // wrote before it no longer counts.
    void Passed();
    // The engine wrote `script` for the keys `latin`.
    void Wrote(std::u16string_view script, std::u16string_view latin);
    // The program's text either side of the caret. Says what to write instead
    // when it shows all the engine wrote since the count began, masked.
    std::optional<Unmasked> Reported(std::u16string_view before, std::u16string_view after);
    // False once the field has shown its text, until the count starts again.
    bool Watching() const { return state_ != State::Off; }

private:
    enum class State { Fresh, Counting, Off } state_ = State::Off;
    char16_t mask_ = 0;       // the mask character seen, or 0 in an empty field
    std::size_t base_ = 0;    // characters before the caret when the count began
    std::size_t written_ = 0; // characters the engine wrote since
    std::u16string script_, latin_;
};

} // namespace ime
