// The page in headless Chromium, as a person and a phone use it: every key,
// the status line's names, Klip, CLEAR and undo, the Latin mode from real
// keys, from a phone's composition and from autocorrect, Paste as Aksara,
// Copy Latin reading, the converter, the text's size, the count, find and
// replace, the help, the text as a picture, the text kept across a reload and a closed tab, the language
// choice, an accessibility audit, no request beyond the page's origin, both
// screen sizes, work with the network cut, an update and a crashed browser;
// and prints the speed figures. ASSEMBLE.json is how the build put the page
// together, so that the test can build changed pages the same way.
//   node page_test.js PAGE_DIR KEY_TABLE.cpp SHOT_DIR ASSEMBLE.json
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const [pageDir, keyTable, shotDir, assembleJson] = process.argv.slice(2);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.woff2': 'font/woff2', '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) {
    ++failures;
  }
}
const codes = (s) => Array.from(s, (c) => c.codePointAt(0).toString(16)).join(' ');
const units = (s) => Array.from({length: s.length}, (_, i) => s.charCodeAt(i).toString(16)).join(' ');

function serve(extra = {}, root = () => pageDir, headers = {}) {
  const sockets = new Set();
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (extra[name]) {
      response.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'});
      response.end(extra[name]);
      return;
    }
    const dir = root();
    const file = path.join(dir, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', ...headers});
    response.end(fs.readFileSync(file));
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  server.cut = () => {
    server.close();
    sockets.forEach((s) => s.destroy());
  };
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The desktop's key table, read from its source: what a press of each key,
// in order, must write.
// What a press of every key writes, in the key table's order, read from the
// sources: a key names the inventory's modern letter by role and reading, the
// space its code point.
function keyTableText() {
  const inventory = fs.readFileSync(path.join(path.dirname(keyTable), '..', 'aksara', 'inventory.h'), 'utf8');
  const letters = new Map();
  for (const [, code, role, latin] of inventory.matchAll(/\{0x([0-9A-F]{4}), Role::(\w+),\s*u"([^"]*)",\s*true,/g)) {
    letters.set(`${role} ${latin}`, parseInt(code, 16));
  }
  const rows = fs.readFileSync(keyTable, 'utf8')
    .matchAll(/Row\(Key::\w+, "\w+", "[^"]*", Letter\((\w+), u"([^"]*)"\)|\{Key::\w+, "\w+", "[^"]*", 0x([0-9A-Fa-f]+)/g);
  return Array.from(rows, ([, role, latin, code]) =>
    String.fromCharCode(code ? parseInt(code, 16) : letters.get(`${role} ${latin}`))).join('');
}

async function ready(page) {
  await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
}

async function open(browser, url, requests) {
  const page = await browser.newPage();
  page.on('request', (request) => requests.push(request.url()));
  page.on('pageerror', (error) => check(false, 'no error in the page: ' + error.message));
  // What the policy blocks would be a request elsewhere or code made at run time.
  page.on('console', (message) => {
    if (/Content Security Policy/.test(message.text())) {
      check(false, 'nothing breaks the page\'s Content-Security-Policy: ' + message.text());
    }
  });
  await page.goto(url);
  await ready(page);
  return page;
}

const value = (page) => page.$eval('#text', (t) => t.value);
const toAksara = (page, latin) => page.evaluate((l) => MerolipaCore().then((m) => m.toAksara(l)), latin);

async function setLatin(page, on) {
  const pressed = await page.$eval('#latin', (b) => b.getAttribute('aria-pressed') === 'true');
  if (pressed !== on) {
    await page.click('#latin');
  }
  await page.focus('#text');
}

async function clearText(page) {
  await page.$eval('#text', (t) => {
    t.value = '';
  });
}


async function keys(page) {
  const want = keyTableText();
  // Before any press, every glyph key shows its glyph, as the desktop's
  // start-up presses leave it, and no sample is written.
  const shown = await page.$$eval('#keys button[data-key^="bt"] .caption', (c) => c.map((e) => e.textContent));
  const captions = await page.evaluate(() => MEROLIPA_DATA.keys.map((k) =>
    k.style === 'fixed' ? k.caption : k.caption + (k.style === 'spaced' ? '/ ' : '/') + String.fromCharCode(k.unit)));
  check(JSON.stringify(shown) === JSON.stringify(captions) && shown[10] === 'Ka/\u1B8A' && shown.includes('Kal/ \u1BA1') &&
            shown[55] === 'Spasi' &&
            (await value(page)) === '',
        'at the start every key shows its glyph, and the text is empty: ' + shown.slice(0, 4).join(' ') + '…');
  const buttons = await page.$$('#keys button[data-key^="bt"]');
  check(buttons.length === 56 && want.length === 56, `56 keys on the page (${buttons.length})`);
  await clearText(page);
  for (const button of buttons) {
    await button.click();
  }
  const got = await value(page);
  check(got === want, 'a press of every key in order writes the key table: ' + codes(got).slice(0, 40) + '…');
  const caret = await page.$eval('#text', (t) => [t.selectionStart, t.selectionEnd, t.value.length]);
  check(caret[0] === caret[2] && caret[1] === caret[2], 'the caret follows the last press to the end');
  const caption = await page.$eval('#keys button[data-key="btKa"] .caption', (b) => b.textContent);
  check(caption === 'Ka/\u1B8A', 'a pressed key shows its glyph: ' + caption);
  check((await page.$eval('#text', (t) => t.getAttribute('inputmode'))) === null,
        'a press by mouse leaves the system keyboard alone (no inputmode)');
  // A press writes at the end wherever the caret stands.
  await page.$eval('#text', (t) => t.setSelectionRange(0, 3));
  await page.click('#keys button[data-key="btNga"]');
  check((await value(page)) === want + '\u1B8D', 'a press with a selection at the start still appends');
  // Each key is named by the label it shows, and described by its
  // character's name.
  const keyNames = [];
  for (const [i, button] of buttons.entries()) {
    const node = await page.accessibility.snapshot({root: button, interestingOnly: false});
    const label = (await button.evaluate((b) => b.innerText)).replace(/\s+/g, ' ').trim();
    const character = await page.evaluate((k) => MEROLIPA_DATA.keys[k].charName, i);
    keyNames.push([node.name, label, node.description, character]);
  }
  const mismatched = keyNames.filter(([name, label, description, character]) =>
    !label || !name.includes(label) || !description.startsWith(character + ' U+'));
  check(mismatched.length === 0 && keyNames[10][0] === 'Ka/\u1B8A' && keyNames[10][2] === 'SUNDANESE LETTER KA U+1B8A',
        'every key\'s accessible name holds its visible label, its description the character\'s name: ' +
            keyNames.slice(9, 11).map(([n, , d]) => `${n} (${d})`).join(', ') + '…' +
            (mismatched.length ? ' but ' + mismatched.slice(0, 3).map((m) => m.join(' / ')).join(', ') : ''));
  await page.focus('#text');
  await page.$eval('#text', (t) => t.setSelectionRange(11, 11));
  await page.waitForFunction(() => document.getElementById('character').textContent.includes('SUNDANESE LETTER KA'));
  check(true, 'the status line names the character before the caret');
  // Beyond the script, the characters a writer meets have their names too;
  // others show their code point alone.
  const named = [
    ['a', 'U+0061 LATIN SMALL LETTER A'], ['7', 'U+0037 DIGIT SEVEN'], ['\u00E9', 'U+00E9 LATIN SMALL LETTER E WITH ACUTE'],
    ['"', 'U+0022 QUOTATION MARK'], ['\n', 'U+000A <control-000A>'], ['\u2029', 'U+2029 PARAGRAPH SEPARATOR'],
    ['\u1BA5', 'U+1BA5 SUNDANESE VOWEL SIGN PANYUKU'], ['\uD83D\uDE00', 'U+1F600'], ['\u4E2D', 'U+4E2D'],
  ];
  for (const [character, want] of named) {
    await page.$eval('#text', (t, c) => {
      t.value = 'x' + c;
      t.setSelectionRange(t.value.length, t.value.length);
      document.dispatchEvent(new Event('selectionchange'));
    }, character);
    await page.waitForFunction((w) => document.getElementById('character').textContent === w, {timeout: 2000}, want)
        .catch(() => {});
    const got = await page.$eval('#character', (c) => c.textContent);
    check(got === want, `the status line before ${codes(character)}: ${got}`);
  }
  // The warning is about the caret's own syllable, not a sign further on.
  const showAt = async (text, at, character) => {
    await page.$eval('#text', (t, v, a) => {
      t.value = v;
      t.setSelectionRange(a, a);
      document.dispatchEvent(new Event('selectionchange'));
    }, text, at);
    await page.waitForFunction((c) => document.getElementById('character').textContent.startsWith(c),
                               {timeout: 2000}, character).catch(() => {});
  };
  for (const [caret, warns] of [[2, false], [4, true]]) {
    await showAt('x', 1, 'U+0078');
    await showAt('\u1B8A\u1BA4 \u1BA4', caret, 'U+1BA4');
    const got = await page.$eval('#warning', (w) => w.textContent);
    check(got.includes('\u25CC\u1BA4 PANGHULU') === warns,
          `the warning with the caret at ${caret} of \u1B8A\u1BA4 \u1BA4: "${got}"`);
  }
  // The page's own bar key writes the bars a number goes between, so a
  // number made with the keys draws no warning.
  await clearText(page);
  for (const key of ['bar', 'btHij', 'btTuj', 'bar']) {
    await page.click(`#keys button[data-key="${key}"]`);
  }
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const bar = await page.evaluate(() => {
    const t = document.getElementById('text');
    const key = document.querySelector('#keys button[data-key="bar"]');
    return {value: t.value, focus: document.activeElement === t, caret: t.selectionStart,
            warning: document.getElementById('warning').textContent, caption: key.textContent};
  });
  const barNode = await page.accessibility.snapshot({root: await page.$('#keys button[data-key="bar"]'),
                                                     interestingOnly: false});
  check(bar.value === '|\u1BB1\u1BB7|' && bar.focus && bar.caret === 4 && bar.warning === '' &&
            barNode.name === '|' && barNode.description === 'VERTICAL LINE U+007C',
        `the bar key: ${bar.value}, caret ${bar.caret}, warning "${bar.warning}", named ${barNode.name} ` +
            `(${barNode.description})`);
}

// A phone with touch. A tap on a key writes and puts the caret at the end,
// as a click does, but must not open the system keyboard over the keys: the
// text area then has inputmode none, which is what the browser reads when
// the focus comes, and the visual viewport keeps its height. A tap into the
// text itself brings the system keyboard back.
async function phoneTaps(browser, origin) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  await page.goto(origin + '/');
  await ready(page);
  const tap = async (selector) => {
    const box = await page.$eval(selector, (e) => e.getBoundingClientRect().toJSON());
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    // The click a tap makes comes a moment after the touch ends.
    await page.evaluate(() => new Promise((r) => setTimeout(r, 50)));
  };
  const state = () => page.evaluate(() => {
    const t = document.getElementById('text');
    return {focus: document.activeElement === t, mode: t.getAttribute('inputmode'), caret: t.selectionStart,
            end: t.value.length, viewport: visualViewport.height};
  });
  const height = (await state()).viewport;
  const cases = [
    // what is tapped, then whether the text has the focus and its inputmode
    {tap: '#keys button[data-key="btKa"]', focus: true, mode: 'none'},
    {tap: '#keys button[data-key="btPU"]', focus: true, mode: 'none'},
    {tap: '#text', focus: true, mode: null},
    {tap: '#keys button[data-key="btNga"]', focus: true, mode: 'none'},
    {tap: '#keys button[data-key="btA"]', focus: false, mode: 'none'},
    {tap: '#text', focus: true, mode: null},
    {tap: '#clear', focus: true, mode: 'none'},
  ];
  for (const c of cases) {
    await tap(c.tap);
    const got = await state();
    check(got.focus === c.focus && got.mode === c.mode && (!c.focus || c.tap === '#text' || got.caret === got.end) &&
              got.viewport === height,
          `a tap on ${c.tap}: the text ${got.focus ? 'has' : 'has not'} the focus, inputmode ${got.mode}, caret ` +
              `${got.caret} of ${got.end}, viewport ${got.viewport} px high`);
  }

  // Where every key, the text area and the status lines stand must not
  // change as the text does: a finger aims at where a key was.
  await context.overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const layout = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r(JSON.stringify(
      [document.getElementById('text'), ...document.querySelectorAll('#keys button, .status')].map((e) => {
        const r = e.getBoundingClientRect();
        return [r.x, r.y, r.width, r.height].map(Math.round);
      }))))));
  const first = await layout();
  const long = await toAksara(page, 'sadaya jalma gubrag ka alam dunya teh sifatna merdika '.repeat(60));
  const steps = [
    ['40 taps on the keys', async () => {
      const pad = await page.$$('#keys button');
      for (let i = 0; i < 40; ++i) {
        const box = await pad[(i * 7) % 55].boundingBox();
        await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
      }
    }],
    ['one long paragraph, the caret at its end', () => page.$eval('#text', (t, v) => {
      t.value = v;
      t.setSelectionRange(v.length, v.length);
      t.dispatchEvent(new Event('input'));
    }, long)],
    ['a warning at the caret', () => page.$eval('#text', (t, v) => {
      t.value = v + ' \u1BA5\u1BA5';
      t.setSelectionRange(t.value.length, t.value.length);
      t.dispatchEvent(new Event('input'));
    }, long)],
    ['Klip', () => tap('#klip')],
  ];
  for (const [what, step] of steps) {
    await step();
    await page.evaluate(() => new Promise((r) => setTimeout(r, 100)));
    const now = await layout();
    check(now === first, `after ${what}, the keys, the text area and the status lines stand where they stood`);
  }
  // The reading is cut at its start, so that its end, at the caret, shows.
  const shown = await page.evaluate(() => {
    const reading = document.getElementById('reading');
    const box = reading.getBoundingClientRect();
    const at = document.caretRangeFromPoint(box.right - 3, box.top + box.height / 2);
    return {cut: reading.scrollWidth > reading.clientWidth, at: at && at.startOffset,
            length: at && at.startContainer.textContent.length};
  });
  check(shown.cut && shown.length - shown.at <= 3,
        `the long reading is cut short and shows its end at the right: offset ${shown.at} of ${shown.length}`);
  // The warning's sign sits on the one dotted circle the message writes,
  // and not on a second one the browser adds for a lone mark: the pair is
  // as wide as a circle alone.
  const widths = await page.evaluate(() => {
    const warning = document.getElementById('warning');
    const walker = document.createTreeWalker(warning, NodeFilter.SHOW_TEXT);
    while (walker.nextNode()) {
      const at = walker.currentNode.textContent.indexOf('\u25CC');
      if (at >= 0) {
        const range = document.createRange();
        range.setStart(walker.currentNode, at);
        range.setEnd(walker.currentNode, at + 2);
        const alone = document.createElement('span');
        alone.style.display = 'inline-block';
        alone.textContent = '\u25CC';
        warning.append(alone);
        const widths = {pair: range.getBoundingClientRect().width, circle: alone.getBoundingClientRect().width};
        alone.remove();
        return widths;
      }
    }
    return null;
  });
  check(widths && widths.circle > 0 && widths.pair < widths.circle * 1.5,
        `the warning shows one dotted circle under its sign: ${JSON.stringify(widths)}`);
  fs.mkdirSync(shotDir, {recursive: true});
  await page.screenshot({path: path.join(shotDir, 'phone-360x640-long-paragraph.png')});
  await audit(page, 'the phone, with a long paragraph, a warning and a message, the keys in use');
  // A message is about the text as it was: CLEAR takes "Copied" away.
  const copied = await page.$eval('#announce', (a) => a.textContent);
  await tap('#clear');
  const after = await page.$eval('#announce', (a) => a.textContent);
  check(copied !== '' && after === '', `"${copied}" is gone after CLEAR: "${after}"`);
  // Every caption fits its key, on the narrowest keys too.
  for (const [width, height] of [[360, 640], [320, 568]]) {
    await page.setViewport({width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    // The captions are fitted after layout, before the paint of the frame.
    const cut = await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(
        Array.from(document.querySelectorAll('#keys button'))
            .filter((b) => b.querySelector('.caption').getBoundingClientRect().width > b.clientWidth)
            .map((b) => b.dataset.key))))));
    check(cut.length === 0, `at ${width}x${height} every key's caption fits it` + (cut.length ? ': not ' + cut : ''));
  }
  await context.close();
}

async function klipAndClear(page, origin, context) {
  await context.overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  await clearText(page);
  for (const key of ['btKa', 'btPU', 'btDa']) {
    await page.click(`#keys button[data-key="${key}"]`);
  }
  const text = await value(page);
  await page.click('#klip');
  await page.waitForFunction(() => document.getElementById('announce').textContent !== '');
  const clip = await page.evaluate(() => navigator.clipboard.readText());
  check(clip === text, 'Klip puts the whole text on the clipboard');
  const said = await page.$eval('#announce', (a) => a.textContent);
  const words = await page.evaluate(() => MEROLIPA_DATA.words[document.documentElement.lang]);
  check(said === words['Copied to the clipboard'], 'Klip says so, in the page\'s language: ' + said);
  await page.click('#clear');
  check((await value(page)) === '', 'CLEAR empties the text');
  await page.focus('#text');
  await page.keyboard.down('Control');
  await page.keyboard.press('z');
  await page.keyboard.up('Control');
  check((await value(page)) === text, 'undo brings the cleared text back');
}

async function ctrl(page, key) {
  await page.keyboard.down('Control');
  await page.keyboard.press(key);
  await page.keyboard.up('Control');
  // An undo of the page's own comes in the task after the key.
  await page.evaluate(() => new Promise((r) => setTimeout(r, 0)));
}

// Latin from real key events: each result is the core's conversion of the
// Latin meant, and each key is one undo step.
async function latinKeys(page) {
  const look = () => page.$eval('#latin', (b) => getComputedStyle(b).backgroundColor);
  const off = await look();
  await setLatin(page, true);
  const on = await look();
  check(off !== on, `the Latin button looks pressed while the mode is on: ${off}, then ${on}`);
  await audit(page, 'the page with the Latin mode on');
  const cases = [
    // typed, then keys that fix it, and the Latin meant
    {typed: 'sampurasun', fix: [], meant: 'sampurasun'},
    {typed: 'kuing', fix: ['ArrowLeft', 'r'], meant: 'kuring'},
    {typed: '2011', fix: ['Home', '5'], meant: '52011'},
    {typed: '1848', fix: ['ArrowLeft', 'ArrowLeft', 'ArrowLeft', 'Backspace', '9'], meant: '1948'},
    {typed: 'hatur nuhun', fix: [], meant: 'hatur nuhun'},
  ];
  for (const c of cases) {
    await clearText(page);
    await page.focus('#text');
    await page.keyboard.type(c.typed);
    for (const key of c.fix) {
      await page.keyboard.press(key);
    }
    const got = await value(page);
    const want = await toAksara(page, c.meant);
    check(got === want, `Latin keys "${c.typed}" ${c.fix.join(' ')}: ${got} is "${c.meant}" ${want}`);
  }
  await clearText(page);
  const states = [await value(page)];
  for (const key of 'kuring') {
    await page.keyboard.type(key);
    states.push(await value(page));
  }
  let undone = true;
  for (let i = states.length - 2; i >= 0; --i) {
    await ctrl(page, 'z');
    undone = undone && (await value(page)) === states[i];
  }
  check(undone, 'each Latin key is one undo step: ' + states.join(' '));
  await setLatin(page, false);
}

// A phone keyboard: a composition committed whole, and words inserted whole,
// as CDP sends them.
async function latinPhone(page) {
  const cdp = await page.createCDPSession();
  await setLatin(page, true);
  const cases = [
    {steps: [['compose', 'sam'], ['compose', 'sampura'], ['insert', 'sampurasun']], meant: 'sampurasun'},
    {steps: [['insert', 'hatur'], ['insert', ' '], ['insert', 'nuhun']], meant: 'hatur nuhun'},
    {steps: [['compose', 'k'], ['compose', 'ku'], ['insert', 'kuring'], ['insert', ' '], ['compose', 'n'],
             ['insert', 'nulis']], meant: 'kuring nulis'},
  ];
  for (const c of cases) {
    await clearText(page);
    await page.focus('#text');
    for (const [kind, text] of c.steps) {
      if (kind === 'compose') {
        await cdp.send('Input.imeSetComposition', {text, selectionStart: text.length, selectionEnd: text.length});
      } else {
        await cdp.send('Input.insertText', {text});
      }
    }
    const got = await value(page);
    const want = await toAksara(page, c.meant);
    check(got === want, `phone input ${c.steps.map((s) => s[1]).join(' > ')}: ${got} is ${want}`);
  }
  await setLatin(page, false);
  await cdp.detach();
}

// Autocorrect replaces a word whole: the browser selects the word and sends
// insertReplacementText, with the word in data (a text area) or in
// dataTransfer (as an editable element has it).
async function latinAutocorrect(page) {
  await setLatin(page, true);
  const cases = [
    // the Latin typed, the word replaced in it, its replacement, the Latin meant
    {typed: 'kuing', word: 'kuing', by: 'kuring', meant: 'kuring', transfer: false},
    {typed: 'hatur kuing nulis', word: 'kuing', by: 'kuring', meant: 'hatur kuring nulis', transfer: false},
    {typed: 'taun 1984', word: '1984', by: '1948', meant: 'taun 1948', transfer: false},
    {typed: 'hatur nuhn', word: 'nuhn', by: 'nuhun', meant: 'hatur nuhun', transfer: true},
  ];
  for (const c of cases) {
    const at = c.typed.indexOf(c.word);
    const before = await toAksara(page, c.typed.slice(0, at));
    const word = await toAksara(page, c.word);
    const after = await toAksara(page, c.typed.slice(at + c.word.length));
    await page.$eval('#text', (t, v, from, to) => {
      t.value = v;
      t.focus();
      t.setSelectionRange(from, to);
    }, before + word + after, before.length, before.length + word.length);
    await page.$eval('#text', (t, by, transfer) => {
      let dataTransfer = null;
      if (transfer) {
        dataTransfer = new DataTransfer();
        dataTransfer.setData('text/plain', by);
      }
      t.dispatchEvent(new InputEvent('beforeinput', {
        inputType: 'insertReplacementText', data: transfer ? null : by, dataTransfer, bubbles: true, cancelable: true,
      }));
    }, c.by, c.transfer);
    const got = await value(page);
    const want = await toAksara(page, c.meant);
    check(got === want, `autocorrect "${c.word}" to "${c.by}" in "${c.typed}"${c.transfer ? ' (dataTransfer)' : ''}: ` +
                        `${got} is ${want}`);
  }
  await setLatin(page, false);
}

// A long edit goes in at once, as an undo step of the page's own, reached
// once the browser's own steps after it are undone: Paste as Aksara, CLEAR
// and Open file of a text beyond what the browser's editing does quickly.
async function longEdits(page) {
  await setLatin(page, false);
  const line = 'Sadaya jalma gubrag ka alam dunya teh sifatna merdika jeung boga martabat.\n';
  const latin = line.repeat(3000);
  const script = await toAksara(page, latin);
  const file = path.join(shotDir, 'long.txt');
  fs.mkdirSync(shotDir, {recursive: true});
  fs.writeFileSync(file, script);
  const cases = [
    // what, the text before, what puts the long text in or takes it out, the text after
    ['Paste as Aksara', '\u1B8A', async () => {
      await page.evaluate((l) => navigator.clipboard.writeText(l), latin);
      await page.keyboard.down('Control');
      await page.keyboard.down('Shift');
      await page.keyboard.press('V');
      await page.keyboard.up('Shift');
      await page.keyboard.up('Control');
    }, '\u1B8A' + script],
    ['CLEAR', script, () => page.click('#clear'), ''],
    ['Open file', '\u1B8A', async () => (await page.$('#file')).uploadFile(file), script],
  ];
  const settle = (v) => page.waitForFunction((n) => document.getElementById('text').value.length === n,
                                             {timeout: 20000}, v.length).catch(() => {});
  for (const [what, before, act, after] of cases) {
    await page.$eval('#text', (t, v) => {
      t.value = v;
      t.focus();
      t.setSelectionRange(v.length, v.length);
    }, before);
    await act();
    await settle(after);
    const put = await value(page);
    await page.focus('#text');
    await ctrl(page, 'z');
    const undone = await value(page);
    await ctrl(page, 'y');
    const redone = await value(page);
    check(put === after && undone === before && redone === after,
          `${what} of ${script.length} units: in (${put.length}), one undo takes it back (${undone.length}), ` +
              `Ctrl+Y puts it in again (${redone.length})`);
  }
  // The browser's steps after the page's own come off first.
  await page.click('#keys button[data-key="btKa"]');
  await page.click('#keys button[data-key="btNga"]');
  const steps = [await value(page)];
  for (let i = 0; i < 3; ++i) {
    await page.focus('#text');
    await ctrl(page, 'z');
    steps.push(await value(page));
  }
  const want = [script + '\u1B8A\u1B8D', script + '\u1B8A', script, '\u1B8A'];
  check(JSON.stringify(steps) === JSON.stringify(want),
        `after a long Open file and two keys, undo takes the keys off one by one and then the file: ` +
            steps.map((v) => v.length).join(' ') + ' units');
  await clearText(page);
}

// Paste as Aksara and Copy Latin reading, from their keys and from their
// buttons, which a phone reaches: a paste goes in at the caret or over the
// selection as one undo step; the reading is the selection's, or else the
// whole text's.
async function pasteAndReading(page) {
  await setLatin(page, false);
  const words = await page.evaluate(() => MEROLIPA_DATA.words[document.documentElement.lang]);
  const start = await toAksara(page, 'hatur nuhun');
  const put = async (v, from, to) => page.$eval('#text', (t, v, from, to) => {
    t.value = v;
    t.focus();
    t.setSelectionRange(from, to);
  }, v, from, to);
  const shortcut = async (key) => {
    await page.keyboard.down('Control');
    await page.keyboard.down('Shift');
    await page.keyboard.press(key);
    await page.keyboard.up('Shift');
    await page.keyboard.up('Control');
  };
  const pastes = [
    // how, the Latin on the clipboard, the Latin before and in the selection
    {how: 'Ctrl+Shift+V', clip: 'kuring ', before: '', selected: ''},
    {how: 'the button', clip: 'kuring', before: 'hatur ', selected: 'nuhun'},
    {how: 'Ctrl+Shift+V', clip: 'taun 17', before: 'hatur nuhun', selected: ''},
    {how: 'the button', clip: 'nyerat\naksara', before: '', selected: 'hatur nuhun'},
  ];
  for (const c of pastes) {
    const from = (await toAksara(page, c.before)).length;
    const to = (await toAksara(page, c.before + c.selected)).length;
    await page.evaluate((clip) => navigator.clipboard.writeText(clip), c.clip);
    await put(start, from, to);
    if (c.how === 'the button') {
      await page.click('#paste-aksara');
    } else {
      await shortcut('V');
    }
    await page.waitForFunction((v) => document.getElementById('text').value !== v, {timeout: 3000}, start)
        .catch(() => {});
    const got = await value(page);
    const want = start.slice(0, from) + (await toAksara(page, c.clip)) + start.slice(to);
    check(got === want, `Paste as Aksara by ${c.how}, "${c.clip}" over [${from}, ${to}): ${got} is ${want}`);
    await page.focus('#text');
    await ctrl(page, 'z');
    check((await value(page)) === start, 'one undo takes the paste back');
  }

  const readings = [
    // how, the text, the selection, what the clipboard gets, what is said
    {how: 'Ctrl+Shift+C', text: start, from: (await toAksara(page, 'hatur ')).length, to: start.length, clip: 'nuhun',
     said: 'Latin reading copied to the clipboard'},
    {how: 'the button', text: start, from: 2, to: 2, clip: 'hatur nuhun', said: 'Latin reading copied to the clipboard'},
    {how: 'the button', text: '', from: 0, to: 0, clip: '(unchanged)', said: 'There is no text to copy'},
  ];
  for (const c of readings) {
    await page.evaluate(() => navigator.clipboard.writeText('(unchanged)'));
    await put(c.text, c.from, c.to);
    await page.$eval('#announce', (a) => {
      a.textContent = '';
    });
    if (c.how === 'the button') {
      await page.click('#copy-reading');
    } else {
      await shortcut('C');
    }
    await page.waitForFunction(() => document.getElementById('announce').textContent !== '');
    const clip = await page.evaluate(() => navigator.clipboard.readText());
    const said = await page.$eval('#announce', (a) => a.textContent);
    check(clip === c.clip && said === words[c.said],
          `Copy Latin reading by ${c.how}, [${c.from}, ${c.to}) of ${c.text || 'no text'}: "${clip}", "${said}"`);
  }
}

// The converter: Latin into script and script back into Latin as either side
// changes, and the check's warnings on the script listed by line and column.
async function converter(page) {
  await page.select('#language', 'en');
  await page.click('#converter');
  await page.waitForSelector('#converter-box[open]');
  await page.type('#convert-latin', 'hatur nuhun 17');
  const script = await page.$eval('#convert-script', (t) => t.value);
  check(script === (await toAksara(page, 'hatur nuhun 17')), 'the converter writes the Latin in script: ' + script);
  const listed = () => page.$$eval('#convert-warnings li', (items) => items.map((i) => i.textContent));
  check(JSON.stringify(await listed()) === '["Nothing to warn about"]', 'and says the check finds nothing');

  const number = 'a number goes between two bars, as |\u1BB1\u1BB7| for 17';
  const cases = [
    // the script typed, the Latin read back, the warnings listed
    {script: '\u1B8A\n\u1BB1\u1BB7', latin: 'ka\n17', warnings: ['Line 2, column 1: ' + number]},
    {script: '\u1B8A\u1BA5\n\u1B8A \u1BB1', latin: 'ku\nka 1', warnings: ['Line 2, column 3: ' + number]},
    {script: '\uD83D\uDE00\u1BB1', latin: '\uD83D\uDE001', warnings: ['Line 1, column 2: ' + number]},
    {script: '\u1B8A\u2029\u1BA5', latin: null,
     warnings: ['Line 2, column 1: \u25CC\u1BA5 PANYUKU has no letter to sit on']},
    {script: '\u1B8A\u1BA4\u1BA5', latin: null, warnings: [
      'Line 1, column 3: \u25CC\u1BA5 PANYUKU after \u25CC\u1BA4 PANGHULU: a letter takes one vowel sign or pamaaeh']},
    {script: '\u1BB1 '.repeat(60), latin: null,
     warnings: Array(50).fill(null).map((_, i) => `Line 1, column ${2 * i + 1}: ${number}`).concat(['and 10 more'])},
  ];
  for (const c of cases) {
    await page.$eval('#convert-script', (t, v) => {
      t.value = v;
      t.dispatchEvent(new InputEvent('input', {bubbles: true}));
    }, c.script);
    const latin = await page.$eval('#convert-latin', (t) => t.value);
    const want = c.latin === null ? await page.evaluate((s) => MerolipaCore().then((m) => m.toLatin(s)), c.script)
                                  : c.latin;
    const got = await listed();
    check(latin === want && JSON.stringify(got) === JSON.stringify(c.warnings),
          `the converter reads ${codes(c.script).slice(0, 40)} as ${JSON.stringify(latin)}, and lists ` +
          `${got.length > 2 ? got.length + ' warnings, the last "' + got[got.length - 1] + '"' : JSON.stringify(got)}`);
  }
  await audit(page, 'the converter, with its warnings');
  await page.keyboard.press('Escape');
  check(!(await page.$eval('#converter-box', (d) => d.open)), 'Esc closes the converter');
  await page.select('#language', 'su');
}

// The text comes back byte for byte after a reload and in a new tab.
async function restore(browser, page, url, requests) {
  const text = 'a\u2029b\u0000c\uD800d\uD83D\uDE00e\n\u1B8A\u1BA5';
  await page.$eval('#text', (t, v) => {
    t.value = v;
    t.dispatchEvent(new Event('input'));
  }, text);
  await page.waitForFunction((v) => TextStore.current().then((kept) => kept === v), {}, text);
  await page.reload();
  await ready(page);
  let got = await value(page);
  check(got === text, `a reload brings the text back unit for unit: ${units(got)}`);
  await page.close();
  const again = await open(browser, url, requests);
  got = await value(again);
  check(got === text, 'a new tab brings it back too');
  const note = await again.$eval('#kept', (k) => k.textContent);
  check(note.length > 0, 'the page says where the text is kept: ' + note);
  return again;
}

// Tabs of one browser: each keeps its own text, across a reload too; a tab
// opened later starts with the text of the tab closed last, and the texts
// of the other closed tabs are among the earlier texts.
async function tabs(browser, origin) {
  const context = await browser.createBrowserContext();
  const openTab = async () => {
    const page = await context.newPage();
    await page.goto(origin + '/');
    await ready(page);
    return page;
  };
  const write = async (page, v) => {
    await page.$eval('#text', (t, v) => {
      t.value = v;
      t.dispatchEvent(new Event('input'));
    }, v);
    // A tab behind another runs its timers late, and draws no frames: poll
    // by time, with the tab in front while it keeps its text.
    await page.bringToFront();
    await page.waitForFunction((v) => TextStore.current().then((kept) => kept === v), {polling: 100}, v);
  };
  const [A, B, C] = ['\u1B8A\uD800 A', '\u1B98\u1BA5 B\n', '\u1B9E C'];
  const a = await openTab();
  await write(a, A);
  const b = await openTab();
  const bStart = await value(b);
  await write(b, B);
  await write(a, A + '2');
  await b.reload();
  await ready(b);
  const bAfter = await value(b);
  await a.reload();
  await ready(a);
  const aAfter = await value(a);
  check(bStart === '' && bAfter === B && aAfter === A + '2',
        `two tabs each keep their own text: the second starts with "${bStart}", and after reloads has ` +
            `${units(bAfter)}, the first ${units(aAfter)}`);
  await a.close();
  const c = await openTab();
  const cStart = await value(c);
  check(cStart === A + '2', `a tab opened after one closed starts with its text: ${units(cStart)}`);
  await write(c, C);
  await b.close();
  await c.close();
  const d = await openTab();
  const dStart = await value(d);
  const earlier = (await d.evaluate(() => TextStore.earlier())).map((e) => e.text);
  check(dStart === C && earlier.includes(B) && !earlier.includes(C),
        `after both close, a new tab has the last one's text (${units(dStart)}), and the other's is among the ` +
            `earlier texts: ${earlier.map(units).join(' | ')}`);
  // A tab that closed before its last write was done: its record has the
  // text from before, and the copy it left as it went is newer.
  const E = '\u1B8A\u1BA7 E';
  await d.evaluate((e) => new Promise((resolve) => {
    indexedDB.open('merolipa', 1).onsuccess = (opened) => {
      const transaction = opened.target.result.transaction('texts', 'readwrite');
      transaction.objectStore('texts').put({text: 'before', time: 0}, 'tab:cut');
      transaction.oncomplete = resolve;
    };
    localStorage.setItem('merolipa-left:cut', JSON.stringify({text: e, time: Date.now()}));
  }), E);
  await d.close();
  const e = await openTab();
  const eStart = await value(e);
  const left = await e.evaluate(() => localStorage.getItem('merolipa-left:cut'));
  const kept = await e.evaluate(() => TextStore.current());
  check(eStart === E && left === null && kept === E,
        `a tab that closed before its write was done: the next tab has the copy it left (${units(eStart)}), ` +
            `now in its record, and the copy is gone`);
  // Sundanese dates in the order Sundanese writes them, day first, as
  // Indonesian does (the browser has no Sundanese formats).
  await e.select('#language', 'su');
  await e.evaluate(() => {
    const now = Date.now;
    Date.now = () => Date.UTC(2030, 0, 4, 12);
    return TextStore.setAside('\u1B8A').finally(() => {
      Date.now = now;
    });
  });
  await e.click('#earlier');
  await e.waitForSelector('#earlier-list button');
  const date = await e.$eval('#earlier-list button', (b) => b.textContent);
  check(date.startsWith('4/1/2030'), `4 January 2030 in Sundanese: ${date}`);
  await context.close();
}

// The page asks for its storage to last at the first edit, and says when
// the browser keeps nothing, as some private windows do.
async function storage(browser, origin) {
  for (const refused of [false, true]) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument((refused) => {
      window.persistAsked = 0;
      navigator.storage.persist = () => {
        ++window.persistAsked;
        return Promise.resolve(false);
      };
      if (refused) {
        indexedDB.open = () => {
          throw new DOMException('refused', 'SecurityError');
        };
      }
    }, refused);
    await page.goto(origin + '/');
    await ready(page);
    for (const key of ['btKa', 'btNga']) {
      await page.click(`#keys button[data-key="${key}"]`);
    }
    await new Promise((r) => setTimeout(r, 400));
    const seen = await page.evaluate(() => ({note: document.getElementById('unkept').hidden ? '' :
                                               document.getElementById('unkept').textContent,
                                             asked: window.persistAsked, text: document.getElementById('text').value}));
    check(seen.asked === 1 && seen.text === '\u1B8A\u1B8D' && (seen.note !== '') === refused,
          `${refused ? 'a browser that keeps nothing' : 'a browser that keeps the text'}: the keys write, the ` +
              `storage is asked to last ${seen.asked} time(s), and the page says "${seen.note}"`);
    await context.close();
  }
}

// Select all, then an edit that takes the text away, then a reload: the
// text before the edit is the first of the earlier texts, once however often.
async function overwritten(browser, origin) {
  const page = await browser.newPage();
  await page.goto(origin + '/');
  await ready(page);
  const cases = [
    // what takes the selected text away
    ['Delete', () => page.keyboard.press('Delete')],
    ['Backspace', () => page.keyboard.press('Backspace')],
    ['typing over it', () => page.keyboard.type('x')],
    ['Latin typed over it', async () => {
      await setLatin(page, true);
      await ctrl(page, 'a');
      await page.keyboard.type('k');
      await setLatin(page, false);
    }],
  ];
  for (const [i, [how, edit]] of cases.entries()) {
    const old = `\u1B8A\u1BA5${i} \u1B9B\u1BA4\u1B80 \uD83D\uDE00`;
    await page.$eval('#text', (t, v) => {
      t.value = v;
      t.dispatchEvent(new Event('input'));
    }, old);
    await page.focus('#text');
    await ctrl(page, 'a');
    await edit();
    await page.reload();
    await ready(page);
    const earlier = await page.evaluate(() => TextStore.earlier());
    check(earlier.length > 0 && earlier[0].text === old && earlier.filter((e) => e.text === old).length === 1,
          `select all, ${how}, reload: the text before is the first of the earlier texts: ` +
              (earlier[0] ? units(earlier[0].text) : 'none'));
  }
  await page.close();
}

// The choice among su, id and en, from the browser's languages.
async function languages(browser, url, requests) {
  const cases = [['id-ID,en', 'id'], ['en-GB', 'en'], ['fr-FR,de', 'su'], ['de-DE,en-US,id', 'en'], ['su', 'su']];
  const notes = {};
  const labels = {};
  for (const [accept, want] of cases) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.on('request', (request) => requests.push(request.url()));
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setUserAgentOverride', {userAgent: await browser.userAgent(), acceptLanguage: accept});
    await page.goto(url);
    await ready(page);
    const lang = await page.evaluate(() => document.documentElement.lang);
    notes[lang] = await page.$eval('#kept', (k) => k.textContent);
    labels[lang] = await page.$eval('#language', (l) => l.getAttribute('aria-label'));
    check(lang === want, `browser languages ${accept}: the page speaks ${lang}`);
    if (want === 'su') {
      await page.select('#language', 'id');
      await page.reload();
      await ready(page);
      check((await page.evaluate(() => document.documentElement.lang)) === 'id', 'a language chosen on the page stays');
    }
    await context.close();
  }
  check(new Set(Object.values(notes)).size === 3, 'each language has its own words: ' + Object.values(notes).join(' | '));
  check(new Set(Object.values(labels)).size === 3 && labels.en === 'Language',
        'the language list is named in each language: ' + Object.values(labels).join(' | '));
}

async function audit(page, what = 'the page') {
  if (!(await page.evaluate(() => typeof axe !== 'undefined'))) {
    await page.evaluate(fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8'));
  }
  // With the check of WCAG 2.5.3 (the label in the name), which axe keeps off by default.
  const result = await page.evaluate(() => axe.run(document, {rules: {'label-content-name-mismatch': {enabled: true}}})
                                                .then((r) => r.violations.map(
      (v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).slice(0, 3).join(', ')}`)));
  check(result.length === 0,
        `the axe audit of ${what} finds no violation` + (result.length ? ':\n  ' + result.join('\n  ') : ''));
}

// The keys are one stop of Tab: the arrows move among them as they are laid
// out, a key pressed from the keyboard keeps the focus, so the next letter
// is an arrow away, and Tab and Shift+Tab leave them at once.
async function keyboardAlone(page) {
  await clearText(page);
  await page.focus('#language');
  let reached = false;
  for (let i = 0; i < 3 && !reached; ++i) {
    await page.keyboard.press('Tab');
    reached = await page.evaluate(() => document.activeElement.id === 'text');
  }
  const focused = () => page.evaluate(() => document.activeElement.dataset.key || document.activeElement.id);
  await page.keyboard.press('Tab');
  const first = await focused();
  await page.keyboard.press('Enter');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press(' ');
  const stays = await focused();
  check(first === 'btCek' && (await value(page)) === '\u1B80\u1B81' && stays === 'btYar',
        `Tab reaches the first key, Enter presses it, an arrow goes to the next, and Space presses that; ` +
            `the focus stays on the keys (${stays})`);
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  const back = await focused();
  await page.keyboard.press('Tab');
  const again = await focused();
  await page.keyboard.press('Tab');
  const past = await focused();
  check(back === 'text' && again === 'btYar' && !/^bt|^bar$/.test(past),
        `Shift+Tab goes back to the text (${back}), Tab comes back to the key last used (${again}), and one more ` +
            `Tab leaves the keys (${past})`);
  // Each move from the key before, in 14 columns and in a phone's 8, with
  // Spasi the whole last row on the phone.
  const layouts = [
    [800, 600, [['ArrowDown', 'btJa'], ['ArrowLeft', 'btCa'], ['ArrowUp', 'btCek'], ['ArrowUp', 'btCek'],
                ['End', 'btSpasi'], ['ArrowUp', 'btEh'], ['ArrowDown', 'btSpasi'], ['ArrowRight', 'btSpasi'],
                ['ArrowLeft', 'bar'], ['Home', 'btCek'], ['ArrowLeft', 'btCek']]],
    [360, 640, [['ArrowDown', 'btE'], ['ArrowDown', 'btZa'], ['End', 'btSpasi'], ['ArrowUp', 'btTil'],
                ['ArrowRight', 'btOpa'], ['ArrowDown', 'btSpasi']]],
  ];
  for (const [width, height, moves] of layouts) {
    await page.setViewport({width, height});
    await page.focus('#keys button[data-key="btYar"]');
    if (width < 600) {
      await page.keyboard.press('Home');
    }
    const went = [];
    for (const [key] of moves) {
      await page.keyboard.press(key);
      went.push(await focused());
    }
    const want = moves.map(([, to]) => to);
    check(JSON.stringify(went) === JSON.stringify(want), `the arrows at ${width} px: ${went.join(' ')}`);
  }
  await page.setViewport({width: 800, height: 600});
}

async function screens(page) {
  fs.mkdirSync(shotDir, {recursive: true});
  // what, width, height, a phone's, the least height of a key and of a
  // toolbar button
  const sizes = [['phone', 360, 640, true, 44, 44], ['phone', 640, 360, true, 34, 36], ['desktop', 1280, 800, false, 40, 32]];
  for (const [name, width, height, mobile, keyHeight, buttonHeight] of sizes) {
    await page.setViewport({width, height, isMobile: mobile, hasTouch: mobile});
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
    const size = await page.evaluate(() => {
      const pad = document.getElementById('keys').getBoundingClientRect();
      const text = document.getElementById('text').getBoundingClientRect();
      const keys = Array.from(document.querySelectorAll('#keys button'), (b) => b.getBoundingClientRect());
      const bar = Array.from(document.querySelectorAll('.bar > *'), (b) => b.getBoundingClientRect());
      return {scroll: document.documentElement.scrollWidth, width: document.documentElement.clientWidth,
              below: pad.top >= text.bottom, bottom: pad.bottom, screen: innerHeight, text: text.height,
              key: Math.min(...keys.map((k) => k.height)), button: Math.min(...bar.map((b) => b.height)),
              barRows: new Set(bar.map((b) => Math.round(b.top))).size};
    });
    check(size.scroll <= size.width && size.below && size.bottom <= size.screen && size.text >= 44,
          `${width}x${height}: no horizontal scroll (${size.scroll} <= ${size.width}), the keys under the text ` +
              `(${Math.round(size.text)} px high) and all on the screen (their bottom at ${Math.round(size.bottom)})`);
    // On a phone the toolbar is one row that scrolls sideways.
    check(size.key >= keyHeight && size.button >= buttonHeight && (!mobile || size.barRows === 1),
          `${width}x${height}: keys ${size.key} px high (at least ${keyHeight}), toolbar buttons ${size.button} px ` +
              `(at least ${buttonHeight}), the toolbar in ${size.barRows} row(s)`);
    const file = path.join(shotDir, `${name}-${width}x${height}.png`);
    await page.screenshot({path: file});
    console.log('     screenshot ' + file);
  }
}

// Printed, the text is whole and alone, in the script's face: 41 lines,
// more than the text area shows, each a line of the PDF.
async function printed(page) {
  const lines = Array.from({length: 41}, (_, i) =>
    '\u1B8A\u1B94 ' + String(i + 1).replace(/\d/g, (d) => String.fromCharCode(0x1BB0 + Number(d))));
  // The text area holds a paragraph separator as it is; printed, it breaks.
  const value = lines.slice(0, 40).join('\n') + '\u2029' + lines[40];
  await page.$eval('#text', (t, v) => {
    t.value = v;
    t.dispatchEvent(new Event('input'));
  }, value);
  const file = path.join(shotDir, 'printed.pdf');
  fs.mkdirSync(shotDir, {recursive: true});
  await page.pdf({path: file, format: 'A4'});
  const {execFileSync} = require('child_process');
  const words = execFileSync('pdftotext', ['-layout', file, '-'], {encoding: 'utf8'});
  const got = words.split(/\n/).map((l) => l.trim()).filter((l) => l && l !== '\f');
  const fonts = execFileSync('pdffonts', [file], {encoding: 'utf8'});
  check(JSON.stringify(got) === JSON.stringify(lines) && /Sundanese/.test(fonts),
        `the printed text: every one of 41 lines, nothing else (${got.length} lines: ${got.slice(0, 2).join(' | ')} … ` +
            `${got.slice(-1)}), in ${(fonts.match(/\S*Sundanese\S*/) || ['another face'])[0]}`);
  check(await page.$eval('#printed', (p) => p.textContent === ''), 'the printed copy goes once the printing is done');
  await clearText(page);
}

// index.html opened as a file: the keys work, and the page says why the
// Latin rules do not, and how to serve it.
async function asFile(browser) {
  const page = await browser.newPage();
  await page.goto('file://' + path.resolve(pageDir, 'index.html'));
  await page.waitForSelector('#keys button[data-key="btKa"]');
  await page.click('#keys button[data-key="btKa"]');
  const typed = await value(page);
  const said = await page.waitForFunction(() => !document.getElementById('served').hidden, {timeout: 10000})
                   .then(() => page.$eval('#served', (p) => p.textContent)).catch(() => '');
  check(typed === '\u1B8A' && said.includes('http.server'), `opened as a file: a key writes ${typed}, and the page ` +
                                                               `says: "${said}"`);
  await page.close();
}

// Installable; and loaded once, then with the network cut, the page opens
// from its cache and works.
async function offline(browser, page, server, url) {
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller ||
      new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r))));
  const cdp = await page.createCDPSession();
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0,
        'the browser can install the page: ' + installabilityErrors.map((e) => e.errorId).join(', '));
  await cdp.detach();
  await page.setOfflineMode(true);
  server.cut();
  await page.reload();
  await ready(page);
  await clearText(page);
  await page.click('#keys button[data-key="btKa"]');
  await setLatin(page, true);
  await page.keyboard.type('ru');
  const got = await value(page);
  check(got === (await toAksara(page, 'karu')), 'offline after one visit: the page opens and works: ' + got);
}

// Builds the page as the build does, from a copy of its sources with each
// of its own files marked as build `mark`, into a new folder.
function assembleMarked(folder, mark) {
  const [source, ...args] = JSON.parse(fs.readFileSync(assembleJson, 'utf8'));
  const copy = path.join(folder, 'source-' + mark);
  fs.cpSync(source, copy, {recursive: true});
  const marks = {
    'index.html': (s) => s.replace('<html lang="su">', `<html lang="su" data-build="${mark}">`),
    'app.js': (s) => s + `self.MEROLIPA_BUILD = '${mark}';\n`,
    'store.js': (s) => s + `TextStore.build = '${mark}';\n`,
    'style.css': (s) => s + `html { --build: '${mark}'; }\n`,
  };
  for (const [name, edit] of Object.entries(marks)) {
    const file = path.join(copy, name);
    fs.writeFileSync(file, edit(fs.readFileSync(file, 'utf8')));
  }
  const out = path.join(folder, 'build-' + mark);
  require('child_process').execFileSync('/usr/bin/python3', [path.join(copy, 'assemble.py'), out, ...args],
                                        {stdio: ['ignore', 'ignore', 'inherit']});
  return out;
}

// Which build each of the page's files came from, and which caches it has.
const builds = (page) => page.evaluate(async () => ({
  html: document.documentElement.dataset.build,
  app: self.MEROLIPA_BUILD,
  store: TextStore.build,
  style: getComputedStyle(document.documentElement).getPropertyValue('--build').trim().replace(/'/g, ''),
  caches: await caches.keys(),
}));

// An update: the next visit has every file from the new build, and none of
// the old; a page someone has already used keeps its build until it closes.
async function update(browser) {
  const folder = fs.mkdtempSync(path.join(require('os').tmpdir(), 'merolipa-update-'));
  let root = assembleMarked(folder, 'A');
  // As many static hosts do: Last-Modified and no Cache-Control, which
  // lets the browser keep each file a while by its own rule.
  const server = await serve({}, () => root, {'Last-Modified': 'Mon, 01 Jan 2024 00:00:00 GMT'});
  const url = `http://127.0.0.1:${server.address().port}/`;
  const context = await browser.createBrowserContext();
  const cacheOf = (build) => 'merolipa-' + fs.readFileSync(path.join(build, 'sw.js'), 'utf8').match(/merolipa-(\w+)/)[1];
  const one = (b, mark) => b.html === mark && b.app === mark && b.store === mark && b.style === mark;
  const show = (b) => `${b.html}/${b.app}/${b.store}/${b.style}, caches ${b.caches.join(' ')}`;
  try {
    const visit = async () => {
      const page = await context.newPage();
      page.on('pageerror', (error) => check(false, 'no error in the page: ' + error.message));
      await page.goto(url);
      await ready(page);
      await page.evaluate(() => navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller ||
          new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r))));
      return page;
    };
    let page = await visit();
    let seen = await builds(page);
    check(one(seen, 'A'), 'the first visit: every file from build A: ' + show(seen));
    await page.close();

    const a = root;
    // A host caught halfway through an upload: B's worker beside A's app.js.
    // B's worker must not go in, and the page stays whole on A.
    const half = assembleMarked(folder, 'B');
    fs.copyFileSync(path.join(a, 'app.js'), path.join(half, 'app.js'));
    root = half;
    page = await context.newPage();
    await page.goto(url);
    await ready(page);
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()).catch(() => {}));
    await new Promise((r) => setTimeout(r, 1000));
    seen = await builds(page);
    check(one(seen, 'A') && seen.caches.length === 1 && seen.caches[0] === cacheOf(a),
          'a worker whose files do not match its build does not go in: ' + show(seen));
    await page.close();
    fs.rmSync(half, {recursive: true});
    root = assembleMarked(folder, 'B');
    check(cacheOf(root) !== cacheOf(a), `a change makes a new cache name: ${cacheOf(a)}, ${cacheOf(root)}`);
    page = await context.newPage();
    const loads = [];
    page.on('load', () => loads.push(Date.now()));
    await page.goto(url);
    // The page opens from build A's cache, finds B, and takes it by a reload.
    await page.waitForFunction((name) => document.documentElement.dataset.state === 'ready' &&
        document.documentElement.dataset.build === 'B' && caches.keys().then((k) => k.length === 1 && k[0] === name),
    {timeout: 15000}, cacheOf(root)).catch(() => {});
    await ready(page);
    seen = await builds(page);
    check(one(seen, 'B') && seen.caches.length === 1 && seen.caches[0] === cacheOf(root),
          `the next visit after an update: every file from build B, only B's cache (${loads.length} loads): ` +
              show(seen));

    // Someone types; a build C comes; the page stays on B, whole, until the
    // next visit.
    await page.click('#keys button[data-key="btKa"]');
    const b = root;
    root = assembleMarked(folder, 'C');
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => Boolean(r.waiting)),
                               {timeout: 15000}).catch(() => {});
    await new Promise((r) => setTimeout(r, 500));
    seen = await builds(page);
    const typed = await value(page);
    const waits = await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => Boolean(r.waiting)));
    const note = await page.$eval('#update', (u) => (u.hidden ? '' : u.textContent));
    check(one(seen, 'B') && seen.caches.includes(cacheOf(b)) && waits &&
              typed.endsWith('\u1B8A') && note !== '',
          `a page in use stays whole on build B, and C waits for it to close, as the page says ("${note}"): ` +
              show(seen));
    await page.close();
    page = await visit();
    seen = await builds(page);
    check(one(seen, 'C') && seen.caches.length === 1 && (await value(page)).endsWith('\u1B8A'),
          'the visit after it: every file from build C, and the text kept: ' + show(seen));
  } finally {
    await context.close();
    server.cut();
    fs.rmSync(folder, {recursive: true});
  }
}

// Taps, then the browser killed hard or the page reloaded: the next start
// on the same profile brings back the text as it stood at most a second
// before the end, however steady the taps.
async function crash(url) {
  const profile = fs.mkdtempSync(path.join(require('os').tmpdir(), 'merolipa-profile-'));
  const launch = () => puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
  });
  const pad = ['btKa', 'btPU', 'btNga', 'btSpasi', 'btBa', 'btSa', 'btLa', 'btMa'];
  const cases = [
    // taps, ms between them, ms from the last to the end, how it ends, the
    // fewest taps that must come back
    {taps: 4, gap: 0, wait: 600, end: 'kill', least: 4},
    {taps: 29, gap: 200, wait: 0, end: 'kill', least: 29 - 6},
    // The write begun at the reload is now and then dropped with the page.
    {taps: 3, gap: 0, wait: 0, end: 'reload', least: 3},
  ];
  try {
    let browser = await launch();
    for (const c of cases) {
      let page = await browser.newPage();
      await page.goto(url);
      await ready(page);
      await page.$eval('#text', (t) => {
        t.value = '';
      });
      for (let i = 0; i < c.taps; ++i) {
        await page.click(`#keys button[data-key="${pad[i % pad.length]}"]`);
        await new Promise((r) => setTimeout(r, c.gap));
      }
      const typed = await value(page);
      await new Promise((r) => setTimeout(r, c.wait));
      if (c.end === 'kill') {
        browser.process().kill('SIGKILL');
        await new Promise((r) => browser.process().once('exit', r));
        browser = await launch();
        page = await browser.newPage();
        await page.goto(url);
      } else {
        await page.reload();
      }
      await ready(page);
      const got = await value(page);
      check(typed.length === c.taps && typed.startsWith(got) && got.length >= c.least,
            `${c.taps} taps ${c.gap} ms apart, then ${c.end} ${c.wait} ms after the last: ` +
                `${got.length} of them come back (at least ${c.least})`);
      await page.close();
    }
    await browser.close();
  } finally {
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Printed, not asserted: times vary with the machine's load. The long
// texts' lengths can be set, to measure more than CI does.
const keyUnits = Number(process.env.MEROLIPA_KEY_UNITS) || 65536;
const longUnits = Number(process.env.MEROLIPA_LONG_UNITS) || 1 << 20;
async function speed(browser, origin) {
  // From navigation to the first key that works: the page and a textarea
  // with the same font loaded in turns, each in a new context, the median of
  // each. Both press through two input events sent straight to the browser:
  // the textarea is focused and typed in, the key pressed and released where
  // an earlier load laid it out.
  const load = async (url, press) => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const cdp = await page.createCDPSession();
    const start = Date.now();
    const loading = page.goto(url);
    await press(page, cdp);
    await page.waitForFunction(() => document.querySelector('textarea').value !== '');
    const time = Date.now() - start;
    await loading;
    await context.close();
    return time;
  };
  const spot = await (async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(origin + '/');
    await ready(page);
    const box = await page.$eval('#keys button[data-key="btKa"]', (b) => b.getBoundingClientRect().toJSON());
    await context.close();
    return {x: box.x + box.width / 2, y: box.y + box.height / 2};
  })();
  const pressKey = async (page, cdp) => {
    await page.waitForSelector('#keys button[data-key="btKa"]');
    for (const type of ['mousePressed', 'mouseReleased']) {
      await cdp.send('Input.dispatchMouseEvent', {type, ...spot, button: 'left', clickCount: 1});
    }
  };
  const typeInPlain = async (page, cdp) => {
    await page.waitForSelector('textarea');
    await page.focus('textarea');
    await cdp.send('Input.insertText', {text: '\u1B8A'});
  };
  const plainTimes = [];
  const ourTimes = [];
  for (let i = 0; i < 9; ++i) {
    plainTimes.push(await load(origin + '/plain.html', typeInPlain));
    ourTimes.push(await load(origin + '/', pressKey));
  }
  const plain = median(plainTimes);
  const ours = median(ourTimes);
  const turns = ourTimes.map((t, i) => t / plainTimes[i]).sort((a, b) => a - b);
  console.log(`     speed: navigation to the first key that works, medians of 9 loads in turns: page ${ours} ms, ` +
              `a textarea with the font ${plain} ms: ${(ours / plain).toFixed(2)}x (goal <= 2x; ` +
              `turn by turn ${turns[0].toFixed(2)}x to ${turns[turns.length - 1].toFixed(2)}x)`);

  // A Latin key, in an empty text and at the end of one of 64 Ki code units (or MEROLIPA_KEY_UNITS):
  // from its keydown to the second animation frame after it, by when the
  // edit is laid out and painted; and the page's own work on it, from
  // beforeinput to the end of the page's handler, the edit included. (A
  // timer set at keydown fired 100 ms late even in an empty text, and so
  // measured the browser's scheduling rather than the key.)
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(origin + '/');
  await ready(page);
  // The worker fills its cache a moment after a first visit; not during the keys.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await setLatin(page, true);
  const line = await toAksara(page, 'Sadaya jalma gubrag ka alam dunya teh sifatna merdika jeung boga martabat ' +
                                        'sarta hak anu sarua, dina taun 1948 kalawan 30 pasal.\n');
  await page.evaluate(() => {
    const text = document.getElementById('text');
    window.addEventListener('keydown', () => {
      const start = performance.now();
      requestAnimationFrame(() => requestAnimationFrame(() => window.keyTimes.frame.push(performance.now() - start)));
    }, {capture: true});
    window.addEventListener('pointerdown', () => {
      const start = performance.now();
      requestAnimationFrame(() => requestAnimationFrame(() => window.keyTimes.key.push(performance.now() - start)));
    }, {capture: true});
    window.addEventListener('beforeinput', () => {
      window.handlerStart = performance.now();
    }, {capture: true});
    // After the page's own listener, which came first.
    text.addEventListener('beforeinput', () => window.keyTimes.handler.push(performance.now() - window.handlerStart));
  });
  const keys = 'kuring nulis aksara sunda ';
  const perKey = async (text) => {
    await page.$eval('#text', (t, v) => {
      t.value = v;
      t.setSelectionRange(v.length, v.length);
      window.keyTimes = {frame: [], handler: [], key: []};
    }, text);
    // Keys go to the page in front; a page of another context may not be.
    await page.bringToFront();
    await page.focus('#text');
    for (const key of keys) {
      await page.keyboard.press(key === ' ' ? 'Space' : key);
    }
    await page.waitForFunction((n) => window.keyTimes.frame.length >= n, {timeout: 300000}, keys.length).catch(() => {});
    // And the on-screen keys, pressed with the mouse, each after the last is shown.
    for (let i = 0; i < 9; ++i) {
      await page.click('#keys button[data-key="btKa"]');
      await page.waitForFunction((n) => window.keyTimes.key.length > n, {timeout: 300000}, i).catch(() => {});
    }
    const times = await page.evaluate(() => window.keyTimes);
    return {frame: median(times.frame), handler: median(times.handler), key: median(times.key)};
  };
  const empty = await perKey('');
  let long = '';
  while (long.length < keyUnits) {
    long += line;
  }
  const full = await perKey(long.slice(0, keyUnits));
  const measures = {frame: 'a Latin key, to the frame that shows it', handler: 'a Latin key, the page\'s handler',
                    key: 'an on-screen key, from its pointerdown to the frame that shows it'};
  for (const [what, words] of Object.entries(measures)) {
    if (empty[what] === undefined || full[what] === undefined) {
      console.log(`     speed: ${words}: not measured, no key reached the page in time`);
    } else {
      console.log(`     speed: ${words}: ` +
                  `in an empty text ${empty[what].toFixed(2)} ms, in a ${keyUnits}-unit text ${full[what].toFixed(2)} ms: ` +
                  `${(full[what] / empty[what]).toFixed(2)}x (goal <= 2x)`);
    }
  }

  // Putting in a text of 1 Mi units of Latin (or MEROLIPA_LONG_UNITS), or its script, in an empty
  // text: from the act to the second frame after the whole is in; a plain
  // Ctrl+V of the Latin is the measure.
  await setLatin(page, false);
  await context.overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const line76 = 'Sadaya jalma gubrag ka alam dunya teh sifatna merdika jeung boga martabat.\n';
  const latin = line76.repeat(Math.ceil(longUnits / line76.length)).slice(0, longUnits);
  const script = await toAksara(page, latin);
  const file = path.join(shotDir, 'long-1mi.txt');
  fs.mkdirSync(shotDir, {recursive: true});
  fs.writeFileSync(file, script);
  await page.evaluate((l) => navigator.clipboard.writeText(l), latin);
  const putIn = async (act, length, fresh = true) => {
    if (fresh) {
      await clearText(page);
      await page.focus('#text');
    }
    const start = Date.now();
    await act();
    await page.waitForFunction((n) => document.getElementById('text').value.length === n,
                               {timeout: 600000, polling: 20}, length);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    return Date.now() - start;
  };
  const paste = (shift) => async () => {
    await page.keyboard.down('Control');
    if (shift) {
      await page.keyboard.down('Shift');
    }
    await page.keyboard.press('V');
    if (shift) {
      await page.keyboard.up('Shift');
    }
    await page.keyboard.up('Control');
  };
  const plainPaste = await putIn(paste(false), latin.length);
  const puts = [
    ['Paste as Aksara', await putIn(paste(true), script.length)],
    ['Open file', await putIn(async () => (await page.$('#file')).uploadFile(file), script.length)],
  ];
  await page.waitForFunction((n) => TextStore.current().then((kept) => kept && kept.length === n), {}, script.length);
  puts.push(['restore at a reload (to the page ready)', await putIn(async () => {
    await page.reload();
    await ready(page);
  }, script.length, false)]);
  console.log(`     speed: putting in ${longUnits} units, to the second frame after (goal <= 2x a plain Ctrl+V, ` +
              `${plainPaste} ms): ` + puts.map(([what, ms]) => `${what} ${ms} ms ${(ms / plainPaste).toFixed(2)}x`).join(', '));
  await context.close();
}

// What the page loads and its worker caches, file by file, gzipped.
function weight() {
  let total = 0;
  console.log('     weight, gzipped (bytes):');
  for (const name of fs.readdirSync(pageDir).sort()) {
    const size = zlib.gzipSync(fs.readFileSync(path.join(pageDir, name)), {level: 9}).length;
    total += size;
    console.log(`       ${name.padEnd(30)} ${String(size).padStart(7)}`);
  }
  check(total < 400 * 1024, `everything the page loads is ${total} bytes gzipped, under 400 KB`);
}

// A .txt from the device comes in as text, the old text goes to the
// earlier texts, and Save as writes the text as UTF-8.
async function files(browser, page) {
  const folder = fs.mkdtempSync(path.join(require('os').tmpdir(), 'merolipa-page-'));
  try {
    const old = await value(page);
    const text = '\u1B8A\u1BA5<b>&amp;</b>\n\u2029\uD83D\uDE00 Sunda';
    const file = path.join(folder, 'in', 'in.txt');
    fs.mkdirSync(path.dirname(file), {recursive: true});
    fs.writeFileSync(file, text);
    const input = await page.$('#file');
    await input.uploadFile(file);
    await page.waitForFunction((v) => document.getElementById('text').value === v, {}, text);
    check(true, 'a .txt opened from the device comes in as it is, markup as text');
    await page.click('#earlier');
    await page.waitForSelector('#earlier-list button');
    const first = await page.$eval('#earlier-list button', (b) => b.textContent);
    check(old !== '' && first.includes(old.slice(0, 10)), 'the text before it is the first of the earlier texts');
    await page.click('#earlier');

    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder, eventsEnabled: true});
    const done = new Promise((resolve) => cdp.on('Browser.downloadProgress', (e) => {
      if (e.state === 'completed') {
        resolve();
      }
    }));
    await page.click('#save');
    await done;
    const saved = fs.readFileSync(path.join(folder, 'in.txt'));
    check(saved.equals(Buffer.from(text, 'utf8')), 'Save as writes the file back in UTF-8, under its name: ' +
                                                  saved.length + ' bytes');

    // A file opened and saved, by the button or by Ctrl+S, comes back byte
    // for byte under its own name: its encoding, its mark, its breaks.
    const utf16 = (units, little) => {
      const b = Buffer.alloc(2 * units.length);
      units.forEach((u, i) => (little ? b.writeUInt16LE(u, 2 * i) : b.writeUInt16BE(u, 2 * i)));
      return b;
    };
    const unitsOf = (s) => Array.from({length: s.length}, (_, i) => s.charCodeAt(i));
    const forms = [
      // file name, its bytes, how it is saved
      ['surat.txt', utf16(unitsOf('\uFEFF\u1B8A\u1BA5\r\n\u1B98\uD800 x\r\n\r\n|\u1BB1|'), true), 'Ctrl+S'],
      ['be.txt', utf16(unitsOf('\uFEFF\u1B8A\n\uDC00\n'), false), 'the button'],
      ['bom.txt', Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from('\u1B8A\r\u1B98\r', 'utf8')]), 'Ctrl+S'],
    ];
    for (const [name, bytes, how] of forms) {
      const source = path.join(folder, 'in', name);
      fs.mkdirSync(path.dirname(source), {recursive: true});
      fs.writeFileSync(source, bytes);
      const before = await value(page);
      await input.uploadFile(source);
      await page.waitForFunction((v) => document.getElementById('text').value !== v, {}, before);
      const saving = new Promise((resolve) => cdp.on('Browser.downloadProgress', function seen(e) {
        if (e.state === 'completed') {
          cdp.off('Browser.downloadProgress', seen);
          resolve();
        }
      }));
      if (how === 'the button') {
        await page.click('#save');
      } else {
        await page.focus('#text');
        await ctrl(page, 's');
      }
      await saving;
      const back = fs.existsSync(path.join(folder, name)) ? fs.readFileSync(path.join(folder, name)) : Buffer.alloc(0);
      check(back.equals(bytes), `${name} opened and saved by ${how} comes back byte for byte: ${back.length} of ` +
                                `${bytes.length} bytes`);
    }
    await cdp.detach();
  } finally {
    fs.rmSync(folder, {recursive: true});
  }
}

// The text's size by Ctrl+plus, Ctrl+minus, Ctrl+0 and Ctrl+wheel, in the
// window's steps from half to four times the design's, kept across a
// reload; the keys and everything above them keep their size.
async function textSize(page, url) {
  await page.setViewport({width: 800, height: 600});
  await page.focus('#text');
  const size = () => page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect();
    return {text: parseFloat(getComputedStyle(document.getElementById('text')).fontSize),
            key: parseFloat(getComputedStyle(document.querySelector('#keys .key')).fontSize),
            keysTop: box('keys').top, textHeight: box('text').height};
  });
  const designed = await size();
  // keys pressed with Ctrl, the size then as a multiple of the design's
  const cases = [[['='], 1.25], [['+', '+'], 1.75], [['-'], 1.5], [['0'], 1],
                 [Array(6).fill('-'), 0.5], [Array(20).fill('='), 4], [['0', '-'], 0.875]];
  for (const [presses, times] of cases) {
    for (const key of presses) {
      await ctrl(page, key);
    }
    const now = await size();
    check(Math.abs(now.text - designed.text * times) < 0.01 && now.key === designed.key &&
              now.keysTop === designed.keysTop && now.textHeight === designed.textHeight,
          `Ctrl+${presses.join(' Ctrl+')}: the text at ${now.text} px (${times} × ${designed.text}), the keys at ` +
              `${now.key} px, nothing above them moved`);
  }
  const box = await page.$eval('#text', (t) => {
    const r = t.getBoundingClientRect();
    return {x: r.x + r.width / 2, y: r.y + r.height / 2};
  });
  await page.mouse.move(box.x, box.y);
  await page.keyboard.down('Control');
  await page.mouse.wheel({deltaY: -100});
  await page.mouse.wheel({deltaY: -100});
  await page.keyboard.up('Control');
  await page.mouse.wheel({deltaY: 100});
  const wheeled = await size();
  check(Math.abs(wheeled.text - designed.text * 1.25) < 0.01,
        `Ctrl+wheel up twice from 0.875 goes to 1.25 × the design's, a wheel without Ctrl sizes nothing: ` +
            `${wheeled.text} px`);
  await page.goto(url);
  await ready(page);
  const kept = await size();
  await page.focus('#text');
  await ctrl(page, '0');
  const reset = await page.evaluate(() => localStorage.getItem('merolipa-text-size'));
  check(kept.text === wheeled.text && reset === null,
        `the size is kept across a reload (${kept.text} px), and Ctrl+0 keeps nothing (${reset})`);
}

// The count of the text or of the selection, as the core counts it, in the
// status line, which keeps its height.
async function counts(page) {
  const words = await page.evaluate(() => MEROLIPA_DATA.words[document.documentElement.lang]);
  const fill = (word, ...args) => args.reduce((s, a, i) => s.replace('%' + (i + 1), a), words[word] || word);
  // the text, the selection in it (or none), what the count says
  const text = '\u1B8A\u1BA5\u1B9B\u1BA4\u1B80 |\u1BB1\u1BB7|, \u2014\n\uD83D\uDE00 e\u0301';
  const cases = [
    [text, null, fill('Characters %1, words %2', '18', '4')],
    [text, [0, 5], fill('Selected: characters %1, words %2', '5', '1')],
    [text, [5, 13], fill('Selected: characters %1, words %2', '8', '1')],
    ['\n\n\n', null, fill('Characters %1, words %2', '3', '0')],
    ['', null, fill('Characters %1, words %2', '0', '0')],
  ];
  const before = await page.evaluate(() => ({status: document.getElementById('status').getBoundingClientRect().height,
                                             keys: document.getElementById('keys').getBoundingClientRect().top}));
  for (const [value, selection, want] of cases) {
    await page.$eval('#text', (t, v, s) => {
      t.focus();
      t.value = v;
      t.setSelectionRange(...(s || [v.length, v.length]));
      t.dispatchEvent(new Event('input'));
    }, value, selection);
    await page.waitForFunction((w) => document.getElementById('count').textContent === w, {timeout: 2000}, want)
        .catch(() => {});
    const got = await page.evaluate(() => ({count: document.getElementById('count').textContent,
                                            status: document.getElementById('status').getBoundingClientRect().height,
                                            keys: document.getElementById('keys').getBoundingClientRect().top}));
    check(got.count === want && got.status === before.status && got.keys === before.keys,
          `the count of ${JSON.stringify(value.slice(0, 12))}${selection ? ' selected ' + selection : ''}: "${got.count}"` +
              ` (want "${want}"), the status line ${got.status} px high, the keys where they were`);
  }
}

// Find and replace: Latin finds the script it writes and itself, the
// search goes on from the other end, Replace and Replace all are each one
// step of undo; the bar is hidden until asked for.
async function findAndReplace(page) {
  const words = await page.evaluate(() => MEROLIPA_DATA.words[document.documentElement.lang]);
  const t = (w) => words[w] || w;
  await setLatin(page, false);
  const kuring = '\u1B8A\u1BA5\u1B9B\u1BA4\u1B80';
  const start = 'abc ' + kuring + ' kuring\n' + kuring + ' \u1B8A';
  const layout = () => page.$eval('#text', (t) => JSON.stringify(t.getBoundingClientRect()));
  const closed = await layout();
  check(await page.$eval('#find-bar', (b) => b.hidden), 'the find bar is hidden until asked for');
  await page.$eval('#text', (t, v) => {
    t.value = v;
    t.setSelectionRange(0, 0);
  }, start);
  await page.focus('#text');
  await ctrl(page, 'f');
  await page.keyboard.type('kuring');
  const state = () => page.evaluate(() => {
    const t = document.getElementById('text');
    return {at: [t.selectionStart, t.selectionEnd], message: document.getElementById('find-message').textContent,
            focus: document.activeElement.id};
  });
  // a key in the search, where the match then is, what the bar says
  const steps = [
    [null, [4, 9], ''],
    ['Enter', [10, 16], ''],
    ['F3', [17, 22], ''],
    ['Enter', [4, 9], t('Went on from the start')],
    ['Shift+Enter', [17, 22], t('Went on from the end')],
    ['Shift+F3', [10, 16], ''],
  ];
  for (const [key, at, message] of steps) {
    if (key) {
      const [modifier, name] = key.includes('+') ? key.split('+') : [null, key];
      if (modifier) {
        await page.keyboard.down(modifier);
      }
      await page.keyboard.press(name);
      if (modifier) {
        await page.keyboard.up(modifier);
      }
    }
    const got = await state();
    check(JSON.stringify(got.at) === JSON.stringify(at) && got.message === message && got.focus === 'find-text',
          `find "kuring"${key ? ', ' + key : ''}: selects ${got.at} (want ${at}), says "${got.message}", the focus ` +
              `stays in the search`);
  }
  // Script typed finds itself, inside a syllable too; Latin's letter with
  // its own a does not.
  const more = [['\u1B8A', [17, 18], ''], ['ka', [23, 24], ''], ['zz', [23, 24], t('Not found')]];
  for (const [query, at, message] of more) {
    await page.$eval('#find-text', (f) => f.select());
    await page.keyboard.type(query);
    const got = await state();
    check(JSON.stringify(got.at) === JSON.stringify(at) && got.message === message,
          `find ${JSON.stringify(query)}: selects ${got.at} (want ${at}), says "${got.message}"`);
  }
  const undo = async () => {
    await page.focus('#text');
    await ctrl(page, 'z');
    return value(page);
  };
  // Replace all: the Latin match takes the replacement as typed, the
  // script ones the script it writes; one undo brings all back.
  await page.focus('#text');
  await ctrl(page, 'h');
  await page.keyboard.type('kuring');
  await page.focus('#replace-text');
  await page.keyboard.type('abdi');
  await page.click('#replace-all');
  const abdi = '\u1B83\u1B98\u1BAA\u1B93\u1BA4';
  const all = await value(page);
  const message = (await state()).message;
  check(all === 'abc ' + abdi + ' abdi\n' + abdi + ' \u1B8A' && message === t('Replaced: %1').replace('%1', '3'),
        `Replace all writes ${codes(all)}, and says "${message}"`);
  check((await undo()) === start, 'one Ctrl+Z takes the whole Replace all back');
  // Replace one replaces the match selected, then selects the next.
  await page.$eval('#text', (t) => t.setSelectionRange(0, 0));
  await page.focus('#find-text');
  await page.keyboard.press('Enter');
  await page.focus('#replace-text');
  await page.keyboard.press('Enter');
  const one = await value(page);
  const after = await state();
  check(one === 'abc ' + abdi + ' kuring\n' + kuring + ' \u1B8A' && JSON.stringify(after.at) === '[10,16]',
        `Replace writes the first match as ${codes(one.slice(4, 9))} and selects the next: ${after.at}`);
  check((await undo()) === start, 'one Ctrl+Z takes the Replace back');
  await page.focus('#find-text');
  await page.keyboard.press('Escape');
  check(await page.$eval('#find-bar', (b) => b.hidden) && (await layout()) === closed &&
            (await page.evaluate(() => document.activeElement.id)) === 'text',
        'Esc closes the bar, the text area as it was before, with the focus in it');
}

// Help, from F1 and its button, in the page's language: every example, typed
// key by key in the Latin mode, writes what the help shows.
async function help(page) {
  await clearText(page);
  await page.focus('#text');
  await page.keyboard.press('F1');
  await page.waitForFunction(() => document.getElementById('help-box').open);
  const examples = await page.$$eval('#help-text .example', (e) =>
    e.map((x) => [x.querySelector('code').textContent, x.querySelector('.script').textContent]));
  const topics = await page.evaluate(() => MEROLIPA_DATA.words[document.documentElement.lang]);
  const first = await page.$eval('#help-text b', (b) => b.textContent);
  check(examples.length >= 10 && first === topics['é is typed as é, or as e followed by a backtick (`).'],
        `F1 shows the help in the page's language, ${examples.length} examples: ${first}`);
  await page.keyboard.press('Escape');
  await setLatin(page, true);
  const wrong = [];
  for (const [shown, writes] of examples) {
    await clearText(page);
    await page.focus('#text');
    const [typed, ...backspaces] = shown.split(' ');
    await page.keyboard.type(typed);
    for (const _ of backspaces) {
      await page.keyboard.press('Backspace');
    }
    const got = await value(page);
    if (got !== writes || !/\p{Script=Sundanese}/u.test(writes)) {
      wrong.push(`${shown}: ${codes(got)} not ${codes(writes)}`);
    }
  }
  await setLatin(page, false);
  await clearText(page);
  check(wrong.length === 0, 'every example of the help, typed in the Latin mode, writes what it shows' +
                                (wrong.length ? ': ' + wrong.join('; ') : ''));
  const shown = {};
  for (const lang of ['id', 'en', 'su']) {
    await page.select('#language', lang);
    await page.click('#help');
    await page.waitForFunction(() => document.getElementById('help-box').open);
    shown[lang] = await page.$eval('#help-text b', (b) => b.textContent);
    await page.keyboard.press('Escape');
  }
  check(new Set(Object.values(shown)).size === 3,
        'the help button shows the help in each language: ' + Object.values(shown).join(' | '));
}

// The text as a picture: copied, a PNG at twice the size with the text's
// lines on white; a text taller than one picture saved as several; an
// empty text makes none.
async function picture(browser, page, origin) {
  await browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write',
                                                                      'clipboard-sanitized-write']);
  const line = '\u1B8A\u1BA5\u1B9B\u1BA4\u1B80 \u1B83\u1B98\u1BAA\u1B93\u1BA4';
  const set = (v) => page.$eval('#text', (t, v) => {
    t.value = v;
    t.setSelectionRange(v.length, v.length);
  }, v);
  const said = () => page.waitForFunction(() => document.getElementById('announce').textContent !== '')
                         .then(() => page.$eval('#announce', (a) => a.textContent));
  const words = await page.evaluate(() => MEROLIPA_DATA.words[document.documentElement.lang]);
  await set([line, line, line].join('\n'));
  await page.$eval('#announce', (a) => {
    a.textContent = '';
  });
  await page.click('#copy-picture');
  const copied = await said();
  const png = await page.evaluate(async () => {
    const items = await navigator.clipboard.read();
    const bitmap = await createImageBitmap(await items[0].getType('image/png'));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = canvas.getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    const pixels = ctx.getImageData(0, 0, bitmap.width, bitmap.height).data;
    // The rows with ink in them, and whether the corner is white.
    const inked = new Set();
    for (let i = 0; i < pixels.length; i += 4) {
      if (pixels[i] < 128) {
        inked.add(Math.floor(i / 4 / bitmap.width));
      }
    }
    const rows = [...inked].sort((a, b) => a - b);
    const bands = rows.filter((r, i) => i === 0 || r - rows[i - 1] > 4).length;
    return {width: bitmap.width, height: bitmap.height, bands, white: pixels[0] === 255 && pixels[3] === 255,
            size: parseFloat(getComputedStyle(document.getElementById('text')).fontSize)};
  });
  const height = 2 * (3 * Math.ceil(png.size * 1.6) + 32);
  check(copied === words['Picture copied'] && png.width === 1600 && png.height === height && png.bands === 3 &&
            png.white,
        `Copy as picture: a PNG of ${png.width}×${png.height} (want 1600×${height}), ${png.bands} lines of ink on ` +
            `white, "${copied}"`);
  const folder = fs.mkdtempSync(path.join(require('os').tmpdir(), 'merolipa-picture-'));
  const cdp = await browser.target().createCDPSession();
  try {
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder, eventsEnabled: true});
    let saved = 0;
    cdp.on('Browser.downloadProgress', (e) => {
      saved += e.state === 'completed';
    });
    await set(Array(200).fill(line).join('\n'));
    await page.$eval('#announce', (a) => {
      a.textContent = '';
    });
    await page.click('#save-picture');
    const message = await said();
    const want = Math.ceil(200 / Math.floor((4000 - 32) / Math.ceil(png.size * 1.6)));
    await page.waitForFunction(() => true);
    for (let i = 0; i < 50 && saved < want; ++i) {
      await new Promise((r) => setTimeout(r, 100));
    }
    const files = fs.readdirSync(folder).filter((f) => f.endsWith('.png'));
    check(want > 1 && files.length === want && message === words['Saved as %1 pictures'].replace('%1', String(want)),
          `Save as picture of 200 lines: ${files.length} pictures (want ${want}), "${message}"`);
    await set('  \n ');
    await page.$eval('#announce', (a) => {
      a.textContent = '';
    });
    await page.click('#copy-picture');
    check((await said()) === words['No text to make a picture of'], 'a text of white space makes no picture');
  } finally {
    await cdp.detach();
    fs.rmSync(folder, {recursive: true});
    await set('');
  }
}

// On a phone whose browser shares files, Share as picture hands the system
// the PNG; the share sheet is a stand-in that records what it was given.
async function sharePicture(browser, origin) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    navigator.canShare = (what) => Boolean(what && what.files && what.files.every((f) => f instanceof File));
    navigator.share = async (what) => {
      window.shared = what.files.map((f) => [f.name, f.type, f.size]);
    };
  });
  await page.setViewport({width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  await page.goto(origin + '/');
  await ready(page);
  await page.$eval('#text', (t) => {
    t.value = '\u1B8A\u1BA5\u1B9B\u1BA4\u1B80';
  });
  await page.$eval('#share-picture', (b) => b.scrollIntoView());
  const box = await (await page.$('#share-picture')).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await page.waitForFunction(() => window.shared, {timeout: 5000}).catch(() => {});
  const shared = await page.evaluate(() => window.shared || []);
  check(shared.length === 1 && shared[0][0] === 'merolipa.png' && shared[0][1] === 'image/png' && shared[0][2] > 100,
        'a tap on Share as picture shares the text as a PNG file: ' + JSON.stringify(shared));
  await context.close();
}

async function main() {
  const server = await serve({
    '/plain.html': '<!doctype html><meta charset="utf-8"><style>@font-face { font-family: S; ' +
        'src: url(sundanese.woff2) format("woff2"); } textarea { font-family: S; }</style><textarea></textarea>',
  });
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--lang=su'],
  });
  const requests = [];
  try {
    const context = browser.defaultBrowserContext();
    let page = await open(browser, origin + '/', requests);
    await keys(page);
    await phoneTaps(browser, origin);
    await klipAndClear(page, origin, context);
    await latinKeys(page);
    await latinPhone(page);
    await latinAutocorrect(page);
    await pasteAndReading(page);
    await longEdits(page);
    await converter(page);
    await textSize(page, origin + '/');
    await counts(page);
    await findAndReplace(page);
    await help(page);
    await picture(browser, page, origin);
    await sharePicture(browser, origin);
    page = await restore(browser, page, origin + '/', requests);
    await files(browser, page);
    await overwritten(browser, origin);
    await tabs(browser, origin);
    await storage(browser, origin);
    await languages(browser, origin + '/', requests);
    await keyboardAlone(page);
    await audit(page);
    await screens(page);
    await printed(page);
    await speed(browser, origin);
    weight();
    await update(browser);
    await crash(origin + '/');
    await asFile(browser);
    await offline(browser, page, server, origin + '/');
  } finally {
    await browser.close();
    server.cut();
  }
  const foreign = requests.filter((u) => !u.startsWith(origin + '/') && !/^(data|blob):/.test(u));
  check(requests.length > 0 && foreign.length === 0,
        `no request leaves the page's origin (${requests.length} requests)` + (foreign.length ? ': ' + foreign : ''));
  console.log(failures ? `${failures} failed` : 'every check passed');
  process.exit(failures ? 1 : 0);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
