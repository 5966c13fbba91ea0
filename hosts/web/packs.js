// The game's resources, fetched in packs (packs.json, written by make-packs.js) in the order a child
// meets them: the home screen's first, then the screens before a room, the music, then the rooms. A
// pack the game asks for (a room just chosen) goes to the front; a room being fetched for nobody
// gives way to it, and what it had fetched is kept for later. Each pack is checked against its
// SHA-256, written into the game's file system when it is in, kept in the offline cache of the
// page's build, and fetched again a little later when the network fails. A fetch that gets no byte
// for a while is given up and tried again; one cut off part-way goes on from where it stopped.
// The game's code comes the same way, compiled while it downloads.
// The page starts the game once the home pack is in; until then it shows how far the game is
// (the code and the home pack) in the loading picture, and fetches no other pack.
"use strict";

window.TidyHousePacks = (function () {
  // Waits before the next try after 1, 2, 3... failures in a row; the last one repeats.
  const RETRY_MS = [1000, 2000, 4000, 8000];
  const retryWait = (failures) => RETRY_MS[Math.max(0, Math.min(failures, RETRY_MS.length) - 1)];
  // A fetch that gets no byte for this long is given up (a server or network that has stalled).
  const STALL_MS = 10000;
  const meta = document.querySelector('meta[name="tidyhouse-build"]');
  const build = meta ? meta.content : null;
  const pinned = (file) => file + (build ? "?v=" + encodeURIComponent(build) : "");

  // Per pack: "waiting", "fetching", "in" (bytes kept until the file system takes them) or
  // "written"; how many bytes have come; whether the game is waiting for it. failures: failed
  // tries in a row (of a pack or the code); retries: every try after a failure; home: the share
  // of the home screen shown so far (it never goes back).
  // gaveWay: the packs stopped for one asked for, in order; fetchingWhenAsked: per pack asked for,
  // the pack that was on the way at that moment (null: none).
  const state = { packs: {}, order: [], wasmBytes: 0, wasmLoaded: 0, failures: 0, retries: 0, asked: [], offline: false, home: 0,
    gaveWay: [], fetchingWhenAsked: {} };
  let fsReady = null;         // the game's FS once the runtime has one
  let list = null;            // packs.json
  let current = null;         // { name, controller }
  const queue = [];           // names still to fetch, nearest need first
  const bytes = {};           // name -> Uint8Array while not yet written
  const partial = {};         // name -> { data, at }: a pack cut off part-way, to go on with
  const listeners = [];
  // The packs after the home pack wait for the game's code, so as not to share the network with it.
  let codeIn;
  const codeArrived = new Promise((resolve) => { codeIn = resolve; });

  function changed() { for (const fn of listeners) fn(state); }

  function needsOf(name) { return (list && state.packs[name] && state.packs[name].needs) || []; }
  function written(name) { return state.packs[name] && state.packs[name].status === "written"; }

  // One more failure of the network or the server: the grown-ups' note may show; resolves after
  // the wait before the next try.
  function failed(what, e) {
    state.offline = true;
    ++state.failures;
    ++state.retries;
    const wait = retryWait(state.failures);
    console.warn("packs: " + what + ": " + (e && e.message || e) + "; trying again in " + wait / 1000 + " s");
    changed();
    return new Promise((r) => setTimeout(r, wait));
  }
  function succeeded() {
    if (state.failures === 0 && !state.offline) return;
    state.failures = 0;
    state.offline = false;
    changed();
  }

  // Whether a pack and every pack it needs are in the game's file system; a pack asked for and
  // not there moves to the front of the queue, with what it needs.
  function ready(name) {
    if (!list) return false;
    if (!state.packs[name]) return true;  // not a pack of this build: nothing to wait for
    const all = [...needsOf(name), name];
    if (all.every(written)) return true;
    if (!state.asked.includes(name)) {
      state.asked.push(name);
      state.fetchingWhenAsked[name] = current ? current.name : null;
      changed();
    }
    for (const n of all.slice().reverse()) {
      const i = queue.indexOf(n);
      if (i > 0) { queue.splice(i, 1); queue.unshift(n); }
    }
    // A pack fetched for nobody gives way (what it has is kept; it goes on later).
    if (current && !current.gaveWay && !all.includes(current.name) && !state.asked.includes(current.name)) {
      current.gaveWay = true;
      current.controller.abort();
      state.gaveWay.push(current.name);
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

  // The SHA-256 of data in hexadecimal: the browser's, or the bundled one where the page has none
  // (plain http), which also means that the page cannot keep the game for offline play.
  let saidPlainHttp = false;
  async function sha256(data) {
    if (window.crypto && crypto.subtle) {
      const d = new Uint8Array(await crypto.subtle.digest("SHA-256", data));
      return Array.from(d, (b) => b.toString(16).padStart(2, "0")).join("");
    }
    if (!saidPlainHttp) {
      saidPlainHttp = true;
      console.warn("packs: this page is not served over https, so the game cannot be kept for offline play");
    }
    if (!window.TidyHouseSha256) await bundledSha256();
    return TidyHouseSha256.hex(data);
  }
  let bundled = null;
  function bundledSha256() {
    bundled = bundled || new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = pinned("sha256.js");
      script.onload = resolve;
      script.onerror = () => { bundled = null; reject(new Error("sha256.js could not be loaded")); };
      document.head.appendChild(script);
    });
    return bundled;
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

  // A reader of url's bytes from byte `from` on: a range request, or the whole file with its first
  // bytes skipped where the server sends it whole. Each read gives up (aborting the fetch) after
  // STALL_MS without a byte. controller: the fetch's AbortController.
  async function openFrom(url, from, controller, options = {}) {
    let stalled = false;
    let timer = null;
    const arm = () => {
      clearTimeout(timer);
      timer = setTimeout(() => { stalled = true; controller.abort(); }, STALL_MS);
    };
    const stallError = (e) => {
      if (!stalled) return e;
      const err = new Error("no byte for " + STALL_MS / 1000 + " s");
      err.stalled = true;
      return err;
    };
    arm();
    let response;
    try {
      const headers = from > 0 ? { Range: "bytes=" + from + "-" } : {};
      response = await fetch(url, { signal: controller.signal, headers, ...options });
    } catch (e) {
      clearTimeout(timer);
      throw stallError(e);
    }
    if (!response.ok) {
      clearTimeout(timer);
      throw new Error(url.replace(/\?.*/, "") + ": " + response.status);
    }
    const reader = response.body.getReader();
    let skip = from > 0 && response.status !== 206 ? from : 0;
    return {
      async read() {
        for (;;) {
          arm();
          let r;
          try {
            r = await reader.read();
          } catch (e) {
            clearTimeout(timer);
            throw stallError(e);
          }
          if (r.done) { clearTimeout(timer); return r; }
          if (skip >= r.value.length) { skip -= r.value.length; continue; }
          const value = skip > 0 ? r.value.subarray(skip) : r.value;
          skip = 0;
          return { done: false, value };
        }
      },
    };
  }

  async function fetchPack(name) {
    const p = list.packs.find((x) => x.name === name);
    const s = state.packs[name];
    const controller = new AbortController();
    current = { name, controller };
    const part = partial[name] || { data: new Uint8Array(p.bytes), at: 0 };
    partial[name] = part;
    s.status = "fetching";
    s.loaded = part.at;
    changed();
    const reader = await openFrom(pinned(p.file), part.at, controller);
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (part.at + value.length > part.data.length) {
        delete partial[name];
        throw new Error(p.file + " is longer than its build says");
      }
      part.data.set(value, part.at);
      part.at += value.length;
      s.loaded = part.at;
      succeeded();
      changed();
    }
    if (part.at !== part.data.length) throw new Error(p.file + " came short");
    delete partial[name];
    const digest = await sha256(part.data);
    if (digest !== p.sha256) throw new Error(p.file + " is not this build's file");
    s.status = "in";
    bytes[name] = part.data;
    keep(p, part.data);
    writeOut(name);
  }

  async function run() {
    while (queue.length > 0) {
      const name = queue[0];
      if (name !== "home") await codeArrived;
      try {
        await fetchPack(name);
        queue.shift();
        succeeded();
      } catch (e) {
        const aborted = e && e.name === "AbortError";
        const s = state.packs[name];
        s.status = "waiting";
        s.loaded = partial[name] ? partial[name].at : 0;
        if (aborted) changed();
        else await failed(name, e);  // the network is gone or failing: again a little later
      } finally {
        current = null;
      }
    }
    changed();
  }

  async function readList() {
    for (;;) {
      try {
        const r = await fetch(pinned("packs.json"));
        if (!r.ok) throw new Error("packs.json: " + r.status);
        const j = await r.json();
        succeeded();
        return j;
      } catch (e) {
        await failed("packs.json", e);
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

  // The game's code as one stream of bytes that goes on across failures (each try picks up where
  // the last one stopped), counted for the loading picture.
  function codeStream(url) {
    let reader = null;
    let at = 0;
    return new ReadableStream({
      async pull(out) {
        for (;;) {
          try {
            if (!reader) reader = await openFrom(url, at, new AbortController(), { credentials: "same-origin" });
            const { done, value } = await reader.read();
            if (done) {
              out.close();
              codeIn();
              return;
            }
            at += value.length;
            state.wasmLoaded = Math.max(state.wasmLoaded, at);
            succeeded();
            changed();
            out.enqueue(value);
            return;
          } catch (e) {
            reader = null;
            await failed("tidyhouse.wasm", e);
          }
        }
      },
    });
  }

  // The game's code, compiled while it downloads where the browser can, instantiated as
  // emscripten would.
  function instantiateWasm(imports, done) {
    const url = Module.locateFile ? Module.locateFile("tidyhouse.wasm", "") : "tidyhouse.wasm";
    (async () => {
      const response = new Response(codeStream(url), { headers: { "Content-Type": "application/wasm" } });
      const result = WebAssembly.instantiateStreaming
        ? await WebAssembly.instantiateStreaming(response, imports)
        : await WebAssembly.instantiate(await response.arrayBuffer(), imports);
      done(result.instance, result.module);
    })().catch((e) => {
      codeIn();
      console.error("tidyhouse: the game's code could not be loaded (" + e.message + ")");
    });
    return {};
  }

  // How far the page is towards the home screen, 0..1: the game's code and the home pack. It
  // never goes back, even when a pack must be fetched again from its start.
  function homeProgress() {
    const home = state.packs.home;
    if (!home || !state.wasmBytes) return state.home;
    const loaded = Math.min(state.wasmLoaded, state.wasmBytes) + (written("home") || home.status === "in" ? home.bytes : home.loaded);
    state.home = Math.max(state.home, Math.min(1, loaded / (state.wasmBytes + home.bytes)));
    return state.home;
  }

  return {
    state, ready, attach, instantiateWasm, homeProgress, retryWait,
    onChange(fn) { listeners.push(fn); },
    // Every pack of the build is in the game's file system and, where the browser keeps one, in
    // the offline cache.
    complete() { return list !== null && state.order.every((n) => written(n) && state.packs[n].kept); },
  };
})();
