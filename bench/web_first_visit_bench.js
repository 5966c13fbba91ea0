// Measures a first visit of the browser build over an emulated network (a measuring script, not a
// test), in headless Chromium, the median of 5 cold visits (each in a fresh browser context: no
// cache, no service worker) at slow 4G (1.6 Mbit/s, 150 ms) and at 20 Mbit/s:
//   - time to the loading picture (the page's first contentful paint)
//   - time to the home screen's first frame
//   - bytes on the wire of the files completed before that frame
//   - a child who goes straight to the kitchen at the quickest (each button touched as soon as it
//     can be): how long the loading screen took (7 s when it did not wait)
// and the site's size as served compressed (the precompressed copies where they are smaller).
// Usage: scripts/web --build-only && (cd tests/web && npm ci) && node bench/web_first_visit_bench.js [VISITS]
"use strict";
const fs = require("fs");
const path = require("path");
const { launch, openPage, output, SITE } = require("../tests/web/browser.js");

const NETWORKS = [
  { name: "slow 4G (1.6 Mbit/s, 150 ms)", latency: 150, down: 1.6e6, up: 750e3 },
  { name: "20 Mbit/s (40 ms)", latency: 40, down: 20e6, up: 5e6 },
];
const GOALS = { pictureMs: 1000, homeMs: 6000, homeBytes: 1.2e6, siteMB: 4 };
const VISITS = Number(process.argv[2] || 5);

// A quick straight way to the kitchen at first_play.script's pace: each touch so many game seconds
// after its screen came (a screen waiting for its pack comes later): play, the bonus's next, an age
// key and next, the room.
const STRAIGHT = [["Scene_Home", 3.2, "sh_btn_play.png"], ["Scene_DailyBonus", 2.3, "c_btn_next.png"],
  ["Scene_Age", 1.5, "sa_4.png"], ["Scene_Age", 2.1, "c_btn_next.png"], ["Scene_Selection", 4.5, "ss_btn_3.png"]];

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const mark = (ok) => (ok ? "ok" : "OVER GOAL");

function servedSize() {
  let raw = 0, served = 0;
  for (const name of fs.readdirSync(SITE, { recursive: true })) {
    const file = path.join(SITE, name);
    if (/\.(br|gz)$/.test(name) || !fs.statSync(file).isFile()) continue;
    const size = fs.statSync(file).size;
    raw += size;
    served += fs.existsSync(file + ".br") ? fs.statSync(file + ".br").size : size;
  }
  return { raw, served };
}

async function visit(env, net) {
  const { page } = await openPage(env.browser, env.base + "index.html?trace&seed=1", {
    beforeLoad: async (p) => {
      const cdp = await p.createCDPSession();
      await cdp.send("Network.enable");
      await cdp.send("Network.emulateNetworkConditions", {
        offline: false, latency: net.latency, downloadThroughput: net.down / 8, uploadThroughput: net.up / 8,
      });
    },
  });
  await page.waitForFunction(() => window.tidyhouse.state.firstFrameAt !== null, { timeout: 180000, polling: 20 });
  const first = await page.evaluate(() => {
    const frame = window.tidyhouse.state.firstFrameAt;
    const paint = performance.getEntriesByName("first-contentful-paint")[0];
    const nav = performance.getEntriesByType("navigation")[0];
    let bytes = nav ? nav.transferSize : 0;
    for (const e of performance.getEntriesByType("resource")) if (e.responseEnd > 0 && e.responseEnd <= frame) bytes += e.transferSize;
    return { picture: paint ? paint.startTime : NaN, home: frame, bytes };
  });
  // The straight way, in the game's time: the touches wait for the frames the game has taken.
  const gameTime = () => page.evaluate(() => Module._web_frames_taken() / 60);
  for (const [layer, after, image] of STRAIGHT) {
    let came;
    while (!(came = (await output(page)).events.find((e) => e.ev === "scene" && e.layer === layer))) {
      await new Promise((r) => setTimeout(r, 50));
    }
    while ((await gameTime()) < came.t + after) await new Promise((r) => setTimeout(r, 20));
    let where = null;
    for (let tries = 0; !where && tries < 600; ++tries) {
      where = await page.evaluate((i) => window.tidyhouse.locate(i), image);
      if (!where) await new Promise((r) => setTimeout(r, 50));
    }
    if (!where) throw new Error(image + " never showed");
    await page.touchscreen.tap(where[0], where[1]);
  }
  await page.waitForFunction(() => (window.__console || []).some((l) => l.text.includes('"layer":"Scene_Kitchen"')),
    { timeout: 300000, polling: 100 });
  const events = (await output(page)).events;
  const scene = (layer) => events.find((e) => e.ev === "scene" && e.layer === layer);
  const bar = scene("Scene_Kitchen").t - scene("Scene_Loading").t;
  await page.close();
  return { ...first, bar };
}

async function main() {
  const env = await launch();
  try {
    const size = servedSize();
    console.log(`browser build, first visits in headless Chromium, median of ${VISITS} cold visits`);
    console.log(`  site: ${(size.raw / 1e6).toFixed(2)} MB, served compressed ${(size.served / 1e6).toFixed(2)} MB` +
      `  goal ≤ ${GOALS.siteMB} MB: ${mark(size.served / 1e6 <= GOALS.siteMB)}`);
    for (const net of NETWORKS) {
      const runs = [];
      for (let i = 0; i < VISITS; ++i) runs.push(await visit(env, net));
      const pic = median(runs.map((r) => r.picture)), home = median(runs.map((r) => r.home));
      const bytes = median(runs.map((r) => r.bytes)), waited = runs.filter((r) => r.bar > 7 + 1 / 30);
      console.log(`  ${net.name}:`);
      console.log(`    loading picture ${pic.toFixed(0)} ms  goal ≤ ${GOALS.pictureMs} ms: ${mark(pic <= GOALS.pictureMs)}`);
      console.log(`    home screen's first frame ${home.toFixed(0)} ms (${runs.map((r) => r.home.toFixed(0)).join(", ")})` +
        `  goal ≤ ${GOALS.homeMs} ms: ${mark(home <= GOALS.homeMs)}`);
      console.log(`    bytes before it ${(bytes / 1e6).toFixed(2)} MB  goal ≤ ${GOALS.homeBytes / 1e6} MB: ${mark(bytes <= GOALS.homeBytes)}`);
      console.log(`    straight to the kitchen: loading screen ${median(runs.map((r) => r.bar)).toFixed(2)} s ` +
        `(${runs.map((r) => r.bar.toFixed(2)).join(", ")}); waited in ${waited.length} of ${runs.length}` +
        `  goal: no wait: ${mark(waited.length === 0)}`);
    }
  } finally {
    await env.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
