// The game's service worker: after one visit the game starts from this cache, also with the
// network off. The page (index.html) hands over the list of files it was started from; they are
// kept in one cache, and files of older builds are dropped.
//  - The page itself: from the network when it answers within a few seconds (so a new build
//    starts at the next start), else from the cache. A running game never changes: everything
//    it needs was loaded when it started.
//  - Everything else: from the cache first (the build's large files carry their content's hash
//    in their name, so a cached copy is never stale), else from the network, then kept.
const CACHE = 'hexpile';
const PAGE_TIMEOUT_MS = 3000;

self.addEventListener('install', () => self.skipWaiting());
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

// Cache keys carry no query: ?level=3 is the same page.
function keyOf(url) {
  const u = new URL(url);
  let p = u.pathname;
  if (p.endsWith('/')) p += 'index.html';
  return u.origin + p;
}

async function keep(request, response) {
  if (!response || !response.ok || response.type !== 'basic') return;
  const cache = await caches.open(CACHE);
  await cache.put(keyOf(request.url), response);
}

async function page(request) {
  const cached = caches.open(CACHE).then((c) => c.match(keyOf(request.url)));
  const network = fetch(request).then((r) => {
    keep(request, r.clone());
    return r;
  });
  const timeout = new Promise((resolve) => setTimeout(resolve, PAGE_TIMEOUT_MS));
  try {
    const first = await Promise.race([network, timeout]);
    if (first) return first;
  } catch {}
  return (await cached) || network;
}

async function file(request) {
  const cache = await caches.open(CACHE);
  const hit = await cache.match(keyOf(request.url));
  if (hit) return hit;
  const r = await fetch(request);
  keep(request, r.clone());
  return r;
}

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  const navigation = req.mode === 'navigate' || keyOf(req.url).endsWith('/index.html');
  event.respondWith(navigation ? page(req) : file(req));
});

// {keep: [urls]} from the page: the files this build started from. Fetches those not cached yet
// (the first visit loaded them before this worker controlled the page) and drops the rest.
self.addEventListener('message', (event) => {
  const urls = event.data && Array.isArray(event.data.keep) ? event.data.keep : null;
  if (!urls) return;
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const wanted = new Set();
    for (const url of urls.slice(0, 64)) {
      if (typeof url !== 'string') continue;
      let key;
      try {
        key = keyOf(url);
      } catch {
        continue;
      }
      if (new URL(key).origin !== self.location.origin) continue;
      wanted.add(key);
      if (!(await cache.match(key))) {
        try {
          const r = await fetch(key, { cache: 'no-cache' });
          if (r.ok) await cache.put(key, r);
        } catch {}
      }
    }
    for (const req of await cache.keys()) if (!wanted.has(req.url)) await cache.delete(req);
    if (event.source) event.source.postMessage({ cached: [...wanted] });
  })());
});
