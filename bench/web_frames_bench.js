// Frame intervals of the browser build on a phone profile (a measuring script, not a test): each
// room's play-through runs in real time through ?script= on an 844 x 390 touch screen at pixel
// density 2 (the page's cap) with the processor slowed 4 times (Chromium's CPU throttling), and the
// intervals between the page's animation frames are reported per screen: median, p95, longest and
// how many exceed 20 ms. The scripts rub stains, turn pages into rooms and drag trash, the busiest
// moments of play.
// Usage: scripts/web --build-only && (cd tests/web && npm ci) && node bench/web_frames_bench.js [SCRIPT...]
//   SCRIPT: files of tests/scripts, or ROOM_playthrough.script for a room whose folder holds its
//   play-through (default: every room's play-through)
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { launch, openPage, output, ROOT } = require("../tests/web/browser.js");

const GOAL_P95_MS = 20;
const SLOWDOWN = 4;
const PHONE = { width: 844, height: 390, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const ROOMS = ["kitchen_playthrough.script", "bathroom_playthrough.script", "bedroom_playthrough.script",
  "dressup_playthrough.script"];

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];

// Every animation frame's time, from the page's first script on.
function recordFrames() {
  window.__frameTimes = [];
  const tick = (t) => { window.__frameTimes.push(t); requestAnimationFrame(tick); };
  requestAnimationFrame(tick);
}

async function measure(env, script) {
  const { page } = await openPage(env.browser, env.base + "index.html?script=" + encodeURIComponent(script), {
    ...PHONE,
    mobile: true,
    beforeLoad: async (p) => {
      await p.setViewport(PHONE);
      await (await p.createCDPSession()).send("Emulation.setCPUThrottlingRate", { rate: SLOWDOWN });
      await p.evaluateOnNewDocument(recordFrames);
    },
  });
  await page.waitForFunction(() => window.tidyhouse.state.scriptStatus !== null, { timeout: 1200000, polling: 1000 });
  const status = await page.evaluate(() => window.tidyhouse.state.scriptStatus);
  const times = await page.evaluate(() => window.__frameTimes);
  const started = await page.evaluate(() => window.tidyhouse.state.firstFrameAt);
  const events = (await output(page)).events;
  await page.close();
  // The screen each frame interval belongs to: the one whose scene change was printed last before
  // the interval ended.
  const changes = events.filter((e) => e.ev === "scene").map((e) => ({ at: e.printedAt, layer: e.layer }));
  const byScreen = new Map();
  for (let i = 1; i < times.length; ++i) {
    if (times[i] < started) continue;
    let layer = "(start)";
    for (const c of changes) if (c.at <= times[i]) layer = c.layer;
    if (!byScreen.has(layer)) byScreen.set(layer, []);
    byScreen.get(layer).push(times[i] - times[i - 1]);
  }
  return { status, byScreen };
}

async function main() {
  // Rooms whose folders hold their play-through are served as ROOM_playthrough.script.
  const folders = fs.mkdtempSync(path.join(os.tmpdir(), "tidyhouse-frames-"));
  const folderRooms = [];
  for (const room of fs.readdirSync(path.join(ROOT, "rooms")).sort()) {
    const script = path.join(ROOT, "rooms", room, "playthrough.script");
    if (!fs.existsSync(script)) continue;
    fs.copyFileSync(script, path.join(folders, room + "_playthrough.script"));
    folderRooms.push(room + "_playthrough.script");
  }
  const scripts = process.argv.length > 2 ? process.argv.slice(2) : [...ROOMS, ...folderRooms];
  const env = await launch([path.join(ROOT, "tests/scripts"), folders]);
  let worst = 0;
  try {
    console.log(`phone profile: ${PHONE.width} x ${PHONE.height} CSS px at density ${PHONE.deviceScaleFactor}, ` +
      `processor ${SLOWDOWN} x slower`);
    for (const script of scripts) {
      const { status, byScreen } = await measure(env, script);
      console.log(`${script}${status === 0 ? "" : " (the script did not play to its end: status " + status + ")"}`);
      console.log("    screen                 frames  median    p95  longest  over 20 ms");
      for (const [layer, ms] of byScreen) {
        const sorted = [...ms].sort((a, b) => a - b);
        const p95 = percentile(sorted, 0.95);
        worst = Math.max(worst, p95);
        console.log(`    ${layer.padEnd(22)} ${String(ms.length).padStart(6)} ${percentile(sorted, 0.5).toFixed(1).padStart(7)}` +
          ` ${p95.toFixed(1).padStart(6)} ${sorted.at(-1).toFixed(1).padStart(8)} ${String(ms.filter((v) => v > 20).length).padStart(11)}` +
          (p95 > GOAL_P95_MS ? "  OVER GOAL" : ""));
      }
    }
    console.log(`worst p95: ${worst.toFixed(1)} ms (goal ${GOAL_P95_MS} ms)`);
  } finally {
    fs.rmSync(folders, { recursive: true, force: true });
    await env.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
