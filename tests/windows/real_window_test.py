#!/usr/bin/env python3
"""merolipa.exe under wine on a private X server with openbox, driven by
xdotool as a person would, and read back from the Windows side by probe.exe:
the edit's code units, the clipboard's CF_UNICODETEXT, the focus and the
controls' places. Wine draws the script with its own shaping, so this judges
code units, places and focus, not glyphs.
  real_window_test.py BUILD-WINDOWS NATIVE-BUILD SCREENSHOTS   (WINEPREFIX set)
"""
import os
import subprocess
import sys
import time

win, native, shots = sys.argv[1:4]
os.makedirs(shots, exist_ok=True)
failures = []
passed = 0


def check(ok, what):
    global passed
    if ok:
        passed += 1
        print('ok   ' + what)
    else:
        failures.append(what)
        print('FAIL ' + what)


def units(text):
    return ' '.join('%04X' % ord(c) for c in text)


def start_x():
    read, write = os.pipe()
    server = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0', '1280x800x24', '-nolisten', 'tcp'],
                              pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    display = ':' + os.read(read, 16).decode().strip()
    os.close(read)
    os.environ['DISPLAY'] = display
    manager = subprocess.Popen(['openbox'], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return server, manager


def probe(*args):
    return subprocess.run(['wine', os.path.join(win, 'probe.exe'), *args], capture_output=True, text=True,
                          check=False, timeout=60).stdout.strip()


def wait_for(what, ready, seconds=30):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = what()
        if ready(value):
            return value
        time.sleep(0.2)
    return what()


def shot(name):
    subprocess.run(['import', '-window', 'root', os.path.join(shots, name + '.png')], check=False)


def xdo(*args):
    subprocess.run(['xdotool', *args], check=True)
    time.sleep(0.3)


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

server, manager = start_x()
# A prefix made with no display takes the screen for 1024 pixels wide and
# clamps the window to it; brought up to date on this display, it knows better.
subprocess.run(['wineserver', '-k'], check=False)
subprocess.run(['wineboot', '-u'], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
program = subprocess.Popen(['wine', os.path.join(win, 'merolipa.exe')], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
try:
    wait_for(lambda: probe('text'), lambda t: t == Sample)
    time.sleep(1)
    shot('window')
    frame = probe('frame').split(' ')
    check(frame[:4] == ['47', '158', '1083', '588'] and int(frame[4]) >= 1025 and int(frame[5]) >= 537 and
          frame[6:] == ['0', '0'], 'the window at its place and outer size, no smaller than the design, '
          'with no scroll bars (%s)' % frame)
    window = subprocess.run(['xdotool', 'search', '--name', 'Merolipa Editor'], capture_output=True, text=True,
                            check=False).stdout.split()[0]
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
    box = wait_for(lambda: probe('box'), lambda b: b != 'none')
    shot('klip-box')
    check(box == Copied, "Klip's box says what the window's words say")
    xdo('key', 'Return')
    check(wait_for(lambda: probe('box'), lambda b: b == 'none') == 'none', 'Enter closes the box')
    check(probe('clipboard') == text, "the clipboard holds the text's exact code units, CR LF included")

    click(ClearButton)
    check(probe('text') == '', 'CLEAR empties the text')
    click(Memo)
    xdo('key', 'ctrl+z')
    check(probe('text') == text, 'Ctrl+Z brings the cleared text back')

    click(AboutButton)
    about = wait_for(lambda: probe('box'), lambda b: b != 'none')
    check(about.startswith(units('Merolipa Editor versi 1.0 Beta')), 'About shows its box')
    if not about.startswith(units('Merolipa Editor versi 1.0 Beta')):
        print('     got ' + about[:80])
    xdo('key', 'Escape')
    check(wait_for(lambda: probe('box'), lambda b: b == 'none') == 'none', 'Esc closes the box')

    # The Latin mode, sentence by sentence from an empty text, against the converter.
    click(ClearButton)
    click(Memo)
    xdo('key', 'ctrl+l')
    for latin in ['santri', 'wih, geulis euy!', 'abdi nuju diajar nulis aksara sunda', 'kopi 123']:
        click(ClearButton)
        click(Memo)
        xdo('type', '--delay', '30', latin)
        got = probe('text')
        want = converted(latin)
        check(got == want, 'Latin typing of %r gives what merolipa-aksara gives' % latin)
        if got != want:
            print('     got  ' + got + '\n     want ' + want)
    shot('latin-mode')
finally:
    program.terminate()
    subprocess.run(['wineserver', '-k'], check=False)
    manager.terminate()
    server.terminate()

print('real window: %d passed, %d failed' % (passed, len(failures)))
sys.exit(1 if failures else 0)
