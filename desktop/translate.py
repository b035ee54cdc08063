#!/usr/bin/env python3
"""Writes a desktop entry or an AppStream metainfo file with the translations
of its words from the program's .ts files: Comment[id]=... after Comment=...,
<summary xml:lang="su"> after <summary>, and so on. English, the words as
they stand, is left as it is.

Usage: translate.py IN OUT TS_FILE...
"""

import html
import os
import re
import sys
import xml.etree.ElementTree as ET

DESKTOP_KEYS = ("GenericName", "Comment", "Keywords")
METAINFO_ELEMENTS = ("summary", "p", "caption")


def translations(ts_files):
    """{language: {English: translation}} of the "Desktop" context."""
    found = {}
    for path in ts_files:
        root = ET.parse(path).getroot()
        language = root.get("language")
        words = {}
        for context in root.iter("context"):
            if context.findtext("name") == "Desktop":
                for message in context.iter("message"):
                    text = message.findtext("translation")
                    if text and message.find("translation").get("type") is None:
                        words[message.findtext("source")] = text
        found[language] = words
    return found


def flat(text):
    return " ".join(text.split())


def desktop(text, found):
    out = []
    for line in text.splitlines():
        out.append(line)
        key, _, value = line.partition("=")
        if key in DESKTOP_KEYS:
            for language, words in sorted(found.items()):
                if words.get(value, value) != value:
                    out.append("%s[%s]=%s" % (key, language, words[value]))
    return "\n".join(out) + "\n"


def metainfo(text, found):
    def add(match):
        indent, tag, body = match.group(1), match.group(2), match.group(3)
        source = flat(html.unescape(body))
        lines = [match.group(0)]
        for language, words in sorted(found.items()):
            if words.get(source, source) != source:
                lines.append('%s<%s xml:lang="%s">%s</%s>' % (indent, tag, language, html.escape(words[source], False), tag))
        return "".join(lines)
    pattern = r"(\n[ \t]*)<(%s)>(.*?)</\2>" % "|".join(METAINFO_ELEMENTS)
    return re.sub(pattern, add, text, flags=re.S)


def main():
    source, target, ts_files = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    found = translations(ts_files)
    text = desktop(text, found) if source.endswith(".desktop") else metainfo(text, found)
    os.makedirs(os.path.dirname(os.path.abspath(target)), exist_ok=True)
    with open(target, "w", encoding="utf-8") as f:
        f.write(text)


main()
