/*
 * Appends one timed, formatted line per call to a file picked by an environment variable, or does
 * nothing when there is none.
 */
#include "ime/trace.h"

#include <fcntl.h>
#include <glib.h>

#include <cstdarg>
#include <cstdio>

namespace ime {

void Trace(const char* format, ...) {
    // Runs once, at the first call: a variable set later, or a failed open, leaves tracing off
    // until the process ends.
    static std::FILE* out = [] {
        const char* path = g_getenv("MEROLIPA_IME_TRACE");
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
    std::fprintf(out, "%.1f ", double(g_get_monotonic_time()) / 1000.0);
    va_list args;
    va_start(args, format);
    std::vfprintf(out, format, args);
    va_end(args);
    std::fputc('\n', out);
    // Flushed line by line, so a crash loses no earlier line.
    std::fflush(out);
}

} // namespace ime
