// The page's side of playing offline: registers the service worker (sw.js) and makes the game's
// .wasm request name this page's build, as index.html's own scripts do, so that the
// worker hands every page the files of the build it started with.
// A page without a build number (a site not passed through version-site.js) registers nothing.
"use strict";

window.TidyHouseOffline = (function () {
  const meta = document.querySelector('meta[name="tidyhouse-build"]');
  const build = meta ? meta.content : null;
  const state = { build, worker: "none" };

  if (build && window.Module) {
    window.Module.locateFile = (file, prefix) => prefix + file + "?v=" + encodeURIComponent(build);
  }

  function register() {
    if (!build) return;
    if (!("serviceWorker" in navigator)) {
      state.worker = "unsupported";
      return;
    }
    navigator.serviceWorker.register("sw.js").then((registration) => {
      state.worker = "registered";
      const tell = () => {
        const w = navigator.serviceWorker.controller || registration.active;
        if (w) w.postMessage({ type: "build", build });
      };
      tell();
      navigator.serviceWorker.addEventListener("controllerchange", tell);
    }, (e) => {
      state.worker = "failed";
      console.warn("offline: the service worker could not be registered (" + e.message + "); the game needs the network");
    });
    // Ask the browser to keep the cached game and the saved progress when space runs short.
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  }

  // Once the game has started: the worker's first fill then revalidates the files the page has just
  // loaded instead of fetching them a second time beside the page on a slow network. The packs
  // are kept in the offline cache by packs.js as they come.
  if (window.tidyhouse && window.tidyhouse.state.started) register();
  else window.addEventListener("tidyhouse-started", register, { once: true });
  return { state };
})();
