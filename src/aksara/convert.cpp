#include "convert.h"

#include "lexicon.h"

namespace aksara {

namespace {

struct Token {
    enum Kind : unsigned char { End, Letter, Digit, Other } kind = End;
    unsigned char length = 0; // code units of input
    const Unit* unit = nullptr;

    bool IsVowel() const { return kind == Letter && unit->IsVowel(); }
    bool IsConsonant() const { return kind == Letter && unit->IsConsonant(); }
    bool IsMedial() const { return IsConsonant() && unit->medial; }
};

// Longest match first: a letter pair (ng, ny, kh, sy, eu, e`) before a letter.
Token Read(const Lexicon& lexicon, const char16_t* text, qsizetype at, qsizetype size) {
    if (at >= size) {
        return {};
    }
    const char16_t c = Fold(text[at]);
    if (at + 1 < size) {
        if (const Unit* unit = lexicon.Of(c, Fold(text[at + 1]))) {
            return {Token::Letter, 2, unit};
        }
    }
    if (const Unit* unit = lexicon.Of(c)) {
        return {Token::Letter, 1, unit};
    }
    if (c >= u'0' && c <= u'9') {
        return {Token::Digit, 1, nullptr};
    }
    return {Token::Other, 1, nullptr};
}

// Three tokens of lookahead over the input, which is all the syllable rules need.
class Lexer {
public:
    Lexer(QStringView text)
        : text_(reinterpret_cast<const char16_t*>(text.data()))
        , size_(text.size()) {
        for (Token& token : ahead_) {
            token = Read(lexicon_, text_, end_, size_);
            end_ += token.length;
        }
    }
    const Token& operator[](int i) const { return ahead_[i]; }
    char16_t Unit0() const { return text_[at_]; }
    void Advance(int count = 1) {
        while (count-- > 0) {
            at_ += ahead_[0].length;
            ahead_[0] = ahead_[1];
            ahead_[1] = ahead_[2];
            ahead_[2] = Read(lexicon_, text_, end_, size_);
            end_ += ahead_[2].length;
        }
    }

private:
    const Lexicon& lexicon_ = Lexicon::Get();
    const char16_t* text_;
    qsizetype size_;
    qsizetype at_ = 0;  // where token 0 starts
    qsizetype end_ = 0; // where the next token to read starts
    Token ahead_[3];
};

class Writer {
public:
    Writer(QString& out, qsizetype capacity)
        : out_(out) {
        out_.resize(capacity);
        data_ = reinterpret_cast<char16_t*>(out_.data());
    }
    ~Writer() { out_.truncate(size_); }
    void operator()(char16_t c) { data_[size_++] = c; }
    // A sign that may be absent (zero), as the vowel sign of a.
    void Optional(char16_t c) {
        if (c) {
            data_[size_++] = c;
        }
    }
    void operator()(QStringView s) {
        for (QChar c : s) {
            data_[size_++] = c.unicode();
        }
    }

private:
    QString& out_;
    char16_t* data_;
    qsizetype size_ = 0;
};

} // namespace

QString ToAksara(QStringView latin) {
    QString result;
    {
        // A digit alone grows most: bar, digit, bar.
        Writer put(result, latin.size() * 3);
        Lexer t(latin);
        while (t[0].kind != Token::End) {
            if (t[0].kind == Token::Other) {
                put(t.Unit0());
                t.Advance();
                continue;
            }
            if (t[0].kind == Token::Digit) {
                put(Bar);
                while (t[0].kind == Token::Digit) {
                    put(char16_t(0x1BB0 + (t.Unit0() - u'0')));
                    t.Advance();
                }
                put(Bar);
                continue;
            }
            if (t[0].IsVowel()) {
                put(t[0].unit->vowel);
                t.Advance();
            } else if (t[1].IsMedial() && t[2].IsVowel()) {
                put(t[0].unit->consonant);
                put(t[1].unit->medial);
                put.Optional(t[2].unit->sign);
                t.Advance(3);
            } else if (t[1].IsVowel()) {
                put(t[0].unit->consonant);
                put.Optional(t[1].unit->sign);
                t.Advance(2);
            } else {
                put(t[0].unit->consonant);
                put(Pamaaeh);
                t.Advance();
                continue;
            }
            // A syllable just ended: -ng, -r, -h close it unless they open the next one.
            if (t[0].IsConsonant() && t[0].unit->final && !t[1].IsVowel() &&
                !(t[1].IsMedial() && t[2].IsVowel())) {
                put(t[0].unit->final);
                t.Advance();
            }
        }
    }
    return result;
}

QString ToLatin(QStringView script) {
    const auto* s = reinterpret_cast<const char16_t*>(script.data());
    const qsizetype n = script.size();
    auto isDigit = [&](qsizetype i) { return i >= 0 && i < n && Is(s[i], Role::Digit); };
    auto is = [&](qsizetype i, Role role) { return i < n && Is(s[i], role); };
    QString result;
    {
        // The longest reading per code unit is three letters (nga, kha, reu).
        Writer put(result, n * 3);
        qsizetype i = 0;
        while (i < n) {
            const char16_t c = s[i];
            const Letter* letter = Find(c);
            if (!letter) {
                if (!(c == Bar && (isDigit(i - 1) || isDigit(i + 1)))) {
                    put(c);
                }
                ++i;
                continue;
            }
            put(ReadingOf(c));
            ++i;
            if (letter->role == Role::Consonant) {
                while (is(i, Role::Medial)) {
                    put(ReadingOf(s[i++]));
                }
                if (is(i, Role::VowelSign)) {
                    put(ReadingOf(s[i++]));
                } else if (is(i, Role::Killer)) {
                    ++i;
                } else if (!is(i, Role::Avagraha)) {
                    put(u'a');
                }
            }
            if (letter->role == Role::Consonant || letter->role == Role::Vowel ||
                letter->role == Role::Syllable) {
                if (is(i, Role::Final)) {
                    put(ReadingOf(s[i++]));
                }
            }
        }
    }
    return result;
}

} // namespace aksara
