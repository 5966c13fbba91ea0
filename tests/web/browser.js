// Shared by the page tests and the measuring scripts: serves the built site, starts Debian's
// Chromium headless with a fresh profile, opens pages that keep what they print, and waits on and
// reads the game in a page.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");
const { serve } = require("../../hosts/web/serve.js");

const ROOT = path.resolve(__dirname, "../..");
const SITE = process.env.TIDYHOUSE_SITE || path.join(ROOT, "build-web/site");

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch (e) { /* not here */ }
    }
  }
  throw new Error("no chromium on PATH");
}

// Starts the server (the site, then extra folders) and the browser, on a fresh profile unless one
// is given (which close then keeps). intercept: see serve.js.
async function launch(extraDirs = [], { profile: given = null, port = 0, intercept = null } = {}) {
  if (!fs.existsSync(path.join(SITE, "index.html"))) throw new Error("no site at " + SITE + " (scripts/web --build-only)");
  const server = await serve([SITE, ...extraDirs], port, { intercept });
  const profile = given || fs.mkdtempSync(path.join(os.tmpdir(), "tidyhouse-chromium-"));
  const browser = await startChromium(profile);
  const base = "http://127.0.0.1:" + server.address().port + "/";
  return {
    browser, base, profile, port: server.address().port,
    async close() {
      await browser.close().catch(() => {});
      server.close();
      if (!given) fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Debian's Chromium, headless, on the given profile folder; with port, on a debugging port (0: any
// free one) instead of a pipe.
async function startChromium(profile, { port = null } = {}) {
  const args = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader",
    // Containers often give /dev/shm only a few megabytes.
    "--disable-dev-shm-usage",
    "--user-data-dir=" + profile,
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  if (port !== null) args.push("--remote-debugging-port=" + port);
  return puppeteer.launch({ executablePath: findChromium(), headless: true, args, pipe: port === null });
}

// Collects every console line in the page itself, in order, so that a test reads them right after
// the call that printed them (output() below).
function keepConsole() {
  window.__console = [];
  for (const type of ["log", "info", "warn", "error"]) {
    const original = console[type].bind(console);
    console[type] = (...args) => {
      window.__console.push({ type, text: args.map(String).join(" "), at: performance.now() });
      original(...args);
    };
  }
}

// A new page in a browser context, keeping its console lines, loaded from url. beforeLoad(page)
// runs before the page is loaded (request interception, scripts for every new document). The page's
// uncaught errors are collected in page.pageErrors.
async function visit(context, url, { width = 1096, height = 640, scale = 1, touch = true, mobile = false, beforeLoad } = {}) {
  const page = await context.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: touch, isMobile: mobile });
  await page.evaluateOnNewDocument(keepConsole);
  page.pageErrors = [];
  page.on("pageerror", (e) => page.pageErrors.push(e.message));
  if (beforeLoad) await beforeLoad(page);
  await page.goto(url, { waitUntil: "load" });
  return page;
}

// A page in a browser context of its own, so that its storage starts empty (closing the page closes
// the context). With own: false the page is in the browser's default context, whose storage is the
// profile's.
async function openPage(browser, url, { own = true, ...options } = {}) {
  const context = own ? await browser.createBrowserContext() : browser.defaultBrowserContext();
  const page = await visit(context, url, options);
  if (own) page.once("close", () => context.close().catch(() => {}));
  return { page, pageErrors: page.pageErrors };
}

// What the page printed so far: error lines, other lines, and the trace's events (each with the
// page time it was printed at as printedAt).
async function output(page) {
  const all = await page.evaluate(() => window.__console || []);
  const out = { lines: [], errors: [], events: [] };
  for (const { type, text, at } of all) {
    (type === "error" ? out.errors : out.lines).push(text);
    if (text.startsWith("{\"t\":")) {
      try {
        const e = JSON.parse(text);
        Object.defineProperty(e, "printedAt", { value: at });  // page time in ms; not part of the event
        out.events.push(e);
      } catch (e) { /* not a trace line */ }
    }
  }
  return out;
}

// Waits until fn (run in the page, with args) gives a true value; polls every 50 ms.
const waitFor = (page, fn, timeout = 30000, ...args) => page.waitForFunction(fn, { timeout, polling: 50 }, ...args);
// The game has started (its first frame is drawn or about to be).
const started = (page, timeout = 30000) => waitFor(page, () => window.tidyhouse && window.tidyhouse.state.started, timeout);
// A ?script= play has ended (state.scriptStatus: 0 played to the end, 2 a bad or missing script).
const scriptDone = (page, timeout = 120000) => waitFor(page, () => window.tidyhouse.state.scriptStatus !== null, timeout);

// The game's store file as the game last wrote it, or null when there is none or it does not parse.
async function readStore(page) {
  return page.evaluate(() => {
    try { return JSON.parse(FS.readFile("/store/store.json", { encoding: "utf8" })); } catch (e) { return null; }
  });
}

// A real touch on what the game shows: down, one frame, up, one frame (as the script's tap).
async function tapImage(page, image) {
  const at = await page.evaluate((img) => window.tidyhouse.locate(img), image);
  if (!at) throw new Error("the game does not show " + image);
  await page.touchscreen.touchStart(at[0], at[1]);
  await page.evaluate(() => window.tidyhouse.frames(1));
  await page.touchscreen.touchEnd();
  await page.evaluate(() => window.tidyhouse.frames(1));
}

// The answer to the grown-ups' question a text asks, or null when it asks none.
function gateAnswer(question) {
  const words = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"];
  const m = /What is (\w+) times (\w+)\?/.exec(question);
  return m ? words.indexOf(m[1]) * words.indexOf(m[2]) : null;
}

// Answers the grown-ups' question shown in #gate rightly or wrongly (once a wrong answer's wait has
// run, when there is one), and waits until the gate has closed. Gives what the gate said before
// closing ("" when it closed at once).
async function answerGate(page, right) {
  await waitFor(page, () => !document.getElementById("gate-answer").disabled, 20000);
  const product = gateAnswer(await page.$eval("#gate-question", (e) => e.textContent));
  if (product === null) throw new Error("the gate asks no question");
  await page.type("#gate-answer", String(right ? product : product + 1));
  await page.click("#gate-ok");
  const said = await page.$eval("#gate", (e) => (e.hidden ? "" : document.getElementById("gate-question").textContent));
  await waitFor(page, () => document.getElementById("gate").hidden, 10000);
  return said;
}

module.exports = { launch, startChromium, keepConsole, visit, openPage, output, waitFor, started, scriptDone, readStore, tapImage, gateAnswer, answerGate, ROOT, SITE };
