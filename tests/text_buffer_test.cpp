// The text buffer with no Qt: every code unit kept, its paragraph index, and
// its undo history against a plain std::u16string with a history of whole
// texts, under long runs of a writer's actions.
//
// MEROLIPA_SEED=N replays a run; MEROLIPA_ACTIONS=N sets its length.

#include "aksara/typing.h"
#include "document/text_breaks.h"
#include "document/text_buffer.h"

#include "seeded_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>

using text::Run;
using text::Selection;
using text::TextBuffer;

namespace {

// Paragraph starts found the slow way.
std::vector<std::size_t> Starts(const std::u16string& s) {
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 1; i <= s.size(); ++i) {
        if (text::StartsParagraph(s, i)) {
            starts.push_back(i);
        }
    }
    return starts;
}

std::vector<std::size_t> Starts(const TextBuffer& buffer) {
    std::vector<std::size_t> starts;
    for (std::size_t k = 0; k < buffer.ParagraphCount(); ++k) {
        starts.push_back(buffer.ParagraphStart(k));
    }
    return starts;
}

long Actions(long otherwise) {
    const char* given = std::getenv("MEROLIPA_ACTIONS");
    return given ? std::atol(given) : otherwise;
}

} // namespace

// Every code unit a person can make comes back as it went in, and the
// paragraphs end where a break ends: CR LF is one, a lone CR or LF one each.
TEST(TextBuffer, KeepsEveryCodeUnitAndFindsParagraphs) {
    struct Row {
        const char* name;
        std::u16string text;
        std::vector<std::size_t> starts;
    };
    const Row rows[] = {
        {"CR LF", u"a\r\nb", {0, 3}},
        {"lone CR", u"a\rb", {0, 2}},
        {"lone LF", u"a\nb", {0, 2}},
        {"LF CR", u"\n\r", {0, 1, 2}},
        {"CR CR LF", u"\r\r\n", {0, 1, 3}},
        {"line separator", u"x\u2028y", {0, 2}},
        {"paragraph separator", u"\u2029", {0, 1}},
        {"noncharacter", u"a\uFDD0\uFDD1b", {0}},
        {"NUL and NBSP", std::u16string(u"a\0\u00A0b", 4), {0}},
        {"lone surrogates", u"\xD800x\xDC00", {0}},
        {"pair", u"\xD83D\xDE00", {0}},
        {"final break", u"ᮊ\r\n", {0, 3}},
    };
    for (const Row& row : rows) {
        TextBuffer buffer;
        // In two pieces, so the split of the buffer lies inside the text.
        buffer.Begin({}).Insert(0, row.text.substr(row.text.size() / 2));
        buffer.Begin({}).Insert(0, row.text.substr(0, row.text.size() / 2));
        EXPECT_EQ(buffer.Text(), row.text) << row.name;
        EXPECT_EQ(buffer.View(0, buffer.Length()), row.text) << row.name;
        EXPECT_EQ(Starts(buffer), row.starts) << row.name;
    }
}

// A CR and an LF that come to meet are one break, and parted are two.
TEST(TextBuffer, BreaksJoinAndPartAtEdits) {
    struct Row {
        const char* name;
        std::u16string text;
        std::size_t from;
        std::size_t to;
        std::u16string insert;
        std::vector<std::size_t> starts;
    };
    const Row rows[] = {
        {"LF after CR", u"a\rb", 2, 2, u"\n", {0, 3}},
        {"CR before LF", u"a\nb", 1, 1, u"\r", {0, 3}},
        {"between CR and LF", u"a\r\nb", 2, 2, u"x", {0, 2, 4}},
        {"LF of CR LF taken", u"a\r\nb", 2, 3, u"", {0, 2}},
        {"CR of CR LF taken", u"a\r\nb", 1, 2, u"", {0, 2}},
        {"text between taken", u"\rxy\nz", 1, 3, u"", {0, 2}},
        {"break put in", u"abc", 1, 2, u"\u2029\u2028", {0, 2, 3}},
        {"all taken", u"\r\n\r\n", 0, 4, u"", {0}},
    };
    for (const Row& row : rows) {
        TextBuffer buffer;
        buffer.Begin({}).Insert(0, row.text);
        buffer.Begin({}).Replace(row.from, row.to, row.insert);
        std::u16string expected = row.text;
        expected.replace(row.from, row.to - row.from, row.insert);
        EXPECT_EQ(buffer.Text(), expected) << row.name;
        EXPECT_EQ(Starts(buffer), row.starts) << row.name;
    }
}

// The steps a writer sees: a run of typing, or of Backspace, is one step
// while it goes on where it left the caret; anything between ends it.
TEST(TextBuffer, TypingRunsAreOneStep) {
    struct Key {
        char kind; // t: type a, b: Backspace, m: move the caret to `at`, s: select to `at`, p: paste "P"
        std::size_t at;
    };
    struct Row {
        const char* name;
        std::u16string text;
        std::vector<Key> keys;
        std::vector<std::u16string> undone; // the text after each Ctrl+Z
    };
    const Row rows[] = {
        {"typing", u"", {{'t', 0}, {'t', 0}, {'t', 0}}, {u""}},
        {"Backspace", u"xyz", {{'m', 3}, {'b', 0}, {'b', 0}}, {u"xyz"}},
        {"typing then Backspace", u"", {{'t', 0}, {'t', 0}, {'b', 0}}, {u"aa", u""}},
        {"caret moved away and back", u"xy", {{'m', 2}, {'t', 0}, {'m', 0}, {'m', 3}, {'t', 0}}, {u"xy"}},
        {"caret moved elsewhere", u"xy", {{'m', 2}, {'t', 0}, {'m', 0}, {'t', 0}}, {u"xya", u"xy"}},
        {"paste between", u"", {{'t', 0}, {'p', 0}, {'t', 0}}, {u"aP", u"a", u""}},
        {"typing over a selection goes on", u"xyz", {{'m', 0}, {'s', 3}, {'t', 0}, {'t', 0}}, {u"xyz"}},
        {"Backspace on a selection is its own step",
         u"xyz",
         {{'m', 1}, {'s', 3}, {'b', 0}, {'b', 0}},
         {u"x", u"xyz"}},
    };
    for (const Row& row : rows) {
        TextBuffer buffer;
        buffer.Begin({}).Insert(0, row.text);
        Selection caret{row.text.size(), row.text.size()};
        for (const Key& key : row.keys) {
            const std::size_t from = std::min(caret.anchor, caret.caret);
            const std::size_t to = std::max(caret.anchor, caret.caret);
            if (key.kind == 'm') {
                caret = {key.at, key.at};
            } else if (key.kind == 's') {
                caret.caret = key.at;
            } else if (key.kind == 't') {
                buffer.Begin(caret, Run::Typing).Replace(from, to, u"a");
                caret = {from + 1, from + 1};
            } else if (key.kind == 'b') {
                const std::size_t start = from == to ? from - 1 : from;
                buffer.Begin(caret, Run::Erasing).Remove(start, to);
                caret = {start, start};
            } else {
                buffer.Begin(caret).Replace(from, to, u"P");
                caret = {from + 1, from + 1};
            }
        }
        for (const std::u16string& expected : row.undone) {
            ASSERT_TRUE(buffer.Undo()) << row.name;
            EXPECT_EQ(buffer.Text(), expected) << row.name;
        }
        EXPECT_EQ(buffer.Text(), row.text) << row.name << ": taken back further than its keys";
        // What is left to take back is the initial text alone.
        if (!row.text.empty()) {
            ASSERT_TRUE(buffer.Undo()) << row.name;
        }
        EXPECT_FALSE(buffer.CanUndo()) << row.name;
    }
}

namespace {

// What a writer might type: every kind of code unit the editor must keep.
const std::u16string TypedPieces[] = {
    u"a",      u"Z",      u" ",      u"\r\n",   u"\n",           u"\r",     u"\u00A0",
    u"\u2028", u"\u2029", u"\uFEFF", u"\u0001", u"\t",           u"\u1B98", u"\u1BA4",
    u"\u1BAA", u"\u1B80", u"\u0301", u"\u200D", u"\xD83D\xDE00", u"\xD800", u"\xDC00",
    u"\uFDD0", u"\u1BB1", u"-",
};
const char Latin[] = "abceghiklmnoprstuy ";

// The reference: the text as a plain string, and its history as whole texts
// with the selections around each step.
struct Reference {
    struct Step {
        std::u16string before;
        std::u16string after;
        Selection selectionBefore;
        Selection selectionAfter;
        Run run;
    };
    std::u16string text;
    Selection selection;
    std::vector<Step> undo;
    std::vector<Step> redo;
    bool changedSinceStep = false; // by undo or redo
};

// A writer's actions at a caret, on the buffer and on the reference at once,
// with the text area's rules for what makes a step.
class Session {
public:
    explicit Session(std::uint64_t seed)
        : rng_(seed) {}

    // Returns what went wrong, or nothing.
    std::string Act() {
        const int roll = int(rng_() % 1000);
        if (roll < 300) {
            press();
        } else if (roll < 520) {
            type(TypedPieces[rng_() % std::size(TypedPieces)]);
        } else if (roll < 580) {
            latinKey();
        } else if (roll < 660) {
            backspace();
        } else if (roll < 700) {
            deleteForward();
        } else if (roll < 780) {
            move();
        } else if (roll < 800) {
            paste();
        } else if (roll < 805) {
            clear();
        } else {
            return undoOrRedo(roll < 930);
        }
        return compare();
    }

    const std::string& Last() const { return last_; }
    std::size_t Length() const { return ref_.text.size(); }

private:
    std::size_t from() const { return std::min(ref_.selection.anchor, ref_.selection.caret); }
    std::size_t to() const { return std::max(ref_.selection.anchor, ref_.selection.caret); }

    // One edit on both sides: the buffer's transaction, and a step of whole
    // texts that goes on the last one where the text area's rules say so.
    void edit(std::size_t start, std::size_t end, const std::u16string& insert, Run run, Selection after) {
        const Selection before = ref_.selection;
        {
            TextBuffer::Edit step = buffer_.Begin(before, run);
            step.Replace(start, end, insert);
            step.SetAfter(after);
        }
        if (start == end && insert.empty()) {
            ref_.selection = after;
            return;
        }
        const std::u16string old = ref_.text;
        ref_.text.replace(start, end - start, insert);
        ref_.selection = after;
        Reference::Step* last = ref_.undo.empty() ? nullptr : &ref_.undo.back();
        if (run != Run::None && last && last->run == run && before.Empty() &&
            last->selectionAfter == before && !ref_.changedSinceStep) {
            last->after = ref_.text;
            last->selectionAfter = after;
        } else {
            const Run goesOn = run == Run::Erasing && !before.Empty() ? Run::None : run;
            ref_.undo.push_back({old, ref_.text, before, after, goesOn});
            ref_.redo.clear();
        }
        ref_.changedSinceStep = false;
    }

    // A key press: its letter at the very end; a caret at the end follows it.
    void press() {
        last_ = "press";
        const char16_t letter = char16_t(0x1B83 + rng_() % 29);
        const std::size_t end = ref_.text.size();
        Selection after = ref_.selection;
        if (after.caret == end) {
            after.caret = end + 1;
        }
        if (after.anchor == end) {
            after.anchor = end + 1;
        }
        edit(end, end, std::u16string(1, letter), Run::None, after);
    }

    void type(const std::u16string& piece) {
        last_ = "type " + Hex(piece);
        edit(from(), to(), piece, Run::Typing, {from() + piece.size(), from() + piece.size()});
    }

    // A Latin key in the Latin mode: one step of the typing rules, a step of
    // its own, as it replaces the word's end.
    void latinKey() {
        const char key = Latin[rng_() % (sizeof Latin - 1)];
        last_ = std::string("Latin ") + key;
        if (!ref_.selection.Empty()) {
            edit(from(), to(), u"", Run::None, {from(), from()});
        }
        const std::size_t caret = ref_.selection.caret;
        const std::size_t look = std::min<std::size_t>(caret, 8);
        const aksara::Edit step =
            aksara::TypeStep(std::u16string_view(ref_.text).substr(caret - look, look), char32_t(key));
        const std::size_t start = caret - std::size_t(step.remove);
        edit(start, caret, step.insert, Run::None, {start + step.insert.size(), start + step.insert.size()});
    }

    // One code point back, CR LF whole.
    void backspace() {
        last_ = "Backspace";
        if (!ref_.selection.Empty()) {
            edit(from(), to(), u"", Run::Erasing, {from(), from()});
            return;
        }
        const std::size_t c = ref_.selection.caret;
        if (c == 0) {
            return;
        }
        std::size_t n = 1;
        const std::u16string& t = ref_.text;
        if (c >= 2 &&
            ((t[c - 1] == u'\n' && t[c - 2] == u'\r') ||
             (t[c - 1] >= 0xDC00 && t[c - 1] <= 0xDFFF && t[c - 2] >= 0xD800 && t[c - 2] <= 0xDBFF))) {
            n = 2;
        }
        edit(c - n, c, u"", Run::Erasing, {c - n, c - n});
    }

    void deleteForward() {
        last_ = "Delete";
        if (!ref_.selection.Empty()) {
            edit(from(), to(), u"", Run::None, {from(), from()});
            return;
        }
        const std::size_t c = ref_.selection.caret;
        if (c < ref_.text.size()) {
            edit(c, text::NextCluster(ref_.text, c), u"", Run::None, {c, c});
        }
    }

    // Arrows by cluster, with Shift or not, Ctrl+Home, Ctrl+End, Ctrl+A, a click.
    void move() {
        const int which = int(rng_() % 6);
        const bool shift = rng_() % 2;
        const std::u16string& t = ref_.text;
        std::size_t c = ref_.selection.caret;
        if (which == 0 && c < t.size()) {
            c = text::NextCluster(t, c);
        } else if (which == 1 && c > 0) {
            c = text::ClusterStart(t, c - 1);
        } else if (which == 2) {
            c = 0;
        } else if (which == 3) {
            c = t.size();
        } else if (which == 4) {
            last_ = "Ctrl+A";
            ref_.selection = {0, t.size()};
            return;
        } else if (which == 5) {
            c = text::ClusterStart(t, t.empty() ? 0 : std::size_t(rng_() % (t.size() + 1)));
        }
        last_ = "move to " + std::to_string(c) + (shift ? " with Shift" : "");
        ref_.selection.caret = c;
        if (!shift) {
            ref_.selection.anchor = c;
        }
    }

    // A long run, mostly without breaks: a long paragraph.
    void paste() {
        std::u16string run;
        const int pieces = 50 + int(rng_() % 2000);
        for (int i = 0; i < pieces; ++i) {
            const std::u16string& piece = TypedPieces[rng_() % std::size(TypedPieces)];
            if (!text::IsBreakUnit(piece[0]) || rng_() % 20 == 0) {
                run += piece;
            }
        }
        last_ = "paste " + std::to_string(run.size()) + " units";
        edit(from(), to(), run, Run::None, {from() + run.size(), from() + run.size()});
    }

    void clear() {
        last_ = "CLEAR";
        edit(0, ref_.text.size(), u"", Run::None, {0, 0});
    }

    std::string undoOrRedo(bool undo) {
        last_ = undo ? "Undo" : "Redo";
        const std::optional<Selection> selection = undo ? buffer_.Undo() : buffer_.Redo();
        std::vector<Reference::Step>& from = undo ? ref_.undo : ref_.redo;
        std::vector<Reference::Step>& to = undo ? ref_.redo : ref_.undo;
        if (from.empty()) {
            return selection ? "the buffer had a step the reference has not" : compare();
        }
        if (!selection) {
            return "the buffer had no step to take";
        }
        Reference::Step step = from.back();
        from.pop_back();
        ref_.text = undo ? step.before : step.after;
        ref_.selection = undo ? step.selectionBefore : step.selectionAfter;
        to.push_back(step);
        ref_.changedSinceStep = true;
        if (!(*selection == ref_.selection)) {
            return "the selection given back is " + std::to_string(selection->anchor) + "-" +
                   std::to_string(selection->caret) + ", the reference's " +
                   std::to_string(ref_.selection.anchor) + "-" + std::to_string(ref_.selection.caret);
        }
        return compare();
    }

    std::string compare() {
        if (buffer_.Length() != ref_.text.size() || buffer_.Text() != ref_.text) {
            const std::u16string actual = buffer_.Text();
            std::size_t i = 0;
            while (i < actual.size() && i < ref_.text.size() && actual[i] == ref_.text[i]) {
                ++i;
            }
            return "the text differs from code unit " + std::to_string(i) + ": buffer " +
                   Hex(std::u16string_view(actual).substr(i, 8)) + ", reference " +
                   Hex(std::u16string_view(ref_.text).substr(i, 8));
        }
        if (Starts(buffer_) != Starts(ref_.text)) {
            return "the paragraphs differ";
        }
        for (int probe = 0; probe < 4 && !ref_.text.empty(); ++probe) {
            const std::size_t at = rng_() % ref_.text.size();
            const std::size_t paragraph = buffer_.ParagraphOf(at);
            if (buffer_.ParagraphStart(paragraph) > at || buffer_.ParagraphEnd(paragraph) <= at) {
                return "the paragraph of " + std::to_string(at) + " does not hold it";
            }
            const std::size_t end = std::min(ref_.text.size(), at + 1 + std::size_t(rng_() % 300));
            if (buffer_.View(at, end) != std::u16string_view(ref_.text).substr(at, end - at)) {
                return "a view of the text differs at " + std::to_string(at);
            }
        }
        if (buffer_.CanUndo() != !ref_.undo.empty() || buffer_.CanRedo() != !ref_.redo.empty()) {
            return "undo or redo available where the reference has none, or the other way";
        }
        return {};
    }

    std::mt19937_64 rng_;
    TextBuffer buffer_;
    Reference ref_;
    std::string last_;
};

} // namespace

// Long runs of a writer's actions: the text, the paragraphs, what undo and
// redo give back and the selection they give are the reference's after each.
TEST(TextBuffer, WritersActionsAgainstPlainString) {
    const std::uint64_t seed = Seed();
    const long actions = Actions(100000);
    Session session(seed);
    for (long n = 1; n <= actions; ++n) {
        const std::string problem = session.Act();
        ASSERT_TRUE(problem.empty()) << "seed " << seed << ", after action " << n << " (" << session.Last()
                                     << "): " << problem;
    }
}

// What a view reads of the changes: replayed on a copy, they give the text's
// lengths and places; too many unread, and the reader is told to read all.
TEST(TextBuffer, ChangesSinceARevision) {
    TextBuffer buffer;
    buffer.Begin({}).Insert(0, u"abc\r\ndef");
    const std::uint64_t seen = buffer.Revision();
    buffer.Begin({}).Replace(1, 2, u"XY");
    buffer.Undo();
    buffer.Redo();
    std::vector<text::Change> changes;
    ASSERT_TRUE(buffer.ChangesSince(seen, changes));
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].at, 1u);
    EXPECT_EQ(changes[0].removed, 1u);
    EXPECT_EQ(changes[0].inserted, 2u);
    EXPECT_EQ(changes[1].removed, 2u); // the undo
    EXPECT_EQ(changes[1].inserted, 1u);
    for (int i = 0; i < 10000; ++i) {
        buffer.Begin({}).Insert(0, u"x");
    }
    changes.clear();
    EXPECT_FALSE(buffer.ChangesSince(seen, changes));
    EXPECT_TRUE(buffer.ChangesSince(buffer.Revision() - 5, changes));
    EXPECT_EQ(changes.size(), 5u);
}
