// The browser game as an installed app, in a real headless Chromium: it starts and plays with the
// server gone after one visit, a new build takes over on the next visit without mixing files of
// two builds and without touching progress, the browser finds the app installable, and the
// grown-ups' corner stays behind the gate and changes the store only as asked.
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

test("the grown-ups' corner: behind the gate, volumes into the store, vibration and links, reset only when confirmed", async () => {
  const site = await siteCopy("parents");
  const context = await env.browser.createBrowserContext();
  const page = await visit(context, site.base + "index.html?manual");
  await started(page);
  await page.evaluate(() => {
    window.opened = [];
    window.open = (url) => { window.opened.push(url); return null; };
    window.vibrations = 0;
    navigator.vibrate = () => { ++window.vibrations; return true; };
  });
  const shown = (sel) => page.$eval(sel, (e) => !e.hidden);
  const corner = () => shown("#parents");

  // A child playing and a wrong answer at the gate leave the corner shut.
  await page.evaluate(() => window.tidyhouse.frames(200));
  const play = await page.evaluate(() => window.tidyhouse.locate("sh_btn_play.png"));
  await page.touchscreen.tap(play[0], play[1]);
  await page.evaluate(() => window.tidyhouse.frames(90));
  assert.equal((await output(page)).errors.length, 0);
  assert.equal(await corner(), false);
  assert.equal(await shown("#gate"), false);
  await page.click("#parents-button");
  assert.equal(await shown("#gate"), true);
  assert.equal(await corner(), false);
  await answerGate(page, false);
  assert.equal(await corner(), false);
  await page.click("#parents-button");
  await page.click("#gate-cancel");
  assert.equal(await corner(), false);
  await page.click("#parents-button");
  await answerGate(page, true);
  assert.equal(await corner(), true);

  // The sliders show the stored volumes (the home screen's defaults, 5.0 heard as full) and write
  // what is chosen into the store at once.
  assert.equal(await page.$eval("#parents-musicVolume", (e) => e.value), "20");
  assert.equal(await page.$eval("#parents-soundsVolume", (e) => e.value), "100");
  const slide = (id, value) => page.$eval(id, (e, v) => { e.value = v; e.dispatchEvent(new Event("input")); }, value);
  await slide("#parents-musicVolume", "50");
  await slide("#parents-soundsVolume", "25");
  let store = await readStore(page);
  assert.equal(store.musicVolume, 0.5);
  assert.equal(store.soundsVolume, 0.25);

  // Only configured links are listed; a link switched off does nothing, not even the gate.
  const listed = await page.$$eval("#parents-links input", (l) => l.map((e) => e.id));
  assert.deepEqual(listed, ["parents-link-rateUs", "parents-link-OpenFB"]);
  await page.click("#parents-link-rateUs");
  await page.click("#parents-vibration");
  // Escape closes the corner without reaching the game's back key.
  await page.keyboard.press("Escape");
  assert.equal(await corner(), false);
  assert.equal(await page.evaluate(() => window.tidyhouse.state.backKeys), 0);
  const message = (name) => page.evaluate((n) => TidyHouseHost.handle(JSON.stringify({ calling_method_name: n, calling_method_params: {} })), name);
  await message("rateUs");
  await message("Vibrate");
  assert.equal(await shown("#gate"), false);
  assert.equal(await page.evaluate(() => window.vibrations), 0);
  await message("OpenFB");
  assert.equal(await shown("#gate"), true);
  await answerGate(page, true);
  assert.deepEqual(await page.evaluate(() => window.opened), [LINKS.OpenFB]);

  // Reset asks first; keeping leaves the progress.
  await page.evaluate(() => Module.ccall("web_store_set_float", "number", ["string", "number"], ["coin", 120]));
  await page.click("#parents-button");
  await answerGate(page, true);
  assert.equal(await page.$eval("#parents-musicVolume", (e) => e.value), "50");
  await page.click("#parents-reset");
  assert.equal(await shown("#parents-confirm"), true);
  await page.click("#parents-reset-keep");
  assert.equal(await shown("#parents-confirm"), false);
  assert.equal((await readStore(page)).coin, 120);

  // Confirmed: the store is emptied and the game starts again from it; the corner's own settings stay.
  await page.click("#parents-reset");
  await Promise.all([page.waitForNavigation({ waitUntil: "load" }), page.click("#parents-reset-confirm")]);
  await started(page);
  assert.equal(await page.evaluate(() => window.tidyhouse.state.storage), "indexeddb");
  store = await readStore(page);
  assert.equal(store.coin, undefined);
  assert.equal(store.musicVolume, undefined);
  assert.equal(await corner(), false);
  await page.click("#parents-button");
  await answerGate(page, true);
  assert.equal(await page.$eval("#parents-musicVolume", (e) => e.value), "20");
  assert.equal(await page.$eval("#parents-vibration", (e) => e.checked), false);
  assert.equal(await page.$eval("#parents-link-rateUs", (e) => e.checked), false);
  await page.close();
  await context.close();
  site.stop();
});
