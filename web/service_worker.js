// The site's service worker: after one visit every file of the site comes
// from its cache, so the page and every program run with no network.  The
// build writes VERSION (a hash of the files) and FILES; a new version
// fetches the whole site into a new cache, takes over, and drops the old
// cache, so the next load runs the new site.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = `drills-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Revalidated, so files the page has just loaded are not sent twice.
    await cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('drills-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // Every page address (?program=...&args=...) is the one page.
    const scope = new URL(self.registration.scope).pathname;
    const path = new URL(request.url).pathname;
    const page = request.mode === 'navigate' && (path === scope || path === `${scope}index.html`);
    const hit = page
      ? await cache.match('./')
      : await cache.match(request, { ignoreSearch: true });
    return hit || fetch(request);
  })());
});
