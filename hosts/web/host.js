// The page as the game's host: every outgoing message arrives here as its JSON text
// {"calling_method_name": NAME, "calling_method_params": {...}}.
//
// What the default handler does:
//   "Vibrate"                        navigator.vibrate, where the browser has it
//   a link message                   opens the link site.json gives for the name, after the
//                                    grown-ups' gate; no link configured: nothing at all. The
//                                    link messages and their words for grown-ups are the game's
//                                    list (th_host_lists, handed to configure by the page).
//   advert slot messages             ("cacheSlot1", "showSlot2", "hideSlotBT", "loadBanners", ...)
//                                    nothing, unless a site plugs in its adverts (below)
//   "grownupsOpened", "grownupsClosed"  nothing here: parents.js listens for them
//   anything else                    one warning line on the console
//
// Adverts: a site that shows adverts names its own script in site.json ("adverts": "ads.js",
// a file beside the page). That script calls TidyHouseHost.setAdverts({ message(name, params) {...} })
// and is then handed every advert slot message.
//
// Other listeners (a site's analytics, the page tests) can see every message:
// TidyHouseHost.listen(function (json) { ... }).
"use strict";

window.TidyHouseHost = (function () {
  // The game's link messages, name -> the words grown-ups see for it (set by configure).
  let linkMessages = new Map();
  const ADVERT_MESSAGE = /^(cacheSlot|showSlot|hideSlot|loadSlot)[0-9A-Z]*$|^loadBanners$/;
  // Messages another part of the page acts on through listen() (parents.js: the corner is open).
  const LISTENED = new Set(["grownupsOpened", "grownupsClosed"]);
  const VIBRATION_MS = 80;

  let links = {};
  let adverts = null;
  let advertsNamed = false;  // site.json names an advert script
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

  // config: site.json; gameLists: what the game says of its messages (th_host_lists), whose
  // "links" are [{name, label}, ...].
  function configure(config, gameLists) {
    linkMessages = new Map(((gameLists && gameLists.links) || []).map((l) => [String(l.name), String(l.label)]));
    links = {};
    const given = (config && config.links) || {};
    for (const name of linkMessages.keys()) {
      const url = usableLink(given[name]);
      if (url) links[name] = url;
      else if (given[name]) console.warn("site.json: the link for " + name + " is not a web address; ignored");
    }
    for (const name of Object.keys(given)) {
      if (!linkMessages.has(name)) console.warn("site.json: a link for " + name + ", which the game never asks to open; ignored");
    }
    advertsNamed = !!(config && typeof config.adverts === "string" && /^[\w.-]+\.js$/.test(config.adverts));
    if (advertsNamed) {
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
    } else if (linkMessages.has(name)) {
      const url = links[name];
      if (url && policy.linkAllowed(name)) ParentalGate.ask().then((passed) => { if (passed) window.open(url, "_blank", "noopener"); });
    } else if (ADVERT_MESSAGE.test(name)) {
      if (adverts && typeof adverts.message === "function") {
        try { adverts.message(name, params); } catch (e) { console.error(e); }
      }
    } else if (!LISTENED.has(name)) {
      console.warn("host: " + (name || "a message without a name") + " is not a message this page knows; ignored");
    }
  }

  return {
    configure,
    handle,
    listen(fn) { listeners.push(fn); },
    setAdverts(provider) { adverts = provider; },
    link(name) { return links[name] || null; },
    get linkNames() { return Array.from(linkMessages.keys()); },
    get advertsNamed() { return advertsNamed; },
    linkLabel(name) { return linkMessages.get(name) || name; },
    setPolicy(p) { policy = Object.assign({}, policy, p); },
  };
})();

// A question a reading adult answers at once and a small child cannot: a multiplication written
// out in words, answered in digits. One question at a time; Cancel closes it. A wrong answer says
// so for a moment before it closes, and every wrong answer rests the gate, longer after each further
// one in a row (the game's own question waits the same): the next question comes only once the wait
// has run while the gate is open. The count and the time left are kept in localStorage, so that
// closing the gate or reloading the page changes nothing; a right answer clears the count.
window.ParentalGate = (function () {
  const WORDS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"];
  const WRONG_SHOWN_MS = 1500;
  const WAITS_MS = [5000, 15000, 60000, 300000, 900000];
  const KEPT_KEY = "tidyhouse.gate";
  // Every two-digit product of factors 3 to 9 with the pairs that give it. The answer is drawn
  // first, evenly, then one of its pairs: no answer comes up more often than 1 in 26, as typing
  // one number every time would exploit (24 is four of the 48 pairs).
  const ANSWERS = new Map();
  for (let a = 3; a <= 9; ++a) {
    for (let b = 3; b <= 9; ++b) {
      if (a * b < 12) continue;
      if (!ANSWERS.has(a * b)) ANSWERS.set(a * b, []);
      ANSWERS.get(a * b).push([a, b]);
    }
  }
  const PRODUCTS = Array.from(ANSWERS.keys());
  const pick = (list) => list[Math.floor(Math.random() * list.length)];

  let pending = null;
  let wrongInARow = 0;
  let waitLeft = 0;  // ms the gate still rests, counted only while it is open
  let timer = null;

  function readKept() {
    try {
      const kept = JSON.parse(localStorage.getItem(KEPT_KEY) || "{}");
      if (Number.isInteger(kept.wrong) && kept.wrong > 0) wrongInARow = kept.wrong;
      if (Number.isFinite(kept.waitLeft) && kept.waitLeft > 0) waitLeft = Math.min(kept.waitLeft, WAITS_MS[WAITS_MS.length - 1]);
    } catch (e) { /* no storage or nothing readable: no wait */ }
  }
  function keep() {
    // Rounded up to whole seconds: a reload never shortens the wait.
    const kept = { wrong: wrongInARow, waitLeft: Math.ceil(waitLeft / 1000) * 1000 };
    try { localStorage.setItem(KEPT_KEY, JSON.stringify(kept)); } catch (e) { /* kept for this visit */ }
  }

  function el(id) { return document.getElementById(id); }

  function show(question, answering) {
    el("gate-question").textContent = question;
    el("gate-answer").disabled = !answering;
    el("gate-ok").disabled = !answering;
    if (answering) {
      el("gate-answer").value = "";
      el("gate-answer").focus();
    }
  }

  function showQuestion() {
    timer = null;
    const [a, b] = pick(ANSWERS.get(pick(PRODUCTS)));
    pending.answer = a * b;
    show("What is " + WORDS[a] + " times " + WORDS[b] + "?", true);
  }

  // Runs the wait down a second at a time while the gate is open, then asks.
  function waitThenAsk() {
    if (waitLeft <= 0) {
      showQuestion();
      return;
    }
    show("Please wait " + Math.ceil(waitLeft / 1000) + " s for the next question.", false);
    const step = Math.min(1000, waitLeft);
    timer = setTimeout(() => {
      waitLeft = Math.max(0, waitLeft - step);
      keep();
      waitThenAsk();
    }, step);
  }

  function ask() {
    if (pending) return Promise.resolve(false);
    const promise = new Promise((resolve) => { pending = { answer: null, resolve }; });
    el("gate-answer").value = "";
    el("gate").hidden = false;
    waitThenAsk();
    return promise;
  }

  function close(passed) {
    if (!pending) return;
    const p = pending;
    pending = null;
    clearTimeout(timer);
    timer = null;
    el("gate").hidden = true;
    p.resolve(passed);
  }

  function answered(text) {
    if (!pending || pending.answer === null || timer !== null) return;
    if (text.trim() === String(pending.answer)) {
      wrongInARow = 0;
      waitLeft = 0;
      keep();
      close(true);
      return;
    }
    ++wrongInARow;
    waitLeft = WAITS_MS[Math.min(wrongInARow, WAITS_MS.length) - 1];
    keep();
    pending.answer = null;
    show("That's not it \u2014 ask a grown-up.", false);
    timer = setTimeout(() => close(false), WRONG_SHOWN_MS);
  }

  function setUp() {
    readKept();
    el("gate-form").addEventListener("submit", (e) => {
      e.preventDefault();
      answered(el("gate-answer").value);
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
