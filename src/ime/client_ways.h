#pragma once

// How each kind of program keeps the open word, chosen from the client name
// that IBus gives at each focus. No IBus here: another engine can tell its
// programs apart in its own way and keep the same table.

#include <cstdint>

namespace ime {

// The preedit is always shown in IBus's commit mode: when the engine is
// switched off, IBus disconnects it before it can write anything, and only
// the preedit IBus then writes itself reaches the program.
//
// What a program does with the open word when it loses the focus or is
// reset differs by toolkit, so each keeps it in its own way, found by typing
// into each: the first row whose prefix starts the client's name applies.
enum class OnLeave : std::uint8_t {
    Drop,   // the program (or IBus in the commit mode) has kept the word
    Commit, // the engine writes it
    Keep,   // the word stays open and comes back with the focus
};
struct ClientWay {
    const char* prefix;
    OnLeave reset, focusOut;
    // A key that ends a word and types nothing goes on after the commit:
    // forwarded by the engine, or handed back unhandled.
    bool forward;
    // A written word may be taken up again (the engine's TakeUp): only
    // where the program reports the text, selection and all, before it
    // takes the next key. GTK 4 keeps Ctrl+A from the engine and reports the
    // selection later: Ctrl+A, Backspace at 0 ms edited the word.
    bool takeUp;
};
// The way of the program whose IBus client is named `client` (may be null).
const ClientWay& WayOf(const char* client);

} // namespace ime
