#include "convert.h"

#include "lexicon.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace aksara {

namespace {

// What the syllable rules ask of a letter, kept in the token itself, as they
// ask it several times of each.
enum : unsigned char { IsV = 1, IsC = 2, IsM = 4, IsF = 8, Pairs = 16 };

unsigned char FlagsOf(const Unit* unit) {
    return static_cast<unsigned char>((unit->IsVowel() ? IsV : 0) | (unit->IsConsonant() ? IsC : 0) |
                                      (unit->IsConsonant() && unit->medial ? IsM : 0) |
                                      (unit->IsConsonant() && unit->final ? IsF : 0));
}

struct Token {
    enum Kind : unsigned char { End, Letter, Digit, Other } kind = End;
    unsigned char length = 0; // code units of input
    unsigned char flags = 0;
    const Unit* unit = nullptr;

    Token() = default;
    Token(Kind kind, unsigned char length, const Unit* unit)
        : kind(kind)
        , length(length)
        , flags(unit ? FlagsOf(unit) : 0)
        , unit(unit) {}
    Token(const Unit* unit, unsigned char flags, unsigned char length)
        : kind(Letter)
        , length(length)
        , flags(flags)
        , unit(unit) {}

    bool IsVowel() const { return flags & IsV; }
    bool IsConsonant() const { return flags & IsC; }
    bool IsMedial() const { return flags & IsM; }
    bool IsFinal() const { return flags & IsF; }
};

// A letter and the combining marks after it are read as one, composed (NFC):
// e with a combining acute is é, and a letter that keeps a mark is no letter
// of the alphabet and passes through as it came. No letter decomposes into
// more than four code points, so a longer run of marks cannot compose into one.
constexpr std::ptrdiff_t MostMarks = 8;

// A mark that NFC may move or compose: a nonzero combining class. Latin input
// is almost all below U+0300, so that test comes first.
[[gnu::always_inline]] inline bool IsCombiningAt(const char16_t* text, std::ptrdiff_t at,
                                                 std::ptrdiff_t size) {
    const char16_t c = text[at];
    if (c < 0x0300) {
        return false;
    }
    if (IsHighSurrogate(c) && at + 1 < size && IsLowSurrogate(text[at + 1])) {
        return IsCombining(FromPair(c, text[at + 1]));
    }
    return IsCombining(c);
}

[[gnu::noinline]] Token Cluster(const Lexicon& lexicon, const char16_t* text, std::ptrdiff_t at,
                                std::ptrdiff_t size) {
    std::ptrdiff_t end = at + 1;
    while (end < size && end - at <= MostMarks && IsCombiningAt(text, end, size)) {
        end += IsHighSurrogate(text[end]) ? 2 : 1;
    }
    const auto length = static_cast<unsigned char>(std::min(end, size) - at);
    // Composed, the only letter of the alphabet a letter and marks make is é:
    // e or E with one acute (U+0301, or U+0341, which stands for it).
    if (length == 2 && (text[at + 1] == 0x0301 || text[at + 1] == 0x0341) && Fold(text[at]) == u'e') {
        return {Token::Letter, length, lexicon.Of(u'\u00E9')};
    }
    return {Token::Other, length, nullptr};
}

// Every ASCII code unit folded and looked up once, as the lexer asks for one
// per letter of the input.
struct Ascii {
    const Unit* unit[128];
    unsigned char flags[128];
};

const Ascii& AsciiUnits() {
    static const Ascii units = [] {
        Ascii table{};
        for (char16_t c = 0; c < 128; ++c) {
            table.unit[c] = Lexicon::Get().Of(Fold(c));
            table.flags[c] = table.unit[c] ? FlagsOf(table.unit[c]) : 0;
            // Whether a pair may start here, so that most letters skip looking.
            for (char16_t next = 0; next < 128 && table.unit[c]; ++next) {
                if (Lexicon::Get().Of(Fold(c), Fold(next))) {
                    table.flags[c] |= Pairs;
                }
            }
        }
        return table;
    }();
    return units;
}

// Longest match first: a letter pair (ng, ny, kh, sy, eu, e`) before a letter.
[[gnu::always_inline]] inline Token Read(const Lexicon& lexicon, const Ascii& ascii, const char16_t* text,
                                         std::ptrdiff_t at, std::ptrdiff_t size) {
    if (at >= size) {
        return {};
    }
    const char16_t c = text[at];
    const Unit* single = c < 128 ? ascii.unit[c] : lexicon.Of(Fold(c));
    if (!single) {
        if (IsHighSurrogate(c) && at + 1 < size && IsLowSurrogate(text[at + 1])) {
            return {Token::Other, 2, nullptr}; // one character, passed on whole
        }
        return {c >= u'0' && c <= u'9' ? Token::Digit : Token::Other, 1, nullptr};
    }
    if (at + 1 < size) {
        if (IsCombiningAt(text, at + 1, size)) {
            return Cluster(lexicon, text, at, size);
        }
        // A pair whose second letter carries a mark is no pair.
        const bool pairs = c >= 128 || (ascii.flags[c] & Pairs);
        if (const Unit* unit = pairs ? lexicon.Of(Fold(c), Fold(text[at + 1])) : nullptr) {
            if (at + 2 >= size || !IsCombiningAt(text, at + 2, size)) {
                return {Token::Letter, 2, unit};
            }
        }
    }
    return c < 128 ? Token(single, ascii.flags[c], 1) : Token(Token::Letter, 1, single);
}

// Three tokens of lookahead over the input, which is all the syllable rules
// need. A ring, so that moving on copies nothing.
class Lexer {
public:
    Lexer(std::u16string_view text)
        : text_(text.data())
        , size_(text.size()) {
        for (int i = 0; i < 3; ++i) {
            ahead_[i] = Read(lexicon_, ascii_, text_, end_, size_);
            end_ += ahead_[i].length;
        }
    }
    const Token& operator[](int i) const { return ahead_[(head_ + i) & 3]; }
    char16_t Unit0() const { return text_[at_]; }
    std::u16string_view Text0() const { return {text_ + at_, (*this)[0].length}; }
    std::ptrdiff_t At() const { return at_; }
    [[gnu::always_inline]] inline void Advance(int count = 1) {
        while (count-- > 0) {
            at_ += (*this)[0].length;
            const Token next = Read(lexicon_, ascii_, text_, end_, size_);
            end_ += next.length;
            ahead_[(head_ + 3) & 3] = next;
            head_ = (head_ + 1) & 3;
        }
    }

private:
    const Lexicon& lexicon_ = Lexicon::Get();
    const Ascii& ascii_ = AsciiUnits();
    const char16_t* text_;
    std::ptrdiff_t size_;
    std::ptrdiff_t at_ = 0;  // where token 0 starts
    std::ptrdiff_t end_ = 0; // where the next token to read starts
    int head_ = 0;
    Token ahead_[4];
};

// A step of the syllable loop looks at six tokens at most (three for the
// syllable, three for its final), and reading a token at most one unit past
// it: text that comes in pieces is converted up to this far from its end.
constexpr std::ptrdiff_t AksaraReach = 6 * (MostMarks + 2) + 4;
// A reading takes a letter and three signs, or a bar and the digit after it.
constexpr std::ptrdiff_t LatinReach = 8;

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

// What an ASCII code unit is to the word cache: a letter of a word (or the
// backtick of e`), a digit, or something between words: space, punctuation,
// a control, which no token reads across, and next to which a syllable starts
// or ends as at the end of the text.
enum AsciiClass : unsigned char { InWordClass, DigitClass, BetweenClass };
constexpr std::array<unsigned char, 128> AsciiClasses = [] {
    std::array<unsigned char, 128> classes{};
    for (int c = 0; c < 128; ++c) {
        classes[std::size_t(c)] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '`' ? InWordClass
                                  : c >= '0' && c <= '9'                                       ? DigitClass
                                                                                               : BetweenClass;
    }
    return classes;
}();
inline bool InWord(char16_t c) {
    return c < 128 && AsciiClasses[c] == InWordClass;
}
inline bool Between(char16_t c) {
    return c < 128 && AsciiClasses[c] == BetweenClass;
}

// Everyday text is mostly a few hundred words over and over: each is
// converted once, and then copied, as UTF-16 or as UTF-8.
class WordCache {
public:
    static constexpr std::size_t Longest = 12;
    struct Slot {
        std::uint32_t hash = 0;
        unsigned char length = 0; // of the word; 0 for an empty slot
        unsigned char units = 0;
        unsigned char bytes = 0;
        char16_t word[Longest];
        char16_t script[2 * Longest]; // a letter makes two code units at most
        unsigned char utf8[3 * 2 * Longest];
    };
    static constexpr std::uint32_t HashStart = 2166136261u;
    static std::uint32_t Hash(std::uint32_t hash, char16_t c) { return (hash ^ c) * 16777619u; }
    // `wide`: the text goes on for a whole slot's length from the word.
    template <class Convert>
    const Slot& Get(const char16_t* word, std::size_t length, bool wide, std::uint32_t hash,
                    Convert convert) {
        // Two places a word may be kept, so that two frequent words seldom evict each other.
        Slot* const pair = &slots_[((hash ^ (hash >> 15)) % (Slots / 2)) * 2];
        for (Slot* slot = pair; slot < pair + 2; ++slot) {
            if (slot->hash == hash && slot->length == length &&
                (wide ? SameWide(slot->word, word, length) : Same(slot->word, word, length))) {
                return *slot;
            }
        }
        // The newest goes first; the one it moves along goes next.
        pair[1] = pair[0];
        Slot& slot = pair[0];
        std::copy(word, word + length, slot.word);
        Writer put(slot.script);
        convert(std::u16string_view(word, length), put);
        slot.hash = hash;
        slot.length = static_cast<unsigned char>(length);
        slot.units = static_cast<unsigned char>(put.Size());
        slot.bytes = 0;
        for (std::size_t i = 0; i < slot.units; ++i) {
            const char16_t c = slot.script[i];
            if (InBlock(c)) {
                slot.utf8[slot.bytes++] = 0xE1;
                slot.utf8[slot.bytes++] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
                slot.utf8[slot.bytes++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
            } else {
                slot.utf8[slot.bytes++] = static_cast<unsigned char>(c); // a backtick
            }
        }
        return slot;
    }

private:
    static bool Same(const char16_t* a, const char16_t* b, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    }
    // The same as three 64-bit compares, the units past the word masked off.
    static bool SameWide(const char16_t* a, const char16_t* b, std::size_t length) {
        std::uint64_t x[3], y[3];
        std::memcpy(x, a, sizeof x);
        std::memcpy(y, b, sizeof y);
        const std::array<std::uint64_t, 3>& mask = Masks[length];
        return (((x[0] ^ y[0]) & mask[0]) | ((x[1] ^ y[1]) & mask[1]) | ((x[2] ^ y[2]) & mask[2])) == 0;
    }
    static constexpr std::array<std::array<std::uint64_t, 3>, Longest + 1> Masks = [] {
        std::array<std::array<std::uint64_t, 3>, Longest + 1> masks{};
        for (std::size_t length = 0; length <= Longest; ++length) {
            for (std::size_t i = 0; i < length; ++i) {
                masks[length][i / 4] |= std::uint64_t(0xFFFF) << (16 * (i % 4));
            }
        }
        return masks;
    }();
    static constexpr std::size_t Slots = 1024;
    std::array<Slot, Slots> slots_;
};

// The syllable rules, token by token.
template <class Put> std::ptrdiff_t Syllables(std::u16string_view latin, bool last, bool& number, Put& put) {
    Lexer t(latin);
    while (t[0].kind != Token::End && (last || t.At() + AksaraReach <= std::ptrdiff_t(latin.size()))) {
        if (t[0].kind == Token::Other) {
            if (t[0].length == 1) {
                put(t.Unit0());
            } else {
                put(t.Text0());
            }
            t.Advance();
            continue;
        }
        if (t[0].kind == Token::Digit) {
            if (!number) {
                put(Bar);
                number = true;
            }
            put.Script(char16_t(0x1BB0 + (t.Unit0() - u'0')));
            t.Advance();
            if (t[0].kind != Token::Digit) {
                put(Bar);
                number = false;
            }
            continue;
        }
        if (t[0].IsVowel()) {
            put.Script(t[0].unit->vowel);
            t.Advance();
        } else if (t[1].IsMedial() && t[2].IsVowel()) {
            put.Script(t[0].unit->consonant);
            put.Script(t[1].unit->medial);
            put.Optional(t[2].unit->sign);
            t.Advance(3);
        } else if (t[1].IsVowel()) {
            put.Script(t[0].unit->consonant);
            put.Optional(t[1].unit->sign);
            t.Advance(2);
        } else {
            put.Script(t[0].unit->consonant);
            put.Script(Pamaaeh);
            t.Advance();
            continue;
        }
        // A syllable just ended: -ng, -r, -h close it unless they open the next one.
        if (t[0].IsFinal() && !t[1].IsVowel() && !(t[1].IsMedial() && t[2].IsVowel())) {
            put.Script(t[0].unit->final);
            t.Advance();
        }
    }
    return t.At();
}

// Words of ASCII letters between spaces or punctuation come from the cache;
// anything else, up to the next space or punctuation, goes through the
// syllable rules on its own, as what stands beyond cannot change it.
template <class Put> std::ptrdiff_t Convert(std::u16string_view latin, bool last, bool& number, Put& put) {
    const char16_t* text = latin.data();
    const auto size = std::ptrdiff_t(latin.size());
    static thread_local WordCache cache;
    WordCache& words = cache;
    std::ptrdiff_t at = 0;
    while (at < size && (last || at + AksaraReach <= size)) {
        const char16_t c = text[at];
        if (Between(c)) {
            put(c);
            ++at;
            continue;
        }
        std::ptrdiff_t end = at + 1;
        if (InWord(c)) {
            std::uint32_t hash = WordCache::Hash(WordCache::HashStart, c);
            while (end < size && InWord(text[end]) && end - at <= std::ptrdiff_t(WordCache::Longest)) {
                hash = WordCache::Hash(hash, text[end++]);
            }
            const auto length = std::size_t(end - at);
            // A digit after the word starts afresh too.
            if (length <= WordCache::Longest && (end < size ? text[end] < 128 : last)) {
                const WordCache::Slot& slot =
                    words.Get(text + at, length, size - at >= std::ptrdiff_t(WordCache::Longest), hash,
                              [](std::u16string_view word, Writer& into) {
                                  bool none = false;
                                  Syllables(word, true, none, into);
                              });
                put.Copy(slot);
                at = end;
                continue;
            }
        }
        while (end < size && !Between(text[end])) {
            ++end;
        }
        if (end == size) {
            return at + Syllables(latin.substr(std::size_t(at)), last, number, put);
        }
        Syllables(latin.substr(std::size_t(at), std::size_t(end - at)), true, number, put);
        at = end;
    }
    return at;
}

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

std::ptrdiff_t ToAksara(std::u16string_view latin, bool last, bool& number, std::u16string& out) {
    // A digit alone grows most: bar, digit, bar.
    return Into(out, latin.size() * 3, [&](Writer& put) { return Convert(latin, last, number, put); });
}

std::ptrdiff_t ToAksara(std::u16string_view latin, bool last, bool& number, std::string& utf8) {
    // Three bytes for each of the three code units a unit may become.
    Utf8Writer put(utf8, std::ptrdiff_t(latin.size()) * 9);
    return Convert(latin, last, number, put);
}

std::u16string ToAksara(std::u16string_view latin) {
    std::u16string result;
    InPieces(latin, result, [](std::u16string_view piece, bool last, bool& number, Writer& put) {
        return Convert(piece, last, number, put);
    });
    return result;
}

std::size_t ToAksara(std::u16string_view latin, char16_t* room) {
    Writer put(room, 3 * latin.size());
    bool number = false;
    Convert(latin, true, number, put);
    return put.Size();
}

namespace {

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

std::size_t ToLatin(std::u16string_view script, char16_t* room) {
    Writer put(room);
    ReadScript(script, true, put);
    return put.Size();
}

} // namespace aksara
