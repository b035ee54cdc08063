#!/usr/bin/env python3
"""Writes the Windows window's words in each of its languages as a C++ table,
from the same .ts files the Qt window is translated with, so a translation is
written once; and refuses a word the Windows sources ask for (Tr("scope",
"source")) that no .ts file has, as that word would show in English:
  words.py OUT.h SOURCES... -- LANG.ts..."""
import re
import sys
import xml.etree.ElementTree as ET


def literal(text):
    out = []
    for c in text:
        if c in '"\\':
            out.append('\\' + c)
        elif 0x20 <= ord(c) < 0x7F:
            out.append(c)
        else:
            out.append('\\%03o' % ord(c) if ord(c) < 0x20 else
                       '\\u%04X' % ord(c) if ord(c) < 0x10000 else '\\U%08X' % ord(c))
    return '"' + ''.join(out) + '"'


def c_string(literals):
    """The value of adjacent C string literals, with the escapes the sources use."""
    text = ''.join(re.findall(r'"((?:[^"\\]|\\.)*)"', literals))
    return re.sub(r'\\(.)', lambda m: {'n': '\n', 't': '\t'}.get(m.group(1), m.group(1)), text)


args = sys.argv[1:]
split = args.index('--')
out_path, sources, ts_files = args[0], args[1:split], args[split + 1:]

rows, languages, known = [], [], set()
for ts in ts_files:
    language = re.search(r'merolipa_(\w+)\.ts$', ts).group(1)
    languages.append(language)
    for context in ET.parse(ts).getroot().iter('context'):
        scope = context.findtext('name')
        for message in context.iter('message'):
            source = message.findtext('source')
            known.add((scope, source))
            translation = message.findtext('translation') or source
            rows.append('    {%s, %s, %s, L%s},' % (literal(language), literal(scope), literal(source),
                                                     literal(translation)))

missing = []
for source in sources:
    with open(source, encoding='utf-8') as f:
        code = f.read()
    for scope, words in re.findall(r'\bTr\(\s*"(\w+)",\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\)', code):
        if (scope, c_string(words)) not in known:
            missing.append('%s: %s "%s"' % (source, scope, c_string(words)))
if missing:
    sys.exit('No translation file has these words:\n  ' + '\n  '.join(missing))

with open(out_path, 'w', encoding='utf-8') as out:
    out.write('// Made by windows/words.py from %s; do not edit.\n' %
              ', '.join(t.rsplit('/', 1)[-1] for t in ts_files))
    out.write('#pragma once\n\nstruct Word {\n    const char* language;\n    const char* scope;\n'
              '    const char* source;\n    const wchar_t* translation;\n};\n\n')
    out.write('inline constexpr const char* Languages[] = {%s};\n\n' % ', '.join(literal(l) for l in languages))
    out.write('inline constexpr Word Words[] = {\n' + '\n'.join(rows) + '\n};\n')
