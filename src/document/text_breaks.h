#pragma once

// Where a person sees one character end and the next begin, and where a
// line may break: both read from one table of code point ranges. The
// standard library only.

#include <cstddef>
#include <string_view>

namespace text {

// Paragraph breaks: CR LF (one break), CR, LF, U+2028 and U+2029. The code
// units are kept as they are; this only says where paragraphs end.
bool IsBreakUnit(char16_t u);
// The length of the break that ends at `at` (0, 1 or 2 for CR LF).
std::size_t BreakBefore(std::u16string_view text, std::size_t at);
// Whether a paragraph starts at `at` (0 < at <= size): after a break, and
// never between the CR and the LF of one.
bool StartsParagraph(std::u16string_view text, std::size_t at);

// Whether an extended grapheme cluster may end at `at` (0 < at < size):
// marks (the script's signs U+1B80..U+1B82 and U+1BA1..U+1BAD among them)
// stay with the letter before, CR LF and a surrogate pair are one.
bool IsClusterBoundary(std::u16string_view text, std::size_t at);
// The end of the cluster that starts at `at`.
std::size_t NextCluster(std::u16string_view text, std::size_t at);
// The start of the cluster that ends at `at`, or holds `at`.
std::size_t ClusterStart(std::u16string_view text, std::size_t at);

// Whether a line may start at `at` (0 < at < size) without breaking a word:
// after spaces, a hyphen or a zero-width space, never before a mark or
// closing punctuation.
bool IsLineBreak(std::u16string_view text, std::size_t at);
// Whether the code point at `at` hangs at a line's end: spaces take no room
// there, as they do in Qt's layouts.
bool IsHangingSpace(std::u16string_view text, std::size_t at);

} // namespace text
