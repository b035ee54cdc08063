// The page in headless Chromium, as a person and a phone use it: every key,
// Klip, CLEAR and undo, the Latin mode from real keys and from a phone's
// composition, the text kept across a reload and a closed tab, the language
// choice, an accessibility audit, no request beyond the page's origin, both
// screen sizes, and work with the network cut. With --speed, also measures.
//   node page_test.js PAGE_DIR KEY_TABLE.cpp SHOT_DIR [--speed]
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const [pageDir, keyTable, shotDir, speedFlag] = process.argv.slice(2);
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

function serve(extra = {}) {
  const sockets = new Set();
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (extra[name]) {
      response.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'});
      response.end(extra[name]);
      return;
    }
    const file = path.join(pageDir, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(pageDir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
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
  const buttons = await page.$$('#keys button');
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
  // A press writes at the end wherever the caret stands.
  await page.$eval('#text', (t) => t.setSelectionRange(0, 3));
  await page.click('#keys button[data-key="btNga"]');
  check((await value(page)) === want + '\u1B8D', 'a press with a selection at the start still appends');
  const names = [];
  for (const button of buttons) {
    names.push((await page.accessibility.snapshot({root: button, interestingOnly: false})).name);
  }
  check(names[10] === 'SUNDANESE LETTER KA' && names[55] === 'SPACE' && names.every((n) => /^SUNDANESE [A-Z ]+$/.test(n) || n === 'SPACE'),
        'every key\'s accessible name is its character\'s name: ' + names.slice(0, 3).join(', ') + '…');
  await page.focus('#text');
  await page.$eval('#text', (t) => t.setSelectionRange(11, 11));
  await page.waitForFunction(() => document.getElementById('character').textContent.includes('SUNDANESE LETTER KA'));
  check(true, 'the status line names the character before the caret');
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
}

// Latin from real key events: each result is the core's conversion of the
// Latin meant, and each key is one undo step.
async function latinKeys(page) {
  await setLatin(page, true);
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

// The choice among su, id and en, from the browser's languages.
async function languages(browser, url, requests) {
  const cases = [['id-ID,en', 'id'], ['en-GB', 'en'], ['fr-FR,de', 'su'], ['de-DE,en-US,id', 'en'], ['su', 'su']];
  const notes = {};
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
}

async function audit(page) {
  const axe = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  await page.evaluate(axe);
  const result = await page.evaluate(() => axe.run(document).then((r) => r.violations.map(
      (v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).slice(0, 3).join(', ')}`)));
  check(result.length === 0, 'the axe audit finds no violation' + (result.length ? ':\n  ' + result.join('\n  ') : ''));
}

// Tab reaches a key and Enter presses it.
async function keyboardAlone(page) {
  await clearText(page);
  await page.focus('#language');
  let reached = false;
  for (let i = 0; i < 3 && !reached; ++i) {
    await page.keyboard.press('Tab');
    reached = await page.evaluate(() => document.activeElement.id === 'text');
  }
  await page.keyboard.press('Tab');
  const first = await page.evaluate(() => document.activeElement.dataset.key);
  await page.keyboard.press('Enter');
  check(first === 'btCek' && (await value(page)) === '\u1B80', 'Tab reaches the first key and Enter presses it');
}

async function screens(page) {
  fs.mkdirSync(shotDir, {recursive: true});
  for (const [name, width, height, mobile] of [['phone', 360, 640, true], ['desktop', 1280, 800, false]]) {
    await page.setViewport({width, height, isMobile: mobile, hasTouch: mobile});
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
    const size = await page.evaluate(() => {
      const pad = document.getElementById('keys').getBoundingClientRect();
      const text = document.getElementById('text').getBoundingClientRect();
      return {scroll: document.documentElement.scrollWidth, width: document.documentElement.clientWidth,
              below: pad.top >= text.bottom, bottom: pad.bottom};
    });
    check(size.scroll <= size.width && size.below,
          `${width}x${height}: no horizontal scroll (${size.scroll} <= ${size.width}), the keys under the text`);
    const file = path.join(shotDir, `${name}-${width}x${height}.png`);
    await page.screenshot({path: file});
    console.log('     screenshot ' + file);
  }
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

const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Printed, not asserted: times vary with the machine's load.
async function speed(browser, origin) {
  const firstKey = async (url, press) => {
    const times = [];
    for (let i = 0; i < 5; ++i) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      const start = Date.now();
      const loading = page.goto(url);
      await press(page);
      await page.waitForFunction(() => document.querySelector('textarea').value !== '');
      times.push(Date.now() - start);
      await loading;
      await context.close();
    }
    return median(times);
  };
  const plain = await firstKey(origin + '/plain.html', async (page) => {
    await page.waitForSelector('textarea');
    await page.focus('textarea');
    await page.keyboard.sendCharacter('\u1B8A');
  });
  const ours = await firstKey(origin + '/', async (page) => {
    await page.waitForSelector('#keys button[data-key="btKa"]');
    await page.click('#keys button[data-key="btKa"]');
  });
  console.log(`     speed: navigation to the first key that works: page ${ours} ms, ` +
              `a textarea with the font ${plain} ms: ${(ours / plain).toFixed(2)}x (goal <= 2x)`);

  // A Latin key's work, from its keydown to the end of its task, in an empty
  // text and at the end of one of 64 Ki code units.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(origin + '/');
  await ready(page);
  await setLatin(page, true);
  const line = await toAksara(page, 'Sadaya jalma gubrag ka alam dunya teh sifatna merdika jeung boga martabat ' +
                                        'sarta hak anu sarua, dina taun 1948 kalawan 30 pasal.\n');
  const perKey = async (text) => {
    await page.$eval('#text', (t, v) => {
      t.value = v;
      t.setSelectionRange(v.length, v.length);
    }, text);
    await page.evaluate(() => {
      window.keyTimes = [];
      window.addEventListener('keydown', () => {
        const start = performance.now();
        setTimeout(() => window.keyTimes.push(performance.now() - start), 0);
      }, {capture: true});
    });
    // Keys go to the page in front; a page of another context may not be.
    await page.bringToFront();
    await page.focus('#text');
    for (const key of 'kuring nulis aksara sunda ') {
      await page.keyboard.press(key === ' ' ? 'Space' : key);
    }
    await page.waitForFunction(() => window.keyTimes.length > 0, {timeout: 5000}).catch(() => {});
    return median(await page.evaluate(() => window.keyTimes));
  };
  const empty = await perKey('');
  let long = '';
  while (long.length < 65536) {
    long += line;
  }
  const full = await perKey(long.slice(0, 65536));
  if (empty === undefined || full === undefined) {
    console.log('     speed: a Latin key: not measured, no key reached the page in time');
  } else {
    console.log(`     speed: a Latin key in an empty text ${empty.toFixed(2)} ms, in a 64 Ki-unit text ` +
                `${full.toFixed(2)} ms: ${(full / empty).toFixed(2)}x (goal <= 2x)`);
  }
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
    const file = path.join(folder, 'in.txt');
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
    const saved = fs.readFileSync(path.join(folder, 'merolipa.txt'));
    check(saved.equals(Buffer.from(text, 'utf8')), 'Save as writes the text in UTF-8: ' + saved.length + ' bytes');
    await cdp.detach();
  } finally {
    fs.rmSync(folder, {recursive: true});
  }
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
    await klipAndClear(page, origin, context);
    await latinKeys(page);
    await latinPhone(page);
    page = await restore(browser, page, origin + '/', requests);
    await files(browser, page);
    await languages(browser, origin + '/', requests);
    await keyboardAlone(page);
    await audit(page);
    await screens(page);
    await speed(browser, origin);
    weight();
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
