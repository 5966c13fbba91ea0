// Gives a built site its build number and its service worker.
// Usage: node version-site.js SITE_DIR
//
// The build number is a hash of every file of the site. It goes into index.html (a meta tag, and
// "?v=BUILD" on the page's own scripts and style sheets, so that each page asks for its own build's
// files) and, with the SHA-256 of every file, into SITE_DIR/sw.js made from sw.js beside this
// script. Run again after changing any file of the site (site.json too): it first takes out what an
// earlier run put in.
// Last, every file that compresses is written beside itself compressed, as NAME.br (brotli) and
// NAME.gz (gzip), for servers that send a file's precompressed copy (serve.js does).
"use strict";
const crypto = require("crypto");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const META = /<meta name="tidyhouse-build" content="[^"]*">\n?/g;
const COMPRESSED = /\.(br|gz)$/;
// Already compressed inside: a second compression saves nothing.
const STORED = /\.(png|jpe?g|mp3|ogg|webp)$/;
const LOCAL_ASSET = /((?:src|href)=")([\w./-]+\.(?:js|css))(?:\?v=[\w]*)?(")/g;

function sha256(data) { return crypto.createHash("sha256").update(data).digest("hex"); }

function listFiles(dir, rel = "") {
  const out = [];
  for (const entry of fs.readdirSync(path.join(dir, rel), { withFileTypes: true })) {
    const name = rel ? rel + "/" + entry.name : entry.name;
    if (entry.isDirectory()) out.push(...listFiles(dir, name));
    else if (entry.isFile() && !COMPRESSED.test(name)) out.push(name);
  }
  return out.sort();
}

function replaceLine(text, pattern, line) {
  if (!pattern.test(text)) throw new Error("sw.js: no line matching " + pattern);
  return text.replace(pattern, line);
}

function versionSite(site) {
  const indexFile = path.join(site, "index.html");
  const plainIndex = fs.readFileSync(indexFile, "utf8").replace(META, "").replace(LOCAL_ASSET, "$1$2$3");
  const digests = {};
  for (const name of listFiles(site)) {
    if (name === "index.html" || name === "sw.js") continue;
    digests[name] = sha256(fs.readFileSync(path.join(site, name)));
  }
  const build = sha256(JSON.stringify([plainIndex, digests])).slice(0, 16);

  const index = plainIndex
    .replace(/(<meta charset="utf-8">\n)/, `$1<meta name="tidyhouse-build" content="${build}">\n`)
    .replace(LOCAL_ASSET, `$1$2?v=${build}$3`);
  if (!index.includes(build)) throw new Error("index.html: no <meta charset=\"utf-8\"> line to put the build after");
  fs.writeFileSync(indexFile, index);
  digests["index.html"] = sha256(index);

  let worker = fs.readFileSync(path.join(__dirname, "sw.js"), "utf8");
  worker = replaceLine(worker, /^const BUILD = .*$/m, `const BUILD = ${JSON.stringify(build)};`);
  worker = replaceLine(worker, /^const FILES = .*$/m, `const FILES = ${JSON.stringify(digests, null, 1)};`);
  fs.writeFileSync(path.join(site, "sw.js"), worker);
  precompress(site);
  return { build, files: Object.keys(digests).length };
}

// NAME.br and NAME.gz beside every file they make at least 5 % smaller; stale copies go.
function precompress(site) {
  for (const name of fs.readdirSync(site, { recursive: true })) {
    const file = path.join(site, name);
    if (COMPRESSED.test(name) && fs.statSync(file).isFile()) fs.rmSync(file);
  }
  for (const name of listFiles(site)) {
    if (STORED.test(name)) continue;
    const data = fs.readFileSync(path.join(site, name));
    const variants = {
      br: zlib.brotliCompressSync(data, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length } }),
      gz: zlib.gzipSync(data, { level: 9 }),
    };
    for (const [ext, packed] of Object.entries(variants)) {
      if (packed.length <= data.length * 0.95) fs.writeFileSync(path.join(site, name + "." + ext), packed);
    }
  }
}

module.exports = { versionSite, precompress };

if (require.main === module) {
  const site = process.argv[2];
  if (!site) {
    console.error("usage: node version-site.js SITE_DIR");
    process.exit(2);
  }
  try {
    const { build, files } = versionSite(site);
    console.log(`web: build ${build}, ${files} files for the offline cache`);
  } catch (e) {
    console.error("version-site: " + e.message);
    process.exit(1);
  }
}
