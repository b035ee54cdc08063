#pragma once

// A text file's bytes as the editor reads and writes them, on the C++
// standard library alone: the Qt window reaches this through text_file.*,
// the Windows window directly, so a file keeps its form on both.

#include <cstddef>
#include <string>
#include <string_view>

namespace store {

enum class Encoding { Utf8, Utf8Bom, Utf16LE, Utf16BE };

// Why bytes are not a text, for each surface to say in its own words at `offset`.
enum class Refusal { None, HalfUnit, NotUtf8 };

struct DecodedText {
    Refusal refusal = Refusal::None;
    long long offset = 0; // the first bad byte's, counting from 0
    std::u16string text;
    Encoding encoding = Encoding::Utf8;
};

// UTF-8 with or without a byte order mark, and UTF-16 with one, are read
// exactly; anything else is refused with the offset of its first bad byte.
DecodedText DecodeBytes(std::string_view bytes);

// The first lone surrogate's index, or -1: UTF-8 cannot hold one.
std::ptrdiff_t FirstLoneSurrogate(std::u16string_view text);

// `text` with the line breaks `was` had: CR LF, a lone CR and a lone LF are
// each a break; those in the text's unchanged start and end keep the kind
// they had, one by one; the others take the kind the file has most of (LF
// for a file with none).
std::u16string WithFileBreaks(std::u16string_view text, std::u16string_view was);
std::string EncodeBytes(std::u16string_view fileText, Encoding encoding);

} // namespace store
