#pragma once

// What the program tells the engine and what the engine does, one line per
// call with a time in milliseconds, appended to the file named by
// MEROLIPA_IME_TRACE; nothing without it. For finding out how a program
// keeps the open word. The text of a field that hides it stays out of it
// (ime::Field::Hides says which).

namespace ime {

[[gnu::format(printf, 1, 2)]] void Trace(const char* format, ...);

} // namespace ime
