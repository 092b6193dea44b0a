// Keeps every file of the game so that it starts with no network after the first visit. The
// network comes first while there is one (a new build is picked up at once); the cache answers
// when there is none.
'use strict';
const CACHE = 'hopline';
// The page once, as './': a navigation to it under any name (index.html, ?levels=3) is keyed so.
const FILES = ['./', 'sizes.js', 'durable_copy.js', 'hopline.js', 'hopline.wasm',
               'hopline.data', 'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page with its options (?levels=3) is the same page.
    const key = request.mode === 'navigate' ? './' : request;
    try {
      const response = await fetch(request);
      if (response.ok) await cache.put(key, response.clone());
      return response;
    } catch (offline) {
      const kept = await cache.match(key, {ignoreSearch: true});
      if (kept) return kept;
      throw offline;
    }
  })());
});
