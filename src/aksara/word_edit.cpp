#include "word_edit.h"

#include "convert.h"
#include "inventory.h"

namespace aksara {

namespace {

// Syllables kept unchanged either side of the edit. A syllable of the batch
// rules is decided by at most six letters from where it starts, and every
// letter of the script stands for at least one of them, so eight letters
// away the edit can no longer change how the text is cut into syllables.
constexpr int Margin = 8;

bool InWord(char16_t c) {
    return InBlock(c) || c == Bar;
}
bool IsDigit(char16_t c) {
    return Is(c, Role::Digit);
}
// A letter or a digit: where a syllable (or a digit) of the script starts.
bool IsBase(char16_t c) {
    return InBlock(c) && !IsMark(c);
}
// Whether the word may be cut just before text[at]: before a letter, which
// starts a syllable whatever stands before it, or between two digits, whose
// number then lends the piece a bar of its own.
bool CutsBefore(QStringView text, qsizetype at) {
    const char16_t c = text[at].unicode();
    return (IsBase(c) && !IsDigit(c)) || (IsDigit(c) && at > 0 && IsDigit(text[at - 1].unicode()));
}

// The reading of script up to `at`, or nothing where `at` stands inside a
// syllable, so that it has no place in the reading. A bar that opens a
// number reads as nothing already before its first digit.
std::optional<qsizetype> ReadingAt(QStringView script, qsizetype at, QStringView reading) {
    if (at < script.size() && IsMark(script[at].unicode())) {
        return std::nullopt;
    }
    QString part;
    if (at > 0 && at < script.size() && script[at - 1] == Bar && IsDigit(script[at].unicode())) {
        part = ToLatin(script.left(at + 1));
        part.chop(1);
    } else {
        part = ToLatin(script.left(at));
    }
    if (!reading.startsWith(part)) {
        return std::nullopt;
    }
    return part.size();
}

// How many code units of the word next to the caret the edit takes in:
// going back through `before`, or on through `after` (`forward`), up to a
// few syllables away. `reach` takes in one character that is not of a word,
// and the word beyond it. Nothing where the word goes on beyond the text given.
std::optional<qsizetype> WordPart(QStringView text, bool forward, bool whole, bool reach) {
    const qsizetype n = text.size();
    int letters = 0;
    for (qsizetype taken = 0; taken < n; ++taken) {
        const char16_t c = text[forward ? taken : n - 1 - taken].unicode();
        if (!InWord(c)) {
            if (!reach || QChar::isSurrogate(c)) {
                return taken;
            }
            reach = false;
        } else if (letters >= Margin && CutsBefore(text, forward ? taken : n - taken)) {
            return taken;
        }
        letters += IsBase(c);
    }
    if (!whole) {
        return std::nullopt;
    }
    return n;
}

// Whether the word's part next to the caret reads as nothing: only bars, or nothing at all.
bool ReadsEmpty(QStringView text, bool forward) {
    const qsizetype n = text.size();
    qsizetype taken = 0;
    while (taken < n && text[forward ? taken : n - 1 - taken] == Bar) {
        ++taken;
    }
    return taken == n || !InWord(text[forward ? taken : n - 1 - taken].unicode());
}

} // namespace

std::optional<WordEdit> EditWord(QStringView before, QStringView after, bool wholeBefore, bool wholeAfter,
                                 WordAction action, char32_t key) {
    if (action == WordAction::Type && (key > 0xFFFF || QChar::isSurrogate(key) || InBlock(char16_t(key)))) {
        return std::nullopt; // not Latin: the key goes in as it is
    }
    // Backspace at a word's start, and Delete at its end, reach over the
    // space or mark next to it and take it back, which joins two words.
    const bool reachBefore = action == WordAction::Backspace && ReadsEmpty(before, false);
    const bool reachAfter = action == WordAction::Delete && ReadsEmpty(after, true);
    const std::optional<qsizetype> taken = WordPart(before, false, wholeBefore, reachBefore);
    const std::optional<qsizetype> end = WordPart(after, true, wholeAfter, reachAfter);
    if (!taken || !end) {
        return std::nullopt; // the word goes on beyond what was given
    }
    const qsizetype start = before.size() - *taken;

    // A number cut in two gets the bar it would have at that end.
    const bool barBefore = start > 0 && start < before.size() && IsDigit(before[start].unicode()) &&
                           IsDigit(before[start - 1].unicode());
    const bool barAfter = *end > 0 && *end < after.size() && IsDigit(after[*end].unicode()) &&
                          IsDigit(after[*end - 1].unicode());
    QString word;
    if (barBefore) {
        word += QChar(Bar);
    }
    word += before.mid(start);
    const qsizetype caret = word.size();
    word += after.left(*end);
    if (barAfter) {
        word += QChar(Bar);
    }

    const QString reading = ToLatin(word);
    if (ToAksara(reading) != word) {
        return std::nullopt; // written otherwise than the rules write it: left as it is
    }
    const std::optional<qsizetype> at = ReadingAt(word, caret, reading);
    if (!at) {
        return std::nullopt;
    }
    QString edited = reading;
    qsizetype editedAt = *at;
    switch (action) {
    case WordAction::Type:
        edited.insert(editedAt++, QChar(char16_t(key)));
        break;
    case WordAction::Backspace:
        if (editedAt == 0) {
            return std::nullopt;
        }
        edited.remove(--editedAt, 1);
        break;
    case WordAction::Delete:
        if (editedAt == edited.size()) {
            return std::nullopt;
        }
        edited.remove(editedAt, 1);
        break;
    }
    if (action == WordAction::Type) {
        // A backtick or an acute after e makes one letter é with it.
        editedAt = ToLatin(ToAksara(QStringView(edited).left(editedAt))).size();
    }
    QString written = ToAksara(edited);
    if (barBefore) {
        if (!written.startsWith(QChar(Bar))) {
            return std::nullopt;
        }
        written.remove(0, 1);
        word.remove(0, 1);
    }
    if (barAfter) {
        if (!written.endsWith(QChar(Bar))) {
            return std::nullopt;
        }
        written.chop(1);
        word.chop(1);
    }

    // The caret goes after the syllable that holds what was typed; after
    // Backspace or Delete, where the letter was taken away. Of two places at
    // one point in the reading, the later, which is after a closing bar; but
    // never between an opening bar and its number.
    const QString writtenReading = ToLatin(written);
    qsizetype newCaret = -1;
    qsizetype best = -1; // the reading before the caret's place so far
    for (qsizetype i = 0; i <= written.size(); ++i) {
        const std::optional<qsizetype> here = ReadingAt(written, i, writtenReading);
        if (!here ||
            (i > 0 && i < written.size() && written[i - 1] == Bar && IsDigit(written[i].unicode()))) {
            continue;
        }
        const bool better = action == WordAction::Type ? *here >= editedAt && (best < 0 || *here <= best)
                                                       : *here <= editedAt && *here >= best;
        if (better) {
            best = *here;
            newCaret = i;
        }
    }
    if (newCaret < 0) {
        newCaret = written.size();
    }

    // Only what changed is replaced, so the text around it keeps its place.
    const qsizetype caretInWord = caret - (barBefore ? 1 : 0);
    qsizetype same = 0;
    while (same < word.size() && same < written.size() && word[same] == written[same]) {
        ++same;
    }
    qsizetype sameEnd = 0;
    while (sameEnd < word.size() - same && sameEnd < written.size() - same &&
           word[word.size() - 1 - sameEnd] == written[written.size() - 1 - sameEnd]) {
        ++sameEnd;
    }
    WordEdit edit;
    edit.from = same - caretInWord;
    edit.to = word.size() - sameEnd - caretInWord;
    edit.insert = written.mid(same, written.size() - sameEnd - same);
    edit.caret = newCaret - same;
    return edit;
}

} // namespace aksara
