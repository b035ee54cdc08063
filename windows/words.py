#!/usr/bin/env python3
"""Writes the Windows window's words in one language as a C++ table, from the
same .ts file the Qt window is translated with, so a translation is written
once:  words.py merolipa_su.ts words.h"""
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


rows = []
for context in ET.parse(sys.argv[1]).getroot().iter('context'):
    scope = context.findtext('name')
    for message in context.iter('message'):
        source = message.findtext('source')
        translation = message.findtext('translation') or source
        rows.append('    {%s, %s, L%s},' % (literal(scope), literal(source), literal(translation)))

with open(sys.argv[2], 'w', encoding='utf-8') as out:
    out.write('// Made by windows/words.py from %s; do not edit.\n' % sys.argv[1].rsplit('/', 1)[-1])
    out.write('#pragma once\n\nstruct Word {\n    const char* scope;\n    const char* source;\n'
              '    const wchar_t* translation;\n};\n\n')
    out.write('inline constexpr Word Words[] = {\n' + '\n'.join(rows) + '\n};\n')
