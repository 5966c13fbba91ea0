// Every file the game opens on its way through the scripted play-throughs is in a pack, and in one
// that its screen needs: the screen's own pack or one of the packs that pack needs (make-packs.js),
// or the pack of the screen being opened next (a screen asks for the next one's pack before it
// opens it). The music pack may come a moment late, so it is allowed everywhere. Files are read by
// tests/web/pack_opens (images when looked up, sounds when they start).
// Usage: node pack_needs_test.js PACK_OPENS RESOURCES SOURCE_ROOT
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");

const [opens, resources, root] = process.argv.slice(2).map((a) => a && path.resolve(a));
if (!root) {
  console.error("usage: node pack_needs_test.js PACK_OPENS RESOURCES SOURCE_ROOT");
  process.exit(2);
}
const { assign } = require(path.join(root, "hosts/web/make-packs.js"));
const { packs } = assign(resources, root);
const packOf = new Map();
for (const p of packs) for (const f of p.files) packOf.set(f, p.name);
const needsOf = (pack) => packs.find((p) => p.name === pack).needs;

const rooms = JSON.parse(fs.readFileSync(path.join(root, "rooms/rooms.json"), "utf8"));
const roomOfScene = new Map();
for (const r of rooms) for (const s of r.scenes) roomOfScene.set(s, r.pack);
// The screen's own pack: the home screen starts the game, the rest screen waits for its own; play
// opens the daily bonus or the age question, each waiting for its own; the loading screen holds the
// images of the room it opens, whose pack it waits for.
const OWN = { "": "home", Scene_Home: "home", Scene_Rest: "rest", Scene_RestWaiting: "home", Scene_DailyBonus: "bonus",
  Scene_Age: "age" };
function packsOf(scene) {
  const own = roomOfScene.get(scene) || OWN[scene] || "screens";
  if (scene === "Scene_Loading") return [own, ...needsOf(own), ...rooms.map((r) => r.pack)];
  return [own, ...needsOf(own)];
}

const scripts = [path.join(root, "tests/scripts/first_play.script"), path.join(root, "tests/scripts/grownups_corner.script")];
for (const r of rooms) {
  const own = path.join(root, "rooms", r.pack, "playthrough.script");
  scripts.push(fs.existsSync(own) ? own : path.join(root, "tests/scripts", r.pack + "_playthrough.script"));
}
const lines = execFileSync(opens, [resources, ...scripts], { encoding: "utf8", maxBuffer: 1 << 26 })
  .split("\n").filter(Boolean).map((l) => JSON.parse(l));

const problems = new Set();
let checked = 0;
for (let i = 0; i < lines.length; ++i) {
  const l = lines[i];
  if (!l.file) continue;
  checked++;
  const next = lines.slice(i + 1).find((n) => n.script === l.script && n.enter);
  const allowed = new Set([...packsOf(l.scene), ...(next ? packsOf(next.enter) : []), "music"]);
  const pack = packOf.get(l.file);
  const where = `${path.relative(root, l.script)}: ${l.scene || "(starting)"} opens ${l.file}`;
  if (!pack) problems.add(`${where}, which is in no pack`);
  else if (!allowed.has(pack)) problems.add(`${where}, which is in the pack ${pack}; it needs only ${[...allowed].join(", ")}`);
}
if (problems.size) {
  console.error([...problems].join("\n"));
  process.exit(1);
}
console.log(`pack needs: ${checked} files opened along ${scripts.length} scripts, each in a pack its screen needs`);
