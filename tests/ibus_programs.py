#!/usr/bin/env python3
"""The IBus engine (or, with --fcitx5, the fcitx5 addon) in the heavier
programs, run by hand through scripts/ime-programs: LibreOffice Writer (GTK 3 plugin), Firefox ESR and
Chromium on a page with a textarea and a password field. Each gets a private
desktop and ibus-daemon (or fcitx5, as in fcitx5_test), as in ibus_test,
and ibus_test's rows; a row's text
is read back from the program (the browsers put the fields' code units in
the page title, Writer's text is copied through the clipboard) and compared
with merolipa-aksara's output. Prints one line per row and a table.

Usage: dbus-run-session -- /usr/bin/python3 ibus_programs.py COMPONENT_DIR MEROLIPA_AKSARA [PROGRAM...]
       dbus-run-session -- /usr/bin/python3 ibus_programs.py --fcitx5 BUILD_DIR MEROLIPA_AKSARA [PROGRAM...]
"""
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop, wait_for  # noqa: E402
from fcitx5_test import start_fcitx5  # noqa: E402
from ibus_test import ALTERNATIVE, FIRST, ROWS, SECOND, give_keys  # noqa: E402

# The fields' code units in hex go to the title at every change, with the
# width of the textarea's text in pixels, for the clicks. Firefox cuts a
# title of about 250 characters, so a row types no more than 50 units.
PAGE = """<!doctype html><meta charset="utf-8"><title>ime-page</title>
<style>body{margin:0}textarea,input{font:28px "Noto Sans Sundanese",sans-serif;display:block;
margin:0;padding:0;border:0;width:900px}textarea{height:160px}#w{font:28px "Noto Sans Sundanese",
sans-serif;position:absolute;visibility:hidden;white-space:pre}</style>
<textarea id="t"></textarea><input id="p" type="password"><span id="w"></span>
<script>
const t = document.getElementById('t'), p = document.getElementById('p'), w = document.getElementById('w');
const hex = s => Array.from({length: s.length}, (_, i) => s.charCodeAt(i).toString(16).padStart(4, '0')).join('');
function say() {
  w.textContent = t.value;
  document.title = 'ime-page t' + hex(t.value) + ' p' + hex(p.value) + ' w' + Math.round(w.offsetWidth);
}
for (const e of ['input', 'compositionupdate', 'compositionend', 'keyup']) {
  t.addEventListener(e, () => setTimeout(say, 0)); p.addEventListener(e, () => setTimeout(say, 0));
}
t.focus(); say();
</script>"""


def units(text):
    """Code units written as hex, four digits each."""
    codes = [int(text[i:i + 4], 16) for i in range(0, len(text) - 3, 4)]
    return struct.pack("<%dH" % len(codes), *codes).decode("utf-16-le")


class Browser:
    """A browser showing PAGE full screen; fields are read from its title."""

    def __init__(self, desk, home, name):
        self.desk, self.name = desk, name
        page = os.path.join(home, "page.html")
        with open(page, "w", encoding="utf-8") as f:
            f.write(PAGE)
        profile = tempfile.mkdtemp(prefix="profile-", dir=home)
        if name == "chromium":
            argv = ["chromium", "--no-sandbox", "--no-first-run", "--disable-gpu", "--user-data-dir=" + profile,
                    "--kiosk", "file://" + page]
        else:
            argv = ["firefox-esr", "--no-remote", "--profile", profile, "--kiosk", "file://" + page]
        self.proc = desk.spawn(argv)
        self.wid = wait_for(lambda: desk.xdotool("search", "--onlyvisible", "--name", "ime-page"), 60)
        self.wid = self.wid.split()[0] if self.wid else None

    def title(self):
        out = self.desk.run(["xprop", "-id", self.wid, "_NET_WM_NAME"])
        return out.split('"')[1] if '"' in out else ""

    def field(self, key):
        for word in self.title().split():
            if word.startswith(key) and word != "ime-page":
                return word[1:]
        return None

    def text(self, field):
        value = self.field("t" if field in ("entry", "view") else "p")
        return None if value is None else units(value)

    def focus(self, field):
        self.desk.xdotool("windowactivate", "--sync", self.wid)
        self.desk.xdotool("mousemove", "450", "60" if field in ("entry", "view") else "175")
        self.desk.xdotool("click", "1")

    def click_at(self, fraction):
        width = int(self.field("w") or 0)
        self.desk.xdotool("mousemove", str(max(2, int(width * fraction))), "18")
        self.desk.xdotool("click", "1")

    def clear(self):
        for key in ("Escape", "ctrl+a", "BackSpace"):
            self.desk.xdotool("key", key)
            time.sleep(0.1)

    def close(self):
        self.proc.terminate()


class Writer:
    """LibreOffice Writer with the GTK 3 plugin; text read through the clipboard."""

    def __init__(self, desk, home):
        self.desk = desk
        self.proc = desk.spawn(["soffice", "-env:UserInstallation=file://" + home + "/lo", "--norestore",
                                "--nologo", "--writer"])
        self.wid = wait_for(lambda: desk.xdotool("search", "--onlyvisible", "--name", "LibreOffice Writer"), 90)
        self.wid = self.wid.split()[-1] if self.wid else None
        time.sleep(3)

    def text(self, field):
        if field not in ("entry", "view"):
            return None
        self.desk.xdotool("key", "ctrl+a")
        time.sleep(0.2)
        self.desk.xdotool("key", "ctrl+c")
        time.sleep(0.5)
        self.desk.xdotool("key", "ctrl+End")
        out = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"], env=self.desk.env,
                             capture_output=True, timeout=10).stdout.decode("utf-8", "replace")
        return out[:-1] if out.endswith("\n") else out

    def focus(self, field):
        self.desk.xdotool("windowactivate", "--sync", self.wid)

    def click_at(self, fraction):
        left, top, right = WRITER_LINE
        self.desk.xdotool("mousemove", str(int(left + (right - left) * fraction)), str(top))
        self.desk.xdotool("click", "1")

    def clear(self):
        for key in ("Escape", "ctrl+a", "BackSpace"):
            self.desk.xdotool("key", key)
            time.sleep(0.2)

    def close(self):
        self.proc.terminate()


# Where Writer's first line of text lies on the screen, "abdi kumaha" from
# its left end to its right, at the default zoom in the window openbox
# maximizes on the 1280x800 screen: read from a picture of it (WRITER_SHOT
# saves one).
WRITER_LINE = (284, 255, 368)


def run_rows(desk, program, expected, elsewhere, name, fcitx5=False):
    results = []

    def record(row, ok, got, want):
        results.append((row, ok))
        print("%s %s, %s: %r (want %r)" % ("ok  " if ok else "FAIL", name, row, got, want), flush=True)

    only = os.environ.get("IBUS_TEST_ROWS")
    # Writer, as GTK 4, moves the caret before it resets: a word open at a
    # click in earlier text is written at the click.
    # So do all under fcitx5, which is told of no click at all.
    skipped = "a click inside an earlier word" if name == "writer" or fcitx5 else ALTERNATIVE
    for part, latin in (("typing, first half", FIRST), ("typing, second half", SECOND)):
        if only and part not in only:
            continue
        program.focus("entry")
        program.clear()
        desk.xdotool("type", "--delay", "30", latin)
        desk.xdotool("key", "Escape")
        want = expected(latin)
        wait_for(lambda: program.text("entry") == want, 5)
        got = program.text("entry")
        record(part, got == want, got, want)
    for row, field, steps, wanted in ROWS:
        if "hidden" in row or row == skipped or (only and row not in only):
            continue
        program.focus(field)
        program.clear()
        for step in steps:
            if step[0] == "click":
                time.sleep(0.5)
                program.click_at(0.8 if step[1] > 40 else 0.1)
                time.sleep(0.3)
            elif step[0] == "paste":
                subprocess.run(["xclip", "-selection", "clipboard"], input=step[1].encode(), env=desk.env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                desk.xdotool("key", "ctrl+v")
                time.sleep(0.3)
            elif step[0] == "away":
                time.sleep(0.5)
                desk.xdotool("windowactivate", "--sync", elsewhere)
                time.sleep(0.5)
                desk.xdotool("windowactivate", "--sync", program.wid)
                time.sleep(0.5)
            else:
                desk.xdotool(*step)
        time.sleep(0.5)
        if callable(wanted):
            got = program.text(field)
            ok = got is not None and wanted(got, expected)
            want = "(see ibus_test)"
        else:
            want = expected(wanted)
            wait_for(lambda: program.text(field) == want, 3)
            got = program.text(field)
            ok = got == want
        if got is None:
            continue
        record(row, ok, got, want)
    return results


def main():
    fcitx5 = sys.argv[1] == "--fcitx5"
    args = sys.argv[2:] if fcitx5 else sys.argv[1:]
    component_dir, converter = args[:2]
    only = args[2:] or ["writer", "firefox", "chromium"]
    home = tempfile.mkdtemp(prefix="merolipa-programs-")
    table = {}
    try:
        for name in only:
            desk = Desktop()
            env = desk.env
            for var in ("HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"):
                env[var] = os.path.join(home, name, var.lower())
                os.makedirs(env[var], exist_ok=True)
            env.update(GSETTINGS_BACKEND="memory", IBUS_COMPONENT_PATH=component_dir + ":/usr/share/ibus/component",
                       LANG="C.UTF-8", LC_ALL="C.UTF-8", GTK_IM_MODULE="ibus", QT_IM_MODULE="ibus",
                       XMODIFIERS="@im=ibus", NO_AT_BRIDGE="1", GDK_BACKEND="x11", SAL_USE_VCLPLUGIN="gtk3",
                       MOZ_ENABLE_WAYLAND="0")
            try:
                if fcitx5:
                    start_fcitx5(desk, component_dir)
                else:
                    desk.spawn(["ibus-daemon", "--panel=disable", "--emoji-extension=disable",
                                "--config=/usr/libexec/ibus-memconf", "--cache=none", "--xim", "--replace"])
                    wait_for(lambda: "merolipa" in desk.run(["ibus", "list-engine"]), 20, 0.2)

                def expected(latin):
                    parts = latin.split("|")
                    return "".join(part if i % 2 else subprocess.run(
                        [converter], input=part.encode(), capture_output=True).stdout.decode()
                        for i, part in enumerate(parts))

                desk.spawn(["xterm", "-title", "ime-elsewhere", "-geometry", "20x2+900+700"])
                elsewhere = wait_for(lambda: desk.xdotool("search", "--onlyvisible", "--name", "^ime-elsewhere$"),
                                     20).split()[0]
                program = Writer(desk, os.path.join(home, name)) if name == "writer" else \
                    Browser(desk, os.path.join(home, name), name)
                if not program.wid:
                    print("FAIL %s: no window" % name, flush=True)
                    continue
                desk.xdotool("windowactivate", "--sync", program.wid)
                if not fcitx5:
                    subprocess.run(["ibus", "engine", "merolipa"], env=env, capture_output=True)
                give_keys(desk)
                # The daemon's first engine learns the program's name only at
                # the next focus.
                desk.xdotool("windowactivate", "--sync", elsewhere)
                time.sleep(0.5)
                desk.xdotool("windowactivate", "--sync", program.wid)
                time.sleep(1)
                if name == "writer" and os.environ.get("WRITER_SHOT"):
                    program.focus("entry")
                    desk.xdotool("type", "abdi kumaha")
                    time.sleep(1)
                    with open(os.environ["WRITER_SHOT"], "wb") as f:
                        f.write(desk.run(["import", "-window", "root", "png:-"], binary=True))
                    continue
                table[name] = run_rows(desk, program, expected, elsewhere, name, fcitx5)
                program.close()
            finally:
                desk.close()
    finally:
        shutil.rmtree(home, ignore_errors=True)
    print()
    for name, results in table.items():
        print("%s: %d of %d rows as typed whole; failed: %s" % (
            name, sum(ok for _, ok in results), len(results), ", ".join(r for r, ok in results if not ok) or "none"))


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    main()
