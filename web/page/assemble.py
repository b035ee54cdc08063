#!/usr/bin/python3
"""Puts the page together in OUT: its own files, the core module, data.js
(the keys and character names from the desktop's tables, and the words of
the .ts files), the font reduced to the script, and a service worker whose
cache is named after a hash of everything it caches, so a visit after an
update gets the new files all together.

Debian's python3 runs this, as fontTools and brotli come from Debian.
Usage: assemble.py OUT MODULE_DIR PAGE_DATA_TOOL FONT LICENCE TS_FILE...
"""

import hashlib
import json
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

from fontTools import subset

HERE = os.path.dirname(os.path.abspath(__file__))
OWN = ["index.html", "style.css", "app.js", "store.js", "manifest.webmanifest", "icon.svg"]
MODULE = ["merolipa-core.js", "merolipa-core.wasm"]
# The script's block, the space and the bar that closes a number: what
# the page writes in the Sundanese face.
FONT_TEXT = "U+0020,U+007C,U+1B80-1BBF,U+1CC0-1CC7,U+25CC"


def words(ts_files):
    """{language: {English: translation}}; untranslated words stay English."""
    found = {}
    for path in ts_files:
        root = ET.parse(path).getroot()
        table = {}
        for message in root.iter("message"):
            source = message.findtext("source")
            node = message.find("translation")
            if node is None or node.get("type") in ("unfinished", "vanished", "obsolete") or not node.text:
                continue
            table[source] = node.text
        found[root.get("language")] = table
    return found


def main():
    out, module_dir, tool, font, licence, *ts_files = sys.argv[1:]
    os.makedirs(out, exist_ok=True)
    for name in OWN:
        shutil.copyfile(os.path.join(HERE, name), os.path.join(out, name))
    for name in MODULE:
        shutil.copyfile(os.path.join(module_dir, name), os.path.join(out, name))
    data = json.loads(subprocess.run([tool], check=True, capture_output=True, text=True).stdout)
    data["words"] = words(ts_files)
    with open(os.path.join(out, "data.js"), "w", encoding="utf-8") as f:
        f.write("'use strict';\nself.MEROLIPA_DATA = " + json.dumps(data, ensure_ascii=False) + ";\n")
    subset.main([font, "--unicodes=" + FONT_TEXT, "--flavor=woff2", "--layout-features=*",
                 "--output-file=" + os.path.join(out, "sundanese.woff2")])
    shutil.copyfile(licence, os.path.join(out, "sundanese-font-licence.txt"))

    cached = ["./"] + OWN + MODULE + ["data.js", "sundanese.woff2", "sundanese-font-licence.txt"]
    digest = hashlib.sha256()
    hashes = {}
    for name in cached[1:]:
        with open(os.path.join(out, name), "rb") as f:
            body = f.read()
        digest.update(name.encode() + b"\0" + body)
        hashes[name] = hashlib.sha256(body).hexdigest()
    hashes["./"] = hashes["index.html"]
    with open(os.path.join(HERE, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = (worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(cached))
              .replace("@HASHES@", json.dumps(hashes, sort_keys=True)))
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)


if __name__ == "__main__":
    main()
