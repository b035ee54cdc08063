#include "stream.h"

#include "utf.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace text_io {

namespace {

// Where the text after the last CR or LF starts, or 0 where there is none:
// eight code units at a time, as a long line has none in a whole read.
std::ptrdiff_t AfterLastBreak(const char16_t* text, std::ptrdiff_t size) {
    using Units = std::uint16_t __attribute__((vector_size(16)));
    std::ptrdiff_t end = size;
    for (; end >= 8; end -= 8) {
        Units eight;
        std::memcpy(&eight, text + end - 8, sizeof eight);
        const Units breaks = (eight == std::uint16_t(u'\n')) | (eight == std::uint16_t(u'\r'));
        std::uint64_t any[2];
        std::memcpy(any, &breaks, sizeof any);
        if (any[0] | any[1]) {
            break;
        }
    }
    for (; end > 0; --end) {
        if (text[end - 1] == u'\n' || text[end - 1] == u'\r') {
            return end;
        }
    }
    return 0;
}

} // namespace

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
            std::ptrdiff_t cut = AfterLastBreak(text.data() + fresh, pending - fresh);
            cut = cut > 0 ? fresh + cut : 0;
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
        if (bad >= 0 && !(size - bad < 4 && UnfinishedUtf8(bytes.data() + bad, size - bad))) {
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

} // namespace text_io
