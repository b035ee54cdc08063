#!/usr/bin/env python3
"""A private desktop for the built editor: Xvfb on a display of its own with
openbox, the window manager started first and in charge of the screen before
any program opens a window. The real-window test uses it, and so does the
screenshot command:

    desktop.py screenshot MEROLIPA_EXECUTABLE OUT.png
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

CAPTION = "Merolipa Editor versi 1.0 Beta, Agustus 2011"

failures = []


def accessibility_bus():
    """A D-Bus session with the AT-SPI bus on it, both of this process's own,
    set in os.environ for the programs started after it. Without a runtime
    folder of its own the launcher puts its socket at ~/.cache/at-spi/bus,
    where another test's launcher takes it over. Returns a function that
    stops both."""
    runtime = tempfile.mkdtemp(prefix="merolipa-a11y-")
    os.chmod(runtime, 0o700)
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    session = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                             capture_output=True, text=True, check=True, env=env).stdout.split()
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = env["DBUS_SESSION_BUS_ADDRESS"] = session[0]
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def stop():
        bus.terminate()
        bus.wait()
        os.kill(int(session[1]), 15)
        shutil.rmtree(runtime, ignore_errors=True)
    return stop


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


def run_checks(main):
    """Runs a test's checks and exits with their verdict; a crash of the test
    itself is a failure too."""
    try:
        main()
    except Exception as e:
        failures.append(repr(e))
        print("FAIL", repr(e))
    print("%d failed" % len(failures))
    sys.exit(1 if failures else 0)


def wait_for(predicate, seconds=10.0, step=0.05):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return predicate()


class Desktop:
    """Xvfb on a free display of its own, with openbox."""

    def __init__(self, screen="1280x800x24"):
        self.procs = []
        read, write = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", screen, "-nolisten", "tcp"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(xvfb)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=":" + number)
        self.runtime = tempfile.mkdtemp(prefix="merolipa-runtime-")
        os.chmod(self.runtime, 0o700)
        self.env["XDG_RUNTIME_DIR"] = self.runtime
        # Drafts go to a state folder of this desktop's own, never the user's.
        self.state = tempfile.mkdtemp(prefix="merolipa-state-")
        self.env["XDG_STATE_HOME"] = self.state
        for key in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
            self.env.pop(key, None)
        self.spawn(["openbox"])
        wait_for(lambda: "_NET_SUPPORTING_WM_CHECK" in self.run(["xprop", "-root"]), 10)

    def spawn(self, argv, **kw):
        kw.setdefault("stdout", subprocess.DEVNULL)
        kw.setdefault("stderr", subprocess.DEVNULL)
        proc = subprocess.Popen(argv, env=self.env, **kw)
        self.procs.append(proc)
        return proc

    def run(self, argv, check=False, binary=False):
        result = subprocess.run(argv, env=self.env, capture_output=True, timeout=20, check=check)
        return result.stdout if binary else result.stdout.decode("utf-8", "replace")

    def xdotool(self, *args):
        return self.run(["xdotool", *args]).strip()

    def close(self):
        for proc in reversed(self.procs):
            if proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(5)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)
        shutil.rmtree(self.state, ignore_errors=True)


def put_on_keys(desk, keys):
    """Writes each (key, symbols) pair, such as ("LSGT", "eacute, Eacute"),
    into the X server's keymap."""
    display = desk.env["DISPLAY"]
    keymap = desk.run(["xkbcomp", "-w0", display, "-"])
    for key, syms in keys:
        keymap = re.sub(r"key <%s> \{.*?\};" % key, "key <%s> { [ %s ] };" % (key, syms), keymap, flags=re.S)
    subprocess.run(["xkbcomp", "-w0", "-", display], input=keymap.encode(), env=desk.env, capture_output=True)


def keys_of_their_own(desk, text):
    """Puts each character of the text that is not ASCII on a spare key of
    its own before it is typed: xdotool would otherwise remap a key for each
    as it types, and a program that reads the new map late gets the key
    before it, or nothing. True when every one is on its key."""
    spare = ("LSGT", "PAUS", "KPMU", "SCLK", "PRSC", "KPDV")
    chars = sorted({c for c in text if ord(c) > 0x7F})
    if not chars:
        return True
    assert len(chars) <= len(spare), "no spare key left"
    put_on_keys(desk, [(key, "U%04X" % ord(c)) for key, c in zip(spare, chars)])
    time.sleep(0.5)  # for the programs to read the new map
    keymap = desk.run(["xkbcomp", "-w0", desk.env["DISPLAY"], "-"])
    return all(re.search(r"key <%s> \{[^}]*\bU0*%X\b" % (key, ord(c)), keymap, flags=re.I)
               for key, c in zip(spare, chars))


def find_window(desk, name_regex):
    out = desk.xdotool("search", "--onlyvisible", "--name", name_regex)
    return out.split()[0] if out else None


def client_geometry(desk, wid):
    info = desk.run(["xwininfo", "-id", wid])
    values = {}
    for line in info.splitlines():
        line = line.strip()
        for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
            if line.startswith(key + ":"):
                values[key] = int(line.split(":")[1])
    return (values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"], values["Height"])


def outer_geometry(desk, wid):
    """The window with the frame the window manager draws around it."""
    # The window manager sets the frame's extents a moment after the window
    # maps; on a busy machine the window can be found before that.
    extents = wait_for(lambda: "=" in (v := desk.run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"])) and v, 10)
    if not extents:
        raise RuntimeError("the window manager set no frame extents: %r" % extents)
    left, right, top, bottom = (int(v) for v in extents.split("=")[1].split(","))
    x, y, w, h = client_geometry(desk, wid)
    return (x - left, y - top, w + left + right, h + top + bottom)


class Image:
    def __init__(self, ppm):
        fields, pos = [], 0
        while len(fields) < 4:
            while ppm[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not ppm[pos:pos + 1].isspace():
                pos += 1
            fields.append(ppm[start:pos])
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = ppm[pos + 1:]

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def count(self, rect, predicate):
        left, top, width, height = rect
        return sum(1 for y in range(top, top + height) for x in range(left, left + width)
                   if predicate(self.pixel(x, y)))


def mapped(desk, wid):
    return "IsViewable" in desk.run(["xwininfo", "-id", wid])


def open_editor(desk, exe, seconds=15, caption=CAPTION, **kw):
    """Starts the editor and waits until its window, found by its caption, is
    mapped and painted: its picture shows more than one colour. Returns
    (process, window id or None)."""
    editor = desk.spawn([exe], **kw)
    wid = wait_for(lambda: find_window(desk, caption), seconds)
    if wid and wait_for(lambda: mapped(desk, wid), 5):
        wait_for(lambda: len(set(window_image(desk, wid).data[::97])) > 1, 5, 0.1)
    return editor, wid


def window_image(desk, wid):
    return Image(desk.run(["import", "-window", wid, "ppm:-"], binary=True))


def shown_language(languages):
    """Which of `languages` the editor speaks in this environment, as it
    chooses: Sundanese, its own, where the locale is C or names no other.
    As gettext, only the plain C and POSIX locales turn LANGUAGE off."""
    locale = next((os.environ[k] for k in ("LC_ALL", "LC_MESSAGES", "LANG") if os.environ.get(k)), "C")
    if locale in ("C", "POSIX"):
        return "su"
    for wish in os.environ.get("LANGUAGE", "").split(":") + [locale]:
        for name in (wish.split(".")[0], wish.split("_")[0]):
            if name in languages:
                return name
    return "su"


def save_screenshot(exe, out, seconds=15):
    """The editor's window on a private desktop, saved as a PNG. Refuses to
    save a picture that holds no window."""
    desk = Desktop()
    try:
        # Titled in whatever language the desktop asks for.
        editor, wid = open_editor(desk, exe, seconds, caption="^Merolipa Editor ")
        if not wid:
            print("No editor window appeared within %d s; nothing saved." % seconds, file=sys.stderr)
            return 1
        # The whole screen, frame and all, as a person would see it.
        picture = desk.run(["import", "-window", "root", "png:-"], binary=True)
        shown = Image(subprocess.run(["convert", "png:-", "ppm:-"], input=picture, capture_output=True).stdout)
        if len(set(shown.data[::97])) <= 1:
            print("The picture holds no window (one colour only); nothing saved.", file=sys.stderr)
            return 1
        with open(out, "wb") as f:
            f.write(picture)
        print("Saved " + out)
        editor.terminate()
        editor.wait(5)
        return 0
    finally:
        desk.close()


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] != "screenshot":
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(save_screenshot(sys.argv[2], sys.argv[3]))
