// The grown-ups' corner is the game's own (its question, the volumes, the daily play-time limit,
// starting afresh): the small button at the top left opens it through the game
// (web_open_grownups), as holding the home screen's top-left corner does, so every host has the
// same corner behind the same question.
//
// What only the page does stays in the page: vibration and which of site.json's links the game may
// open, kept in localStorage under "tidyhouse.parents" (starting afresh in the game leaves them).
// Their card is offered only while the game's corner is open past its question: the game says
// "grownupsOpened" once the question is passed and "grownupsClosed" when the corner closes.
"use strict";

window.ParentsCorner = (function () {
  const SETTINGS_KEY = "tidyhouse.parents";

  let settings = { vibration: true, links: {} };
  let panel = null, button = null, pageButton = null;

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

  function build() {
    const vibration = el("input", { type: "checkbox", id: "parents-vibration" });
    vibration.addEventListener("change", () => { settings.vibration = vibration.checked; writeSettings(); });
    panel = el("div", { id: "parents", class: "cover", hidden: "", role: "dialog", "aria-label": "This browser's settings" },
      el("div", { class: "parents-box" },
        el("p", { class: "parents-title", text: "This browser" }),
        el("label", { class: "parents-row" }, el("span", { text: "Vibration" }), vibration),
        el("p", { class: "parents-heading", text: "Links the game may open (each still asks a grown-up first)" }),
        el("div", { id: "parents-links" }),
        el("div", { class: "parents-buttons" },
          el("button", { type: "button", id: "parents-close", class: "primary", text: "Done" }))));
    // Touches on the card must not reach the game below it.
    for (const type of ["touchstart", "touchmove", "touchend", "mousedown"])
      panel.addEventListener(type, (e) => e.stopPropagation());
    panel.querySelector("#parents-close").addEventListener("click", close);
    document.body.appendChild(panel);

    button = el("button", { type: "button", id: "parents-button", "aria-label": "Grown-ups", title: "Grown-ups", hidden: "" });
    button.innerHTML = '<svg viewBox="0 0 24 24" width="26" height="26"><circle cx="12" cy="8" r="3.2"/>' +
      '<path d="M5.5 20c0-3.9 2.9-6.4 6.5-6.4s6.5 2.5 6.5 6.4"/></svg><span>Grown-ups</span>';
    button.addEventListener("click", openGameCorner);
    document.body.appendChild(button);

    pageButton = el("button", { type: "button", id: "parents-page", hidden: "", text: "This browser\u2026" });
    pageButton.addEventListener("click", () => { fill(); panel.hidden = false; });
    document.body.appendChild(pageButton);
  }

  // Shows the card with the values as they are now.
  function fill() {
    panel.querySelector("#parents-vibration").checked = settings.vibration;
    const links = panel.querySelector("#parents-links");
    links.textContent = "";
    for (const name of TidyHouseHost.linkNames) {
      const url = TidyHouseHost.link(name);
      if (!url) continue;
      const box = el("input", { type: "checkbox", id: "parents-link-" + name });
      box.checked = settings.links[name] !== false;
      box.addEventListener("change", () => { settings.links[name] = box.checked; writeSettings(); });
      links.appendChild(el("label", { class: "parents-row", title: url }, el("span", { text: TidyHouseHost.linkLabel(name) }), box));
    }
    if (!links.firstChild) links.appendChild(el("p", { class: "parents-note", text: "This site has no links set up." }));
  }

  function openGameCorner() {
    if (game()) Module._web_open_grownups();
  }

  function isOpen() { return panel !== null && !panel.hidden; }
  function close() { if (panel) panel.hidden = true; }

  // The game's corner opens past its question and closes.
  function onMessage(json) {
    let name = "";
    try { name = JSON.parse(json).calling_method_name; } catch (e) { return; }
    if (name === "grownupsOpened") {
      pageButton.hidden = false;
    } else if (name === "grownupsClosed") {
      pageButton.hidden = true;
      close();
    }
  }

  function setUp() {
    readSettings();
    build();
    TidyHouseHost.setPolicy({
      vibrate: () => settings.vibration,
      linkAllowed: (name) => settings.links[name] !== false,
    });
    TidyHouseHost.listen(onMessage);
    // Scripted play runs on a store of its own; there is nothing for grown-ups to set.
    const scripted = new URLSearchParams(location.search).has("script");
    window.addEventListener("tidyhouse-started", () => { if (!scripted) button.hidden = false; });
  }

  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", setUp);
  else setUp();

  return {
    isOpen,
    // Closes the browser's card if it is open (the back key and Escape); true when it was. The
    // game's corner itself closes on the game's back key.
    dismiss() {
      if (!isOpen()) return false;
      close();
      return true;
    },
  };
})();
