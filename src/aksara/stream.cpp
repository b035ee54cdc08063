#include "stream.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace aksara {

namespace {

// What a lead byte asks for: how many bytes follow it, and the range the
// first of them must fall in. False for a byte that cannot lead.
bool Lead(unsigned char b, int& extra, unsigned char& low, unsigned char& high) {
    low = 0x80;
    high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        extra = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        extra = 2;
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

bool Follows(const unsigned char* s, int k, unsigned char low, unsigned char high) {
    return s[k] >= (k == 1 ? low : 0x80) && s[k] <= (k == 1 ? high : 0xBF);
}

// Whether bytes that stop short are the start of a well-formed character, so
// that its rest may come with the next read.
bool Unfinished(const unsigned char* s, long long n) {
    int extra;
    unsigned char low, high;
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

} // namespace

long long DecodeUtf8(const unsigned char* s, long long n, char16_t* out, long long& bad) {
    long long i = 0, o = 0;
    bad = -1;
    while (i < n) {
        // Eight ASCII bytes at a time, as most Latin input is.
        std::uint64_t eight;
        if (i + 8 <= n && (std::memcpy(&eight, s + i, 8), (eight & 0x8080808080808080ULL) == 0)) {
            for (int k = 0; k < 8; ++k) {
                out[o + k] = s[i + k];
            }
            i += 8;
            o += 8;
            continue;
        }
        const unsigned char b = s[i];
        if (b < 0x80) {
            out[o++] = b;
            ++i;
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

StreamResult ConvertStream(int fd, const std::function<std::ptrdiff_t(std::u16string_view, bool)>& convert) {
    constexpr long long Piece = 64 * 1024;
    // A long line is converted once this much of it has gathered.
    constexpr std::ptrdiff_t Gathered = 4096;
    std::vector<unsigned char> bytes(Piece + 4);
    std::vector<char16_t> text;
    long long carried = 0;      // bytes of an unfinished character kept from the last read
    long long consumed = 0;     // bytes before bytes[0]
    std::ptrdiff_t pending = 0; // code units of text still to be converted
    std::ptrdiff_t fresh = 0;   // where the text of the last read starts: no line break before it
    auto handOn = [&](bool whole) {
        const std::u16string_view view(text.data(), std::size_t(pending));
        std::ptrdiff_t taken = 0;
        if (whole) {
            taken = pending;
            if (pending > 0) {
                convert(view, true);
            }
        } else {
            // Up to the last line break at once: nothing reads across one.
            std::ptrdiff_t cut = pending;
            while (cut > fresh && text[std::size_t(cut - 1)] != u'\n' &&
                   text[std::size_t(cut - 1)] != u'\r') {
                --cut;
            }
            cut = cut > fresh ? cut : 0;
            if (cut > 0) {
                convert(view.substr(0, std::size_t(cut)), true);
                taken = cut;
            }
            if (pending - taken >= Gathered) {
                taken += convert(view.substr(std::size_t(taken)), false);
            }
        }
        if (taken > 0) {
            std::copy(text.begin() + taken, text.begin() + pending, text.begin());
            pending -= taken;
        }
    };
    for (;;) {
        ssize_t got;
        do {
            got = ::read(fd, bytes.data() + carried, std::size_t(Piece));
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            const int error = errno;
            handOn(true);
            return {StreamResult::ReadError, 0, error};
        }
        if (got == 0) {
            handOn(true);
            if (carried > 0) {
                return {StreamResult::InvalidUtf8, consumed, 0};
            }
            return {};
        }
        const long long size = carried + got;
        text.resize(std::size_t(pending + size));
        long long bad;
        fresh = pending;
        pending += std::ptrdiff_t(DecodeUtf8(bytes.data(), size, text.data() + pending, bad));
        if (bad >= 0 && !(size - bad < 4 && Unfinished(bytes.data() + bad, size - bad))) {
            handOn(true);
            return {StreamResult::InvalidUtf8, consumed + bad, 0};
        }
        const long long used = bad >= 0 ? bad : size;
        carried = size - used;
        std::copy(bytes.begin() + used, bytes.begin() + size, bytes.begin());
        consumed += used;
        handOn(false);
    }
}

} // namespace aksara
