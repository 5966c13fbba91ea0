// The site's service worker: keeps one build of the site in the browser so that the game starts
// and plays with the network off.
//
// version-site.js writes BUILD and FILES (every file of the build with its SHA-256) in here when
// the site is built, so a new build is a new worker. A worker caches its build whole, checking
// every file against its digest (a server half-way through an upload cannot mix two builds into
// one cache), and takes over at once. Each page asks for its own build's scripts and data
// ("?v=BUILD", see offline.js), so a page that started on the old build keeps getting the old
// files even after the new worker has taken over; an old build's cache is deleted once no page
// that may still need it is open. Progress lives in IndexedDB, which is never touched here.
"use strict";

const BUILD = "unversioned"; // written by version-site.js
const FILES = {}; // written by version-site.js

const PREFIX = "tidyhouse-";
const CACHE = PREFIX + BUILD;
// Same-origin files that are not part of the build (script files for ?script=): from the network
// when it answers, else the last copy seen.
const RUNTIME = PREFIX + "runtime";
const SCOPE = new URL(self.registration.scope);

// Pages this worker knows to run its own build: the ones it served, and the ones that said so.
const onThisBuild = new Set();

function key(name) { return new URL(name, SCOPE).href; }

// The site file a request names ("index.html" for the folder itself), or null outside the scope.
function siteFile(url) {
  if (url.origin !== SCOPE.origin || !url.pathname.startsWith(SCOPE.pathname)) return null;
  const name = decodeURIComponent(url.pathname.slice(SCOPE.pathname.length));
  return name === "" ? "index.html" : name;
}

async function sha256(buffer) {
  const bytes = new Uint8Array(await crypto.subtle.digest("SHA-256", buffer));
  return Array.from(bytes, (b) => b.toString(16).padStart(2, "0")).join("");
}

// One file of this build: revalidated first (cheap when the page has just loaded it), then fetched
// again past every cache if what came back is not this build's file. A network failure or a
// server error is tried again a few times, a little later each time; a file that is not this
// build's is not (the server has another build).
const RETRY_MS = [1000, 2000, 4000, 8000];
async function fetchVerified(name, digest) {
  for (let attempt = 0; ; ++attempt) {
    try {
      for (const mode of ["no-cache", "reload"]) {
        const response = await fetch(key(name), { cache: mode });
        if (!response.ok) throw new Error(name + ": " + response.status);
        const body = await response.arrayBuffer();
        if ((await sha256(body)) === digest) {
          return new Response(body, { status: 200, headers: { "Content-Type": response.headers.get("Content-Type") || "" } });
        }
      }
    } catch (e) {
      if (attempt >= RETRY_MS.length) throw e;
      await new Promise((r) => setTimeout(r, RETRY_MS[attempt]));
      continue;
    }
    const err = new Error(name + " on the server is not the file of build " + BUILD);
    err.otherBuild = true;
    throw err;
  }
}

// The resource packs are not fetched here: the page fetches them in the order it needs them and
// puts each in this build's cache as it arrives (packs.js), checked against its digest.
const isPack = (name) => name.startsWith("packs/");

// The build's files this cache does not hold yet.
async function missingFiles(cache, names) {
  const have = await Promise.all(names.map((n) => cache.match(key(n)).then((r) => !!r)));
  return names.filter((n, i) => !have[i]);
}

// Each file of the build that is not in its cache yet, put there as it comes: a failed install
// keeps what it fetched (and the packs the page put there) for the next try. A file of another
// build on the server drops the cache instead, unless the page has put packs in it: that build's
// worker will make its own.
async function cacheBuild() {
  const names = Object.keys(FILES).filter((n) => !isPack(n));
  if (names.length === 0) throw new Error("an unversioned worker caches nothing");
  const cache = await caches.open(CACHE);
  const results = await Promise.allSettled((await missingFiles(cache, names)).map(async (n) => {
    await cache.put(key(n), await fetchVerified(n, FILES[n]));
  }));
  const failure = results.find((r) => r.status === "rejected");
  if (!failure) return;
  if (results.some((r) => r.status === "rejected" && r.reason.otherBuild) &&
      !(await cache.keys()).some((r) => isPack(siteFile(new URL(r.url)) || ""))) {
    await caches.delete(CACHE);
  }
  throw failure.reason;
}

// Deletes the caches of older builds unless an open page may still be running one of them.
async function dropOldBuilds() {
  const windows = await self.clients.matchAll({ type: "window", includeUncontrolled: true });
  if (!windows.every((c) => onThisBuild.has(c.id))) return;
  for (const name of await caches.keys()) {
    if (name.startsWith(PREFIX) && name !== CACHE && name !== RUNTIME) await caches.delete(name);
  }
}

self.addEventListener("install", (event) => {
  event.waitUntil(cacheBuild().then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(dropOldBuilds());
});

// offline.js says which build its page runs once the page has loaded, and asks, once the page has
// every pack, whether this worker holds the build whole (the answer: the files it lacks).
self.addEventListener("message", (event) => {
  const data = event.data || {};
  if (data.type === "check" && event.ports[0]) {
    const port = event.ports[0];
    const answer = data.build !== BUILD ? Promise.resolve(["(another build)"])
      : caches.open(CACHE).then((cache) => missingFiles(cache, Object.keys(FILES)));
    event.waitUntil(answer.then((missing) => port.postMessage({ build: BUILD, missing })));
    return;
  }
  if (data.type !== "build" || !event.source) return;
  if (data.build === BUILD) onThisBuild.add(event.source.id);
  event.waitUntil(dropOldBuilds());
});

async function fromCache(cacheName, name, request) {
  // Resolves to nothing, without making the cache, when that build's cache is not there.
  const hit = await caches.match(key(name), { cacheName });
  return hit || fetch(request);
}

async function networkFirst(request) {
  try {
    const response = await fetch(request);
    if (response.ok && response.type === "basic") {
      const copy = response.clone();
      caches.open(RUNTIME).then((c) => c.put(request, copy)).catch(() => {});
    }
    return response;
  } catch (e) {
    const hit = await caches.match(request, { cacheName: RUNTIME });
    if (hit) return hit;
    throw e;
  }
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const name = siteFile(url);
  if (name === null || name === "sw.js") return;
  if (request.mode === "navigate") {
    if (name !== "index.html") return;
    if (event.resultingClientId) onThisBuild.add(event.resultingClientId);
    event.respondWith(fromCache(CACHE, name, request));
    return;
  }
  const pinned = url.searchParams.get("v");
  if (pinned) event.respondWith(fromCache(PREFIX + pinned, name, request));
  else if (Object.prototype.hasOwnProperty.call(FILES, name)) event.respondWith(fromCache(CACHE, name, request));
  else event.respondWith(networkFirst(request));
});
