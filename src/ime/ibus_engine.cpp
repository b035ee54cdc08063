// ibus-engine-merolipa: the Composer behind IBus. ibus-daemon starts it (with
// --ibus) when the engine is chosen; everything here only carries keys in and
// text out.

#include "aksara/convert.h"
#include "ime/composer.h"

#include <ibus.h>

#include <cstdio>
#include <cstring>

namespace {

// Keys that only modify the next one, so a word stays open across them.
struct KeyRange {
    guint first, last;
};
const KeyRange ModifierKeys[] = {
    {IBUS_KEY_Shift_L, IBUS_KEY_Hyper_R},
    {IBUS_KEY_ISO_Lock, IBUS_KEY_ISO_Last_Group_Lock},
    {IBUS_KEY_Mode_switch, IBUS_KEY_Num_Lock},
};
const guint CommandMask =
    IBUS_CONTROL_MASK | IBUS_MOD1_MASK | IBUS_MOD4_MASK | IBUS_SUPER_MASK | IBUS_HYPER_MASK | IBUS_META_MASK;

ime::Key KeyOf(guint keyval, guint state) {
    ime::Key key;
    key.command = (state & CommandMask) != 0;
    if (keyval == IBUS_KEY_BackSpace) {
        key.kind = ime::Key::Kind::Backspace;
        return key;
    }
    if (keyval == IBUS_KEY_Escape) {
        key.kind = ime::Key::Kind::Escape;
        return key;
    }
    for (const KeyRange& range : ModifierKeys) {
        if (keyval >= range.first && keyval <= range.last) {
            key.kind = ime::Key::Kind::Modifier;
            return key;
        }
    }
    const gunichar c = ibus_keyval_to_unicode(keyval);
    if (c >= 0x20 && c != 0x7F) {
        key.kind = ime::Key::Kind::Character;
        key.character = c;
    }
    return key;
}

IBusText* TextOf(const std::u16string& s) {
    std::string utf8;
    aksara::AppendUtf8(s, utf8);
    return ibus_text_new_from_string(utf8.c_str());
}

} // namespace

struct MerolipaEngine {
    IBusEngine parent;
    ime::Composer* composer;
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

// The word, underlined, with the caret after it. In the commit mode the
// program keeps it when it loses focus or is reset, as it keeps the commits.
void ShowPreedit(IBusEngine* engine) {
    const std::u16string& word = Self(engine)->composer->Preedit();
    IBusText* text = TextOf(word);
    const guint length = ibus_text_get_length(text);
    ibus_text_append_attribute(text, IBUS_ATTR_TYPE_UNDERLINE, IBUS_ATTR_UNDERLINE_SINGLE, 0, gint(length));
    ibus_engine_update_preedit_text_with_mode(engine, text, length, length > 0,
                                              length > 0 ? IBUS_ENGINE_PREEDIT_COMMIT
                                                         : IBUS_ENGINE_PREEDIT_CLEAR);
}

gboolean ProcessKeyEvent(IBusEngine* engine, guint keyval, guint keycode, guint state) {
    if ((state & IBUS_RELEASE_MASK) || Self(engine)->secret) {
        return FALSE;
    }
    ime::Composer& composer = *Self(engine)->composer;
    const bool had = !composer.Latin().empty();
    const ime::Key key = KeyOf(keyval, state);
    ime::Outcome outcome = composer.Press(key);
    if (had || !composer.Latin().empty()) {
        // The preedit goes before its text is committed, so the program never holds both.
        ShowPreedit(engine);
    }
    if (outcome.commit.empty()) {
        return outcome.consumed;
    }
    // A key handed back unhandled can reach the program before the commit
    // does (Qt and XIM programs were seen to let it), so after a word the
    // key goes on behind it: a character in the same commit, any other key
    // forwarded after it.
    const bool character = !outcome.consumed && key.kind == ime::Key::Kind::Character && !key.command;
    if (character) {
        aksara::AppendUtf16(key.character, outcome.commit);
    }
    ibus_engine_commit_text(engine, TextOf(outcome.commit));
    if (!outcome.consumed && !character) {
        ibus_engine_forward_key_event(engine, keyval, keycode, state);
    }
    return TRUE;
}

// The program has already kept the preedit (the commit mode), so the word is
// only dropped here.
void Drop(IBusEngine* engine) {
    Self(engine)->composer->Finish();
}

void SetContentType(IBusEngine* engine, guint purpose, guint /*hints*/) {
    Self(engine)->secret = purpose == IBUS_INPUT_PURPOSE_PASSWORD || purpose == IBUS_INPUT_PURPOSE_PIN;
}

void Destroy(IBusObject* object) {
    MerolipaEngine* self = reinterpret_cast<MerolipaEngine*>(object);
    delete self->composer;
    self->composer = nullptr;
    IBUS_OBJECT_CLASS(merolipa_engine_parent_class)->destroy(object);
}

} // namespace

static void merolipa_engine_class_init(MerolipaEngineClass* klass) {
    IBUS_OBJECT_CLASS(klass)->destroy = Destroy;
    IBusEngineClass* engine = IBUS_ENGINE_CLASS(klass);
    engine->process_key_event = ProcessKeyEvent;
    engine->focus_out = Drop;
    engine->reset = Drop;
    engine->disable = Drop;
    engine->set_content_type = SetContentType;
}

static void merolipa_engine_init(MerolipaEngine* self) {
    self->composer = new ime::Composer;
    self->secret = false;
}

int main(int argc, char** argv) {
    if (argc != 2 || std::strcmp(argv[1], "--ibus") != 0) {
        std::fputs("Usage: ibus-engine-merolipa --ibus\n"
                   "The Aksara Sunda input method; ibus-daemon starts it when the engine is chosen.\n",
                   stderr);
        return 2;
    }
    ibus_init();
    IBusBus* bus = ibus_bus_new();
    if (!ibus_bus_is_connected(bus)) {
        std::fputs("ibus-engine-merolipa: cannot connect to ibus-daemon\n", stderr);
        return 1;
    }
    g_signal_connect(bus, "disconnected", G_CALLBACK(ibus_quit), nullptr);
    IBusFactory* factory = ibus_factory_new(ibus_bus_get_connection(bus));
    ibus_factory_add_engine(factory, "merolipa", merolipa_engine_get_type());
    ibus_bus_request_name(bus, "org.merolipa.IBus", 0);
    ibus_main();
    g_object_unref(factory);
    g_object_unref(bus);
    return 0;
}
