#include "utf.h"

#include <cstdint>
#include <cstring>

namespace text_io {

namespace {

// What a lead byte asks for: how many bytes follow it, and the range the
// first of them must fall in. False for a byte that cannot lead.
bool Lead(unsigned char b, int& extra, unsigned char& low, unsigned char& high) {
    low = 0x80;
    high = 0xBF;
    // C0 and C1 are left out, as they could only begin overlong forms of ASCII.
    if (b >= 0xC2 && b <= 0xDF) {
        extra = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        extra = 2;
        // E0 needs A0 or more, or the value would fit in two bytes; ED stops at 9F, before the
        // surrogates at U+D800. Below, F0 likewise bars overlongs and F4 bars values past
        // U+10FFFF.
        low = b == 0xE0 ? 0xA0 : 0x80;
        high = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
        extra = 3;
        low = b == 0xF0 ? 0x90 : 0x80;
        high = b == 0xF4 ? 0x8F : 0xBF;
    } else {
        return false;
    }
    return true;
}

// The top bits of eight bytes: zero where all are ASCII.
std::uint64_t High(const unsigned char* s) {
    std::uint64_t eight;
    std::memcpy(&eight, s, sizeof eight);
    return eight & 0x8080808080808080ULL;
}

// Only the first byte after the lead has a narrowed range; the others take 80 to BF.
bool Follows(const unsigned char* s, int k, unsigned char low, unsigned char high) {
    return s[k] >= (k == 1 ? low : 0x80) && s[k] <= (k == 1 ? high : 0xBF);
}

} // namespace

bool UnfinishedUtf8(const unsigned char* s, long long n) {
    int extra;
    unsigned char low, high;
    // Reads s[0], so `n` must be at least 1. With more than `extra` bytes the character is all
    // there, and its fault is not a missing end. E2 82 is unfinished; E0 80 is not, since no third
    // byte could mend it.
    if (!Lead(s[0], extra, low, high) || n > extra) {
        return false;
    }
    for (int k = 1; k < n; ++k) {
        if (!Follows(s, k, low, high)) {
            return false;
        }
    }
    return true;
}

long long DecodeUtf8(const unsigned char* s, long long n, char16_t* out, long long& bad) {
    long long i = 0, o = 0;
    bad = -1;
    while (i < n) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            // Sixteen or eight ASCII bytes at a time, as most Latin input is,
            // widened as vectors. Only what is decoded is written, as some
            // callers make room for no more.
            if (i + 16 <= n && (High(s + i) | High(s + i + 8)) == 0) {
                using Bytes = std::uint8_t __attribute__((vector_size(16)));
                using Units = std::uint16_t __attribute__((vector_size(32)));
                Bytes sixteen;
                std::memcpy(&sixteen, s + i, sizeof sixteen);
                const Units units = __builtin_convertvector(sixteen, Units);
                std::memcpy(out + o, &units, sizeof units);
                i += 16;
                o += 16;
                continue;
            }
            if (i + 8 <= n && High(s + i) == 0) {
                for (int k = 0; k < 8; ++k) {
                    out[o + k] = s[i + k];
                }
                i += 8;
                o += 8;
                continue;
            }
            out[o++] = b;
            ++i;
            continue;
        }
        // Two and three bytes whole, as é and the script come: the checks
        // below, at once.
        if (i + 2 < n) {
            const unsigned b1 = s[i + 1], b2 = s[i + 2];
            const unsigned c = (b & 0x0Fu) << 12 | (b1 & 0x3Fu) << 6 | (b2 & 0x3Fu);
            if (((b & 0xF0) == 0xE0) & ((b1 & 0xC0) == 0x80) & ((b2 & 0xC0) == 0x80) & (c >= 0x800) &
                (c - 0xD800 >= 0x800)) {
                out[o++] = char16_t(c);
                i += 3;
                continue;
            }
        }
        if (b >= 0xC2 && b <= 0xDF && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
            out[o++] = char16_t((b & 0x1F) << 6 | (s[i + 1] & 0x3F));
            i += 2;
            continue;
        }
        int extra;
        unsigned char low, high;
        if (!Lead(b, extra, low, high) || i + extra >= n) {
            bad = i;
            return o;
        }
        char32_t c = b & (0x7F >> (extra + 1));
        for (int k = 1; k <= extra; ++k) {
            if (!Follows(s + i, k, low, high)) {
                bad = i;
                return o;
            }
            c = (c << 6) | (s[i + k] & 0x3F);
        }
        if (c > 0xFFFF) {
            out[o++] = char16_t(0xD800 + ((c - 0x10000) >> 10));
            out[o++] = char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out[o++] = char16_t(c);
        }
        i += extra + 1;
    }
    return o;
}

std::u16string FromUtf8(std::string_view utf8) {
    std::u16string text(utf8.size(), u'\0');
    long long bad;
    text.resize(std::size_t(DecodeUtf8(reinterpret_cast<const unsigned char*>(utf8.data()),
                                       (long long)utf8.size(), text.data(), bad)));
    return text;
}

void AppendUtf8(std::u16string_view text, std::string& utf8) {
    const std::size_t size = utf8.size();
    utf8.resize(size + 3 * text.size()); // a pair takes four bytes for its two units
    utf8.resize(size + PutUtf8(text, reinterpret_cast<unsigned char*>(utf8.data()) + size));
}

std::size_t PutUtf8(std::u16string_view text, unsigned char* out) {
    std::size_t size = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        size += PutUtf8(c, out + size);
    }
    return size;
}

void AppendUtf16(char32_t c, std::u16string& out) {
    if (c > 0x10FFFF) {
        out += u'\uFFFD';
    } else if (c > 0xFFFF) {
        out += char16_t(0xD800 + ((c - 0x10000) >> 10));
        out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        // A surrogate value is appended as it is, not replaced.
        out += char16_t(c);
    }
}

} // namespace text_io
