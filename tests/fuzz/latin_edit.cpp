// The Latin mode on arbitrary text. TypeStep: keys typed one by one after
// any text and a space give what converting them whole gives, and a key
// that is no Latin goes in as it is. EditWord: an edit seen through the
// window a caller gives is the edit seen through the whole line; where the
// line reads back as it is written, the edit gives the whole line converted
// from the edited reading; in a line of converted Latin, it is made wherever
// the caret stands outside a syllable with a letter to take.

#include "aksara/convert.h"
#include "aksara/inventory.h"
#include "aksara/typing.h"
#include "aksara/word_edit.h"
#include "fuzz.h"

#include <QList>
#include <optional>

namespace {

using aksara::WordAction;

// What the live step types after `context`.
QString Typed(QString text, QStringView keys) {
    const qsizetype start = text.size();
    for (QChar key : keys) {
        const aksara::Edit edit = aksara::TypeStep(text, key.unicode());
        REQUIRE(edit.remove >= 0 && edit.remove <= text.size() - start);
        text.chop(edit.remove);
        text += edit.insert;
    }
    return text.mid(start);
}

void TypeSteps(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return;
    }
    // An arbitrary key after arbitrary text.
    const std::size_t contextBytes = std::min<std::size_t>(2 * data[0], size - 4);
    const QString context = Utf16(data + 4, contextBytes);
    const char32_t key = char32_t(data[1] | data[2] << 8 | (data[3] % 0x11) << 16);
    const aksara::Edit edit = aksara::TypeStep(context, key);
    REQUIRE(edit.remove >= 0 && edit.remove <= context.size());
    const bool passes = key > 0x7F ? key != 0x0301 && key != 0xE9 && key != 0xC9
                                   : !QChar::isLetterOrNumber(key) && key != u'`';
    REQUIRE(!passes || (edit.remove == 0 && edit.insert == QStringView(QChar::fromUcs4(key))));
    // Latin typed after that text and a space.
    const QString latin = Keyed(data + 4 + contextBytes, size - 4 - contextBytes, true);
    REQUIRE(Typed(context + QLatin1Char(' '), latin) == aksara::ToAksara(latin));
}

struct Line {
    QString text;
    qsizetype caret = 0;
};

std::optional<Line> EditLine(const Line& line, WordAction action, char32_t key, qsizetype reach) {
    const QStringView before = QStringView(line.text).left(line.caret);
    const QStringView after = QStringView(line.text).mid(line.caret);
    const std::optional<aksara::WordEdit> edit = aksara::EditWord(
        before.right(reach), after.left(reach), before.size() <= reach, after.size() <= reach, action, key);
    if (!edit) {
        return std::nullopt;
    }
    // The range replaced may lie either side of the caret, as where a bar closes a number.
    REQUIRE(-edit->from <= std::min(reach, before.size()) && edit->from <= edit->to);
    REQUIRE(edit->to <= std::min(reach, after.size()));
    Line out = line;
    out.text.replace(line.caret + edit->from, edit->to - edit->from, aksara::ToQString(edit->insert));
    out.caret = line.caret + edit->from + edit->caret;
    REQUIRE(out.caret >= 0 && out.caret <= out.text.size());
    return out;
}

// The reading of script up to `at`; a bar that opens a number reads as nothing.
QString ReadingBefore(QStringView script, qsizetype at) {
    QString reading = aksara::ToLatin(script.left(at));
    if (at < script.size() && reading.endsWith(QLatin1Char('|')) &&
        aksara::Is(script[at].unicode(), aksara::Role::Digit)) {
        reading.chop(1);
    }
    return reading;
}

// A combining mark of another script: a letter typed before it would take it
// in the reading of the whole line, not in the word.
bool ForeignMark(const QString& text) {
    for (char32_t c : text.toUcs4()) {
        if (!aksara::InBlock(char16_t(c)) && QChar::combiningClass(c) != 0) {
            return true;
        }
    }
    return false;
}

void EditWords(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return;
    }
    const bool fromLatin = data[0] & 2;
    const WordAction action = WordAction(data[1] % 3);
    const bool latinKey = data[2] < 0xC0;
    const char32_t key = latinKey ? spellings::LatinKeys[data[2] % spellings::LatinKeys.size()]
                                  : char32_t(data[2] << 8 | data[3]);
    Line line;
    line.text = fromLatin ? aksara::ToAksara(Keyed(data + 4, size - 4, true)) : Utf16(data + 4, size - 4);
    line.caret = data[3] % (line.text.size() + 1);

    const std::optional<Line> edited = EditLine(line, action, key, aksara::WordReach);
    const std::optional<Line> seeingAll = EditLine(line, action, key, line.text.size() + 1);
    // A caller need give no more than WordReach either side.
    REQUIRE(edited.has_value() == seeingAll.has_value());
    REQUIRE(!edited || (edited->text == seeingAll->text && edited->caret == seeingAll->caret));
    const QString reading = aksara::ToLatin(line.text);
    if (aksara::ToAksara(reading) != line.text || ForeignMark(line.text)) {
        return; // no reading to edit
    }
    if (fromLatin && (latinKey || action != WordAction::Type) && !line.text.contains(QLatin1Char('\n'))) {
        const qsizetype place = ReadingBefore(line.text, line.caret).size();
        const bool inSyllable =
            line.caret < line.text.size() && aksara::IsMark(line.text[line.caret].unicode());
        const bool expected = !inSyllable && (action == WordAction::Type        ? true
                                              : action == WordAction::Backspace ? place > 0
                                                                                : place < reading.size());
        REQUIRE(seeingAll.has_value() == expected);
    }
    if (!seeingAll) {
        return;
    }
    QString wanted = reading;
    const qsizetype place = ReadingBefore(line.text, line.caret).size();
    if (action == WordAction::Type) {
        wanted.insert(place, QChar(char16_t(key)));
    } else if (action == WordAction::Backspace) {
        wanted.remove(place - 1, 1);
    } else {
        wanted.remove(place, 1);
    }
    // A backtick already in the text stays as it is: only one typed after an
    // e makes it é, where the whole line's conversion would take it in.
    const qsizetype met = action == WordAction::Type        ? place + 1
                          : action == WordAction::Backspace ? place - 1
                                                            : place;
    if (met > 0 && met < wanted.size() && wanted[met] == u'`' &&
        (wanted[met - 1] == u'e' || wanted[met - 1] == u'E')) {
        return;
    }
    REQUIRE(seeingAll->text == aksara::ToAksara(wanted));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0 && (data[0] & 1)) {
        EditWords(data, size);
    } else {
        TypeSteps(data, size);
    }
    return 0;
}
