// Measures what the offline cache saves (a measuring script, not a test): navigation start to the
// game's first frame on a first visit (everything from the server) against a repeat visit (the
// service worker's cache), a repeat visit with the server gone, and both visits over a slowed
// network like a tablet's on mobile data, where the difference shows.
// Usage: scripts/web --build-only && tests/web/setup.sh && node bench/web_cache_bench.js [RUNS]
"use strict";
const { launch, SITE } = require("../tests/web/browser.js");
const { serve } = require("../hosts/web/serve.js");

const RUNS = Number(process.argv[2] || 5);
// Network.emulateNetworkConditions: 20 Mbit/s down, 5 up, 60 ms round trip.
const MOBILE = { offline: false, latency: 60, downloadThroughput: 20e6 / 8, uploadThroughput: 5e6 / 8 };

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

async function firstFrame(context, url, network) {
  const page = await context.newPage();
  await page.setViewport({ width: 1096, height: 640 });
  if (network) await (await page.createCDPSession()).send("Network.emulateNetworkConditions", network);
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.tidyhouse.state.firstFrameAt !== null, { timeout: 120000, polling: 20 });
  const r = await page.evaluate(() => ({
    ms: window.tidyhouse.state.firstFrameAt,
    cached: navigator.serviceWorker.controller !== null,
  }));
  return { page, ...r };
}

async function cacheReady(page) {
  await page.waitForFunction(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return r && r.active && r.active.state === "activated" && (await caches.keys()).length > 0;
  }, { timeout: 120000, polling: 50 });
}

// One run: a fresh browser context (no cache, no storage), a first visit, then a repeat visit.
async function run(env, server, network) {
  const context = await env.browser.createBrowserContext();
  const first = await firstFrame(context, server.base, network);
  await cacheReady(first.page);
  await first.page.close();
  const repeat = await firstFrame(context, server.base, network);
  await repeat.page.close();
  if (first.cached || !repeat.cached) throw new Error("the first visit came from a cache or the repeat one did not");
  let offline = null;
  if (!network) {
    await server.stop();
    const o = await firstFrame(context, server.base, null);
    await o.page.close();
    offline = o.ms;
    await server.start();
  }
  await context.close();
  return { first: first.ms, repeat: repeat.ms, offline };
}

async function main() {
  const env = await launch();
  let port = 0;
  const server = {
    async start() {
      this.http = await serve([SITE], port);
      port = this.http.address().port;
      this.base = "http://127.0.0.1:" + port + "/index.html";
    },
    async stop() {
      this.http.closeAllConnections();
      await new Promise((r) => this.http.close(r));
    },
  };
  await server.start();
  try {
    for (const [label, network] of [["this machine's server", null], ["slowed network (20 Mbit/s, 60 ms)", MOBILE]]) {
      const runs = [];
      for (let i = 0; i < RUNS; ++i) runs.push(await run(env, server, network));
      const show = (key) => `median ${median(runs.map((r) => r[key])).toFixed(0)} ms (${runs.map((r) => r[key].toFixed(0)).join(", ")})`;
      console.log(`first frame after navigation, ${label}, ${RUNS} runs:`);
      console.log(`  first visit            ${show("first")}`);
      console.log(`  repeat visit, cached   ${show("repeat")}`);
      if (!network) console.log(`  repeat visit, offline  ${show("offline")}`);
    }
  } finally {
    await server.stop().catch(() => {});
    await env.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
