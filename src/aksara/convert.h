#pragma once

// Latin Sundanese to Aksara Sunda and back, in one pass each. Anything that is
// not a Latin letter, a digit or a character of the script passes through
// unchanged, so line breaks, punctuation and other scripts arrive as they came.

#include "text_io/utf.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace aksara {

// Latin to Aksara Sunda: case-insensitive, on the text composed (NFC); é may
// come precomposed, as e with a combining acute, or as e followed by a
// backtick; digit runs go between bars. A letter that keeps a combining mark
// is no letter of the alphabet and passes through as it came.
std::u16string ToAksara(std::u16string_view latin);

// Aksara Sunda read as lower-case Latin. Bars around digits are dropped. A
// character that cannot be read where it stands, such as a sign with no
// letter or a second vowel sign, is copied as it is.
std::u16string ToLatin(std::u16string_view script);

// The same for text that comes in pieces, as a long line streams through:
// each converts the start of its text that what follows cannot change,
// appends it to `out` and returns how many code units that took; the rest
// comes again at the front of the next piece. With `last`, all of it is
// converted. `number` carries a run of digits from one piece to the next.
std::ptrdiff_t ToAksara(std::u16string_view latin, bool last, bool& number, std::u16string& out);
// The same, appended to `utf8` as UTF-8.
std::ptrdiff_t ToAksara(std::u16string_view latin, bool last, bool& number, std::string& utf8);
std::ptrdiff_t ToLatin(std::u16string_view script, bool last, std::u16string& out);

// The same into room the caller has made, three code units for each of the
// input's: `written` is set to how many it wrote.
std::ptrdiff_t ToAksara(std::u16string_view latin, bool last, bool& number, char16_t* room,
                        std::size_t& written);
// The same as UTF-8, into room of nine bytes for each code unit of the input
// and Utf8Spare more: `written` is set to how many bytes it wrote.
constexpr std::size_t Utf8Spare = 64;
std::ptrdiff_t ToAksara(std::u16string_view latin, bool last, bool& number, unsigned char* room,
                        std::size_t& written);
// Aksara Sunda read as UTF-8, into room of three bytes for each code unit
// of the input and Utf8Spare more.
std::ptrdiff_t ToLatin(std::u16string_view script, bool last, unsigned char* room, std::size_t& written);
std::ptrdiff_t ToLatin(std::u16string_view script, bool last, char16_t* room, std::size_t& written);

} // namespace aksara
