// The browser engines the page is tested in: Debian's Chromium and Firefox ESR driven by
// puppeteer-core, and WebKitGTK (the engine of Safari on iPads) driven through WebKitWebDriver and
// its MiniBrowser with selenium-webdriver, under a private Xvfb display. Each engine opens pages
// with the same small interface, the part of puppeteer's Page that the shared helpers of
// browser.js use (evaluate, waitForFunction, $eval, type, click, touchscreen, reload, close), so
// that one test body runs in all three.
"use strict";
const fs = require("fs");
const net = require("net");
const os = require("os");
const path = require("path");
const { spawn } = require("child_process");
const puppeteer = require("puppeteer-core");
const { startChromium } = require("./browser.js");

const NAMES = ["chromium", "firefox", "webkit"];

function onPath(names) {
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of names) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch (e) { /* not here */ }
    }
  }
  return null;
}

function miniBrowser() {
  for (const lib of ["/usr/lib/x86_64-linux-gnu", "/usr/lib/aarch64-linux-gnu", "/usr/lib"]) {
    for (const api of ["webkit2gtk-4.1", "webkit2gtk-4.0", "webkitgtk-6.0"]) {
      const p = path.join(lib, api, "MiniBrowser");
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error("no MiniBrowser (Debian: libwebkit2gtk-4.1-0, with webkit2gtk-driver)");
}

// ---- puppeteer engines: each page in a browser context of its own, so its storage starts empty ----
async function puppeteerEngine(name) {
  let browser, profile = null;
  if (name === "chromium") {
    profile = fs.mkdtempSync(path.join(os.tmpdir(), "tidyhouse-chromium-"));
    browser = await startChromium(profile);
  } else {
    const executablePath = process.env.FIREFOX || onPath(["firefox-esr", "firefox"]);
    if (!executablePath) throw new Error("no firefox-esr on PATH");
    browser = await puppeteer.launch({
      browser: "firefox", executablePath, headless: true,
      // Touch events as on a tablet (desktop Firefox has them off); no first-run pages or updates.
      extraPrefsFirefox: { "dom.w3c_touch_events.enabled": 1, "app.update.enabled": false },
    });
  }
  return {
    name,
    version: await browser.version(),
    async open(url, { width = 1096, height = 640 } = {}) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      page.once("close", () => context.close().catch(() => {}));
      await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true });
      page.pageErrors = [];
      page.on("pageerror", (e) => page.pageErrors.push(e.message));
      await page.goto(url, { waitUntil: "load" });
      return page;
    },
    async close() {
      await browser.close().catch(() => {});
      if (profile) fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// ---- WebKitGTK: one WebDriver session per page (a session's storage is its own) ----
function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once("error", reject);
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// A private X display: Xvfb chooses a free number and writes it to the pipe it is given.
function startXvfb() {
  return new Promise((resolve, reject) => {
    const x = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1400x900x24", "-nolisten", "tcp"],
      { stdio: ["ignore", "ignore", "pipe", "pipe"] });
    let text = "", err = "";
    x.stderr.on("data", (d) => { err += d; });
    x.stdio[3].on("data", (d) => {
      text += d;
      if (text.includes("\n")) resolve({ display: ":" + text.trim(), stop: () => x.kill() });
    });
    x.once("error", reject);
    x.once("exit", (code) => reject(new Error("Xvfb ended (" + code + "): " + err.trim().split("\n").pop())));
  });
}

async function waitForDriver(url, driver) {
  for (let i = 0; i < 100; ++i) {
    if (driver.exitCode !== null) throw new Error("WebKitWebDriver ended with " + driver.exitCode);
    try {
      const r = await fetch(url + "/status");
      if (r.ok) return;
    } catch (e) { /* not listening yet */ }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error("WebKitWebDriver does not answer at " + url);
}

// Runs fn's source in the page with JSON arguments, awaiting what it returns.
const ASYNC_CALL = `
  const done = arguments[arguments.length - 1];
  const args = Array.prototype.slice.call(arguments, 1, -1);
  Promise.resolve().then(() => (0, eval)("(" + arguments[0] + ")").apply(null, args))
    .then((v) => done({ value: v === undefined ? null : v }), (e) => done({ error: String(e && e.stack || e) }));`;

// A WebDriver call that does not answer within ms fails with what it was and the driver's last
// words, instead of holding the test until its time runs out.
function bounded(promise, what, ms, log) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error("WebKitWebDriver gave no answer to " + what + " within " + ms / 1000 + " s\n" + log())), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// The part of puppeteer's Page the tests use, over one WebDriver session.
function webDriverPage(driver, { By, input, log }) {
  // Every call the page makes: bounded, and named when it hangs.
  const call = (what, promise) => bounded(promise, what, 120000, log);
  const finger = () => new input.Pointer("finger", input.Pointer.Type.TOUCH);
  let touching = null, closed = false;
  const page = {
    driver,
    pageErrors: [],
    async evaluate(fn, ...args) {
      const r = await call("a script", driver.executeAsyncScript(ASYNC_CALL, String(fn), ...args));
      if (r.error) throw new Error("in the page: " + r.error);
      return r.value;
    },
    async waitForFunction(fn, { timeout = 30000, polling = 50 } = {}, ...args) {
      const end = Date.now() + timeout;
      for (;;) {
        const v = await page.evaluate(fn, ...args);
        if (v) return v;
        if (Date.now() > end) throw new Error("waiting failed: " + timeout + " ms exceeded: " + String(fn).slice(0, 120));
        await new Promise((r) => setTimeout(r, polling));
      }
    },
    $eval(selector, fn, ...args) {
      return page.evaluate((sel, src, rest) => (0, eval)("(" + src + ")")(document.querySelector(sel), ...rest),
        selector, String(fn), args);
    },
    async type(selector, text) { await call("typing", driver.findElement(By.css(selector)).sendKeys(text)); },
    async click(selector) { await call("a click", driver.findElement(By.css(selector)).click()); },
    // A WebDriver touch pointer: pressed in one action, released in a later one.
    touchscreen: {
      async touchStart(x, y) {
        touching = finger();
        await call("a touch's start", driver.actions().insert(touching,
          touching.move({ x: Math.round(x), y: Math.round(y), origin: input.Origin.VIEWPORT }), touching.press()).perform());
      },
      async touchMove(x, y) {
        await call("a touch's move", driver.actions().insert(touching,
          touching.move({ x: Math.round(x), y: Math.round(y), origin: input.Origin.VIEWPORT, duration: 50 })).perform());
      },
      async touchEnd() {
        await call("a touch's end", driver.actions().insert(touching, touching.release()).perform());
        touching = null;
      },
      async tap(x, y) {
        await page.touchscreen.touchStart(x, y);
        await page.touchscreen.touchEnd();
      },
    },
    async goto(url) { await call("opening " + url, driver.get(url)); },
    // The page reloads itself: WebDriver's own refresh can wait for good on a page whose service
    // worker has fetches in flight while it writes to its cache, as the offline copy's does.
    async reload() {
      await page.evaluate(() => { window.__reloading = true; setTimeout(() => location.reload(), 0); });
      const end = Date.now() + 60000;
      for (;;) {
        const done = await bounded(driver.executeScript("return !window.__reloading && document.readyState === 'complete'"),
          "a look at the reloading page", 10000, log).catch(() => false);
        if (done) return;
        if (Date.now() > end) throw new Error("the page did not load again within 60 s");
        await new Promise((r) => setTimeout(r, 100));
      }
    },
    url() { return call("the address", driver.getCurrentUrl()); },
    async close() {
      if (closed) return;
      closed = true;
      await call("closing the session", driver.quit()).catch(() => {});
    },
  };
  return page;
}

async function webkitEngine() {
  const { Builder, By } = require("selenium-webdriver");
  const input = require("selenium-webdriver/lib/input");
  const binary = miniBrowser();
  const driverPath = process.env.WEBKIT_WEBDRIVER || onPath(["WebKitWebDriver"]);
  if (!driverPath) throw new Error("no WebKitWebDriver on PATH (Debian: webkit2gtk-driver)");
  const x = await startXvfb();
  let driverLog = "";
  const log = () => driverLog;
  // The driver on a free port, answering.
  let driverProcess = null, server = null;
  async function startDriver() {
    const port = await freePort();
    driverProcess = spawn(driverPath, ["--port=" + port], {
      stdio: ["ignore", "ignore", "pipe"],
      env: { ...process.env, DISPLAY: x.display, GDK_BACKEND: "x11" },
    });
    driverProcess.stderr.on("data", (d) => { driverLog = (driverLog + d).slice(-4000); });
    server = "http://127.0.0.1:" + port;
    await waitForDriver(server, driverProcess);
  }
  const capabilities = {
    browserName: "MiniBrowser",
    "webkitgtk:browserOptions": { binary, args: ["--automation"] },
  };
  // A new session (a MiniBrowser of its own). A driver that does not start one within a minute is
  // started afresh, once; that is said on stderr.
  async function session() {
    for (let attempt = 0; ; ++attempt) {
      const building = new Builder().usingServer(server).withCapabilities(capabilities).build();
      try {
        return await bounded(building, "a new session", 60000, log);
      } catch (e) {
        if (attempt > 0) throw e;
        building.then((d) => d.quit(), () => {});
        console.error("# " + e.message.split("\n")[0] + "; the driver is started afresh");
        driverProcess.kill("SIGKILL");
        await startDriver();
      }
    }
  }
  try {
    await startDriver();
  } catch (e) {
    x.stop();
    throw new Error(e.message + "\n" + driverLog);
  }
  const first = await session();
  const version = (await first.getCapabilities()).get("browserVersion");
  await first.quit();
  // The driver holds one session at a time: a new page ends the one before (left open by a failed test).
  let current = null;
  return {
    name: "webkit",
    version: "WebKitGTK " + version,
    async open(url, { width = 1096, height = 640 } = {}) {
      if (current) await current.close();
      const driver = await session();
      const call = (what, promise) => bounded(promise, what, 60000, log);
      await call("setting the timeouts", driver.manage().setTimeouts({ script: 600000, pageLoad: 60000 }));
      // The window's outer size, less the difference to the page's own size.
      await call("sizing the window", driver.manage().window().setRect({ width, height }));
      const inner = await call("reading the page's size", driver.executeScript("return [window.innerWidth, window.innerHeight]"));
      await call("sizing the window", driver.manage().window().setRect({ width: 2 * width - inner[0], height: 2 * height - inner[1] }));
      const page = webDriverPage(driver, { By, input, log });
      current = page;
      await page.goto(url);
      return page;
    },
    async close() {
      if (current) await current.close();
      driverProcess.kill();
      x.stop();
    },
  };
}

// Starts one engine by name: "chromium", "firefox" or "webkit".
async function startEngine(name) {
  if (name === "webkit") return webkitEngine();
  if (name === "chromium" || name === "firefox") return puppeteerEngine(name);
  throw new Error("no browser engine " + JSON.stringify(name) + " (one of " + NAMES.join(", ") + ")");
}

module.exports = { startEngine, NAMES };
