#!/usr/bin/env python3
"""The IBus engine in real programs: a real ibus-daemon on a private D-Bus
session and a private X server, with no panel, a configuration held in
memory and every file it writes in a temporary folder; the engine and its
component file from the build. Text is typed with xdotool into GTK 3 and
GTK 4 programs, a Qt 6 program (each a line and a text area) and xterm
(through XIM), read back from each program and compared with
merolipa-aksara's output for the same Latin. Screenshots with a word in the
preedit land in SCREENSHOT_DIR. Run under dbus-run-session, with the
system's Python (PyGObject is a Debian package). IBUS_TEST_CLIENTS names
some of gtk3, gtk4, qt and xterm to run only those.

Usage: dbus-run-session -- /usr/bin/python3 ibus_test.py COMPONENT_DIR \
           MEROLIPA_AKSARA QT_CLIENT SCREENSHOT_DIR [MEROLIPA]
       ibus_test.py gtk-client 3.0|4.0 TITLE     (the GTK program it types into)
"""
import os
import re
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import (CAPTION, Desktop, Image, check, client_geometry, open_editor, put_on_keys,  # noqa: E402
                     run_checks, wait_for)

FIRST = "sampurasun, wilujeng sumping 17 "
# é, ng, ny, eu and a medial (pr), the last word left in the preedit.
SECOND = "Kuring nyerat ka sadérék di Bandung, teu hésé da pramuka"


def gtk_client(version, title):
    """An entry, a text view, a second entry to click, a password entry and
    an entry whose text is only hidden. Every change of a field is printed
    as its code units in hex, so the test reads exactly what the program
    holds; so are the fields' places and, in GTK 3, key presses reaching
    the entry (for the timing)."""
    import gi
    gi.require_version("Gtk", version)
    from gi.repository import Gtk, GLib

    def say(*words):
        print(*words, flush=True)

    def hexed(text):
        return ("%04x" % u for u in struct.unpack("<%dH" % (len(text.encode("utf-16-le")) // 2),
                                                   text.encode("utf-16-le")))

    window = Gtk.Window(title=title)
    window.set_default_size(600, 400)
    box = Gtk.Box(orientation=Gtk.Orientation.VERTICAL, spacing=12)
    entry, other, secret, hidden = Gtk.Entry(), Gtk.Entry(), Gtk.Entry(), Gtk.Entry()
    secret.set_input_purpose(Gtk.InputPurpose.PASSWORD)
    secret.set_visibility(False)
    hidden.set_visibility(False)
    view = Gtk.TextView()
    view.set_size_request(-1, 120)
    fields = (("entry", entry), ("view", view), ("other", other), ("secret", secret), ("hidden", hidden))
    for name, field in fields:
        if field is view:
            buffer = view.get_buffer()
            buffer.connect("changed", lambda b: say("text", "view", *hexed(b.get_text(
                b.get_start_iter(), b.get_end_iter(), True))))
        else:
            field.connect("changed", lambda e, name=name: say("text", name, *hexed(e.get_text())))
    if version == "3.0":
        box.set_margin_start(12)
        box.set_margin_top(12)
        for _, field in fields:
            box.pack_start(field, False, False, 0)
        window.add(box)
        entry.connect("changed", lambda e: say("changed", time.monotonic()))
        # Before the input method sees it: the moment the key reached the program.
        entry.connect("key-press-event", lambda e, ev: say("key", ev.keyval, time.monotonic()) and False)
    else:
        for _, field in fields:
            box.append(field)
        window.set_child(box)

    def placed(*_):
        for name, field in fields:
            ok = field.translate_coordinates(window, 0, 0)
            x, y = ok[-2:]
            a = field.get_allocation()
            say("place", name, int(x), int(y), a.width, a.height)
        return False
    if version == "3.0":
        window.connect("map-event", placed)
        window.connect("destroy", Gtk.main_quit)
        window.show_all()
        Gtk.main()
    else:
        loop = GLib.MainLoop()
        window.connect("close-request", lambda w: loop.quit() or False)
        window.present()
        GLib.timeout_add(300, placed)
        loop.run()


class Client:
    """A program typed into, its printed lines gathered as they come."""

    def __init__(self, desk, argv, title, env=None):
        self.desk = desk
        self.lines = []
        self.proc = subprocess.Popen(argv, env=env or desk.env, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True)
        desk.procs.append(self.proc)
        threading.Thread(target=self._read, daemon=True).start()
        self.wid = wait_for(lambda: desk.xdotool("search", "--onlyvisible", "--name", "^%s$" % title), 20)
        self.wid = self.wid.split()[0] if self.wid else None

    def _read(self):
        for line in self.proc.stdout:
            self.lines.append(line.split())

    def last(self, kind, field):
        for words in reversed(self.lines):
            if words[:2] == [kind, field]:
                return words[2:]
        return None

    def text(self, field="entry"):
        units = self.last("text", field)
        if units is None:
            return None
        return struct.pack("<%dH" % len(units), *(int(u, 16) for u in units)).decode("utf-16-le")

    def has(self, field):
        wait_for(lambda: self.last("place", "entry"), 10)
        return self.last("place", field) is not None

    def click(self, field, x=None):
        """A click in a field: in its middle, or x pixels from its left."""
        where = wait_for(lambda: self.last("place", field), 10)
        left, top, w, h = (int(float(v)) for v in where)
        self.desk.xdotool("windowactivate", "--sync", self.wid)
        self.desk.xdotool("mousemove", "--window", self.wid, str(left + (w // 2 if x is None else x)),
                          str(top + min(h // 2, 16)))
        self.desk.xdotool("click", "1")

    def close(self):
        self.proc.terminate()
        self.proc.wait(5)


# What each row types, in which field, and what the field must then hold:
# (name, field, steps, want). A step is xdotool's arguments, or ("click", x)
# for a click x pixels into the field, ("away",) for a switch to another
# window and back, or ("paste", text) for text pasted with Ctrl+V; want is the Latin for merolipa-aksara, with text between
# bars taken as it is, or a function of the field's text and the converter.
ROWS = [
    ("Return with a word open", "view",
     [("type", "kuring"), ("key", "Return"), ("type", "maneh"), ("key", "Escape")], "kuring|\n|maneh"),
    ("Tab with a word open", "view",
     [("type", "kuring"), ("key", "Tab"), ("type", "maneh"), ("key", "Escape")], "kuring|\t|maneh"),
    ("Home with a word open", "entry",
     [("type", "abdi"), ("key", "Home"), ("type", "kuring "), ("key", "Escape")], "kuring abdi"),
    ("Ctrl+A with a word open", "entry",
     [("type", "abdi"), ("key", "ctrl+a"), ("type", "kuring"), ("key", "Escape")], "kuring"),
    ("dead_acute + e", "entry",
     [("type", "sad"), ("key", "dead_acute", "e"), ("type", "r"), ("key", "dead_acute", "e"), ("type", "k"),
      ("key", "Escape")], "sadérék"),
    ("Compose ' e", "entry",
     [("type", "sad"), ("key", "Multi_key", "apostrophe", "e"), ("type", "rek"), ("key", "Escape")], "sadérek"),
    ("0 ms between keys", "entry",
     [("type", "--delay", "0", "ka, ka. kumaha, abdi. Kuring"), ("key", "Escape")], "ka, ka. kumaha, abdi. Kuring"),
    ("a click inside the open word", "entry", [("type", "abdi kumaha"), ("click", 75), ("type", ".")],
     lambda text, e: text.replace(".", "", 1) == e("abdi kumaha") and "." in text),
    ("a click inside an earlier word", "entry", [("type", "abdi kumaha"), ("click", 14), ("type", ".")],
     lambda text, e: text.replace(".", "", 1) == e("abdi kumaha") and "." in text),
    # GTK 4 resets only after the click has moved the caret: the word is
    # written there, once.
    ("a click inside an earlier word, the word at the click", "entry",
     [("type", "abdi kumaha"), ("click", 14), ("type", ".")],
     lambda text, e: sorted(text.replace(".", "", 1)) == sorted(e("abdi kumaha")) and "." in text),
    ("a switch to another window and back", "entry", [("type", "abdi kumaha"), ("away",), ("type", ".")],
     "abdi kumaha|.|"),
    # A word cut by a change of window goes on as one word when its field
    # comes back with nothing else changed.
    ("a word cut by a change of window", "entry", [("type", "abdi kur"), ("away",), ("type", "ing"),
                                                  ("key", "Escape")], "abdi kuring"),
    # Where the program reports the text around the caret, a written word
    # is taken up again.
    ("a suffix after a written word", "entry",
     [("type", "kuring "), ("key", "BackSpace"), ("type", "an"), ("key", "Escape")], "kuringan"),
    ("a letter inside a written word", "entry",
     [("type", "kuing"), ("key", "Escape", "Home", "Right"), ("type", "r"), ("key", "Escape")], "kuring"),
    ("Backspace after a written word", "view",
     [("type", "kuring"), ("key", "Escape", "BackSpace"), ("type", "g"), ("key", "Escape")], "kuring"),
    ("Backspace after a written word that ends in pamaaeh", "entry",
     [("type", "nyerat"), ("key", "Escape", "BackSpace", "Escape")], "nyera"),
    # A Backspace that joins two words leaves the caret at the join, where
    # the next letter goes.
    ("Backspace at the start of a written word", "entry",
     [("type", "kuring abdi"), ("key", "Escape", "Left", "Left", "Left", "BackSpace"), ("type", "a"),
      ("key", "Escape")], "|\u1b8a\u1ba5\u1b9b\u1ba4\u1b80\u1b83\u1b83\u1b98\u1baa\u1b93\u1ba4|"),
    # ... and only a word the engine wrote there itself, untouched since.
    ("a pasted word, Space, Backspace and a suffix", "entry",
     [("paste", "\u1b8a\u1ba5\u1b9b\u1ba4\u1b80"), ("type", " "), ("key", "BackSpace"), ("type", "an"),
      ("key", "Escape")], "|\u1b8a\u1ba5\u1b9b\u1ba4\u1b80|an"),
    # ... but not through a selection: Backspace on it removes it.
    ("Ctrl+A and Backspace after a written word", "entry",
     [("type", "kuring"), ("key", "Escape"), ("key", "ctrl+a"), ("key", "BackSpace"), ("type", "ka ")], "ka "),
    ("Ctrl+A and Backspace at 0 ms after a written word", "entry",
     [("type", "kuring"), ("key", "--delay", "0", "Escape", "ctrl+a", "BackSpace"), ("type", "--delay", "0", "ka ")],
     "ka "),
    ("Ctrl+A and a letter after a written word", "view",
     [("type", "kuring"), ("key", "Escape"), ("key", "ctrl+a"), ("type", "ka ")], "ka "),
    ("a password field", "secret", [("type", "kuring ")], "|kuring |"),
    # GTK 4 says nothing of a field whose text is only hidden but reports it
    # as a row of •: the first word is judged once written, and put back as typed.
    ("a field whose text is hidden", "hidden", [("type", "kuring ")], "|kuring |"),
    ("a field whose text is hidden, at 0 ms", "hidden", [("type", "--delay", "0", "kuring abdi ka")],
     "|kuring abdi ka|"),
    # ... which an ordinary field holding only • does not pass for.
    ("a field holding only mask characters", "entry", [("type", "\u2022\u2022"), ("type", "kuring "),
                                                        ("key", "Escape")], "|\u2022\u2022|kuring "),
]
# Rows a client keeps to, where it differs from the first: GTK 4 tells an
# input method nothing of a field whose text is only hidden, and the engine
# takes up no written word there (it reports a selection too late).
ONLY = {
    # GTK 3 seems to apply a key handed back to it after the preedit of the
    # key typed next: at 0 ms the Backspace then took the next word's first
    # letter with the selection (seen in 2 runs of 8). GTK 4 lost Ctrl+A and
    # Backspace there now and then, the fix off.
    "gtk3": {"Ctrl+A and Backspace at 0 ms after a written word": False},
    "gtk4": {"a click inside an earlier word": False, "a word cut by a change of window": False,
             "a suffix after a written word": False, "Backspace after a written word": False,
             "Backspace after a written word that ends in pamaaeh": False, "a letter inside a written word": False,
             "Ctrl+A and Backspace at 0 ms after a written word": False},
    # Qt left a written word and its selection as they were after Ctrl+A and
    # Backspace at full speed once the engine took words up: it takes none up.
    "qt": {"a suffix after a written word": False, "Backspace after a written word": False,
           "Backspace after a written word that ends in pamaaeh": False,
           "a letter inside a written word": False},
}
ALTERNATIVE = "a click inside an earlier word, the word at the click"


def give_keys(desk):
    """é, a dead acute, Compose and • on keys of their own: xdotool would
    otherwise remap a key for each, and a program that reads the new map
    late gets the key before it. Selecting an engine may reset the map. The
    map names the Menu key <COMP> (<MENU> is only its alias), so every
    symbol is checked on its key."""
    keys = (("LSGT", "eacute, Eacute"), ("COMP", "Multi_key"), ("PAUS", "dead_acute"),
            ("KPMU", "enfilledcircbullet"))
    put_on_keys(desk, keys)
    keymap = desk.run(["xkbcomp", "-w0", desk.env["DISPLAY"], "-"])
    return all(re.search(r"key <%s> \{[^}]*\b%s\b" % (key, syms.split(",")[0]), keymap)
               for key, syms in keys)


def main():
    component_dir, converter, qt_client, shots = sys.argv[1:5]
    editor = sys.argv[5] if len(sys.argv) > 5 else None
    os.makedirs(shots, exist_ok=True)
    home = tempfile.mkdtemp(prefix="merolipa-ibus-")
    desk = Desktop()
    env = desk.env
    for name in ("HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"):
        env[name] = os.path.join(home, name.lower())
        os.makedirs(env[name])
    # The engine from the build, and IBus's own for comparison.
    env.update(GSETTINGS_BACKEND="memory", IBUS_COMPONENT_PATH=component_dir + ":/usr/share/ibus/component",
               LANG="C.UTF-8", LC_ALL="C.UTF-8", GTK_IM_MODULE="ibus", QT_IM_MODULE="ibus",
               XMODIFIERS="@im=ibus", NO_AT_BRIDGE="1", GDK_BACKEND="x11", GSK_RENDERER="cairo")
    env.pop("QT_QPA_PLATFORM", None)
    clients = []
    try:
        desk.spawn(["ibus-daemon", "--panel=disable", "--emoji-extension=disable",
                    "--config=/usr/libexec/ibus-memconf", "--cache=none", "--xim", "--replace"])
        listed = wait_for(lambda: "merolipa - Aksara Sunda (Merolipa)" in desk.run(["ibus", "list-engine"]), 20, 0.2)
        check(listed, "ibus-daemon lists the engine from the build")
        if not listed:
            return
        only = os.environ.get("IBUS_TEST_CLIENTS", "gtk3 gtk4 qt editor xterm").split()

        def expected(latin):
            """merolipa-aksara's script for the Latin, with |text between bars| kept as it is."""
            parts = latin.split("|")
            return "".join(part if i % 2 else subprocess.run(
                [converter], input=part.encode(), capture_output=True).stdout.decode()
                for i, part in enumerate(parts))

        if "qt" in only:
            first_program(desk, qt_client, expected, clients)
        # The layout "default" (the user's own) leaves `ibus engine` nothing
        # to hand to setxkbmap, and it returns 1; the engine is chosen all the same.
        desk.run(["ibus", "engine", "merolipa"])
        engine = desk.run(["ibus", "engine"]).strip()
        check(engine == "merolipa", "ibus engine names it: %r" % engine)

        def select_engine(name="merolipa"):
            subprocess.run(["ibus", "engine", name], env=env, capture_output=True)
            return give_keys(desk)

        elsewhere = Client(desk, ["xterm", "-title", "ime-elsewhere", "-geometry", "20x2+700+500"], "ime-elsewhere")
        clients.append(elsewhere)

        # With no word open, Ctrl+A and Backspace reach the program. GTK 4
        # was seen to lose or reorder one of three such keys typed at once
        # now and then, so they go one by one until the field is empty.
        def clear(client, field):
            for _ in range(3):
                for key in ("Escape", "ctrl+a", "BackSpace"):
                    desk.xdotool("key", key)
                    time.sleep(0.05)
                if wait_for(lambda: client.text(field) in ("", None), 2):
                    return

        def typed(client, name):
            client.click("entry")
            check(select_engine(), "%s: é, dead_acute, Compose and • have keys" % name)

            # The engine is on when a k typed alone comes out as script.
            def probe():
                clear(client, "entry")
                desk.xdotool("type", "k ")
                return wait_for(lambda: client.text() == expected("k "), 2)
            check(wait_for(probe, 10, 0.1), "%s: the engine writes into the program" % name)
            clear(client, "entry")

            desk.xdotool("type", "--delay", "30", FIRST)
            want = expected(FIRST)
            wait_for(lambda: client.text() == want, 10)
            check(client.text() == want,
                  "%s: %r comes back as %r (merolipa-aksara: %r)" % (name, FIRST, client.text(), want))

            clear(client, "entry")
            desk.xdotool("type", "--delay", "30", SECOND)
            time.sleep(0.5)
            shot = os.path.join(shots, "ibus-%s.png" % name)
            with open(shot, "wb") as f:
                f.write(desk.run(["import", "-window", client.wid, "png:-"], binary=True))
            before = client.text()
            want = expected(SECOND)
            check(before == expected(SECOND[:SECOND.rindex(" ") + 1]),
                  "%s: the last word is still in the preedit: %r" % (name, before))
            client.click("other")
            wait_for(lambda: client.text() == want, 10)
            check(client.text() == want, "%s: a click elsewhere commits it: %r (merolipa-aksara: %r)"
                  % (name, client.text(), want))

            # Backspace takes back one Latin letter; Escape commits.
            client.click("entry")
            clear(client, "entry")
            desk.xdotool("type", "ki")
            desk.xdotool("key", "BackSpace")
            desk.xdotool("type", "u")
            desk.xdotool("key", "Escape")
            wait_for(lambda: client.text() == expected("ku"), 10)
            check(client.text() == expected("ku"), "%s: ki, Backspace, u, Escape gives %r" % (name, client.text()))

            for row, field, steps, want in ROWS:
                if os.environ.get("IBUS_TEST_ROWS") and row not in os.environ["IBUS_TEST_ROWS"]:
                    continue
                if not client.has(field) or not ONLY.get(name, {}).get(row, row != ALTERNATIVE or name == "gtk4"):
                    continue
                client.click(field)
                clear(client, field)
                for step in steps:
                    if step[0] == "click":
                        time.sleep(0.5)
                        client.click(field, step[1])
                        time.sleep(0.2)
                    elif step[0] == "paste":
                        subprocess.run(["xclip", "-selection", "clipboard"], input=step[1].encode(), env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                        desk.xdotool("key", "ctrl+v")
                        time.sleep(0.3)
                    elif step[0] == "away":
                        time.sleep(0.5)
                        desk.xdotool("windowactivate", "--sync", elsewhere.wid)
                        time.sleep(0.3)
                        desk.xdotool("windowactivate", "--sync", client.wid)
                        time.sleep(0.3)
                    else:
                        desk.xdotool(*step)
                if callable(want):
                    def good():
                        text = client.text(field)
                        return text is not None and want(text, expected)
                    what = ""
                else:
                    wanted = expected(want)

                    def good():
                        return client.text(field) == wanted
                    what = " (want %r)" % wanted
                wait_for(good, 3)
                check(good(), "%s, %s: %r%s" % (name, row, client.text(field), what))

            # Switching to another engine writes the word at once, in every
            # program. Qt shares one input context among a window's fields,
            # so a word kept for when the engine comes back would come back
            # in whichever field has the focus then.
            client.click("entry")
            clear(client, "entry")
            desk.xdotool("type", "kumaha")
            time.sleep(0.5)
            select_engine("xkb:us::eng")
            want = expected("kumaha")
            wait_for(lambda: client.text() == want, 10)
            check(client.text() == want, "%s: a change of engine writes the word: %r" % (name, client.text()))
            client.click("other")
            clear(client, "other")
            select_engine()
            desk.xdotool("type", "x ")
            wait_for(lambda: client.text("other") == expected("x "), 5)
            check(client.text("other") == expected("x ") and client.text() == want,
                  "%s: after a change of engine and back, another field gets only what is typed there: %r, %r"
                  % (name, client.text("other"), client.text()))

        for name, argv in (
                ("gtk3", ["/usr/bin/python3", os.path.abspath(__file__), "gtk-client", "3.0", "ime-client-gtk3"]),
                ("gtk4", ["/usr/bin/python3", os.path.abspath(__file__), "gtk-client", "4.0", "ime-client-gtk4"]),
                ("qt", [qt_client])):
            if name not in only:
                continue
            title = "ime-client-qt" if name == "qt" else "ime-client-" + name
            client = Client(desk, argv, title)
            clients.append(client)
            check(client.wid is not None, "the %s window opens" % name)
            if client.wid:
                typed(client, name)
            client.close()

        if "editor" in only and editor:
            editor_test(desk, editor, shots, select_engine, expected)
        if "xterm" in only:
            xterm_test(desk, home, shots, clients, select_engine, expected)
            measure(desk, env, select_engine)
    finally:
        for client in clients:
            if client.proc.poll() is None:
                client.close()
        desk.close()
        shutil.rmtree(home, ignore_errors=True)


def editor_test(desk, exe, shots, select_engine, expected):
    """Merolipa's own text area as an input method's client: a word in the
    preedit is drawn in the text area, and what the project's engine
    commits, a dead key's é among it, is exact."""
    proc, wid = open_editor(desk, exe, caption=CAPTION)
    check(wid is not None, "editor: the window opens")
    if not wid:
        return
    try:
        x0, y0, _, _ = client_geometry(desk, wid)
        memo = (32, 24, 665, 241)  # the text area's design rectangle
        desk.xdotool("mousemove", str(x0 + memo[0] + 100), str(y0 + memo[1] + 100), "click", "1")
        desk.xdotool("key", "ctrl+a", "Delete")
        check(select_engine(), "editor: é, dead_acute, Compose and • have keys")

        def ink():
            """The right edge of the text area's ink on its first line."""
            png = desk.run(["import", "-window", wid, "png:-"], binary=True)
            shot = Image(subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], input=png,
                                        capture_output=True).stdout)
            xs = [x for y in range(memo[1] + 4, memo[1] + 40) for x in range(memo[0] + 4, memo[0] + memo[2] - 4)
                  if max(shot.pixel(x, y)) < 90]
            return max(xs, default=0)

        def klip():
            desk.xdotool("key", "Escape")  # the engine commits its word
            time.sleep(0.3)
            subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=b"", env=desk.env)
            desk.xdotool("key", "ctrl+a", "ctrl+c")
            time.sleep(0.3)
            return desk.run(["xclip", "-selection", "clipboard", "-o"], binary=True).decode("utf-8")

        desk.xdotool("type", "--delay", "30", "kuring ")
        time.sleep(0.5)
        committed = ink()
        desk.xdotool("type", "--delay", "30", "nyerat")
        time.sleep(0.5)
        shot = os.path.join(shots, "ibus-editor-preedit.png")
        with open(shot, "wb") as f:
            f.write(desk.run(["import", "-window", wid, "png:-"], binary=True))
        check(ink() > committed + 20, "editor: the word in the preedit is drawn after the text (ink to %d, then %d)"
              % (committed, ink()))
        got = klip()
        check(got == expected("kuring nyerat"), "editor: the engine's words come in exact: %r (merolipa-aksara: %r)"
              % (got, expected("kuring nyerat")))

        # é typed with a dead acute, in the middle of a word the engine holds open.
        desk.xdotool("key", "ctrl+End", "space")
        desk.xdotool("type", "sad")
        desk.xdotool("key", "dead_acute", "e")
        desk.xdotool("type", "r")
        desk.xdotool("key", "dead_acute", "e")
        desk.xdotool("type", "k")
        time.sleep(0.5)
        got = klip()
        want = expected("kuring nyerat sad\u00e9r\u00e9k")
        check(got == want, "editor: a dead acute and e make the word's é: %r (merolipa-aksara: %r)" % (got, want))
    finally:
        proc.terminate()
        proc.wait(5)


def first_program(desk, qt_client, expected, clients):
    """The first program focused after ibus-daemon starts, which IBus does
    not name to the engine until the focus moves: a Qt line edit, with a
    click inside the open word."""
    client = Client(desk, [qt_client], "ime-client-qt")
    clients.append(client)
    check(client.wid is not None, "first program: the Qt window opens")
    if not client.wid:
        return
    client.click("entry")
    desk.run(["ibus", "engine", "merolipa"])
    give_keys(desk)

    def probe():
        for key in ("Escape", "ctrl+a", "BackSpace"):
            desk.xdotool("key", key)
        desk.xdotool("type", "k ")
        return wait_for(lambda: client.text() == expected("k "), 2)
    ok = wait_for(probe, 10, 0.1)
    check(ok, "first program: the engine writes into it")
    if ok:
        for key in ("Escape", "ctrl+a", "BackSpace"):
            desk.xdotool("key", key)
        wait_for(lambda: client.text() == "", 2)
        desk.xdotool("type", "abdi kumaha")
        time.sleep(0.5)
        client.click("entry", 75)
        time.sleep(0.2)
        desk.xdotool("type", ".")
        good = lambda: client.text().replace(".", "", 1) == expected("abdi kumaha") and "." in client.text()
        wait_for(good, 3)
        check(good(), "first program: a click inside the open word, then a full stop: %r" % client.text())
    client.close()
    desk.run(["ibus", "engine", "xkb:us::eng"])


def xterm_test(desk, home, shots, clients, select_engine, expected):
    """xterm through XIM: cat keeps what the terminal sends it."""
    out = os.path.join(home, "xterm.txt")
    xterm = Client(desk, ["xterm", "-title", "ime-client-xterm", "-geometry", "60x4", "-fa", "Monospace",
                          "-fs", "14", "-e", "sh", "-c", "cat > '%s'" % out], "ime-client-xterm")
    clients.append(xterm)
    check(xterm.wid is not None, "xterm opens")
    if not xterm.wid:
        return
    desk.xdotool("windowactivate", "--sync", xterm.wid)
    select_engine()

    def written():
        return open(out, encoding="utf-8", errors="replace").read() if os.path.exists(out) else ""

    # xterm reaches the input method once it has met the XIM server:
    # until a line typed comes out as script.
    def probe():
        desk.xdotool("type", "k")
        desk.xdotool("key", "Return")
        return wait_for(lambda: written().endswith(expected("k") + "\n"), 2)
    check(wait_for(probe, 20, 0.1), "xterm: the engine writes into it: %r" % written())
    done = len(written())
    line = FIRST + "kumaha"
    desk.xdotool("type", "--delay", "30", line)
    time.sleep(0.5)
    with open(os.path.join(shots, "ibus-xterm.png"), "wb") as f:
        f.write(desk.run(["import", "-window", xterm.wid, "png:-"], binary=True))
    desk.xdotool("key", "Return")
    want = expected(line) + "\n"
    wait_for(lambda: written()[done:] == want, 10)
    check(written()[done:] == want, "xterm (XIM): %r comes back as %r (merolipa-aksara: %r)"
          % (line, written()[done:], want))


def measure(desk, env, select_engine):
    """Median time from a key reaching a GTK program to its text changing:
    the space after "ka" with the engine (the commit), and the same keys with
    no input method. IBus's key snooper would take the keys before the
    program sees them, so it is off here."""
    def latencies(im_module, title, engine="merolipa", rounds=30):
        client = Client(desk, ["/usr/bin/python3", os.path.abspath(__file__), "gtk-client", "3.0", title], title,
                        env=dict(env, GTK_IM_MODULE=im_module, IBUS_DISABLE_SNOOPER="1"))
        try:
            client.click("entry")
            select_engine(engine)
            found = []
            for _ in range(rounds):
                desk.xdotool("type", "ka")
                time.sleep(0.05)
                mark = len(client.lines)
                desk.xdotool("key", "space")
                if not wait_for(lambda: any(w[0] == "changed" for w in client.lines[mark:]), 3, 0.01):
                    break
                lines = client.lines[mark:]
                key = next((float(w[2]) for w in lines if w[0] == "key" and w[1] == "32"), None)
                changed = next((float(w[1]) for w in lines if w[0] == "changed"), None)
                if key is not None and changed is not None:
                    found.append((changed - key) * 1000)
            return found
        finally:
            client.close()

    with_engine = latencies("ibus", "ime-client-measured")
    # IBus's own engine that passes every key on: the cost of the round trip alone.
    simple = latencies("ibus", "ime-client-simple", engine="xkb:us::eng")
    without = latencies("gtk-im-context-simple", "ime-client-plain")
    if with_engine and simple and without:
        a, s, b = (statistics.median(x) for x in (with_engine, simple, without))
        print("measure: key to text in GTK, median of %d: %.3f ms with the engine, %.3f ms with IBus's "
              "xkb:us::eng, %.3f ms with no input method (%.2fx, %.2fx)"
              % (len(with_engine), a, s, b, a / b, s / b), flush=True)
    check(min(len(with_engine), len(simple), len(without)) >= 25, "key-to-text times measured")


if __name__ == "__main__":
    if sys.argv[1] == "gtk-client":
        gtk_client(sys.argv[2], sys.argv[3])
    else:
        run_checks(main)
