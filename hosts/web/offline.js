// The page's side of playing offline: registers the service worker (sw.js) and makes the game's
// .wasm request name this page's build, as index.html's own scripts do, so that the
// worker hands every page the files of the build it started with.
// A worker whose install fails (the network went away) is registered again a little later. Once
// every pack is in, the page asks the active worker whether it holds the build whole: state.copy
// is "whole" only then ("partial" when files are missing, "none" while there is no worker).
// A page without a build number (a site not passed through version-site.js) registers nothing.
"use strict";

window.TidyHouseOffline = (function () {
  const meta = document.querySelector('meta[name="tidyhouse-build"]');
  const build = meta ? meta.content : null;
  const state = { build, worker: "none", registrations: 0, copy: "none", missing: [] };
  const AGAIN_MS = [10000, 30000, 60000];

  if (build && window.Module) {
    window.Module.locateFile = (file, prefix) => prefix + file + "?v=" + encodeURIComponent(build);
  }

  // Asks the active worker what of this build it lacks, once the page has all the packs.
  let checking = false;
  function check() {
    if (checking || state.copy === "whole" || !window.TidyHousePacks || !TidyHousePacks.complete()) return;
    checking = true;
    navigator.serviceWorker.ready.then((registration) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (event) => {
        checking = false;
        const missing = (event.data && event.data.missing) || [];
        state.missing = missing;
        state.copy = missing.length === 0 ? "whole" : "partial";
        if (missing.length > 0) console.warn("offline: the game cannot be played offline yet; missing " + missing.join(", "));
        else console.log("offline: the game can be played offline");
      };
      registration.active.postMessage({ type: "check", build }, [channel.port2]);
    });
  }

  function register() {
    if (!build) return;
    if (!("serviceWorker" in navigator)) {
      state.worker = "unsupported";
      return;
    }
    ++state.registrations;
    navigator.serviceWorker.register("sw.js").then((registration) => {
      // With another build's worker active, registering again would not install this one: it is
      // updated instead.
      const again = () => setTimeout(() => {
        ++state.registrations;
        (registration.active ? registration.update() : navigator.serviceWorker.register("sw.js")).catch(() => again());
      }, AGAIN_MS[Math.min(state.registrations, AGAIN_MS.length) - 1]);
      state.worker = "registered";
      const tell = () => {
        const w = navigator.serviceWorker.controller || registration.active;
        if (w) w.postMessage({ type: "build", build });
      };
      tell();
      navigator.serviceWorker.addEventListener("controllerchange", tell);
      // An install that fails leaves no worker of this build: try again later.
      const watch = (w) => {
        if (!w) return;
        w.addEventListener("statechange", () => {
          if (w.state === "activated") check();
          if (w.state === "redundant" && !(registration.active && registration.active.state === "activated")) {
            state.worker = "failed";
            console.warn("offline: the offline copy could not be made; trying again");
            again();
          }
        });
      };
      watch(registration.installing || registration.waiting);
      registration.addEventListener("updatefound", () => watch(registration.installing));
      if (registration.active) check();
    }, (e) => {
      state.worker = "failed";
      console.warn("offline: the service worker could not be registered (" + e.message + "); trying again");
      setTimeout(register, AGAIN_MS[Math.min(state.registrations, AGAIN_MS.length) - 1]);
    });
    // Ask the browser to keep the cached game and the saved progress when space runs short.
    if (state.registrations === 1 && navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  }
  if (build && window.TidyHousePacks) TidyHousePacks.onChange(() => { if (state.worker === "registered") check(); });

  // Once the game has started: the worker's first fill then revalidates the files the page has just
  // loaded instead of fetching them a second time beside the page on a slow network. The packs
  // are kept in the offline cache by packs.js as they come.
  if (window.tidyhouse && window.tidyhouse.state.started) register();
  else window.addEventListener("tidyhouse-started", register, { once: true });
  return { state };
})();
