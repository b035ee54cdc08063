#include "ime/trace.h"

#include <glib.h>

#include <cstdarg>
#include <cstdio>

namespace ime {

void Trace(const char* format, ...) {
    static std::FILE* out = [] {
        const char* path = g_getenv("MEROLIPA_IME_TRACE");
        return path != nullptr && *path != '\0' ? std::fopen(path, "a") : nullptr;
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
    std::fflush(out);
}

} // namespace ime
