#include "stream.h"

#include <QString>
#include <cerrno>
#include <vector>

namespace aksara {

long long DecodeUtf8(const unsigned char* s, long long n, char16_t* out, long long& bad) {
    long long i = 0, o = 0;
    bad = -1;
    while (i < n) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            out[o++] = b;
            ++i;
            continue;
        }
        // The lead byte decides the length and the range the second byte must fall in.
        int extra;
        unsigned char low = 0x80, high = 0xBF;
        char32_t c;
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            c = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            c = b & 0x0F;
            low = b == 0xE0 ? 0xA0 : 0x80;
            high = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            c = b & 0x07;
            low = b == 0xF0 ? 0x90 : 0x80;
            high = b == 0xF4 ? 0x8F : 0xBF;
        } else {
            bad = i;
            return o;
        }
        for (int k = 1; k <= extra; ++k) {
            const bool inRange =
                i + k < n && s[i + k] >= (k == 1 ? low : 0x80) && s[i + k] <= (k == 1 ? high : 0xBF);
            if (!inRange) {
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

StreamResult ReadLines(std::FILE* in, const std::function<void(QStringView)>& lines) {
    constexpr std::size_t Piece = 256 * 1024;
    std::vector<unsigned char> buffer;
    QString text;
    long long consumed = 0;  // bytes handed on so far
    std::size_t scanned = 0; // bytes already searched for a line break
    std::size_t cut = 0;     // just after the last line break found
    // Decodes buffer[0, end) and hands it on; false on invalid UTF-8.
    auto handOn = [&](std::size_t end, StreamResult& result) {
        text.resize(qsizetype(end));
        long long bad;
        const long long units =
            DecodeUtf8(buffer.data(), (long long)end, reinterpret_cast<char16_t*>(text.data()), bad);
        if (bad < 0) {
            text.truncate(qsizetype(units));
            lines(text);
            return true;
        }
        const long long badOffset = consumed + bad;
        // Only whole lines before the bad one.
        std::size_t lastBreak = 0;
        for (std::size_t i = std::size_t(bad); i > 0; --i) {
            if (buffer[i - 1] == '\n' || buffer[i - 1] == '\r') {
                lastBreak = i;
                break;
            }
        }
        text.resize(qsizetype(lastBreak));
        const long long good =
            DecodeUtf8(buffer.data(), (long long)lastBreak, reinterpret_cast<char16_t*>(text.data()), bad);
        text.truncate(qsizetype(good));
        if (!text.isEmpty()) {
            lines(text);
        }
        result = {StreamResult::InvalidUtf8, badOffset, 0};
        return false;
    };
    for (;;) {
        const std::size_t had = buffer.size();
        buffer.resize(had + Piece);
        const std::size_t got = std::fread(buffer.data() + had, 1, Piece, in);
        buffer.resize(had + got);
        if (got == 0) {
            if (std::ferror(in)) {
                return {StreamResult::ReadError, 0, errno};
            }
            StreamResult result;
            if (!buffer.empty() && !handOn(buffer.size(), result)) {
                return result;
            }
            return {};
        }
        for (std::size_t i = buffer.size(); i > scanned; --i) {
            if (buffer[i - 1] == '\n' || buffer[i - 1] == '\r') {
                cut = i;
                break;
            }
        }
        scanned = buffer.size();
        if (cut == 0) {
            continue; // a line longer than what has come so far
        }
        StreamResult result;
        if (!handOn(cut, result)) {
            return result;
        }
        buffer.erase(buffer.begin(), buffer.begin() + std::ptrdiff_t(cut));
        consumed += (long long)cut;
        scanned = buffer.size();
        cut = 0;
    }
}

} // namespace aksara
