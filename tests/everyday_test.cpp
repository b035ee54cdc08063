// What a search finds, what is counted and what the help's examples write,
// on the core alone: no Qt.

#include "aksara/find.h"
#include "aksara/help.h"
#include "text_io/count.h"

#include <gtest/gtest.h>

#include <string>

using aksara::Search;

namespace {

// One search case. The views point at string literals, which last for the whole run, so the table
// owns no text. Positions and lengths are in UTF-16 units: the emoji row expects length 2 for one
// character.
struct FindRow {
    const char* name;
    std::u16string_view query;
    std::u16string_view text;
    // Where the search begins, counted from the start of the text. With "ab ab" and 1, the match
    // at 0 is passed over and the one at 3 is expected, still counted from the start.
    std::size_t from;
    // The first match at `from` or after: where, and how long; npos for none.
    std::size_t position;
    // Measured in the text, not in the query: six typed letters of "kuring" match five units of
    // script. Rows with None hold 0 here, and the test doesn't read it.
    std::size_t length;
};

// A row with this position expects no match at all, so the test compares against it before it
// looks at a match.
constexpr std::size_t None = std::u16string_view::npos;

// clang-format off
const FindRow FindRows[] = {
    {"Latin finds the script it writes", u"kuring", u"abdi \u1B8A\u1BA5\u1B9B\u1BA4\u1B80 teh", 0, 5, 5},
    {"Latin finds itself too, in any case", u"kuring", u"abdi KURING", 0, 5, 6},
    {"the nearer of Latin and script", u"kuring", u"\u1B8A\u1BA5\u1B9B\u1BA4\u1B80 kuring", 1, 6, 6},
    {"script typed finds itself", u"\u1B9B\u1BA4\u1B80", u"\u1B8A\u1BA5\u1B9B\u1BA4\u1B80", 0, 2, 3},
    {"a syllable's end typed finds the word going on", u"kur", u"\u1B8A\u1BA5\u1B9B\u1BA4\u1B80", 0, 0, 3},
    {"a letter that may yet be two", u"kurin", u"\u1B8A\u1BA5\u1B9B\u1BA4\u1B80", 0, 0, 5},
    {"a pamaaeh typed finds the letter with a vowel", u"k", u"\u1B98\u1BA4\u1B8A\u1BA5", 0, 2, 1},
    {"a letter's own a is not another vowel", u"ka", u"\u1B8A\u1BA5 \u1B8A\u1BAA \u1B8A", 0, 6, 1},
    {"nor a medial", u"ka", u"\u1B8A\u1BA2", 0, None, 0},
    {"digits without their bars", u"17", u"|\u1BB1\u1BB7\u1BB2|", 0, 1, 2},
    {"across a line break", u"a\r\nb", u"xa\r\nb", 0, 1, 4},
    {"at the very end", u"\u1B80", u"\u1B8A\u1BA5\u1B9B\u1BA4\u1B80", 0, 4, 1},
    {"after `from`", u"ab", u"ab ab", 1, 3, 2},
    {"none", u"kuring", u"\u1B8A\u1BA5\u1B9B\u1BA4\u1B94\u1BAA", 0, None, 0},
    {"longer than the text", u"kuringan", u"kuring", 0, None, 0},
    {"a pair of surrogates", u"\U0001F600", u"a\U0001F600", 0, 1, 2},
};
// clang-format on

TEST(Search, FindsWhatTheRowSays) {
    for (const FindRow& row : FindRows) {
        SCOPED_TRACE(row.name);
        const std::optional<aksara::Match> match = Search(row.query).After(row.text, row.from);
        // ASSERT ends the whole test at the first row that disagrees, so later rows don't run. It
        // also settles that a match is there exactly when the row gives a position.
        ASSERT_EQ(match.has_value(), row.position != None);
        if (match) {
            EXPECT_EQ(match->position, row.position);
            EXPECT_EQ(match->length, row.length);
        }
    }
}

TEST(Search, BackwardFindsTheLastBefore) {
    // The matches start at 0, 7 and 13, and the text is 19 units long.
    const std::u16string text = u"kuring \u1B8A\u1BA5\u1B9B\u1BA4\u1B80 kuring";
    const Search search(u"kuring");
    const struct {
        // An exclusive bound on where a match starts, not on where it ends: 13 gives the match at
        // 7, not the one at 13, while 1 still gives the match at 0 although it runs on to 6.
        std::size_t before;
        std::size_t position;
    } rows[] = {{text.size(), 13}, {13, 7}, {7, 0}, {1, 0}};
    for (const auto& row : rows) {
        const std::optional<aksara::Match> match = search.Before(text, row.before);
        // Must stop here on failure, as the next line reads through the optional.
        ASSERT_TRUE(match) << row.before;
        EXPECT_EQ(match->position, row.position) << row.before;
    }
    // No match can start before 0, so this is where a backward search runs out.
    EXPECT_FALSE(search.Before(text, 0));
}

TEST(Search, EmptyFindsNothing) {
    // A plain string search would match an empty query at every position; here both directions
    // must give no match.
    const Search search(u"");
    EXPECT_TRUE(search.Empty());
    EXPECT_FALSE(search.After(u"abc", 0));
    EXPECT_FALSE(search.Before(u"abc", 3));
}

TEST(Search, ReplacesLatinAsTypedAndScriptAsScript) {
    const Search search(u"abdi");
    std::size_t count = 0;
    // The script match in the middle counts as a match of "abdi" too, and its replacement comes
    // out in script, while the two Latin ones get "kuring" as typed.
    EXPECT_EQ(search.ReplaceAll(u"abdi \u1B83\u1B98\u1BAA\u1B93\u1BA4 abdi.", u"kuring", count),
              u"kuring \u1B8A\u1BA5\u1B9B\u1BA4\u1B80 kuring.");
    EXPECT_EQ(count, 3u);
    // A replacement that holds its search text is not searched again.
    EXPECT_EQ(Search(u"a").ReplaceAll(u"aXa", u"aa", count), u"aaXaa");
    // The same variable held 3 before this call, so the count is set afresh, not added to.
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(Search(u"zz").ReplaceAll(u"abc", u"q", count), u"abc");
    // Set to 0 even when the text comes back unchanged.
    EXPECT_EQ(count, 0u);
}

struct CountRow {
    const char* name;
    std::u16string_view text;
    // Neither UTF-16 units nor whole syllables: CR LF and a surrogate pair are one each, but a
    // vowel sign or combining mark adds one. "a\r\nb\rc\nd" has 8 units and 7 characters.
    std::size_t characters;
    // Runs parted by white space, less those of punctuation alone: "a — b ..." has four runs and
    // two words.
    std::size_t words;
};

// clang-format off
const CountRow CountRows[] = {
    {"empty", u"", 0, 0},
    {"CR LF is one, and so is a lone CR or LF", u"a\r\nb\rc\nd", 7, 4},
    {"breaks alone", u"\r\n\r\n", 2, 0},
    {"an emoji is one", u"\U0001F600 ok", 4, 2},
    {"a sign counts apart from its letter", u"\u1B8A\u1BA5\u1B9B\u1BA4\u1B80", 5, 1},
    {"a Latin combining mark as well", u"e\u0301", 2, 1},
    {"a comma stays with its word", u"\u1B9E\u1B99\u1BAA\u1B95\u1BA5\u1B9B\u1B9E\u1BA5\u1B94\u1BAA, \u1B83\u1B98\u1BAA\u1B93\u1BA4", 17, 2},
    {"a number between bars is a word", u"tanggal |\u1BB1\u1BB7|", 12, 2},
    {"punctuation alone is no word", u"a \u2014 b ...", 9, 2},
    {"tabs and no-break spaces part words", u"a\tb\u00A0c", 5, 3},
    {"half a pair is one", u"\xD83D", 1, 1},
};
// clang-format on

TEST(Count, CountsAsAPersonDoes) {
    for (const CountRow& row : CountRows) {
        // Puts the row's name into any failure below, since the two numbers alone would not tell
        // which row it was.
        SCOPED_TRACE(row.name);
        const text_io::TextCount count = text_io::Count(row.text);
        EXPECT_EQ(count.characters, row.characters);
        EXPECT_EQ(count.words, row.words);
    }
}

// Every example the help shows writes what the rules say it writes.
TEST(Help, EveryExampleWritesWhatItShows) {
    // Paired with the help's examples by index alone, so an example added, removed or moved there
    // needs the same change here.
    const std::u16string_view expected[] = {
        u"\u1B8A\u1BA6\u1B8F\u1BA5",       // kéju
        u"\u1B8A\u1BA6\u1B8F\u1BA5",       // ke`ju
        u"\u1B8D\u1B9B\u1B94\u1BAA",       // ngaran
        u"\u1B91\u1BA0\u1BA7",             // nyaho
        u"\u1BAE\u1B9E\u1BAA",             // khas
        u"\u1BAF\u1B9B\u1B92\u1BAA",       // syarat
        u"\u1B8A\u1BA1\u1B84",             // kyai
        u"\u1B95\u1BA2\u1B8A\u1BAA",       // prak
        u"\u1B95\u1BA3\u1B8A\u1BAA",       // plak
        u"\u1B8A\u1BA5\u1B9B\u1BA4\u1B80", // kuring
        u"\u1B95\u1B8C\u1BA8\u1B81",       // pager
        u"\u1B84\u1B99\u1B82",             // imah
        u"|\u1BB2\u1BB0\u1BB1\u1BB1|",     // 2011
        u"\u1B8A\u1BAA",                   // ki, Backspace
        u"\u1B8A\u1BA5\u1B9B\u1BA4",       // kuring, Backspace twice: kuri
    };
    // Checked before the loop, which indexes both arrays by the length of this one. A new example
    // without a row fails here instead of going unchecked.
    ASSERT_EQ(std::size(expected), std::size(aksara::HelpExamples));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const aksara::HelpExample& example = aksara::HelpExamples[i];
        // The result is what stands after the typing and the backspaces. A backspace need not take
        // one unit of script: "kuring" writes five, and after two backspaces four are left.
        EXPECT_EQ(aksara::HelpWrites(example), expected[i])
            << std::string(example.typed.begin(), example.typed.end()) << " backspaces "
            << example.backspaces;
    }
}

} // namespace
