// The page as the game's host: every outgoing message arrives here as its JSON text
// {"calling_method_name": NAME, "calling_method_params": {...}}.
//
// What the default handler does:
//   "Vibrate"                        navigator.vibrate, where the browser has it
//   "rateUs", "moreGames", "OpenIcon1".."OpenIcon4", "OpenFB", "OpenGPlus", "OpenTwitter",
//   "showAppLink"                    opens the link site.json gives for the name, after the
//                                    grown-ups' gate; no link configured: nothing at all
//   advert slot messages             ("cacheSlot1", "showSlot2", "hideSlotBT", "loadBanners", ...)
//                                    nothing, unless a site plugs in its adverts (below)
//   anything else                    nothing
//
// Adverts: a site that shows adverts names its own script in site.json ("adverts": "ads.js",
// a file beside the page). That script calls TidyHouseHost.setAdverts({ message(name, params) {...} })
// and is then handed every advert slot message.
//
// Other listeners (a site's analytics, the page tests) can see every message:
// TidyHouseHost.listen(function (json) { ... }).
"use strict";

window.TidyHouseHost = (function () {
  const LINK_MESSAGES = new Set([
    "rateUs", "moreGames", "OpenIcon1", "OpenIcon2", "OpenIcon3", "OpenIcon4",
    "OpenFB", "OpenGPlus", "OpenTwitter", "showAppLink",
  ]);
  const ADVERT_MESSAGE = /^(cacheSlot|showSlot|hideSlot|loadSlot)[0-9A-Z]*$|^loadBanners$/;
  const VIBRATION_MS = 80;

  let links = {};
  let adverts = null;
  // What the grown-ups allow (parents.js): vibration, and which configured links may be opened.
  let policy = { vibrate: () => true, linkAllowed: () => true };
  const listeners = [];

  // Only absolute web addresses are opened; anything else in the config is ignored.
  function usableLink(text) {
    if (typeof text !== "string" || text === "") return null;
    try {
      const url = new URL(text);
      return url.protocol === "https:" || url.protocol === "http:" ? url.href : null;
    } catch (e) {
      return null;
    }
  }

  function configure(config) {
    links = {};
    const given = (config && config.links) || {};
    for (const name of LINK_MESSAGES) {
      const url = usableLink(given[name]);
      if (url) links[name] = url;
      else if (given[name]) console.warn("site.json: the link for " + name + " is not a web address; ignored");
    }
    if (config && typeof config.adverts === "string" && /^[\w.-]+\.js$/.test(config.adverts)) {
      const s = document.createElement("script");
      s.src = config.adverts;
      document.head.appendChild(s);
    }
  }

  function handle(json) {
    for (const fn of listeners) {
      try { fn(json); } catch (e) { console.error(e); }
    }
    let name = "";
    let params = {};
    try {
      const m = JSON.parse(json);
      name = String(m.calling_method_name || "");
      params = m.calling_method_params || {};
    } catch (e) {
      return;
    }
    if (name === "Vibrate") {
      if (navigator.vibrate && policy.vibrate()) navigator.vibrate(VIBRATION_MS);
    } else if (LINK_MESSAGES.has(name)) {
      const url = links[name];
      if (url && policy.linkAllowed(name)) ParentalGate.ask().then((passed) => { if (passed) window.open(url, "_blank", "noopener"); });
    } else if (ADVERT_MESSAGE.test(name)) {
      if (adverts && typeof adverts.message === "function") {
        try { adverts.message(name, params); } catch (e) { console.error(e); }
      }
    }
  }

  return {
    configure,
    handle,
    listen(fn) { listeners.push(fn); },
    setAdverts(provider) { adverts = provider; },
    link(name) { return links[name] || null; },
    linkNames: Array.from(LINK_MESSAGES),
    setPolicy(p) { policy = Object.assign({}, policy, p); },
  };
})();

// A question a reading adult answers at once and a small child cannot: a multiplication written
// out in words, answered in digits. One question at a time; a wrong answer or Cancel closes it.
window.ParentalGate = (function () {
  const WORDS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"];
  let pending = null;

  function el(id) { return document.getElementById(id); }

  function ask() {
    if (pending) return Promise.resolve(false);
    // Two-digit answers only: a guess seldom hits one.
    let a, b;
    do {
      a = 3 + Math.floor(Math.random() * 7);
      b = 3 + Math.floor(Math.random() * 7);
    } while (a * b < 12);
    el("gate-question").textContent = "What is " + WORDS[a] + " times " + WORDS[b] + "?";
    el("gate-answer").value = "";
    el("gate").hidden = false;
    el("gate-answer").focus();
    return new Promise((resolve) => {
      pending = { answer: a * b, resolve };
    });
  }

  function close(passed) {
    if (!pending) return;
    const p = pending;
    pending = null;
    el("gate").hidden = true;
    p.resolve(passed);
  }

  function setUp() {
    el("gate-form").addEventListener("submit", (e) => {
      e.preventDefault();
      if (!pending) return;
      close(el("gate-answer").value.trim() === String(pending.answer));
    });
    el("gate-cancel").addEventListener("click", () => close(false));
    // Touches on the gate must not reach the game below it.
    for (const type of ["touchstart", "touchmove", "touchend", "mousedown"])
      el("gate").addEventListener(type, (e) => e.stopPropagation());
  }

  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", setUp);
  else setUp();
  return { ask, open() { return pending !== null; } };
})();
