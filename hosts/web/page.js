// The page around the game: storage, sizing, input, sound, visibility and scripted play.
//
// Address options:
//   ?script=NAME   play the script file NAME beside the page (as tidyhouse --script) on a fresh
//                  store, printing the trace (one JSON object per line) to the console
//   &fast          play the script as fast as the page can draw instead of in real time
//   ?trace         print the trace to the console in normal play too
//   ?seed=N        seed of the praise voices' random numbers
//   ?manual        frames are taken only through tidyhouse.frames(n) (for tests)
//
// From the page: tidyhouse.receive(json) hands the game one incoming host message.
"use strict";

(function () {
  const DESIGN_W = 1096, DESIGN_H = 640;
  const STORE_DIR = "/store";
  const STORE_FILE = STORE_DIR + "/store.json";
  const STORAGE_WAIT_MS = 4000;  // a browser that neither opens nor refuses storage
  const TOUCH = { began: 0, moved: 1, ended: 2, cancelled: 3 };

  const params = new URLSearchParams(location.search);
  const scriptName = params.get("script");
  const options = {
    trace: params.has("trace") || scriptName !== null,
    seed: parseInt(params.get("seed") || "0", 10) || 0,
    manual: params.has("manual"),
    fast: params.has("fast"),
  };

  // The game draws at the screen's pixel density, but at most 2: a phone at 3 draws 2.25 times the
  // pixels of 2 for a picture a child cannot tell apart, and a slow processor loses frames for it.
  // The game's window reads the density from devicePixelRatio, so the page caps what it reads.
  const MAX_DENSITY = 2;
  (function capDensity() {
    const own = Object.getOwnPropertyDescriptor(window, "devicePixelRatio") ||
      Object.getOwnPropertyDescriptor(Object.getPrototypeOf(window), "devicePixelRatio");
    if (!own || !own.get) return;
    Object.defineProperty(window, "devicePixelRatio", {
      configurable: true, get: () => Math.min(MAX_DENSITY, own.get.call(window) || 1),
    });
  })();

  const canvas = document.getElementById("canvas");
  const state = {
    started: false, ended: false, storage: "none", backKeys: 0, firstFrameAt: null,
    scriptStatus: null, scriptMessage: "", scriptDoneAt: null,
    saves: 0, saving: false,  // finished saves to IndexedDB, and whether one is under way
    shots: {}, view: { width: DESIGN_W, height: DESIGN_H },
    abilities: null,  // what the page told the game it acts on (null: everything, in a ?script= play)
  };

  // The page's interface, for a site's own code and for tests.
  window.tidyhouse = {
    state,
    receive(json) { if (state.started) Module.ccall("web_receive", null, ["string"], [String(json)]); },
    frames(n) { Module._web_frames(n); },
    flush() { return Module._web_flush(); },
    back() { backKey(); },
    setManual(on) { Module._web_set_manual(on ? 1 : 0); },
    // The frames taken so far and the work time (ms) of each since the last call.
    frameSamples() {
      const max = 1 << 16;
      const out = Module._malloc(max * 8);
      const n = Module._web_frame_samples(out, max);
      const ms = Array.from(Module.HEAPF64.subarray(out >> 3, (out >> 3) + n));
      Module._free(out);
      return { frames: Module._web_frames_taken(), ms };
    },
    // Where the game shows an image now, in page coordinates (null when it does not).
    locate(image) {
      const out = Module._malloc(8);
      const found = Module.ccall("web_locate", "number", ["string", "number"], [image, out]);
      const x = Module.HEAPF32[out >> 2], y = Module.HEAPF32[(out >> 2) + 1];
      Module._free(out);
      if (!found) return null;
      const r = canvas.getBoundingClientRect();
      return [r.left + x * r.width / state.view.width, r.top + y * r.height / state.view.height];
    },
  };

  let storageNoticeShown = false;
  function notice(text) {
    const n = document.getElementById("notice");
    n.textContent = text;
    n.hidden = false;
    setTimeout(() => { n.hidden = true; }, 8000);
  }
  function storageUnavailable(reason) {
    state.storage = "memory";
    console.warn("storage: unavailable (" + reason + "); progress will not be kept");
    if (!storageNoticeShown) {
      storageNoticeShown = true;
      notice("This browser does not let the game save, so progress will not be kept.");
    }
  }

  // ---- storage: the store file lives in IndexedDB, loaded before the game starts ----
  function mountStore() {
    FS.mkdir(STORE_DIR);
    if (scriptName !== null) {  // a script starts from a fresh store and leaves the player's alone
      state.storage = "memory";
      return;
    }
    let idb = null;
    try { idb = window.indexedDB; } catch (e) { idb = null; }
    if (!idb) {
      storageUnavailable("no IndexedDB");
      return;
    }
    FS.mount(IDBFS, {}, STORE_DIR);
    addRunDependency("store");
    let done = false;
    const finish = (err) => {
      if (done) return;
      done = true;
      if (err) storageUnavailable(String(err && err.message || err));
      else state.storage = "indexeddb";
      removeRunDependency("store");
    };
    setTimeout(() => finish("no answer from IndexedDB"), STORAGE_WAIT_MS);
    try { FS.syncfs(true, finish); } catch (e) { finish(e); }
  }

  let saveAgain = false;
  function save() {
    if (state.storage !== "indexeddb") return;
    if (state.saving) { saveAgain = true; return; }
    state.saving = true;
    FS.syncfs(false, (err) => {
      state.saving = false;
      if (err) console.error("storage: cannot save (" + (err.message || err) + ")");
      else ++state.saves;
      if (saveAgain) { saveAgain = false; save(); }
    });
  }

  // ---- sizing: the picture keeps its proportions, drawn at the device's pixel density ----
  let portrait = false;
  function layout() {
    const w = window.innerWidth, h = window.innerHeight;
    const scale = Math.min(w / DESIGN_W, h / DESIGN_H);
    const cw = Math.max(1, Math.floor(DESIGN_W * scale));
    const ch = Math.max(1, Math.floor(DESIGN_H * scale));
    canvas.style.width = cw + "px";
    canvas.style.height = ch + "px";
    state.view = { width: cw, height: ch };
    sizeBackdrop(w, h, cw, ch);
    if (state.started) Module._web_resize(cw, ch);
    const wasPortrait = portrait;
    portrait = h > w && window.matchMedia("(pointer: coarse)").matches;
    document.getElementById("turn").hidden = !portrait;
    if (portrait !== wasPortrait) updatePause();
  }

  // ---- the bars: a tiny picture behind the game's, over the whole window (page.css blurs and darkens
  // it): the game's picture in its place, and each of its edges stretched outwards over the bar
  // beside it, so that a room's wall and floor run on softly to the window's edge. It is made right
  // after a frame the game drew, while the canvas still holds that frame (a WebGL canvas keeps its
  // picture only until the browser shows it), and at most a few times a second; a resting screen
  // draws nothing and costs nothing.
  const BACKDROP_SIDE = 64;  // pixels of the backdrop's longer side
  const BACKDROP_EVERY_MS = 400;
  const BACKDROP_MARGIN = 40;  // CSS pixels the backdrop reaches past each side of the window (page.css)
  const backdrop = document.getElementById("backdrop");
  const backdropContext = backdrop.getContext("2d", { alpha: false });
  let backdropQueued = false, backdropAt = -Infinity;
  let backdropPicture = [0, 0, 1, 1];  // the picture's place in the backdrop's pixels
  function sizeBackdrop(w, h, cw, ch) {
    const ew = w + 2 * BACKDROP_MARGIN, eh = h + 2 * BACKDROP_MARGIN;
    const bw = ew >= eh ? BACKDROP_SIDE : Math.max(1, Math.round(BACKDROP_SIDE * ew / eh));
    const bh = ew >= eh ? Math.max(1, Math.round(BACKDROP_SIDE * eh / ew)) : BACKDROP_SIDE;
    backdropPicture = [((w - cw) / 2 + BACKDROP_MARGIN) * bw / ew, ((h - ch) / 2 + BACKDROP_MARGIN) * bh / eh,
      cw * bw / ew, ch * bh / eh];
    backdropAt = -Infinity;  // the next frame drawn makes it again
    if (backdrop.width === bw && backdrop.height === bh) return;
    backdrop.width = bw;
    backdrop.height = bh;
  }
  function copyBackdrop() {
    backdropQueued = false;
    backdropAt = performance.now();
    const g = backdropContext, bw = backdrop.width, bh = backdrop.height;
    const [x, y, pw, ph] = backdropPicture;
    const sw = canvas.width, sh = canvas.height;
    const edge = Math.max(1, Math.round(Math.min(sw, sh) / 100));  // the edge's thickness taken
    try {
      g.drawImage(canvas, 0, 0, bw, bh);  // the corners past the window's edge
      g.drawImage(canvas, x, y, pw, ph);
      g.drawImage(canvas, 0, 0, edge, sh, 0, y, x, ph);
      g.drawImage(canvas, sw - edge, 0, edge, sh, x + pw, y, bw - x - pw, ph);
      g.drawImage(canvas, 0, 0, sw, edge, x, 0, pw, y);
      g.drawImage(canvas, 0, sh - edge, sw, edge, x, y + ph, pw, bh - y - ph);
    } catch (e) { /* a canvas without a picture yet */ }
  }
  function gameDrew() {
    if (backdropQueued || performance.now() - backdropAt < BACKDROP_EVERY_MS) return;
    backdropQueued = true;
    queueMicrotask(copyBackdrop);  // once the frame's drawing is done, before the browser shows it
  }
  // The game's renderer draws through the context it asks the canvas for; its drawing calls say
  // that a frame is being drawn.
  (function watchDrawing() {
    const getContext = canvas.getContext;
    const watched = new WeakSet();
    canvas.getContext = function (...args) {
      const context = getContext.apply(this, args);
      if (context && !watched.has(context)) {
        watched.add(context);
        for (const name of ["drawArrays", "drawElements", "putImageData"]) {
          const draw = context[name];
          if (typeof draw !== "function") continue;
          context[name] = function (...drawArgs) {
            gameDrew();
            return draw.apply(this, drawArgs);
          };
        }
      }
      return context;
    };
  })();

  // The view's pixels of a point on the page: mouse and touch go through this one mapping.
  function toView(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    return [(clientX - r.left) * state.view.width / r.width, (clientY - r.top) * state.view.height / r.height];
  }

  // ---- pausing: a hidden page or a device held upright stops the game and its sound ----
  let paused = false;
  function updatePause() {
    if (!state.started) return;
    const want = document.hidden || portrait;
    if (want === paused) return;
    paused = want;
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (want) {
      Module._web_background();
      if (audio && audio.state === "running") audio.suspend();
      save();
    } else {
      Module._web_foreground();
      if (audio && audio.state === "suspended") audio.resume();
    }
  }

  function resumeSound() {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === "suspended" && !paused) audio.resume();
  }

  // ---- input: the first finger is the finger; the mouse when no finger is down ----
  let finger = null, mouseDown = false;
  function touch(phase, clientX, clientY) {
    if (!state.started) return;
    const [x, y] = toView(clientX, clientY);
    Module._web_touch(phase, x, y);
  }
  function setUpInput() {
    canvas.addEventListener("touchstart", (e) => {
      e.preventDefault();
      resumeSound();
      if (finger !== null || mouseDown) return;
      const t = e.changedTouches[0];
      finger = t.identifier;
      touch(TOUCH.began, t.clientX, t.clientY);
    }, { passive: false });
    const fingerEvent = (phase) => (e) => {
      e.preventDefault();
      for (const t of e.changedTouches) {
        if (t.identifier !== finger) continue;
        if (phase !== TOUCH.moved) finger = null;
        touch(phase, t.clientX, t.clientY);
      }
    };
    canvas.addEventListener("touchmove", fingerEvent(TOUCH.moved), { passive: false });
    canvas.addEventListener("touchend", fingerEvent(TOUCH.ended), { passive: false });
    canvas.addEventListener("touchcancel", fingerEvent(TOUCH.cancelled), { passive: false });

    canvas.addEventListener("mousedown", (e) => {
      resumeSound();
      if (e.button !== 0 || finger !== null || mouseDown) return;
      mouseDown = true;
      touch(TOUCH.began, e.clientX, e.clientY);
    });
    window.addEventListener("mousemove", (e) => { if (mouseDown) touch(TOUCH.moved, e.clientX, e.clientY); });
    window.addEventListener("mouseup", (e) => {
      if (e.button !== 0 || !mouseDown) return;
      mouseDown = false;
      touch(TOUCH.ended, e.clientX, e.clientY);
    });

    window.addEventListener("keydown", (e) => {
      const back = e.key === "Escape" || e.key === "GoBack" || e.key === "BrowserBack";
      if (ParentalGate.open()) {
        if (back) document.getElementById("gate-cancel").click();
        return;
      }
      if (back) {
        e.preventDefault();
        if (!e.repeat) backKey();
      }
    });
  }

  function backKey() {
    if (!state.started) return;
    if (window.ParentsCorner && ParentsCorner.dismiss()) return;  // the back key closes the corner first
    ++state.backKeys;
    Module._web_back_key();
  }

  // The browser's and Android's back gesture: the page keeps one history entry of its own above
  // the one it was opened with; going back to the lower one is the game's back key, and the
  // entry is put back so that the next back gesture does the same.
  function setUpHistory() {
    history.replaceState({ tidyhouse: "base" }, "");
    history.pushState({ tidyhouse: "game" }, "");
    window.addEventListener("popstate", (e) => {
      if (e.state && e.state.tidyhouse === "base") {
        history.pushState({ tidyhouse: "game" }, "");
        if (ParentalGate.open()) document.getElementById("gate-cancel").click();
        else backKey();
      }
    });
  }

  function setUpFullscreen() {
    const button = document.getElementById("fullscreen");
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request || document.fullscreenEnabled === false) {
      button.hidden = true;
      return;
    }
    button.addEventListener("click", () => {
      if (document.fullscreenElement || document.webkitFullscreenElement) {
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
        return;
      }
      Promise.resolve(request.call(root, { navigationUI: "hide" }))
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("landscape"))
        .catch(() => {});
    });
    document.addEventListener("fullscreenchange", () => {
      button.style.display = document.fullscreenElement ? "none" : "";
    });
  }

  function setUpVisibility() {
    document.addEventListener("visibilitychange", updatePause);
    window.addEventListener("pagehide", () => {
      if (!state.started) return;
      Module._web_flush();
      save();
    });
  }

  async function readScript() {
    if (!/^[\w.-]+$/.test(scriptName)) throw new Error("not a file name beside the page: " + scriptName);
    const r = await fetch(scriptName, { cache: "no-store" });
    if (!r.ok) throw new Error("cannot read the script " + scriptName + " (" + r.status + ")");
    return r.text();
  }

  async function readSiteConfig() {
    try {
      const r = await fetch("site.json", { cache: "no-cache" });
      if (r.ok) return await r.json();
    } catch (e) {
      console.warn("site.json: " + e.message);
    }
    return {};
  }

  // The links the page has addresses for, adverts where the site names their script, and a back key
  // unless the device is touch only: a tablet's browser has no Escape and may have no back gesture,
  // so the game shows its home button there. site.json's "backKey" (true or false) overrides that.
  function hostAbilities(config) {
    const touchOnly = window.matchMedia("(pointer: coarse)").matches && !window.matchMedia("(any-pointer: fine)").matches;
    return {
      links: TidyHouseHost.linkNames.filter((name) => TidyHouseHost.link(name) !== null),
      adverts: TidyHouseHost.advertsNamed,
      backKey: typeof config.backKey === "boolean" ? config.backKey : !touchOnly,
    };
  }

  async function start() {
    const siteConfig = await readSiteConfig();
    TidyHouseHost.configure(siteConfig, JSON.parse(Module.ccall("web_host_lists", "string", [], [])));
    let scriptText = null;
    if (scriptName !== null) {
      try {
        scriptText = await readScript();
      } catch (e) {
        console.error(e.message);
        state.scriptStatus = 2;
        state.scriptMessage = e.message;
        return;
      }
    }
    // What the page acts on; a script plays the game every host plays alike.
    state.abilities = scriptText === null ? hostAbilities(siteConfig) : null;
    const abilities = state.abilities ? JSON.stringify(state.abilities) : null;
    const ok = Module.ccall("web_start", "number",
      ["string", "number", "string", "number", "number", "number", "string"],
      [STORE_FILE, options.seed, scriptText, options.trace ? 1 : 0, options.manual ? 1 : 0, options.fast ? 1 : 0,
       abilities]);
    if (!ok) {
      console.error("tidyhouse: the game could not start");
      return;
    }
    state.started = true;
    // A start that waits for a pack (the rest screen's, on a day whose play time is used up) keeps
    // the loading picture up until the pack is in.
    startWaits = TidyHousePacks.state.asked.length > 0;
    document.getElementById("starting").hidden = !startWaits;
    layout();
    setUpInput();
    setUpHistory();
    updatePause();
    window.dispatchEvent(new Event("tidyhouse-started"));
  }

  // ---- the loading picture until the game starts, then a quiet note while a pack the game waits
  // for cannot come (the network is gone) ----
  // A script plays the game as the headless runtime does, with every file at hand from the start
  // (a screen waiting for a pack would shift every time after it): it starts once every pack is in.
  function waitForEveryPackInAScript() {
    if (scriptName === null) return;
    const allIn = (s) => s.order.length > 0 && s.order.every((n) => s.packs[n].status === "written");
    if (allIn(TidyHousePacks.state)) return;
    Module.addRunDependency("packs-all");
    let waiting = true;
    TidyHousePacks.onChange((s) => {
      if (!waiting || !allIn(s)) return;
      waiting = false;
      Module.removeRunDependency("packs-all");
    });
  }

  let startWaits = false;
  function showLoading(packs) {
    // Before the start any failure counts (the home screen waits); after it, one the game waits on.
    const note = document.getElementById("packs-note");
    const waiting = packs.offline && (!state.started || packs.asked.length > 0);
    note.hidden = !waiting;
    if (waiting) {
      note.textContent = state.started
        ? "For grown-ups: the next part of the game is still on its way; it opens as soon as the network is back."
        : "For grown-ups: the network is slow or gone; the game keeps trying and starts as soon as it can.";
    }
    if (state.started) {
      if (startWaits && packs.asked.length === 0) {
        startWaits = false;
        document.getElementById("starting").hidden = true;
      }
      return;
    }
    const done = TidyHousePacks.homeProgress();
    const percent = Math.floor(done * 100);
    const fill = document.getElementById("house-fill");
    fill.setAttribute("y", String(180 - 160 * done));
    fill.setAttribute("height", String(160 * done));
    document.getElementById("loading-percent").textContent = percent + " %";
    document.getElementById("starting").setAttribute("aria-valuenow", String(percent));
  }
  TidyHousePacks.onChange(showLoading);

  window.Module = {
    canvas,
    print: (line) => console.log(line),
    printErr: (line) => console.error(line),
    preRun: [mountStore, () => TidyHousePacks.attach(FS), waitForEveryPackInAScript],
    postRun: [start],
    instantiateWasm: (imports, done) => TidyHousePacks.instantiateWasm(imports, done),
    tidyhousePackReady: (name) => TidyHousePacks.ready(name),
    tidyhouseHostMessage: (json) => TidyHouseHost.handle(json),
    tidyhouseStoreWritten: save,
    tidyhouseShot: (name) => { state.shots[name.replace(/^.*\//, "").replace(/\.png$/, "")] = canvas.toDataURL("image/png"); },
    tidyhouseScriptDone: (status, message) => {
      state.scriptDoneAt = performance.now();
      state.scriptStatus = status;
      state.scriptMessage = message;
      console.log("script: finished with status " + status + (message ? ": " + message : ""));
    },
    tidyhouseEnded: () => {
      state.ended = true;
      save();
      const audio = Module.SDL2 && Module.SDL2.audioContext;
      if (audio) audio.suspend();  // the mixer would go on playing the music of a game that is over
      document.getElementById("ended").hidden = false;
    },
    tidyhouseFirstFrame: () => { state.firstFrameAt = performance.now(); },
  };

  document.getElementById("again").addEventListener("click", () => location.reload());
  window.addEventListener("resize", layout);
  layout();
  setUpFullscreen();
  setUpVisibility();
})();
