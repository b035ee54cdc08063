// The fcitx5 addon inside one fcitx5 instance, loaded from the build as
// fcitx5 loads it, with a field of the test's own in place of a program: it
// holds its text and caret, does what a program does with a key handed back,
// and reports its text after every key as GTK does. No X, no D-Bus, no
// client: each row is typed into a fresh field, and what the field then
// holds is held against the converter's script for the same Latin.

#include "aksara/convert.h"
#include "text_io/utf.h"

#include <fcitx-utils/capabilityflags.h>
#include <fcitx-utils/key.h>
#include <fcitx-utils/testing.h>
#include <fcitx/addonmanager.h>
#include <fcitx/event.h>
#include <fcitx/inputcontext.h>
#include <fcitx/inputcontextmanager.h>
#include <fcitx/inputmethodgroup.h>
#include <fcitx/inputmethodmanager.h>
#include <fcitx/inputpanel.h>
#include <fcitx/instance.h>
#include <fcitx/text.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

fcitx::Instance* instance = nullptr;

std::u16string Utf16(const std::string& s) {
    std::u16string out(s.size(), u'\0');
    long long bad = -1;
    out.resize(std::size_t(text_io::DecodeUtf8(reinterpret_cast<const unsigned char*>(s.data()),
                                               (long long)s.size(), out.data(), bad)));
    return out;
}

std::string Utf8(const std::u16string& s) {
    std::string out;
    aksara::AppendUtf8(s, out);
    return out;
}

// The converter's script for `latin`, with |text between bars| kept as it is.
std::string Expected(const std::string& latin) {
    std::string out;
    bool literal = false;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= latin.size(); ++i) {
        if (i == latin.size() || latin[i] == '|') {
            const std::string part = latin.substr(from, i - from);
            out += literal ? part : Utf8(aksara::ToAksara(Utf16(part)));
            literal = !literal;
            from = i + 1;
        }
    }
    return out;
}

// How the field's program shows itself to fcitx5, by the flags it sends.
enum class Client { Gtk3, Gtk4, Qt, Password, Hidden };

fcitx::CapabilityFlags FlagsOf(Client client) {
    fcitx::CapabilityFlags flags{fcitx::CapabilityFlag::Preedit, fcitx::CapabilityFlag::FormattedPreedit,
                                 fcitx::CapabilityFlag::SurroundingText};
    switch (client) {
    case Client::Gtk3:
    case Client::Password:
        flags |= fcitx::CapabilityFlag::KeyEventOrderFix;
        break;
    case Client::Qt:
        flags |= fcitx::CapabilityFlag::ClientUnfocusCommit;
        break;
    case Client::Gtk4:
    case Client::Hidden:
        break;
    }
    if (client == Client::Password) {
        flags |= fcitx::CapabilityFlag::Password;
    }
    return flags;
}

class Field : public fcitx::InputContext {
public:
    Field(fcitx::InputContextManager& manager, Client client)
        : InputContext(manager, "merolipa-test")
        , client_(client) {
        created();
        setCapabilityFlags(FlagsOf(client));
        focusIn();
        instance->setCurrentInputMethod(this, "merolipa", true);
    }
    ~Field() override { destroy(); }

    const char* frontend() const override { return "dbus"; }

    // A key: to fcitx5 first, and to the program if fcitx5 hands it back.
    void Press(const fcitx::Key& key) {
        fcitx::KeyEvent event(this, key);
        if (!keyEvent(event)) {
            Apply(key);
        }
        Report();
    }
    // What the program does itself: a paste, a focus-out and back.
    void Paste(const std::u16string& text) {
        Insert(text);
        Report();
    }
    // A click at the start of the text, which the program tells of only by
    // the caret it reports.
    void Click() {
        caret_ = anchor_ = 0;
        Report();
    }
    void Away() {
        focusOut();
        focusIn();
        Report();
    }

    std::string Text() const { return Utf8(text_); }
    std::string Preedit() const { return preedit_; }

protected:
    void commitStringImpl(const std::string& text) override { Insert(Utf16(text)); }
    void deleteSurroundingTextImpl(int offset, unsigned int size) override {
        const std::size_t from = std::size_t(int(caret_) + offset);
        ASSERT_LE(from + size, text_.size());
        text_.erase(from, size);
        if (caret_ > from) {
            caret_ = std::max(from, caret_ > from + size ? caret_ - size : from);
        }
        anchor_ = caret_;
    }
    void forwardKeyImpl(const fcitx::ForwardKeyEvent& key) override { Apply(key.rawKey()); }
    void updatePreeditImpl() override { preedit_ = inputPanel().clientPreedit().toString(); }

private:
    void Insert(const std::u16string& s) {
        const std::size_t from = std::min(caret_, anchor_);
        text_.replace(from, std::max(caret_, anchor_) - from, s);
        caret_ = anchor_ = from + s.size();
    }
    // The program's own keys, as a line edit takes them.
    void Apply(const fcitx::Key& key) {
        const bool selection = caret_ != anchor_;
        if (key.check(FcitxKey_a, fcitx::KeyState::Ctrl)) {
            anchor_ = 0;
            caret_ = text_.size();
        } else if (key.check(FcitxKey_BackSpace)) {
            if (!selection && caret_ > 0) {
                --anchor_;
            }
            Insert(u"");
        } else if (key.check(FcitxKey_Left) || key.check(FcitxKey_Right)) {
            // By characters as they show: a vowel sign goes with its letter.
            const auto mark = [this](std::size_t at) {
                const char16_t c = at < text_.size() ? text_[at] : u'\0';
                return (c >= 0x1B80 && c <= 0x1B82) || (c >= 0x1BA1 && c <= 0x1BAD);
            };
            const bool left = key.check(FcitxKey_Left);
            do {
                if (left ? caret_ == 0 : caret_ == text_.size()) {
                    break;
                }
                caret_ = left ? caret_ - 1 : caret_ + 1;
            } while (mark(caret_));
            anchor_ = caret_;
        } else if (key.check(FcitxKey_Home) || key.check(FcitxKey_End)) {
            caret_ = anchor_ = key.check(FcitxKey_Home) ? 0 : text_.size();
        } else if (key.check(FcitxKey_Return)) {
            Insert(u"\n");
        } else if (key.check(FcitxKey_Tab)) {
            Insert(u"\t");
        } else if (const std::uint32_t c = fcitx::Key::keySymToUnicode(key.sym());
                   c >= 0x20 && c != 0x7F && !key.states().testAny(fcitx::KeyState::Ctrl_Alt)) {
            std::u16string typed;
            aksara::AppendUtf16(char32_t(c), typed);
            Insert(typed);
        }
    }
    // The text around the caret, as GTK reports it after each key; a field
    // that hides its text reports a mask character for each.
    void Report() {
        std::u16string shown = text_;
        if (client_ == Client::Hidden) {
            shown.assign(text_.size(), u'\u25CF');
        }
        surroundingText().setText(Utf8(shown), unsigned(caret_), unsigned(anchor_));
        updateSurroundingText();
    }

    Client client_;
    std::u16string text_;
    std::size_t caret_ = 0, anchor_ = 0;
    std::string preedit_;
};

// Keys written out: letters are their keys; <Name> is the key fcitx5 names
// so (<BackSpace>, <Escape>, <Control+a>, <dead_acute>); {text} is pasted by
// the program; <Away> is a focus-out and back, <Click> a click at the start.
void Type(Field& field, const std::string& keys) {
    const std::u16string typed = Utf16(keys);
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char16_t c = typed[i];
        if (c == u'<' || c == u'{') {
            const std::size_t end = typed.find(c == u'<' ? u'>' : u'}', i);
            ASSERT_NE(end, std::u16string::npos) << keys;
            const std::u16string name = typed.substr(i + 1, end - i - 1);
            if (c == u'{') {
                field.Paste(name);
            } else if (name == u"Away") {
                field.Away();
            } else if (name == u"Click") {
                field.Click();
            } else {
                const fcitx::Key key(Utf8(name));
                ASSERT_TRUE(key.isValid()) << Utf8(name);
                field.Press(key);
            }
            i = end;
            continue;
        }
        field.Press(fcitx::Key(fcitx::Key::keySymFromUnicode(c)));
    }
}

struct Case {
    const char* name;
    Client client;
    const char* keys;
    const char* text;    // Latin for the converter, |text between bars| as it is
    const char* preedit; // Latin of the word left open
};

const Case Cases[] = {
    {"words and their spaces", Client::Gtk3, "kuring nyerat ka sadérék ", "kuring nyerat ka sadérék ", ""},
    {"the word typed stays open", Client::Gtk3, "kuring nyer", "kuring ", "nyer"},
    {"punctuation ends a word", Client::Gtk3, "ka, ka. kumaha?", "ka, ka. kumaha?", ""},
    {"digits between bars", Client::Gtk3, "17 ", "17 ", ""},
    {"Backspace takes back one letter", Client::Gtk3, "ki<BackSpace>u<Escape>", "ku", ""},
    {"Escape writes the word and does nothing else", Client::Gtk3, "ka<Escape>", "ka", ""},
    {"Return after the word", Client::Gtk3, "kuring<Return>maneh<Escape>", "kuring|\n|maneh", ""},
    {"Tab after the word", Client::Gtk3, "kuring<Tab>maneh<Escape>", "kuring|\t|maneh", ""},
    {"Home with a word open", Client::Gtk3, "abdi<Home>kuring <Escape>", "kuring abdi", ""},
    {"Ctrl+A with a word open", Client::Gtk3, "abdi<Control+a>kuring<Escape>", "kuring", ""},
    {"dead_acute and e", Client::Gtk3, "sad<dead_acute>er<dead_acute>ek<Escape>", "sadérék", ""},
    {"Compose ' e", Client::Gtk3, "sad<Multi_key><apostrophe>erek<Escape>", "sadérek", ""},
    {"a password field gets every key as typed", Client::Password, "kuring <BackSpace>", "|kuring|", ""},
    {"a field that shows only masks gets the keys as typed", Client::Hidden, "kuring abdi", "|kuring abdi|",
     ""},
    // A written word taken up again through the text the field reports.
    {"a suffix after a written word", Client::Gtk3, "kuring <BackSpace>an<Escape>", "kuringan", ""},
    {"a letter inside a written word", Client::Gtk3, "kuing<Escape><Home><Right>r<Escape>", "kuring", ""},
    {"Backspace after a written word", Client::Gtk3, "kuring<Escape><BackSpace>g<Escape>", "kuring", ""},
    {"Backspace after a word that ends in pamaaeh", Client::Gtk3, "nyerat<Escape><BackSpace><Escape>",
     "nyera", ""},
    {"Backspace at the start of a written word joins at the caret", Client::Gtk3,
     "kuring abdi<Escape><Left><Left><Left><BackSpace>a<Escape>",
     "|\u1b8a\u1ba5\u1b9b\u1ba4\u1b80\u1b83\u1b83\u1b98\u1baa\u1b93\u1ba4|", ""},
    // ... but only the engine's own, and never through a selection.
    {"a pasted word is not taken up", Client::Gtk3, "{\u1b8a\u1ba5\u1b9b\u1ba4\u1b80} <BackSpace>an<Escape>",
     "|\u1b8a\u1ba5\u1b9b\u1ba4\u1b80|an", ""},
    {"Ctrl+A and Backspace remove the selection", Client::Gtk3, "kuring<Escape><Control+a><BackSpace>ka ",
     "ka ", ""},
    // A click in earlier text with the word open: the word is written where
    // the caret went, and the letters after it start a word of their own.
    {"a click in earlier text, GTK 3", Client::Gtk3, "abdi kumaha<Click>ng<Escape>", "kumaha||ng||abdi ", ""},
    {"a click in earlier text, Qt", Client::Qt, "abdi kumaha<Click>ng<Escape>", "kumaha||ng||abdi ", ""},
    {"GTK 4 takes no word up", Client::Gtk4, "kuring <BackSpace>an<Escape>", "kuring||an", ""},
    // A focus-out with the word open: fcitx5 writes the preedit for GTK,
    // and the word goes on where it was when the field comes back; Qt keeps it open.
    {"a word cut by a focus-out, GTK 3", Client::Gtk3, "abdi kur<Away>ing<Escape>", "abdi kuring", ""},
    {"a word cut by a focus-out, Qt", Client::Qt, "abdi kur<Away>ing<Escape>", "abdi kuring", ""},
    {"a word cut by a focus-out, GTK 4", Client::Gtk4, "abdi kur<Away>ing<Escape>", "abdi kur||ing", ""},
};

class Typing : public testing::TestWithParam<Case> {};

TEST_P(Typing, FieldHolds) {
    const Case& c = GetParam();
    Field field(instance->inputContextManager(), c.client);
    // fcitx5 itself turns input methods off in a password field.
    ASSERT_EQ(instance->inputMethod(&field), c.client == Client::Password ? "keyboard-us" : "merolipa");
    Type(field, c.keys);
    EXPECT_EQ(field.Text(), Expected(c.text));
    EXPECT_EQ(field.Preedit(), Expected(c.preedit));
}

INSTANTIATE_TEST_SUITE_P(Rows, Typing, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

// Switched off, the engine writes the open word itself: fcitx5 does not.
TEST(Switch, OffWritesTheWord) {
    Field field(instance->inputContextManager(), Client::Gtk3);
    Type(field, "abdi kumaha");
    instance->setCurrentInputMethod(&field, "keyboard-us", true);
    EXPECT_EQ(field.Text(), Expected("abdi kumaha"));
    EXPECT_EQ(field.Preedit(), "");
    instance->setCurrentInputMethod(&field, "merolipa", true);
    Type(field, " x");
    EXPECT_EQ(field.Text(), Expected("abdi kumaha "));
    EXPECT_EQ(field.Preedit(), Expected("x"));
}

// A reset (GTK 4's click) writes the open word at the caret, once.
TEST(Reset, WritesTheWordOnce) {
    Field field(instance->inputContextManager(), Client::Gtk4);
    Type(field, "abdi kumaha");
    field.reset();
    field.reset();
    EXPECT_EQ(field.Text(), Expected("abdi kumaha"));
    EXPECT_EQ(field.Preedit(), "");
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The addon and its files from the build; fcitx5's test input method
    // ahead of it in the group, as the one it switches off to.
    fcitx::setupTestingEnvironment(MEROLIPA_BUILD_DIR, {"fcitx5/lib"}, {"fcitx5", "fcitx5-test"});
    char arg0[] = "fcitx5_engine_test";
    char arg1[] = "--disable=all";
    char arg2[] = "--enable=testim,merolipa";
    char* args[] = {arg0, arg1, arg2};
    fcitx::Instance fcitx(3, args);
    fcitx.addonManager().registerDefaultLoader(nullptr);
    fcitx.initialize();
    instance = &fcitx;
    if (fcitx.addonManager().addon("merolipa", true) == nullptr) {
        std::fputs("fcitx5 did not load the addon from the build\n", stderr);
        return 1;
    }
    fcitx::InputMethodGroup group = fcitx.inputMethodManager().currentGroup();
    group.inputMethodList().clear();
    group.inputMethodList().push_back(fcitx::InputMethodGroupItem("keyboard-us"));
    group.inputMethodList().push_back(fcitx::InputMethodGroupItem("merolipa"));
    group.setDefaultInputMethod("merolipa");
    fcitx.inputMethodManager().setGroup(group);
    return RUN_ALL_TESTS();
}
