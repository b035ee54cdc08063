// The rules an engine keeps about the field (ime::Field, and the words it
// follows as the engine's, ime::OwnWords) on arbitrary sessions: an engine
// as the IBus and fcitx5 glue drive it, over a program that holds a text,
// does what a program does with the keys handed back to it, pastes, and
// reports its text truly after every step. Whatever the steps, a word taken
// up lies in the report, and every character of it is one the engine wrote
// itself (or the program wrote for it as it left); a word is taken back as a
// second copy only where the program wrote one.

#include "ime/field.h"
#include "fuzz.h"
#include "ime/composer.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using Kind = ime::Key::Kind;

struct Program {
    std::u16string text;
    std::vector<bool> own; // each unit: written by the engine, as its word
    std::size_t caret = 0, anchor = 0;
    bool copies = false; // writes its own copy of the open word at a reset, as Qt does

    void Insert(const std::u16string& s, bool engine) {
        const std::size_t from = std::min(caret, anchor);
        const std::size_t to = std::max(caret, anchor);
        text.replace(from, to - from, s);
        own.erase(own.begin() + std::ptrdiff_t(from), own.begin() + std::ptrdiff_t(to));
        own.insert(own.begin() + std::ptrdiff_t(from), s.size(), engine);
        caret = anchor = from + s.size();
    }
    void Delete(std::size_t before, std::size_t after) {
        const std::size_t from = caret - before;
        text.erase(from, before + after);
        own.erase(own.begin() + std::ptrdiff_t(from), own.begin() + std::ptrdiff_t(from + before + after));
        caret = anchor = from;
    }
    ime::Surrounding Report() const { return {text.substr(0, caret), text.substr(caret), caret != anchor}; }
};

struct Engine {
    ime::Composer composer;
    ime::Field field;
    Program program;
    bool commitOnReset = false;

    void Commit(const std::u16string& s, const std::u16string& latin, std::size_t word) {
        field.Wrote(s, latin, word);
        const std::u16string typed = s.substr(word);
        program.Insert(s.substr(0, word), true);
        program.Insert(typed, false);
    }
    void Report() {
        const ime::Surrounding report = program.Report();
        const ime::Field::Answer answer = field.Reported(report, composer.Preedit());
        REQUIRE(answer.takeBack <= report.before.size());
        if (answer.takeBack != 0) {
            // Only a second copy of a word the program wrote itself goes.
            REQUIRE(program.copies);
            program.Delete(answer.takeBack, 0);
        }
        REQUIRE(!answer.unmask);
    }
    // A key as the glue takes it: `clears` for a key that removes text or
    // moves the caret when the program gets it.
    void Press(const ime::Key& key, bool clears) {
        field.KeyCame();
        const bool had = !composer.Latin().empty();
        if (!had && !key.command && (key.kind == Kind::Backspace || key.kind == Kind::Character)) {
            const ime::Surrounding report = program.Report();
            const char32_t c = key.kind == Kind::Character ? key.character : 0;
            if (const std::optional<ime::Reopened> word = field.TakeUp(report, c, true, true)) {
                REQUIRE(word->remove <= report.before.size() && word->removeAfter <= report.after.size());
                for (std::size_t i = program.caret - word->remove; i < program.caret + word->removeAfter;
                     ++i) {
                    REQUIRE(program.own[i]);
                }
                for (char16_t l : word->latin) {
                    composer.Press({Kind::Character, l, false});
                }
                if (composer.Preedit() == word->script) {
                    program.Delete(word->remove, word->removeAfter);
                    field.TookUp(report, *word);
                    field.PreeditShown();
                    return;
                }
                composer.Finish();
            }
        }
        std::u16string latin = composer.Latin();
        ime::Outcome outcome = composer.Press(key);
        const std::size_t word = outcome.commit.size();
        if (had || !composer.Latin().empty()) {
            field.PreeditShown();
        }
        if (!outcome.consumed && key.kind == Kind::Character && !key.command) {
            outcome.commit += char16_t(key.character);
            latin += char16_t(key.character);
            outcome.consumed = true;
        }
        field.KeyDone(outcome.consumed, clears);
        if (!outcome.commit.empty()) {
            Commit(outcome.commit, latin, word);
        }
        if (!outcome.consumed) {
            Apply(key, clears);
        }
    }
    // The program's own way with a key handed back.
    void Apply(const ime::Key& key, bool clears) {
        if (key.kind == Kind::Backspace) {
            if (program.caret == program.anchor && program.caret > 0) {
                --program.anchor;
            }
            program.Insert(u"", false);
        } else if (key.command && key.character == U'a') {
            program.anchor = 0;
            program.caret = program.text.size();
        } else if (clears) {
            program.caret = program.anchor = program.caret > 0 ? program.caret - 1 : 0; // Left
        }
    }
    // A reset with the word open: the engine writes it, or the program keeps
    // it; one that writes its own copy first (Qt under IBus) gets it once more
    // from the framework.
    void Reset() {
        const std::u16string preedit = composer.Preedit();
        if (program.copies && !preedit.empty()) {
            program.Insert(preedit, true);
            Report();
        }
        field.WasReset(preedit);
        const std::u16string latin = composer.Latin();
        const std::u16string word = composer.Finish();
        if (word.empty()) {
            return;
        }
        if (commitOnReset) {
            Commit(word, latin, word.size());
        } else {
            program.Insert(word, true);
        }
    }
    void Away() {
        // The program or the framework writes the open word as the focus goes.
        const std::u16string word = composer.Preedit();
        field.Leaving(word);
        program.Insert(composer.Finish(), true);
        field.Focused("field");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    Engine engine;
    engine.commitOnReset = data[0] & 1;
    engine.program.copies = (data[0] & 2) != 0 && !engine.commitOnReset;
    engine.field.Focused("field");
    engine.Report();
    const std::size_t keys = std::size(spellings::Keys) - 1;
    for (std::size_t i = 1; i < size; ++i) {
        const std::uint8_t b = data[i];
        switch (b % 8) {
        case 0:
        case 1:
        case 2:
            for (char16_t c : spellings::Keys[(std::size_t(b % 8) * 32 + (b >> 3)) % keys]) {
                engine.Press({Kind::Character, c, false}, false);
                engine.Report();
            }
            break;
        case 3:
            engine.Press({Kind::Backspace, 0, false}, true);
            break;
        case 4:
            if (b & 0x80) {
                engine.Press({Kind::Escape, 0, false}, false);
            } else {
                engine.Press({Kind::Other, 0, false}, true); // Left
            }
            break;
        case 5:
            engine.Press({Kind::Character, U'a', true}, false); // Ctrl+A
            break;
        case 6: {
            // A paste: the script of a few keys, the engine's word written first.
            engine.Press({Kind::Character, U'v', true}, false);
            engine.program.Insert(
                aksara::ToAksara(Keyed(data + i, std::min<std::size_t>(3, size - i), false)).toStdU16String(),
                false);
            break;
        }
        case 7:
            if (b & 0x80) {
                engine.Away();
            } else {
                engine.Reset();
            }
            break;
        }
        engine.Report();
    }
    return 0;
}
