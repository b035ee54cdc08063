// The script's rules for JavaScript: the same code as the desktop's, with
// strings as UTF-16, which is what JavaScript strings hold, so every offset
// is a JavaScript string index.

#include "aksara/at_caret.h"
#include "aksara/check.h"
#include "aksara/convert.h"
#include "aksara/find.h"
#include "aksara/help.h"
#include "aksara/inventory.h"
#include "aksara/typing.h"
#include "aksara/word_edit.h"
#include "ime/composer.h"
#include "text_io/count.h"
#include "text_io/utf.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <memory>

using emscripten::val;

namespace {

// The first character of a string, a pair counted as one; 0 for none.
char32_t KeyOf(const std::u16string& key) {
    if (key.empty()) {
        return 0;
    }
    if (aksara::IsHighSurrogate(key[0]) && key.size() > 1 && aksara::IsLowSurrogate(key[1])) {
        return aksara::FromPair(key[0], key[1]);
    }
    return key[0];
}

// Whether every surrogate in the text is half of a pair.
bool WellFormed(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (aksara::IsHighSurrogate(text[i]) && i + 1 < text.size() && aksara::IsLowSurrogate(text[i + 1])) {
            ++i;
        } else if (aksara::IsSurrogate(text[i])) {
            return false;
        }
    }
    return true;
}

// A string for JavaScript, every code unit as it is.
val Text(std::u16string_view text) {
    static const val decode = val::module_property("decodeUtf16");
    return decode(
        val(emscripten::typed_memory_view(text.size(), reinterpret_cast<const unsigned short*>(text.data()))),
        WellFormed(text));
}

// An edit as the Latin mode makes it: replace from..to (offsets from the
// caret) with `insert`, then put the caret `caret` units into it.
val EditOut(std::ptrdiff_t from, std::ptrdiff_t to, const std::u16string& insert, std::ptrdiff_t caret) {
    val edit = val::object();
    edit.set("from", double(from));
    edit.set("to", double(to));
    edit.set("insert", Text(insert));
    edit.set("caret", double(caret));
    return edit;
}

val ToAksara(const std::u16string& latin) {
    return Text(aksara::ToAksara(latin));
}

val ToLatin(const std::u16string& script) {
    return Text(aksara::ToLatin(script));
}

val FindingOut(const aksara::Finding& finding) {
    val item = val::object();
    item.set("position", double(finding.position));
    item.set("length", double(finding.length));
    item.set("id", std::string(aksara::MessageId(finding.problem)));
    item.set("wording", std::string(aksara::Wording(finding.problem)));
    item.set("sign", int(finding.sign));
    item.set("other", int(finding.other));
    val args = val::array();
    args.call<void>("push", Text(aksara::SignName(finding.sign)));
    args.call<void>("push", Text(aksara::SignName(finding.other)));
    item.set("args", args);
    item.set("text", Text(aksara::ExplainInEnglish(finding)));
    return item;
}

val Check(const std::u16string& script) {
    val findings = val::array();
    for (const aksara::Finding& finding : aksara::Check(script)) {
        findings.call<void>("push", FindingOut(finding));
    }
    return findings;
}

// The warning about the caret's own syllable, as a finding, or null.
val WarningAtCaret(const std::u16string& before, bool wholeBefore) {
    const std::optional<aksara::Finding> finding = aksara::WarningAtCaret(before, wholeBefore);
    return finding ? FindingOut(*finding) : val::null();
}

// A finding in another language: its wording there, with %1 and %2, and
// the finding's sign and other.
val Explain(const std::u16string& wording, int sign, int other) {
    aksara::Finding finding{};
    finding.sign = char16_t(sign);
    finding.other = char16_t(other);
    return Text(aksara::Explain(finding, wording));
}

val TypeStep(const std::u16string& before, const std::u16string& key) {
    const aksara::Edit edit = aksara::TypeStep(before, KeyOf(key));
    return EditOut(-edit.remove, 0, edit.insert, std::ptrdiff_t(edit.insert.size()));
}

aksara::WordAction ActionOf(const std::string& action) {
    return action == "backspace" ? aksara::WordAction::Backspace
           : action == "delete"  ? aksara::WordAction::Delete
                                 : aksara::WordAction::Type;
}

val EditWord(const std::u16string& before, const std::u16string& after, bool wholeBefore, bool wholeAfter,
             const std::string& action, const std::u16string& key) {
    const std::optional<aksara::WordEdit> edit =
        aksara::EditWord(before, after, wholeBefore, wholeAfter, ActionOf(action), KeyOf(key));
    if (!edit) {
        return val::null();
    }
    return EditOut(edit->from, edit->to, edit->insert, edit->caret);
}

// What a key of the Latin mode ("type" with the key, "backspace" or
// "delete") does at the caret: {removeBefore, removeAfter, insert, caret,
// word}, or null where Backspace or Delete is the browser's to do.
val KeyAtCaret(const std::u16string& before, const std::u16string& after, bool wholeBefore, bool wholeAfter,
               const std::string& action, const std::u16string& key) {
    const std::optional<aksara::KeyEdit> edit =
        aksara::KeyAtCaret(before, after, wholeBefore, wholeAfter, ActionOf(action), KeyOf(key));
    if (!edit) {
        return val::null();
    }
    val out = val::object();
    out.set("removeBefore", double(edit->removeBefore));
    out.set("removeAfter", double(edit->removeAfter));
    out.set("insert", Text(edit->insert));
    out.set("caret", double(edit->caret));
    out.set("word", edit->word);
    return out;
}

// Long texts cross in the module's memory instead, as embind copies a
// string one code unit at a time: post.js writes the text into the room,
// as it is or as UTF-8, and reads the result a piece at a time, while the
// piece is still in the cache.
class Exchange {
public:
    static constexpr std::size_t Piece = 65536;
    // Room for a text of `units` code units: as they are, or as UTF-8,
    // three bytes each at most.
    std::uintptr_t Room(std::size_t units, bool utf8) {
        // Never filled first: all of it is written before it is read.
        if (units > units_) {
            text_.reset(new char16_t[units]);
            units_ = units;
        }
        if (!utf8) {
            return reinterpret_cast<std::uintptr_t>(text_.get());
        }
        if (units > utf8Units_) {
            room_.reset(new unsigned char[3 * units]);
            utf8Units_ = units;
        }
        return reinterpret_cast<std::uintptr_t>(room_.get());
    }
    // How the text was written into the room: as code units, as ASCII bytes
    // or as UTF-8.
    enum Form { Units, Ascii, Utf8 };
    // Takes the `size` code units or bytes written into the room, to convert
    // piece by piece.
    void Start(bool toLatin, std::size_t size, int form) {
        if (form == Utf8) {
            long long bad;
            size_ = std::size_t(text_io::DecodeUtf8(room_.get(), (long long)size, text_.get(), bad));
        } else {
            // A plain loop, which the compiler widens sixteen bytes at a time.
            if (form == Ascii) {
                std::copy(room_.get(), room_.get() + size, text_.get());
            }
            size_ = size;
        }
        toLatin_ = toLatin;
        number_ = false;
        at_ = 0;
        done_ = false;
    }
    // Converts the next piece into the result; returns how many code units
    // it holds, or -1 once the text is all converted.
    int Next() {
        if (done_) {
            return -1;
        }
        const std::u16string_view piece = std::u16string_view(text_.get(), size_).substr(at_, Piece);
        const bool last = at_ + piece.size() == size_;
        std::size_t written = 0;
        at_ += std::size_t(toLatin_ ? aksara::ToLatin(piece, last, result_, written)
                                    : aksara::ToAksara(piece, last, number_, result_, written));
        done_ = last;
        return int(written);
    }
    std::uintptr_t Result() const { return reinterpret_cast<std::uintptr_t>(result_); }

private:
    std::unique_ptr<unsigned char[]> room_;
    std::unique_ptr<char16_t[]> text_;
    std::size_t units_ = 0;
    std::size_t utf8Units_ = 0;
    std::size_t size_ = 0;
    std::size_t at_ = 0;
    bool toLatin_ = false;
    bool number_ = false;
    bool done_ = true;
    char16_t result_[3 * Piece];
};

Exchange exchange;

std::uintptr_t TextRoom(std::size_t units, bool utf8) {
    return exchange.Room(units, utf8);
}

void StartConverting(bool toLatin, std::size_t size, int form) {
    exchange.Start(toLatin, size, form);
}

int ConvertPiece() {
    return exchange.Next();
}

std::uintptr_t ConvertedText() {
    return exchange.Result();
}

// Key by key, as an input method: press() takes a kind ("character",
// "backspace", "escape", "modifier" or "other"), the character typed and
// whether Ctrl, Alt or Super is held.
class Composer {
public:
    val Press(const std::string& kind, const std::u16string& character, bool command) {
        ime::Key key;
        key.kind = kind == "character"   ? ime::Key::Kind::Character
                   : kind == "backspace" ? ime::Key::Kind::Backspace
                   : kind == "escape"    ? ime::Key::Kind::Escape
                   : kind == "modifier"  ? ime::Key::Kind::Modifier
                                         : ime::Key::Kind::Other;
        key.character = KeyOf(character);
        key.command = command;
        const ime::Outcome outcome = composer_.Press(key);
        val result = val::object();
        result.set("commit", Text(outcome.commit));
        result.set("consumed", outcome.consumed);
        return result;
    }
    val Finish() { return Text(composer_.Finish()); }
    val Preedit() const { return Text(composer_.Preedit()); }
    val Latin() const { return Text(composer_.Latin()); }

private:
    ime::Composer composer_;
};

// What a person counts in the text: {characters, words}.
val CountOf(const std::u16string& text) {
    const text_io::TextCount count = text_io::Count(text);
    val out = val::object();
    out.set("characters", double(count.characters));
    out.set("words", double(count.words));
    return out;
}

// The help's examples, each {topic, typed, backspaces, writes}, with what
// it writes asked of the Latin mode's rules.
val HelpExamples() {
    // The topics by name, in HelpTopic's order.
    static constexpr const char* Topics[] = {"accent", "letters", "medials",
                                             "finals", "numbers", "backspace"};
    val examples = val::array();
    for (const aksara::HelpExample& example : aksara::HelpExamples) {
        val item = val::object();
        item.set("topic", std::string(Topics[int(example.topic)]));
        item.set("typed", Text(example.typed));
        item.set("backspaces", example.backspaces);
        item.set("writes", Text(aksara::HelpWrites(example)));
        examples.call<void>("push", item);
    }
    return examples;
}

// A search as the core makes it: Latin finds the script it writes, script
// finds itself. A match is {position, length, script}, or null for none.
class Search {
public:
    explicit Search(const std::u16string& query)
        : search_(query) {}
    bool Empty() const { return search_.Empty(); }
    val After(const std::u16string& text, double from) const {
        return Out(search_.After(text, std::size_t(std::max(0.0, from))));
    }
    val Before(const std::u16string& text, double before) const {
        return Out(search_.Before(text, std::size_t(std::max(0.0, before))));
    }
    val Replacement(val match, const std::u16string& replacement) const {
        aksara::Match found;
        found.script = match["script"].as<bool>();
        return Text(search_.Replacement(found, replacement));
    }
    // {text, count}: the text with every match replaced, and how many were.
    val ReplaceAll(const std::u16string& text, const std::u16string& replacement) const {
        std::size_t count = 0;
        const std::u16string replaced = search_.ReplaceAll(text, replacement, count);
        val out = val::object();
        out.set("text", count ? Text(replaced) : val::null());
        out.set("count", double(count));
        return out;
    }

private:
    static val Out(const std::optional<aksara::Match>& match) {
        if (!match) {
            return val::null();
        }
        val out = val::object();
        out.set("position", double(match->position));
        out.set("length", double(match->length));
        out.set("script", match->script);
        return out;
    }
    aksara::Search search_;
};

} // namespace

EMSCRIPTEN_BINDINGS(merolipa_core) {
    emscripten::function("toAksara", &ToAksara);
    emscripten::function("toLatin", &ToLatin);
    emscripten::function("check", &Check);
    emscripten::function("textRoom", &TextRoom);
    emscripten::function("startConverting", &StartConverting);
    emscripten::function("convertPiece", &ConvertPiece);
    emscripten::function("convertedText", &ConvertedText);
    emscripten::function("explain", &Explain);
    emscripten::function("typeStep", &TypeStep);
    emscripten::function("editWord", &EditWord);
    emscripten::function("keyAtCaret", &KeyAtCaret);
    emscripten::function("warningAtCaret", &WarningAtCaret);
    // How much text either side of the caret the two calls above look at.
    emscripten::constant("keyReach", double(aksara::KeyReach));
    emscripten::constant("warningReach", double(aksara::WarningReach));
    emscripten::function("count", &CountOf);
    emscripten::function("helpExamples", &HelpExamples);
    emscripten::class_<Search>("Search")
        .constructor<const std::u16string&>()
        .function("empty", &Search::Empty)
        .function("after", &Search::After)
        .function("before", &Search::Before)
        .function("replacement", &Search::Replacement)
        .function("replaceAll", &Search::ReplaceAll);
    emscripten::class_<Composer>("Composer")
        .constructor<>()
        .function("press", &Composer::Press)
        .function("finish", &Composer::Finish)
        .function("preedit", &Composer::Preedit)
        .function("latin", &Composer::Latin);
}
