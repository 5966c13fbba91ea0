// The page as the game's host, in a real headless Chromium: touch play compared with the headless
// runtime's pictures, the canvas drawn only when the picture changes, progress kept over a reload, the grown-ups' gate before links, the back
// gesture, malformed incoming messages, scripted play through ?script=.
// Usage: node page_test.js   (TIDYHOUSE_BIN: the native tidyhouse; TIDYHOUSE_SITE: the built site)
"use strict";
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const test = require("node:test");
const { launch, openPage, output, waitFor, started, scriptDone, readStore, tapImage, gateAnswer, answerGate, ROOT } = require("./browser.js");

const BIN = process.env.TIDYHOUSE_BIN || path.join(ROOT, "build/tidyhouse");
const SCRIPTS = path.join(ROOT, "tests/scripts");
const TOUCH_SCRIPT = path.join(SCRIPTS, "first_play.script");

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "tidyhouse-web-test-"));
let env;

test.before(async () => { env = await launch([SCRIPTS]); });
test.after(async () => {
  await env.close();
  fs.rmSync(tmp, { recursive: true, force: true });
});

// Plays a script in the native headless runtime: its trace events and its shots folder.
// abilities: what the runtime's host acts on (--host-abilities), as a page in normal play says it.
function headless(scriptFile, name, abilities = null) {
  const dir = path.join(tmp, name);
  fs.mkdirSync(dir, { recursive: true });
  const trace = path.join(dir, "trace.jsonl");
  execFileSync(BIN, ["--headless", "--script", scriptFile, "--trace", trace, "--shots", dir,
    "--store", path.join(dir, "store.json"), ...(abilities ? ["--host-abilities", JSON.stringify(abilities)] : [])],
    { stdio: ["ignore", "ignore", "pipe"] });
  const events = fs.readFileSync(trace, "utf8").split("\n").filter(Boolean).map((l) => JSON.parse(l));
  return { events, dir };
}

const scenes = (events) => events.filter((e) => e.ev === "scene").map((e) => e.layer);
const hostNames = (events) => events.filter((e) => e.ev === "host").map((e) => JSON.parse(e.json).calling_method_name);

// Mean difference per colour channel (0..255) and the share of pixels off by more than a quarter.
async function compareImages(page, pngA, pngB) {
  return page.evaluate(async (a, b) => {
    const load = (src) => new Promise((ok, fail) => {
      const im = new Image();
      im.onload = () => ok(im);
      im.onerror = () => fail(new Error("cannot decode"));
      im.src = src;
    });
    const [ia, ib] = await Promise.all([load(a), load(b)]);
    if (ia.width !== ib.width || ia.height !== ib.height) return { size: [ia.width, ia.height, ib.width, ib.height] };
    const pixels = (im) => {
      const c = document.createElement("canvas");
      c.width = im.width;
      c.height = im.height;
      const g = c.getContext("2d");
      g.drawImage(im, 0, 0);
      return g.getImageData(0, 0, im.width, im.height).data;
    };
    const pa = pixels(ia), pb = pixels(ib);
    let sum = 0, off = 0;
    for (let i = 0; i < pa.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(pa[i + k] - pb[i + k]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > 64) ++off;
    }
    const n = pa.length / 4;
    return { mean: sum / (n * 3), off: off / n };
  }, "data:image/png;base64," + pngA.toString("base64"), "data:image/png;base64," + pngB.toString("base64"));
}

test("touch play home, bonus, age, selection, room: same screens and pictures as the headless runtime", async () => {
  const { page } = await openPage(env.browser, env.base + "index.html?manual&trace&seed=1");
  await started(page);
  // The page plays as the host it is; the headless runtime is told the same.
  const ref = headless(TOUCH_SCRIPT, "touch", await page.evaluate(() => window.tidyhouse.state.abilities));
  const lines = fs.readFileSync(TOUCH_SCRIPT, "utf8").split("\n").map((l) => l.trim()).filter((l) => l && !l.startsWith("#"));
  const compared = [];
  for (const line of lines) {
    const [cmd, arg] = line.split(/\s+/);
    if (cmd === "wait") {
      await page.evaluate((n) => window.tidyhouse.frames(n), Math.round(Number(arg) * 60));
    } else if (cmd === "tap") {
      await tapImage(page, arg.replace(/^@/, ""));
    } else if (cmd === "expect-scene") {
      assert.equal(scenes((await output(page)).events).at(-1), arg, line);
    } else if (cmd === "shot") {
      const canvas = await page.$("#canvas");
      const shot = await canvas.screenshot({ type: "png" });
      const diff = await compareImages(page, shot, fs.readFileSync(path.join(ref.dir, arg + ".png")));
      compared.push(arg);
      if (process.env.TIDYHOUSE_SHOW_DIFF) console.log(arg, JSON.stringify(diff));
      // Software and WebGL drawing differ a little at edges and in blending, never in what is shown;
      // the room choice draws its six cards scaled down, whose every outline and letter the two
      // sample a little differently.
      const most = arg === "selection" ? 0.03 : 0.02;
      assert.ok(diff.mean < 6 && diff.off < most, `${arg}: ${JSON.stringify(diff)}`);
    } else if (cmd !== "quit") {
      assert.fail("the touch play does not know " + line);
    }
  }
  assert.deepEqual(compared, ["home", "bonus", "age", "selection", "loading"]);
  const played = (await output(page)).events;
  assert.deepEqual(scenes(played), scenes(ref.events));
  assert.deepEqual(hostNames(played), hostNames(ref.events));

  // Progress lives in browser storage: after a reload the coins are there and no bonus is due.
  const before = await readStore(page);
  assert.equal(before.coin, 100);
  await page.reload({ waitUntil: "load" });
  await started(page);
  assert.equal(await page.evaluate(() => window.tidyhouse.state.storage), "indexeddb");
  const after = await readStore(page);
  for (const key of ["coin", "DAY", "ARRVAL", "DBCOUNT"]) assert.equal(after[key], before[key], key);
  await page.evaluate(() => window.tidyhouse.frames(200));
  await tapImage(page, "sh_btn_play.png");
  await page.evaluate(() => window.tidyhouse.frames(90));
  assert.deepEqual(scenes((await output(page)).events), ["Scene_Home", "Scene_Age"]);
  await page.close();
});

test("at 120 and 30 frame callbacks a second the game keeps real time: the loading screen takes 7 s", async () => {
  for (const rate of [120, 30]) {
    // A small window keeps software drawing light on a slow machine.
    const { page } = await openPage(env.browser, env.base + "index.html?manual&trace", {
      width: 548, height: 320,
      // The browser's frame callback, driven at another rate than the display's.
      beforeLoad: (p) => p.evaluateOnNewDocument((hz) => {
        const period = 1000 / hz;
        let due = performance.now();
        window.callbacks = 0;
        window.requestAnimationFrame = (cb) => {
          due = Math.max(due + period, performance.now());
          return setTimeout(() => { ++window.callbacks; cb(performance.now()); }, due - performance.now());
        };
      }, rate),
    });
    await started(page);
    // To the room selection by hand, then a room is touched and the clock takes over.
    await page.evaluate(() => window.tidyhouse.frames(200));
    for (const [image, frames] of [["sh_btn_play.png", 150], ["c_btn_next.png", 150], ["sa_4.png", 40],
      ["c_btn_next.png", 280]]) {
      await tapImage(page, image);
      await page.evaluate((n) => window.tidyhouse.frames(n), frames);
    }
    await tapImage(page, "ss_btn_1.png");
    const clock = await page.evaluate(() => {
      window.tidyhouse.setManual(false);
      return { at: performance.now(), callbacks: window.callbacks };
    });
    await waitFor(page, () => window.__console.some((l) => l.text.includes('"layer":"Scene_Bed_Cleanup"')), 20000);
    const end = await page.evaluate(() => ({ at: performance.now(), callbacks: window.callbacks }));
    const events = (await output(page)).events.filter((e) => e.ev === "scene");
    const loading = events.find((e) => e.layer === "Scene_Loading");
    const room = events.find((e) => e.layer === "Scene_Bed_Cleanup");
    const gameSeconds = room.t - loading.t;
    const realSeconds = (room.printedAt - loading.printedAt) / 1000;
    const hz = (end.callbacks - clock.callbacks) / ((end.at - clock.at) / 1000);
    const what = `${rate} Hz (measured ${hz.toFixed(1)}): game ${gameSeconds.toFixed(3)} s, real ${realSeconds.toFixed(3)} s`;
    // The callback really ran off 60 a second (a loaded machine slows it, never speeds it up).
    assert.ok(rate > 60 ? hz > 85 : hz > 20 && hz < 40, what);
    assert.ok(Math.abs(gameSeconds - 7) < 0.1, what);
    // One frame per callback would make the 7 s last 3.5 s or 14 s; stalls of a busy machine cost
    // a little time, never that much.
    assert.ok(Math.abs(realSeconds - gameSeconds) < 0.6, what);
    await page.close();
  }
});

test("the canvas is drawn on every frame of a moving screen and not at all on a resting one", async () => {
  const { page } = await openPage(env.browser, env.base + "index.html?manual", {
    // Every drawing call the game's renderer makes, whichever context it draws with.
    beforeLoad: (p) => p.evaluateOnNewDocument(() => {
      window.draws = 0;
      for (const proto of [self.WebGLRenderingContext, self.WebGL2RenderingContext, self.CanvasRenderingContext2D]) {
        if (!proto) continue;
        for (const name of ["drawArrays", "drawElements", "drawImage", "putImageData", "fillRect", "clear"]) {
          const original = proto.prototype[name];
          if (!original) continue;
          proto.prototype[name] = function (...args) { ++window.draws; return original.apply(this, args); };
        }
      }
    }),
  });
  await started(page);
  // Draws in each of n frames taken one at a time.
  const drawsPerFrame = (n) => page.evaluate((count) => {
    const out = [];
    for (let i = 0; i < count; ++i) {
      const before = window.draws;
      window.tidyhouse.frames(1);
      out.push(window.draws - before);
    }
    return out;
  }, n);
  // The home screen's play button swings all the time: every frame is drawn.
  await page.evaluate(() => window.tidyhouse.frames(200));
  const home = await drawsPerFrame(60);
  assert.ok(home.every((d) => d > 0), `home screen, draws per frame: ${home}`);
  // The age question, once its buttons are in, does not move: nothing is drawn.
  await tapImage(page, "sh_btn_play.png");
  await page.evaluate(() => window.tidyhouse.frames(150));
  await tapImage(page, "c_btn_next.png");
  await page.evaluate(() => window.tidyhouse.frames(240));
  assert.equal(await page.evaluate(() => window.tidyhouse.locate("sa_4.png") !== null), true, "on the age screen");
  const resting = await drawsPerFrame(60);
  assert.deepEqual(resting, new Array(60).fill(0), "the resting age screen draws");
  // A touch that changes it is drawn at once.
  await tapImage(page, "sa_4.png");
  const touched = await drawsPerFrame(5);
  assert.ok(touched.some((d) => d > 0), `after a touch, draws per frame: ${touched}`);
  await page.close();
});

test("the picture keeps its proportions at any window, sharp on dense screens, with touch and mouse mapped alike", async () => {
  // (A change between a mobile and a desktop viewport reloads the page, so it is mobile throughout.)
  const { page } = await openPage(env.browser, env.base + "index.html?manual&trace", { mobile: true });
  await started(page);
  await page.setViewport({ width: 1300, height: 900, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  await waitFor(page, () => window.tidyhouse.state.view.width === 1300);
  const box = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, pixels: [c.width, c.height] };
  });
  assert.equal(box.left, 0);
  assert.ok(Math.abs(box.height - 1300 * 640 / 1096) < 1 && Math.abs(box.top - (900 - box.height) / 2) < 1, JSON.stringify(box));
  assert.deepEqual(box.pixels, [2 * box.width, 2 * Math.floor(box.height)]);

  await page.evaluate(() => window.tidyhouse.frames(200));
  await tapImage(page, "sh_btn_play.png");
  await page.evaluate(() => window.tidyhouse.frames(150));
  const next = await page.evaluate(() => window.tidyhouse.locate("c_btn_next.png"));
  await page.mouse.move(next[0], next[1]);
  await page.mouse.down();
  await page.evaluate(() => window.tidyhouse.frames(1));
  await page.mouse.up();
  await page.evaluate(() => window.tidyhouse.frames(150));
  assert.deepEqual(scenes((await output(page)).events), ["Scene_Home", "Scene_DailyBonus", "Scene_Age"]);

  // Held upright, a touch device is asked to turn, and the game waits meanwhile.
  await page.setViewport({ width: 400, height: 800, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  await waitFor(page, () => !document.getElementById("turn").hidden);
  await page.evaluate(() => window.tidyhouse.setManual(false));
  const upright = await page.evaluate(() => Module._web_frames_taken());
  await new Promise((r) => setTimeout(r, 400));
  assert.equal(await page.evaluate(() => Module._web_frames_taken()), upright);
  await page.setViewport({ width: 800, height: 400, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  await waitFor(page, () => document.getElementById("turn").hidden);
  await waitFor(page, (n) => Module._web_frames_taken() > n + 10, 5000, upright);
  await page.close();

  // Opened upright, the game does not start until the device is turned.
  const opened = await openPage(env.browser, env.base + "index.html", { width: 400, height: 800, mobile: true });
  await started(opened.page);
  await new Promise((r) => setTimeout(r, 400));
  assert.equal(await opened.page.evaluate(() => Module._web_frames_taken()), 0);
  await opened.page.close();
});

test("the bars beside the picture continue its edges, at a tablet's 4:3 and a phone's 19.5:9", async () => {
  for (const [width, height] of [[1024, 768], [844, 390]]) {
    const { page } = await openPage(env.browser, env.base + "index.html?manual", { width, height, mobile: true });
    await started(page);
    await page.evaluate(() => window.tidyhouse.frames(200));
    const shot = await page.screenshot({ type: "png" });
    if (process.env.TIDYHOUSE_PAGE_SHOTS) fs.writeFileSync(path.join(process.env.TIDYHOUSE_PAGE_SHOTS, `bars-${width}x${height}.png`), shot);
    // Along each bar, in 8 bands: the mean colour halfway across the bar and just inside the picture.
    const bars = await page.evaluate(async (src) => {
      const im = new Image();
      await new Promise((ok, fail) => { im.onload = ok; im.onerror = fail; im.src = src; });
      const c = document.createElement("canvas");
      c.width = im.width;
      c.height = im.height;
      const g = c.getContext("2d");
      g.drawImage(im, 0, 0);
      const px = g.getImageData(0, 0, c.width, c.height).data;
      const mean = (x0, y0, x1, y1) => {
        const m = [0, 0, 0];
        let n = 0;
        for (let y = Math.floor(y0); y < y1; ++y)
          for (let x = Math.floor(x0); x < x1; ++x, ++n)
            for (let k = 0; k < 3; ++k) m[k] += px[4 * (y * c.width + x) + k];
        return m.map((v) => Math.round(v / n));
      };
      const r = document.getElementById("canvas").getBoundingClientRect();
      const sides = r.left > 1;
      const out = [];
      for (const near of [true, false]) {  // the bar before the picture, then the one after it
        const bar = sides ? (near ? [0, r.left] : [r.right, c.width]) : (near ? [0, r.top] : [r.bottom, c.height]);
        const mid = Math.floor((bar[0] + bar[1]) / 2);
        const inside = Math.floor(near ? (sides ? r.left : r.top) + 2 : (sides ? r.right : r.bottom) - 3);
        const length = sides ? c.height : c.width;
        const touched = sides ? document.elementFromPoint(mid, length / 2) : document.elementFromPoint(length / 2, mid);
        for (let b = 0; b < 8; ++b) {
          const from = length * b / 8, to = length * (b + 1) / 8;
          out.push({
            at: mid, band: b, touched: touched && touched.id,
            bar: sides ? mean(mid, from, mid + 1, to) : mean(from, mid, to, mid + 1),
            edge: sides ? mean(inside, from, inside + 1, to) : mean(from, inside, to, inside + 1),
          });
        }
      }
      return out;
    }, "data:image/png;base64," + shot.toString("base64"));
    for (const b of bars) {
      const what = `${width}x${height}, bar at ${b.at}, band ${b.band}: bar ${b.bar}, picture's edge ${b.edge}`;
      assert.notEqual(b.touched, "backdrop", what + ": the bar takes touches");
      assert.ok(Math.max(...b.bar) > 40, what + ": black");
      // Darker and blurred, but the edge's colour.
      assert.ok(b.bar.every((v, k) => Math.abs(v - 0.8 * b.edge[k]) < 50), what);
    }
    await page.close();
  }
});

test("the page says what it acts on: no link buttons without addresses, a home button without a back key, density at most 2", async () => {
  // A phone: touch only, three device pixels to a CSS pixel.
  const { page } = await openPage(env.browser, env.base + "index.html?manual&trace", { width: 844, height: 390, mobile: true });
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  await started(page);
  await waitFor(page, () => window.tidyhouse.state.view.height === 390);
  const pixels = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { width: c.width, css: c.getBoundingClientRect().width };
  });
  assert.ok(pixels.width <= 2 * pixels.css + 1, JSON.stringify(pixels));
  await page.evaluate(() => window.tidyhouse.frames(200));
  // The default site has no addresses: no rating, no "More games", and none in the exit dialog.
  for (const image of ["sh_rate.png", "sh_moreGames.png"])
    assert.equal(await page.evaluate((i) => window.tidyhouse.locate(i), image), null, image);
  await page.evaluate(() => window.tidyhouse.back());
  await page.evaluate(() => window.tidyhouse.frames(2));
  assert.equal(await page.evaluate(() => window.tidyhouse.locate("sh_moreGames1.png")), null);
  await page.evaluate(() => window.tidyhouse.back());
  await page.evaluate(() => window.tidyhouse.frames(70));
  // Into a room: it has a home button, which leaves it as the back key does.
  await tapImage(page, "sh_btn_play.png");
  await page.evaluate(() => window.tidyhouse.frames(150));
  await tapImage(page, "c_btn_next.png");
  await page.evaluate(() => window.tidyhouse.frames(150));
  await tapImage(page, "sa_4.png");
  await page.evaluate(() => window.tidyhouse.frames(40));
  await tapImage(page, "c_btn_next.png");
  await page.evaluate(() => window.tidyhouse.frames(240));
  await tapImage(page, "ss_btn_3.png");
  await page.evaluate(() => window.tidyhouse.frames(9 * 60));
  assert.equal(scenes((await output(page)).events).at(-1), "Scene_Kitchen");
  const home = await page.evaluate(() => window.tidyhouse.locate("c_home.png"));
  assert.ok(home && home[0] > 88 + 80 * 390 / 640 && home[1] < 80 * 390 / 640, "top left, clear of the corner: " + home);
  await tapImage(page, "c_home.png");
  await page.evaluate(() => window.tidyhouse.frames(90));
  const out = await output(page);
  assert.equal(scenes(out.events).at(-1), "Scene_Home", JSON.stringify(out.events.slice(-8)));
  assert.deepEqual(out.lines.filter((l) => l.startsWith("host: ")), [], "every message the game sent is one the page knows");
  // The grown-ups' corner says when it opens and closes: the page takes both without a warning.
  for (const name of ["grownupsOpened", "grownupsClosed"])
    await page.evaluate((n) => TidyHouseHost.handle(JSON.stringify({ calling_method_name: n, calling_method_params: {} })), name);
  assert.deepEqual((await output(page)).lines.filter((l) => l.startsWith("host: ")), []);
  await page.close();
});

test("a hidden page stops the game and its sound until it is shown again", async () => {
  const { page } = await openPage(env.browser, env.base + "index.html");
  await started(page);
  const now = () => page.evaluate(() => ({ sound: Module.SDL2.audioContext.state, frames: Module._web_frames_taken() }));
  const pause = (ms) => new Promise((r) => setTimeout(r, ms));
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  // (Headless Chromium lets sound start before any touch, so the page's wait for one is not seen here.)
  await page.touchscreen.tap(20, 20);
  await waitFor(page, () => Module.SDL2.audioContext.state === "running", 5000);

  await setHidden(true);
  await waitFor(page, () => Module.SDL2.audioContext.state === "suspended", 5000);
  const hidden = await now();
  await pause(500);
  assert.equal((await now()).frames, hidden.frames, "no frames while hidden");

  await setHidden(false);
  await waitFor(page, () => Module.SDL2.audioContext.state === "running", 5000);
  await pause(500);
  const shown = await now();
  // Coming back continues from now: about half a second of frames, not the time spent hidden.
  assert.ok(shown.frames - hidden.frames > 10 && shown.frames - hidden.frames < 45, JSON.stringify([hidden, shown]));
  await page.close();
});

test("progress survives a browser restart", async () => {
  const profile = fs.mkdtempSync(path.join(tmp, "profile-"));
  const first = await launch([], { profile });
  // The same address both times: storage belongs to the origin.
  const port = first.port;
  try {
    const { page } = await openPage(first.browser, first.base + "index.html?manual", { own: false });
    await started(page);
    await page.evaluate(() => window.tidyhouse.frames(200));
    await tapImage(page, "sh_btn_play.png");
    await page.evaluate(() => window.tidyhouse.frames(150));
    await tapImage(page, "c_btn_next.png");
    await page.evaluate(() => window.tidyhouse.frames(10));
    assert.equal((await readStore(page)).coin, 100);
    await waitFor(page, () => window.tidyhouse.state.saves > 0 && !window.tidyhouse.state.saving, 5000);
  } finally {
    await first.close();
  }
  const again = await launch([], { profile, port });
  try {
    const { page } = await openPage(again.browser, again.base + "index.html?manual", { own: false });
    await started(page);
    const store = await readStore(page);
    assert.deepEqual([store.coin, store.DAY, store.ARRVAL], [100, 1, 1]);
  } finally {
    await again.close();
  }
});

test("without browser storage the game plays and the page says once that progress is not kept", async () => {
  const { page } = await openPage(env.browser, env.base + "index.html?manual", {
    beforeLoad: (p) => p.evaluateOnNewDocument(() => { Object.defineProperty(window, "indexedDB", { value: undefined }); }),
  });
  await started(page);
  assert.equal(await page.evaluate(() => window.tidyhouse.state.storage), "memory");
  assert.equal(await page.evaluate(() => document.getElementById("notice").hidden), false);
  await page.evaluate(() => window.tidyhouse.frames(200));
  await tapImage(page, "sh_btn_play.png");
  await page.evaluate(() => window.tidyhouse.frames(90));
  assert.equal((await readStore(page)).lastPlayDate > 0, true);
  assert.equal((await output(page)).lines.filter((l) => l.includes("progress will not be kept")).length, 1);
  await page.close();
});

test("host messages: a link waits behind the grown-ups' gate, vibration, a site's adverts get the slot messages, misses are said", async () => {
  const config = {
    links: { rateUs: "https://example.org/rate", OpenFB: "javascript:alert(1)", OpenMySpace: "https://example.org/old" },
    adverts: "test-ads.js",
  };
  const ads = "TidyHouseHost.setAdverts({ message(name) { (window.adverts = window.adverts || []).push(name); } });";
  const { page } = await openPage(env.browser, env.base + "index.html?manual", {
    beforeLoad: async (p) => {
      await p.setRequestInterception(true);
      p.on("request", (r) => {
        if (r.url().endsWith("/site.json")) r.respond({ contentType: "application/json", body: JSON.stringify(config) });
        else if (r.url().endsWith("/test-ads.js")) r.respond({ contentType: "text/javascript", body: ads });
        else r.continue();
      });
      await p.evaluateOnNewDocument(() => {
        window.opened = [];
        window.open = (url) => { window.opened.push(url); return null; };
        window.vibrations = [];
        navigator.vibrate = (ms) => { window.vibrations.push(ms); return true; };
      });
    },
  });
  await started(page);
  await page.evaluate(() => window.tidyhouse.frames(200));
  const gateShown = () => page.evaluate(() => !document.getElementById("gate").hidden);
  const opened = () => page.evaluate(() => window.opened);

  // No link for "moreGames", and none that is not a web address: nothing happens, no gate.
  for (const name of ["moreGames", "OpenFB"]) {
    await page.evaluate((n) => TidyHouseHost.handle(JSON.stringify({ calling_method_name: n, calling_method_params: {} })), name);
    assert.equal(await gateShown(), false, name);
  }

  // The page has an address for "rateUs" only: home offers rating and no "More games".
  assert.equal(await page.evaluate(() => window.tidyhouse.locate("sh_moreGames.png")), null);
  await tapImage(page, "sh_rate.png");
  assert.equal(await gateShown(), true);
  assert.deepEqual(await opened(), []);
  await answerGate(page, false);
  assert.equal(await gateShown(), false);
  assert.deepEqual(await opened(), []);

  await tapImage(page, "sh_rate.png");
  assert.equal(await gateShown(), true);
  await answerGate(page, true);
  assert.equal(await gateShown(), false);
  assert.deepEqual(await opened(), ["https://example.org/rate"]);

  // "Vibrate" needs no gate.
  await page.evaluate(() => TidyHouseHost.handle('{"calling_method_name":"Vibrate","calling_method_params":{}}'));
  assert.equal((await page.evaluate(() => window.vibrations)).length, 1);
  assert.equal(await gateShown(), false);

  // The exit dialog asks for an interstitial: the site's advert script is handed it.
  await page.evaluate(() => window.tidyhouse.back());
  await page.evaluate(() => window.tidyhouse.frames(2));
  assert.deepEqual(await page.evaluate(() => window.adverts), ["showSlot1"]);

  // A link for a name the game never sends and a message the page does not know: one line each.
  await page.evaluate(() => TidyHouseHost.handle('{"calling_method_name":"openTheDoor","calling_method_params":{}}'));
  const lines = (await output(page)).lines;
  assert.equal(lines.filter((l) => l.startsWith("site.json: a link for OpenMySpace,")).length, 1, lines.join("\n"));
  assert.equal(lines.filter((l) => l.startsWith("host: openTheDoor is not a message")).length, 1, lines.join("\n"));
  assert.deepEqual(await opened(), ["https://example.org/rate"]);
  await page.close();
});

test("the grown-ups' question: no answer more often than 1 in 20, a wrong answer said, each wrong one in a row slows the next longer, kept over a reload", async () => {
  const { page } = await openPage(env.browser, env.base + "index.html?manual");
  await started(page);

  // Thousands of questions from a seeded generator: how often each answer and each pair comes up.
  const asked = await page.evaluate(() => {
    const random = Math.random;
    let seed = 7;
    Math.random = () => {
      seed = (seed + 0x6d2b79f5) | 0;
      let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
      t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
      return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
    const questions = [];
    for (let i = 0; i < 4000; ++i) {
      ParentalGate.ask();
      questions.push(document.getElementById("gate-question").textContent);
      document.getElementById("gate-cancel").click();
    }
    Math.random = random;
    return questions;
  });
  const answers = new Map();
  for (const q of asked) answers.set(gateAnswer(q), (answers.get(gateAnswer(q)) || 0) + 1);
  const most = Math.max(...answers.values());
  assert.ok(most / asked.length <= 0.05, `one answer came up ${most} times in ${asked.length}`);
  assert.ok(Math.min(...answers.keys()) >= 12, "two-digit answers only");
  // Spread by answer, every pair of factors 3 to 9 is still asked.
  assert.equal(new Set(asked).size, 48);

  const gate = () => page.evaluate(() => ({
    shown: !document.getElementById("gate").hidden,
    text: document.getElementById("gate-question").textContent,
    answering: !document.getElementById("gate-answer").disabled,
  }));
  const ask = () => page.evaluate(() => { ParentalGate.ask().then((p) => window.gatePassed.push(p)); });
  await page.evaluate(() => { window.gatePassed = []; });
  const wrong = async () => {
    await page.type("#gate-answer", String(gateAnswer((await gate()).text) + 1));
    await page.click("#gate-ok");
  };

  // A wrong answer says so, and the gate stays a moment before it closes.
  await ask();
  await wrong();
  await new Promise((r) => setTimeout(r, 600));
  assert.deepEqual(await gate(), { shown: true, text: "That's not it \u2014 ask a grown-up.", answering: false });
  await waitFor(page, () => document.getElementById("gate").hidden, 5000);
  assert.deepEqual(await page.evaluate(() => window.gatePassed), [false]);

  // After a wrong answer the next question comes only once 5 s have run with the gate open.
  const asking = Date.now();
  await ask();
  const waiting = await gate();
  assert.equal(waiting.shown && !waiting.answering && gateAnswer(waiting.text) === null, true, JSON.stringify(waiting));
  await waitFor(page, () => !document.getElementById("gate-answer").disabled, 10000);
  const waited = Date.now() - asking;
  assert.ok(waited >= 4000, `the next question came after ${waited} ms`);
  assert.equal(await answerGate(page, true), "");
  assert.deepEqual(await page.evaluate(() => window.gatePassed), [false, true]);
  const kept = () => page.evaluate(() => JSON.parse(localStorage.getItem("tidyhouse.gate")));
  assert.deepEqual(await kept(), { wrong: 0, waitLeft: 0 }, "a right answer ends the run of wrong ones");

  // Two wrong answers in a row: 5 s, then 15 s.
  await ask();
  assert.match(await answerGate(page, false), /not it/);
  await ask();
  assert.equal((await gate()).text, "Please wait 5 s for the next question.");
  assert.match(await answerGate(page, false), /not it/);
  await ask();
  assert.equal((await gate()).text, "Please wait 15 s for the next question.");
  await page.click("#gate-cancel");
  assert.deepEqual(await kept(), { wrong: 2, waitLeft: 15000 });

  // Kept over a reload: the same wait.
  await page.reload();
  await started(page);
  await ask();
  assert.equal((await gate()).text, "Please wait 15 s for the next question.");
  await page.close();
});

test("a store write made while an IndexedDB save is running is saved too", async () => {
  const { page } = await openPage(env.browser, env.base + "index.html?manual");
  await started(page);
  assert.equal(await page.evaluate(() => window.tidyhouse.state.storage), "indexeddb");
  // Each save's answer comes 800 ms late, so a second write lands while the first save runs.
  await page.evaluate(() => {
    const syncfs = FS.syncfs.bind(FS);
    FS.syncfs = (populate, done) => syncfs(populate, (err) => setTimeout(() => done(err), 800));
  });
  // What IndexedDB holds of the store file, read past the game's own copy.
  const saved = () => page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open("/store");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").get("/store/store.json");
      get.onsuccess = () => {
        open.result.close();
        resolve(get.result ? JSON.parse(new TextDecoder().decode(get.result.contents)) : null);
      };
      get.onerror = () => reject(get.error);
    };
  }));
  const set = (key, value) => page.evaluate((k, v) => Module.ccall("web_store_set_float", "number", ["string", "number"], [k, v]), key, value);
  // The second write in the same task as the first, and one while the save is on its way.
  for (const [gapMs, value] of [[0, 0.25], [300, 0.75]]) {
    await page.evaluate(() => Module.ccall("web_store_set_float", "number", ["string", "number"], ["musicVolume", 0.5]));
    assert.equal(await page.evaluate(() => window.tidyhouse.state.saving), true);
    if (gapMs) await new Promise((r) => setTimeout(r, gapMs));
    await set("musicVolume", value);
    await waitFor(page, () => !window.tidyhouse.state.saving, 10000);
    assert.equal((await readStore(page)).musicVolume, value);
    assert.equal((await saved()).musicVolume, value, "after a second write " + gapMs + " ms into a save");
  }
  await page.close();
});

test("the back gesture and Escape reach the game's back key and the page stays; the exit dialog's yes ends play", async () => {
  const { page } = await openPage(env.browser, env.base + "index.html?manual&trace");
  await started(page);
  await page.evaluate(() => window.tidyhouse.frames(200));
  const url = page.url();
  // On the home screen each back key clicks and toggles the exit dialog, which asks for an
  // interstitial when it opens.
  const seen = async () => {
    const events = (await output(page)).events;
    return {
      clicks: events.filter((e) => e.ev === "effect" && e.file === "m_click.mp3").length,
      dialogs: hostNames(events).filter((n) => n === "showSlot1" || n === "showSlot2").length,
    };
  };
  const gesture = async (n) => {
    await page.evaluate(() => history.back());
    await waitFor(page, (k) => window.tidyhouse.state.backKeys === k, 5000, n);
    await page.evaluate(() => window.tidyhouse.frames(70));
  };
  await gesture(1);
  assert.deepEqual(await seen(), { clicks: 1, dialogs: 1 });
  assert.equal(page.url(), url);
  await page.keyboard.press("Escape");
  await page.evaluate(() => window.tidyhouse.frames(70));
  assert.deepEqual(await seen(), { clicks: 2, dialogs: 1 });
  // The page keeps its own history entry, so every further gesture is the back key again.
  await gesture(3);
  assert.deepEqual(await seen(), { clicks: 3, dialogs: 2 });
  assert.equal(page.url(), url);

  // "Yes" in the exit dialog ends the game: silence, and one button to play again.
  await tapImage(page, "e_btn_yes.png");
  await page.evaluate(() => window.tidyhouse.setManual(false));
  await waitFor(page, () => window.tidyhouse.state.ended, 5000);
  assert.equal(await page.evaluate(() => document.getElementById("ended").hidden), false);
  await waitFor(page, () => Module.SDL2.audioContext.state === "suspended", 5000);
  await page.close();
});

test("a malformed incoming message gives one error line and play goes on", async () => {
  const { page } = await openPage(env.browser, env.base + "index.html?manual&trace");
  await started(page);
  await page.evaluate(() => window.tidyhouse.frames(200));
  const cases = [
    { text: "{not json", errors: 1 },
    { text: "", errors: 1 },
    { text: '{"calling_method_name":"nothingRegistered","calling_method_params":[1]}', errors: 0 },
    { text: "[1, 2, 3]", errors: 1 },
    { text: '{"calling_method_name": 5, "calling_method_params": null}', errors: 1 },
  ];
  for (const c of cases) {
    const before = (await output(page)).errors.length;
    await page.evaluate((t) => window.tidyhouse.receive(t), c.text);
    await page.evaluate(() => window.tidyhouse.frames(2));
    const errors = (await output(page)).errors.slice(before);
    assert.equal(errors.length, c.errors, JSON.stringify(c.text) + ": " + errors.join(" | "));
  }
  await tapImage(page, "sh_btn_play.png");
  await page.evaluate(() => window.tidyhouse.frames(90));
  assert.equal(scenes((await output(page)).events).at(-1), "Scene_DailyBonus");
  await page.close();
});

test("?script= plays a play-through in the page with the trace of the headless runtime", async () => {
  const file = path.join(SCRIPTS, "bedroom_playthrough.script");
  const ref = headless(file, "script");
  const { page } = await openPage(env.browser, env.base + "index.html?script=bedroom_playthrough.script&fast",
    { width: 548, height: 320 });
  await scriptDone(page, 400000);
  assert.equal(await page.evaluate(() => window.tidyhouse.state.scriptStatus), 0);
  const comparable = (events) => events.filter((e) => e.ev !== "log").map((e) => JSON.stringify(e));
  const played = (await output(page)).events;
  assert.deepEqual(comparable(played), comparable(ref.events));
  assert.ok(scenes(played).includes("Scene_Aquarium"));
  await page.close();

  // A script that is not there: a clear error, no game.
  const missing = await openPage(env.browser, env.base + "index.html?script=no_such.script");
  await scriptDone(missing.page);
  assert.equal(await missing.page.evaluate(() => window.tidyhouse.state.scriptStatus), 2);
  assert.ok((await output(missing.page)).errors.some((l) => l.includes("no_such.script")));
  await missing.page.close();
});
