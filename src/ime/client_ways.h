#pragma once

// How each kind of program keeps the open word: under IBus chosen from the
// client name it gives at each focus, under fcitx5 from what the client says
// it can do. No framework here, only the tables.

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
    // The program tells of a click in the same text in no other way than by
    // the caret it reports: the engine writes the word where the caret now
    // stands, so that the next letters start a word of their own.
    bool writesOnMove;
};
// The way of the program whose IBus client is named `client` (may be null).
const ClientWay& WayOf(const char* client);

// fcitx5 names no toolkit: its D-Bus frontend is "dbus" for GTK and Qt
// alike. The capability flags its clients send (fcitx5's own bit values) tell
// them apart; `frontend` is fcitx5's name for the way the client came.
namespace fcitx5 {
constexpr std::uint64_t ClientUnfocusCommit = 1ull << 5;
constexpr std::uint64_t KeyEventOrderFix = 1ull << 37;
} // namespace fcitx5
const ClientWay& FcitxWayOf(const char* frontend, std::uint64_t capabilities);

} // namespace ime
