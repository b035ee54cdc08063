#pragma once

// A draft's bytes, on the C++ standard library alone, so that every surface
// writes and checks the same format: the Qt window through draft_file.*, the
// Windows window directly.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace store {

// A draft file is a 40-byte header and then the text as UTF-16LE, so that
// every code unit comes back as it was, lone surrogates and NUL included:
//    0   8  "MLPDRAFT"
//    8   4  format version, little-endian (1)
//   12   4  the text's length in characters (Characters), little-endian;
//              0 from a Merolipa that left it unset
//   16   8  the text's length in code units, little-endian
//   24  16  MD5 of the text's bytes
constexpr std::uint32_t DraftVersion = 1;
constexpr int DraftHeaderSize = 40;

// A run's own draft is named for its start (UTC) and process; one it keeps
// aside adds a number: yyyyMMdd-HHmmss-zzz-pid[-n].draft. A damaged draft is
// set aside beside itself, never deleted.
constexpr char DraftSuffix[] = ".draft";
constexpr char SetAsideSuffix[] = ".damaged";

// How many drafts of ended runs are kept at least, and for how long at least.
constexpr int KeptRuns = 20;
constexpr int KeptDays = 30;

using Md5Sum = std::array<unsigned char, 16>;
Md5Sum Md5(std::string_view bytes);

// The text's bytes, its length in code points (a CR LF counts as the one
// line break it is) and the header for a body of `length` code units.
std::string DraftBody(std::u16string_view text);
std::int64_t Characters(std::u16string_view text);
std::string DraftHead(std::size_t length, std::int64_t characters, const Md5Sum& md5);
// All three together: the whole file.
std::string DraftBytes(std::u16string_view text);

enum class DraftState { Good, Truncated, Damaged, Newer, Unreadable };

// What is wrong with a draft, for each surface to say in its own words; the
// numbers go with it.
enum class DraftFault { None, ShortHeader, NotDraft, NewerFormat, Nonsense, Truncated, WrongSize, Checksum };

struct HeaderRead {
    DraftState state = DraftState::Damaged;
    DraftFault fault = DraftFault::None;
    std::int64_t length = 0;     // code units
    std::int64_t characters = 0; // code points
    std::uint32_t version = 0;
    std::int64_t fileSize = 0;
    std::int64_t promised = 0; // the size the header promises
    Md5Sum md5{};
};

// Checks a header (the file's first bytes, up to 40) against the file's size;
// the text itself is not read.
HeaderRead ReadDraftHeader(std::string_view head, std::int64_t fileSize);

struct DraftText {
    HeaderRead header;
    std::u16string text;
};

// Checks a whole draft's bytes, its text against the checksum too.
DraftText DecodeDraft(std::string_view bytes);

// `units` code units of UTF-16LE.
std::u16string FromLittleEndian(const char* bytes, std::size_t units);

} // namespace store
