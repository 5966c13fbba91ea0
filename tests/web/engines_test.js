// The page in one browser engine (chromium, firefox or webkit): a scripted play-through to its end
// with the trace of the headless runtime, touch play with progress kept over a reload, the
// grown-ups' question before a link, and what the engine lacks (vibration, full screen, orientation
// lock) passing without a word.
// Usage: node engines_test.js ENGINE   (TIDYHOUSE_BIN: the native tidyhouse; TIDYHOUSE_SITE: the built site)
"use strict";
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const test = require("node:test");
const { keepConsole, output, waitFor, started, scriptDone, readStore, tapImage, answerGate, ROOT, SITE } = require("./browser.js");
const { startEngine, NAMES } = require("./engines.js");
const { serve } = require("../../hosts/web/serve.js");
const { versionSite } = require("../../hosts/web/version-site.js");

const ENGINE = process.argv[2];
if (!NAMES.includes(ENGINE)) {
  console.error("usage: node engines_test.js " + NAMES.join("|"));
  process.exit(2);
}
const BIN = process.env.TIDYHOUSE_BIN || path.join(ROOT, "build/tidyhouse");
const SCRIPTS = path.join(ROOT, "tests/scripts");
const PLAY = "kitchen_playthrough.script";
const LINK = "https://example.org/rate";

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "tidyhouse-" + ENGINE + "-test-"));
let engine, server, base;

// Every engine's pages keep their console lines and uncaught errors from the first script on: a
// copy of the site whose page starts with keepConsole (WebDriver has no script for new documents).
function testSite() {
  const dir = path.join(tmp, "site");
  fs.cpSync(SITE, dir, { recursive: true });
  fs.writeFileSync(path.join(dir, "site.json"), JSON.stringify({ links: { rateUs: LINK } }));
  const index = path.join(dir, "index.html");
  const capture = `(${keepConsole})();
window.addEventListener("error", (e) => window.__console.push({ type: "error", text: "uncaught: " + e.message, at: performance.now() }));
window.addEventListener("unhandledrejection", (e) => window.__console.push({ type: "error", text: "unhandled: " + e.reason, at: performance.now() }));`;
  fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace("<head>\n", "<head>\n<script>" + capture + "</script>\n"));
  versionSite(dir);
  return dir;
}

test.before(async () => {
  server = await serve([testSite(), SCRIPTS], 0);
  base = "http://127.0.0.1:" + server.address().port + "/";
  engine = await startEngine(ENGINE);
  console.log("# " + engine.version);
});
test.after(async () => {
  if (engine) await engine.close();
  if (server) server.close();
  fs.rmSync(tmp, { recursive: true, force: true });
});

const scenes = (events) => events.filter((e) => e.ev === "scene").map((e) => e.layer);
const frames = (page, n) => page.evaluate((k) => window.tidyhouse.frames(k), n);
const noErrors = async (page) => assert.deepEqual((await output(page)).errors, []);

test("?script= plays a play-through to its end with the trace of the headless runtime", async () => {
  const dir = path.join(tmp, "headless");
  fs.mkdirSync(dir);
  const trace = path.join(dir, "trace.jsonl");
  execFileSync(BIN, ["--headless", "--script", path.join(SCRIPTS, PLAY), "--trace", trace,
    "--store", path.join(dir, "store.json"), "--shots", dir], { stdio: ["ignore", "ignore", "pipe"] });
  const comparable = (events) => events.filter((e) => e.ev !== "log").map((e) => JSON.stringify(e));
  const ref = fs.readFileSync(trace, "utf8").split("\n").filter(Boolean).map((l) => JSON.parse(l));

  const page = await engine.open(base + "index.html?script=" + PLAY + "&fast", { width: 548, height: 320 });
  await scriptDone(page, 600000);
  const out = await output(page);
  assert.equal(await page.evaluate(() => window.tidyhouse.state.scriptStatus), 0, out.errors.join("\n"));
  assert.deepEqual(comparable(out.events), comparable(ref));
  assert.ok(scenes(out.events).includes("Scene_sink"));
  assert.deepEqual(out.errors, []);
  await page.close();
});

// How a driver's touch reaches the page: as touch events where the engine has them; WebKitGTK on a
// desktop without a touch screen has none, and the finger arrives as the mouse events that follow it.
const FINGER_EVENT = { chromium: "touchstart", firefox: "touchstart", webkit: "mousedown" };

test("a finger plays from the home screen through the bonus, and the progress is there after a reload", async () => {
  const page = await engine.open(base + "index.html?manual&trace");
  await started(page);
  assert.equal(await page.evaluate(() => window.tidyhouse.state.storage), "indexeddb");
  await frames(page, 200);
  await page.evaluate(() => {
    window.inputEvents = [];
    for (const type of ["touchstart", "mousedown"])
      document.getElementById("canvas").addEventListener(type, () => window.inputEvents.push(type), true);
  });
  // A finger drawn across the sky reaches the game as began, moved, ended, at the picture's points.
  await page.evaluate(() => {
    // (The export replaces itself with the WebAssembly function on its first call: kept as `real`.)
    let real = Module._web_touch;
    const recording = (phase, x, y) => { window.touches.push([phase, x, y]); return real(phase, x, y); };
    window.touches = [];
    Object.defineProperty(Module, "_web_touch", { get: () => recording, set: (f) => { real = f; } });
  });
  await page.touchscreen.touchStart(700, 150);
  await frames(page, 1);
  await page.touchscreen.touchMove(760, 170);
  await frames(page, 1);
  await page.touchscreen.touchEnd();
  await frames(page, 1);
  const { touches, scale } = await page.evaluate(() => ({
    touches: window.touches,
    scale: window.tidyhouse.state.view.width / document.getElementById("canvas").getBoundingClientRect().width,
  }));
  assert.deepEqual([touches[0][0], touches.at(-1)[0]], [0, 2], JSON.stringify(touches));
  assert.ok(touches.slice(1, -1).length > 0 && touches.slice(1, -1).every((t) => t[0] === 1), JSON.stringify(touches));
  const moved = [touches.at(-1)[1] - touches[0][1], touches.at(-1)[2] - touches[0][2]];
  assert.ok(Math.abs(moved[0] - 60 * scale) < 2 && Math.abs(moved[1] - 20 * scale) < 2, JSON.stringify({ touches, scale }));
  await frames(page, 30);
  await tapImage(page, "sh_btn_play.png");
  assert.deepEqual(await page.evaluate(() => window.inputEvents), [FINGER_EVENT[ENGINE], FINGER_EVENT[ENGINE]]);
  await frames(page, 150);
  await tapImage(page, "c_btn_next.png");
  await frames(page, 150);
  assert.deepEqual(scenes((await output(page)).events), ["Scene_Home", "Scene_DailyBonus", "Scene_Age"]);
  const before = await readStore(page);
  assert.equal(before.coin, 100);
  // Saved to IndexedDB after the writes (not only when the page goes away).
  await waitFor(page, () => window.tidyhouse.state.saves > 0 && !window.tidyhouse.state.saving, 10000);

  await page.reload();
  await started(page);
  assert.equal(await page.evaluate(() => window.tidyhouse.state.storage), "indexeddb");
  const after = await readStore(page);
  for (const key of ["coin", "DAY", "ARRVAL", "DBCOUNT"]) assert.equal(after[key], before[key], key);
  // The bonus was taken today: play leads straight to the age question.
  await frames(page, 200);
  await tapImage(page, "sh_btn_play.png");
  await frames(page, 90);
  assert.deepEqual(scenes((await output(page)).events), ["Scene_Home", "Scene_Age"]);
  await noErrors(page);
  await page.close();
});

test("a link waits behind the grown-ups' question: a wrong answer opens nothing, the right one opens it", async () => {
  const page = await engine.open(base + "index.html?manual&trace");
  await started(page);
  await page.evaluate(() => {
    window.opened = [];
    window.open = (url) => { window.opened.push(url); return null; };
  });
  const gateShown = () => page.evaluate(() => !document.getElementById("gate").hidden);
  await frames(page, 200);
  await tapImage(page, "sh_rate.png");
  assert.equal(await gateShown(), true);
  assert.match(await answerGate(page, false), /not it/);
  assert.deepEqual(await page.evaluate(() => window.opened), []);
  await tapImage(page, "sh_rate.png");
  assert.equal(await gateShown(), true);
  await answerGate(page, true);
  assert.equal(await gateShown(), false);
  assert.deepEqual(await page.evaluate(() => window.opened), [LINK]);
  await noErrors(page);
  await page.close();
});

test("what the engine lacks passes quietly: vibration, full screen, orientation lock", async (t) => {
  const page = await engine.open(base + "index.html?manual&trace");
  await started(page);
  const has = await page.evaluate(() => ({
    vibrate: typeof navigator.vibrate === "function",
    fullscreen: !document.getElementById("fullscreen").hidden,
    orientationLock: !!(screen.orientation && screen.orientation.lock),
  }));
  t.diagnostic(ENGINE + " has " + JSON.stringify(has));
  await frames(page, 200);
  await page.evaluate(() => TidyHouseHost.handle('{"calling_method_name":"Vibrate","calling_method_params":{}}'));
  if (has.fullscreen) {
    await page.click("#fullscreen");
    await new Promise((r) => setTimeout(r, 300));
  }
  await frames(page, 10);
  await noErrors(page);
  // Play goes on.
  await tapImage(page, "sh_btn_play.png");
  await frames(page, 90);
  assert.equal(scenes((await output(page)).events).at(-1), "Scene_DailyBonus");
  await noErrors(page);
  await page.close();
});

test("the bars' backdrop is made from the game's frame (the canvas read right after it is drawn)", async () => {
  const page = await engine.open(base + "index.html?manual");
  await started(page);
  await frames(page, 200);
  // The mean colour of the backdrop's second row from the top and from the bottom.
  const { top, bottom } = await page.evaluate(() => {
    const b = document.getElementById("backdrop");
    const data = b.getContext("2d").getImageData(0, 0, b.width, b.height).data;
    const row = (y) => [0, 1, 2].map((k) => {
      let sum = 0;
      for (let x = 0; x < b.width; ++x) sum += data[4 * (y * b.width + x) + k];
      return Math.round(sum / b.width);
    });
    return { top: row(1), bottom: row(b.height - 2) };
  });
  // The home screen is sky above and grass below: not black, and bluer at the top.
  const what = JSON.stringify({ top, bottom });
  assert.ok(Math.max(...top) > 60 && Math.max(...bottom) > 60, what);
  assert.ok(top[2] - top[1] > bottom[2] - bottom[1], what);
  await noErrors(page);
  await page.close();
});
