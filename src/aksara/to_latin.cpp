#include "convert.h"

#include "inventory.h"
#include "lexicon.h"
#include "writers.h"

#include <algorithm>
#include <string>

namespace aksara {

namespace {

// A reading takes a letter and three signs, or a bar and the digit after it:
// text that comes in pieces is read up to this far from its end.
constexpr std::ptrdiff_t LatinReach = 8;

// Each letter's role and reading, as UTF-16 and as UTF-8, taken from the
// inventory once, as the reading asks for them at every code unit.
struct Readings {
    struct Row {
        Role role;
        unsigned char bytes; // of UTF-8
        unsigned char utf8[4];
        std::u16string_view latin;
    };
    Row rows[LetterCount];
    Readings() {
        for (std::size_t i = 0; i < LetterCount; ++i) {
            Row& row = rows[i];
            row.role = Inventory[i].role;
            row.latin = Inventory[i].latin;
            std::string utf8;
            AppendUtf8(row.latin, utf8);
            row.bytes = static_cast<unsigned char>(utf8.size());
            std::copy(utf8.begin(), utf8.end(), row.utf8);
        }
    }
    const Row* Find(char16_t c) const { return InBlock(c) ? &rows[c - First] : nullptr; }
};

const Readings& ReadingTable() {
    static const Readings readings;
    return readings;
}

// Reads each letter with the signs it can take in place, in their order;
// anything else, a sign out of place among it, is copied as it is.
template <class Put> std::ptrdiff_t ReadScript(std::u16string_view script, bool last, Put& put) {
    const Readings& readings = ReadingTable();
    const char16_t* s = script.data();
    const auto n = std::ptrdiff_t(script.size());
    auto is = [&](std::ptrdiff_t i, Role role) {
        const Readings::Row* row = i < n ? readings.Find(s[i]) : nullptr;
        return row && row->role == role;
    };
    std::ptrdiff_t i = 0;
    while (i < n && (last || i + LatinReach <= n)) {
        const char16_t c = s[i++];
        const Readings::Row* letter = readings.Find(c);
        if (!letter) {
            if (IsHighSurrogate(c) && i < n && IsLowSurrogate(s[i])) {
                put.Pair(c, s[i++]); // a pair stays whole, whatever piece it ends
            } else if (!(c == Bar && is(i, Role::Digit))) {
                // A bar before a digit goes; one after a digit went with the digit.
                put(c);
            }
            continue;
        }
        switch (letter->role) {
        case Role::Consonant:
            put.Reading(*letter);
            if (is(i, Role::Medial)) {
                put.Reading(*readings.Find(s[i++]));
            }
            if (is(i, Role::VowelSign)) {
                put.Reading(*readings.Find(s[i++]));
            } else if (is(i, Role::Killer)) {
                ++i;
                continue; // a silenced letter takes no final
            } else if (!is(i, Role::Avagraha)) {
                put(u'a');
            }
            break;
        case Role::Vowel:
        case Role::Syllable:
            put.Reading(*letter);
            break;
        case Role::Digit:
            put.Reading(*letter);
            if (i < n && s[i] == Bar) {
                ++i;
            }
            continue;
        case Role::Avagraha:
        case Role::FinalLetter:
            put.Reading(*letter);
            continue;
        default:
            put(c); // a sign with nothing it can belong to
            continue;
        }
        if (is(i, Role::Final)) {
            put.Reading(*readings.Find(s[i++]));
        }
    }
    return i;
}

} // namespace

std::ptrdiff_t ToLatin(std::u16string_view script, bool last, std::u16string& out) {
    // The longest reading per code unit is three letters (nga, kha, reu).
    return Into(out, script.size() * 3, [&](Writer& put) { return ReadScript(script, last, put); });
}

std::u16string ToLatin(std::u16string_view script) {
    std::u16string result;
    InPieces(script, result, [](std::u16string_view piece, bool last, bool&, Writer& put) {
        return ReadScript(piece, last, put);
    });
    return result;
}

std::ptrdiff_t ToLatin(std::u16string_view script, bool last, unsigned char* room, std::size_t& written) {
    Utf8Writer put(room);
    const std::ptrdiff_t taken = ReadScript(script, last, put);
    written = put.Size();
    return taken;
}

std::ptrdiff_t ToLatin(std::u16string_view script, bool last, char16_t* room, std::size_t& written) {
    Writer put(room, 3 * script.size());
    const std::ptrdiff_t taken = ReadScript(script, last, put);
    written = put.Size();
    return taken;
}

} // namespace aksara
