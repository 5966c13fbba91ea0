// Lighthouse's scores for the browser build as a phone held sideways (a measuring script, not a
// test): Debian's Chromium, 800 × 360 CSS pixels at 2 ×, Lighthouse's simulated mobile network
// (slow 4G, 150 ms, 1.6 Mbit/s) and 4 × processor slowdown; the median of RUNS cold runs. Prints
// the performance, accessibility, best-practices and SEO scores, total blocking time, layout shift,
// time to interactive and largest contentful paint, and the audits that lost points.
// Usage: scripts/web --build-only && (cd tests/web && npm ci) && (cd bench/lighthouse && npm ci)
//        && node bench/web_lighthouse.js [RUNS]
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { startChromium, SITE } = require("../tests/web/browser.js");
const { serve } = require("../hosts/web/serve.js");

const RUNS = Number(process.argv[2] || 3);
const GOALS = { performance: 95, accessibility: 100, seo: 100, tbtMs: 200, cls: 0 };
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const mark = (ok) => (ok ? "ok" : "OVER GOAL");

async function main() {
  const { default: lighthouse } = await import(path.join(__dirname, "lighthouse/node_modules/lighthouse/core/index.js"));
  const server = await serve([SITE], 0);
  const base = "http://127.0.0.1:" + server.address().port + "/";
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tidyhouse-lighthouse-"));
  // Lighthouse talks to the browser over its debugging port.
  const browser = await startChromium(profile, { port: 0 });
  const port = Number(new URL(browser.wsEndpoint()).port);
  const config = {
    extends: "lighthouse:default",
    settings: {
      formFactor: "mobile",
      screenEmulation: { mobile: true, width: 800, height: 360, deviceScaleFactor: 2, disabled: false },
      throttlingMethod: "simulate",
      onlyCategories: ["performance", "accessibility", "best-practices", "seo"],
    },
  };
  const runs = [];
  try {
    for (let i = 0; i < RUNS; ++i) {
      const result = await lighthouse(base + "index.html", { port, output: "json", logLevel: "error" }, config);
      const lhr = result.lhr;
      const score = (c) => Math.round(lhr.categories[c].score * 100);
      const value = (a) => lhr.audits[a].numericValue;
      runs.push({
        performance: score("performance"), accessibility: score("accessibility"), practices: score("best-practices"),
        seo: score("seo"), tbt: value("total-blocking-time"), cls: value("cumulative-layout-shift"),
        tti: value("interactive"), lcp: value("largest-contentful-paint"),
        lost: Object.values(lhr.audits).filter((a) => a.score !== null && a.score < 0.9 &&
          a.scoreDisplayMode !== "informative" && a.scoreDisplayMode !== "manual").map((a) => a.id),
      });
    }
  } finally {
    await browser.close().catch(() => {});
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  const m = (k) => median(runs.map((r) => r[k]));
  console.log(`Lighthouse, a phone held sideways (800 × 360 at 2 ×), simulated slow 4G and 4 × CPU, median of ${RUNS}`);
  console.log(`  performance ${m("performance")} (${runs.map((r) => r.performance).join(", ")})  goal ≥ ${GOALS.performance}: ${mark(m("performance") >= GOALS.performance)}`);
  console.log(`  accessibility ${m("accessibility")}  goal ${GOALS.accessibility}: ${mark(m("accessibility") >= GOALS.accessibility)}`);
  console.log(`  best practices ${m("practices")}`);
  console.log(`  SEO ${m("seo")}  goal ${GOALS.seo}: ${mark(m("seo") >= GOALS.seo)}`);
  console.log(`  total blocking time ${m("tbt").toFixed(0)} ms  goal ≤ ${GOALS.tbtMs} ms: ${mark(m("tbt") <= GOALS.tbtMs)}`);
  // (Lighthouse shows the shift to 3 decimals.)
  console.log(`  layout shift ${m("cls").toFixed(4)}  goal ${GOALS.cls}: ${mark(Number(m("cls").toFixed(3)) <= GOALS.cls)}`);
  console.log(`  time to interactive ${(m("tti") / 1000).toFixed(1)} s, largest contentful paint ${(m("lcp") / 1000).toFixed(1)} s`);
  const lost = [...new Set(runs.flatMap((r) => r.lost))].sort();
  console.log(`  audits under 90 in some run: ${lost.join(", ") || "none"}`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
