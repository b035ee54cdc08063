// Writes what the page needs from the desktop's own tables as JSON: the keys
// in their order with captions and names, and the names of the script's
// characters, so the page's keyboard and status line cannot drift from them.

#include "aksara/inventory.h"
#include "keyboard/key_table.h"
#include "keyboard/layout.h"

#include <unicode/uchar.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace {

// The browser knows no character names. Beyond the script, the page names
// what a writer of it meets besides, from ICU at build time; a small table,
// as every name is carried to each visitor.
constexpr std::pair<char32_t, char32_t> OtherNamed[] = {
    {0x000A, 0x000A},                                     // the line break a text area holds
    {0x0020, 0x007E},                                     // Latin letters, digits, punctuation
    {0x00A0, 0x00A0}, {0x00C9, 0x00C9}, {0x00E9, 0x00E9}, // no-break space, É and é of the Latin spelling
    {0x200C, 0x200D}, {0x2013, 0x2014}, {0x2018, 0x2019}, {0x201C, 0x201D},
    {0x2026, 0x2026}, {0x2029, 0x2029}, {0x25CC, 0x25CC},
};

// As the desktop's status line names it: the name, or a label such as
// <control-000A> for a code point that has none.
std::string IcuName(char32_t c) {
    char name[128];
    for (const UCharNameChoice choice : {U_UNICODE_CHAR_NAME, U_EXTENDED_CHAR_NAME}) {
        UErrorCode error = U_ZERO_ERROR;
        const int32_t length = u_charName(UChar32(c), choice, name, sizeof name, &error);
        if (U_SUCCESS(error) && length > 0) {
            return std::string(name, std::size_t(length));
        }
    }
    return {};
}

const char* Style(keyboard::CaptionStyle style) {
    switch (style) {
    case keyboard::CaptionStyle::Glyph:
        return "glyph";
    case keyboard::CaptionStyle::SpacedGlyph:
        return "spaced";
    case keyboard::CaptionStyle::Fixed:
        break;
    }
    return "fixed";
}

} // namespace

int main() {
    std::printf("{\"keys\": [\n");
    for (std::size_t i = 0; i < keyboard::KeyTable.size(); ++i) {
        const keyboard::TKeyDef& key = keyboard::KeyTable[i];
        std::printf("  {\"name\": \"%s\", \"caption\": \"%s\", \"unit\": %d, \"style\": \"%s\", "
                    "\"charName\": \"%s\", \"movesFocus\": %s}%s\n",
                    key.name, key.caption, int(key.codeUnit), Style(key.style), key.charName,
                    key.MovesFocus() ? "true" : "false", i + 1 < keyboard::KeyTable.size() ? "," : "");
    }
    std::printf("],\n\"names\": {\n");
    std::map<int, std::string> names;
    for (const auto& [first, last] : OtherNamed) {
        for (char32_t c = first; c <= last; ++c) {
            names[int(c)] = IcuName(c);
        }
    }
    for (const keyboard::TKeyDef& key : keyboard::KeyTable) {
        names[int(key.codeUnit)] = key.charName;
    }
    for (const aksara::Letter& letter : aksara::Inventory) {
        if (letter.name && *letter.name) {
            names[int(letter.code)] = letter.name;
        }
    }
    bool first = true;
    for (const auto& [code, name] : names) {
        std::string quoted;
        for (const char c : name) {
            if (c == '"' || c == '\\') {
                quoted += '\\';
            }
            quoted += c;
        }
        std::printf("%s  \"%d\": \"%s\"", first ? "" : ",\n", code, quoted.c_str());
        first = false;
    }
    std::printf("\n},\n\"textSizes\": [");
    for (const int pixels : TextSizeSteps) {
        std::printf("%s%d", pixels == TextSizeSteps[0] ? "" : ", ", pixels);
    }
    std::printf("],\n\"designedTextSize\": %d}\n", DesignedTextSize);
    return 0;
}
