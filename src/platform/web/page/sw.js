// Keeps every file of the game, so that once the page has loaded it plays
// again without a network. A new build has a new cache name and new names
// for the game's own files, which change with their contents.
var CACHE = 'trickrooms-@VERSION@';
var FILES = ['@FILES@'];

// A file whose name changes with its contents may come from the browser's
// cache; one whose name stays (the page, its manifest, the icons) is asked
// of the server again, so a proxy's or the browser's old copy of it never
// ends up in a new build's cache.
var named = /\.[0-9a-f]{12}\.[a-z]+$/;

self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(CACHE).then(function (c) {
    return c.addAll(FILES.map(function (f) { return new Request(f, { cache: named.test(f) ? 'default' : 'no-cache' }); }));
  }).then(function () {
    return self.skipWaiting();
  }));
});

// The build before this one is kept too: a page that started on it may
// still be fetching its files (the sounds come after the first frame). Any
// older one goes.
self.addEventListener('activate', function (e) {
  e.waitUntil(caches.keys().then(function (keys) {
    var old = keys.filter(function (k) { return k.indexOf('trickrooms-') === 0 && k !== CACHE; });
    return Promise.all(old.slice(0, -1).map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

// The cache first: these files only change with a new build, which comes
// with a new worker. This build's cache is asked before the one kept from
// the last; anything else goes to the network as usual.
self.addEventListener('fetch', function (e) {
  if (e.request.method !== 'GET') return;
  e.respondWith(caches.open(CACHE).then(function (c) {
    return c.match(e.request, { ignoreSearch: true });
  }).then(function (hit) {
    return hit || caches.match(e.request, { ignoreSearch: true });
  }).then(function (hit) {
    return hit || fetch(e.request);
  }));
});
