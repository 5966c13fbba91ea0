// Splits the game's resources into packs that the page fetches in the order a child meets them.
// Usage: node make-packs.js SITE_DIR [RESOURCES_DIR] [SOURCE_ROOT]
//
// Writes SITE_DIR/packs/NAME.pack (the pack's files one after another) and SITE_DIR/packs.json
// (the packs in fetch order with their bytes, SHA-256 and where each file lies in them). A file goes
// into the pack of the code that names it, read from the game's sources (a literal name, or a
// literal prefix such as "st_germs_" that numbered names are built from, or a pattern declared in a
// "// files:" comment beside code that builds names otherwise):
//   home     what the home screen draws and plays, and the image trim table
//   bonus    the daily bonus, which play opens first on a day it is due
//   age      the age question, which play (or the bonus) opens next
//   screens  the room choice, the loading screen, the grown-ups' corner, and what the services
//            every room uses name (a file named by two rooms goes here too)
//   rest     the rest screen, which only a day whose play time is used up shows
//   music    the home screen's music, which may start a moment after the screen
//   ROOM     a room's own files (rooms/ROOM/)
//   other    files no code names (licence texts), last
// A file named by several goes to the first of them in that order, so each pack needs the ones
// before it (see "needs"); but one the rest screen shares goes to home, so that a start that opens
// on the rest screen waits for nothing else. (The room choice's cards and names, which each room's
// folder names, count for screens: rooms/rooms.json.) A particle file's texture goes with the
// particle file. Files only a desktop uses (icons/) are left out.
"use strict";
const crypto = require("crypto");
const fs = require("fs");
const path = require("path");

// The screens' packs in the order a child meets them; each needs the ones before it (the rest
// screen's only home).
const SCREENS_IN_ORDER = ["home", "bonus", "age", "screens"];
const ORDER_BEFORE_ROOMS = [...SCREENS_IN_ORDER, "rest", "music"];
const FIXED = { "m_bg.mp3": "music", "trim.json": "home" };
const LEFT_OUT = /^icons\//;

// The pack of a file that the code of two packs needs: the first screen's of them ("other": no
// code), home for one the rest screen shares, screens for one two rooms share.
function together(a, b) {
  if (a === b || b === "other") return a;
  if (a === "other") return b;
  if ([a, b].some((p) => p === "home" || p === "rest")) return "home";
  return SCREENS_IN_ORDER.find((p) => p === a || p === b) || "screens";
}

// What must be in besides the pack itself before its screens may open.
function needsOf(pack, rooms) {
  const at = SCREENS_IN_ORDER.indexOf(pack);
  if (at >= 0) return SCREENS_IN_ORDER.slice(0, at);
  if (pack === "rest") return ["home"];
  return rooms.includes(pack) ? SCREENS_IN_ORDER.slice() : [];
}

function listFiles(dir, rel = "") {
  const out = [];
  for (const entry of fs.readdirSync(path.join(dir, rel), { withFileTypes: true })) {
    const name = rel ? rel + "/" + entry.name : entry.name;
    if (entry.isDirectory()) out.push(...listFiles(dir, name));
    else if (entry.isFile()) out.push(name);
  }
  return out.sort();
}

// The string literals of a source file that may name resources: whole names and name prefixes.
// Names the code builds from parts that are neither are declared beside that code in a comment,
// "// files: slr_cloth_*_*.png ...", whose patterns (* for any part of a name) count as prefixes.
function namesIn(file) {
  const text = fs.readFileSync(file, "utf8");
  const whole = new Set(), prefixes = new Set();
  for (const m of text.matchAll(/^\s*\/\/ files: (.+)$/gm))
    for (const p of m[1].trim().split(/\s+/)) prefixes.add(new RegExp("^" + p.replace(/[.+?^${}()|[\]\\]/g, "\\$&").replace(/\*/g, "[^/]*") + "$"));
  for (const m of text.matchAll(/"([A-Za-z][\w.]*)"/g)) {
    const s = m[1];
    if (/\.\w+$/.test(s)) whole.add(s);
    else if (/^[a-z]+_[\w]*_?$/.test(s) && s.endsWith("_") && s.length >= 3) prefixes.add(s);
  }
  return { whole, prefixes };
}

// Which code (pack) each source unit belongs to.
function unitsByPack(sourceRoot) {
  const units = new Map();  // pack -> [files]
  const add = (pack, file) => { if (!units.has(pack)) units.set(pack, []); units.get(pack).push(file); };
  const sources = (dir) => listFiles(path.join(sourceRoot, dir)).filter((f) => /\.(cpp|h)$/.test(f)).map((f) => path.join(sourceRoot, dir, f));
  // A start opens the home screen or, once the day's play time is used up, the rest screen; play
  // opens the daily bonus or the age question. (The grown-ups' corner waits for the screens' pack.)
  const own = { home: "home", rest: "rest", daily_bonus: "bonus", age: "age" };
  for (const f of sources("screens")) add(own[path.basename(f).replace(/\.\w+$/, "")] || "screens", f);
  // The corner's hold (its ring over the home and rest screens) is there from the first frame.
  for (const f of sources("services")) add(/^corner\./.test(path.basename(f)) ? "home" : "screens", f);
  // Rooms in the order of the room choice (rooms/rooms.json, the flow table's list).
  const table = roomList(sourceRoot).map((r) => r.pack);
  const at = (room) => { const i = table.indexOf(room); return i < 0 ? Infinity : i; };
  const rooms = fs.readdirSync(path.join(sourceRoot, "rooms"), { withFileTypes: true }).filter((e) => e.isDirectory())
    .map((e) => e.name).sort((a, b) => at(a) - at(b) || a.localeCompare(b));
  // (A room's own tests, rooms/ROOM/tests/, name files too, but the game does not run them.)
  for (const room of rooms) for (const f of sources("rooms/" + room)) if (!f.includes(path.sep + "tests" + path.sep)) add(room, f);
  return { units, rooms };
}

function roomList(sourceRoot) {
  return JSON.parse(fs.readFileSync(path.join(sourceRoot, "rooms/rooms.json"), "utf8"));
}

function assign(resources, sourceRoot) {
  const { units, rooms } = unitsByPack(sourceRoot);
  const named = new Map();  // pack -> {whole, prefixes}
  for (const [pack, files] of units) {
    const all = { whole: new Set(), prefixes: new Set() };
    for (const f of files) {
      const n = namesIn(f);
      n.whole.forEach((x) => all.whole.add(x));
      n.prefixes.forEach((x) => all.prefixes.add(x));
    }
    named.set(pack, all);
  }
  const matches = (p, file) => (typeof p === "string" ? file.startsWith(p) : p.test(file));
  const namedBy = (file) => [...named].filter(([, n]) => n.whole.has(file) || [...n.prefixes].some((p) => matches(p, file))).map(([pack]) => pack);

  const files = listFiles(resources).filter((f) => !LEFT_OUT.test(f));
  const packOf = new Map();
  // The room choice shows every room's card and name, which its room's folder names.
  const fixed = Object.assign({}, FIXED);
  for (const r of roomList(sourceRoot)) fixed[r.button] = fixed[r.name] = "screens";
  for (const file of files) {
    let pack = fixed[file];
    if (!pack) {
      pack = namedBy(file).reduce(together, "other");
    }
    packOf.set(file, pack);
  }
  // A particle file names its texture inside it (a texture the first screen draws stays with it).
  for (const file of files.filter((f) => f.endsWith(".plist"))) {
    const m = fs.readFileSync(path.join(resources, file), "utf8").match(/<key>textureFileName<\/key>\s*<string>([^<]+)<\/string>/);
    if (m && packOf.has(m[1])) packOf.set(m[1], together(packOf.get(m[1]), packOf.get(file)));
  }
  const order = [...ORDER_BEFORE_ROOMS, ...rooms, "other"];
  const packs = order.map((name) => ({ name, needs: needsOf(name, rooms), files: files.filter((f) => packOf.get(f) === name) }))
    .filter((p) => p.files.length > 0);
  return { packs, rooms };
}

function writePacks(site, resources, sourceRoot) {
  const { packs, rooms } = assign(resources, sourceRoot);
  const dir = path.join(site, "packs");
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  const out = [];
  for (const p of packs) {
    const parts = [], index = [];
    let offset = 0;
    for (const f of p.files) {
      const data = fs.readFileSync(path.join(resources, f));
      index.push([f, offset, data.length]);
      parts.push(data);
      offset += data.length;
    }
    const body = Buffer.concat(parts);
    const file = "packs/" + p.name + ".pack";
    fs.writeFileSync(path.join(site, file), body);
    out.push({ name: p.name, file, bytes: body.length, sha256: crypto.createHash("sha256").update(body).digest("hex"), needs: p.needs, files: index });
  }
  // The game's code comes before the home screen too: its size lets the page show how far it is.
  const wasm = path.join(site, "tidyhouse.wasm");
  const wasmBytes = fs.existsSync(wasm) ? fs.statSync(wasm).size : 0;
  fs.writeFileSync(path.join(site, "packs.json"), JSON.stringify({ wasmBytes, packs: out }, null, 1) + "\n");
  return out;
}

module.exports = { assign, writePacks };

if (require.main === module) {
  const root = path.resolve(__dirname, "../..");
  const [site, resources = path.join(root, "resources"), sourceRoot = root] = process.argv.slice(2);
  if (!site) {
    console.error("usage: node make-packs.js SITE_DIR [RESOURCES_DIR] [SOURCE_ROOT]");
    process.exit(2);
  }
  const packs = writePacks(site, resources, sourceRoot);
  console.log("web: packs " + packs.map((p) => `${p.name} ${(p.bytes / 1e6).toFixed(2)} MB (${p.files.length})`).join(", "));
}
