/*
 * Turns a sequence of key presses into a letter and the combining mark that goes with it. Between
 * presses it keeps either a mark waiting for its letter or an open Compose, never both. Keys that
 * start or continue a sequence are consumed; the key that ends it is handed back, with the mark if
 * it types a character.
 */
#include "dead_keys.h"

namespace ime {
namespace {

struct MarkRow {
    std::uint32_t key; // a dead keysym, or the character after Compose
    char32_t mark;
};

const MarkRow DeadKeyMarks[] = {
    {0xfe50, U'\u0300'}, // dead_grave
    {0xfe51, U'\u0301'}, // dead_acute
    {0xfe52, U'\u0302'}, // dead_circumflex
    {0xfe53, U'\u0303'}, // dead_tilde
    {0xfe54, U'\u0304'}, // dead_macron
    {0xfe55, U'\u0306'}, // dead_breve
    {0xfe56, U'\u0307'}, // dead_abovedot
    {0xfe57, U'\u0308'}, // dead_diaeresis
    {0xfe58, U'\u030A'}, // dead_abovering
    {0xfe59, U'\u030B'}, // dead_doubleacute
    {0xfe5a, U'\u030C'}, // dead_caron
    {0xfe5b, U'\u0327'}, // dead_cedilla
    {0xfe5c, U'\u0328'}, // dead_ogonek
};

// Compose, then one of these, then the letter.
const MarkRow ComposeMarks[] = {
    {'\'', U'\u0301'}, {U'\u00B4', U'\u0301'}, {'`', U'\u0300'}, {'^', U'\u0302'}, {'~', U'\u0303'},
    {'"', U'\u0308'},  {',', U'\u0327'},       {'-', U'\u0304'}, {'o', U'\u030A'}, {'<', U'\u030C'},
};

const std::uint32_t ComposeKey = 0xff20; // Multi_key

// No row holds a zero mark, so 0 can mean that the key is not in the table.
template <std::size_t N> char32_t MarkOf(const MarkRow (&rows)[N], std::uint32_t key) {
    for (const MarkRow& row : rows) {
        if (row.key == key) {
            return row.mark;
        }
    }
    return 0;
}

} // namespace

DeadStep DeadKeys::Press(std::uint32_t keysym, char32_t character, bool modifier) {
    if (modifier) {
        return {};
    }
    if (const char32_t mark = MarkOf(DeadKeyMarks, keysym)) {
        // A second dead key replaces the waiting mark, and one pressed after Compose ends the
        // Compose.
        mark_ = mark;
        compose_ = false;
        return {true, 0, 0};
    }
    if (keysym == ComposeKey) {
        mark_ = 0;
        compose_ = true;
        return {true, 0, 0};
    }
    if (compose_) {
        compose_ = false;
        // A key with no row here leaves no mark, so it falls through and goes on as itself.
        mark_ = MarkOf(ComposeMarks, character);
        if (mark_ != 0) {
            return {true, 0, 0};
        }
    }
    const char32_t mark = mark_;
    // Cleared before the test, so that a key typing nothing, such as an arrow, also ends the
    // sequence.
    mark_ = 0;
    if (mark == 0 || character == 0) {
        return {};
    }
    return {false, character, mark};
}

} // namespace ime
