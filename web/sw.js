// The page's service worker: it keeps one version of the page, the game and its data in
// a cache of that version's own, so the game opens and plays without the network.
//
// A new version is fetched whole into a new cache while the old one goes on serving; only
// when every file of it has arrived is it installed, and it takes over once no page of the
// game is open (the browser's own rule, kept: no skipWaiting), so one page never mixes two
// versions and a half-fetched version is never served. The build writes the cache name
// and the file list (web/make_site.py).

"use strict";

const CACHE = "@CACHE@";
const FILES = @FILES@;

self.addEventListener("install", (event) => {
  // All or nothing: addAll fails if any file fails, and the install with it; what it left
  // is dropped, so a failed version leaves no trace.
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" }))))
      .catch((error) => caches.delete(CACHE).then(() => Promise.reject(error))),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names.filter((name) => name.startsWith("carpool-") && name !== CACHE).map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      // The page whatever its query; the game's files by name.
      const key = request.mode === "navigate" ? "index.html" : request;
      const cached = await cache.match(key, { ignoreSearch: true });
      return cached ?? fetch(request);
    }),
  );
});
