/*
 * Appends timed lines to a file opened once, on the first call; if that open fails, later calls
 * stay silent too.
 */
#include "ime/trace.h"

#include <fcntl.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace ime {

void Trace(const char* format, ...) {
    static std::FILE* out = [] {
        const char* path = std::getenv("MEROLIPA_IME_TRACE");
        if (path == nullptr || *path == '\0') {
            return static_cast<std::FILE*>(nullptr);
        }
        // The keys someone types are theirs alone: readable by its owner only.
        const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        return fd < 0 ? nullptr : fdopen(fd, "a");
    }();
    if (out == nullptr) {
        return;
    }
    // Steady time is not the time of day: only the differences between lines mean anything.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(out, "%.1f ", std::chrono::duration<double, std::milli>(now).count());
    va_list args;
    va_start(args, format);
    std::vfprintf(out, format, args);
    va_end(args);
    std::fputc('\n', out);
    // Without this, a crash would lose the lines still in the buffer.
    std::fflush(out);
}

} // namespace ime
