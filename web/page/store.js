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
//
// A write begun as the page goes away (a reload, a closed tab) can be cut
// off with it: Chromium drops a transaction whose page is gone before the
// transaction is done, and the next page would find the text from before.
// So what is kept as the page goes is also copied, at once, into local
// storage, whose writes do not wait on the page; the next start puts the
// copy in its tab's record, under that tab's lock, and a write that did get
// done takes its copy away.
const TextStore = (() => {
  const EARLIER = 20;
  const TAB = 'tab:';
  const ASIDE = 'aside:';
  const LEFT = 'merolipa-left:';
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

  // The copies left by pages that went, by tab ID.
  function leftCopies() {
    const found = new Map();
    try {
      for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (key.startsWith(LEFT)) {
          found.set(key.slice(LEFT.length), JSON.parse(localStorage.getItem(key)));
        }
      }
    } catch (error) {
      // Storage refused or a copy unreadable: the records stand as they are.
    }
    return found;
  }

  // Puts a tab's copy in its record where the copy is newer, and drops it;
  // the caller holds the tab's lock, so no page writes the record meanwhile.
  async function fold(tab, copy) {
    const record = await run('readonly', (s) => s.get(TAB + tab));
    if (!record || record.time < copy.time) {
      await run('readwrite', (s) => s.put(copy, TAB + tab));
    }
    localStorage.removeItem(LEFT + tab);
  }

  // Folds the copy of a tab that is not open, holding its lock meanwhile.
  function foldClosed(tab, copy) {
    if (!navigator.locks) {
      return fold(tab, copy);
    }
    return navigator.locks.request('merolipa-' + TAB + tab, {ifAvailable: true},
                                   (lock) => lock && fold(tab, copy)).catch(() => {});
  }

  const newId = () => Date.now().toString(36) + Math.random().toString(36).slice(2, 10);
  let id = null;
  // A text kept before tabs had keys of their own, while it is this tab's.
  let legacy = false;
  // The text the last write that got done put in this tab's record, and the
  // time of the copy left as the page went, while it stands.
  let confirmed;
  let leftTime = 0;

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
    // has, what it kept or copied as it went is in.
    if (own && await hold(TAB + own, 1000)) {
      id = own;
      const copy = leftCopies().get(own);
      const folded = copy ? await fold(own, copy).then(() => true, () => false) : true;
      const kept = folded ? await run('readonly', (s) => s.get(TAB + own)) : copy;
      confirmed = kept && folded ? kept.text : undefined;
      return kept ? kept.text : undefined;
    }
    await Promise.all(Array.from(leftCopies(), ([tab, copy]) => foldClosed(tab, copy)));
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
    confirmed = startText;
    return startText;
  }
  const started = start();

  async function keep(text, time = Date.now()) {
    await started;
    const moved = legacy;
    legacy = false;
    await run('readwrite', (s) => {
      s.put({text, time}, TAB + id);
      if (moved) {
        s.delete('current');
      }
    });
    confirmed = text;
    if (leftTime && leftTime <= time) {
      leftTime = 0;
      try {
        localStorage.removeItem(LEFT + id);
      } catch (error) {
        // The next start finds the copy no newer than the record.
      }
    }
  }

  return {
    start: () => started,
    current: async () => {
      await started;
      const kept = await run('readonly', (s) => s.get(TAB + id));
      return kept ? kept.text : undefined;
    },
    keep,
    // The page may be going: what is not in for sure is copied as well.
    going: async (text) => {
      if (text === confirmed || !id) {
        return;
      }
      const time = Date.now();
      try {
        localStorage.setItem(LEFT + id, JSON.stringify({text, time}));
        leftTime = time;
      } catch (error) {
        // Too long for local storage, or refused: the write alone.
      }
      await keep(text, time);
    },
    // The texts set aside and those of closed tabs, newest first, each text
    // once.
    earlier: async () => {
      await started;
      const held = await heldNames();
      const copies = leftCopies();
      const found = [];
      for (const [key, v] of await all()) {
        const copy = copies.get(key.slice(TAB.length));
        if (key === 'earlier') {
          found.push(...v);
        } else if (key.startsWith(TAB) && key !== TAB + id && !held.has(key)) {
          found.push(copy && copy.time > v.time ? copy : v);
        } else if (key.startsWith(ASIDE) || (key === 'current' && !legacy && !held.has('current'))) {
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
