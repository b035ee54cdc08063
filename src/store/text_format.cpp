/*
 * Turns a file's bytes into UTF-16 and back, and gives an edited text the line breaks its file
 * had. DecodeBytes picks the encoding from the byte order mark and leaves line breaks as they are;
 * EncodeBytes writes the text it is given and changes no break. A text whose breaks were altered
 * in editing therefore goes through WithFileBreaks first. The functions share no state, so the
 * caller holds the encoding and the earlier text between them.
 */
#include "text_format.h"

#include "text_io/utf.h"

#include <algorithm>
#include <array>
#include <vector>

namespace store {

namespace {

// The values index the counts in Usual, so a new kind needs a larger array there and a place in
// its loop.
enum class Break : char { CrLf, Lf, Cr };

// The text with every break as one LF, and what each break was.
std::u16string OneUnitBreaks(std::u16string_view text, std::vector<Break>* kinds) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            Break kind = c == u'\n' ? Break::Lf : Break::Cr;
            // CR LF is taken as a pair before CR can count alone, so kinds[k] stays the kind of
            // the k-th LF in the result: a, CR LF, b, CR gives two LFs, with CrLf and Cr.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                kind = Break::CrLf;
                ++i;
            }
            if (kinds) {
                kinds->push_back(kind);
            }
            out += u'\n';
        } else {
            out += c;
        }
    }
    return out;
}

// The kind a file has most of, the first of them on a tie; LF when it has none.
Break Usual(const std::vector<Break>& kinds) {
    std::array<std::size_t, 3> counts{};
    for (Break kind : kinds) {
        ++counts[std::size_t(kind)];
    }
    Break usual = kinds.empty() ? Break::Lf : kinds.front();
    for (Break kind : {Break::CrLf, Break::Lf, Break::Cr}) {
        // Strictly more, so a kind level with the file's first break does not displace it: one LF,
        // then one CR LF, gives Lf.
        if (counts[std::size_t(kind)] > counts[std::size_t(usual)]) {
            usual = kind;
        }
    }
    return usual;
}

} // namespace

DecodedText DecodeBytes(std::string_view bytes) {
    DecodedText decoded;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    const bool le = size >= 2 && data[0] == 0xFF && data[1] == 0xFE;
    const bool be = size >= 2 && data[0] == 0xFE && data[1] == 0xFF;
    if (le || be) {
        // With the two-byte mark, whole units make an even size; at 5 bytes the half unit is the
        // byte at offset 4.
        if (size % 2 != 0) {
            decoded.refusal = Refusal::HalfUnit;
            decoded.offset = (long long)size - 1;
            return decoded;
        }
        decoded.text.resize((size - 2) / 2);
        for (std::size_t i = 2, o = 0; i < size; i += 2, ++o) {
            decoded.text[o] =
                le ? char16_t(data[i] | data[i + 1] << 8) : char16_t(data[i] << 8 | data[i + 1]);
        }
        decoded.encoding = le ? Encoding::Utf16LE : Encoding::Utf16BE;
        return decoded;
    }
    const std::size_t skip = size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF ? 3 : 0;
    // UTF-8 never gives more UTF-16 units than it has bytes, so this is room enough; the text is
    // cut to the real count below.
    decoded.text.resize(size - skip);
    long long bad = -1;
    const long long units =
        text_io::DecodeUtf8(data + skip, (long long)(size - skip), decoded.text.data(), bad);
    if (bad >= 0) {
        decoded.refusal = Refusal::NotUtf8;
        // `bad` counts from after the mark: EF BB BF 41 FF has bad 1 and offset 4.
        decoded.offset = (long long)skip + bad;
        decoded.text.clear();
        return decoded;
    }
    decoded.text.resize(std::size_t(units));
    decoded.encoding = skip ? Encoding::Utf8Bom : Encoding::Utf8;
    return decoded;
}

std::ptrdiff_t FirstLoneSurrogate(std::u16string_view text) {
    const auto high = [](char16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
    const auto low = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A high unit with its low one is stepped over as a pair, so D83D DE00 DE00 gives 2.
        if (high(text[i]) && i + 1 < text.size() && low(text[i + 1])) {
            ++i;
        } else if (high(text[i]) || low(text[i])) {
            return std::ptrdiff_t(i);
        }
    }
    return -1;
}

std::u16string WithFileBreaks(std::u16string_view text, std::u16string_view was) {
    std::vector<Break> kinds;
    const std::u16string before = OneUnitBreaks(was, &kinds);
    const std::u16string now = OneUnitBreaks(text, nullptr);
    const std::size_t shorter = std::min(before.size(), now.size());
    std::size_t prefix = 0;
    while (prefix < shorter && before[prefix] == now[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    // The suffix may not reach into the prefix, or one break could be counted in both.
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == now[now.size() - 1 - suffix]) {
        ++suffix;
    }
    const auto breaks = [&](std::size_t from, std::size_t to) {
        return std::size_t(
            std::count(now.begin() + std::ptrdiff_t(from), now.begin() + std::ptrdiff_t(to), u'\n'));
    };
    const std::size_t head = breaks(0, prefix);
    const std::size_t all = head + breaks(prefix, now.size());
    const std::size_t tail = breaks(now.size() - suffix, now.size());
    const Break usual = Usual(kinds);
    std::u16string out;
    out.reserve(now.size() + all);
    std::size_t n = 0;
    for (char16_t c : now) {
        if (c != u'\n') {
            out += c;
            continue;
        }
        // From here all - n breaks are left, this one included, so the tail reads kinds from its
        // end. Was a CR LF b LF c, now a LF x LF b LF c: head 1, all 3, tail 1. Break 0 takes
        // kinds[0], CR LF; break 1 is new and takes the usual, CR LF; break 2 takes kinds[2 - 1],
        // LF.
        const Break kind = n < head ? kinds[n] : n >= all - tail ? kinds[kinds.size() - (all - n)] : usual;
        out += kind == Break::CrLf ? u"\r\n" : kind == Break::Lf ? u"\n" : u"\r";
        ++n;
    }
    return out;
}

std::string EncodeBytes(std::u16string_view fileText, Encoding encoding) {
    std::string out;
    switch (encoding) {
    case Encoding::Utf8:
        break;
    case Encoding::Utf8Bom:
        out = "\xEF\xBB\xBF";
        break;
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        const bool le = encoding == Encoding::Utf16LE;
        // Two bytes for the mark and two a unit; a lone surrogate goes out as it is.
        out.resize(2 + 2 * fileText.size());
        out[0] = le ? '\xFF' : '\xFE';
        out[1] = le ? '\xFE' : '\xFF';
        for (std::size_t i = 0; i < fileText.size(); ++i) {
            const char16_t u = fileText[i];
            out[2 + 2 * i] = char(le ? u & 0xFF : u >> 8);
            out[3 + 2 * i] = char(le ? u >> 8 : u & 0xFF);
        }
        return out;
    }
    }
    text_io::AppendUtf8(fileText, out);
    return out;
}

} // namespace store
