#!/usr/bin/env python3
"""Every translation file is whole: each message the sources mark is in it,
finished, and keeps the placeholders (%1, %2, ...) of its English source.

Usage: translations_test.py LUPDATE TRANSLATIONS_FOLDER SOURCE...
"""

import collections
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

from desktop import check, run_checks

LUPDATE, FOLDER, SOURCES = sys.argv[1], sys.argv[2], sys.argv[3:]


def messages(path):
    """(context, source) -> the message element."""
    return {(context.findtext("name"), message.findtext("source")): message
            for context in ET.parse(path).getroot().iter("context") for message in context.iter("message")}


def placeholders(text):
    return collections.Counter(re.findall(r"%\d", text or ""))


def main():
    # What the sources mark today, read by the same tool that writes the files.
    with tempfile.TemporaryDirectory() as work:
        marked = os.path.join(work, "marked.ts")
        subprocess.run([LUPDATE, "-silent", "-locations", "none", *SOURCES, "-ts", marked], check=True)
        wanted = set(messages(marked))
    check(len(wanted) > 50, "the sources mark the window's words (%d messages)" % len(wanted))
    files = sorted(name for name in os.listdir(FOLDER) if name.endswith(".ts"))
    check({"merolipa_su.ts", "merolipa_id.ts", "merolipa_en.ts"} <= set(files), "Sundanese, Indonesian and English")
    for name in files:
        have = messages(os.path.join(FOLDER, name))
        missing = sorted(wanted - set(have))
        check(not missing, "%s holds every marked message (missing: %s)" % (name, missing[:3]))
        unfinished = sorted(key for key, message in have.items()
                            if key in wanted and (message.find("translation").get("type") is not None
                                                  or not message.findtext("translation")))
        check(not unfinished, "%s has every message finished (unfinished: %s)" % (name, unfinished[:3]))
        wrong = sorted(key for key, message in have.items()
                       if placeholders(key[1]) != placeholders(message.findtext("translation")))
        check(not wrong, "%s keeps each source's placeholders (differ: %s)" % (name, wrong[:3]))


run_checks(main)
