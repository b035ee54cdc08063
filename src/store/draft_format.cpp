/*
 * Turns a text into the bytes of a draft and back, working on memory alone and leaving all file
 * access to its callers. On the way out DraftBody gives the UTF-16LE bytes, Md5 sums them and
 * DraftHead puts both lengths and the sum in front. On the way in ReadDraftHeader judges the
 * header against the file's size, and DecodeDraft goes on to the sum and the text only when that
 * verdict is Good. The functions share no state, so threads may call them at the same time.
 */
#include "draft_format.h"

#include "text_io/count.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace store {

namespace {

constexpr char Magic[8] = {'M', 'L', 'P', 'D', 'R', 'A', 'F', 'T'};
// The longest text whose draft's size an int64 can still state.
constexpr std::int64_t MostUnits = (std::numeric_limits<std::int64_t>::max() - DraftHeaderSize) / 2;

// Goes from the last byte down, so p[0] ends up lowest whatever the machine's own byte order: 01
// 02 gives 0x0201, 513. `bytes` may be 8 at most, or the first ones read are shifted out.
std::uint64_t Little(const unsigned char* p, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | p[i];
    }
    return value;
}

void PutLittle(std::uint64_t value, int bytes, char* out) {
    for (int i = 0; i < bytes; ++i) {
        out[i] = char(value >> (8 * i) & 0xFF);
    }
}

// RFC 1321's per-round shifts and the sines' constants.
constexpr std::uint32_t Shift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                     5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                     4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                     6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
constexpr std::uint32_t Sine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Mixes one 64-byte block into `state`, which carries the sum from block to block, so blocks must
// come in the text's order. All the sums rely on uint32_t wrapping at 2^32.
void Md5Block(const unsigned char* block, std::uint32_t state[4]) {
    std::uint32_t m[16];
    for (int i = 0; i < 16; ++i) {
        m[i] = std::uint32_t(Little(block + 4 * i, 4));
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const std::uint32_t sum = a + f + Sine[i] + m[g];
        a = d;
        d = c;
        c = b;
        // A rotation to the left. The shifts in the table run from 4 to 23, so neither half ever
        // shifts by 0 or 32, and 32 would be undefined.
        b += sum << Shift[i] | sum >> (32 - Shift[i]);
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace

Md5Sum Md5(std::string_view bytes) {
    std::uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t whole = bytes.size() / 64 * 64;
    for (std::size_t i = 0; i < whole; i += 64) {
        Md5Block(data + i, state);
    }
    // The rest, a 1 bit, zeros, and the length in bits: one block or two.
    unsigned char tail[128] = {};
    const std::size_t rest = bytes.size() - whole;
    std::memcpy(tail, data + whole, rest);
    tail[rest] = 0x80;
    // The 0x80 byte and the 8-byte length need 9 bytes after the rest: 55 + 9 fills one block
    // exactly, while 56 + 9 = 65 needs a second.
    const std::size_t tailSize = rest < 56 ? 64 : 128;
    PutLittle(std::uint64_t(bytes.size()) * 8, 8, reinterpret_cast<char*>(tail + tailSize - 8));
    for (std::size_t i = 0; i < tailSize; i += 64) {
        Md5Block(tail + i, state);
    }
    Md5Sum sum;
    for (int i = 0; i < 16; ++i) {
        // Each state word goes out lowest byte first: i = 5 takes bits 8 to 15 of state[1].
        sum[std::size_t(i)] = static_cast<unsigned char>(state[i / 4] >> (8 * (i % 4)));
    }
    return sum;
}

// `bytes` must hold 2 * units bytes, as nothing here checks it. They are read as unsigned because
// a signed char of 0x80 or more would fill the upper bits: 3D D8 has to become 0xD83D.
std::u16string FromLittleEndian(const char* bytes, std::size_t units) {
    std::u16string text(units, u'\0');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < units; ++i) {
        text[i] = char16_t(in[2 * i] | in[2 * i + 1] << 8);
    }
    return text;
}

std::string DraftBody(std::u16string_view text) {
    std::string bytes(text.size() * 2, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = char(text[i] & 0xFF);
        bytes[2 * i + 1] = char(text[i] >> 8);
    }
    return bytes;
}

std::int64_t Characters(std::u16string_view text) {
    return std::int64_t(text_io::Count(text).characters);
}

std::string DraftHead(std::size_t length, std::int64_t characters, const Md5Sum& md5) {
    std::string out(DraftHeaderSize, '\0');
    std::copy(Magic, Magic + 8, out.begin());
    PutLittle(DraftVersion, 4, &out[8]);
    // The field has 4 bytes, so a larger count is held at its greatest value instead of wrapping
    // round to a small one.
    PutLittle(std::uint64_t(std::min<std::int64_t>(characters, 0xFFFFFFFF)), 4, &out[12]);
    PutLittle(length, 8, &out[16]);
    std::copy(md5.begin(), md5.end(), out.begin() + 24);
    return out;
}

std::string DraftBytes(std::u16string_view text) {
    const std::string body = DraftBody(text);
    return DraftHead(text.size(), Characters(text), Md5(body)) + body;
}

// The checks run in a fixed order, each relying on those before it. `state` starts as Damaged, so
// returns that set only `fault` report a damaged draft.
HeaderRead ReadDraftHeader(std::string_view head, std::int64_t fileSize) {
    HeaderRead h;
    h.fileSize = fileSize;
    const bool magic = head.size() >= 8 && head.substr(0, 8) == std::string_view(Magic, 8);
    if (head.size() < std::size_t(DraftHeaderSize)) {
        // A short head that still has all 8 magic bytes counts as a draft cut off; with fewer,
        // even none, it is Damaged.
        h.state = magic ? DraftState::Truncated : DraftState::Damaged;
        h.fault = DraftFault::ShortHeader;
        return h;
    }
    if (!magic) {
        h.fault = DraftFault::NotDraft;
        return h;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(head.data());
    h.version = std::uint32_t(Little(p + 8, 4));
    // Tested before any later field is read, since a newer format may lay those out differently.
    if (h.version > DraftVersion) {
        h.state = DraftState::Newer;
        h.fault = DraftFault::NewerFormat;
        return h;
    }
    h.length = std::int64_t(Little(p + 16, 8));
    h.characters = std::int64_t(Little(p + 12, 4));
    // A character takes at least one code unit, so a count above the length cannot be true. Then,
    // as for an unset 0, the number of units stands in.
    if (h.characters == 0 || h.characters > h.length) {
        h.characters = h.length;
    }
    std::copy(p + 24, p + 40, h.md5.begin());
    // A stored length with its top bit set turns negative here and is refused. The upper limit
    // keeps the product in the next line from overflowing.
    const bool sense = h.version != 0 && h.length >= 0 && h.length <= MostUnits;
    h.promised = sense ? DraftHeaderSize + 2 * h.length : 0;
    // Dividing the file's size avoids multiplying a length not yet accepted. With 45 bytes there
    // is room for (45 - 40) / 2 = 2 units: a length of 3 is Truncated, while 2 passes here and
    // fails below, as 44 is not 45.
    if (!sense || h.length > (fileSize - DraftHeaderSize) / 2) {
        h.state = sense ? DraftState::Truncated : DraftState::Damaged;
        h.fault = sense ? DraftFault::Truncated : DraftFault::Nonsense;
        return h;
    }
    if (fileSize != h.promised) {
        h.fault = DraftFault::WrongSize;
        return h;
    }
    h.state = DraftState::Good;
    return h;
}

DraftText DecodeDraft(std::string_view bytes) {
    DraftText read;
    read.header = ReadDraftHeader(bytes.substr(0, DraftHeaderSize), std::int64_t(bytes.size()));
    if (read.header.state != DraftState::Good) {
        return read;
    }
    // substr throws when its start lies past the end; a Good header proves there are at least 40
    // bytes, and that the body is exactly 2 * length long.
    const std::string_view body = bytes.substr(DraftHeaderSize);
    // The sum covers the body only. On a mismatch `text` stays empty, though the header's numbers
    // remain for the message.
    if (Md5(body) != read.header.md5) {
        read.header.state = DraftState::Damaged;
        read.header.fault = DraftFault::Checksum;
        return read;
    }
    read.text = FromLittleEndian(body.data(), std::size_t(read.header.length));
    return read;
}

} // namespace store
