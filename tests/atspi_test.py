#!/usr/bin/env python3
"""The window as a screen reader meets it: the built editor on a private X
desktop, read through AT-SPI by a real client (pyatspi) on a D-Bus session and
an AT-SPI bus of its own. Run with the system's Python (pyatspi is a Debian
package).

Usage: /usr/bin/python3 atspi_test.py MEROLIPA_EXECUTABLE
"""
import os
import subprocess
import sys
import time
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop, accessibility_bus, check, open_editor, run_checks, shown_language, wait_for  # noqa: E402

EXE = sys.argv[1]
# The command buttons' and the text area's words in each language; a key's
# name is its character's Unicode name in every one.
WORDS = {
    "su": {"caption": "Merolipa Editor versi 1.0 Beta, Agustus 2011", "klip": "Klip! to Clipboard",
           "klip_description": "Copy sakabéh téks ka Klipboard", "text": "Téks Sunda", "reading": "Bacaan: "},
    "id": {"caption": "Merolipa Editor versi 1.0 Beta, Agustus 2011, oleh", "klip": "Salin ke Papan Klip",
           "klip_description": "Salin seluruh teks ke papan klip", "text": "Teks Sunda", "reading": "Bacaan: "},
    "en": {"caption": "Merolipa Editor version 1.0 Beta, August 2011", "klip": "Copy to Clipboard",
           "klip_description": "Copy the whole text to the clipboard", "text": "Sundanese text",
           "reading": "Reading: "},
}


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def main():
    stop_bus = accessibility_bus()
    desk = Desktop()
    desk.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    said = WORDS[shown_language(WORDS)]
    try:
        import pyatspi
        editor, wid = open_editor(desk, EXE, caption="^" + said["caption"])
        check(wid is not None, "the window appears")

        def application():
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.name == "merolipa":
                    return app
        app = wait_for(application, 15)
        check(app is not None, "the editor is on the accessibility bus as 'merolipa'")
        if app is None:
            return
        frames = [n for n in app if n.getRoleName() == "frame"]
        check(len(frames) == 1 and frames[0].name.startswith(said["caption"]),
              "the main window is a frame named by its caption (got %s)" % [(n.getRoleName(), n.name) for n in app])

        nodes = list(walk(app))
        keys = [n for n in nodes if n.getRoleName() == "push button" and n.description.startswith("U+")]
        check(len(keys) == 56, "56 keys are push buttons described by their code point (got %d)" % len(keys))
        wrong = [(n.name, n.description) for n in keys
                 if n.name != unicodedata.name(chr(int(n.description[2:], 16)), "")
                 or "Press" not in actions(n)]
        check(not wrong, "each key is named by its Unicode character name and can be pressed (wrong: %s)" % wrong[:3])

        klip = [n for n in nodes if n.getRoleName() == "push button" and said["klip"] in n.name]
        check(len(klip) == 1 and klip[0].description == said["klip_description"],
              "Klip's name holds its caption and its description the longer wording")

        texts = [n for n in nodes if n.getRoleName() == "text" and n.name == said["text"]]
        check(len(texts) == 1, "the text area is a text named %r" % said["text"])
        if texts:
            text = texts[0].queryText()
            before = text.getText(0, -1)
            check(before.startswith("\u1B83\u1B98") and before.endswith("\u1BB9\u1BB0"),
                  "the text area's text is the sample (got %r)" % before[-8:])
            ka = [n for n in keys if n.description == "U+1B8A"]
            ka[0].queryAction().doAction(actions(ka[0]).index("Press"))
            after = wait_for(lambda: text.getText(0, -1) != before and text.getText(0, -1), 5)
            check(after == before + "\u1B8A", "pressing Ka through AT-SPI appends KA (got %r)" % (after or "")[-4:])
            # A paragraph of 5,000 characters, written through AT-SPI, reads
            # back as exactly those, at offsets in the text's own characters.
            words = " ".join("\u1B8A\u1BA4\u1B9E\u1B98"[: 2 + i % 3] for i in range(2000))[:5000]
            # pyatspi's queryEditableText names a call this AT-SPI no longer has.
            pyatspi.Atspi.EditableText.insert_text(texts[0], len(after), words, len(words))
            written = wait_for(lambda: text.getText(0, -1) != after and text.getText(0, -1), 5) or ""
            check(written == after + words and text.characterCount == len(after) + 5000,
                  "a paragraph of 5,000 characters reads back as exactly those (%d characters)" % text.characterCount)
            # A word's start, as a caret never stands inside a character.
            start = words.index(" ", 2500) + 1
            middle = len(after) + start
            text.setCaretOffset(middle)
            piece = text.getText(middle, middle + 10)
            check(wait_for(lambda: text.caretOffset == middle, 5) and piece == words[start:start + 10],
                  "offsets are the text's own: the caret and the text after 2,500 (caret %d of %d)"
                  % (text.caretOffset, middle))

        labels = [n.name for n in nodes if n.getRoleName() == "label"]
        check(any(label.startswith("Latin: ") for label in labels) and any(label.startswith(said["reading"]) for label in labels),
              "the status line's words are readable (got %s)" % labels)
        editor.terminate()
        editor.wait(5)
    finally:
        desk.close()
        stop_bus()


run_checks(main)
