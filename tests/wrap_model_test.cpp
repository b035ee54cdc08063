// The wrap model with no Qt: its breaking rules written out by hand, its
// lines against its from-scratch wrap after random edits, widths and fonts,
// what it measures again, and a paragraph of 4 Mi code units.
//
// MEROLIPA_SEED=N replays a run; MEROLIPA_WRAP_ACTIONS=N sets the length of
// the random edits.

#include "document/text_breaks.h"
#include "document/text_buffer.h"
#include "document/wrap_model.h"

#include "seeded_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

using text::Advance;
using text::FontKey;
using text::TextBuffer;
using text::WrapModel;

namespace {

bool High(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool Low(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// A code unit's advance in whole pixels at font 1.
Advance Pixels(char16_t u) {
    if (u == u' ' || u == 0x00A0) {
        return 5;
    }
    if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'|' ||
        u == u'-' || u == u'!') {
        return 10;
    }
    if (u == 0x1B82 || u == 0x1BA1 || u == 0x1BA6 || u == 0x1BA7 || u == 0x1BAA) {
        return 6; // the script's spacing signs
    }
    if (u == 0x1B80 || u == 0x1B81 || (u >= 0x1BA2 && u <= 0x1BA5) || u == 0x1BA8 || u == 0x1BA9 ||
        (u >= 0x1BAB && u <= 0x1BAD) || u == 0x0301 || u == 0x200D) {
        return 0; // the marks above and below
    }
    if (u >= 0x1B83 && u <= 0x1BBF) {
        return 12;
    }
    return High(u) ? 14 : 8;
}

// Fixed widths for the tests; a font scales them. With `kerning`, a piece
// measured whole is a little narrower for each two letters in it, as
// shaping tightens a word: what is measured whole then matters.
class FixedWidths : public text::Measurer {
public:
    explicit FixedWidths(bool kerning = false)
        : kerning_(kerning) {}
    void Measure(FontKey font, std::u16string_view piece, std::vector<Advance>& x) override {
        ++calls;
        x.assign(piece.size() + 1, 0);
        Advance at = 0;
        for (std::size_t i = 0; i < piece.size(); ++i) {
            x[i] = at;
            if (!(Low(piece[i]) && i > 0 && High(piece[i - 1]))) {
                at += Pixels(piece[i]) * 64 * Advance(font + 1) / 2;
            }
            if (kerning_ && i > 0 && piece[i] >= u'a' && piece[i] <= u'z' && piece[i - 1] >= u'a' &&
                piece[i - 1] <= u'z') {
                at -= 2 * 64;
            }
        }
        x[piece.size()] = at;
    }
    std::size_t calls = 0;

private:
    bool kerning_;
};

// One paragraph wrapped by the model in a buffer of its own.
std::vector<std::size_t> ModelStarts(const std::u16string& paragraph, Advance pixels) {
    FixedWidths widths;
    TextBuffer buffer;
    buffer.Begin({}).Insert(0, paragraph);
    WrapModel model(widths);
    model.SetFont(1);
    model.SetWidth(pixels * 64);
    model.Update(buffer);
    model.Wrap(buffer, std::size_t(-1));
    return model.LineStarts(0);
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

template <class F> double Timed(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return Milliseconds(std::chrono::steady_clock::now() - start);
}

// Where every paragraph's lines start, from scratch.
std::string Disagreement(const TextBuffer& buffer, const WrapModel& model, FixedWidths& widths, FontKey font,
                         bool whole) {
    if (model.ParagraphCount() != buffer.ParagraphCount()) {
        return "the model has " + std::to_string(model.ParagraphCount()) + " paragraphs, the text " +
               std::to_string(buffer.ParagraphCount());
    }
    std::size_t lines = 0;
    for (std::size_t k = 0; k < buffer.ParagraphCount(); ++k) {
        const std::u16string paragraph = buffer.Read(buffer.ParagraphStart(k), buffer.ParagraphContentEnd(k));
        const std::vector<std::size_t> expected = text::WrapParagraph(paragraph, model.Width(), font, widths);
        const std::vector<std::size_t>& starts = model.LineStarts(k);
        if (whole && !model.Wrapped(k)) {
            return "paragraph " + std::to_string(k) + " is not wrapped";
        }
        const bool agree = model.Wrapped(k) ? starts == expected
                                            : starts.size() <= expected.size() &&
                                                  std::equal(starts.begin(), starts.end(), expected.begin());
        if (!agree) {
            std::size_t i = 0;
            while (i < starts.size() && i < expected.size() && starts[i] == expected[i]) {
                ++i;
            }
            return "paragraph " + std::to_string(k) + " of " + std::to_string(paragraph.size()) +
                   " units: line " + std::to_string(i) + " starts at " +
                   (i < starts.size() ? std::to_string(starts[i]) : "none") + ", from scratch at " +
                   (i < expected.size() ? std::to_string(expected[i]) : "none") +
                   (paragraph.size() <= 80 ? ": " + Hex(paragraph) : std::string());
        }
        lines += model.Lines(k);
    }
    if (lines != model.LineCount()) {
        return "the line count is not the sum of the paragraphs'";
    }
    return {};
}

} // namespace

// Where one character as a person sees it ends: the script's signs stay
// with the letter before them, a pair and CR LF are one.
TEST(TextBreaks, ClustersKeepSignsWithTheirLetter) {
    struct Row {
        const char* name;
        std::u16string text;
        std::vector<std::size_t> ends;
    };
    const Row rows[] = {
        {"vowel sign", u"ᮊᮤ", {2}},
        {"medial, vowel and final", u"ᮊᮢᮩᮀ", {4}},
        {"pamaaeh ends its cluster's letter only", u"ᮊ᮪ᮊ", {2, 3}},
        {"final on a vowel", u"ᮃᮀ", {2}},
        {"panaelaeng, drawn before, stored after", u"ᮊᮦᮕ", {2, 3}},
        {"a sign with no letter", u"ᮤᮊ", {1, 2}},
        {"a sign after a space", u" ᮤ", {2}},
        {"combining acute", u"a\u0301b", {2, 3}},
        {"zero-width joiner", u"a\u200Db", {2, 3}},
        {"CR LF", u"\r\n", {2}},
        {"LF CR", u"\n\r", {1, 2}},
        {"after a control", u"\u0001\u0301", {1, 2}},
        {"pair", u"\xD83D\xDE00x", {2, 3}},
        {"lone halves", u"\xDE00\xD83Dx", {1, 2, 3}},
        {"emoji joined by ZWJ", u"\U0001F468\u200D\U0001F469x", {5, 6}},
        {"ZWJ after a letter joins no emoji", u"a\u200D\U0001F469", {2, 4}},
        {"emoji with skin tone, then joined", u"\U0001F468\U0001F3FB\u200D\U0001F469", {7}},
        {"flags in pairs", u"\U0001F1EE\U0001F1E9\U0001F1EE\U0001F1E9\U0001F1EE", {4, 8, 10}},
    };
    for (const Row& row : rows) {
        std::vector<std::size_t> ends;
        for (std::size_t at = 0; at < row.text.size(); at = text::NextCluster(row.text, at)) {
            ends.push_back(text::NextCluster(row.text, at));
        }
        EXPECT_EQ(ends, row.ends) << row.name;
        std::size_t start = 0;
        for (std::size_t end : row.ends) {
            for (std::size_t at = start; at < end; ++at) {
                EXPECT_EQ(text::ClusterStart(row.text, at), start) << row.name << " at " << at;
            }
            start = end;
        }
    }
}

// Qt's wrap of the text area for ordinary text: after spaces, which hang at
// a line's end, after a hyphen, and inside a word wider than a line between
// clusters; and what a writer of the script expects besides.
TEST(WrapModel, BreaksWhereAWriterExpects) {
    struct Row {
        const char* name;
        std::u16string text;
        Advance width; // pixels: letters 10, spaces 5, the script's letters 12
        std::vector<std::size_t> starts;
    };
    const Row rows[] = {
        {"after a space", u"aaa bbb ccc", 75, {0, 8}},
        {"spaces hang at the end", u"aaaa    bb", 40, {0, 8}},
        {"a word wider than a line", u"aaaaaaaaaa", 35, {0, 3, 6, 9}},
        {"a long word starts a line, then breaks", u"aa bbbbbbb", 40, {0, 3, 7}},
        {"a cluster wider than the line is one", u"aaa", 5, {0, 1, 2}},
        {"signs stay with their letter", u"ᮊᮤᮊᮤᮊᮤ", 15, {0, 2, 4}},
        {"pamaaeh stays with its letter", u"ᮊ᮪ᮊ", 20, {0, 2}},
        {"after a hyphen", u"abah-abah", 60, {0, 5}},
        {"not after a hyphen before a digit", u"aa-12345", 40, {0, 4}},
        {"a number keeps its bars", u"aa |᮱᮷|", 40, {0, 3, 6}},
        {"no break at a no-break space", u"aa\u00A0bb cc", 40, {0, 4}},
        {"closing punctuation stays", u"aa bb !", 55, {0, 3}},
        {"a pair is never split", u"\xD83D\xDE00\xD83D\xDE00\xD83D\xDE00", 13, {0, 2, 4}},
        {"a mark is not parted from its space", u"aa \u0301bb", 25, {0, 4}},
        {"words of the script", u"ᮊᮥᮙᮔ᮪ ᮃᮘᮂ-ᮃᮘᮂ ᮞᮥᮔ᮪ᮓ", 70, {0, 6, 14}},
        {"empty", u"", 40, {0}},
    };
    for (const Row& row : rows) {
        FixedWidths widths;
        EXPECT_EQ(text::WrapParagraph(row.text, row.width * 64, 1, widths), row.starts) << row.name;
        EXPECT_EQ(ModelStarts(row.text, row.width), row.starts) << row.name;
    }
}

// Every line's content fits the width, spaces at its end apart, unless it
// is a single cluster.
TEST(WrapModel, EveryLineFits) {
    std::mt19937_64 rng(Seed());
    const std::u16string parts[] = {u"a", u"ka", u"ᮊ",     u"ᮤ",  u"᮪",      u"ᮂ",
                                    u" ", u"  ", u"-",     u"1", u"\u00A0", u"\xD83D\xDE00",
                                    u"|", u"!",  u"\u0301"};
    FixedWidths widths;
    for (int round = 0; round < 300; ++round) {
        std::u16string paragraph;
        const int length = int(rng() % 400);
        for (int i = 0; i < length; ++i) {
            paragraph += parts[rng() % std::size(parts)];
        }
        const Advance width = Advance(5 + rng() % 200) * 64;
        const std::vector<std::size_t> starts = text::WrapParagraph(paragraph, width, 1, widths);
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const std::size_t from = starts[i];
            std::size_t end = i + 1 < starts.size() ? starts[i + 1] : paragraph.size();
            while (end > from && text::IsHangingSpace(paragraph, end - 1)) {
                --end;
            }
            std::vector<Advance> x;
            widths.Measure(1, std::u16string_view(paragraph).substr(from, end - from), x);
            const bool oneCluster = text::NextCluster(paragraph, from) >= end;
            ASSERT_TRUE(x.back() <= width || oneCluster) << "round " << round << ": line " << i << " is "
                                                         << x.back() / 64 << " px wide at " << width / 64;
        }
    }
}

// Random edits, undo and redo, widths and fonts: after each, what the model
// has settled is the from-scratch wrap, and once idle it is all of it.
TEST(WrapModel, AgreesWithItsOracleAfterRandomEdits) {
    const std::uint64_t seed = Seed();
    std::mt19937_64 rng(seed);
    const char* given = std::getenv("MEROLIPA_WRAP_ACTIONS");
    const long actions = given ? std::atol(given) : 4000;
    const std::u16string parts[] = {u"a",
                                    u"kata",
                                    u"ᮊ",
                                    u"ᮤ",
                                    u"᮪",
                                    u"ᮂ",
                                    u"ᮞᮥᮔ᮪ᮓ",
                                    u" ",
                                    u" ",
                                    u"-",
                                    u"1",
                                    u"|",
                                    u"\r\n",
                                    u"\n",
                                    u"\r",
                                    u"\u2028",
                                    u"\u2029",
                                    u"\u00A0",
                                    u"\xD83D\xDE00",
                                    u"\xD800",
                                    u"\uFDD0",
                                    u"!",
                                    u"\u0301",
                                    u"\t"};
    FixedWidths widths(true);
    TextBuffer buffer;
    WrapModel model(widths, rng() % 2 ? 64 : 16384);
    FontKey font = 1;
    model.SetFont(font);
    model.SetWidth(100 * 64);
    for (long n = 1; n <= actions; ++n) {
        const int roll = int(rng() % 100);
        const std::size_t length = buffer.Length();
        std::string what;
        if (roll < 40) {
            std::u16string insert;
            const int count = 1 + int(rng() % (rng() % 10 == 0 ? 400 : 4));
            const bool words = rng() % 2;
            for (int i = 0; i < count; ++i) {
                const std::u16string& part = parts[rng() % std::size(parts)];
                if (words || part[0] != u' ') {
                    insert += part;
                }
            }
            const std::size_t at = length ? rng() % (length + 1) : 0;
            buffer.Begin({}).Insert(at, insert);
            what = "insert " + std::to_string(insert.size()) + " at " + std::to_string(at);
        } else if (roll < 65 && length > 0) {
            const std::size_t from = rng() % length;
            const std::size_t to = std::min(length, from + 1 + rng() % (length > 20000 ? 10000 : 20));
            buffer.Begin({}).Remove(from, to);
            what = "remove " + std::to_string(from) + "-" + std::to_string(to);
        } else if (roll < 78) {
            buffer.Undo();
            what = "undo";
        } else if (roll < 86) {
            buffer.Redo();
            what = "redo";
        } else if (roll < 94) {
            model.SetWidth(Advance(3 + rng() % 400) * 64);
            what = "width " + std::to_string(model.Width() / 64);
        } else {
            font = 1 + rng() % 3;
            model.SetFont(font);
            what = "font " + std::to_string(font);
        }
        if (rng() % 3 == 0) {
            continue; // a view may read several edits at once
        }
        model.Update(buffer, rng() % 3 == 0 ? 64 : std::size_t(1) << 16);
        if (rng() % 4 == 0) {
            model.Wrap(buffer, rng() % 2000);
        }
        if (rng() % 4 == 0) {
            // What a view shows is wrapped first, as far as it shows.
            const std::size_t k = rng() % buffer.ParagraphCount();
            const std::size_t upTo = rng() % (buffer.ParagraphContentEnd(k) - buffer.ParagraphStart(k) + 1);
            model.WrapUpTo(buffer, k, upTo);
            ASSERT_TRUE(model.Wrapped(k) || model.LineStarts(k).back() > upTo)
                << "seed " << seed << ", after action " << n << ": paragraph " << k << " not wrapped up to "
                << upTo;
        }
        const bool idle = rng() % 3 == 0;
        if (idle) {
            model.Wrap(buffer, std::size_t(-1));
        }
        const std::string problem = Disagreement(buffer, model, widths, font, idle);
        ASSERT_TRUE(problem.empty()) << "seed " << seed << ", after action " << n << " (" << what
                                     << "): " << problem;
    }
}

// So many edits unread that the buffer's record no longer reaches back:
// the model reads the whole text again.
TEST(WrapModel, ReadsAllAfterTooManyEdits) {
    FixedWidths widths;
    TextBuffer buffer;
    WrapModel model(widths);
    model.SetFont(1);
    model.SetWidth(60 * 64);
    buffer.Begin({}).Insert(0, u"kata ᮊᮥᮙᮔ᮪ kata\r\nkata");
    model.Update(buffer);
    for (int i = 0; i < 10000; ++i) {
        buffer.Begin({}).Insert(std::size_t(i * 7) % buffer.Length(), i % 500 == 0 ? u"\n" : u"ᮊ ");
    }
    model.Update(buffer);
    model.Wrap(buffer, std::size_t(-1));
    EXPECT_EQ(Disagreement(buffer, model, widths, 1, true), "");
}

// A new width wraps from the advances cached, and so does a font that comes
// back; the cache keeps to its size.
TEST(WrapModel, WidthAndFontChangesMeasureNothingAgain) {
    std::u16string text;
    const std::u16string words[] = {u"ᮊᮥᮙᮔ᮪", u"ᮃᮘᮂ-ᮃᮘᮂ", u"kata", u"ᮞᮥᮔ᮪ᮓ", u"|᮱᮷|"};
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        text += words[rng() % std::size(words)];
        text += i % 300 == 299 ? u"\r\n" : u" ";
    }
    FixedWidths widths(true);
    TextBuffer buffer;
    buffer.Begin({}).Insert(0, text);
    WrapModel model(widths);
    model.SetFont(1);
    model.SetWidth(300 * 64);
    model.Update(buffer);
    model.Wrap(buffer, std::size_t(-1));
    const std::size_t measured = widths.calls;
    EXPECT_GT(measured, 0u);
    for (Advance width : {120, 301, 7, 2000}) {
        model.SetWidth(width * 64);
        model.Wrap(buffer, std::size_t(-1));
        EXPECT_EQ(widths.calls, measured) << "at " << width << " px";
        EXPECT_EQ(Disagreement(buffer, model, widths, 1, true), "");
        widths.calls = measured; // the oracle measures on its own
    }
    model.SetFont(2);
    model.Wrap(buffer, std::size_t(-1));
    EXPECT_GT(widths.calls, measured);
    const std::size_t both = widths.calls;
    model.SetFont(1);
    model.Wrap(buffer, std::size_t(-1));
    EXPECT_EQ(widths.calls, both);
    EXPECT_EQ(Disagreement(buffer, model, widths, 1, true), "");

    FixedWidths small;
    WrapModel capped(small, 3);
    capped.SetFont(1);
    capped.SetWidth(300 * 64);
    capped.Update(buffer);
    capped.Wrap(buffer, std::size_t(-1));
    EXPECT_LE(capped.Cache().Size(), 3u);
    EXPECT_EQ(Disagreement(buffer, capped, small, 1, true), "");
}

// One paragraph of 4 Mi code units, with spaces and without: wrapped whole,
// an edit wraps a few lines and stops where they meet the old ones, a paste
// leaves the rest to idle slices with an estimate meanwhile.
TEST(WrapModel, ParagraphOfFourMebiUnits) {
    constexpr std::size_t Units = 4 << 20;
    std::mt19937_64 rng(11);
    const std::u16string syllables[] = {u"ᮊ", u"ᮞᮥ", u"ᮔ᮪", u"ᮓ", u"ᮙᮤ", u"ᮛᮨ", u"ᮃ", u"ᮘᮂ", u"ᮜᮩᮀ", u"ᮌᮢ"};
    // Words of a vocabulary, as a writer's text repeats them.
    std::vector<std::u16string> vocabulary(400);
    for (std::u16string& word : vocabulary) {
        for (std::size_t n = 1 + rng() % 4; n > 0; --n) {
            word += syllables[rng() % std::size(syllables)];
        }
    }
    for (const bool spaces : {true, false}) {
        std::u16string text;
        while (text.size() < Units) {
            if (spaces) {
                text += vocabulary[rng() % vocabulary.size()];
                text += rng() % 10 == 0 ? u"- " : u" ";
            } else {
                text += syllables[rng() % std::size(syllables)];
            }
        }
        text.resize(text::ClusterStart(text, Units));
        const char* kind = spaces ? "with spaces" : "without spaces";
        FixedWidths widths(true);
        TextBuffer buffer;
        buffer.Begin({}).Insert(0, text);
        WrapModel model(widths);
        model.SetFont(1);
        model.SetWidth(500 * 64);
        model.Update(buffer, 0);
        const double whole = Timed([&] { model.Wrap(buffer, std::size_t(-1)); });
        const std::size_t shaped = widths.calls;
        std::vector<std::size_t> expected;
        const double oracle = Timed([&] { expected = text::WrapParagraph(text, 500 * 64, 1, widths); });
        ASSERT_EQ(model.LineStarts(0), expected) << kind;
        model.SetWidth(333 * 64);
        const std::size_t measured = widths.calls;
        const double narrower = Timed([&] { model.Wrap(buffer, std::size_t(-1)); });
        EXPECT_EQ(widths.calls, measured) << kind;
        std::printf("%zu units %s, %zu lines: wrapped in %.1f ms, again at a new width in %.1f ms, from "
                    "scratch in %.1f ms; %zu pieces measured\n",
                    text.size(), kind, expected.size(), whole, narrower, oracle, shaped);
        std::fflush(stdout);

        // Edits at the start, the middle and the end: each wraps a few lines.
        struct Edit {
            std::size_t at;
            std::size_t removed;
            std::u16string insert;
        };
        const Edit edits[] = {
            {10, 0, u"ᮊ"}, {Units / 2, 0, u" "}, {Units / 2 + 7, 3, u""}, {Units - 40, 0, u"ᮙᮤ ᮃ"}};
        for (const Edit& edit : edits) {
            const std::size_t at = text::ClusterStart(text, edit.at);
            buffer.Begin({}).Replace(at, at + edit.removed, edit.insert);
            text.replace(at, edit.removed, edit.insert);
            model.TakeWrapped();
            const double ms = Timed([&] { model.Update(buffer); });
            const std::size_t wrapped = model.TakeWrapped();
            // Lines broken between clusters meet the old ones later than at spaces.
            EXPECT_LT(wrapped, spaces ? 2000u : 20000u) << kind << ", an edit at " << at;
            EXPECT_TRUE(model.Wrapped(0)) << kind;
            EXPECT_EQ(model.LineStarts(0), text::WrapParagraph(text, 333 * 64, 1, widths))
                << kind << ", an edit at " << at;
            std::printf("  an edit at %zu wrapped %zu units in %.3f ms\n", at, wrapped, ms);
            std::fflush(stdout);
        }
        buffer.Undo();
        model.Update(buffer);
        buffer.Redo();
        model.Update(buffer);
        EXPECT_LT(model.TakeWrapped(), 4000u) << kind;
        EXPECT_EQ(model.LineStarts(0), text::WrapParagraph(text, 333 * 64, 1, widths)) << kind;

        // A paste of it all into an empty text: a first part now, the rest in
        // slices, an estimate of the lines meanwhile.
        TextBuffer pasted;
        WrapModel sliced(widths);
        sliced.SetFont(1);
        sliced.SetWidth(333 * 64);
        pasted.Begin({}).Insert(0, text);
        sliced.Update(pasted, 1 << 16);
        EXPECT_TRUE(sliced.Waiting());
        const std::size_t estimate = sliced.LineCount();
        double longest = 0;
        int slices = 0;
        while (sliced.Waiting()) {
            longest = std::max(longest, Timed([&] { sliced.WrapFor(pasted, std::chrono::milliseconds(3)); }));
            ++slices;
        }
        EXPECT_GT(slices, 1);
        EXPECT_EQ(sliced.LineStarts(0), model.LineStarts(0)) << kind;
        const double ratio = double(estimate) / double(sliced.LineCount());
        EXPECT_GT(ratio, 0.7) << kind;
        EXPECT_LT(ratio, 1.4) << kind;
        std::printf("  pasted: %zu lines estimated, %zu counted; %d slices, the longest %.2f ms\n", estimate,
                    sliced.LineCount(), slices, longest);
    }
}
