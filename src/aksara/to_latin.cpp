#include "convert.h"

#include "inventory.h"
#include "lexicon.h"
#include "writers.h"

namespace aksara {

namespace {

// A reading takes a letter and three signs, or a bar and the digit after it:
// text that comes in pieces is read up to this far from its end.
constexpr std::ptrdiff_t LatinReach = 8;

// Reads each letter with the signs it can take in place, in their order;
// anything else, a sign out of place among it, is copied as it is.
template <class Put> std::ptrdiff_t ReadScript(std::u16string_view script, bool last, Put& put) {
    const char16_t* s = script.data();
    const auto n = std::ptrdiff_t(script.size());
    auto is = [&](std::ptrdiff_t i, Role role) { return i < n && Is(s[i], role); };
    std::ptrdiff_t i = 0;
    while (i < n && (last || i + LatinReach <= n)) {
        const char16_t c = s[i++];
        const Letter* letter = Find(c);
        if (!letter) {
            // A bar before a digit goes; one after a digit went with the digit.
            if (!(c == Bar && is(i, Role::Digit))) {
                put(c);
            }
            if (IsHighSurrogate(c) && i < n && IsLowSurrogate(s[i])) {
                put(s[i++]); // a pair stays whole, whatever piece it ends
            }
            continue;
        }
        switch (letter->role) {
        case Role::Consonant:
            put(ReadingOf(c));
            if (is(i, Role::Medial)) {
                put(ReadingOf(s[i++]));
            }
            if (is(i, Role::VowelSign)) {
                put(ReadingOf(s[i++]));
            } else if (is(i, Role::Killer)) {
                ++i;
                continue; // a silenced letter takes no final
            } else if (!is(i, Role::Avagraha)) {
                put(u'a');
            }
            break;
        case Role::Vowel:
        case Role::Syllable:
            put(ReadingOf(c));
            break;
        case Role::Digit:
            put(ReadingOf(c));
            if (i < n && s[i] == Bar) {
                ++i;
            }
            continue;
        case Role::Avagraha:
        case Role::FinalLetter:
            put(ReadingOf(c));
            continue;
        default:
            put(c); // a sign with nothing it can belong to
            continue;
        }
        if (is(i, Role::Final)) {
            put(ReadingOf(s[i++]));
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

std::ptrdiff_t ToLatin(std::u16string_view script, bool last, char16_t* room, std::size_t& written) {
    Writer put(room);
    const std::ptrdiff_t taken = ReadScript(script, last, put);
    written = put.Size();
    return taken;
}

} // namespace aksara
