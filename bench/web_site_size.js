// The site's bytes, raw and as a server sends them compressed (gzip -9, brotli 11), by kind: the
// .wasm, the page's text files, the packs' pictures, sounds and other files, the icons.
// Usage: scripts/web --build-only && node bench/web_site_size.js [SITE_DIR...]
//   (default build-web/site; give two to compare a site before and after a change)
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const gzip = (b) => zlib.gzipSync(b, { level: 9 }).length;
const brotli = (b) => zlib.brotliCompressSync(b, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;

function measure(site) {
  const kinds = new Map();
  const add = (kind, raw, gz, br) => {
    const k = kinds.get(kind) || { raw: 0, gz: 0, br: 0 };
    k.raw += raw; k.gz += gz; k.br += br;
    kinds.set(kind, k);
  };
  for (const name of fs.readdirSync(site, { recursive: true }).sort()) {
    const file = path.join(site, name);
    // Precompressed copies are the same files again.
    if (!fs.statSync(file).isFile() || /\.(br|gz)$/.test(name)) continue;
    const data = fs.readFileSync(file);
    if (name.startsWith("packs/")) continue;  // measured file by file below
    const kind = name.endsWith(".wasm") ? "wasm" : name.startsWith("icons/") ? "icons" : "page";
    add(kind, data.length, gzip(data), brotli(data));
  }
  // A pack is sent compressed as one file; its share per kind is measured on its files of that kind.
  const index = JSON.parse(fs.readFileSync(path.join(site, "packs.json"), "utf8"));
  for (const p of index.packs) {
    const body = fs.readFileSync(path.join(site, p.file));
    const byKind = new Map();
    for (const [name, at, n] of p.files) {
      const kind = "packs " + (path.extname(name).slice(1) || "other");
      if (!byKind.has(kind)) byKind.set(kind, []);
      byKind.get(kind).push(body.subarray(at, at + n));
    }
    for (const [kind, parts] of byKind) {
      const b = Buffer.concat(parts);
      add(kind, b.length, gzip(b), brotli(b));
    }
  }
  return kinds;
}

const mb = (n) => (n / 1e6).toFixed(3).padStart(7);
const sites = process.argv.slice(2);
if (sites.length === 0) sites.push(path.join(__dirname, "../build-web/site"));
for (const site of sites) {
  const kinds = measure(site);
  const total = { raw: 0, gz: 0, br: 0 };
  console.log(site);
  console.log("  " + "kind".padEnd(14) + "    raw MB   gzip MB  brotli MB");
  for (const [kind, k] of [...kinds].sort()) {
    console.log("  " + kind.padEnd(14) + mb(k.raw) + "   " + mb(k.gz) + "   " + mb(k.br));
    total.raw += k.raw; total.gz += k.gz; total.br += k.br;
  }
  console.log("  " + "whole site".padEnd(14) + mb(total.raw) + "   " + mb(total.gz) + "   " + mb(total.br));
}
