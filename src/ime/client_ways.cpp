#include "client_ways.h"

#include <iterator>
#include <string_view>

namespace ime {
namespace {

const ClientWay ClientWays[] = {
    // Qt writes its own copy of the preedit on a click and then resets, and
    // drops a commit that comes while no widget has the focus, as on a change
    // of window; the word it still shows stays open. It takes no word up: at
    // full speed, Ctrl+A and Backspace after a written word once left the word
    // and the selection as they were.
    {"QIBusInputContext", OnLeave::Drop, OnLeave::Keep, false, false, false},
    // GTK 4 neither writes the preedit on a click nor lets IBus write it,
    // and drops or reorders forwarded keys.
    {"gtk4-im", OnLeave::Commit, OnLeave::Drop, false, false, false},
    // LibreOffice once took a Backspace handed back to it for the fix that
    // followed (kuring, Space, Backspace, an gave kurinan and the space): it
    // takes no word up. On a click it moves the caret, removes the preedit,
    // draws its own copy of it at the click and resets, so IBus never writes
    // it and the next commit replaces that copy: the engine writes the word
    // on the reset, where the click put the caret.
    {"gtk3-im:soffice", OnLeave::Commit, OnLeave::Drop, false, false, false},
    // An XIM program gets a key handed back before the commit.
    {"xim", OnLeave::Drop, OnLeave::Drop, true, false, false},
    // GTK 3 writes the preedit itself before a click moves the caret, and
    // IBus writes it on a change of focus. Firefox and Chromium come here
    // too: they say they report the text around the caret but sent no report
    // at all, though the engine asks at every focus, so no written word is
    // taken up there.
    {"", OnLeave::Drop, OnLeave::Drop, false, true, false},
};

// fcitx5's clients, first row whose flags the client has (`has`, all of
// them) and lacks (`lacks`, all of them) applies; the name is for the trace.
struct FcitxClient {
    const char* frontend;
    std::uint64_t has, lacks;
    ClientWay way;
};
const FcitxClient FcitxClients[] = {
    // Qt says it commits the preedit itself at a focus-out, and does so when
    // a widget loses the focus, but not when its window does: the word it
    // still shows stays open, as under IBus.
    {"dbus", fcitx5::ClientUnfocusCommit, 0, {"qt", OnLeave::Drop, OnLeave::Keep, false, false, true}},
    // GTK 3 and GTK 4 leave a focus-out to fcitx5, which commits the preedit
    // itself; GTK 4 alone lacks the fix for the order of keys. GTK 3 and Qt
    // reset nothing on a click in the same text: only the caret they report
    // tells of it.
    {"dbus", fcitx5::KeyEventOrderFix, 0, {"gtk3", OnLeave::Commit, OnLeave::Drop, false, true, true}},
    {"dbus", 0, fcitx5::KeyEventOrderFix, {"gtk4", OnLeave::Commit, OnLeave::Drop, false, false, false}},
    {"xim", 0, 0, {"xim", OnLeave::Drop, OnLeave::Drop, true, false, false}},
    // Any other: fcitx5 commits the preedit at a focus-out, and a reset
    // writes it, the way that loses nothing.
    {"", 0, 0, {"", OnLeave::Commit, OnLeave::Drop, false, false, false}},
};

} // namespace

const ClientWay& FcitxWayOf(const char* frontend, std::uint64_t capabilities) {
    for (const FcitxClient& row : FcitxClients) {
        if (std::string_view(frontend != nullptr ? frontend : "")
                    .substr(0, std::string_view(row.frontend).size()) == row.frontend &&
            (capabilities & row.has) == row.has && (capabilities & row.lacks) == 0) {
            return row.way;
        }
    }
    return FcitxClients[std::size(FcitxClients) - 1].way;
}

const ClientWay& WayOf(const char* client) {
    for (const ClientWay& way : ClientWays) {
        if (std::string_view(client != nullptr ? client : "")
                .substr(0, std::string_view(way.prefix).size()) == way.prefix) {
            return way;
        }
    }
    return ClientWays[std::size(ClientWays) - 1];
}

} // namespace ime
