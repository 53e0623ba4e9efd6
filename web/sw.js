// Keeps the whole game on the phone, so it starts and plays with no network
// after the first visit. finish-site.sh writes the build's file list and a
// version made from their contents into the two lines below; a new build is a
// new worker, which fetches everything into a cache of its own before it may
// take over, and the old cache goes once it has.
const VERSION = '@VERSION@';
const FILES = ['@FILES@'];
const CACHE = `skybolt-${VERSION}`;

self.addEventListener('install', (event) => {
  // Checked with the server, so no old file slips in from the browser's HTTP
  // cache, yet the files the page has just downloaded are not sent again.
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' })))),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys())
        if (name.startsWith('skybolt-') && name !== CACHE) await caches.delete(name);
      await self.clients.claim();
    })(),
  );
});

// The page asks a waiting version to take over when it starts, before any of
// the game's files are fetched, so one start never mixes two builds.
self.addEventListener('message', (event) => {
  if (event.data === 'skybolt-take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(CACHE);
      // The page's address may carry settings (?script=...): it is still the one page.
      const key = request.mode === 'navigate' ? new URL('./', self.location).href : request;
      const hit = await cache.match(key, { ignoreSearch: request.mode === 'navigate' });
      if (hit) return hit;
      return fetch(request);
    })(),
  );
});
