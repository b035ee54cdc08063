'use strict';
// Everything the page loads, in one cache named after the build: a visit
// after an update takes the new files together once the new worker is in,
// and never a mix of old and new. A new worker waits for the pages of the
// old build to close, unless one that nobody has touched yet asks it in.
const CACHE = 'merolipa-@VERSION@';
const FILES = @FILES@;
// Each file's SHA-256, as the build made it.
const HASHES = @HASHES@;

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');

// Every file from the network, never from the browser's HTTP cache (a host
// that sends Last-Modified alone lets the browser keep an old file), and
// each checked against the build's hash before any goes in: a file of
// another build fails the install, and the worker before stays.
async function fill() {
  const got = await Promise.all(FILES.map(async (name) => {
    const response = await fetch(new Request(name, {cache: 'reload'}));
    const body = await response.arrayBuffer();
    if (!response.ok || hex(await crypto.subtle.digest('SHA-256', body)) !== HASHES[name]) {
      throw new Error(name + ' is not the file of this build');
    }
    return [name, new Response(body, {headers: response.headers})];
  }));
  const cache = await caches.open(CACHE);
  await Promise.all(got.map(([name, response]) => cache.put(name, response)));
}

self.addEventListener('install', (event) => {
  event.waitUntil(fill().catch((error) => caches.delete(CACHE).then(() => {
    throw error;
  })));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take over') {
    self.skipWaiting();
  }
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
                      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') {
    return;
  }
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(event.request, {ignoreSearch: true})
                                                           .then((hit) => hit || fetch(event.request))));
});
