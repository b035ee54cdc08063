// Writes what the page needs from the desktop's own tables as JSON: the keys
// in their order with captions and names, and the names of the script's
// characters, so the page's keyboard and status line cannot drift from them.

#include "aksara/inventory.h"
#include "keyboard/key_table.h"

#include <cstdio>
#include <string>

namespace {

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
    bool first = true;
    for (const aksara::Letter& letter : aksara::Inventory) {
        if (letter.name && *letter.name) {
            std::printf("%s  \"%d\": \"%s\"", first ? "" : ",\n", int(letter.code), letter.name);
            first = false;
        }
    }
    for (const keyboard::TKeyDef& key : keyboard::KeyTable) {
        if (!aksara::InBlock(key.codeUnit)) {
            std::printf(",\n  \"%d\": \"%s\"", int(key.codeUnit), key.charName);
        }
    }
    std::printf("\n}}\n");
    return 0;
}
