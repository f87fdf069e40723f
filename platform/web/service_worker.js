// The page's offline copy (written by cmake/WebPageFiles.cmake as sw.js): the page's files, kept
// whole in a cache named by the build and served from it, so that the game plays without the
// network after a first visit. A new build is a new worker: it keeps its own files whole before it
// takes over, then drops every older build's cache. The kept game and best scores are the page's
// storage, which this never touches.
"use strict";

var BUILD = "dropwheel-@DROPWHEEL_PAGE_BUILD@";
var FILES = [@DROPWHEEL_PAGE_FILES@];

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(BUILD).then(function (cache) {
    // Checked with the server, but taken from the browser's cache where the page just loaded them.
    return cache.addAll(FILES.map(function (name) { return new Request(name, { cache: "no-cache" }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf("dropwheel-") === 0 && name !== BUILD;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page's own files from the cache, whatever the query (a test build's "?clock="); the folder's
// own address is the page. Anything else goes to the network as usual.
self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET") return;
  var url = new URL(request.url);
  var scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || url.pathname.indexOf(scope.pathname) !== 0) return;
  var name = url.pathname.substring(scope.pathname.length) || "dropwheel.html";
  if (FILES.indexOf(name) < 0) return;
  event.respondWith(caches.open(BUILD).then(function (cache) {
    return cache.match(name).then(function (kept) {
      return kept || fetch(request);
    });
  }));
});
