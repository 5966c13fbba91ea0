// Measures the browser build in headless Chromium (a measuring script, not a test):
//   - page load to first frame (navigation start to the first frame the game drew), over a few loads
//   - the game's work per frame (median, p95) and frames per second while a play-through runs in
//     real time through ?script= (the frame callback at the display's rate)
//   - the site's transfer size, every file compressed with gzip
// Usage: scripts/web --build-only && (cd tests/web && npm ci) && node bench/web_bench.js [SCRIPT]
//   SCRIPT: a file of tests/scripts (default first_play.script)
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { launch, openPage, SITE, ROOT } = require("../tests/web/browser.js");

const GOALS = { firstFrameMs: 1000, medianFrameMs: 0.5, siteGzipMB: 7 };
const LOADS = 5;

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
const median = (values) => percentile([...values].sort((a, b) => a - b), 0.5);
const mark = (ok) => (ok ? "ok" : "OVER GOAL");

function siteSize() {
  let raw = 0, gzip = 0;
  const rows = [];
  for (const name of fs.readdirSync(SITE, { recursive: true }).sort()) {
    if (!fs.statSync(path.join(SITE, name)).isFile()) continue;  // icons/ is listed file by file
    // NAME.br and NAME.gz are the compressed copies of NAME, sent instead of it, never beside it.
    if (/\.(br|gz)$/.test(name) && fs.existsSync(path.join(SITE, name.slice(0, -3)))) continue;
    const data = fs.readFileSync(path.join(SITE, name));
    const z = zlib.gzipSync(data, { level: 9 }).length;
    raw += data.length;
    gzip += z;
    rows.push(`    ${name.padEnd(16)} ${(data.length / 1e6).toFixed(2).padStart(6)} MB  gzip ${(z / 1e6).toFixed(2).padStart(6)} MB`);
  }
  return { raw, gzip, rows };
}

async function main() {
  const script = process.argv[2] || "first_play.script";
  const env = await launch([path.join(ROOT, "tests/scripts")]);
  try {
    const firsts = [];
    for (let i = 0; i < LOADS; ++i) {
      const { page } = await openPage(env.browser, env.base + "index.html");
      await page.waitForFunction(() => window.tidyhouse.state.firstFrameAt !== null, { timeout: 30000 });
      firsts.push(await page.evaluate(() => window.tidyhouse.state.firstFrameAt));
      await page.close();
    }

    const { page } = await openPage(env.browser, env.base + "index.html?script=" + encodeURIComponent(script));
    await page.waitForFunction(() => window.tidyhouse.state.started, { timeout: 30000 });
    const t0 = await page.evaluate(() => performance.now());
    const ms = [];
    let done = false;
    while (!done) {
      await new Promise((r) => setTimeout(r, 1000));
      const s = await page.evaluate(() => ({ ...window.tidyhouse.frameSamples(), status: window.tidyhouse.state.scriptStatus }));
      ms.push(...s.ms);
      done = s.status !== null;
    }
    const t1 = await page.evaluate(() => window.tidyhouse.state.scriptDoneAt);
    const frames = await page.evaluate(() => Module._web_frames_taken());
    const status = await page.evaluate(() => window.tidyhouse.state.scriptStatus);
    await page.close();

    const sorted = [...ms].sort((a, b) => a - b);
    const fps = frames / ((t1 - t0) / 1000);
    const size = siteSize();
    const first = median(firsts);
    const med = percentile(sorted, 0.5), p95 = percentile(sorted, 0.95);
    console.log(`browser build, headless Chromium (software WebGL), ${script} in real time (status ${status})`);
    console.log(`  first frame after navigation: median ${first.toFixed(0)} ms of ${LOADS} loads ` +
      `(${firsts.map((f) => f.toFixed(0)).join(", ")})  goal ≤ ${GOALS.firstFrameMs} ms: ${mark(first <= GOALS.firstFrameMs)}`);
    console.log(`  game work per frame: median ${med.toFixed(3)} ms, p95 ${p95.toFixed(3)} ms over ${sorted.length} frames` +
      `  goal median ≤ ${GOALS.medianFrameMs} ms: ${mark(med <= GOALS.medianFrameMs)}`);
    console.log(`  frames per second: ${fps.toFixed(1)}`);
    console.log(`  site: ${(size.raw / 1e6).toFixed(2)} MB, gzip ${(size.gzip / 1e6).toFixed(2)} MB` +
      `  goal ≤ ${GOALS.siteGzipMB} MB: ${mark(size.gzip / 1e6 <= GOALS.siteGzipMB)}`);
    for (const r of size.rows) console.log(r);
  } finally {
    await env.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
