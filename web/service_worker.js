// The page's service worker, for a class whose iPads open the page from a school's web server:
// once a page of the program has been visited, it opens with no network. Each page it serves is
// fetched afresh while the network answers, so a page replaced on the server is the one shown,
// and kept; when the network fails, the page kept is served.
"use strict";

const kKept = "kinji";

// The pages open as the worker starts are kept at once: the first visit was fetched before the
// worker was there to keep it.
self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const kept = await caches.open(kKept);
    const pages = await self.clients.matchAll({ type: "window", includeUncontrolled: true });
    const addresses = pages.map((page) => page.url.split("#")[0]);
    await kept.addAll([...new Set([...addresses, "kinji.webmanifest", "kinji.svg"])]);
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const kept = await caches.open(kKept);
    try {
      const response = await fetch(request);
      if (response.ok) await kept.put(request, response.clone());
      return response;
    } catch (failure) {
      const page = await kept.match(request, { ignoreSearch: true });
      if (page) return page;
      throw failure;
    }
  })());
});
