#!/usr/bin/env python3
"""Writes the seed corpus in corpus/<target>/ from the published corpus rows,
the files the editor refuses, and a few drafts: python3 make_seeds.py."""
import hashlib
import json
import pathlib
import re
import struct

here = pathlib.Path(__file__).resolve().parent
rows = (here.parent / "data/aksara/corpus.tsv").read_text(encoding="utf-8").splitlines()[1:]
pairs = []
for row in rows:
    latin, points = row.split("\t")[:2]
    pairs.append((latin, "".join(chr(int(p[2:], 16)) for p in points.split())))

# The targets' keys, in their order, from the tests' one table of them; the
# bar is last, and the composer and the check leave it out.
header = (here.parent / "latin_spellings.h").read_text(encoding="utf-8")
table = re.search(r"std::u16string_view Keys\[\] = \{(.*?)\};", header, re.S).group(1)
# C++ and JSON escape the same way for what the table holds.
TOKENS = [json.loads(t) for t in re.findall(r'u("(?:[^"\\]|\\.)*")', table)]
COMPOSER_TOKENS = TOKENS[:-1]
CHECK_KEYS = TOKENS[:-1]
REFUSED = [b"caf\xe9", b"\xef\xbb\xbfab\x80", b"ab\xe1\xae", b"a\xed\xa0\x80", b"\xff\xfeA\x00B"]


def utf16(text):
    return text.encode("utf-16-le", "surrogatepass")


def tokens(latin, table):
    out = bytearray()
    i = 0
    while i < len(latin):
        for length in (2, 1):
            piece = latin[i:i + length]
            if piece in table:
                out.append(table.index(piece))
                i += length
                break
        else:
            i += 1
    return bytes(out)


def draft(text):
    body = utf16(text)
    return (b"MLPDRAFT" + struct.pack("<IIQ", 1, 0, len(body) // 2) + hashlib.md5(body).digest() + body)


seeds = {name: [] for name in ("convert", "stream", "check", "latin_edit", "composer", "field", "draft",
                                "text_file")}


def session(latin):
    """The field target's steps typing `latin`: each key its byte, a space as
    a key of its own."""
    out = bytearray()
    for t in tokens(latin.lower(), COMPOSER_TOKENS):
        out.append((t % 32) << 3 | t // 32)
    return bytes(out)


# Then a Backspace and a suffix, Escape and Backspace, a reset, a change of
# window, Ctrl+A, a paste: the steps that take words up or write them.
ESCAPE, BACKSPACE, LEFT, CTRL_A, PASTE, RESET, AWAY = 0x84, 0x03, 0x04, 0x05, 0x06, 0x07, 0x87
for n, (latin, script) in enumerate(pairs[:60]):
    tail = [bytes([BACKSPACE]) + session("an") + bytes([ESCAPE]), bytes([ESCAPE, BACKSPACE, ESCAPE]),
            bytes([RESET]) + session("ka"), bytes([AWAY]) + session("ing") + bytes([ESCAPE]),
            bytes([ESCAPE, CTRL_A, BACKSPACE]) + session("ka"), bytes([PASTE, BACKSPACE]) + session("a"),
            bytes([ESCAPE, LEFT, LEFT]) + session("r") + bytes([ESCAPE])][n % 7]
    seeds["field"] += [bytes([n % 4]) + session(latin + " ") + tail]
for n, (latin, script) in enumerate(pairs):
    seeds["convert"] += [utf16(latin) + b"\x00", utf16(script) + bytes([1, 5, 9, 3])]
    seeds["stream"] += [bytes([2 * 2 + (n % 2)]) + (script if n % 2 else latin).encode() + b"\x00\x03"]
    seeds["check"] += [b"\x00" + utf16(script), b"\x01" + tokens(latin, CHECK_KEYS)]
    seeds["latin_edit"] += [bytes([4, ord("a"), 0, 0]) + utf16("x y.") + tokens(latin, TOKENS),
                            bytes([3, n % 3, n, 7 * n % 256]) + tokens(latin, TOKENS)]
    seeds["composer"] += [b"\x01" + tokens(latin.lower(), COMPOSER_TOKENS)]
    # The report of a line of script, the caret at its end, inside it or past it; a letter or Backspace.
    caret = [len(script), len(script) // 2, len(script) + 1][n % 3] % 63
    seeds["composer"] += [b"\x02" + bytes([caret, 0, 1, n % 48]) + (script + " " + script).encode()]
    seeds["text_file"] += [b"\x00" + latin.encode(), bytes([1 + n % 4]) + utf16(script)]
seeds["composer"] += [b"\x00" + bytes([0, ord("k"), 0, 2, 0, 0, 0, ord("a"), 0, 1, 0, 0, 4, 0, 0])]
seeds["stream"] += [b"\x00" + r for r in REFUSED]
seeds["text_file"] += [b"\x00" + r for r in REFUSED]
for n, text in enumerate(["", "kept", "\u1b8a\u1b8a\u1b8a", "a\ud800b\x00\r\n", pairs[0][1] * 3]):
    seeds["draft"] += [bytes([n % 2]) + draft(text)]
seeds["draft"] += [b"\x00" + draft("cut")[:-1], b"\x00" + draft("x")[:20], b"\x00" + b"MLPDRAFT\x02" + bytes(31)]

for name, items in seeds.items():
    folder = here / "corpus" / name
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        old.unlink()
    for item in items:
        (folder / hashlib.sha1(item).hexdigest()).write_bytes(item)
