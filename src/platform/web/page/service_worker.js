// The page's service worker: keeps every file of one build of the game, so that
// after one visit the game starts with no network at all. The build writes
// its version (a hash of all its files) and their names in place of the two
// marks below. The page itself is asked of the network first, so that a new
// build is the one loaded on the next visit; its files then come from the
// network once, this worker's successor keeps them, and the old build's files
// are dropped when the successor takes over.
'use strict';

var VERSION = '@VERSION@';
var FILES = '@FILES@';
var PREFIX = 'tightspot-';
var CACHE = PREFIX + VERSION;
// How long the page waits for the network before it starts from what it keeps.
var NETWORK_WAIT_MS = 4000;

self.addEventListener('install', function (event) {
  // The files were just downloaded by the page: the browser's own cache gives
  // them again (their names change with their content, so they are kept).
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES);
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf(PREFIX) === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

function fromNetworkFirst(request) {
  return new Promise(function (resolve) {
    var settled = false;
    function fallBack() {
      if (settled) return;
      settled = true;
      resolve(caches.open(CACHE).then(function (cache) {
        return cache.match('index.html');
      }).then(function (kept) {
        return kept || fetch(request);
      }));
    }
    var timer = setTimeout(fallBack, NETWORK_WAIT_MS);
    fetch(request).then(function (response) {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      resolve(response);
    }, fallBack);
  });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  var scope = new URL(self.registration.scope);
  var path = url.pathname.slice(scope.pathname.length);
  if (request.mode === 'navigate' || path === '' || path === 'index.html') {
    event.respondWith(fromNetworkFirst(request));
    return;
  }
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true });
  }).then(function (kept) {
    return kept || fetch(request);
  }));
});
