#!/usr/bin/env python3
"""merolipa.exe under wine on a private desktop (tests/desktop.py: Xvfb and
openbox), driven by xdotool as a person would, and read back from the
Windows side by probe.exe: the edit's code units, the clipboard's
CF_UNICODETEXT, the focus and the controls' places, and the drafts and files
it writes. Wine draws the script with its own shaping, so this judges code
units, places and focus, not glyphs.
  real_window_test.py BUILD-WINDOWS NATIVE-BUILD SCREENSHOTS   (WINEPREFIX set)
"""
import glob
import hashlib
import os
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from desktop import Desktop, check, run_checks, wait_for  # noqa: E402

desk = None
# A language the window has no words in, so it speaks its own: Sundanese.
# Wine takes the Windows display language from the locale.
OwnLocale = 'nl_NL.UTF-8'


def units(text):
    return ' '.join('%04X' % ord(c) for c in text)


def probe(*args):
    try:
        return subprocess.run(['wine', os.path.join(win, 'probe.exe'), *args], capture_output=True, text=True,
                              check=False, timeout=30, env=desk.env).stdout.strip()
    except subprocess.TimeoutExpired:
        return 'no answer'  # a check that waits asks again


def shot(name):
    desk.run(['import', '-window', 'root', os.path.join(shots, name + '.png')])


def xdo(*args):
    desk.run(['xdotool', *args], check=True)
    time.sleep(0.3)


def start(*args, locale=OwnLocale):
    """The window, its start-up presses done; with a file, once it is open."""
    program = subprocess.Popen(['wine', os.path.join(win, 'merolipa.exe'), *args], env=dict(desk.env, LC_ALL=locale),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(lambda: desk.xdotool('search', '--onlyvisible', '--name', '^Merolipa Editor '), 30)
    wait_for(lambda: probe('text') not in ('', 'no window', 'no answer'), 30)
    time.sleep(1)
    return program


def stop(program):
    subprocess.run(['wineserver', '-k'], env=desk.env, check=False)
    subprocess.run(['wineserver', '-w'], env=desk.env, check=False, timeout=30)
    program.wait(10)


def controls():
    rows = []
    for line in probe('controls').splitlines():
        cls, left, top, width, height, x, y, tab, *caption = line.split(' ')
        rows.append({'class': cls, 'place': tuple(map(int, (left, top, width, height))), 'centre': (int(x), int(y)),
                     'tab': tab == '1', 'caption': ' '.join(caption)})
    return rows


def click(index):
    x, y = controls()[index]['centre']
    xdo('mousemove', str(x), str(y), 'click', '1')


def converted(latin):
    out = subprocess.run([os.path.join(native, 'merolipa-aksara')], input=latin.encode(), capture_output=True,
                         check=True).stdout.decode()
    return units(out)


def box():
    return wait_for(lambda: (b := probe('box')) != 'none' and b)


def no_box():
    return wait_for(lambda: probe('box') == 'none')


def drafts_folder():
    found = glob.glob(os.path.join(os.environ['WINEPREFIX'], 'drive_c/users/*/AppData/Local/Merolipa'))
    return found[0] if found else None


def draft_text(path):
    """A draft's text as code units, checked as the format says, or None."""
    with open(path, 'rb') as f:
        data = f.read()
    if len(data) < 40 or data[:8] != b'MLPDRAFT':
        return None
    version, _, length = struct.unpack('<IIQ', data[8:24])
    body = data[40:]
    if version != 1 or len(body) != 2 * length or hashlib.md5(body).digest() != data[24:40]:
        return None
    return ' '.join('%04X' % u for u in struct.unpack('<%dH' % length, body))


def windows_path(path):
    return 'Z:' + os.path.abspath(path).replace('/', '\\')


# Places by hand, in tab order: a few rows of the design, the first, the
# text area, the last key and the three buttons.
Places = {
    0: ('Button', (448, 376, 89, 41)),   # btGa
    9: ('Button', (64, 376, 89, 41)),    # btA
    13: ('Button', (384, 280, 49, 41)),  # btAE
    14: ('Edit', (32, 24, 665, 241)),    # TntMemo1
    56: ('Button', (400, 472, 89, 65)),  # btSpasi
    57: ('Button', (928, 440, 89, 65)),  # btKlip
    58: ('Button', (976, 0, 49, 25)),    # Button1, About
    59: ('Button', (632, 0, 65, 25)),    # Button2, CLEAR
}
Memo, KeyKa, KeyA, Klip, AboutButton, ClearButton = 14, 2, 9, 57, 58, 59
# The start-up sample: A to Z, CR LF, each sign after BA, the rest and the digits.
Sample = ('1B83 1B98 1B8E 1B93 1B88 1B96 1B8C 1BA0 1B84 1B8F 1B8A 1B9C 1B99 1B94 1B87 1B95 1B8B 1B9B 1B9E 1B92 '
          '1B85 1B97 1B9D 1B9F 1B9A 1B90 000D 000A 1B98 1BAA 1B98 1BA1 1B98 1BA3 1B98 1BA2 1B98 1BA1 1B98 1B80 '
          '1B98 1B82 1B98 1B81 1B98 1BA4 1B98 1BA6 1B98 1BA5 1B98 1BA8 1B98 1BA7 1B98 1BA9 1B89 1B86 1B8D 1B91 '
          '1BAE 1BAF 1BB1 1BB2 1BB3 1BB4 1BB5 1BB6 1BB7 1BB8 1BB9 1BB0')
Copied = units('Tos dicopykeun ka Klipboard')
# The Latin mode's rows of latin_typing_test, keys and the text they make
# (\r is Return, \b Backspace), then sentences held against the converter.
Typed = [
    ('kai', '\u1B8A\u1B84'),
    ('langlayangan', '\u1B9C\u1B8D\u1BA3\u1B9A\u1B8D\u1B94\u1BAA'),
    ('Sampurasun, 17!', '\u1B9E\u1B99\u1BAA\u1B95\u1BA5\u1B9B\u1B9E\u1BA5\u1B94\u1BAA, |\u1BB1\u1BB7|!'),
    ('se`', '\u1B9E\u1BA6'),
    ('ka\rki', '\u1B8A\r\n\u1B8A\u1BA4'),
    ('ki\b', '\u1B8A\u1BAA'),
    ('kl\ba', '\u1B8A'),
    ('santri', None),
    ('wih, geulis euy!', None),
    ('abdi nuju diajar nulis aksara sunda', None),
    ('kopi 123', None),
]
Specials = {'\r': 'Return', '\b': 'BackSpace'}


def type_keys(keys):
    run = ''
    for c in keys + '\0':
        if c in Specials or c == '\0':
            if run:
                xdo('type', '--delay', '30', run)
            if c in Specials:
                xdo('key', Specials[c])
            run = ''
        else:
            run += c


def the_window():
    program = start()
    shot('window')
    frame = probe('frame').split(' ')
    check(frame[:4] == ['47', '158', '1083', '588'] and int(frame[4]) >= 1025 and int(frame[5]) >= 537 and
          frame[6:] == ['0', '0'], 'the window at its place and outer size, no smaller than the design, '
          'with no scroll bars (%s)' % frame)
    window = desk.xdotool('search', '--name', 'Merolipa Editor').split()[0]
    place = controls()[0]['place']
    xdo('windowsize', window, '700', '400')
    time.sleep(1)
    shot('small')
    check(probe('frame').split(' ')[6:] == ['1', '1'] and controls()[0]['place'] == place,
          'smaller than the design, the window scrolls and the controls keep their places')
    xdo('windowsize', window, '1075', '561')
    time.sleep(1)
    check(probe('frame').split(' ')[6:] == ['0', '0'], 'as large as before, the scroll bars go')
    rows = controls()
    check(len(rows) == 60 and all(r['tab'] for r in rows), '60 controls, each a tab stop (%d)' % len(rows))
    check(all((rows[i]['class'], rows[i]['place']) == want for i, want in Places.items()),
          'the controls at their design places, in tab order')
    check(rows[KeyKa]['caption'] == units('Ka/\u1B8A') and rows[56]['caption'] == units('Spasi'),
          'the keys show their pressed captions, the space key its own')
    check(probe('text') == Sample, 'the start-up presses wrote the sample, CR LF included')
    check(probe('focus') == '0', 'the first focus is on btGa')

    xdo('key', 'Tab')
    check(probe('focus') == '1', 'Tab moves the focus on in tab order')

    probe('caret', '0')
    click(KeyKa)
    check(probe('text') == Sample + ' 1B8A', 'a key appends at the very end, whatever the caret')
    check(probe('focus') == str(Memo), 'a key moves the focus to the text')
    xdo('key', 'Tab')
    check(probe('focus') == str(Memo + 1) and probe('text') == Sample + ' 1B8A',
          'Tab in the text moves on, and types nothing')
    click(KeyA)
    check(probe('text') == Sample + ' 1B8A 1B83', 'A appends too')
    check(probe('focus') == str(KeyA), 'A keeps the focus')

    text = probe('text')
    click(Klip)
    said = box()
    shot('klip-box')
    check(said == Copied, "Klip's box says what the window's words say")
    xdo('key', 'Return')
    check(no_box(), 'Enter closes the box')
    check(probe('clipboard') == text, "the clipboard holds the text's exact code units, CR LF included")

    click(AboutButton)
    about = box()
    check(about and about.startswith(units('Merolipa Editor versi 1.0 Beta')), 'About shows its box')
    xdo('key', 'Escape')
    check(no_box(), 'Esc closes the box')

    # The undo history: a typing run is one step, a key another, CLEAR one.
    click(ClearButton)
    check(probe('text') == '', 'CLEAR empties the text')
    click(Memo)
    xdo('type', '--delay', '30', 'ab')
    click(KeyKa)
    xdo('key', 'ctrl+End', 'BackSpace', 'BackSpace')
    steps = [units('a'), units('ab\u1B8A'), units('ab'), '', text]
    check(probe('text') == steps[0], 'typing, a key and Backspace in the text')
    undone = []
    for _ in steps[1:]:
        xdo('key', 'ctrl+z')
        undone.append(probe('text'))
    check(undone == steps[1:], 'Ctrl+Z takes back the run of Backspace, the key, the typing run and the CLEAR, '
          'one step each')
    if undone != steps[1:]:
        print('     got  %s\n     want %s' % (undone, steps[1:]))
    xdo('key', 'ctrl+y', 'ctrl+y')
    check(probe('text') == steps[2], 'Ctrl+Y does them again')
    xdo('key', 'alt+BackSpace')
    check(probe('text') == steps[3], "Alt+Backspace, the edit control's other undo key, takes a step of the same")

    # The Latin mode, sentence by sentence from an empty text, against the converter.
    xdo('key', 'ctrl+l')
    for keys, text in Typed:
        click(ClearButton)
        click(Memo)
        type_keys(keys)
        want = units(text) if text is not None else converted(keys)
        got = wait_for(lambda: (t := probe('text')) == want and t, 5) or probe('text')
        check(got == want, 'Latin typing of %r gives %s' % (keys, 'what merolipa-aksara gives' if text is None
                                                              else 'the Qt window\'s text'))
        if got != want:
            print('     got  ' + got + '\n     want ' + want)
    shot('latin-mode')
    xdo('key', 'ctrl+l')

    # Paste as Aksara: Latin copied by Klip comes back as script at the caret,
    # and its Latin reading goes to the clipboard.
    latin = 'abdi nuju diajar'
    click(ClearButton)
    click(Memo)
    xdo('type', '--delay', '30', latin)
    click(Klip)
    box()
    xdo('key', 'Return')
    click(ClearButton)
    click(Memo)
    xdo('key', 'ctrl+shift+v')
    check(probe('text') == converted(latin), 'Ctrl+Shift+V writes the Latin on the clipboard as Aksara Sunda')
    xdo('key', 'ctrl+z')
    check(probe('text') == '', 'as one step to undo')
    xdo('key', 'ctrl+y')
    xdo('key', 'ctrl+shift+c')
    check(box() == units('Bacaan Latin tos dicopykeun ka Klipboard'), 'Ctrl+Shift+C says it copied the reading')
    xdo('key', 'Return')
    no_box()
    check(probe('clipboard') == units(latin), 'and the clipboard holds the Latin reading')
    return program


def draft_after_a_forced_kill(program):
    # The last text, as it stands a second after the last key, ended with no
    # chance to write anything more.
    click(ClearButton)
    click(KeyKa)
    xdo('key', 'Return')
    click(KeyA)
    text = probe('text')
    time.sleep(2.5)
    subprocess.run(['wine', 'taskkill', '/f', '/im', 'merolipa.exe'], env=desk.env, capture_output=True,
                   timeout=60)
    check(wait_for(lambda: program.poll() is not None, 15), 'taskkill /f ends the window')
    folder = drafts_folder()
    drafts = sorted(glob.glob(os.path.join(folder, '*.draft'))) if folder else []
    kept = [draft_text(d) for d in drafts]
    check(text in kept, 'the draft in %%LOCALAPPDATA%%\\Merolipa holds the text byte for byte (%d drafts)'
          % len(drafts))
    stop(program)

    program = start()
    xdo('key', 'ctrl+shift+t')
    time.sleep(0.5)
    shot('previous-texts')
    xdo('key', 'Down', 'Return')
    check(probe('text') == text, 'the next run brings it back from Ctrl+Shift+T, CR LF included')
    xdo('key', 'ctrl+z')
    check(probe('text') == Sample, 'and Ctrl+Z gives back the text it replaced')
    stop(program)

    # Windows ending its session does not wait for the quiet second.
    program = start()
    click(KeyKa)
    ended = probe('text')
    subprocess.run(['wine', 'wineboot', '--end-session'], env=desk.env, capture_output=True, timeout=60)
    check(ended in [draft_text(d) for d in glob.glob(os.path.join(drafts_folder(), '*.draft'))],
          'a text less than a second old is in its draft when Windows ends the session')
    stop(program)


def utf16_file_round_trip():
    # UTF-16LE with its byte order mark, CR LF breaks and one LF among them.
    text = '\u1B8A\u1B99\r\n\u1B9E\n\u1B9B\r\n'
    original = b'\xff\xfe' + text.encode('utf-16-le')
    folder = tempfile.mkdtemp(prefix='merolipa-files-')
    path = os.path.join(folder, 'surat.txt')
    with open(path, 'wb') as f:
        f.write(original)
    program = start(windows_path(path))
    shown = units(text.replace('\r\n', '\n').replace('\n', '\r\n'))
    check(wait_for(lambda: probe('text') == shown),
          'a file named on the command line opens, every break shown as CR LF')
    click(Memo)
    xdo('key', 'ctrl+s')
    with open(path, 'rb') as f:
        check(f.read() == original, 'saved unchanged, a UTF-16 file is byte for byte what it was')
    click(KeyKa)
    xdo('key', 'ctrl+s')
    with open(path, 'rb') as f:
        saved = f.read()
    check(saved == original + '\u1B8A'.encode('utf-16-le'),
          'saved after a key, it keeps its byte order mark, encoding and each break as it was')
    check(os.listdir(folder) == ['surat.txt'], 'and no temporary file is left beside it')

    stop(program)

    # Save as, from the file dialog: a text of no file is UTF-8 with LF breaks.
    program = start()
    click(ClearButton)
    click(Memo)
    type_keys('ab\rc')
    xdo('key', 'ctrl+shift+s')
    time.sleep(2)
    fresh = os.path.join(folder, 'baru.txt')
    xdo('type', '--delay', '20', windows_path(fresh))
    xdo('key', 'Return')
    wait_for(lambda: os.path.exists(fresh))
    with open(fresh, 'rb') as f:
        check(f.read() == b'ab\nc', 'Ctrl+Shift+S saves a new file as UTF-8 with LF breaks')
    # Open, from the file dialog.
    xdo('key', 'ctrl+o')
    time.sleep(2)
    xdo('type', '--delay', '20', windows_path(path))
    xdo('key', 'Return')
    check(wait_for(lambda: probe('text') == units(text.replace('\r\n', '\n').replace('\n', '\r\n') + '\u1B8A')),
          'Ctrl+O opens a file from the file dialog')
    stop(program)


def languages():
    # The captions as the translation files write them; the window's own
    # language where Windows speaks one it has no words in.
    for locale, caption in [
            ('id_ID.UTF-8', 'Merolipa Editor versi 1.0 Beta, Agustus 2011, oleh para pengembang Merolipa'),
            ('en_US.UTF-8', 'Merolipa Editor version 1.0 Beta, August 2011, by the Merolipa developers'),
            (OwnLocale, 'Merolipa Editor versi 1.0 Beta, Agustus 2011, by the Merolipa developers')]:
        program = start(locale=locale)
        check(probe('caption') == units(caption), 'with Windows in %s the caption is %r' % (locale, caption))
        stop(program)


def resources():
    check(probe('version', windows_path(os.path.join(win, 'merolipa.exe'))) ==
          '1.0|Merolipa Editor: writing Aksara Sunda|1',
          'the version resource names the program and its version, and it has its icon')


def main():
    global desk
    desk = Desktop()
    try:
        # A prefix made with no display takes the screen for 1024 pixels wide and
        # clamps the window to it; brought up to date on this display, it knows better.
        subprocess.run(['wineserver', '-k'], env=desk.env, check=False)
        subprocess.run(['wineboot', '-u'], env=desk.env, capture_output=True, check=False)
        resources()
        program = the_window()
        draft_after_a_forced_kill(program)
        utf16_file_round_trip()
        languages()
    finally:
        subprocess.run(['wineserver', '-k'], env=desk.env, check=False)
        desk.close()


if __name__ == '__main__':
    win, native, shots = sys.argv[1:4]
    os.makedirs(shots, exist_ok=True)
    run_checks(main)
