// Shared by the page tests and the measuring script: serves the built site, starts Debian's
// Chromium headless with a fresh profile, and collects what the page prints.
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
// is given (which close then keeps).
async function launch(extraDirs = [], { profile: given = null, port = 0 } = {}) {
  if (!fs.existsSync(path.join(SITE, "index.html"))) throw new Error("no site at " + SITE + " (scripts/web --build-only)");
  const server = await serve([SITE, ...extraDirs], port);
  const profile = given || fs.mkdtempSync(path.join(os.tmpdir(), "tidyhouse-chromium-"));
  const args = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader",
    // Containers often give /dev/shm only a few megabytes.
    "--disable-dev-shm-usage",
    "--user-data-dir=" + profile,
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, pipe: true });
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

// A page whose console lines are kept by the page itself, in order, so that a test reads them
// right after the call that printed them. Each page gets a browser context of its own, so its
// storage starts empty.
// (With own: false the page is in the browser's default context, whose storage is the profile's.)
async function openPage(browser, url, { width = 1096, height = 640, touch = true, mobile = false, own = true, beforeLoad } = {}) {
  const context = own ? await browser.createBrowserContext() : browser.defaultBrowserContext();
  const page = await context.newPage();
  if (own) page.once("close", () => context.close().catch(() => {}));
  await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: touch, isMobile: mobile });
  await page.evaluateOnNewDocument(() => {
    window.__console = [];
    for (const type of ["log", "info", "warn", "error"]) {
      const original = console[type].bind(console);
      console[type] = (...args) => {
        window.__console.push({ type, text: args.map(String).join(" "), at: performance.now() });
        original(...args);
      };
    }
  });
  const pageErrors = [];
  page.on("pageerror", (e) => pageErrors.push(e.message));
  if (beforeLoad) await beforeLoad(page);
  await page.goto(url, { waitUntil: "load" });
  return { page, pageErrors };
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

module.exports = { launch, openPage, output, ROOT, SITE };
