'use strict';
// The text in the browser's IndexedDB, on this device only: each tab's own
// text, and the texts set aside by CLEAR, by opening a file or by an edit
// that took most of the text away.
//
// Each tab keeps its text under a key of its own ("tab:ID"), as each window
// of the desktop editor keeps its own draft, and holds a Web Lock of that
// name while it is open, so another tab can tell an open tab's text from a
// closed one's. A new tab takes over the text of the tab closed last; the
// texts of the other closed tabs are listed with the texts set aside.
const TextStore = (() => {
  const EARLIER = 20;
  const TAB = 'tab:';
  const ASIDE = 'aside:';
  let opened = null;

  function open() {
    if (!opened) {
      opened = new Promise((resolve, reject) => {
        const request = indexedDB.open('merolipa', 1);
        request.onupgradeneeded = () => request.result.createObjectStore('texts');
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
    }
    return opened;
  }

  async function run(mode, work) {
    const db = await open();
    return new Promise((resolve, reject) => {
      const transaction = db.transaction('texts', mode);
      const result = work(transaction.objectStore('texts'));
      // Sent at once, so that a write begun as the page goes away (a reload,
      // a closed tab) is not left waiting for a task that never comes.
      if (mode === 'readwrite' && transaction.commit) {
        transaction.commit();
      }
      transaction.oncomplete = () => resolve(result && result.result);
      transaction.onerror = () => reject(transaction.error);
    });
  }

  // Every record: [key, value] pairs.
  const all = () => run('readonly', (s) => {
    const keys = s.getAllKeys();
    const values = s.getAll();
    return {get result() {
      return keys.result.map((k, i) => [k, values.result[i]]);
    }};
  });

  // Holds the lock of `name` for as long as the page lives, if no other tab
  // holds it (or lets go of it within `wait` ms); says whether it did.
  function hold(name, wait = 0) {
    if (!navigator.locks) {
      return Promise.resolve(true);
    }
    const options = wait ? {signal: AbortSignal.timeout(wait)} : {ifAvailable: true};
    return new Promise((resolve) => {
      navigator.locks.request('merolipa-' + name, options, (lock) => {
        resolve(Boolean(lock));
        return lock ? new Promise(() => {}) : undefined;
      }).catch(() => resolve(false));
    });
  }

  async function heldNames() {
    if (!navigator.locks) {
      return new Set();
    }
    const {held} = await navigator.locks.query();
    return new Set(held.map((l) => l.name.replace(/^merolipa-/, '')));
  }

  const newId = () => Date.now().toString(36) + Math.random().toString(36).slice(2, 10);
  let id = null;
  // A text kept before tabs had keys of their own, while it is this tab's.
  let legacy = false;

  // Which tab this is, and the text it starts with. A reload keeps the
  // tab's own key (the tab's session storage has it); a new tab takes over
  // the text of the tab closed last, if no other tab took it first.
  async function start() {
    let own = null;
    try {
      own = sessionStorage.getItem('merolipa-tab');
    } catch (error) {
      // Storage refused: the tab is a new one every time.
    }
    // The page before a reload may not have let go of its lock yet; once it
    // has, what it kept as it went is in.
    if (own && await hold(TAB + own, 1000)) {
      id = own;
      const kept = await run('readonly', (s) => s.get(TAB + own));
      return kept ? kept.text : undefined;
    }
    const records = await all();
    const text = (key) => {
      const found = records.find(([k]) => k === key);
      return found ? (typeof found[1] === 'string' ? found[1] : found[1].text) : undefined;
    };
    const held = await heldNames();
    const closed = records.filter(([k]) => (k.startsWith(TAB) && !held.has(k)) || k === 'current')
                       .map(([k, v]) => ({key: k, time: typeof v === 'string' ? 0 : v.time}))
                       .sort((a, b) => b.time - a.time);
    for (const {key} of closed) {
      if (key === 'current') {
        if (await hold('current')) {
          id = newId();
          legacy = true;
          await hold(TAB + id);
          break;
        }
      } else if (await hold(key)) {
        id = key.slice(TAB.length);
        break;
      }
    }
    let startText;
    if (id) {
      startText = text(legacy ? 'current' : TAB + id);
    } else {
      id = newId();
      await hold(TAB + id);
    }
    try {
      sessionStorage.setItem('merolipa-tab', id);
    } catch (error) {
      // As above.
    }
    return startText;
  }
  const started = start();

  return {
    start: () => started,
    current: async () => {
      await started;
      const kept = await run('readonly', (s) => s.get(TAB + id));
      return kept ? kept.text : undefined;
    },
    keep: async (text) => {
      await started;
      const moved = legacy;
      legacy = false;
      return run('readwrite', (s) => {
        s.put({text, time: Date.now()}, TAB + id);
        if (moved) {
          s.delete('current');
        }
      });
    },
    // The texts set aside and those of closed tabs, newest first, each text
    // once.
    earlier: async () => {
      await started;
      const held = await heldNames();
      const found = [];
      for (const [key, v] of await all()) {
        if (key === 'earlier') {
          found.push(...v);
        } else if (key.startsWith(ASIDE) || (key.startsWith(TAB) && key !== TAB + id && !held.has(key)) ||
                   (key === 'current' && !legacy && !held.has('current'))) {
          found.push(typeof v === 'string' ? {text: v, time: 0} : v);
        }
      }
      found.sort((a, b) => b.time - a.time);
      const seen = new Set();
      return found.filter((e) => e.text && !seen.has(e.text) && seen.add(e.text)).slice(0, EARLIER);
    },
    // Each text set aside is a record of its own, written at once, so that
    // nothing has to be read first; the oldest beyond the list's length go
    // at the next.
    setAside: async (text) => {
      if (!text) {
        return;
      }
      const time = Date.now();
      await run('readwrite', (s) => s.put({text, time}, ASIDE + time.toString(36).padStart(9, '0') + newId()));
      const asides = (await all()).filter(([k]) => k.startsWith(ASIDE)).sort((a, b) => b[1].time - a[1].time);
      const seen = new Set();
      const gone = asides.filter(([, v], i) => i >= EARLIER || seen.has(v.text) || !seen.add(v.text));
      if (gone.length) {
        await run('readwrite', (s) => gone.forEach(([k]) => s.delete(k)));
      }
    },
  };
})();
