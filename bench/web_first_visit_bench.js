// Measures a first visit of the browser build as a phone makes it (a measuring script, not a test):
// headless Chromium as a phone held sideways (800 × 360 CSS pixels at 2×, touch), the median of
// cold visits (each in a fresh browser context: no cache, no service worker), at slow 4G and 3G,
// each with the processor at full speed and slowed 4 ×. Per visit, from the start of navigation:
//   house   the loading picture (the page's first contentful paint)
//   home    the home screen's first frame
//   tap     the play button is on screen and takes a touch
//   acts    play, touched then, has opened the next screen
//   kitchen a child who goes straight to the kitchen at the quickest (each button touched as soon
//           as it shows; the room choice's cards once they have come in): the kitchen's first frame
// It also prints the .wasm's and the packs' bytes as sent, and, last, the rate at which a ?script=
// plays (frames a second: a script plays at the page's normal rate).
// Usage: scripts/web --build-only && (cd tests/web && npm ci) && node bench/web_first_visit_bench.js [VISITS] [goal]
//   goal: only the goals' conditions (slow 4G, CPU 4 ×), without the script's rate.
"use strict";
const fs = require("fs");
const path = require("path");
const { launch, openPage, output, SITE, ROOT } = require("../tests/web/browser.js");

const NETWORKS = [
  { name: "slow 4G (1.6 Mbit/s, 150 ms)", latency: 150, down: 1.6e6, up: 750e3 },
  { name: "3G (750 kbit/s, 300 ms)", latency: 300, down: 750e3, up: 250e3 },
];
const CPUS = [1, 4];
const PHONE = { width: 800, height: 360, scale: 2, mobile: true, touch: true };
// At slow 4G with the processor slowed 4 ×.
const GOALS = { homeMs: 4000, actsMs: 6000, wasmBytes: 450e3 };
const VISITS = Number(process.argv[2] || 5);
const GOAL_ONLY = process.argv[3] === "goal";

// The straight way to the kitchen after play: images touched (again every 400 ms) until the next
// screen comes.
const STRAIGHT = [[["c_btn_next.png"], "Scene_Age"], [["sa_4.png", "c_btn_next.png"], "Scene_Selection"],
  [["ss_btn_3.png"], "Scene_Loading"]];

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const mark = (ok) => (ok ? "ok" : "OVER GOAL");
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A file's bytes as sent: its brotli copy where there is one.
function sent(file) {
  const full = path.join(SITE, file);
  return fs.existsSync(full + ".br") ? fs.statSync(full + ".br").size : fs.statSync(full).size;
}

async function conditions(page, net, cpu) {
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  if (net) {
    await cdp.send("Network.emulateNetworkConditions", {
      offline: false, latency: net.latency, downloadThroughput: net.down / 8, uploadThroughput: net.up / 8,
    });
  }
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: cpu });
}

// Page time (ms from navigation) of the first trace event that matches, or null.
async function eventAt(page, match) {
  const e = (await output(page)).events.find(match);
  return e ? e.printedAt : null;
}
const isScene = (layer) => (e) => e.ev === "scene" && e.layer === layer;

// Touches the images, each as soon as the game shows it, again and again until an event matches;
// gives that event's page time.
async function tapUntil(page, images, match, timeout = 300000) {
  const end = Date.now() + timeout;
  for (;;) {
    for (const image of images) {
      const done = await eventAt(page, match);
      if (done !== null) return done;
      const at = await page.evaluate((i) => (window.tidyhouse.state.started ? window.tidyhouse.locate(i) : null), image);
      if (at) await page.touchscreen.tap(at[0], at[1]);
    }
    if (Date.now() > end) throw new Error(images.join(", ") + " never did it");
    await sleep(400);
  }
}

async function visit(env, net, cpu) {
  const { page } = await openPage(env.browser, env.base + "index.html?trace&seed=1", {
    ...PHONE, beforeLoad: (p) => conditions(p, net, cpu),
  });
  await page.waitForFunction(() => window.tidyhouse.state.firstFrameAt !== null, { timeout: 300000, polling: 20 });
  const first = await page.evaluate(() => {
    const paint = performance.getEntriesByName("first-contentful-paint")[0];
    return { house: paint ? paint.startTime : NaN, home: window.tidyhouse.state.firstFrameAt };
  });
  // Play takes the touch when it plays its sound; it acts when the next screen (the daily bonus on
  // a first visit) comes.
  const tap = await tapUntil(page, ["sh_btn_play.png"], (e) => e.ev === "effect" && e.file === "m_play.mp3");
  let acts = null;
  while ((acts = await eventAt(page, isScene("Scene_DailyBonus"))) === null) await sleep(25);
  for (const [images, layer] of STRAIGHT) await tapUntil(page, images, isScene(layer));
  let kitchen = null;
  while ((kitchen = await eventAt(page, isScene("Scene_Kitchen"))) === null) await sleep(50);
  await page.close();
  return { ...first, tap, acts, kitchen };
}

// Frames a second while a script plays, at the page's normal pace (fast network, full speed).
async function scriptRate(env) {
  const { page } = await openPage(env.browser, env.base + "index.html?script=first_play.script", PHONE);
  await page.waitForFunction(() => window.tidyhouse.state.started, { timeout: 120000 });
  await sleep(1000);
  const f0 = await page.evaluate(() => Module._web_frames_taken());
  await sleep(5000);
  const f1 = await page.evaluate(() => Module._web_frames_taken());
  await page.close();
  return (f1 - f0) / 5;
}

async function main() {
  const env = await launch([path.join(ROOT, "tests/scripts")]);
  try {
    const list = JSON.parse(fs.readFileSync(path.join(SITE, "packs.json"), "utf8"));
    const wasm = sent("tidyhouse.wasm");
    console.log(`browser build, first visits as a phone held sideways (800 × 360 at 2 ×), median of ${VISITS} cold visits`);
    console.log(`  .wasm ${(fs.statSync(path.join(SITE, "tidyhouse.wasm")).size / 1e3).toFixed(0)} KB, as sent ${(wasm / 1e3).toFixed(0)} KB` +
      `  goal ≤ ${GOALS.wasmBytes / 1e3} KB: ${mark(wasm <= GOALS.wasmBytes)}`);
    console.log("  packs as sent: " + list.packs.map((p) => `${p.name} ${(sent(p.file) / 1e3).toFixed(0)} KB`).join(", "));
    console.log("  times in seconds from the start of navigation: house, home frame, play takes a tap, play acts, kitchen straight through");
    for (const net of NETWORKS) {
      for (const cpu of CPUS) {
        if (GOAL_ONLY && (net !== NETWORKS[0] || cpu !== 4)) continue;
        const runs = [];
        for (let i = 0; i < VISITS; ++i) runs.push(await visit(env, net, cpu));
        const m = (k) => median(runs.map((r) => r[k])) / 1000;
        let line = `  ${net.name}, CPU ${cpu} ×: ${m("house").toFixed(2)}  ${m("home").toFixed(2)}  ${m("tap").toFixed(2)}  ` +
          `${m("acts").toFixed(2)}  ${m("kitchen").toFixed(1)}`;
        if (net === NETWORKS[0] && cpu === 4) {
          line += `   goals: home ≤ ${GOALS.homeMs / 1000} s ${mark(m("home") * 1000 <= GOALS.homeMs)}, ` +
            `play acts ≤ ${GOALS.actsMs / 1000} s ${mark(m("acts") * 1000 <= GOALS.actsMs)}`;
        }
        console.log(line);
        console.log(`    home frames: ${runs.map((r) => (r.home / 1000).toFixed(2)).join(", ")}`);
      }
    }
    if (!GOAL_ONLY) console.log(`  a ?script= plays at ${(await scriptRate(env)).toFixed(1)} frames a second`);
  } finally {
    await env.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
