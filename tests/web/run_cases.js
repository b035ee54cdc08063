// In the page: the cases computed through the WebAssembly module, and the
// converter timed on a text.
'use strict';

// page.html?plain: the module as in a browser without the js-string builtins.
const core = MerolipaCore(location.search === '?plain' ? {noUnitCopier: true} : {});

function computeCase(m, c) {
  switch (c.op) {
    case 'toAksara':
      return m.toAksara(c.in[0]);
    case 'toLatin':
      return m.toLatin(c.in[0]);
    case 'check':
      return m.check(c.in[0]);
    case 'typeStep':
      return m.typeStep(c.in[0], c.in[1]);
    case 'editWord':
      return m.editWord(...c.in);
    case 'keyAtCaret':
      return m.keyAtCaret(...c.in);
    case 'warningAtCaret':
      return m.warningAtCaret(...c.in);
    case 'composer': {
      const composer = new m.Composer();
      const steps = c.in[0].map(([kind, character, command]) => {
        const outcome = composer.press(kind, character, command);
        return {commit: outcome.commit, consumed: outcome.consumed, preedit: composer.preedit(),
                latin: composer.latin()};
      });
      steps.push({finish: composer.finish()});
      composer.delete();
      return steps;
    }
  }
  throw new Error('no such operation: ' + c.op);
}

window.runCases = async (json) => {
  const m = await core;
  return JSON.stringify(JSON.parse(json).map((c) => computeCase(m, c)));
};

// Median milliseconds of converting `text` to script, over `runs` runs,
// after half a second of the same: the browser first runs the module as it
// compiled it quickly, and swaps in faster code once it has run a while.
window.benchToAksara = async (text, runs) => {
  const m = await core;
  const times = [];
  let sink = 0;
  for (const start = performance.now(); performance.now() - start < 500;) {
    m.toAksara(text);
  }
  for (let i = 0; i < runs; ++i) {
    const start = performance.now();
    sink += m.toAksara(text).length;
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  return {ms: times[Math.floor(runs / 2)], length: sink / runs};
};
