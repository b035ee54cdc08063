#pragma once

// UTF-8 in, text out as it comes: reads a stream in pieces and hands on the
// text decoded so far, so memory stays bounded on any line, however long.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace text_io {

struct StreamResult {
    enum Kind { Done, InvalidUtf8, ReadError } kind = Done;
    long long offset = 0; // InvalidUtf8: the byte offset of the first bad byte
    int error = 0;        // ReadError: errno
};

// Reads `fd` to its end, handing each piece of decoded text to `convert`,
// which returns how many code units it took. When `whole` is set the piece
// ends on a line break, or where the input stops, and all of it must be taken;
// otherwise it is the unfinished end of a long line, and `convert` takes what
// it can decide: the rest comes again at the front of the next piece. A piece
// never splits a character. A bad byte stops the reading as soon as it is
// read: the text before it is handed on whole, and nothing after it.
StreamResult
ConvertStream(int fd, const std::function<std::ptrdiff_t(std::u16string_view text, bool whole)>& convert);

} // namespace text_io
