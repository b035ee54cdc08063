'use strict';
// The text in the browser's IndexedDB, on this device only: the text being
// written, and the texts set aside by CLEAR or by opening a file.
const TextStore = (() => {
  const EARLIER = 20;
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

  return {
    current: () => run('readonly', (s) => s.get('current')),
    earlier: async () => (await run('readonly', (s) => s.get('earlier'))) || [],
    keep: (text) => run('readwrite', (s) => s.put(text, 'current')),
    // Sets a text aside at the head of the list; the oldest go.
    setAside: async (text) => {
      if (!text) {
        return;
      }
      const list = (await run('readonly', (s) => s.get('earlier'))) || [];
      list.unshift({text, time: Date.now()});
      await run('readwrite', (s) => s.put(list.slice(0, EARLIER), 'earlier'));
    },
  };
})();
