#pragma once

// Where converted text goes: room made for the most the input can grow to,
// as UTF-16 or straight as UTF-8, written without a check per unit. For the
// converter's two directions only.

#include "text_io/utf.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

namespace aksara {

namespace {

// How many bytes of places a writer reads at once, for that many characters
// of the block or one fewer: past them, the places hold anything.
constexpr std::size_t BlockRoom = 16;
using Places = std::uint8_t __attribute__((vector_size(BlockRoom)));

// Writes into room enough for the most its input can grow to.
class Writer {
public:
    // `room`: how much there is, so that a kept word is copied whole, at a
    // fixed size, where the room goes on that far.
    Writer(char16_t* data, std::size_t room)
        : data_(data)
        , room_(room) {}
    void operator()(char16_t c) { data_[size_++] = c; }
    void Script(char16_t c) { data_[size_++] = c; }
    // A sign that may be absent (zero), as the vowel sign of a: written
    // either way, and counted only when there.
    void Optional(char16_t c) {
        data_[size_] = c;
        size_ += c != 0;
    }
    void operator()(std::u16string_view s) {
        for (char16_t c : s) {
            data_[size_++] = c;
        }
    }
    void Pair(char16_t high, char16_t low) {
        data_[size_++] = high;
        data_[size_++] = low;
    }
    template <class Row> void Reading(const Row& row) { (*this)(row.latin); }
    std::size_t Size() const { return size_; }
    // `size` characters of the block, from their places past its first:
    // BlockRoom at once as vectors where there is room, so that no loop's
    // end is left for a branch to guess.
    void Block(const unsigned char* places, std::size_t size) {
        if (size_ + BlockRoom <= room_) {
            using Units = std::uint16_t __attribute__((vector_size(2 * BlockRoom)));
            Places bytes;
            std::memcpy(&bytes, places, sizeof bytes);
            const Units units = __builtin_convertvector(bytes, Units) + std::uint16_t(First);
            std::memcpy(data_ + size_, &units, sizeof units);
        } else {
            for (std::size_t i = 0; i < size; ++i) {
                data_[size_ + i] = char16_t(First + places[i]);
            }
        }
        size_ += size;
    }

private:
    char16_t* data_;
    std::size_t room_;
    std::size_t size_ = 0;
};

// The same, straight into UTF-8, for a file on its way out.
class Utf8Writer {
public:
    // It may write Utf8Spare bytes past the most the input can grow to, as
    // a character of the block goes in as four bytes, and a kept word as all
    // the bytes it may hold.
    explicit Utf8Writer(unsigned char* data)
        : data_(data) {}
    std::size_t Size() const { return std::size_t(size_); }
    // `size` characters of the block, from their places past its first:
    // twelve at once, so that no loop's end is left for a branch to guess.
    void Block(const unsigned char* places, std::size_t size) {
        // Where it writes, read once: what it writes could be size_ itself.
        unsigned char* at = data_ + size_;
        size_ += std::ptrdiff_t(3 * size);
        constexpr std::size_t Run = 12;
        for (std::size_t i = 0; i < Run; ++i) {
            Block(places[i], at + 3 * i);
        }
        for (std::size_t i = Run; i < size; ++i) {
            Block(places[i], at + 3 * i);
        }
    }
    // A character of the block, whose three bytes differ only in the last.
    void Script(char16_t c) {
        Block(c);
        size_ += 3;
    }
    void operator()(char32_t c) { size_ += std::ptrdiff_t(text_io::PutUtf8(c, data_ + size_)); }
    void Pair(char16_t high, char16_t low) { (*this)(FromPair(high, low)); }
    // A reading of the script, up to four bytes, stored at once.
    template <class Row> void Reading(const Row& row) {
        std::memcpy(data_ + size_, row.utf8, 4);
        size_ += row.bytes;
    }
    void Optional(char16_t c) {
        Block(c);
        size_ += c ? 3 : 0;
    }
    void operator()(std::u16string_view s) {
        const auto n = std::ptrdiff_t(s.size());
        for (std::ptrdiff_t i = 0; i < n; ++i) {
            const char16_t c = s[std::size_t(i)];
            const bool pair = IsHighSurrogate(c) && i + 1 < n && IsLowSurrogate(s[std::size_t(i + 1)]);
            (*this)(pair ? FromPair(c, s[std::size_t(++i)]) : char32_t(c));
        }
    }

private:
    // E1 AE, then 80 and the place past U+1B80: four bytes stored at once.
    static void Block(unsigned char place, unsigned char* at) {
        const std::uint32_t bytes = 0x80AEE1u | std::uint32_t(place) << 16;
        std::memcpy(at, &bytes, 4);
    }
    // E1 AE, then 80 and the low six bits: four bytes stored at once.
    void Block(char16_t c) {
        const unsigned char bytes[4] = {0xE1, static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F)),
                                        static_cast<unsigned char>(0x80 | (c & 0x3F)), 0};
        std::memcpy(data_ + size_, bytes, 4);
    }
    unsigned char* data_;
    std::ptrdiff_t size_ = 0;
};

// Converts into room made at the end of `out`, and gives back what it did not use.
template <class Convert> std::ptrdiff_t Into(std::u16string& out, std::size_t room, Convert convert) {
    const std::size_t start = out.size();
    out.resize(start + room);
    Writer put(out.data() + start, room);
    const std::ptrdiff_t taken = convert(put);
    out.resize(start + put.Size());
    return taken;
}

// A whole text, a piece at a time through room of its own: the result is
// never first made three times the input and filled with zeros.
template <class Convert> void InPieces(std::u16string_view text, std::u16string& out, Convert convert) {
    constexpr std::size_t Piece = 4096;
    char16_t room[3 * Piece];
    out.reserve(text.size());
    bool number = false;
    for (std::size_t at = 0;;) {
        const std::u16string_view piece = text.substr(at, Piece);
        const bool last = at + piece.size() == text.size();
        Writer put(room, std::size(room));
        at += std::size_t(convert(piece, last, number, put));
        out.append(room, put.Size());
        if (last) {
            return;
        }
    }
}

} // namespace

} // namespace aksara
