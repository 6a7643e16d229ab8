// The page's service worker: it keeps every file of the game, so the game
// plays offline after its first visit. The files are kept under a name that
// carries the build's version (written in when the page is built), so a new
// build is fetched whole once and the old one dropped; until then each file
// comes from what was kept, and only then from the network.
const version = '@UPSTAIRS_WEB_VERSION@';
const keep = 'upstairs-' + version;
const files = ['./', 'index.html', 'upstairs.js', 'upstairs.wasm', 'upstairs-data.js', 'upstairs.data',
               'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(keep)
    .then((cache) => cache.addAll(files.map((file) => new Request(file, {cache: 'reload'}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('upstairs-') && name !== keep)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  // The address's query (?seed=1) picks nothing else to load.
  event.respondWith(caches.open(keep)
    .then((cache) => cache.match(event.request, {ignoreSearch: true}))
    .then((kept) => kept || fetch(event.request)));
});
