// Serves a folder on 127.0.0.1 (the built site; more folders after it are looked in when a file is
// not in the first). Usage: node serve.js DIR PORT [MORE_DIRS...]
// A file with a precompressed copy beside it (NAME.br, NAME.gz, written by version-site.js) is sent
// as that copy to a browser that accepts its encoding (Accept-Encoding with its q-values: "br;q=0"
// refuses brotli). A range request ("Range: bytes=N-", a download going on where it was cut off)
// gets that part of the file itself, never of a compressed copy.
// As a module: serve(dirs, port, { intercept }) resolves to the running http.Server (port 0: any
// free port); intercept(req, res, file), when given, sees each request for a file first and answers
// it itself by returning true (tests break the network with it).
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".css": "text/css; charset=utf-8",
  ".json": "application/json", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".png": "image/png", ".script": "text/plain; charset=utf-8", ".txt": "text/plain; charset=utf-8",
  ".webmanifest": "application/manifest+json", ".pack": "application/octet-stream",
};

// The encodings an Accept-Encoding header accepts, best first: [["br", 1], ["gzip", 0.8]]. An
// encoding with q=0 is refused; "*" stands for every encoding not named.
function acceptedEncodings(header) {
  const named = new Map();
  for (const part of String(header || "").split(",")) {
    const [token, ...params] = part.trim().split(";").map((x) => x.trim());
    if (!token) continue;
    let q = 1;
    for (const p of params) {
      const m = /^q=([0-9.]+)$/i.exec(p);
      if (m) q = Math.min(1, Number(m[1]) || 0);
    }
    named.set(token.toLowerCase(), q);
  }
  const result = [];
  for (const encoding of ["br", "gzip"]) {
    const q = named.has(encoding) ? named.get(encoding) : named.has("*") ? named.get("*") : 0;
    if (q > 0) result.push([encoding, q]);
  }
  // Equal weights keep the smaller copy (brotli) first.
  return result.sort((a, b) => b[1] - a[1]);
}

// The first byte of a "bytes=N-" range, or null for no range or one this server does not serve.
function rangeStart(header, size) {
  const m = /^bytes=(\d+)-$/.exec(String(header || "").trim());
  if (!m) return null;
  const n = Number(m[1]);
  return n < size ? n : null;
}

function serve(dirs, port, { intercept = null } = {}) {
  const roots = dirs.map((d) => path.resolve(d));
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, "http://x").pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith("/")) rel += "index.html";
    for (const root of roots) {
      const file = path.join(root, rel);
      if (!file.startsWith(root + path.sep)) break;
      let stat = null;
      try { stat = fs.statSync(file); } catch (e) { continue; }
      if (!stat.isFile()) continue;
      if (intercept && intercept(req, res, rel.replace(/^\//, ""))) return;
      const from = rangeStart(req.headers.range, stat.size);
      let body = file, encoding = null;
      for (const [name] of from === null ? acceptedEncodings(req.headers["accept-encoding"]) : []) {
        const ext = name === "br" ? "br" : "gz";
        try {
          const s = fs.statSync(file + "." + ext);
          if (s.isFile() && s.mtimeMs >= stat.mtimeMs) {
            body = file + "." + ext;
            encoding = name;
            stat = s;
            break;
          }
        } catch (e) { /* no such copy */ }
      }
      // Revalidation answers "not modified" for an unchanged file (the offline cache's first fill
      // revalidates what the page has just loaded).
      const etag = '"' + stat.size.toString(16) + "-" + Math.floor(stat.mtimeMs).toString(16) + (encoding ? "-" + encoding : "") + '"';
      if (from === null && req.headers["if-none-match"] === etag) {
        res.writeHead(304, { ETag: etag, "Cache-Control": "no-cache", Vary: "Accept-Encoding" }).end();
        return;
      }
      const headers = {
        ETag: etag,
        "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
        "Content-Length": from === null ? stat.size : stat.size - from,
        "Accept-Ranges": "bytes",
        Vary: "Accept-Encoding",
        "Cache-Control": "no-cache",
        // Isolated from other origins, the page gets the browser's fine timer (for the frame times).
        "Cross-Origin-Opener-Policy": "same-origin",
        "Cross-Origin-Embedder-Policy": "require-corp",
      };
      if (encoding) headers["Content-Encoding"] = encoding;
      if (from !== null) headers["Content-Range"] = "bytes " + from + "-" + (stat.size - 1) + "/" + stat.size;
      res.writeHead(from === null ? 200 : 206, headers);
      if (req.method === "HEAD") res.end();
      else fs.createReadStream(body, from === null ? {} : { start: from }).pipe(res);
      return;
    }
    res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

module.exports = { serve, acceptedEncodings, rangeStart };

if (require.main === module) {
  const [dir, port = "8096", ...more] = process.argv.slice(2);
  if (!dir) {
    console.error("usage: node serve.js DIR [PORT] [MORE_DIRS...]");
    process.exit(2);
  }
  serve([dir, ...more], Number(port)).then((s) => {
    console.log("serving " + dir + " on http://127.0.0.1:" + s.address().port + "/");
  }, (e) => {
    console.error("cannot serve on port " + port + ": " + e.message);
    process.exit(1);
  });
}
