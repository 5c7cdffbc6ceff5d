// Offline play: every file of the game is kept in a cache named after its build, filled when the page
// first loads, and served from there before the network. A new build brings a new cache and drops the old.
const CACHE = 'longshot-@BUILD@';
const FILES = ['longshot.html', 'longshot.js', 'longshot.wasm', 'longshot.data', 'manifest.webmanifest',
               'icons/192.png', 'icons/512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((kept) => kept || fetch(event.request))));
});
