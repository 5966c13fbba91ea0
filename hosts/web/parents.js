// The grown-ups' corner: a small button beside the game opens, after the grown-ups' gate, a panel
// with the music and sound volumes, vibration, the links the game may open, and resetting progress.
// The game's own screen has no way in: its taps go to the game, and the panel covers the game
// while it is open.
//
// The volumes and the reset go through the game (web_store_set_float, web_store_clear), which
// writes the store file at once; writing the file from here would be undone by the game's next
// write. Vibration and the links are the page's own settings, kept in localStorage under
// "tidyhouse.parents" (a reset of progress leaves them).
"use strict";

window.ParentsCorner = (function () {
  const SETTINGS_KEY = "tidyhouse.parents";
  // The home screen's defaults for keys that were never stored.
  const VOLUMES = [
    { key: "musicVolume", label: "Music", fallback: 0.2 },
    { key: "soundsVolume", label: "Sounds", fallback: 5.0 },
  ];
  const LINK_LABELS = {
    rateUs: "Rate the game", moreGames: "More games", showAppLink: "The game's page",
    OpenIcon1: "Suggested game 1", OpenIcon2: "Suggested game 2", OpenIcon3: "Suggested game 3",
    OpenIcon4: "Suggested game 4", OpenFB: "Facebook", OpenGPlus: "Google+", OpenTwitter: "Twitter",
  };

  let settings = { vibration: true, links: {} };
  let panel = null, button = null, opening = false;

  function readSettings() {
    try {
      const saved = JSON.parse(localStorage.getItem(SETTINGS_KEY) || "{}");
      if (typeof saved.vibration === "boolean") settings.vibration = saved.vibration;
      if (saved.links && typeof saved.links === "object") {
        for (const [name, on] of Object.entries(saved.links)) if (typeof on === "boolean") settings.links[name] = on;
      }
    } catch (e) { /* no storage or nothing readable: the defaults */ }
  }
  function writeSettings() {
    try { localStorage.setItem(SETTINGS_KEY, JSON.stringify(settings)); } catch (e) { /* kept for this visit */ }
  }

  function el(tag, attrs = {}, ...children) {
    const e = document.createElement(tag);
    for (const [k, v] of Object.entries(attrs)) {
      if (k === "text") e.textContent = v;
      else e.setAttribute(k, v);
    }
    for (const c of children) e.appendChild(c);
    return e;
  }

  const game = () => window.tidyhouse && window.tidyhouse.state.started;
  const clamp01 = (v) => Math.min(1, Math.max(0, v));

  function volumeRow(v) {
    const input = el("input", { type: "range", min: "0", max: "100", step: "5", id: "parents-" + v.key, "aria-label": v.label });
    input.addEventListener("input", () => {
      Module.ccall("web_store_set_float", "number", ["string", "number"], [v.key, Number(input.value) / 100]);
    });
    return el("label", { class: "parents-row" }, el("span", { text: v.label }), input);
  }

  function build() {
    const vibration = el("input", { type: "checkbox", id: "parents-vibration" });
    vibration.addEventListener("change", () => { settings.vibration = vibration.checked; writeSettings(); });
    const links = el("div", { id: "parents-links" });
    const confirmBox = el("div", { id: "parents-confirm", class: "parents-confirm", hidden: "" },
      el("p", { text: "Remove all coins, unlocked items and every room's progress? The game starts again from the beginning." }),
      el("div", { class: "parents-buttons" },
        el("button", { type: "button", id: "parents-reset-keep", text: "Keep progress" }),
        el("button", { type: "button", id: "parents-reset-confirm", class: "danger", text: "Reset" })));
    panel = el("div", { id: "parents", class: "cover", hidden: "", role: "dialog", "aria-label": "Grown-ups' corner" },
      el("div", { class: "parents-box" },
        el("p", { class: "parents-title", text: "Grown-ups' corner" }),
        ...VOLUMES.map(volumeRow),
        el("label", { class: "parents-row" }, el("span", { text: "Vibration" }), vibration),
        el("p", { class: "parents-heading", text: "Links the game may open (each still asks a grown-up first)" }),
        links,
        el("div", { class: "parents-buttons" },
          el("button", { type: "button", id: "parents-reset", text: "Reset progress\u2026" }),
          el("button", { type: "button", id: "parents-close", class: "primary", text: "Done" })),
        confirmBox));
    // Touches on the panel must not reach the game below it.
    for (const type of ["touchstart", "touchmove", "touchend", "mousedown"])
      panel.addEventListener(type, (e) => e.stopPropagation());
    panel.querySelector("#parents-close").addEventListener("click", close);
    panel.querySelector("#parents-reset").addEventListener("click", () => { confirmBox.hidden = false; });
    panel.querySelector("#parents-reset-keep").addEventListener("click", () => { confirmBox.hidden = true; });
    panel.querySelector("#parents-reset-confirm").addEventListener("click", resetProgress);
    document.body.appendChild(panel);

    button = el("button", { type: "button", id: "parents-button", "aria-label": "Grown-ups", title: "Grown-ups", hidden: "" });
    button.innerHTML = '<svg viewBox="0 0 24 24" width="26" height="26"><circle cx="12" cy="8" r="3.2"/>' +
      '<path d="M5.5 20c0-3.9 2.9-6.4 6.5-6.4s6.5 2.5 6.5 6.4"/></svg>';
    button.addEventListener("click", ask);
    document.body.appendChild(button);
  }

  // Shows the panel with the values as they are now.
  function fill() {
    for (const v of VOLUMES) {
      const stored = Module.ccall("web_store_get_float", "number", ["string", "number"], [v.key, v.fallback]);
      panel.querySelector("#parents-" + v.key).value = String(Math.round(clamp01(stored) * 100));
    }
    panel.querySelector("#parents-vibration").checked = settings.vibration;
    const links = panel.querySelector("#parents-links");
    links.textContent = "";
    for (const name of TidyHouseHost.linkNames) {
      const url = TidyHouseHost.link(name);
      if (!url) continue;
      const box = el("input", { type: "checkbox", id: "parents-link-" + name });
      box.checked = settings.links[name] !== false;
      box.addEventListener("change", () => { settings.links[name] = box.checked; writeSettings(); });
      links.appendChild(el("label", { class: "parents-row", title: url }, el("span", { text: LINK_LABELS[name] || name }), box));
    }
    if (!links.firstChild) links.appendChild(el("p", { class: "parents-note", text: "This site has no links set up." }));
    panel.querySelector("#parents-confirm").hidden = true;
  }

  function ask() {
    if (!game() || opening || isOpen()) return;
    opening = true;
    ParentalGate.ask().then((passed) => {
      opening = false;
      if (!passed) return;
      fill();
      panel.hidden = false;
    });
  }

  function isOpen() { return panel !== null && !panel.hidden; }
  function close() { if (panel) panel.hidden = true; }

  // The store is cleared through the game, which has the page save it to browser storage; once
  // that save is done the page starts the game again, so that no screen keeps coins or progress it
  // read before.
  const SAVE_WAIT_MS = 5000;
  function resetProgress() {
    Module._web_background();  // no frame may write a value between the clearing and the reload
    if (!Module._web_store_clear()) console.error("parents: progress could not be cleared");
    const since = performance.now();
    (function reloadWhenSaved() {
      if (!window.tidyhouse.state.saving || performance.now() - since > SAVE_WAIT_MS) location.reload();
      else setTimeout(reloadWhenSaved, 20);
    })();
  }

  function setUp() {
    readSettings();
    build();
    TidyHouseHost.setPolicy({
      vibrate: () => settings.vibration,
      linkAllowed: (name) => settings.links[name] !== false,
    });
    // Scripted play runs on a store of its own; there is nothing for grown-ups to set.
    const scripted = new URLSearchParams(location.search).has("script");
    window.addEventListener("tidyhouse-started", () => { if (!scripted) button.hidden = false; });
  }

  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", setUp);
  else setUp();

  return {
    isOpen,
    // Closes the corner if it is open (the back key and Escape); true when it was.
    dismiss() {
      if (!isOpen()) return false;
      close();
      return true;
    },
  };
})();
