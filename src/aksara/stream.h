#pragma once

// UTF-8 in, whole lines out: reads a stream in pieces and hands on text that
// ends on a line break, so memory is bounded by the longest line, not the file.

#include <QStringView>
#include <cstdio>
#include <functional>

namespace aksara {

struct StreamResult {
    enum Kind { Done, InvalidUtf8, ReadError } kind = Done;
    long long offset = 0; // InvalidUtf8: the byte offset of the first bad byte
    int error = 0;        // ReadError: errno
};

// Calls `lines` with consecutive pieces of the input, each ending just after a
// CR or LF (the last piece may end without one). On invalid UTF-8, the lines
// before the bad one are still handed on, and nothing after them.
StreamResult ReadLines(std::FILE* in, const std::function<void(QStringView)>& lines);

// Decodes strict UTF-8 (no overlongs, surrogates or values past U+10FFFF).
// Returns the number of code units written to `out`, which must hold `size`
// of them; `bad` receives the offset of the first invalid byte, or -1.
long long DecodeUtf8(const unsigned char* bytes, long long size, char16_t* out, long long& bad);

} // namespace aksara
