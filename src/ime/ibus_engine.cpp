// The Composer behind IBus: everything here only carries keys in and text out.

#include "ime/ibus_engine.h"
#include "aksara/convert.h"
#include "ime/client_ways.h"
#include "ime/composer.h"
#include "ime/dead_keys.h"
#include "ime/hidden_field.h"
#include "ime/ibus_keys.h"
#include "ime/own_words.h"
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

// What the engine knows of the text around the caret.
struct Around {
    bool fresh = false; // reported since the engine last wrote
    // No selection can stand at the caret: since the focus came or the
    // program was reset, every key went through the engine, removed text
    // or moved the caret. GTK 3 reports no selection, and a letter or Backspace on one
    // must not edit the word before it.
    bool settled = false;
    // The last key went back to the program to remove text or move the
    // caret, which leaves nothing selected; the program may then reset.
    bool passed = false;
    // A key handed back to the program may take effect after the program
    // has reported the text for the keys behind it: until a report differs
    // from the last one before that key, the text may be out of date.
    bool behind = false;
    std::string reported;          // the last report: text, caret and anchor
    std::string before;            // the last report before a key was handed back
    bool checking = false;         // a word was taken up: the next report must show it gone
    std::u16string expect;         // what must then stand before the caret
    std::u16string expectAfter;    // and after it
    std::set<std::string> refused; // input contexts whose text did not read back after an edit
    ime::HiddenField hidden;
    std::map<std::string, ime::OwnWords> own; // by input context
    // Each input context's settled state when it lost the focus, and
    // whether it comes back settled: see SetSurroundingText.
    std::map<std::string, bool> settledAtFocusOut;
    bool resuming = false;
    std::set<std::string> masked; // input contexts that showed what the engine wrote as a mask
    // A report since the preedit was last shown has the word before the
    // caret: the program wrote its own copy of it, and this is its text.
    bool copied = false;
    std::u16string copy;
    // A reset came after such a report, and IBus wrote the preedit too in
    // a program that does not write it itself: the next report tells.
    std::u16string twice;
};

} // namespace

struct MerolipaEngine {
    IBusEngine parent;
    Around* around;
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
    Self(engine)->around->copied = false;
    ibus_engine_update_preedit_text_with_mode(engine, text, length, length > 0, IBUS_ENGINE_PREEDIT_COMMIT);
}

// A field that hides its text keeps it out of the trace too.
bool Hides(IBusEngine* engine) {
    return Self(engine)->secret || Self(engine)->around->masked.count(*Self(engine)->context) != 0;
}

// `latin`: the keys that made `s`, for a field that turns out to hide its
// text; the first `word` units of `s` are script the engine made from Latin.
void Commit(IBusEngine* engine, const std::u16string& s, const std::u16string& latin, std::size_t word) {
    Self(engine)->around->hidden.Wrote(s, latin);
    Self(engine)->around->own[*Self(engine)->context].Wrote(std::u16string_view(s).substr(0, word),
                                                            std::u16string_view(s).substr(word));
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
    if (!self->way->takeUp || !(engine->client_capabilities & IBUS_CAP_SURROUNDING_TEXT) ||
        !self->around->fresh || !self->around->settled || self->around->behind ||
        self->around->refused.count(*self->context) != 0) {
        return false;
    }
    IBusText* text = nullptr;
    guint cursor = 0, anchor = 0;
    ibus_engine_get_surrounding_text(engine, &text, &cursor, &anchor);
    const std::optional<ime::Surrounding> around =
        text == nullptr ? std::nullopt : ime::ReadSurrounding(ibus_text_get_text(text), cursor, anchor);
    if (!around || around->selection) {
        return false;
    }
    const std::u16string& before = around->before;
    const std::u16string& after = around->after;
    const std::optional<ime::Reopened> word = ime::ReopenWord(before, after, key);
    if (!word || word->remove == 0 ||
        !self->around->own[*self->context].Holds(before.size() - word->remove,
                                                 before.size() + word->removeAfter)) {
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
    self->around->hidden.Passed();
    ShowPreedit(engine);
    self->around->fresh = false;
    self->around->checking = true;
    self->around->expect = before.substr(0, before.size() - word->remove);
    self->around->expectAfter = after.substr(word->removeAfter);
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
    self->around->masked.insert(*self->context);
    Commit(engine, latin, latin, 0);
}

void SetSurroundingText(IBusEngine* engine, IBusText* text, guint cursor, guint anchor) {
    if (Hides(engine)) {
        ime::Trace("surrounding %u %u, hidden", cursor, anchor);
    } else {
        ime::Trace("surrounding %u %u [%s]", cursor, anchor, ibus_text_get_text(text));
    }
    IBUS_ENGINE_CLASS(merolipa_engine_parent_class)->set_surrounding_text(engine, text, cursor, anchor);
    Around& around = *Self(engine)->around;
    const gchar* utf8 = ibus_text_get_text(text);
    // A caret past the end of the text, or text that is not UTF-8, tells
    // nothing: the text around the caret is then as good as unreported.
    const std::optional<ime::Surrounding> report = ime::ReadSurrounding(utf8, cursor, anchor);
    if (!report) {
        ime::Trace("surrounding that does not add up");
        around.fresh = false;
        return;
    }
    around.fresh = true;
    // A field that comes back with its text changed by nothing but the
    // word written as it lost the focus has no selection the engine did
    // not see, as when it left.
    const bool ours = around.own[*Self(engine)->context].Reported(report->before, report->after);
    if (std::exchange(around.resuming, false) && ours && cursor == anchor) {
        around.settled = true;
    }
    const std::u16string& word = Self(engine)->composer->Preedit();
    const auto endsWith = [&](const std::u16string& w) {
        return !w.empty() && report->before.size() >= w.size() &&
               report->before.compare(report->before.size() - w.size(), w.size(), w) == 0;
    };
    const std::u16string whole = report->before + report->after;
    if (!around.copied && endsWith(word)) {
        around.copied = true;
        around.copy = whole;
    }
    // The text is the program's copy with the word once more at the caret:
    // the second copy is taken back. A report of the caret alone, moved by
    // the click, does not tell yet.
    if (!around.twice.empty() && whole != around.copy) {
        const std::u16string twice = std::exchange(around.twice, {});
        if (endsWith(twice) &&
            report->before.substr(0, report->before.size() - twice.size()) + report->after == around.copy) {
            ime::Trace("the word was written twice: %zu units taken back", twice.size());
            around.fresh = false;
            ibus_engine_delete_surrounding_text(engine, -gint(twice.size()), guint(twice.size()));
            return;
        }
    }
    around.reported = std::string(utf8) + '\0' + std::to_string(cursor) + ' ' + std::to_string(anchor);
    around.behind = around.behind && around.reported == around.before;
    // Most reports are for neither check: a field seen to show its text, no word just taken up.
    const bool hiddenCheck =
        cursor == anchor && around.hidden.Watching() && around.masked.count(*Self(engine)->context) == 0;
    if (!hiddenCheck && !around.checking) {
        return;
    }
    const std::u16string& before = report->before;
    const std::u16string& after = report->after;
    if (hiddenCheck) {
        if (const std::optional<ime::Unmasked> unmasked = around.hidden.Reported(before, after)) {
            Unmask(engine, *unmasked);
        }
    }
    if (around.checking) {
        around.checking = false;
        const std::size_t tail = std::min<std::size_t>(around.expect.size(), 16);
        const std::size_t head = std::min<std::size_t>(around.expectAfter.size(), 16);
        if (before.size() < tail ||
            before.compare(before.size() - tail, tail, around.expect, around.expect.size() - tail, tail) !=
                0 ||
            after.compare(0, head, around.expectAfter, 0, head) != 0) {
            around.refused.insert(*Self(engine)->context);
        }
        around.expect.clear();
        around.expectAfter.clear();
    }
}

gboolean ProcessKeyEvent(IBusEngine* engine, guint keyval, guint keycode, guint state) {
    if (state & IBUS_RELEASE_MASK) {
        return FALSE;
    }
    Self(engine)->around->twice.clear();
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
    const ime::Key key = ime::KeyOf(keyval, state, c);
    if (!had && !key.command &&
        (key.kind == ime::Key::Kind::Backspace || key.kind == ime::Key::Kind::Character) &&
        TakeUp(engine, key.kind == ime::Key::Kind::Character ? key.character : 0)) {
        return TRUE;
    }
    Self(engine)->around->fresh = false;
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
        Around& around = *Self(engine)->around;
        around.passed =
            !outcome.consumed && (key.kind == ime::Key::Kind::Backspace || keyval == IBUS_KEY_Delete ||
                                  (ime::IsCaretMove(keyval) && !(state & IBUS_SHIFT_MASK)));
        around.settled = outcome.consumed || around.passed;
        if (!outcome.consumed) {
            around.behind = true;
            around.before = around.reported;
            around.hidden.Passed();
        }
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
    self->around->fresh = false;
    self->around->settled = false;
    self->around->behind = false;
    self->around->reported.clear();
    self->around->checking = false;
    self->around->copied = false;
    self->around->twice.clear();
    self->around->hidden.Restart();
    self->around->resuming = self->around->settledAtFocusOut[context];
    // Programs report the text around the caret only once an engine has asked.
    ibus_engine_get_surrounding_text(engine, nullptr, nullptr, nullptr);
    if (!Kept().composer.Latin().empty() && Kept().context == context) {
        Kept().context.clear();
        std::swap(Kept().composer, *self->composer);
        Kept().composer.Finish();
        ShowPreedit(engine);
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
    self->around->settledAtFocusOut[*self->context] = self->around->settled && !self->around->behind;
    // A word dropped here is written by the program or by IBus, as the engine's.
    if (self->way->focusOut == ime::OnLeave::Drop && !self->composer->Latin().empty()) {
        self->around->own[*self->context].Wrote(self->composer->Preedit(), u"");
    }
    Leave(engine, self->way->focusOut);
}

void Reset(IBusEngine* engine) {
    ime::Trace("reset");
    Around& around = *Self(engine)->around;
    around.settled = around.passed;
    around.passed = false;
    around.hidden.Restart();
    // A program that wrote its own copy of the word and then resets may be
    // one in which IBus now writes the preedit again (Qt, and in GTK 3 IBus
    // does not): the program's next report tells.
    if (around.copied) {
        around.twice = Self(engine)->composer->Preedit();
    }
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
    delete self->around;
    self->around = nullptr;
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
    self->around = new Around;
    self->context = new std::string;
    self->way = &ime::WayOf(nullptr);
    self->secret = false;
}
