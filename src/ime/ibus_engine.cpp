// The Composer behind IBus: everything here only carries keys in and text out.

#include "ime/ibus_engine.h"
#include "aksara/convert.h"
#include "ime/client_ways.h"
#include "ime/composer.h"
#include "ime/dead_keys.h"
#include "ime/field.h"
#include "ime/ibus_keys.h"
#include "ime/key_kinds.h"
#include "ime/surrounding.h"
#include "ime/trace.h"
#include "ime/word_fix.h"

#include <ibus.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

IBusText* TextOf(const std::u16string& s) {
    std::string utf8;
    aksara::AppendUtf8(s, utf8);
    return ibus_text_new_from_string(utf8.c_str());
}

// A word kept open while its program is out of focus, for when it comes
// back; IBus makes a new engine when it is switched back on, so the word is
// the process's.
struct KeptWord {
    ime::Composer composer;
    std::string context; // the input context it was typed in
};
KeptWord& Kept() {
    static KeptWord kept;
    return kept;
}

} // namespace

struct MerolipaEngine {
    IBusEngine parent;
    ime::Field* field;
    ime::Composer* composer;
    ime::DeadKeys* deadKeys;
    std::string* context; // the input context with the focus
    const ime::ClientWay* way;
    bool secret; // a password or PIN field: every key goes through as typed
};
struct MerolipaEngineClass {
    IBusEngineClass parent;
};

G_DEFINE_TYPE(MerolipaEngine, merolipa_engine, IBUS_TYPE_ENGINE)

namespace {

MerolipaEngine* Self(IBusEngine* engine) {
    return reinterpret_cast<MerolipaEngine*>(engine);
}

// The word, underlined, with the caret after it.
void ShowPreedit(IBusEngine* engine) {
    const std::u16string& word = Self(engine)->composer->Preedit();
    IBusText* text = TextOf(word);
    const guint length = ibus_text_get_length(text);
    ibus_text_append_attribute(text, IBUS_ATTR_TYPE_UNDERLINE, IBUS_ATTR_UNDERLINE_SINGLE, 0, gint(length));
    ime::Trace("preedit [%s]", ibus_text_get_text(text));
    Self(engine)->field->PreeditShown();
    ibus_engine_update_preedit_text_with_mode(engine, text, length, length > 0, IBUS_ENGINE_PREEDIT_COMMIT);
}

// A field that hides its text keeps it out of the trace too.
bool Hides(IBusEngine* engine) {
    return Self(engine)->field->Hides(Self(engine)->secret);
}

// `latin`: the keys that made `s`, for a field that turns out to hide its
// text; the first `word` units of `s` are script the engine made from Latin.
void Commit(IBusEngine* engine, const std::u16string& s, const std::u16string& latin, std::size_t word) {
    Self(engine)->field->Wrote(s, latin, word);
    IBusText* text = TextOf(s);
    if (Hides(engine)) {
        ime::Trace("commit of %zu units, hidden", s.size());
    } else {
        ime::Trace("commit [%s]", ibus_text_get_text(text));
    }
    ibus_engine_commit_text(engine, text);
}

// A letter or Backspace right after a written word takes the word up again
// as the preedit, with its Latin reading edited, where the program reports
// the text around the caret, has done so since the engine last wrote, and
// wrote the last such edit as reported.
bool TakeUp(IBusEngine* engine, char32_t key) {
    MerolipaEngine* self = Self(engine);
    IBusText* text = nullptr;
    guint cursor = 0, anchor = 0;
    ibus_engine_get_surrounding_text(engine, &text, &cursor, &anchor);
    const std::optional<ime::Surrounding> around =
        text == nullptr ? std::nullopt : ime::ReadSurrounding(ibus_text_get_text(text), cursor, anchor);
    const std::optional<ime::Reopened> word = self->field->TakeUp(
        around, key, (engine->client_capabilities & IBUS_CAP_SURROUNDING_TEXT) != 0, self->way->takeUp);
    if (!word) {
        return false;
    }
    ime::Composer& composer = *self->composer;
    for (char16_t c : word->latin) {
        composer.Press({ime::Key::Kind::Character, c, false});
    }
    if (composer.Preedit() != word->script) {
        composer.Finish();
        return false;
    }
    // Only script is removed, and all of it is in the BMP: code units are characters.
    ibus_engine_delete_surrounding_text(engine, -gint(word->remove), word->remove + word->removeAfter);
    self->field->TookUp(*around, *word);
    ShowPreedit(engine);
    return true;
}

// A field that showed what the engine wrote as a mask gets the keys as typed
// instead, and from then on every key as typed.
void Unmask(IBusEngine* engine, const ime::Unmasked& unmasked) {
    MerolipaEngine* self = Self(engine);
    ime::Trace("the field hides its text: %zu characters written as typed", unmasked.remove);
    std::u16string latin = unmasked.latin + self->composer->Latin();
    self->composer->Finish();
    ShowPreedit(engine);
    ibus_engine_delete_surrounding_text(engine, -gint(unmasked.remove), guint(unmasked.remove));
    self->field->Masked();
    Commit(engine, latin, latin, 0);
}

void Leave(IBusEngine* engine, ime::OnLeave how);

void SetSurroundingText(IBusEngine* engine, IBusText* text, guint cursor, guint anchor) {
    if (Hides(engine)) {
        ime::Trace("surrounding %u %u, hidden", cursor, anchor);
    } else {
        ime::Trace("surrounding %u %u [%s]", cursor, anchor, ibus_text_get_text(text));
    }
    IBUS_ENGINE_CLASS(merolipa_engine_parent_class)->set_surrounding_text(engine, text, cursor, anchor);
    const std::optional<ime::Surrounding> report =
        ime::ReadSurrounding(ibus_text_get_text(text), cursor, anchor);
    if (!report) {
        ime::Trace("surrounding that does not add up");
    }
    const ime::Field::Answer answer =
        Self(engine)->field->Reported(report, Self(engine)->composer->Preedit());
    if (answer.takeBack != 0) {
        ime::Trace("the word was written twice: %zu units taken back", answer.takeBack);
        ibus_engine_delete_surrounding_text(engine, -gint(answer.takeBack), guint(answer.takeBack));
    }
    if (answer.moved && Self(engine)->way->writesOnMove) {
        ime::Trace("the caret moved under the open word: written there");
        Leave(engine, ime::OnLeave::Commit);
    }
    if (answer.unmask) {
        Unmask(engine, *answer.unmask);
    }
}

gboolean ProcessKeyEvent(IBusEngine* engine, guint keyval, guint keycode, guint state) {
    if (state & IBUS_RELEASE_MASK) {
        return FALSE;
    }
    Self(engine)->field->KeyCame();
    gunichar c = ibus_keyval_to_unicode(keyval);
    if (Hides(engine)) {
        ime::Trace("key, hidden");
        // As typed, in order (see below).
        if (c < 0x20 || c == 0x7F || (state & ime::CommandMask)) {
            return FALSE;
        }
        std::u16string typed;
        aksara::AppendUtf16(c, typed);
        Commit(engine, typed, typed, 0);
        return TRUE;
    }
    ime::Trace("key %#x state %#x", keyval, state);
    if (!(state & ime::CommandMask)) {
        const ime::DeadStep dead = Self(engine)->deadKeys->Press(keyval, c, ime::IsModifier(keyval));
        if (dead.consumed) {
            return TRUE;
        }
        gunichar made = 0;
        if (dead.mark != 0 && g_unichar_compose(dead.base, dead.mark, &made)) {
            c = made;
        }
    }
    ime::Composer& composer = *Self(engine)->composer;
    const bool had = !composer.Latin().empty();
    std::u16string latin = composer.Latin();
    const ime::Key key = ime::KeyOf(keyval, (state & ime::CommandMask) != 0, c);
    if (!had && !key.command &&
        (key.kind == ime::Key::Kind::Backspace || key.kind == ime::Key::Kind::Character) &&
        TakeUp(engine, key.kind == ime::Key::Kind::Character ? key.character : 0)) {
        return TRUE;
    }
    ime::Outcome outcome = composer.Press(key);
    const std::size_t wordSize = outcome.commit.size();
    if (had || !composer.Latin().empty()) {
        // The preedit goes before its text is committed, so the program never holds both.
        ShowPreedit(engine);
    }
    // GTK puts a key handed back unhandled at the end of its queue, behind
    // keys typed after it, so a character is written here, in order with the
    // commits; any other key goes back to the program after the commit.
    if (!outcome.consumed && key.kind == ime::Key::Kind::Character && !key.command) {
        aksara::AppendUtf16(key.character, outcome.commit);
        aksara::AppendUtf16(key.character, latin);
        outcome.consumed = true;
    }
    if (key.kind != ime::Key::Kind::Modifier) {
        Self(engine)->field->KeyDone(outcome.consumed,
                                     key.kind == ime::Key::Kind::Backspace || keyval == IBUS_KEY_Delete ||
                                         (ime::IsCaretMove(keyval) && !(state & IBUS_SHIFT_MASK)));
    } else {
        Self(engine)->field->Pressed();
    }
    if (outcome.commit.empty()) {
        return outcome.consumed;
    }
    Commit(engine, outcome.commit, latin, wordSize);
    if (!outcome.consumed && Self(engine)->way->forward) {
        ibus_engine_forward_key_event(engine, keyval, keycode, state);
        return TRUE;
    }
    return outcome.consumed;
}

void Leave(IBusEngine* engine, ime::OnLeave how) {
    MerolipaEngine* self = Self(engine);
    ime::Trace("leave %d with %zu letters open", int(how), self->composer->Latin().size());
    if (self->composer->Latin().empty()) {
        return;
    }
    if (how == ime::OnLeave::Keep) {
        Kept().context = *self->context;
        std::swap(Kept().composer, *self->composer);
        self->composer->Finish();
        return;
    }
    const std::u16string latin = self->composer->Latin();
    const std::u16string word = self->composer->Finish();
    if (how == ime::OnLeave::Commit) {
        ShowPreedit(engine);
        Commit(engine, word, latin, word.size());
    }
}

// `client` may be null, and `context` empty: IBus did not name them.
void Focus(IBusEngine* engine, const gchar* context, const gchar* client) {
    MerolipaEngine* self = Self(engine);
    self->way = &ime::WayOf(client);
    *self->context = context;
    self->field->Focused(context);
    // Programs report the text around the caret only once an engine has asked.
    ibus_engine_get_surrounding_text(engine, nullptr, nullptr, nullptr);
    if (!Kept().composer.Latin().empty() && Kept().context == context) {
        Kept().context.clear();
        std::swap(Kept().composer, *self->composer);
        Kept().composer.Finish();
        ShowPreedit(engine);
        self->field->Resumed(self->composer->Preedit());
    }
}

void FocusInId(IBusEngine* engine, const gchar* context, const gchar* client) {
    ime::Trace("focus in %s %s caps %#x", context, client, engine->client_capabilities);
    Focus(engine, context, client);
}

// IBus 1.5.27 tells its first engine of a session only that the focus came,
// not from where, until the focus moves: the engine keeps the default way,
// and tells a program that writes the word itself on a click by its reports.
void FocusIn(IBusEngine* engine) {
    ime::Trace("focus in, no name");
    Focus(engine, "", nullptr);
}

void FocusOutId(IBusEngine* engine, const gchar* context) {
    ime::Trace("focus out %s", context);
    MerolipaEngine* self = Self(engine);
    // A word dropped here is written by the program or by IBus, as the engine's.
    self->field->Leaving(self->way->focusOut == ime::OnLeave::Drop ? self->composer->Preedit()
                                                                   : std::u16string());
    Leave(engine, self->way->focusOut);
}

void Reset(IBusEngine* engine) {
    ime::Trace("reset");
    Self(engine)->field->WasReset(Self(engine)->composer->Preedit());
    Leave(engine, Self(engine)->way->reset);
}

// Switched off: IBus has written the preedit, and the engine can write
// nothing more. A word kept at the focus-out just before is that one.
void Disable(IBusEngine* engine) {
    ime::Trace("disable");
    Leave(engine, ime::OnLeave::Drop);
    if (Kept().context == *Self(engine)->context) {
        Kept().context.clear();
        Kept().composer.Finish();
    }
}

void SetContentType(IBusEngine* engine, guint purpose, guint hints) {
    ime::Trace("content type %u hints %#x", purpose, hints);
    Self(engine)->secret = purpose == IBUS_INPUT_PURPOSE_PASSWORD || purpose == IBUS_INPUT_PURPOSE_PIN;
}

void SetCursorLocation(IBusEngine* /*engine*/, gint x, gint y, gint w, gint h) {
    ime::Trace("cursor location %d %d %d %d", x, y, w, h);
}

void Destroy(IBusObject* object) {
    MerolipaEngine* self = reinterpret_cast<MerolipaEngine*>(object);
    delete self->composer;
    self->composer = nullptr;
    delete self->deadKeys;
    self->deadKeys = nullptr;
    delete self->field;
    self->field = nullptr;
    delete self->context;
    self->context = nullptr;
    IBUS_OBJECT_CLASS(merolipa_engine_parent_class)->destroy(object);
}

} // namespace

static void merolipa_engine_class_init(MerolipaEngineClass* klass) {
    IBUS_OBJECT_CLASS(klass)->destroy = Destroy;
    IBusEngineClass* engine = IBUS_ENGINE_CLASS(klass);
    engine->process_key_event = ProcessKeyEvent;
    engine->focus_in = FocusIn;
    engine->focus_in_id = FocusInId;
    engine->focus_out_id = FocusOutId;
    engine->reset = Reset;
    engine->disable = Disable;
    engine->set_content_type = SetContentType;
    engine->set_surrounding_text = SetSurroundingText;
    engine->set_cursor_location = SetCursorLocation;
}

static void merolipa_engine_init(MerolipaEngine* self) {
    self->composer = new ime::Composer;
    self->deadKeys = new ime::DeadKeys;
    self->field = new ime::Field;
    self->context = new std::string;
    self->way = &ime::WayOf(nullptr);
    self->secret = false;
}
