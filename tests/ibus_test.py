#!/usr/bin/env python3
"""The IBus engine in real programs: a real ibus-daemon on a private D-Bus
session and a private X server, with no panel, a configuration held in
memory and every file it writes in a temporary folder; the engine and its
component file from the build. Text is typed with xdotool into a GTK 3 entry,
a Qt 6 line edit and xterm (through XIM), read back from each program and
compared with merolipa-aksara's output for the same Latin. Screenshots with
a word in the preedit land in SCREENSHOT_DIR. Run under dbus-run-session,
with the system's Python (PyGObject is a Debian package).

Usage: dbus-run-session -- /usr/bin/python3 ibus_test.py COMPONENT_DIR \
           MEROLIPA_AKSARA QT_CLIENT SCREENSHOT_DIR
       ibus_test.py gtk-client TITLE     (the GTK program it types into)
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop, check, run_checks, wait_for  # noqa: E402

FIRST = "sampurasun, wilujeng sumping 17 "
# é, ng, ny, eu and a medial (pr), the last word left in the preedit.
SECOND = "Kuring nyerat ka sadérék di Bandung, teu hésé da pramuka"


def gtk_client(title):
    """Two entries; changes of the first, key presses reaching it and the
    second entry's place are printed for the test."""
    import gi
    gi.require_version("Gtk", "3.0")
    from gi.repository import Gtk

    def say(*words):
        print(*words, flush=True)

    window = Gtk.Window(title=title)
    window.set_default_size(600, 160)
    box = Gtk.Box(orientation=Gtk.Orientation.VERTICAL, spacing=12, margin=12)
    first, second = Gtk.Entry(), Gtk.Entry()
    box.pack_start(first, False, False, 0)
    box.pack_start(second, False, False, 0)
    window.add(box)
    first.connect("changed", lambda e: say("text", *("%04x" % ord(c) for c in e.get_text())))
    first.connect("changed", lambda e: say("changed", time.monotonic()))
    # Before the input method sees it: the moment the key reached the program.
    first.connect("key-press-event", lambda e, ev: say("key", ev.keyval, time.monotonic()) and False)

    def placed(*_):
        for name, entry in (("first", first), ("second", second)):
            x, y = entry.translate_coordinates(window, 0, 0)
            a = entry.get_allocation()
            say(name, x, y, a.width, a.height)
    window.connect("map-event", placed)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    Gtk.main()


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

    def last(self, kind):
        for words in reversed(self.lines):
            if words and words[0] == kind:
                return words[1:]
        return None

    def text(self):
        units = self.last("text")
        return "".join(chr(int(u, 16)) for u in units) if units is not None else None

    def click(self, field):
        where = wait_for(lambda: self.last(field), 10)
        x, y, w, h = (int(float(v)) for v in where)
        self.desk.xdotool("windowactivate", "--sync", self.wid)
        self.desk.xdotool("mousemove", "--window", self.wid, str(x + w // 2), str(y + h // 2))
        self.desk.xdotool("click", "1")

    def close(self):
        self.proc.terminate()
        self.proc.wait(5)


def main():
    component_dir, converter, qt_client, shots = sys.argv[1:5]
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
               XMODIFIERS="@im=ibus", NO_AT_BRIDGE="1")
    env.pop("QT_QPA_PLATFORM", None)
    clients = []
    try:
        desk.spawn(["ibus-daemon", "--panel=disable", "--emoji-extension=disable",
                    "--config=/usr/libexec/ibus-memconf", "--cache=none", "--xim", "--replace"])
        listed = wait_for(lambda: "merolipa - Aksara Sunda (Merolipa)" in desk.run(["ibus", "list-engine"]), 20, 0.2)
        check(listed, "ibus-daemon lists the engine from the build")
        if not listed:
            return
        # Selecting it also runs setxkbmap for the layout "default" (the
        # user's own), which fails and sets the exit status; the engine is
        # chosen all the same.
        desk.run(["ibus", "engine", "merolipa"])
        engine = desk.run(["ibus", "engine"]).strip()
        check(engine == "merolipa", "ibus engine names it: %r" % engine)

        def expected(latin):
            return subprocess.run([converter], input=latin.encode(), capture_output=True).stdout.decode()

        def select_engine(name="merolipa"):
            subprocess.run(["ibus", "engine", name], env=env, capture_output=True)
            # é on a key of its own (the one beside left Shift): xdotool
            # would otherwise remap a key for each é, and a program that
            # reads the new map late loses the letter. Selecting an engine
            # may reset the map.
            keymap = desk.run(["xkbcomp", "-w0", env["DISPLAY"], "-"])
            keymap = re.sub(r"key <LSGT> \{.*?\};", "key <LSGT> { [ eacute, Eacute ] };", keymap, flags=re.S)
            subprocess.run(["xkbcomp", "-w0", "-", env["DISPLAY"]], input=keymap.encode(), env=env,
                           capture_output=True)
            return "eacute" in desk.run(["xkbcomp", "-w0", env["DISPLAY"], "-"])

        def typed(client, name):
            client.click("first")
            check(select_engine(), "%s: é has a key" % name)

            # With no word open, Ctrl+A and Backspace reach the program.
            def clear():
                desk.xdotool("key", "ctrl+a", "BackSpace")
                wait_for(lambda: client.text() in ("", None), 5)

            # The engine is on when a k typed alone comes out as script.
            def probe():
                clear()
                desk.xdotool("type", "k ")
                return wait_for(lambda: client.text() == expected("k "), 2)
            check(wait_for(probe, 10, 0.1), "%s: the engine writes into the program" % name)
            clear()

            desk.xdotool("type", "--delay", "30", FIRST)
            want = expected(FIRST)
            wait_for(lambda: client.text() == want, 10)
            check(client.text() == want,
                  "%s: %r comes back as %r (merolipa-aksara: %r)" % (name, FIRST, client.text(), want))

            clear()
            desk.xdotool("type", "--delay", "30", SECOND)
            time.sleep(0.5)
            shot = os.path.join(shots, "ibus-%s.png" % name)
            with open(shot, "wb") as f:
                f.write(desk.run(["import", "-window", client.wid, "png:-"], binary=True))
            before = client.text()
            want = expected(SECOND)
            check(before == expected(SECOND[:SECOND.rindex(" ") + 1]),
                  "%s: the last word is still in the preedit: %r" % (name, before))
            client.click("second")
            wait_for(lambda: client.text() == want, 10)
            check(client.text() == want, "%s: a click elsewhere commits it: %r (merolipa-aksara: %r)"
                  % (name, client.text(), want))

            # Backspace takes back one Latin letter; Escape commits.
            client.click("first")
            clear()
            desk.xdotool("type", "ki")
            desk.xdotool("key", "BackSpace")
            desk.xdotool("type", "u")
            desk.xdotool("key", "Escape")
            wait_for(lambda: client.text() == expected("ku"), 10)
            check(client.text() == expected("ku"), "%s: ki, Backspace, u, Escape gives %r" % (name, client.text()))

            # Switching to another engine keeps the open word.
            desk.xdotool("type", "kumaha")
            time.sleep(0.3)
            select_engine("xkb:us::eng")
            want = expected("ku") + expected("kumaha")
            wait_for(lambda: client.text() == want, 10)
            check(client.text() == want, "%s: a change of engine commits the word: %r" % (name, client.text()))

        gtk = Client(desk, ["/usr/bin/python3", os.path.abspath(__file__), "gtk-client", "ime-client-gtk"],
                     "ime-client-gtk")
        clients.append(gtk)
        check(gtk.wid is not None, "the GTK 3 window opens")
        if gtk.wid:
            typed(gtk, "gtk")

        qt = Client(desk, [qt_client], "ime-client-qt")
        clients.append(qt)
        check(qt.wid is not None, "the Qt 6 window opens")
        if qt.wid:
            typed(qt, "qt")

        # xterm through XIM: cat keeps what the terminal sends it.
        out = os.path.join(home, "xterm.txt")
        xterm = Client(desk, ["xterm", "-title", "ime-client-xterm", "-geometry", "60x4", "-fa", "Monospace",
                              "-fs", "14", "-e", "sh", "-c", "cat > '%s'" % out], "ime-client-xterm")
        clients.append(xterm)
        check(xterm.wid is not None, "xterm opens")
        if xterm.wid:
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

        measure(desk, env, select_engine)
    finally:
        for client in clients:
            client.close()
        desk.close()
        shutil.rmtree(home, ignore_errors=True)


def measure(desk, env, select_engine):
    """Median time from a key reaching a GTK program to its text changing:
    the space after "ka" with the engine (the commit), and the same keys with
    no input method. IBus's key snooper would take the keys before the
    program sees them, so it is off here."""
    def latencies(im_module, title, engine="merolipa", rounds=30):
        client = Client(desk, ["/usr/bin/python3", os.path.abspath(__file__), "gtk-client", title], title,
                        env=dict(env, GTK_IM_MODULE=im_module, IBUS_DISABLE_SNOOPER="1"))
        try:
            client.click("first")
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
        gtk_client(sys.argv[2])
    else:
        run_checks(main)
