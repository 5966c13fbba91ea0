// The resources in packs, over networks of different speeds (Chromium's network emulation): the
// loading picture comes first, then the home screen; a child who goes straight to the kitchen gets
// the same play as on a fast network, the loading bar only waiting for the kitchen's pack; a network
// cut half-way plays every screen whose pack is in and keeps the loading bar going, with a quiet
// note for grown-ups, until the network is back.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const { launch, openPage, output, waitFor, started, tapImage, ROOT } = require("./browser.js");

const SLOW_4G = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const OFF = { offline: true, latency: 0, downloadThroughput: 0, uploadThroughput: 0 };

// fast: no emulation; slow 4G; cut: slow 4G, gone once the screens before a room are in, and back
// after the loading screen has waited a while.
const NETWORKS = [
  { name: "fast", conditions: null },
  { name: "slow 4G", conditions: SLOW_4G },
  { name: "cut half-way", conditions: SLOW_4G, cutAfter: "screens" },
];

// The room choice's cards take touches once every name has stamped in: 1 s, 0.3 s a room, 1 s.
const ROOMS = JSON.parse(require("fs").readFileSync(require("path").join(ROOT, "rooms/rooms.json"), "utf8")).length;
const CHOICE_ARMED = Math.ceil(60 * (2 + 0.3 * (ROOMS - 1))) + 10;

// The straight way to the kitchen, in game frames (the page takes frames only when told): play,
// the bonus, one age key, the room choice.
const STRAIGHT = [
  ["frames", 200], ["tap", "sh_btn_play.png"], ["scene", "Scene_DailyBonus"], ["frames", 150],
  ["tap", "c_btn_next.png"], ["scene", "Scene_Age"], ["frames", 90], ["tap", "sa_4.png"], ["frames", 36],
  ["tap", "c_btn_next.png"], ["scene", "Scene_Selection"], ["frames", CHOICE_ARMED], ["tap", "ss_btn_3.png"],
  ["scene", "Scene_Loading"], ["frames", 5 * 60 + 6],
];

let env;
test.before(async () => { env = await launch(); });
test.after(async () => { if (env) await env.close(); });

const played = (events) => events.filter((e) => e.ev !== "log");
const sceneAt = (events, layer) => events.find((e) => e.ev === "scene" && e.layer === layer);
const packState = (page, name) => page.evaluate((n) => TidyHousePacks.state.packs[n].status, name);
const frames = (page, n) => page.evaluate((k) => window.tidyhouse.frames(k), n);

async function emulate(page, conditions) {
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  if (conditions) await cdp.send("Network.emulateNetworkConditions", conditions);
  return cdp;
}

// Frames in small steps, with time for the network in between, until the scene is the running one.
async function framesUntilScene(page, layer, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const last = played((await output(page)).events).filter((e) => e.ev === "scene").at(-1);
    if (last && last.layer === layer) return;
    if (Date.now() > end) assert.fail(JSON.stringify(played((await output(page)).events).slice(-12)) + " no " + layer + " within " + timeoutMs / 1000 + " s; last scene " + (last && last.layer));
    await frames(page, 6);
    await new Promise((r) => setTimeout(r, 100));
  }
}

let fastTrace = null;
for (const net of NETWORKS) {
  test(`${net.name}: the loading picture, then home; the kitchen chosen straight away opens once its pack is in`, async () => {
    let cdp;
    const { page, pageErrors } = await openPage(env.browser, env.base + "index.html?manual&trace&seed=1", {
      beforeLoad: async (p) => {
        cdp = await emulate(p, net.conditions);
        // What the loading picture showed, and when, from the page's first moment.
        await p.evaluateOnNewDocument(() => {
          window.__shown = [];
          window.addEventListener("tidyhouse-started", () => { window.__startedAt = performance.now(); });
          document.addEventListener("DOMContentLoaded", () => {
            const percent = document.getElementById("loading-percent");
            const note = () => window.__shown.push({ at: performance.now(), text: percent.textContent,
              visible: !document.getElementById("starting").hidden });
            note();
            new MutationObserver(note).observe(percent, { childList: true, characterData: true, subtree: true });
          });
        });
      },
    });
    await started(page, 120000);
    await frames(page, 1);
    const startedAt = await page.evaluate(() => window.__startedAt);
    const shown = await page.evaluate(() => window.__shown);
    assert.ok(shown.length > 0 && shown[0].visible && shown[0].at < startedAt, "the loading picture is up before the game");
    const percents = shown.map((s) => parseInt(s.text, 10));
    assert.ok(percents.every((p, i) => i === 0 || p >= percents[i - 1]), "the house only fills up: " + percents.join(" "));
    assert.equal(await page.$eval("#starting", (e) => e.hidden), true, "the picture is gone once the game draws");
    assert.equal(sceneAt((await output(page)).events, "Scene_Home") !== undefined, true);
    if (net.conditions) assert.ok(percents.length > 3, "on a slow network the house fills in steps: " + percents.join(" "));

    // A child looks at the home screen until the screens before a room are in (the home screen's
    // own wait is a game test).
    await waitFor(page, () => TidyHousePacks.state.packs.screens.status === "written", 120000);
    if (net.cutAfter) await cdp.send("Network.emulateNetworkConditions", OFF);
    if (net.conditions) assert.notEqual(await packState(page, "kitchen"), "written", "the kitchen comes only after the rooms before it");
    for (const [what, arg] of STRAIGHT) {
      if (what === "frames") await frames(page, arg);
      else if (what === "tap") await tapImage(page, arg);
      else await framesUntilScene(page, arg, 5000);
    }
    // The loading screen asked for the kitchen first, unless it was in already. Both are read at
    // once, after the fact: a kitchen asked for may have arrived since.
    const { asked, kitchenIn } = await page.evaluate(() => ({
      asked: TidyHousePacks.state.asked, kitchenIn: TidyHousePacks.state.packs.kitchen.status === "written" }));
    assert.ok((asked.length === 1 && asked[0] === "kitchen") || (asked.length === 0 && kitchenIn),
      "asked " + JSON.stringify(asked) + ", kitchen in: " + kitchenIn);

    if (net.cutAfter) {
      await frames(page, 12 * 60);  // well past the 7 s of the loading screen
      const waiting = played((await output(page)).events);
      assert.equal(waiting.filter((e) => e.ev === "scene").at(-1).layer, "Scene_Loading");
      await waitFor(page, () => !document.getElementById("packs-note").hidden, 20000);
      assert.match(await page.$eval("#packs-note", (e) => e.textContent), /grown-ups/);
      await cdp.send("Network.emulateNetworkConditions", SLOW_4G);
    }
    await framesUntilScene(page, "Scene_Kitchen", 120000);
    const events = played((await output(page)).events);
    assert.equal(await packState(page, "kitchen"), "written");
    const kitchenAt = await page.evaluate(() => TidyHousePacks.state.packs.kitchen.writtenAt);
    assert.ok(kitchenAt < sceneAt(events, "Scene_Kitchen").printedAt, "the kitchen opens only once its pack is in");
    assert.equal(await page.$eval("#packs-note", (e) => e.hidden), true, "the note goes once the room is there");
    const out = await output(page);
    assert.deepEqual(out.errors, []);
    assert.deepEqual(pageErrors, []);

    const loading = sceneAt(events, "Scene_Loading"), kitchen = sceneAt(events, "Scene_Kitchen");
    const bar = kitchen.t - loading.t;
    if (!fastTrace) {
      assert.equal(net.name, "fast");
      assert.ok(Math.abs(bar - 7) < 1e-6, "on a fast network the loading screen takes its 7 s: " + bar);
      fastTrace = { events, bar };
      return;
    }
    // Cut, the bar must have waited; at slow 4G it waits unless the kitchen came within the bar's 5 s.
    if (net.cutAfter) assert.ok(bar > 7, `the loading bar waited for the kitchen (${bar.toFixed(2)} s)`);
    else assert.ok(bar >= 7 - 1e-6);
    // The same play up to the room's opening: the same events at the same times, but for those
    // after the bar's 90 % (5 s into the loading screen), which come as much later as the bar waited.
    const upToKitchen = (list) => list.slice(0, list.indexOf(sceneAt(list, "Scene_Kitchen")) + 1);
    const comparable = (list, from, shift) => upToKitchen(list).map(({ t, ...rest }) =>
      JSON.stringify({ t: (t > from ? t - shift : t).toFixed(3), ...rest }));
    assert.deepEqual(comparable(events, loading.t + 5.001, bar - fastTrace.bar), comparable(fastTrace.events, Infinity, 0));
    await page.close();
  });
}
