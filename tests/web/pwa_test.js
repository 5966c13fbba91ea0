// The browser game as an installed app, in a real headless Chromium: it starts and plays with the
// server gone after one visit, a new build takes over on the next visit without mixing files of
// two builds and without touching progress, the browser finds the app installable, and the
// grown-ups' button opens the game's own corner.
// Usage: node pwa_test.js   (TIDYHOUSE_SITE: the built site, scripts/web --build-only)
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const test = require("node:test");
const { launch, visit, output, waitFor, started, scriptDone, readStore, answerGate, ROOT, SITE } = require("./browser.js");
const { serve } = require("../../hosts/web/serve.js");
const { versionSite } = require("../../hosts/web/version-site.js");

const SCRIPTS = path.join(ROOT, "tests/scripts");
const LINKS = { rateUs: "https://example.org/rate", OpenFB: "https://example.org/fb" };
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "tidyhouse-pwa-test-"));
let env;

test.before(async () => { env = await launch(); });
test.after(async () => {
  await env.close();
  fs.rmSync(tmp, { recursive: true, force: true });
});

// A copy of the built site that a test can change and build again, served on a port of its own
// that stays the same when the server is stopped (a site's cache and storage belong to its origin).
async function siteCopy(name) {
  const dir = path.join(tmp, name);
  fs.cpSync(SITE, dir, { recursive: true });
  fs.writeFileSync(path.join(dir, "site.json"), JSON.stringify({ links: LINKS, adverts: "" }));
  const site = {
    dir,
    build: versionSite(dir).build,
    server: null,
    port: 0,
    async start() {
      this.server = await serve([dir, SCRIPTS], this.port);
      this.port = this.server.address().port;
      this.base = "http://127.0.0.1:" + this.port + "/";
    },
    // The network is cut: nothing listens any more.
    stop() {
      this.server.closeAllConnections();
      this.server.close();
      this.server = null;
    },
    // A new build: one file changed, the site versioned again.
    rebuild(mark) {
      fs.appendFileSync(path.join(dir, "host.js"), `\nwindow.siteMark = ${JSON.stringify(mark)};\n`);
      this.build = versionSite(dir).build;
      return this.build;
    },
  };
  await site.start();
  return site;
}

const builds = (page) => page.evaluate(async () => (await caches.keys()).filter((k) => k !== "tidyhouse-runtime").sort());
const pageBuild = (page) => page.evaluate(() => TidyHouseOffline.state.build);

// Resolves once a worker is active and holds its build whole.
async function workerReady(page, build) {
  await waitFor(page, async (b) => {
    const r = await navigator.serviceWorker.getRegistration();
    if (!r || !r.active || r.active.state !== "activated" || !(await caches.has("tidyhouse-" + b))) return false;
    return (await (await caches.open("tidyhouse-" + b)).keys()).length > 0;
  }, 60000, build);
}

test("after one visit the game starts and plays a script with the server gone", async () => {
  const site = await siteCopy("offline");
  const context = await env.browser.createBrowserContext();
  const first = await visit(context, site.base + "index.html");
  await started(first);
  await workerReady(first, site.build);
  await waitFor(first, () => TidyHousePacks.complete());
  assert.deepEqual(await builds(first), ["tidyhouse-" + site.build]);
  await first.close();

  // Online and under the worker: the script file is kept beside the build for later.
  const url = site.base + "index.html?script=first_play.script&fast";
  const online = await visit(context, url);
  await scriptDone(online);
  assert.equal(await online.evaluate(() => window.tidyhouse.state.scriptStatus), 0);
  const onlineTrace = (await output(online)).events.filter((e) => e.ev !== "log");
  await online.close();

  site.stop();
  const offline = await visit(context, url);
  assert.equal(await offline.evaluate(() => navigator.serviceWorker.controller !== null), true);
  await scriptDone(offline);
  const out = await output(offline);
  assert.equal(await offline.evaluate(() => window.tidyhouse.state.scriptStatus), 0, out.errors.join("\n"));
  assert.deepEqual(out.events.filter((e) => e.ev !== "log"), onlineTrace);
  assert.ok(out.events.some((e) => e.ev === "scene" && e.layer === "Scene_Kitchen"));
  assert.equal(await pageBuild(offline), site.build);

  // A file the site never had is an honest network error, not a cached page.
  const missing = await offline.evaluate(() => fetch("no-such-file.txt").then((r) => r.status, () => "failed"));
  assert.equal(missing, "failed");
  await offline.close();
  await context.close();
});

test("a new build takes over on the next visit, a page keeps its own build's files, progress stays", async () => {
  const site = await siteCopy("update");
  const context = await env.browser.createBrowserContext();
  const a = site.build;
  const first = await visit(context, site.base + "index.html?manual");
  await started(first);
  await workerReady(first, a);
  await first.evaluate(() => Module.ccall("web_store_set_float", "number", ["string", "number"], ["musicVolume", 0.375]));
  await first.evaluate(() => new Promise((resolve) => FS.syncfs(false, resolve)));
  await first.close();

  const b = site.rebuild("B");
  assert.notEqual(b, a);
  // This visit still starts from the cache it found; the browser fetches the new worker meanwhile.
  const during = await visit(context, site.base + "index.html?manual");
  await started(during);
  assert.equal(await pageBuild(during), a);
  assert.equal(await during.evaluate(() => window.siteMark), undefined);
  // Every script, style sheet, the game's .wasm and its resource packs were asked for as build A's.
  await waitFor(during, () => TidyHousePacks.complete());
  const loaded = await during.evaluate(() => performance.getEntriesByType("resource").map((e) => new URL(e.name))
    .filter((u) => /\.(js|css|wasm|pack)$/.test(u.pathname)).map((u) => u.pathname.slice(1) + u.search));
  const packs = await during.evaluate(() => TidyHousePacks.state.order.map((n) => "packs/" + n + ".pack"));
  const game = ["host.js", "page.js", "parents.js", "offline.js", "packs.js", "tidyhouse.js", "tidyhouse.wasm",
    "page.css", "parents.css", ...packs];
  assert.deepEqual(loaded.sort(), game.map((f) => f + "?v=" + a).sort());
  await workerReady(during, b);
  // The page on build A is still open, so A's files stay, and it keeps getting them.
  assert.deepEqual(await builds(during), ["tidyhouse-" + a, "tidyhouse-" + b].sort());
  const hostFile = (v) => during.evaluate((q) => fetch("host.js?v=" + q).then((r) => r.text()), v);
  assert.ok(!(await hostFile(a)).includes("siteMark"));
  assert.ok((await hostFile(b)).includes('window.siteMark = "B"'));
  await during.close();

  const next = await visit(context, site.base + "index.html?manual");
  await started(next);
  assert.equal(await pageBuild(next), b);
  assert.equal(await next.evaluate(() => window.siteMark), "B");
  await waitFor(next, async (old) => !(await caches.has("tidyhouse-" + old)), 10000, a);
  assert.deepEqual(await builds(next), ["tidyhouse-" + b]);
  assert.equal((await readStore(next)).musicVolume, 0.375);

  // A server caught half-way through an upload (a file that is not the one the new worker names)
  // never becomes a cache: the worker is dropped and build B goes on.
  site.rebuild("C");
  fs.appendFileSync(path.join(site.dir, "page.css"), "\n/* changed after versioning */\n");
  const dropped = next.evaluate(() => new Promise((resolve) => {
    navigator.serviceWorker.getRegistration().then((r) => {
      r.addEventListener("updatefound", () => {
        const w = r.installing;
        w.addEventListener("statechange", () => { if (w.state === "redundant" || w.state === "activated") resolve(w.state); });
      });
      r.update().catch(() => {});
    });
  }));
  assert.equal(await dropped, "redundant");
  assert.deepEqual(await builds(next), ["tidyhouse-" + b]);
  await next.close();
  const after = await visit(context, site.base + "index.html?manual");
  await started(after);
  assert.equal(await pageBuild(after), b);
  await after.close();
  await context.close();
  site.stop();
});

test("the browser finds the app installable: full screen, landscape, icons, a maskable one", async () => {
  const site = await siteCopy("install");
  // Installing is refused in a private context; this site's own port keeps its storage apart.
  const context = env.browser.defaultBrowserContext();
  const page = await visit(context, site.base + "index.html");
  await started(page);
  await workerReady(page, site.build);
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors, []);
  const { data } = await cdp.send("Page.getAppManifest");
  const manifest = JSON.parse(data);
  assert.equal(manifest.display, "fullscreen");
  assert.equal(manifest.orientation, "landscape");
  const sizes = (purpose) => manifest.icons.filter((i) => i.purpose === purpose).map((i) => i.sizes);
  assert.deepEqual(sizes("any"), ["192x192", "512x512"]);
  assert.deepEqual(sizes("maskable"), ["192x192", "512x512"]);
  for (const icon of manifest.icons) {
    const dims = await page.evaluate(async (src) => {
      const bitmap = await createImageBitmap(await (await fetch(src)).blob());
      return bitmap.width + "x" + bitmap.height;
    }, icon.src);
    assert.equal(dims, icon.sizes, icon.src);
  }
  await page.close();

  site.stop();

  // The same check fails for a site whose page names no manifest.
  const bareSite = await siteCopy("install-bare");
  const index = path.join(bareSite.dir, "index.html");
  fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace(/<link rel="manifest"[^>]*>\n/, ""));
  versionSite(bareSite.dir);
  const bare = await visit(context, bareSite.base + "index.html");
  const bareErrors = (await (await bare.createCDPSession()).send("Page.getInstallabilityErrors")).installabilityErrors;
  assert.ok(bareErrors.some((e) => e.errorId === "no-manifest"), JSON.stringify(bareErrors));
  await bare.close();
  bareSite.stop();
});

test("the grown-ups' button opens the game's own corner; the browser's own settings only while it is open", async () => {
  const site = await siteCopy("parents");
  const context = await env.browser.createBrowserContext();
  const page = await visit(context, site.base + "index.html?manual&trace");
  await started(page);
  await page.evaluate(() => {
    window.opened = [];
    window.open = (url) => { window.opened.push(url); return null; };
    window.vibrations = 0;
    navigator.vibrate = () => { ++window.vibrations; return true; };
  });
  const shown = (sel) => page.$eval(sel, (e) => !e.hidden);
  const traced = (text) => page.evaluate((t) => window.__console.filter((c) => c.text.includes(t)).length, text);
  await page.evaluate(() => window.tidyhouse.frames(200));

  // The page's own panel of volumes and reset is gone: those are in the game's corner.
  assert.equal(await page.$("#parents-musicVolume"), null);
  assert.equal(await page.$("#parents-reset"), null);

  // The button opens the game's corner, question first; the page's own card is not offered yet.
  assert.equal(await page.evaluate(() => window.tidyhouse.locate("g_key_ok.png")), null);
  await page.click("#parents-button");
  await page.evaluate(() => window.tidyhouse.frames(2));
  assert.notEqual(await page.evaluate(() => window.tidyhouse.locate("g_key_ok.png")), null);
  assert.equal(await traced('"layer":"Scene_Grownups","op":"push"'), 1);
  assert.ok(await traced("grown-ups question asked") >= 1);
  assert.equal(await shown("#gate"), false, "the page asks no question of its own");
  assert.equal(await shown("#parents-page"), false);
  // A second press while it is open opens nothing more.
  await page.click("#parents-button");
  await page.evaluate(() => window.tidyhouse.frames(2));
  assert.equal(await traced('"layer":"Scene_Grownups","op":"push"'), 1);

  // Past the game's question (it says so) the browser's card is offered: vibration and links.
  const message = (name) => page.evaluate((n) => TidyHouseHost.handle(JSON.stringify({ calling_method_name: n, calling_method_params: {} })), name);
  await message("grownupsOpened");
  assert.equal(await shown("#parents-page"), true);
  await page.click("#parents-page");
  assert.equal(await shown("#parents"), true);
  const listed = await page.$$eval("#parents-links input", (l) => l.map((e) => e.id));
  assert.deepEqual(listed, ["parents-link-rateUs", "parents-link-OpenFB"]);
  // Each under the words the game's list gives it (th_host_lists).
  const labels = await page.$$eval("#parents-links label span", (l) => l.map((e) => e.textContent));
  assert.deepEqual(labels, ["Rate the game", "Facebook"]);
  await page.click("#parents-link-rateUs");
  await page.click("#parents-vibration");
  // Escape closes the card first, without reaching the game; then it is the game's back key,
  // which closes the game's corner.
  await page.keyboard.press("Escape");
  assert.equal(await shown("#parents"), false);
  assert.equal(await page.evaluate(() => window.tidyhouse.state.backKeys), 0);
  await page.keyboard.press("Escape");
  await page.evaluate(() => window.tidyhouse.frames(3));
  assert.equal(await page.evaluate(() => window.tidyhouse.locate("g_key_ok.png")), null);
  assert.equal(await shown("#parents-page"), false, "the game said its corner closed");

  // The switches are the page's: a link switched off does nothing, not even the gate.
  await message("rateUs");
  await message("Vibrate");
  assert.equal(await shown("#gate"), false);
  assert.equal(await page.evaluate(() => window.vibrations), 0);
  await message("OpenFB");
  assert.equal(await shown("#gate"), true);
  await answerGate(page, true);
  assert.deepEqual(await page.evaluate(() => window.opened), [LINKS.OpenFB]);
  const saved = await page.evaluate(() => JSON.parse(localStorage.getItem("tidyhouse.parents")));
  assert.deepEqual(saved, { vibration: false, links: { rateUs: false } });
  assert.equal((await output(page)).errors.length, 0);
  await page.close();
  await context.close();
  site.stop();
});
