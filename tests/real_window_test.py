#!/usr/bin/env python3
"""The built editor as a person meets it: a real X server with a window
manager, real mouse and keyboard events, the clipboard read by another X
client, and screenshots checked by their pixels.

Usage: real_window_test.py MEROLIPA_EXECUTABLE SCREENSHOT_FOLDER
"""

import atexit
import os
import subprocess
import sys
import time

from desktop import accessibility_bus as start_accessibility_bus
from desktop import (CAPTION, Desktop, Image, check, client_geometry, find_window, keys_of_their_own, open_editor,
                     outer_geometry,
                     run_checks, shown_language, wait_for)

EXE, SHOTS = sys.argv[1], sys.argv[2]
# Parts to run, by name; all when none are named.
PARTS = sys.argv[3:]

# The text the editor starts with: two lines of sample.
SAMPLE = (
    "\u1B83\u1B98\u1B8E\u1B93\u1B88\u1B96\u1B8C\u1BA0\u1B84\u1B8F\u1B8A\u1B9C\u1B99"
    "\u1B94\u1B87\u1B95\u1B8B\u1B9B\u1B9E\u1B92\u1B85\u1B97\u1B9D\u1B9F\u1B9A\u1B90"
    "\r\n"
    "\u1B98\u1BAA\u1B98\u1BA1\u1B98\u1BA3\u1B98\u1BA2\u1B98\u1BA1\u1B98\u1B80\u1B98"
    "\u1B82\u1B98\u1B81\u1B98\u1BA4\u1B98\u1BA6\u1B98\u1BA5\u1B98\u1BA8\u1B98\u1BA7"
    "\u1B98\u1BA9\u1B89\u1B86\u1B8D\u1B91\u1BAE\u1BAF\u1BB1\u1BB2\u1BB3\u1BB4\u1BB5"
    "\u1BB6\u1BB7\u1BB8\u1BB9\u1BB0"
)

# Design rectangles (left, top, width, height) in the window's client area.
KEYS = {
    "btGa": (448, 376, 89, 41),
    "btKa": (736, 376, 89, 41),
    "btA": (64, 376, 89, 41),
    "btSpasi": (400, 472, 89, 65),
    "btPU": (208, 472, 89, 41),
    "btPEU": (688, 472, 89, 41),
    "btKlip": (928, 440, 89, 65),
    "Button1": (976, 0, 49, 25),
    "Button2": (632, 0, 65, 25),
}
DESIGN = (1025, 537)
STATUS = 18  # the status line's height, below the design area



def click_at(desk, x, y):
    desk.xdotool("mousemove", "--sync", str(x), str(y))
    desk.xdotool("click", "1")


def click_key(desk, wid, name, scroll=(0, 0)):
    left, top, width, height = KEYS[name]
    x0, y0, _, _ = client_geometry(desk, wid)
    click_at(desk, x0 + left + width // 2 - scroll[0], y0 + top + height // 2 - scroll[1])


def open_with_file(desk, path, what):
    """Starts the editor on a file and waits for its window: (process, window
    id or None), checked as `what`."""
    editor = desk.spawn([EXE, path])
    wid = wait_for(lambda: find_window(desk, CAPTION), 15)
    check(wid is not None, what)
    return editor, wid


def screenshot(desk, wid, name):
    path = os.path.join(SHOTS, name + ".png")
    desk.run(["import", "-window", wid, path])
    ppm = desk.run(["convert", path, "ppm:-"], binary=True)
    return path, Image(ppm)


def dark(p):
    return max(p) < 90


def clipboard(desk):
    return desk.run(["xclip", "-selection", "clipboard", "-o"], binary=True).decode("utf-8")


def message_box(desk):
    """The window of an open message box: titled with the application title."""
    return wait_for(lambda: find_window(desk, "^merolipa$"), 10)


def copy_and_read(desk, wid):
    click_key(desk, wid, "btKlip")
    box = message_box(desk)
    check(box is not None, "the copy confirmation box opens, titled 'merolipa'")
    desk.xdotool("key", "--clearmodifiers", "Return")
    check(wait_for(lambda: find_window(desk, "^merolipa$") is None, 5), "Enter closes the box")
    return clipboard(desk)


def main():
    desk = Desktop()
    try:
        editor, wid = open_editor(desk, EXE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        check(wid is not None, "the window appears with its caption")
        if not wid:
            return
        wait_for(lambda: desk.xdotool("getactivewindow") == wid, 5)
        check(desk.xdotool("getactivewindow") == wid, "the window manager makes it the active window")
        time.sleep(0.5)
        design = (47, 158, 1083, 588)
        outer = wait_for(lambda: outer_geometry(desk, wid) == design and design, 5) or outer_geometry(desk, wid)
        check(outer == design, "the frame stands at 47,158 and measures 1083 x 588 (got %s)" % (outer,))

        path, shot = screenshot(desk, wid, "startup")
        x, y, w, h = KEYS["btKa"]
        check(shot.count((x + 4, y + 4, w - 8, h - 8), dark) > 60, "the btKa key shows caption pixels in the text colour")
        x, y, w, h = (32, 24, 665, 241)
        check(shot.count((x + 2, y + 2, w - 4, h - 4), dark) > 2000, "the text area shows the sample's glyphs")

        expected = SAMPLE
        # Space on the key that has the first focus (Ga); the focus moves to the text.
        desk.xdotool("key", "space")
        expected += "\u1B8C"
        # Typed on the keyboard into the text area.
        desk.xdotool("type", "--delay", "30", "ab")
        desk.xdotool("key", "Return")
        desk.xdotool("type", "--delay", "30", "c")
        expected += "ab\r\nc"
        # Keys clicked at their places.
        for name, unit in (("btKa", "\u1B8A"), ("btA", "\u1B83"), ("btSpasi", " ")):
            click_key(desk, wid, name)
            expected += unit
        # Tab from the text area to the next control, Da, and Space presses it.
        desk.xdotool("key", "Tab")
        desk.xdotool("key", "space")
        expected += "\u1B93"
        time.sleep(0.3)
        screenshot(desk, wid, "typed")

        got = copy_and_read(desk, wid)
        check(got == expected, "the clipboard holds the sample and all that was clicked and typed")
        if got != expected:
            print("  expected", [hex(ord(c)) for c in expected[-16:]], "\n  got     ", [hex(ord(c)) for c in got[-16:]])
        targets = desk.run(["xclip", "-selection", "clipboard", "-o", "-t", "TARGETS"])
        check("UTF8_STRING" in targets, "the clipboard offers UTF8_STRING")

        # Another program takes the clipboard; the next copy takes it back.
        taker = subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=b"other", env=desk.env, timeout=10)
        check(taker.returncode == 0 and wait_for(lambda: clipboard(desk) == "other", 5),
              "another program can take the clipboard")
        check(copy_and_read(desk, wid) == expected, "the next copy puts the text back on the clipboard")

        click_key(desk, wid, "Button2")
        click_key(desk, wid, "btKa")
        check(copy_and_read(desk, wid) == "\u1B8A", "CLEAR then Ka leaves exactly KA")

        # Latin typing: Ctrl+L, then a phrase typed on the keyboard.
        click_key(desk, wid, "Button2")
        x0, y0, _, _ = client_geometry(desk, wid)
        click_at(desk, x0 + 300, y0 + 150)
        desk.xdotool("key", "--clearmodifiers", "ctrl+l")
        desk.xdotool("type", "--delay", "40", "wilujeng sumping 17")
        phrase = "\u1B9D\u1BA4\u1B9C\u1BA5\u1B8F\u1BA8\u1B80 \u1B9E\u1BA5\u1B99\u1BAA\u1B95\u1BA4\u1B80 |\u1BB1\u1BB7|"
        time.sleep(0.3)
        _, latin = screenshot(desk, wid, "latin")
        _, _, cw, ch = client_geometry(desk, wid)
        check(latin.count((4, ch - STATUS + 2, cw - 8, STATUS - 4), dark) > 200,
              "the status line shows its words below the keys")
        got = copy_and_read(desk, wid)
        check(got == phrase, "typed with the Latin mode on, the phrase arrives as Aksara Sunda")
        if got != phrase:
            print("  expected", [hex(ord(c)) for c in phrase], "\n  got     ", [hex(ord(c)) for c in got])
        # Paste as Aksara Sunda at the end, then copy the reading of it all.
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=" Sampurasun!".encode(), env=desk.env,
                       timeout=10)
        wait_for(lambda: clipboard(desk) == " Sampurasun!", 5)
        click_at(desk, x0 + 300, y0 + 150)
        desk.xdotool("key", "--clearmodifiers", "ctrl+End")
        desk.xdotool("key", "--clearmodifiers", "ctrl+shift+v")
        desk.xdotool("key", "--clearmodifiers", "ctrl+shift+c")
        check(wait_for(lambda: clipboard(desk) == "wilujeng sumping 17 sampurasun!", 5),
              "Ctrl+Shift+V pastes as Aksara Sunda and Ctrl+Shift+C copies the Latin reading")
        expected_text = phrase + " \u1B9E\u1B99\u1BAA\u1B95\u1BA5\u1B9B\u1B9E\u1BA5\u1B94\u1BAA!"
        check(copy_and_read(desk, wid) == expected_text, "Klip then gives the pasted Aksara Sunda exactly")
        # Typos fixed in the Latin mode: a key in the middle of a word, and
        # Backspace, edit the Latin reading of the word.
        for typed, fixed in ((("kuing", "Left", "r"), "\u1B8A\u1BA5\u1B9B\u1BA4\u1B80"),
                             (("17", "BackSpace", "5"), "|\u1BB1\u1BB5|")):
            click_key(desk, wid, "Button2")
            click_at(desk, x0 + 300, y0 + 150)
            for step in typed:
                if step in ("Left", "BackSpace"):
                    desk.xdotool("key", "--clearmodifiers", step)
                else:
                    desk.xdotool("type", "--delay", "40", step)
            got = copy_and_read(desk, wid)
            check(got == fixed, "%s gives %s, as typing the fixed word does (got %s)"
                  % (" ".join(typed), fixed, [hex(ord(c)) for c in got]))
        desk.xdotool("key", "--clearmodifiers", "ctrl+l")
        click_key(desk, wid, "Button2")
        click_key(desk, wid, "btKa")

        click_key(desk, wid, "Button1")
        check(message_box(desk) is not None, "About opens a box titled 'merolipa'")
        # Closing the main window while the box blocks it: like any window a
        # modal box blocks, it stays, and so does the text.
        desk.run(["wmctrl", "-i", "-c", wid])
        time.sleep(0.5)
        check(editor.poll() is None and message_box(desk) is not None,
              "a close of the blocked main window leaves the program and its box running")
        desk.xdotool("key", "--clearmodifiers", "Escape")
        check(wait_for(lambda: find_window(desk, "^merolipa$") is None, 5), "Esc closes the About box")

        # A small window scrolls.
        desk.xdotool("windowsize", "--sync", wid, "600", "400")
        wait_for(lambda: client_geometry(desk, wid)[2:] == (600, 400), 5)
        time.sleep(0.5)
        _, _, cw, ch = client_geometry(desk, wid)
        check((cw, ch) == (600, 400), "the window manager resizes the window to 600 x 400")
        _, small = screenshot(desk, wid, "small")
        background = small.pixel(8, 8)
        right_strip = small.count((cw - 6, 30, 4, ch - 60), lambda p: p != background)
        bottom_strip = small.count((30, ch - STATUS - 4, cw - 60, 3), lambda p: p != background)
        check(right_strip > 0 and bottom_strip > 0, "scroll bars show along the right and bottom edges")

        # Scroll to the far right and bottom with the wheel, then press PEU,
        # which a 600 x 400 window hides until scrolled.
        x0, y0, _, _ = client_geometry(desk, wid)
        desk.xdotool("mousemove", "--sync", str(x0 + 20), str(y0 + ch - 60))
        for button in ("5", "7"):
            desk.xdotool("click", "--repeat", "30", "--delay", "10", button)
        time.sleep(0.3)
        bar = 16  # about a scroll bar's thickness; the click aims at the key's middle
        scroll = (DESIGN[0] - (cw - bar), DESIGN[1] - (ch - STATUS - bar))
        click_key(desk, wid, "btPEU", scroll)
        time.sleep(0.2)
        desk.xdotool("windowsize", "--sync", wid, "1075", "560")
        wait_for(lambda: client_geometry(desk, wid)[2:] == (1075, 560), 5)
        time.sleep(0.5)
        _, large = screenshot(desk, wid, "enlarged")
        _, _, cw, ch = client_geometry(desk, wid)
        background = large.pixel(8, 8)
        check(large.count((cw - 6, 30, 4, ch - 60), lambda p: p != background) == 0
              and large.count((30, ch - STATUS - 4, cw - 60, 3), lambda p: p != background) == 0,
              "enlarging the window removes the scroll bars")
        check(copy_and_read(desk, wid) == "\u1B8A\u1BA9", "the key reached by scrolling appended PEU")

        # Close through the window manager (Alt+F4 in openbox).
        desk.xdotool("windowactivate", "--sync", wid)
        desk.xdotool("key", "--clearmodifiers", "alt+F4")
        try:
            code = editor.wait(5)
        except subprocess.TimeoutExpired:
            code = None
        check(code == 0, "closing the window ends the program with status 0 (got %s)" % code)
        out = editor.stdout.read().decode("utf-8", "replace") if code is not None else ""
        err = editor.stderr.read().decode("utf-8", "replace") if code is not None else ""
        check(out == "" and err == "", "nothing on stdout or stderr" + ("" if not out + err else ": " + (out + err).strip()))
    finally:
        desk.close()


def drafts_on_disk(desk):
    """The text of every draft in the desktop's own state folder."""
    folder = os.path.join(desk.state, "merolipa")
    if not os.path.isdir(folder):
        return []
    texts = []
    for name in os.listdir(folder):
        if name.endswith(".draft"):
            with open(os.path.join(folder, name), "rb") as f:
                texts.append(f.read()[40:].decode("utf-16-le", "surrogatepass"))
    return texts


def status_line(desk, wid, name):
    """The status line's pixels, and the rest of the window's, with the
    pointer over no key."""
    desk.xdotool("mousemove", "--sync", "1", "1")
    time.sleep(0.5)
    _, shot = screenshot(desk, wid, name)
    _, _, cw, ch = client_geometry(desk, wid)
    split = (ch - STATUS) * shot.width * 3
    return shot.data[split:], shot.data[:split]


def offers_text(fresh, now):
    """The status line says something a fresh start does not, and the rest
    of the window is as it was."""
    changed = sum(1 for a, b in zip(fresh[0][::3], now[0][::3]) if a != b)
    return changed > 200 and fresh[1] == now[1]


def type_at_end(desk, wid, text):
    check(keys_of_their_own(desk, text), "the characters to type are on keys of their own")
    desk.xdotool("windowactivate", "--sync", wid)
    x0, y0, _, _ = client_geometry(desk, wid)
    click_at(desk, x0 + 300, y0 + 150)
    desk.xdotool("key", "--clearmodifiers", "ctrl+End")
    desk.xdotool("type", "--delay", "60", text)


def bring_back(desk, wid, downs, shot):
    """Opens the previous texts with their shortcut, picks one, and reads the
    text back through Klip and xclip."""
    desk.xdotool("windowactivate", "--sync", wid)
    desk.xdotool("key", "--clearmodifiers", "ctrl+shift+t")
    time.sleep(0.7)
    desk.run(["import", "-window", "root", os.path.join(SHOTS, shot + ".png")])
    for _ in range(downs):
        desk.xdotool("key", "Down")
    desk.xdotool("key", "Return")
    time.sleep(0.3)
    return copy_and_read(desk, wid)


def drafts():
    """A text typed and clicked, with U+2029 and a surrogate pair, survives a
    kill -9 and a close; two windows at once keep a draft each."""
    desk = Desktop()
    try:
        editor, wid = open_editor(desk, EXE)
        check(wid is not None, "drafts: the window appears")
        if not wid:
            return
        fresh = status_line(desk, wid, "drafts-fresh")
        typed = "a\u2029b\U0001F600c"
        type_at_end(desk, wid, typed)
        click_key(desk, wid, "btKa")
        text = SAMPLE + typed + "\u1B8A"
        check(wait_for(lambda: text in drafts_on_disk(desk), 10), "about a second later the draft on disk holds the text")
        editor.kill()
        editor.wait(5)
        print("  killed with signal 9: status %s" % editor.returncode)

        editor, wid = open_editor(desk, EXE)
        check(offers_text(fresh, status_line(desk, wid, "drafts-offered-after-kill")),
              "after kill -9 the status line offers the last text, and the window is otherwise as at every start")
        check(copy_and_read(desk, wid) == SAMPLE, "after kill -9 the window starts with the sample as ever")
        got = bring_back(desk, wid, 0, "drafts-list-after-kill")
        check(got == text, "Ctrl+Shift+T brings the killed run's text back byte for byte")
        if got != text:
            print("  expected", [hex(ord(c)) for c in text[-8:]], "\n  got     ", [hex(ord(c)) for c in got[-8:]])
        click_key(desk, wid, "btA")
        text += "\u1B83"
        desk.xdotool("windowactivate", "--sync", wid)
        desk.xdotool("key", "--clearmodifiers", "alt+F4")
        check(editor.wait(10) == 0, "closed at once after a press, the program ends with status 0")

        editor, wid = open_editor(desk, EXE)
        check(offers_text(fresh, status_line(desk, wid, "drafts-offered-after-close")),
              "after a close the status line offers the last text")
        check(bring_back(desk, wid, 0, "drafts-list-after-close") == text,
              "Ctrl+Shift+T brings the closed run's text back byte for byte")
        editor.kill()
        editor.wait(5)
    finally:
        desk.close()

    desk = Desktop()
    try:
        first, one = open_editor(desk, EXE)
        second = desk.spawn([EXE])
        two = wait_for(lambda: [w for w in desk.xdotool("search", "--onlyvisible", "--name", CAPTION).split()
                                if w != one][:1], 15)
        check(one is not None and bool(two), "two windows open at once")
        if not one or not two:
            return
        two = two[0]
        time.sleep(1)
        type_at_end(desk, one, "one")
        type_at_end(desk, two, "two")
        texts = {SAMPLE + "one", SAMPLE + "two"}
        check(wait_for(lambda: texts <= set(drafts_on_disk(desk)), 10), "each window keeps a draft of its own")
        first.kill()
        first.wait(5)
        desk.xdotool("windowactivate", "--sync", two)
        desk.xdotool("key", "--clearmodifiers", "alt+F4")
        check(second.wait(10) == 0, "the second window closes normally")
        editor, wid = open_editor(desk, EXE)
        got = {bring_back(desk, wid, 0, "drafts-list-two-runs"), bring_back(desk, wid, 1, "drafts-list-two-runs-2")}
        check(got == texts, "both windows' texts come back (got %d of 2)" % len(got & texts))
        editor.kill()
        editor.wait(5)
    finally:
        desk.close()


def files():
    """A file named on the command line opens after the start-up presses,
    Ctrl+S saves it byte for byte, a changed file asks before it closes, and
    a file that is not text is refused with the text left as it was."""
    desk = Desktop()
    try:
        text = "\u1B8A\u1BAA\r\n\u2029\U0001F600 z\r\n"
        path = os.path.join(desk.state, "kept.txt")
        with open(path, "wb") as f:
            f.write(text.encode())
        editor, wid = open_with_file(desk, path, "files: the window appears with a file named")
        if not wid:
            return
        time.sleep(1)
        screenshot(desk, wid, "file-opened")
        check(copy_and_read(desk, wid) == text, "the file named on the command line is the text, exactly")
        click_key(desk, wid, "btKa")
        desk.xdotool("key", "--clearmodifiers", "ctrl+s")
        check(wait_for(lambda: open(path, "rb").read() == (text + "\u1B8A").encode(), 5),
              "Ctrl+S saves the file as UTF-8, byte for byte")
        click_key(desk, wid, "btA")
        desk.xdotool("windowactivate", "--sync", wid)
        desk.xdotool("key", "--clearmodifiers", "alt+F4")
        check(message_box(desk) is not None, "closing a changed file asks first")
        time.sleep(0.3)
        desk.run(["import", "-window", "root", os.path.join(SHOTS, "file-close-question.png")])
        desk.xdotool("key", "--clearmodifiers", "Escape")
        time.sleep(0.5)
        check(editor.poll() is None and find_window(desk, "^merolipa$") is None, "Esc cancels the close")
        desk.xdotool("windowactivate", "--sync", wid)
        desk.xdotool("key", "--clearmodifiers", "alt+F4")
        message_box(desk)
        desk.xdotool("key", "--clearmodifiers", "Return")
        check(editor.wait(10) == 0, "Enter saves, and the program ends with status 0")
        check(open(path, "rb").read() == (text + "\u1B8A\u1B83").encode(), "the close saved the file")

        bad = os.path.join(desk.state, "latin1.txt")
        with open(bad, "wb") as f:
            f.write(b"caf\xe9 au lait")
        editor = desk.spawn([EXE, bad])
        check(message_box(desk) is not None, "a file that is not text opens a box")
        time.sleep(0.3)
        desk.run(["import", "-window", "root", os.path.join(SHOTS, "file-refused.png")])
        desk.xdotool("key", "--clearmodifiers", "Return")
        wid = wait_for(lambda: find_window(desk, CAPTION), 5)
        check(wid is not None and copy_and_read(desk, wid) == SAMPLE, "after the refusal the text is the sample")
        editor.kill()
        editor.wait(5)
    finally:
        desk.close()


def undo_anywhere():
    """Undoing an open gives back the text before with its own file, so Ctrl+S
    writes only where a text came from; Ctrl+Z reaches the text from the
    focused CLEAR; in the Latin mode a word typed at start-up, with the focus
    on the Ga key, is written whole."""
    desk = Desktop()
    try:
        a, b = os.path.join(desk.state, "a.txt"), os.path.join(desk.state, "b.txt")
        texts = {a: "\u1B8A a\r\n", b: "\u1B8C b\r\n"}
        for path, text in texts.items():
            with open(path, "wb") as f:
                f.write(text.encode())
        editor, wid = open_with_file(desk, a, "undo: the window appears with a.txt")
        if not wid:
            return
        time.sleep(1)
        desk.xdotool("windowactivate", "--sync", wid)
        desk.xdotool("key", "--clearmodifiers", "ctrl+o")
        time.sleep(1.5)  # the file dialog, its name field focused
        desk.xdotool("type", "--delay", "30", b)
        desk.xdotool("key", "--clearmodifiers", "Return")
        time.sleep(1)
        check(copy_and_read(desk, wid) == texts[b], "Ctrl+O opens b.txt")
        desk.xdotool("key", "--clearmodifiers", "ctrl+z")
        check(copy_and_read(desk, wid) == texts[a], "Ctrl+Z after the open gives a.txt's text back")
        desk.xdotool("key", "--clearmodifiers", "ctrl+s")
        time.sleep(1)
        check(find_window(desk, "^merolipa$") is None, "Ctrl+S saves with no question")
        unchanged = all(open(path, "rb").read() == text.encode() for path, text in texts.items())
        check(unchanged, "Ctrl+S then writes a.txt's text into a.txt, and b.txt is as it was")
        desk.xdotool("key", "--clearmodifiers", "ctrl+y")
        check(copy_and_read(desk, wid) == texts[b], "Ctrl+Y opens b.txt again")
        click_key(desk, wid, "Button2")
        desk.xdotool("key", "--clearmodifiers", "ctrl+z")
        check(copy_and_read(desk, wid) == texts[b], "Ctrl+Z with the focus on CLEAR brings the text back")
        editor.kill()
        editor.wait(5)

        editor, wid = open_editor(desk, EXE)
        if not wid:
            return
        desk.xdotool("windowactivate", "--sync", wid)
        desk.xdotool("key", "--clearmodifiers", "ctrl+l")
        desk.xdotool("type", "--delay", "60", "abdi teh")
        got = copy_and_read(desk, wid)
        written = "\u1B83\u1B98\u1BAA\u1B93\u1BA4 \u1B92\u1BA8\u1B82"
        check(got == SAMPLE + written, "Latin typed at start-up with the focus on Ga is written whole (got %r)"
              % got[len(SAMPLE):])
        editor.kill()
        editor.wait(5)
    finally:
        desk.close()


def find_replace():
    """Latin typed into the search finds the script it writes; replacing every
    match is one step that Ctrl+Z takes back."""
    desk = Desktop()
    try:
        editor, wid = open_editor(desk, EXE)
        if not wid:
            return
        desk.xdotool("windowactivate", "--sync", wid)
        click_key(desk, wid, "Button2")
        desk.xdotool("key", "--clearmodifiers", "ctrl+l")
        desk.xdotool("type", "--delay", "60", "abdi kuring abdi")
        desk.xdotool("key", "--clearmodifiers", "ctrl+l")
        abdi, kuring = "\u1B83\u1B98\u1BAA\u1B93\u1BA4", "\u1B8A\u1BA5\u1B9B\u1BA4\u1B80"
        written = abdi + " " + kuring + " " + abdi
        check(copy_and_read(desk, wid) == written, "find: the Latin typed is written as script")
        desk.xdotool("windowactivate", "--sync", wid)
        _, before = screenshot(desk, wid, "find-bar-closed")
        desk.xdotool("key", "--clearmodifiers", "ctrl+h")
        time.sleep(0.3)
        desk.xdotool("type", "--delay", "40", "abdi")
        desk.xdotool("key", "--clearmodifiers", "Tab")
        desk.xdotool("type", "--delay", "40", "urang")
        time.sleep(0.3)
        _, shot = screenshot(desk, wid, "find-bar")
        # The bar sits between the keys and the status line.
        band = [(x, shot.height - STATUS - 14) for x in range(0, min(shot.width, before.width), 2)]
        changed = sum(1 for x, y in band if shot.pixel(x, y) != before.pixel(x, y))
        check(changed > len(band) // 4, "Ctrl+H shows the find bar above the status line (%d of %d changed)"
              % (changed, len(band)))
        desk.xdotool("key", "--clearmodifiers", "ctrl+Return")
        time.sleep(0.3)
        desk.xdotool("key", "--clearmodifiers", "Escape")
        urang = "\u1B85\u1B9B\u1B80"
        got = copy_and_read(desk, wid)
        check(got == urang + " " + kuring + " " + urang, "Ctrl+Enter replaces every abdi, in script (got %r)" % got)
        desk.xdotool("windowactivate", "--sync", wid)
        desk.xdotool("key", "--clearmodifiers", "ctrl+z")
        check(copy_and_read(desk, wid) == written, "one Ctrl+Z takes the whole replace back")
        editor.kill()
        editor.wait(5)
    finally:
        desk.close()


_accessibility = []


def accessibility_bus():
    """The AT-SPI bus, started once: pyatspi keeps talking to the first bus it
    reached for as long as the process lives, so every part that reads the
    window through it shares one."""
    if not _accessibility:
        _accessibility.append(start_accessibility_bus())
        atexit.register(_accessibility[0])


def box_text(desk):
    """The open message box's words, read through AT-SPI."""
    import pyatspi

    def labels():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "merolipa":
                return " ".join(n.name for n in walk(app) if n.getRoleName() == "label")
        return ""
    said = [""]

    def found():
        said[0] = labels()
        return "robah" in said[0] or "Teu kasimpen" in said[0]
    wait_for(found, 10)
    return said[0]


def files_at_the_edges():
    """Ctrl+O over a changed file asks first, and Esc keeps the text; a save
    to a full disk (a tmpfs of 64 KiB, which needs root) names the cause and
    leaves the file as it was. The boxes are read through AT-SPI, on a
    D-Bus session of the test's own."""
    accessibility_bus()
    desk = Desktop()
    desk.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    try:
        a, b = os.path.join(desk.state, "A.txt"), os.path.join(desk.state, "B.txt")
        for path, text in ((a, "A\n"), (b, "B\n")):
            with open(path, "wb") as f:
                f.write(text.encode())
        editor, wid = open_with_file(desk, a, "edges: the window appears with A.txt")
        if not wid:
            return
        time.sleep(1)
        click_key(desk, wid, "btKa")
        changed = copy_and_read(desk, wid)
        desk.xdotool("windowactivate", "--sync", wid)
        desk.xdotool("key", "--clearmodifiers", "ctrl+o")
        dialog = wait_for(lambda: find_window(desk, "^Buka file$"), 10)
        check(dialog is not None, "Ctrl+O opens the file dialog")
        if dialog:
            desk.xdotool("windowactivate", "--sync", dialog)
            desk.xdotool("type", "--delay", "20", b)
            desk.xdotool("key", "--clearmodifiers", "Return")
            check(message_box(desk) is not None, "Ctrl+O over a changed file asks first")
            check("A.txt tos robah" in box_text(desk), "the question names the changed file")
            desk.xdotool("key", "--clearmodifiers", "Escape")
            check(wait_for(lambda: find_window(desk, "^merolipa$") is None, 5), "Esc closes the question")
            check(copy_and_read(desk, wid) == changed, "Cancel keeps the changed text")
            check(open(a, "rb").read() == b"A\n", "and A.txt as it was")
        editor.kill()
        editor.wait(5)

        if os.geteuid() != 0:
            print("  skipped: a save to a full disk needs root to mount a small tmpfs")
            return
        small = os.path.join(desk.state, "small")
        os.mkdir(small)
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", small]).returncode != 0:
            print("  skipped: no tmpfs could be mounted")
            return
        try:
            full = os.path.join(small, "full.txt")
            with open(full, "wb") as f:
                f.write(b"x" * 16384)
            with open(os.path.join(small, "filler"), "wb") as f:
                f.write(b"y" * 40000)
            editor, wid = open_with_file(desk, full, "edges: the window appears with a file on a full disk")
            if not wid:
                return
            time.sleep(1)
            click_key(desk, wid, "btKa")
            desk.xdotool("windowactivate", "--sync", wid)
            desk.xdotool("key", "--clearmodifiers", "ctrl+s")
            check(message_box(desk) is not None, "a save to a full disk opens a box")
            said = box_text(desk)
            check("disk pinuh" in said and "No space left on device" in said and "Unknown error" not in said,
                  "the box names the cause, then the system's words (got %r)" % said)
            desk.xdotool("key", "--clearmodifiers", "Return")
            check(open(full, "rb").read() == b"x" * 16384, "the file on the full disk is as it was")
            check(os.listdir(small) == ["full.txt", "filler"] or sorted(os.listdir(small)) == ["filler", "full.txt"],
                  "no temporary file is left beside it")
            editor.kill()
            editor.wait(5)
        finally:
            subprocess.run(["umount", "-l", small])
    finally:
        desk.close()


# What the window says in each language, as the desktop's LANG picks it.
WORDS = {
    "su": {
        "caption": "Merolipa Editor versi 1.0 Beta, Agustus 2011",
        "copied": "Tos dicopykeun ka Klipboard",
        "menu": ["Bolaykeun", "Balikan deui", "Keureut", "Copy", "Paste", "Pupus", "Pilih sadaya",
                 "Mode Latin: ketik Latin jadi Aksara Sunda", "Paste jadi Aksara Sunda", "Copy bacaan Latin",
                 "Milarian…", "Ganti…", "Copy salaku gambar", "Simpen salaku gambar…", "Citak…",
                 "Simpen salaku PDF…", "Pitulung", "Téks saméméhna", "Buka file…", "Simpen", "Simpen salaku…"],
        "warning": "Awas: \u25CC\u1BA5 PANYUKU teu napel kana aksara",
    },
    "id": {
        "caption": "Merolipa Editor versi 1.0 Beta, Agustus 2011, oleh",
        "copied": "Sudah disalin ke papan klip",
        "menu": ["Urungkan", "Ulangi", "Potong", "Salin", "Tempel", "Hapus", "Pilih Semua",
                 "Mode Latin: ketik Latin menjadi Aksara Sunda", "Tempel sebagai Aksara Sunda", "Salin bacaan Latin",
                 "Cari…", "Ganti…", "Salin sebagai gambar", "Simpan sebagai gambar…", "Cetak…",
                 "Simpan sebagai PDF…", "Bantuan", "Teks sebelumnya", "Buka berkas…", "Simpan", "Simpan sebagai…"],
        "warning": "Peringatan: \u25CC\u1BA5 PANYUKU tidak melekat pada aksara",
    },
    "en": {
        "caption": "Merolipa Editor version 1.0 Beta, August 2011",
        "copied": "Copied to the clipboard",
        "menu": ["Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All",
                 "Latin mode: type Latin as Aksara Sunda", "Paste as Aksara Sunda", "Copy Latin reading",
                 "Find…", "Replace…", "Copy as picture", "Save as picture…", "Print…", "Save as PDF…", "Help",
                 "Previous texts", "Open file…", "Save", "Save as…"],
        "warning": "Warning: \u25CC\u1BA5 PANYUKU has no letter to sit on",
    },
}
TRANSLATIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "translations")


def foreign_words(language):
    """Patterns of every translation in another language that this one does
    not say too; %1 stands for anything."""
    import re
    import xml.etree.ElementTree as ET
    said = {}
    for name in os.listdir(TRANSLATIONS):
        lang = name[len("merolipa_"):-len(".ts")]
        said[lang] = {(c.findtext("name"), m.findtext("source")): (m.findtext("translation") or "").replace("&", "")
                      for c in ET.parse(os.path.join(TRANSLATIONS, name)).getroot().iter("context")
                      for m in c.iter("message")}
    own = set(said[language].values())
    others = {t for lang, words in said.items() if lang != language for t in words.values()} - own
    return [re.compile(".*".join(re.escape(part) for part in re.split(r"%\d", t)) + "$", re.S) for t in others]


def language():
    """Under the desktop's language: Klip's box, the text area's menu and the
    status line read through AT-SPI, each in that language and none in
    another; a picture with the menu open. Runs on the test's own D-Bus session."""
    lang = shown_language(WORDS)
    words = WORDS[lang]
    name = "in %s:" % lang
    accessibility_bus()
    desk = Desktop()
    desk.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    try:
        import pyatspi
        editor, wid = open_editor(desk, EXE, caption="^" + words["caption"])
        check(wid is not None, name + " the window appears, titled in the language")
        if not wid:
            return

        def application():
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.name == "merolipa":
                    return app
        app = wait_for(application, 15)
        check(app is not None, name + " the editor is on the accessibility bus")
        if app is None:
            return

        def read(role):
            return [n.name for n in walk(app) if n.getRoleName() == role]
        x0, y0, _, _ = client_geometry(desk, wid)
        click_at(desk, x0 + 300, y0 + 150)
        desk.xdotool("key", "--clearmodifiers", "ctrl+End")
        # The sign from its key: xdotool types a letter the keymap lacks by
        # remapping a key for a moment, which a busy machine can miss.
        desk.xdotool("type", "--delay", "40", " ")
        click_key(desk, wid, "btPU")
        warning = wait_for(lambda: words["warning"] in read("label"), 5)
        check(warning, name + " the status line warns in the language (got %s)" % read("label"))
        seen = [n.name for n in walk(app)] + [n.description for n in walk(app)]

        click_key(desk, wid, "btKlip")
        box = wait_for(lambda: [t for t in read("label") if t == words["copied"]], 10)
        check(box, name + " Klip's box says %r" % words["copied"])
        seen += read("label") + read("push button")
        desk.xdotool("key", "--clearmodifiers", "Return")
        check(wait_for(lambda: find_window(desk, "^merolipa$") is None, 5), name + " Enter closes the box")
        check(clipboard(desk).endswith(" \u1BA5"), name + " Klip copied the text")

        # A popup menu is no child of the application on the bus: its items
        # are read as the keyboard walks them, from their focus events. A key
        # pressed and taken back gives Redo something to do, and a selection
        # Cut, Copy and Delete, so no item is disabled and skipped.
        click_key(desk, wid, "btKa")
        desk.xdotool("key", "--clearmodifiers", "ctrl+z")
        desk.xdotool("key", "--clearmodifiers", "ctrl+a")
        from gi.repository import GLib
        walked = []

        def focused(event):
            if event.detail1 and event.source.getRoleName() == "menu item":
                walked.append(event.source.name.split("\t")[0])
        pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")

        def pump(seconds):
            end = time.monotonic() + seconds
            while time.monotonic() < end:
                if not GLib.MainContext.default().iteration(False):
                    time.sleep(0.02)
        desk.xdotool("mousemove", "--sync", str(x0 + 300), str(y0 + 150))
        desk.xdotool("click", "3")
        pump(1)
        for _ in words["menu"]:
            desk.xdotool("key", "Down")
            pump(0.3)
        pyatspi.Registry.deregisterEventListener(focused, "object:state-changed:focused")
        items = list(dict.fromkeys(walked))
        check(items == words["menu"], name + " the text area's menu reads %s" % items)
        seen += items
        time.sleep(0.5)
        path = os.path.join(SHOTS, "language-%s.png" % lang)
        desk.run(["import", "-window", "root", path])
        print("  the window %s with its menu open: %s" % (lang, path))
        desk.xdotool("key", "Escape")

        patterns = foreign_words(lang)
        foreign = sorted({text for text in seen if text and any(p.match(text) for p in patterns)})
        check(not foreign, name + " no words of another language show (got %s)" % foreign)
        desk.xdotool("windowactivate", "--sync", wid)
        desk.xdotool("key", "--clearmodifiers", "alt+F4")
        check(editor.wait(10) == 0, name + " the program ends with status 0")
    finally:
        desk.close()


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def every_part():
    os.makedirs(SHOTS, exist_ok=True)
    parts = {
        "window": main,
        "drafts": drafts,
        "files": files,
        "undo_anywhere": undo_anywhere,
        "find_replace": find_replace,
        "held_keys": held_keys,
        "long_paragraph": long_paragraph,
        "undo_in_a_long_paragraph": undo_in_a_long_paragraph,
        "wrapped_paragraph": wrapped_paragraph,
        "high_density": lambda: [high_density(screen) for screen in ("2560x1440", "1280x800")],
        "small_screens": lambda: [small_screen(w, h) for w, h in ((800, 600), (1024, 600))],
        "wayland": wayland,
        # Last, as they share one D-Bus session for AT-SPI, which stays.
        "files_at_the_edges": files_at_the_edges,
        "language": language,
    }
    for name, part in parts.items():
        if not PARTS or name in PARTS:
            part()
    print("screenshots in", SHOTS)


def wayland():
    """Under weston (nested in the X server, so that it has a seat with a
    keyboard and a pointer), with Qt's Wayland platform: copy, read the
    clipboard with wl-paste, and boxes that stay in front of the window they
    belong to, whatever is clicked."""
    desk = Desktop()
    try:
        desk.spawn(["weston", "--backend=x11-backend.so", "--use-pixman", "--socket=wl-merolipa",
                    "--width=1280", "--height=800", "--idle-time=0"])
        check(wait_for(lambda: os.path.exists(os.path.join(desk.runtime, "wl-merolipa")), 10),
              "weston starts on the X server")
        weston = wait_for(lambda: desk.xdotool("search", "--class", "weston").split()[:1], 10)
        weston = weston[0] if weston else None
        check(weston is not None, "weston's output window appears")
        if not weston:
            return
        env = dict(desk.env, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY="wl-merolipa")
        editor = subprocess.Popen([EXE], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        ox, oy, ow, oh = client_geometry(desk, weston)

        def picture():
            """Weston's output below its panel, whose clock moves on its own."""
            shot = Image(desk.run(["import", "-window", weston, "-depth", "8", "ppm:-"], binary=True))
            return bytes(shot.data[40 * shot.width * 3:])

        def alike(a, b):
            """The same picture but for a blinking caret: a box is thousands of pixels."""
            return len(a) == len(b) and bin(int.from_bytes(a, "big") ^ int.from_bytes(b, "big")).count("1") < 20000

        def settled():
            """A picture that no longer changes."""
            previous = picture()
            for _ in range(20):
                time.sleep(0.2)
                current = picture()
                if alike(current, previous):
                    return current
                previous = current
            return previous

        def paste():
            result = subprocess.run(["wl-paste", "--no-newline"], env=env, capture_output=True, timeout=10)
            return result.stdout.decode("utf-8", "replace") if result.returncode == 0 else None

        desk.xdotool("windowactivate", "--sync", weston)
        corner = (str(ox + 5), str(oy + oh - 5))  # the pointer waits here, over weston's background
        desk.xdotool("mousemove", "--sync", *corner)
        time.sleep(2)
        # From the first key, Shift+Tab three times reaches Klip.
        for _ in range(3):
            desk.xdotool("key", "--clearmodifiers", "shift+Tab")
        window_only = settled()
        desk.xdotool("key", "--clearmodifiers", "Return")
        check(wait_for(lambda: not alike(picture(), window_only), 5), "under Wayland, Klip opens the copy box")
        check(wait_for(lambda: paste() == SAMPLE, 5), "wl-paste reads the whole text from the clipboard")
        with_box = settled()
        # A click on the window the box belongs to leaves the box in front,
        # still answering the keyboard.
        click_at(desk, ox + 120, oy + 330)
        desk.xdotool("mousemove", "--sync", *corner)
        time.sleep(0.5)
        screenshot(desk, weston, "wayland")
        check(alike(settled(), with_box), "a click on the main window leaves the box in front of it")
        desk.xdotool("key", "--clearmodifiers", "Escape")
        check(wait_for(lambda: alike(picture(), window_only), 5), "Esc closes the box")
        editor.terminate()
        try:
            editor.wait(5)
            closed = True
        except subprocess.TimeoutExpired:
            editor.kill()
            closed = False
        check(closed, "the editor closes")
    finally:
        desk.close()


def small_screen(width, height):
    """On a screen smaller than the design the whole frame stays on the
    screen, and the window scrolls to reach every key."""
    desk = Desktop("%dx%dx24" % (width, height))
    name = "screen %dx%d" % (width, height)
    try:
        editor, wid = open_editor(desk, EXE)
        check(wid is not None, "on a %s the window appears" % name)
        if not wid:
            return
        def on_screen():
            x, y, w, h = outer_geometry(desk, wid)
            return x >= 0 and y >= 0 and x + w <= width and y + h <= height and (x, y, w, h)
        time.sleep(0.5)
        outer = wait_for(on_screen, 5) or outer_geometry(desk, wid)
        check(on_screen(), "on a %s the whole frame is on the screen (got %s)" % (name, outer))
        check(outer[2] == min(1083, width) and outer[3] == min(588, height),
              "on a %s the window keeps the design's size where it fits (got %s)" % (name, outer))
        _, shot = screenshot(desk, wid, "screen-%dx%d" % (width, height))
        _, _, cw, ch = client_geometry(desk, wid)
        background = shot.pixel(8, 8)
        check(shot.count((cw - 6, 30, 4, ch - STATUS - 60), lambda p: p != background) > 0,
              "on a %s a scroll bar reaches the keys at the right" % name)
        desk.xdotool("windowactivate", "--sync", wid)
        desk.xdotool("key", "--clearmodifiers", "alt+F4")
        check(editor.wait(10) == 0, "on a %s the program ends with status 0" % name)
    finally:
        desk.close()


def held_keys():
    """Keys held down for two seconds, the X server repeating them: on a
    focused key they press it once, and held to close Klip's box they close it
    once, Klip not running again. Keypad Enter presses a key as Return does."""
    desk = Desktop()
    try:
        editor, wid = open_editor(desk, EXE)
        check(wid is not None, "for held keys the window appears")
        if not wid:
            return
        wait_for(lambda: desk.xdotool("getactivewindow") == wid, 5)

        def boxes_seen(seconds, focus=None):
            """The windows of the boxes up within the time: Klip run again
            would open a box of a new window. `focus` gathers the windows
            that had the keyboard meanwhile."""
            seen = set()
            deadline = time.monotonic() + seconds
            while time.monotonic() < deadline:
                seen.add(find_window(desk, "^merolipa$"))
                if focus is not None:
                    focus.add(desk.xdotool("getwindowfocus"))
                time.sleep(0.05)
            return seen - {None}

        for key in ("Return", "space"):
            # CLEAR keeps the focus; Tab goes round to the first key, Ga.
            click_key(desk, wid, "Button2")
            desk.xdotool("key", "Tab")
            desk.xdotool("keydown", key)
            time.sleep(2)
            desk.xdotool("keyup", key)
            time.sleep(0.3)
            got = copy_and_read(desk, wid)
            check(got == "\u1B8C", "%s held on a focused key presses it once (got %r)" % (key, got))

        click_key(desk, wid, "Button2")
        desk.xdotool("key", "Tab")
        desk.xdotool("key", "KP_Enter")
        check(copy_and_read(desk, wid) == "\u1B8C", "keypad Enter presses a focused key")

        for key in ("Return", "space"):
            # A button held down lets go when its window loses the keyboard,
            # as Qt has it; a window manager that moves the focus meanwhile
            # gets a second try, and is named.
            for attempt in (1, 2):
                # From CLEAR, Shift+Tab twice reaches Klip; a tap opens its box.
                click_key(desk, wid, "Button2")
                desk.xdotool("key", "--clearmodifiers", "shift+Tab")
                desk.xdotool("key", "--clearmodifiers", "shift+Tab")
                desk.xdotool("key", "Return")
                box = message_box(desk)
                check(box is not None, "a tap of Return on Klip opens its box")
                # A key held before the box has the keyboard goes to the
                # window it blocks; Qt takes the focus in a little after.
                ready = wait_for(lambda: desk.xdotool("getactivewindow") == box
                                 and desk.xdotool("getwindowfocus") == box, 5)
                time.sleep(0.5)
                focus = set()
                desk.xdotool("keydown", key)
                seen = boxes_seen(2, focus)
                desk.xdotool("keyup", key)
                seen |= boxes_seen(1)
                closed = find_window(desk, "^merolipa$") is None
                if closed or focus <= {box} or attempt == 2:
                    break
                print("  the keyboard left the box while %s was held (to %s); again" % (key, sorted(focus - {box})))
                desk.xdotool("key", "Escape")
                wait_for(lambda: find_window(desk, "^merolipa$") is None, 5)
            later = ""
            if not closed:
                desk.xdotool("key", "space")
                later = "; a tap then %s it" % (
                    "closes" if wait_for(lambda: find_window(desk, "^merolipa$") is None, 3) else "does not close")
            check(closed and seen <= {box},
                  "%s held closes Klip's box once and Klip does not run again (%d more boxes; box %s, "
                  "keyboard on it before: %s, during: %s%s)"
                  % (key, len(seen - {box}), box, bool(ready), sorted(focus), later))
        click_key(desk, wid, "btKa")
        got = copy_and_read(desk, wid)
        check(got == "\u1B8A", "nothing went into the text meanwhile (got %r)" % got)
        desk.xdotool("windowactivate", "--sync", wid)
        desk.xdotool("key", "--clearmodifiers", "alt+F4")
        status = editor.wait(10)
        check(status == 0, "after held keys the program ends with status 0 (got %r)" % status)
    finally:
        desk.close()


def long_paragraph():
    """Megabytes of one paragraph, with no break and no space, pasted from
    another program: the window takes it, answers a click, and Klip gives
    every code unit back."""
    desk = Desktop()
    try:
        editor, wid = open_editor(desk, EXE)
        check(wid is not None, "for a long paragraph the window appears")
        if not wid:
            return
        # Syllables of a letter and a vowel sign, 2 Mi code units, 6 MB of UTF-8.
        word = "".join(chr(0x1B8A + i % 20) + ("\u1BA4" if i % 3 == 1 else "") for i in range(3 * 2**19))[: 2**21]
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=word.encode(), env=desk.env, timeout=30)
        check(wait_for(lambda: len(clipboard(desk)) == len(word), 30), "another program offers the paragraph")
        x0, y0, _, _ = client_geometry(desk, wid)
        click_at(desk, x0 + 300, y0 + 150)
        desk.xdotool("key", "--clearmodifiers", "ctrl+a")
        started = time.monotonic()
        desk.xdotool("key", "--clearmodifiers", "ctrl+v")
        click_key(desk, wid, "btKa")
        click_key(desk, wid, "btKlip")
        box = wait_for(lambda: find_window(desk, "^merolipa$"), 120)
        print("  paste, press and copy of %d code units took %.1f s" % (len(word), time.monotonic() - started))
        check(box is not None, "after the paste a click on Klip opens its box")
        desk.xdotool("key", "--clearmodifiers", "Return")
        check(wait_for(lambda: find_window(desk, "^merolipa$") is None, 10), "Enter closes the box")
        got = clipboard(desk)
        check(got == word + "\u1B8A", "Klip gives back the whole paragraph and the Ka clicked after it (%d of %d)"
              % (len(got), len(word) + 1))
        screenshot(desk, wid, "long-paragraph")
        desk.xdotool("windowactivate", "--sync", wid)
        desk.xdotool("key", "--clearmodifiers", "alt+F4")
        check(editor.wait(30) == 0, "with a long paragraph the program ends with status 0")
    finally:
        desk.close()


def cpu_seconds(pid):
    """The process's CPU time so far, user and system."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def undo_in_a_long_paragraph():
    """Ctrl+Z in a paragraph of 4 Mi code units, after Latin keys, undos and
    redos at its start and a key click, takes back the click alone; and a
    letter typed after Ctrl+Z and Ctrl+Y lands where it would without them."""
    desk = Desktop()
    try:
        editor, wid = open_editor(desk, EXE)
        check(wid is not None, "for undo in a long paragraph the window appears")
        if not wid:
            return
        word = "".join(chr(0x1B8A + i % 20) + ("\u1BA4" if i % 3 == 1 else "") for i in range(3 * 2**20))[: 2**22]
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=word.encode(), env=desk.env, timeout=30)
        check(wait_for(lambda: len(clipboard(desk)) == len(word), 30), "another program offers 4 Mi code units")
        x0, y0, _, _ = client_geometry(desk, wid)
        left, top, _, _ = MEMO
        click_at(desk, x0 + left + 100, y0 + top + 50)
        desk.xdotool("key", "--clearmodifiers", "ctrl+a", "ctrl+v", "ctrl+Home", "ctrl+l")
        desk.xdotool("type", "--delay", "30", "ka")
        # Each Latin key is a step: both taken back, one redone and taken back.
        desk.xdotool("key", "--clearmodifiers", "ctrl+z", "ctrl+z", "ctrl+y", "ctrl+z", "ctrl+l")
        click_key(desk, wid, "btKa")
        time.sleep(1)
        before = cpu_seconds(editor.pid)
        desk.xdotool("windowactivate", "--sync", wid)
        desk.xdotool("key", "--clearmodifiers", "ctrl+z")
        time.sleep(1)
        print("  Ctrl+Z in a 4 Mi-unit paragraph: %.2f s of CPU, with a second's wait" % (cpu_seconds(editor.pid) - before))
        got = copy_and_read(desk, wid)
        check(got == word, "Ctrl+Z took back the click alone (%d of %d code units, starting %r, ending %r)"
              % (len(got), len(word), got[:4], got[-4:]))
        # The letter after an undo and a redo: as typed without them.
        click_key(desk, wid, "Button2")
        click_at(desk, x0 + left + 100, y0 + top + 50)
        desk.xdotool("key", "--clearmodifiers", "ctrl+l")
        desk.xdotool("type", "--delay", "40", "sumpping")
        desk.xdotool("key", "--clearmodifiers", "Left", "BackSpace", "ctrl+z", "ctrl+y")
        desk.xdotool("type", "--delay", "40", "a")
        got = copy_and_read(desk, wid)
        check(got == "\u1B9E\u1BA5\u1B99\u1B95\u1BA4\u1B80",
              "sumpping, Left, Backspace, Ctrl+Z, Ctrl+Y, a gives what it gives without Ctrl+Z and Ctrl+Y (got %r)" % got)
        editor.kill()
        editor.wait(5)
    finally:
        desk.close()


MEMO = (32, 24, 665, 241)  # the text area's design rectangle


def ink_rows(shot):
    """The text area's lines of text in a screenshot of the window, top to
    bottom, each as (top, bottom, rightmost inked x): rows with dark pixels,
    with the small gaps between a letter and its marks closed."""
    left, top, width, height = MEMO
    inked = []
    for y in range(top + 3, top + height - 3):
        xs = [x for x in range(left + 3, left + width - 3) if dark(shot.pixel(x, y))]
        inked.append((y, max(xs) if xs else None))
    lines = []
    for y, right in inked:
        if right is None:
            continue
        if lines and y - lines[-1][1] <= 4:
            lines[-1] = (lines[-1][0], y, max(lines[-1][2], right))
        else:
            lines.append((y, y, right))
    return lines


def wrapped_paragraph():
    """A paragraph made by clicking keys, then words typed into its top lines
    with real keys: every line but the last ends where the next word would
    not fit, as in the paragraph laid out whole; no line ends short."""
    desk = Desktop()
    try:
        editor, wid = open_editor(desk, EXE)
        check(wid is not None, "for a clicked paragraph the window appears")
        if not wid:
            return
        click_key(desk, wid, "Button2")
        x0, y0, _, _ = client_geometry(desk, wid)
        # Words of one to three Ka, 1,750 code units or so: clicked, as a person would.
        ka_x, ka_y = x0 + KEYS["btKa"][0] + 40, y0 + KEYS["btKa"][1] + 20
        space_x, space_y = x0 + KEYS["btSpasi"][0] + 40, y0 + KEYS["btSpasi"][1] + 30
        units = 0
        for i in range(440):
            length = 1 + (i * 7) % 3
            desk.xdotool("mousemove", "--sync", str(ka_x), str(ka_y), "click", "--repeat", str(length),
                         "--delay", "8", "1")
            desk.xdotool("mousemove", "--sync", str(space_x), str(space_y), "click", "1")
            units += length + 1
        left, top, width, height = MEMO
        desk.xdotool("key", "--clearmodifiers", "ctrl+Home")
        time.sleep(0.3)
        # Eight words typed at places in the lines shown at the top.
        for i in range(8):
            click_at(desk, x0 + left + 40 + (i * 173) % (width - 80), y0 + top + 14 + (i * 61) % 150)
            desk.xdotool("type", "--delay", "20", "ku ")
        desk.xdotool("key", "--clearmodifiers", "ctrl+Home")
        time.sleep(0.5)
        path, shot = screenshot(desk, wid, "wrapped-paragraph")
        lines = ink_rows(shot)
        # A word is at most three Ka and a space: a line that breaks where it
        # must is never shorter than the text area less two words' width.
        shortest = left + int(width * 0.8)
        short = [(t, r) for t, _, r in lines[:-1] if r < shortest]
        print("  the clicked paragraph after typing, %d units: %s; line ends %s"
              % (units + 24, path, [r for _, _, r in lines]))
        check(len(lines) >= 5, "the clicked paragraph fills the text area's lines (%d lines)" % len(lines))
        check(not short, "after words typed into it no line of the clicked paragraph ends short "
              "(short lines at (y, right edge): %s; a full line reaches x > %d of %d)"
              % (short, shortest, left + width))
        desk.xdotool("windowactivate", "--sync", wid)
        desk.xdotool("key", "--clearmodifiers", "alt+F4")
        box = wait_for(lambda: find_window(desk, "^merolipa$"), 3)
        if box:
            desk.xdotool("key", "--clearmodifiers", "Escape")
        editor.wait(10)
    finally:
        desk.close()


def high_density(screen):
    """At a device pixel ratio of 2 the window keeps its layout and draws its
    glyphs with twice the pixels. On a 1280-pixel-wide screen it is 640 wide:
    a picture of its status line with a warning, for a person to look at."""
    desk = Desktop(screen + "x24")
    name = "at scale 2 on a %s screen" % screen
    try:
        desk.env["QT_SCALE_FACTOR"] = "2"
        editor, wid = open_editor(desk, EXE)
        check(wid is not None, name + " the window appears")
        if not wid:
            return
        time.sleep(1)
        x0, y0, cw, ch = client_geometry(desk, wid)
        if cw >= 2 * 1060:
            check(cw <= 2 * 1083 and 2 * 540 <= ch <= 2 * 588,
                  "%s the window is twice the size (%d x %d device pixels)" % (name, cw, ch))
            _, shot = screenshot(desk, wid, "scale2")
            x, y, w, h = (2 * v for v in KEYS["btKa"])
            check(shot.count((x + 8, y + 8, w - 16, h - 16), dark) > 4 * 60,
                  name + " the Ka key's caption is drawn with full-resolution glyphs")
        else:
            click_at(desk, x0 + 300, y0 + 150)
            desk.xdotool("key", "--clearmodifiers", "ctrl+End")
            desk.xdotool("type", "--delay", "40", " \u1BA5")
            time.sleep(0.5)
            path, _ = screenshot(desk, wid, "status-scale2-%s" % screen)
            print("  the status line %s: %s" % (name, path))
        desk.xdotool("windowactivate", "--sync", wid)
        desk.xdotool("key", "--clearmodifiers", "alt+F4")
        check(editor.wait(10) == 0, name + " the program ends with status 0")
    finally:
        desk.close()


run_checks(every_part)
