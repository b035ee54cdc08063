// The input method's typing on arbitrary keys: at every key the preedit is
// the converter's result for the Latin held; a key adds to that Latin, takes
// one letter back, or ends the word by committing exactly the preedit, and
// nothing else. Latin typed without shortcuts reaches the program as the
// converter writes the whole of it. A program's report of the text around
// the caret is read only where it adds up.

#include "ime/composer.h"
#include "aksara/convert.h"
#include "fuzz.h"
#include "ime/surrounding.h"
#include "ime/word_fix.h"

#include <QList>
#include <QStringDecoder>
#include <optional>
#include <string_view>

namespace {

using Kind = ime::Key::Kind;

// Every kind of key, shortcuts and characters of any plane among them.
void AnyKeys(const std::uint8_t* data, std::size_t size) {
    ime::Composer composer;
    for (std::size_t i = 0; i + 3 <= size; i += 3) {
        const ime::Key key{Kind(data[i] % 5),
                           char32_t(data[i + 1] | data[i + 2] << 8 | (data[i] >> 3 & 1) << 16),
                           (data[i] & 0x80) != 0};
        const QString latin = aksara::ToQString(composer.Latin());
        const QString preedit = aksara::ToQString(composer.Preedit());
        const ime::Outcome press = composer.Press(key);
        const QString now = aksara::ToQString(composer.Latin());
        const QString commit = aksara::ToQString(press.commit);
        const bool consumed = press.consumed;
        REQUIRE(aksara::ToQString(composer.Preedit()) == aksara::ToAksara(now));
        const bool added = now.size() == latin.size() + 1 && now.startsWith(latin) &&
                           key.kind == Kind::Character && !key.command &&
                           now.back() == QChar(char16_t(key.character));
        const bool takenBack = now == latin.chopped(latin.isEmpty() ? 0 : 1) && key.kind == Kind::Backspace &&
                               !key.command && !latin.isEmpty();
        const bool ended = now.isEmpty() && commit == preedit;
        const bool untouched = now == latin && commit.isEmpty() && !consumed;
        REQUIRE(added || takenBack || ended || untouched);
        REQUIRE(commit.isEmpty() || ended);
        REQUIRE(!consumed || added || takenBack || key.kind == Kind::Escape);
    }
    const std::u16string preedit = composer.Preedit();
    REQUIRE(composer.Finish() == preedit);
    REQUIRE(composer.Preedit().empty() && composer.Latin().empty());
}

// Latin and Backspace only: the program gets the converter's result.
void Sentence(const std::uint8_t* data, std::size_t size) {
    ime::Composer composer;
    QString sentence, text;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF) {
            if (!composer.Latin().empty()) { // else the program would take its own text back
                REQUIRE(composer.Press({Kind::Backspace, 0, false}).consumed);
                sentence.chop(1);
            }
            continue;
        }
        // Keys as typed, bars aside.
        for (const char16_t c : spellings::Keys[data[i] % (std::size(spellings::Keys) - 1)]) {
            const ime::Outcome outcome = composer.Press({Kind::Character, c, false});
            text += aksara::ToQString(outcome.commit);
            if (!outcome.consumed) {
                text += QChar(c);
            }
            sentence += QChar(c);
        }
    }
    text += aksara::ToQString(composer.Finish());
    REQUIRE(text == aksara::ToAksara(sentence));
}

// A program's report of the text around the caret, any bytes with any caret
// and anchor, and a letter or Backspace that may take a word up from it: a
// report is read only where it adds up, split at the caret's character, and
// a word taken up lies within the text reported.
void Surrounding(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return;
    }
    const std::size_t cursor = data[0] % 64 == 63 ? std::size_t(-1) - data[1] : data[0] % 64;
    const std::size_t anchor = data[2] & 1 ? cursor : data[2] >> 1;
    const std::size_t pick = data[3] % (spellings::LatinKeys.size() + 1);
    const char32_t key = pick == 0 ? 0 : spellings::LatinKeys[pick - 1];
    const std::string_view utf8(reinterpret_cast<const char*>(data + 4), size - 4);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    const std::size_t characters = std::size_t(text.toUcs4().size());
    const std::optional<ime::Surrounding> around = ime::ReadSurrounding(utf8, cursor, anchor);
    REQUIRE(around.has_value() == (!decoder.hasError() && cursor <= characters && anchor <= characters));
    if (!around) {
        return;
    }
    const QString before = aksara::ToQString(around->before);
    REQUIRE(before + aksara::ToQString(around->after) == text);
    REQUIRE(std::size_t(before.toUcs4().size()) == cursor);
    REQUIRE(around->selection == (anchor != cursor));
    if (const std::optional<ime::Reopened> word = ime::ReopenWord(around->before, around->after, key)) {
        REQUIRE(word->remove <= around->before.size() && word->removeAfter <= around->after.size());
        REQUIRE(!word->latin.empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0 && (data[0] & 1)) {
        Sentence(data + 1, size - 1);
    } else if (size > 0 && (data[0] & 2)) {
        Surrounding(data + 1, size - 1);
    } else if (size > 0) {
        AnyKeys(data + 1, size - 1);
    }
    return 0;
}
