// The resources in packs, over networks of different speeds (Chromium's network emulation): the
// loading picture comes first, then the home screen; a child who goes straight to the kitchen gets
// the same play as on a fast network, the loading bar only waiting for the kitchen's pack; a network
// cut half-way plays every screen whose pack is in and keeps the loading bar going, with a quiet
// note for grown-ups, until the network is back. A bad network (the code cut off once, a stalled
// server, a tampered pack, failing packs, a long cut, a failing offline install) never leaves a dead
// screen.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const path = require("node:path");
const { launch, openPage, output, waitFor, started, tapImage, SITE, ROOT } = require("./browser.js");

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

// The server's fault for the test running now: fault(req, res, file) answers a request itself by
// returning true. Every request for a file is noted in requests.
let fault = null;
let requests = [];
let env;
test.before(async () => {
  env = await launch([], { intercept: (req, res, file) => {
    requests.push({ file, range: req.headers.range || null });
    return fault ? fault(req, res, file) : false;
  } });
});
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
    requests = [];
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
    if (net.conditions && !net.cutAfter) {
      // The pack on the way when the kitchen was asked for gives way to it, unless it was the
      // kitchen itself or none, or the kitchen was never asked for (a slow machine's taps may take
      // until the packs before it are in), and goes on later where it stopped, with a range request.
      const { gaveWay, fetching } = await page.evaluate(() => ({
        gaveWay: TidyHousePacks.state.gaveWay, fetching: TidyHousePacks.state.fetchingWhenAsked.kitchen }));
      const nothingInTheWay = fetching === undefined || fetching === null || fetching === "kitchen";
      assert.deepEqual(gaveWay, nothingInTheWay ? [] : [fetching], "on the way when the kitchen was asked for: " + fetching);
      if (gaveWay.length) {
        const file = "packs/" + gaveWay[0] + ".pack";
        await waitFor(page, (name) => TidyHousePacks.state.packs[name].status !== "waiting", 30000, gaveWay[0]);
        const asks = requests.filter((r) => r.file === file);
        assert.equal(asks.length, 2, JSON.stringify(asks));
        assert.match(asks[1].range || "", /^bytes=[1-9]\d*-$/, file + " goes on where it stopped");
      }
    }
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

// The packs come in the order a child meets their screens, and each screen waits only for the next
// one's: with the screens after the age question held back at the server, play opens the daily
// bonus and then the age question, whose next button waits (the pack asked for) until the held
// pack comes; the rest follow in order.
test("the packs in order of need: the bonus and the age question open while the room choice's pack is held back", { timeout: 120000 }, async () => {
  const held = [];
  const send = (res) => {
    const data = fs.readFileSync(path.join(SITE, "packs/screens.pack"));
    res.writeHead(200, { "Content-Type": "application/octet-stream", "Content-Length": data.length }).end(data);
  };
  let holding = true;
  const { page, pageErrors } = await openUnder((req, res, file) => {
    if (file !== "packs/screens.pack") return false;
    if (holding) held.push(res);
    else send(res);
    return true;
  });
  try {
    await started(page, 60000);
    for (const [what, arg] of STRAIGHT.slice(0, STRAIGHT.findIndex(([, arg]) => arg === "Scene_Selection"))) {
      if (what === "frames") await frames(page, arg);
      else if (what === "tap") await tapImage(page, arg);
      else await framesUntilScene(page, arg, 20000);
    }
    await frames(page, 120);
    const events = played((await output(page)).events);
    assert.equal(events.filter((e) => e.ev === "scene").at(-1).layer, "Scene_Age", "the room choice waits for its pack");
    assert.deepEqual(await page.evaluate(() => TidyHousePacks.state.asked), ["screens"]);
    const written = await page.evaluate(() => Object.fromEntries(Object.entries(TidyHousePacks.state.packs).map(([n, p]) => [n, p.writtenAt])));
    for (const [layer, pack] of [["Scene_DailyBonus", "bonus"], ["Scene_Age", "age"]])
      assert.ok(written[pack] < sceneAt(events, layer).printedAt, layer + " opens only once its pack is in");

    holding = false;
    held.splice(0).forEach(send);
    await framesUntilScene(page, "Scene_Selection", 30000);
    const order = await page.evaluate(() => TidyHousePacks.state.order);
    await waitFor(page, (names) => names.every((n) => TidyHousePacks.state.packs[n].status === "written"), 60000, order);
    // In the order this page asked for them (the server's log may still take in a closed page's last request).
    const fetched = await page.evaluate(() => [...new Set(performance.getEntriesByType("resource")
      .sort((a, b) => a.startTime - b.startTime).map((e) => new URL(e.name).pathname.slice(1)).filter((f) => /^packs\/\w+\.pack$/.test(f)))]);
    assert.deepEqual(fetched, order.map((n) => "packs/" + n + ".pack"), "fetched in the order of packs.json");
    assert.deepEqual(order.slice(0, 5), ["home", "bonus", "age", "screens", "rest"]);
    assert.deepEqual((await output(page)).errors, []);
    assert.deepEqual(pageErrors, []);
  } finally {
    fault = null;
    await page.close();
  }
});

// A start on a day whose play time is used up opens on the rest screen, whose pack comes after the
// home pack: the loading picture stays up until it is in, then the rest screen shows.
test("a start that rests keeps the loading picture up until the rest screen's pack is in", { timeout: 120000 }, async () => {
  const held = [];
  let holding = true;
  const send = (res) => {
    const data = fs.readFileSync(path.join(SITE, "packs/rest.pack"));
    res.writeHead(200, { "Content-Type": "application/octet-stream", "Content-Length": data.length }).end(data);
  };
  fault = (req, res, file) => {
    if (file !== "packs/rest.pack") return false;
    if (holding) held.push(res);
    else send(res);
    return true;
  };
  requests = [];
  const { page, pageErrors } = await openPage(env.browser, env.base + "index.html?manual&trace&seed=1", {
    // The store the game starts from: today's ten minutes played, of ten.
    beforeLoad: (p) => p.evaluateOnNewDocument(() => {
      let module;
      Object.defineProperty(window, "Module", { configurable: true, get: () => module, set: (m) => {
        module = m;
        let ccall;
        Object.defineProperty(m, "ccall", { configurable: true, get: () => ccall, set: (f) => {
          ccall = (name, ...rest) => {
            if (name === "web_start") {
              const d = new Date();
              const today = d.getFullYear() * 10000 + (d.getMonth() + 1) * 100 + d.getDate();
              FS.writeFile("/store/store.json", JSON.stringify({ playLimitMinutes: 10, playedSeconds: 600, playedDate: today }));
            }
            return f(name, ...rest);
          };
        } });
      } });
    }),
  });
  try {
    await started(page, 60000);
    await frames(page, 30);
    const scenes = () => output(page).then((o) => played(o.events).filter((e) => e.ev === "scene").map((e) => e.layer));
    assert.deepEqual(await scenes(), ["Scene_RestWaiting"]);
    assert.deepEqual(await page.evaluate(() => TidyHousePacks.state.asked), ["rest"]);
    assert.equal(await page.$eval("#starting", (e) => e.hidden), false, "the loading picture stays up");
    holding = false;
    held.splice(0).forEach(send);
    await waitFor(page, () => document.getElementById("starting").hidden, 30000);
    await frames(page, 2);
    assert.deepEqual(await scenes(), ["Scene_RestWaiting", "Scene_Rest"]);
    assert.deepEqual((await output(page)).errors, []);
    assert.deepEqual(pageErrors, []);
  } finally {
    fault = null;
    await page.close();
  }
});

// ---- a bad network ----

// Sends the first `share` of a site file with its full length announced, then breaks the
// connection, or, with stallMs, sends nothing more for that long first.
function cutOff(res, file, share, stallMs = 0) {
  const data = fs.readFileSync(path.join(SITE, file));
  res.writeHead(200, { "Content-Type": "application/octet-stream", "Content-Length": data.length, "Cache-Control": "no-cache" });
  res.write(data.subarray(0, Math.floor(data.length * share)));
  // (The bytes sent get a moment to reach the page before the connection breaks.)
  setTimeout(() => res.destroy(), stallMs || 300);
  return true;
}
const retryWarnings = (lines) => lines.filter((l) => /trying again in/.test(l));
const homeOf = async (page) => (await output(page)).events.find((e) => e.ev === "scene" && e.layer === "Scene_Home");

// Opens the game under a fault, noting the loading picture's percentages and whether the
// grown-ups' note showed before the start.
async function openUnder(faultFn, { plainHttp = false } = {}) {
  requests = [];
  fault = faultFn;
  const { page, pageErrors } = await openPage(env.browser, env.base + "index.html?manual&trace&seed=1", {
    beforeLoad: (p) => p.evaluateOnNewDocument((plain) => {
      // A page served over plain http has no crypto.subtle.
      if (plain) Object.defineProperty(Crypto.prototype, "subtle", { get: () => undefined });
      window.__percents = [];
      window.__noteBeforeStart = null;
      document.addEventListener("DOMContentLoaded", () => {
        const percent = document.getElementById("loading-percent");
        const note = document.getElementById("packs-note");
        new MutationObserver(() => window.__percents.push(parseInt(percent.textContent, 10)))
          .observe(percent, { childList: true, characterData: true, subtree: true });
        new MutationObserver(() => {
          if (!note.hidden && !(window.tidyhouse && tidyhouse.state.started)) window.__noteBeforeStart = note.textContent;
        }).observe(note, { attributes: true, childList: true, subtree: true });
      });
    }, plainHttp),
  });
  return { page, pageErrors };
}

// What the child sees after each fault: the home screen (a house that only filled up), and the
// grown-ups' note while the page waited on a failing network.
const BAD = [
  { name: "the code cut off once",
    fault: () => (req, res, file) => file === "tidyhouse.wasm" && requests.filter((r) => r.file === file).length === 1 && cutOff(res, file, 0.5),
    note: true,
    check: (lines) => {
      // (The offline worker fetches the code too, later.)
      const code = requests.filter((r) => r.file === "tidyhouse.wasm");
      assert.equal(code[0].range, null);
      assert.match(code[1].range || "", /^bytes=[1-9]\d*-$/, "the code goes on where it was cut off: " + JSON.stringify(code));
    } },
  { name: "a server that stalls 60 s mid-pack", timeout: 40000,
    fault: () => (req, res, file) => file === "packs/home.pack" && requests.filter((r) => r.file === file).length === 1 && cutOff(res, file, 0.4, 60000),
    check: (lines) => assert.ok(lines.some((l) => /home: no byte for 10 s/.test(l)), lines.join("\n")), note: true },
  { name: "a tampered home pack of the right length on plain http", plainHttp: true,
    fault: () => (req, res, file) => {
      if (file !== "packs/home.pack" || requests.filter((r) => r.file === file).length > 1) return false;
      const data = Buffer.from(fs.readFileSync(path.join(SITE, file)));
      data[data.length >> 1] ^= 0xff;
      res.writeHead(200, { "Content-Type": "application/octet-stream", "Content-Length": data.length }).end(data);
      return true;
    },
    check: (lines) => {
      assert.equal(requests.filter((r) => r.file === "packs/home.pack").length, 2, "refused and fetched again");
      assert.ok(lines.some((l) => /home.pack is not this build's file/.test(l)), lines.join("\n"));
      assert.equal(lines.filter((l) => /not served over https/.test(l)).length, 1, "said once");
    }, note: true },
  { name: "the home pack failing three times", fault: () => (req, res, file) => {
      if (file !== "packs/home.pack" || requests.filter((r) => r.file === file).length > 3) return false;
      res.writeHead(503).end();
      return true;
    },
    check: (lines) => assert.ok(retryWarnings(lines).filter((l) => /home/.test(l)).length >= 3, lines.join("\n")), note: true },
];

for (const row of BAD) {
  test(`bad network, ${row.name}: the home screen comes`, { timeout: 120000 }, async () => {
    const { page, pageErrors } = await openUnder(row.fault(), { plainHttp: row.plainHttp });
    await started(page, row.timeout || 60000);
    await frames(page, 2);
    assert.ok(await homeOf(page), "the home screen is up");
    const percents = await page.evaluate(() => window.__percents);
    assert.ok(percents.every((p, i) => i === 0 || p >= percents[i - 1]), "the house only fills up: " + percents.join(" "));
    const out = await output(page);
    row.check(out.lines);
    if (row.note) assert.match(await page.evaluate(() => window.__noteBeforeStart) || "", /grown-ups/, "the note showed while the home screen waited");
    assert.deepEqual(out.errors, []);
    assert.deepEqual(pageErrors, []);
    fault = null;
    await page.close();
  });
}

test("bad network, a cut longer than 20 s: a bounded number of tries, each after a finite wait; then the game starts", { timeout: 120000 }, async () => {
  const cutUntil = Date.now() + 25000;
  const { page, pageErrors } = await openUnder((req, res, file) => {
    if (Date.now() > cutUntil || !/^(packs\.json|packs\/|tidyhouse\.wasm)/.test(file)) return false;
    req.socket.destroy();
    return true;
  });
  await started(page, 90000);
  const out = await output(page);
  const waits = retryWarnings(out.lines).map((l) => Number(/trying again in (\S+) s/.exec(l)[1]));
  assert.ok(waits.length >= 3, "it kept trying: " + waits.join(" "));
  assert.ok(waits.every((w) => Number.isFinite(w) && w >= 1 && w <= 8), "each wait finite: " + waits.slice(0, 20).join(" "));
  // Two fetches (the code and the pack list) try side by side, the wait growing to 8 s: far fewer
  // than one a second.
  assert.ok(waits.length <= 16, waits.length + " tries in 25 s");
  assert.deepEqual(pageErrors, []);
  fault = null;
  await page.close();
});

test("bad network, the offline install failing on one file: the packs stay, it is tried again, and the page says the copy is whole only then; it plays offline", { timeout: 180000 }, async () => {
  let failing = true;
  const { page, pageErrors } = await openUnder((req, res, file) => {
    if (!failing || file !== "icons/tidyhouse-maskable-512.png") return false;
    res.writeHead(500).end();
    return true;
  });
  await started(page, 60000);
  await waitFor(page, () => TidyHousePacks.complete(), 60000);
  await waitFor(page, () => TidyHouseOffline.state.worker === "failed", 60000);
  assert.notEqual(await page.evaluate(() => TidyHouseOffline.state.copy), "whole");
  const kept = await page.evaluate(async () => (await (await caches.open("tidyhouse-" + TidyHouseOffline.state.build)).keys())
    .filter((r) => /\/packs\//.test(r.url)).length);
  assert.equal(kept, await page.evaluate(() => TidyHousePacks.state.order.length), "the packs that came are still kept");
  failing = false;
  await waitFor(page, () => TidyHouseOffline.state.copy === "whole", 90000).catch(async (e) => {
    assert.fail(e.message + "; " + JSON.stringify(await page.evaluate(() => TidyHouseOffline.state)) + "\n" + (await output(page)).lines.filter((l) => /offline|packs/.test(l)).join("\n"));
  });
  // Without a network, a reload plays from the offline copy.
  fault = (req) => { req.socket.destroy(); return true; };
  await page.reload({ waitUntil: "load" });
  await started(page, 60000);
  await frames(page, 2);
  assert.ok(await homeOf(page), "the home screen is up offline");
  assert.deepEqual(pageErrors, []);
  fault = null;
  await page.close();
});
