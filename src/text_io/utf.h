#pragma once

// Text in and out: strict UTF-8 to UTF-16 and back, on the C++ standard
// library alone, for the desktop, the command line and the browser alike.

#include <cstddef>
#include <string>
#include <string_view>

namespace text_io {

// Decodes strict UTF-8 (no overlongs, surrogates or values past U+10FFFF).
// Returns the number of code units written to `out`, which must hold `size`
// of them; `bad` receives the offset of the first invalid byte, or -1.
long long DecodeUtf8(const unsigned char* bytes, long long size, char16_t* out, long long& bad);
// The same into a string; the text up to an invalid byte.
std::u16string FromUtf8(std::string_view utf8);

// Whether bytes that stop short are the start of a well-formed character, so
// that its rest may come with the next read.
bool UnfinishedUtf8(const unsigned char* bytes, long long size);

// Appends UTF-16 to `utf8`; half a pair becomes U+FFFD.
void AppendUtf8(std::u16string_view text, std::string& utf8);
// The same at `out`, which has room for three bytes a code unit; returns
// how many it wrote.
std::size_t PutUtf8(std::u16string_view text, unsigned char* out);
// Appends a code point as UTF-16; past U+10FFFF, U+FFFD.
void AppendUtf16(char32_t c, std::u16string& out);

// Writes a code point as UTF-8 at `out`, which has room for four bytes, and
// returns how many it took; half a pair becomes U+FFFD.
inline std::size_t PutUtf8(char32_t c, unsigned char* out) {
    if (c < 0x80) {
        out[0] = static_cast<unsigned char>(c);
        return 1;
    }
    if (c >= 0xD800 && c <= 0xDFFF) {
        c = 0xFFFD; // half a pair cannot be written in UTF-8
    }
    std::size_t n = 0;
    if (c < 0x800) {
        out[n++] = static_cast<unsigned char>(0xC0 | (c >> 6));
    } else {
        if (c < 0x10000) {
            out[n++] = static_cast<unsigned char>(0xE0 | (c >> 12));
        } else {
            out[n++] = static_cast<unsigned char>(0xF0 | (c >> 18));
            out[n++] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
        }
        out[n++] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    }
    out[n++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return n;
}

} // namespace text_io

// The rules' callers have long known these by the rules' name.
namespace aksara {
using text_io::AppendUtf16;
using text_io::AppendUtf8;
using text_io::DecodeUtf8;
using text_io::FromUtf8;
} // namespace aksara
