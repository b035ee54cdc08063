// Cases for the browser tests, with what the native build gives for each, as
// JSON: the corpus, then random cases from a seed, through every operation
// the WebAssembly module offers. The browser computes the same cases through
// the module, and every result must be the same, code unit for code unit.
//   web_cases CORPUS.tsv SEED COUNT > cases.json
// With --bench FILE: milliseconds for converting the file to script here,
// the median of several runs after half a second of the same, for the
// browser bench to measure against. With --prose FILE MIB: writes the
// benchmarks' prose of real words (bench/prose.h).

#include "../latin_spellings.h"
#include "aksara/at_caret.h"
#include "aksara/check.h"
#include "aksara/convert.h"
#include "aksara/inventory.h"
#include "aksara/typing.h"
#include "aksara/word_edit.h"
#include "ime/composer.h"
#include "prose.h"
#include "text_io/utf.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every writer below appends to this one string, and main prints it once at the end. A new case
// has to leave it ending in a comma and a newline, because main cuts exactly those two characters
// off the last one.
std::string out;

void Json(std::u16string_view text) {
    out += '"';
    for (const char16_t c : text) {
        if (c == u'"' || c == u'\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
            out += escaped;
        } else {
            out += char(c);
        }
    }
    out += '"';
}
// Without this overload a const char* would quietly convert to bool and be written as true.
void Json(const char* utf8) {
    Json(text_io::FromUtf8(utf8));
}
// Callers cast other integer types to long long, since an int or a size_t converts equally well to
// this overload and to the bool one, and the call would be ambiguous.
void Json(long long n) {
    out += std::to_string(n);
}
void Json(bool b) {
    out += b ? "true" : "false";
}

// One case: the operation, its arguments, and then its result, written by `result`.
template <typename... Args> void Case(const char* op, Args... args) {
    // Leaves the object open after "out": the caller must append one JSON value and then the
    // closing brace, comma and newline. The Json overloads have to stand above this template, as
    // lookup for built-in argument types finds only those already declared.
    out += "{\"op\":\"";
    out += op;
    out += "\",\"in\":[";
    // The fold below runs left to right, so the flag puts a comma before each argument but the
    // first.
    bool first = true;
    ((out += first ? "" : ",", first = false, Json(args)), ...);
    out += "],\"out\":";
}

// Each caller chooses what the offsets count from. TypeStep counts from the caret: removing 2
// units and inserting 1 gives from -2, to 0, caret 1.
void Edit(long long from, long long to, std::u16string_view insert, long long caret) {
    out += "{\"from\":";
    Json(from);
    out += ",\"to\":";
    Json(to);
    out += ",\"insert\":";
    Json(insert);
    out += ",\"caret\":";
    Json(caret);
    out += '}';
}

// The aksara:: in the call matters: the unqualified name is this function, which writes a case and
// returns nothing.
void ToAksara(std::u16string_view text) {
    Case("toAksara", text);
    Json(aksara::ToAksara(text));
    out += "},\n";
}
void ToLatin(std::u16string_view text) {
    Case("toLatin", text);
    Json(aksara::ToLatin(text));
    out += "},\n";
}
// The sign and the other sign are written twice, as code numbers and as names under "args", so a
// difference in either shows.
void FindingJson(const aksara::Finding& finding) {
    out += "{\"position\":";
    Json((long long)finding.position);
    out += ",\"length\":";
    Json((long long)finding.length);
    out += ",\"id\":";
    Json(aksara::MessageId(finding.problem));
    out += ",\"wording\":";
    Json(aksara::Wording(finding.problem));
    out += ",\"sign\":";
    Json((long long)finding.sign);
    out += ",\"other\":";
    Json((long long)finding.other);
    out += ",\"args\":[";
    Json(aksara::SignName(finding.sign));
    out += ',';
    Json(aksara::SignName(finding.other));
    out += "],\"text\":";
    Json(aksara::ExplainInEnglish(finding));
    out += '}';
}

// A text with no findings gives an empty array, not null.
void Check(std::u16string_view text) {
    Case("check", text);
    out += '[';
    bool first = true;
    for (const aksara::Finding& finding : aksara::Check(text)) {
        out += first ? "" : ",";
        first = false;
        FindingJson(finding);
    }
    out += "]},\n";
}

void WarningAtCaret(std::u16string_view before, bool wholeBefore) {
    Case("warningAtCaret", before, wholeBefore);
    if (const std::optional<aksara::Finding> finding = aksara::WarningAtCaret(before, wholeBefore)) {
        FindingJson(*finding);
    } else {
        out += "null";
    }
    out += "},\n";
}

// A key past U+FFFF becomes two units, so the text of one key can have length 2.
std::u16string KeyText(char32_t key) {
    std::u16string text;
    text_io::AppendUtf16(key, text);
    return text;
}

void TypeStep(std::u16string_view before, char32_t key) {
    // The string from KeyText lives until the end of this statement, which is long enough, as Case
    // writes its arguments before it returns.
    Case("typeStep", before, std::u16string_view(KeyText(key)));
    const aksara::Edit edit = aksara::TypeStep(before, key);
    Edit(-edit.remove, 0, edit.insert, (long long)edit.insert.size());
    out += "},\n";
}

// The index is also cast to aksara::WordAction, so the order here has to be that enum's.
const char* const Actions[] = {"type", "backspace", "delete"};

// The key counts only for action 0. For the others it is recorded as an empty string and passed as
// 0, so the recorded input matches what the call was given.
void EditWord(std::u16string_view before, std::u16string_view after, bool wholeBefore, bool wholeAfter,
              int action, char32_t key) {
    const std::u16string keyText = action == 0 ? KeyText(key) : std::u16string();
    Case("editWord", before, after, wholeBefore, wholeAfter, Actions[action], std::u16string_view(keyText));
    const auto edit = aksara::EditWord(before, after, wholeBefore, wholeAfter, aksara::WordAction(action),
                                       action == 0 ? key : 0);
    // No edit is a result too, and is written as null.
    if (edit) {
        Edit(edit->from, edit->to, edit->insert, edit->caret);
    } else {
        out += "null";
    }
    out += "},\n";
}

// Unlike EditWord's result, this one is given as counts to remove on either side of the caret, and
// it carries the word as well.
void KeyAtCaret(std::u16string_view before, std::u16string_view after, bool wholeBefore, bool wholeAfter,
                int action, char32_t key) {
    const std::u16string keyText = action == 0 ? KeyText(key) : std::u16string();
    Case("keyAtCaret", before, after, wholeBefore, wholeAfter, Actions[action], std::u16string_view(keyText));
    const auto edit = aksara::KeyAtCaret(before, after, wholeBefore, wholeAfter, aksara::WordAction(action),
                                         action == 0 ? key : 0);
    if (edit) {
        out += "{\"removeBefore\":";
        Json((long long)edit->removeBefore);
        out += ",\"removeAfter\":";
        Json((long long)edit->removeAfter);
        out += ",\"insert\":";
        Json(edit->insert);
        out += ",\"caret\":";
        Json((long long)edit->caret);
        out += ",\"word\":";
        Json(edit->word);
        out += '}';
    } else {
        out += "null";
    }
    out += "},\n";
}

// Indexed by the numeric value of ime::Key::Kind, so the order must follow that enum.
const char* const Kinds[] = {"character", "backspace", "escape", "modifier", "other"};

// Keys as [kind, character, command]; after each, what came out and what the
// preedit holds; at the end, what Finish gives.
void Compose(const std::vector<ime::Key>& keys) {
    // The double bracket makes the whole key list a single argument, in keeping with the argument
    // lists Case writes.
    out += "{\"op\":\"composer\",\"in\":[[";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        out += i ? ",[" : "[";
        Json(Kinds[int(keys[i].kind)]);
        out += ',';
        // A key with no character is written as an empty string.
        Json(std::u16string_view(keys[i].character ? KeyText(keys[i].character) : std::u16string()));
        out += ',';
        Json(keys[i].command);
        out += ']';
    }
    out += "]],\"out\":[";
    // One composer takes all the keys, so each outcome depends on those before it.
    ime::Composer composer;
    for (const ime::Key& key : keys) {
        const ime::Outcome outcome = composer.Press(key);
        out += "{\"commit\":";
        Json(outcome.commit);
        out += ",\"consumed\":";
        Json(outcome.consumed);
        out += ",\"preedit\":";
        Json(composer.Preedit());
        out += ",\"latin\":";
        Json(composer.Latin());
        // The comma can always follow, because the finish object comes last: two keys give three
        // elements.
        out += "},";
    }
    out += "{\"finish\":";
    Json(composer.Finish());
    out += "}]},\n";
}

// Takes plain remainders of the engine, whose sequence the standard fixes, while the library's
// distributions may differ between implementations. Below needs n above 0 and gives 0 to n - 1.
// Pass it by reference: a copy would repeat the same draws.
class Random {
public:
    explicit Random(unsigned seed)
        : engine_(seed) {}
    int Below(int n) { return int(engine_() % unsigned(n)); }
    template <typename T, std::size_t N> const T& Pick(const T (&items)[N]) { return items[Below(int(N))]; }

private:
    std::mt19937 engine_;
};

std::u16string RandomLatin(Random& random) {
    static constexpr std::u16string_view between[] = {u" ", u"-",  u", ",   u"|",   u"\r\n",
                                                      u"'", u"\n", u" 17 ", u"2024"};
    // Lets the spelling helpers draw from the same engine, so the one seed governs them too.
    auto below = [&](int n) { return random.Below(n); };
    std::u16string text = spellings::Sentence(below, between);
    spellings::MixCase(text, below, 6);
    return text + std::u16string(spellings::Pick(below, between));
}

// Anything: Latin, marks, the script's block, pairs, halves of pairs, bars.
std::u16string RandomText(Random& random) {
    static const char16_t pool[] = {u'a',   u'e', u'u',   u'n',   u'g',   u'k',   u'h',   u'r',
                                    u'y',   u'E', u'`',   0x0301, 0x0341, 0x0308, 0x0323, 0x00E9,
                                    0x00C9, u'5', u'|',   u' ',   u'\r',  u'\n',  0xD83D, 0xDE00,
                                    0xDC00, 0,    0xFFFF, 0xD834, 0xDD67, u'\t',  u'.',   u'0'};
    std::u16string text;
    // From 0 to 15 units, so empty texts occur.
    for (int i = random.Below(16); i > 0; --i) {
        // A quarter of the units are letters of the script, a quarter are any unit at all, and
        // half come from the pool. Halves of pairs are drawn singly and form a pair only by
        // chance.
        const int pick = random.Below(4);
        text += pick == 0   ? char16_t(aksara::First + random.Below(int(aksara::LetterCount)))
                : pick == 3 ? char16_t(random.Below(0x10000))
                            : random.Pick(pool);
    }
    return text;
}

// One key in ten is any value up to 0x10FFFF, zero and the surrogate range included.
char32_t RandomKey(Random& random) {
    static const char32_t keys[] = {U'a', U'i', U'u', U'e',  U'o',    U'k',   U'n', U'g', U'h',
                                    U'r', U'y', U'l', U's',  U'`',    U'1',   U'7', U' ', U'|',
                                    U'E', U'U', 0xE9, 0x301, 0x1F600, 0x1B8A, U'-', U'\''};
    return random.Below(10) == 0 ? char32_t(random.Below(0x110000)) : random.Pick(keys);
}

// Reads the first two tab-separated columns and ignores the rest. The second holds code points
// separated by spaces.
std::vector<std::pair<std::u16string, std::u16string>> Corpus(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line); // the header
    std::vector<std::pair<std::u16string, std::u16string>> rows;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string latin, codes;
        std::getline(fields, latin, '\t');
        std::getline(fields, codes, '\t');
        std::u16string script;
        std::istringstream items(codes);
        for (std::string item; items >> item;) {
            // Drops a two-character prefix and reads the rest as hex: U+1B83 gives 0x1B83.
            text_io::AppendUtf16(char32_t(std::stoul(item.substr(2), nullptr, 16)), script);
        }
        rows.emplace_back(text_io::FromUtf8(latin), script);
    }
    return rows;
}

int Bench(const char* path) {
    // Binary mode keeps line ends as they are in the file on every platform.
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    const std::u16string text = text_io::FromUtf8(bytes.str());
    std::vector<double> ms;
    std::size_t sink = 0;
    // Half a second first, as the browser's side has.
    for (const auto start = std::chrono::steady_clock::now();
         std::chrono::steady_clock::now() - start < std::chrono::milliseconds(500);) {
        sink += aksara::ToAksara(text).size();
    }
    // The warm-up ran an unknown number of times. Starting from zero makes the sum exactly seven
    // equal lengths, so the division at the end gives the length of one result.
    sink = 0;
    // An odd number of runs has a true middle: after sorting, ms[3] has three on each side.
    for (int run = 0; run < 7; ++run) {
        const auto start = std::chrono::steady_clock::now();
        sink += aksara::ToAksara(text).size();
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        ms.push_back(spent.count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%.3f %zu\n", ms[ms.size() / 2], sink / ms.size());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--bench") {
        return Bench(argv[2]);
    }
    // Has to come before the corpus mode, which also has an argc of 4 and would take --prose for a
    // file name.
    if (argc == 4 && std::string(argv[1]) == "--prose") {
        // The shift turns MiB into bytes: 3 becomes 3145728.
        bench::Prose().Write(argv[2], std::stoll(argv[3]) << 20, true);
        return 0;
    }
    if (argc != 4) {
        std::fputs(
            "usage: web_cases CORPUS.tsv SEED COUNT | web_cases --bench FILE | web_cases --prose FILE MIB\n",
            stderr);
        return 2;
    }
    out = "[\n";
    for (const auto& [latin, script] : Corpus(argv[1])) {
        ToAksara(latin);
        ToLatin(script);
        Check(script);
        TypeStep(script, U'a');
    }
    Random random(unsigned(std::stoul(argv[2])));
    const long count = std::stol(argv[3]);
    for (long i = 0; i < count; ++i) {
        // Both texts are drawn on every round, though some operations use only one. Adding or
        // removing a draw anywhere changes all the cases after it.
        const std::u16string text = random.Below(2) ? RandomLatin(random) : RandomText(random);
        const std::u16string script =
            random.Below(2) ? aksara::ToAksara(RandomLatin(random)) : RandomText(random);
        // Going round by index shares the cases out evenly: a count of 20 gives the first four
        // operations three cases each and the last four two.
        switch (i % 8) {
        case 0:
            ToAksara(text);
            break;
        case 1:
            ToLatin(random.Below(2) ? script : text);
            break;
        case 2:
            Check(script);
            break;
        case 3:
            TypeStep(script, RandomKey(random));
            break;
        case 4: {
            // The + 1 lets the caret stand at the end, and keeps Below's argument above 0 for an
            // empty script.
            const std::size_t caret = std::size_t(random.Below(int(script.size()) + 1));
            const std::u16string_view line = script;
            const std::size_t reach = std::size_t(aksara::WordReach);
            const std::u16string_view before = line.substr(0, caret);
            const std::u16string_view after = line.substr(caret);
            // The size test keeps the unsigned subtraction from wrapping. The flags passed below
            // say whether anything was cut: with a reach of 4, 3 units before the caret are whole,
            // and 7 after it are cut to 4 and are not.
            const std::u16string_view near =
                before.size() > reach ? before.substr(before.size() - reach) : before;
            EditWord(near, after.substr(0, reach), before.size() <= reach, after.size() <= reach,
                     random.Below(3), RandomKey(random));
            break;
        }
        case 5: {
            std::vector<ime::Key> keys(std::size_t(1 + random.Below(20)));
            for (ime::Key& key : keys) {
                const int kind = random.Below(12);
                // Eight draws in twelve are characters; 8 to 11 become kinds 1 to 4.
                key.kind = kind < 8 ? ime::Key::Kind::Character : ime::Key::Kind(kind - 7);
                key.character = key.kind == ime::Key::Kind::Character ? RandomKey(random) : 0;
                key.command = random.Below(15) == 0;
            }
            Compose(keys);
            break;
        }
        case 6: {
            // Lines of any length, handed over whole or cut short, breaks
            // and all: the reaches are the core's to apply.
            const std::u16string line = script + (random.Below(3) ? u"" : u"\n") + text;
            const std::size_t caret = std::size_t(random.Below(int(line.size()) + 1));
            // The min keeps the start from falling below 0 when the caret is near the beginning.
            const std::size_t lo =
                random.Below(2) ? 0 : caret - std::min<std::size_t>(caret, random.Below(80));
            // May lie past the end, where substr stops by itself. With 30 units, the caret at 20
            // and a draw of 15, this is 35: the last 10 units are handed over and count as whole.
            const std::size_t hi = random.Below(2) ? line.size() : caret + std::size_t(random.Below(80));
            KeyAtCaret(std::u16string_view(line).substr(lo, caret - lo),
                       std::u16string_view(line).substr(caret, hi - caret), lo == 0, hi >= line.size(),
                       random.Below(3), RandomKey(random));
            break;
        }
        case 7: {
            const std::u16string line = text + (random.Below(3) ? u"" : u"\n") + script;
            const std::size_t from = std::size_t(random.Below(int(line.size()) + 1));
            // Drawn from what is left after the start, so from <= caret <= line.size(); when they
            // are equal the view is empty.
            const std::size_t caret = from + std::size_t(random.Below(int(line.size() - from) + 1));
            WarningAtCaret(std::u16string_view(line).substr(from, caret - from), from == 0);
            break;
        }
        }
    }
    // Long texts, which cross into the module by another way than short ones
    // and come back in pieces: ASCII alone, then with letters past ASCII and
    // pairs, both ways.
    std::u16string ascii, mixed;
    while (ascii.size() < 200000) {
        for (const char16_t c : RandomLatin(random)) {
            if (c < 128) {
                ascii += c;
            }
        }
        // Also makes each round add at least one unit, so the loop ends whatever the filter drops.
        ascii += u' ';
    }
    while (mixed.size() < 200000) {
        mixed += RandomLatin(random) + (random.Below(50) ? u" " : u" \U0001F600 ");
    }
    ToAksara(ascii);
    ToAksara(mixed);
    ToLatin(ascii);
    // The inner call is the library's and only supplies the input; no case is written for it.
    ToLatin(aksara::ToAksara(mixed));
    // U+FEFF is text wherever it stands, at the start of a piece too; half a
    // pair in a long text is kept as it is.
    const std::u16string marks(70000, u'\uFEFF');
    ToAksara(marks + u"ka");
    ToLatin(marks + aksara::ToAksara(ascii));
    // The neighbours are ASCII, so this high half cannot join into a pair.
    ToAksara(ascii.substr(0, 100000) + char16_t(0xD800) + ascii.substr(100000));
    ToLatin(aksara::ToAksara(mixed) + char16_t(0xDC00));
    // There is a case to trim even with an empty corpus and a count of 0, since the long texts are
    // always written.
    out.resize(out.size() - 2); // the last comma
    out += "\n]\n";
    // Nothing reaches stdout before this, so a number that fails to parse throws without leaving
    // half a JSON file.
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
