// Linked into the test programs built for Windows: their standard input and
// output carry bytes as on Linux, not the C runtime's text mode, which would
// write LF as CR LF.

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace {
const bool binary = [] {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    return true;
}();
} // namespace
