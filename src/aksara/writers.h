#pragma once

// Where converted text goes: room made for the most the input can grow to,
// as UTF-16 or straight as UTF-8, written without a check per unit. For the
// converter's two directions only.

#include "text_io/utf.h"

#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

namespace aksara {

namespace {

// Writes into room enough for the most its input can grow to.
class Writer {
public:
    // `room`, where known, lets a cached word be copied whole, at a fixed size.
    explicit Writer(char16_t* data, std::size_t room = 0)
        : data_(data)
        , room_(room) {}
    void operator()(char16_t c) { data_[size_++] = c; }
    void Script(char16_t c) { data_[size_++] = c; }
    // A sign that may be absent (zero), as the vowel sign of a.
    void Optional(char16_t c) {
        if (c) {
            data_[size_++] = c;
        }
    }
    void operator()(std::u16string_view s) {
        for (char16_t c : s) {
            data_[size_++] = c;
        }
    }
    template <class Word> void Copy(const Word& word) {
        if (size_ + std::size(word.script) <= room_) {
            std::memcpy(data_ + size_, word.script, sizeof word.script);
        } else {
            for (std::size_t i = 0; i < word.units; ++i) {
                data_[size_ + i] = word.script[i];
            }
        }
        size_ += word.units;
    }
    std::size_t Size() const { return size_; }

private:
    char16_t* data_;
    std::size_t room_;
    std::size_t size_ = 0;
};

// The same, straight into UTF-8, for a file on its way out.
class Utf8Writer {
public:
    Utf8Writer(std::string& out, std::ptrdiff_t capacity)
        : out_(out)
        , size_(std::ptrdiff_t(out.size()))
        , end_(size_ + capacity) {
        out_.resize(std::size_t(end_));
        data_ = reinterpret_cast<unsigned char*>(out_.data());
    }
    ~Utf8Writer() { out_.resize(std::size_t(size_)); }
    // A character of the block, whose three bytes differ only in the last two.
    void Script(char16_t c) {
        data_[size_] = 0xE1;
        data_[size_ + 1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        data_[size_ + 2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        size_ += 3;
    }
    void operator()(char32_t c) { size_ += std::ptrdiff_t(text_io::PutUtf8(c, data_ + size_)); }
    void Optional(char16_t c) {
        if (c) {
            Script(c);
        }
    }
    // A cached word: where there is room, its whole slot at once, at a fixed
    // size, so that no loop's end is left for a branch to guess; otherwise
    // eight bytes at a time.
    template <class Word> void Copy(const Word& word) {
        if (size_ + std::ptrdiff_t(sizeof word.utf8) <= end_) {
            std::memcpy(data_ + size_, word.utf8, sizeof word.utf8);
            size_ += word.bytes;
            return;
        }
        std::size_t i = 0;
        for (; i + 8 <= word.bytes; i += 8) {
            std::memcpy(data_ + size_ + std::ptrdiff_t(i), word.utf8 + i, 8);
        }
        for (; i < word.bytes; ++i) {
            data_[size_ + std::ptrdiff_t(i)] = word.utf8[i];
        }
        size_ += word.bytes;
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
    std::string& out_;
    std::ptrdiff_t size_;
    std::ptrdiff_t end_;
    unsigned char* data_;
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
