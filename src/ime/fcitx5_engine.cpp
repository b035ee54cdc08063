// The Composer behind fcitx5, as an addon fcitx5 loads: everything here only
// carries keys in and text out; the rules are the ime library's, as for IBus.

#include "aksara/convert.h"
#include "ime/client_ways.h"
#include "ime/composer.h"
#include "ime/dead_keys.h"
#include "ime/field.h"
#include "ime/key_kinds.h"
#include "ime/surrounding.h"
#include "ime/trace.h"
#include "ime/word_fix.h"

#include <fcitx-utils/capabilityflags.h>
#include <fcitx-utils/key.h>
#include <fcitx/addonfactory.h>
#include <fcitx/addoninstance.h>
#include <fcitx/addonmanager.h>
#include <fcitx/event.h>
#include <fcitx/inputcontext.h>
#include <fcitx/inputcontextmanager.h>
#include <fcitx/inputcontextproperty.h>
#include <fcitx/inputmethodengine.h>
#include <fcitx/inputpanel.h>
#include <fcitx/instance.h>
#include <fcitx/text.h>
#include <fcitx/userinterface.h>

#include <unicode/normalizer2.h>

#include <memory>
#include <string>
#include <utility>

namespace {

// Ctrl, Alt, Super and the like: a key pressed with one is a shortcut.
const fcitx::KeyStates CommandStates{fcitx::KeyState::Ctrl,   fcitx::KeyState::Alt,   fcitx::KeyState::Super,
                                     fcitx::KeyState::Super2, fcitx::KeyState::Hyper, fcitx::KeyState::Hyper2,
                                     fcitx::KeyState::Meta};

std::string Utf8(const std::u16string& s) {
    std::string utf8;
    aksara::AppendUtf8(s, utf8);
    return utf8;
}

// What the engine keeps for one input context: fcitx5 gives each program (or
// each field) its own, and keeps it while the focus is elsewhere.
struct State : fcitx::InputContextProperty {
    ime::Composer composer;
    ime::DeadKeys deadKeys;
    ime::Field field;
    ime::Composer kept; // a word kept open while the program is out of focus
};

class Engine : public fcitx::InputMethodEngineV2 {
public:
    explicit Engine(fcitx::Instance* instance)
        : instance_(instance) {
        instance_->inputContextManager().registerProperty("merolipaState", &states_);
        reports_ = instance_->watchEvent(fcitx::EventType::InputContextSurroundingTextUpdated,
                                         fcitx::EventWatcherPhase::Default,
                                         [this](fcitx::Event& event) { Reported(event); });
    }

    void keyEvent(const fcitx::InputMethodEntry& /*entry*/, fcitx::KeyEvent& event) override {
        if (event.isRelease()) {
            return;
        }
        fcitx::InputContext* ic = event.inputContext();
        State& s = StateOf(ic);
        s.field.KeyCame();
        const fcitx::Key raw = event.rawKey();
        const std::uint32_t sym = raw.sym();
        char32_t c = fcitx::Key::keySymToUnicode(raw.sym());
        const bool command = raw.states().testAny(CommandStates);
        if (Hides(ic)) {
            ime::Trace("key, hidden");
            // As typed, in order (see below).
            if (c < 0x20 || c == 0x7F || command) {
                return;
            }
            std::u16string typed;
            aksara::AppendUtf16(c, typed);
            Commit(ic, typed, typed, 0);
            event.filterAndAccept();
            return;
        }
        ime::Trace("key %#x state %#x", sym, unsigned(raw.states()));
        if (!command) {
            const ime::DeadStep dead = s.deadKeys.Press(sym, c, ime::IsModifier(sym));
            if (dead.consumed) {
                event.filterAndAccept();
                return;
            }
            if (dead.mark != 0) {
                UErrorCode error = U_ZERO_ERROR;
                const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(error);
                const UChar32 made =
                    U_SUCCESS(error) ? nfc->composePair(UChar32(dead.base), UChar32(dead.mark)) : -1;
                if (made >= 0) {
                    c = char32_t(made);
                }
            }
        }
        const bool had = !s.composer.Latin().empty();
        std::u16string latin = s.composer.Latin();
        const ime::Key key = ime::KeyOf(sym, command, c);
        if (!had && !key.command &&
            (key.kind == ime::Key::Kind::Backspace || key.kind == ime::Key::Kind::Character) &&
            TakeUp(ic, key.kind == ime::Key::Kind::Character ? key.character : 0)) {
            event.filterAndAccept();
            return;
        }
        ime::Outcome outcome = s.composer.Press(key);
        const std::size_t wordSize = outcome.commit.size();
        if (had || !s.composer.Latin().empty()) {
            // The preedit goes before its text is committed, so the program never holds both.
            ShowPreedit(ic);
        }
        // A character is written here, in order with the commits, as the
        // IBus engine does; any other key goes back to the program after the
        // commit.
        if (!outcome.consumed && key.kind == ime::Key::Kind::Character && !key.command) {
            aksara::AppendUtf16(key.character, outcome.commit);
            aksara::AppendUtf16(key.character, latin);
            outcome.consumed = true;
        }
        if (key.kind != ime::Key::Kind::Modifier) {
            s.field.KeyDone(outcome.consumed,
                            key.kind == ime::Key::Kind::Backspace || sym == FcitxKey_Delete ||
                                (ime::IsCaretMove(sym) && !raw.states().test(fcitx::KeyState::Shift)));
        } else {
            s.field.Pressed();
        }
        if (!outcome.commit.empty()) {
            Commit(ic, outcome.commit, latin, wordSize);
        }
        if (!outcome.consumed && !outcome.commit.empty() && Way(ic).forward) {
            ic->forwardKey(raw);
            outcome.consumed = true;
        }
        if (outcome.consumed) {
            event.filterAndAccept();
        }
    }

    // The focus came, or the engine was switched on.
    void activate(const fcitx::InputMethodEntry& /*entry*/, fcitx::InputContextEvent& event) override {
        fcitx::InputContext* ic = event.inputContext();
        State& s = StateOf(ic);
        ime::Trace("activate %s %s caps %#llx", ic->frontend(), Way(ic).prefix,
                   static_cast<unsigned long long>(ic->capabilityFlags()));
        // One field per input context: fcitx5 keeps each its own state.
        s.field.Focused(std::string());
        if (!s.kept.Latin().empty()) {
            std::swap(s.kept, s.composer);
            s.kept.Finish();
            ShowPreedit(ic);
            s.field.Resumed(s.composer.Preedit());
        }
    }

    // fcitx5 tells of the focus going and of the engine switched off through
    // this alike, and by default resets for both: the event says which.
    void deactivate(const fcitx::InputMethodEntry& entry, fcitx::InputContextEvent& event) override {
        fcitx::InputContext* ic = event.inputContext();
        State& s = StateOf(ic);
        if (event.type() == fcitx::EventType::InputContextFocusOut) {
            ime::Trace("focus out");
            // A word dropped here is written by the program or by fcitx5, as the engine's.
            const ime::OnLeave how = Way(ic).focusOut;
            s.field.Leaving(how == ime::OnLeave::Drop ? s.composer.Preedit() : std::u16string());
            Leave(ic, how);
        } else if (event.type() == fcitx::EventType::InputContextSwitchInputMethod) {
            // fcitx5 writes nothing itself when the engine is switched off.
            ime::Trace("switched off");
            s.kept.Finish();
            Leave(ic, ime::OnLeave::Commit);
        } else {
            reset(entry, event);
        }
    }

    void reset(const fcitx::InputMethodEntry& /*entry*/, fcitx::InputContextEvent& event) override {
        fcitx::InputContext* ic = event.inputContext();
        ime::Trace("reset");
        StateOf(ic).field.WasReset(StateOf(ic).composer.Preedit());
        Leave(ic, Way(ic).reset);
    }

private:
    State& StateOf(fcitx::InputContext* ic) { return *ic->propertyFor(&states_); }

    static const ime::ClientWay& Way(fcitx::InputContext* ic) {
        return ime::FcitxWayOf(ic->frontend(), static_cast<std::uint64_t>(ic->capabilityFlags()));
    }

    // A password field, or one that showed what the engine wrote as a mask.
    bool Hides(fcitx::InputContext* ic) {
        return StateOf(ic).field.Hides(
            ic->capabilityFlags().testAny(fcitx::CapabilityFlag::PasswordOrSensitive));
    }

    // The word, underlined, with the caret after it; in fcitx5's own panel
    // for a program that shows no preedit.
    void ShowPreedit(fcitx::InputContext* ic) {
        State& s = StateOf(ic);
        const std::string word = Utf8(s.composer.Preedit());
        fcitx::Text text;
        if (!word.empty()) {
            text.append(word, fcitx::TextFormatFlag::Underline);
        }
        text.setCursor(int(word.size()));
        ime::Trace("preedit [%s]", word.c_str());
        s.field.PreeditShown();
        if (ic->capabilityFlags().test(fcitx::CapabilityFlag::Preedit)) {
            ic->inputPanel().setClientPreedit(text);
            ic->updatePreedit();
        } else {
            ic->inputPanel().setPreedit(text);
            ic->updateUserInterface(fcitx::UserInterfaceComponent::InputPanel);
        }
    }

    // `latin`: the keys that made `s`, for a field that turns out to hide its
    // text; the first `word` units of `s` are script the engine made from Latin.
    void Commit(fcitx::InputContext* ic, const std::u16string& s, const std::u16string& latin,
                std::size_t word) {
        StateOf(ic).field.Wrote(s, latin, word);
        const std::string utf8 = Utf8(s);
        if (Hides(ic)) {
            ime::Trace("commit of %zu units, hidden", s.size());
        } else {
            ime::Trace("commit [%s]", utf8.c_str());
        }
        ic->commitString(utf8);
    }

    std::optional<ime::Surrounding> Around(fcitx::InputContext* ic) {
        const fcitx::SurroundingText& around = ic->surroundingText();
        if (!around.isValid()) {
            return std::nullopt;
        }
        return ime::ReadSurrounding(around.text(), around.cursor(), around.anchor());
    }

    // A letter or Backspace right after a written word takes the word up
    // again as the preedit, where the field's rules allow it.
    bool TakeUp(fcitx::InputContext* ic, char32_t key) {
        State& s = StateOf(ic);
        const std::optional<ime::Surrounding> around = Around(ic);
        const std::optional<ime::Reopened> word = s.field.TakeUp(
            around, key, ic->capabilityFlags().test(fcitx::CapabilityFlag::SurroundingText), Way(ic).takeUp);
        if (!word) {
            return false;
        }
        for (char16_t c : word->latin) {
            s.composer.Press({ime::Key::Kind::Character, c, false});
        }
        if (s.composer.Preedit() != word->script) {
            s.composer.Finish();
            return false;
        }
        // Only script is removed, and all of it is in the BMP: code units are characters.
        ic->deleteSurroundingText(-int(word->remove), unsigned(word->remove + word->removeAfter));
        s.field.TookUp(*around, *word);
        ShowPreedit(ic);
        return true;
    }

    void Reported(fcitx::Event& event) {
        fcitx::InputContext* ic = static_cast<fcitx::InputContextEvent&>(event).inputContext();
        if (instance_->inputMethodEngine(ic) != this) {
            return;
        }
        State& s = StateOf(ic);
        const fcitx::SurroundingText& text = ic->surroundingText();
        if (Hides(ic)) {
            ime::Trace("surrounding %u %u, hidden", text.cursor(), text.anchor());
        } else {
            ime::Trace("surrounding %u %u [%s]", text.cursor(), text.anchor(), text.text().c_str());
        }
        const std::optional<ime::Surrounding> report = Around(ic);
        const ime::Field::Answer answer = s.field.Reported(report, s.composer.Preedit());
        if (answer.takeBack != 0) {
            ime::Trace("the word was written twice: %zu units taken back", answer.takeBack);
            ic->deleteSurroundingText(-int(answer.takeBack), unsigned(answer.takeBack));
        }
        if (answer.moved && Way(ic).writesOnMove) {
            ime::Trace("the caret moved under the open word: written there");
            Leave(ic, ime::OnLeave::Commit);
        }
        if (answer.unmask) {
            // A field that showed what the engine wrote as a mask gets the
            // keys as typed instead, and from then on every key as typed.
            ime::Trace("the field hides its text: %zu characters written as typed", answer.unmask->remove);
            const std::u16string latin = answer.unmask->latin + s.composer.Latin();
            s.composer.Finish();
            ShowPreedit(ic);
            ic->deleteSurroundingText(-int(answer.unmask->remove), unsigned(answer.unmask->remove));
            s.field.Masked();
            Commit(ic, latin, latin, 0);
        }
    }

    void Leave(fcitx::InputContext* ic, ime::OnLeave how) {
        State& s = StateOf(ic);
        ime::Trace("leave %d with %zu letters open", int(how), s.composer.Latin().size());
        if (s.composer.Latin().empty()) {
            return;
        }
        if (how == ime::OnLeave::Keep) {
            std::swap(s.kept, s.composer);
            s.composer.Finish();
            return;
        }
        const std::u16string latin = s.composer.Latin();
        const std::u16string word = s.composer.Finish();
        ShowPreedit(ic);
        if (how == ime::OnLeave::Commit) {
            Commit(ic, word, latin, word.size());
        }
    }

    fcitx::Instance* instance_;
    fcitx::FactoryFor<State> states_{[](fcitx::InputContext&) { return new State; }};
    std::unique_ptr<fcitx::HandlerTableEntry<fcitx::EventHandler>> reports_;
};

class Factory : public fcitx::AddonFactory {
    fcitx::AddonInstance* create(fcitx::AddonManager* manager) override {
        return new Engine(manager->instance());
    }
};

} // namespace

FCITX_ADDON_FACTORY(Factory)
