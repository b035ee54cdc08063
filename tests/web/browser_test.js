// Runs the WebAssembly module in headless Chromium against the native build:
// the cases web_cases writes, with its results, are computed again in the
// page, and every result must be the same.
//   node browser_test.js MODULE_DIR WEB_CASES CORPUS.tsv [SEED [COUNT]]
//   node browser_test.js MODULE_DIR WEB_CASES --bench
// With --bench, times converting the bench texts in the page and natively,
// in turns, and prints the ratios. Pages are served on 127.0.0.1 only.
'use strict';

const {execFileSync} = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [moduleDir, webCases, ...rest] = process.argv.slice(2);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

const files = {
  '/page.html': [path.join(__dirname, 'page.html'), 'text/html'],
  '/run_cases.js': [path.join(__dirname, 'run_cases.js'), 'text/javascript'],
  '/merolipa-core.js': [path.join(moduleDir, 'merolipa-core.js'), 'text/javascript'],
  '/merolipa-core.wasm': [path.join(moduleDir, 'merolipa-core.wasm'), 'application/wasm'],
};

function serve() {
  const server = http.createServer((request, response) => {
    const file = files[request.url.split('?')[0]];
    if (!file) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': file[1]});
    response.end(fs.readFileSync(file[0]));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The bench texts: prose of real words as web_cases --prose writes it, one
// line of prose repeated, and lines of 12 short everyday words from a list
// of 20, the same as bench/aksara_bench writes.
function benchTexts(bytes, folder) {
  const real = path.join(folder, 'real.txt');
  execFileSync(webCases, ['--prose', real, String(Math.ceil(bytes / 1048576))]);
  const prose = fs.readFileSync(real, 'utf8').slice(0, bytes);
  const line = 'Sadaya jalma gubrag ka alam dunya teh sifatna merdika jeung boga martabat sarta hak ' +
      'anu sarua, dina taun 1948 kalawan 30 pasal. Maranehna dibere akal jeung hate nurani, ' +
      'kudu silih gaulan hiji jeung sejenna dina sumanget duduluran.\n';
  const words = ('abdi anjeun urang nu teh jeung ka di ti ku aya bae oge mah kuring sok hiji dua eta ieu').split(' ');
  let repeated = '';
  while (repeated.length < bytes) {
    repeated += line;
  }
  let short = '';
  let seed = 1;
  while (short.length < bytes) {
    const picked = [];
    for (let i = 0; i < 12; ++i) {
      seed = (Math.imul(seed, 1103515245) + 12345) & 0x7fffffff; // exact, as in C++
      picked.push(words[Math.floor(seed / 65536) % words.length]);
    }
    short += picked.join(' ') + '\n';
  }
  return {'real prose': prose, 'line repeated': repeated, 'short words': short};
}

async function main() {
  const server = await serve();
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
  });
  let failed = false;
  try {
    const page = await browser.newPage();
    page.on('pageerror', (error) => {
      console.error('page error: ' + error.message);
      failed = true;
    });
    await page.goto(`http://127.0.0.1:${server.address().port}/page.html`);
    if (rest[0] === '--bench') {
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'merolipa-web-bench-'));
      // The machine's load moves both sides, so they take turns, and each
      // figure is the median of five turns.
      const turns = 5;
      const median = (values) => values.slice().sort((a, b) => a - b)[values.length >> 1];
      console.log(`Converting to script in memory, median of ${turns} turns of 7 runs each (ms)`);
      console.log('text           Mi units   native     wasm  wasm / native');
      for (const [name, text] of Object.entries(benchTexts(4 << 20, folder))) {
        const file = path.join(folder, 'text.txt');
        fs.writeFileSync(file, text);
        const natives = [], wasms = [], ratios = [];
        for (let turn = 0; turn < turns; ++turn) {
          const native = execFileSync(webCases, ['--bench', file], {encoding: 'utf8'}).trim().split(' ');
          const wasm = await page.evaluate((t) => window.benchToAksara(t, 7), text);
          if (Number(native[1]) !== wasm.length) {
            throw new Error(`${name}: native wrote ${native[1]} code units, wasm ${wasm.length}`);
          }
          natives.push(Number(native[0]));
          wasms.push(wasm.ms);
          ratios.push(wasm.ms / Number(native[0]));
        }
        console.log(`${name.padEnd(16)} ${(text.length / 1048576).toFixed(1).padStart(5)} ` +
                    `${median(natives).toFixed(1).padStart(8)} ${median(wasms).toFixed(1).padStart(8)} ` +
                    `${median(ratios).toFixed(2).padStart(13)}x   ` +
                    `(turns: ${ratios.map((r) => r.toFixed(2)).join(' ')})`);
      }
      fs.rmSync(folder, {recursive: true});
    } else {
      const [corpus, seed = '32', count = '20000'] = rest;
      const json = execFileSync(webCases, [corpus, seed, count], {encoding: 'utf8', maxBuffer: 1 << 30});
      const cases = JSON.parse(json);
      const counts = {};
      cases.forEach((c) => {
        counts[c.op] = (counts[c.op] || 0) + 1;
      });
      console.log(`${cases.length} cases (seed ${seed}): ` +
                  Object.entries(counts).map(([op, n]) => `${op} ${n}`).join(', '));
      // Long texts cross one way where the browser has the js-string
      // builtins, and another where it has not: both are run.
      for (const [way, search] of [['with the js-string builtins', ''], ['without them', '?plain']]) {
        await page.goto(`http://127.0.0.1:${server.address().port}/page.html${search}`);
        const got = JSON.parse(await page.evaluate((j) => window.runCases(j), json));
        if ((await page.evaluate(() => core.then((m) => m.unitCopier))) !== !search) {
          throw new Error(`the module does not take the way ${way}`);
        }
        let differ = 0;
        cases.forEach((c, i) => {
          const want = JSON.stringify(c.out);
          const have = JSON.stringify(got[i]);
          if (want !== have && ++differ <= 5) {
            console.error(`${way}: case ${i} ${c.op} ${JSON.stringify(c.in).slice(0, 300)}\n` +
                          `  native: ${want.slice(0, 300)}\n  wasm:   ${have.slice(0, 300)}`);
          }
        });
        console.log(`${way}: ` + (differ ? `${differ} differ` : 'every result the same as the native build\'s'));
        failed = failed || differ > 0 || got.length !== cases.length;
      }
    }
  } finally {
    await browser.close();
    server.close();
  }
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
