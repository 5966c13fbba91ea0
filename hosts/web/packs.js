// The game's resources, fetched in packs (packs.json, written by make-packs.js) in the order a child
// meets them: the home screen's first, then the screens before a room, the music, then the rooms. A
// pack the game asks for (a room just chosen) goes to the front; a room being fetched for nobody
// gives way to it. Each pack is written into the game's file system when it is in, kept in the
// offline cache of the page's build, and fetched again a little later when the network fails.
// The page starts the game once the home pack is in; until then it shows how far the game is
// (the code and the home pack) in the loading picture, and fetches no other pack.
"use strict";

window.TidyHousePacks = (function () {
  const RETRY_MS = [1000, 2000, 4000, 8000];
  const meta = document.querySelector('meta[name="tidyhouse-build"]');
  const build = meta ? meta.content : null;
  const pinned = (file) => file + (build ? "?v=" + encodeURIComponent(build) : "");

  // Per pack: "waiting", "fetching", "in" (bytes kept until the file system takes them) or
  // "written"; how many bytes have come; whether the game is waiting for it.
  const state = { packs: {}, order: [], wasmBytes: 0, wasmLoaded: 0, failures: 0, asked: [], offline: false };
  let fsReady = null;         // the game's FS once the runtime has one
  let list = null;            // packs.json
  let current = null;         // { name, controller }
  const queue = [];           // names still to fetch, nearest need first
  const bytes = {};           // name -> Uint8Array while not yet written
  const listeners = [];
  // The packs after the home pack wait for the game's code, so as not to share the network with it.
  let codeIn;
  const codeArrived = new Promise((resolve) => { codeIn = resolve; });

  function changed() { for (const fn of listeners) fn(state); }

  function needsOf(name) { return (list && state.packs[name] && state.packs[name].needs) || []; }
  function written(name) { return state.packs[name] && state.packs[name].status === "written"; }

  // Whether a pack and every pack it needs are in the game's file system; a pack asked for and
  // not there moves to the front of the queue, with what it needs.
  function ready(name) {
    if (!list) return false;
    if (!state.packs[name]) return true;  // not a pack of this build: nothing to wait for
    const all = [...needsOf(name), name];
    if (all.every(written)) return true;
    if (!state.asked.includes(name)) {
      state.asked.push(name);
      changed();
    }
    for (const n of all.slice().reverse()) {
      const i = queue.indexOf(n);
      if (i > 0) { queue.splice(i, 1); queue.unshift(n); }
    }
    // A pack fetched for nobody gives way (it is fetched again later).
    if (current && !all.includes(current.name) && !state.asked.includes(current.name)) {
      current.controller.abort();
    }
    return false;
  }

  function writeOut(name) {
    if (!fsReady || !bytes[name]) return;
    const p = list.packs.find((x) => x.name === name);
    const data = bytes[name];
    for (const [file, offset, length] of p.files) {
      const dir = file.includes("/") ? "/resources/" + file.slice(0, file.lastIndexOf("/")) : null;
      if (dir) fsReady.mkdirTree(dir);
      fsReady.writeFile("/resources/" + file, data.subarray(offset, offset + length));
    }
    delete bytes[name];
    state.packs[name].status = "written";
    state.packs[name].writtenAt = performance.now();
    state.asked = state.asked.filter((n) => ![...needsOf(n), n].every(written));
    if (name === "home" && window.Module && Module.removeRunDependency) Module.removeRunDependency("pack-home");
    if (name === "music" && window.Module && Module._web_replay_music && window.tidyhouse && tidyhouse.state.started) {
      Module._web_replay_music();
    }
    changed();
  }

  async function sha256(data) {
    if (!(window.crypto && crypto.subtle)) return null;
    const d = new Uint8Array(await crypto.subtle.digest("SHA-256", data));
    return Array.from(d, (b) => b.toString(16).padStart(2, "0")).join("");
  }

  // Keeps the pack in the offline cache of this page's build, where the service worker looks.
  async function keep(p, data) {
    const s = state.packs[p.name];
    if (build && window.caches) {
      try {
        const cache = await caches.open("tidyhouse-" + build);
        await cache.put(new URL(p.file, location.href).href,
          new Response(data, { headers: { "Content-Type": "application/octet-stream" } }));
      } catch (e) { /* no cache (private mode, quota): the pack is still played */ }
    }
    s.kept = true;
    changed();
  }

  async function fetchPack(name) {
    const p = list.packs.find((x) => x.name === name);
    const s = state.packs[name];
    const controller = new AbortController();
    current = { name, controller };
    s.status = "fetching";
    s.loaded = 0;
    changed();
    const response = await fetch(pinned(p.file), { signal: controller.signal });
    if (!response.ok) throw new Error(p.file + ": " + response.status);
    const data = new Uint8Array(p.bytes);
    let at = 0;
    const reader = response.body.getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (at + value.length > data.length) throw new Error(p.file + " is longer than its build says");
      data.set(value, at);
      at += value.length;
      s.loaded = at;
      changed();
    }
    if (at !== data.length) throw new Error(p.file + " came short");
    const digest = await sha256(data);
    if (digest !== null && digest !== p.sha256) throw new Error(p.file + " is not this build's file");
    s.status = "in";
    bytes[name] = data;
    keep(p, data);
    writeOut(name);
  }

  async function run() {
    while (queue.length > 0) {
      const name = queue[0];
      if (name !== "home") await codeArrived;
      try {
        await fetchPack(name);
        queue.shift();
        state.failures = 0;
        state.offline = false;
      } catch (e) {
        const aborted = e && e.name === "AbortError";
        state.packs[name].status = "waiting";
        state.packs[name].loaded = 0;
        if (!aborted) {
          // The network is gone or failing: try again a little later, quietly.
          state.offline = true;
          const wait = RETRY_MS[Math.min(state.failures, RETRY_MS.length - 1)];
          ++state.failures;
          console.warn("packs: " + (e && e.message || e) + "; trying again in " + wait / 1000 + " s");
          changed();
          await new Promise((r) => setTimeout(r, wait));
        }
      } finally {
        current = null;
      }
    }
    changed();
  }

  async function readList() {
    for (let attempt = 0; ; ++attempt) {
      try {
        const r = await fetch(pinned("packs.json"));
        if (r.ok) return await r.json();
        throw new Error("packs.json: " + r.status);
      } catch (e) {
        state.offline = true;
        changed();
        await new Promise((res) => setTimeout(res, RETRY_MS[Math.min(attempt, RETRY_MS.length - 1)]));
      }
    }
  }

  const listed = readList().then((j) => {
    list = j;
    state.wasmBytes = j.wasmBytes || 0;
    for (const p of j.packs) {
      state.packs[p.name] = { status: "waiting", loaded: 0, bytes: p.bytes, needs: p.needs };
      state.order.push(p.name);
      queue.push(p.name);
    }
    changed();
    run();
  });

  // The runtime's file system is there (a preRun step): the packs in so far go into it, and the
  // game waits for the home pack.
  function attach(FS) {
    FS.mkdirTree("/resources");
    fsReady = FS;
    if (!written("home")) Module.addRunDependency("pack-home");
    listed.then(() => { for (const name of Object.keys(bytes)) writeOut(name); });
  }

  // The game's code with a count of its bytes (for the loading picture), instantiated as
  // emscripten would.
  function instantiateWasm(imports, done) {
    const url = Module.locateFile ? Module.locateFile("tidyhouse.wasm", "") : "tidyhouse.wasm";
    (async () => {
      const response = await fetch(url, { credentials: "same-origin" });
      if (!response.ok) throw new Error("tidyhouse.wasm: " + response.status);
      const chunks = [];
      const reader = response.body.getReader();
      for (;;) {
        const { done: end, value } = await reader.read();
        if (end) break;
        chunks.push(value);
        state.wasmLoaded += value.length;
        changed();
      }
      codeIn();
      const result = await WebAssembly.instantiate(await new Blob(chunks).arrayBuffer(), imports);
      done(result.instance, result.module);
    })().catch((e) => {
      codeIn();
      console.error("tidyhouse: the game's code could not be loaded (" + e.message + ")");
    });
    return {};
  }

  // How far the page is towards the home screen, 0..1: the game's code and the home pack.
  function homeProgress() {
    const home = state.packs.home;
    if (!home || !state.wasmBytes) return 0;
    const loaded = Math.min(state.wasmLoaded, state.wasmBytes) + (written("home") || home.status === "in" ? home.bytes : home.loaded);
    return Math.min(1, loaded / (state.wasmBytes + home.bytes));
  }

  return {
    state, ready, attach, instantiateWasm, homeProgress,
    onChange(fn) { listeners.push(fn); },
    // Every pack of the build is in the game's file system and, where the browser keeps one, in
    // the offline cache.
    complete() { return list !== null && state.order.every((n) => written(n) && state.packs[n].kept); },
  };
})();
