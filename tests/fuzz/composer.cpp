// The input method's typing on arbitrary keys: at every key the preedit is
// the converter's result for the Latin held; a key adds to that Latin, takes
// one letter back, or ends the word by committing exactly the preedit, and
// nothing else. Latin typed without shortcuts reaches the program as the
// converter writes the whole of it.

#include "ime/composer.h"
#include "aksara/convert.h"
#include "fuzz.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0 && (data[0] & 1)) {
        Sentence(data + 1, size - 1);
    } else if (size > 0) {
        AnyKeys(data + 1, size - 1);
    }
    return 0;
}
