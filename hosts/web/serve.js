// Serves a folder on 127.0.0.1 (the built site; more folders after it are looked in when a file is
// not in the first). Usage: node serve.js DIR PORT [MORE_DIRS...]
// As a module: serve(dirs, port) resolves to the running http.Server (port 0: any free port).
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".css": "text/css; charset=utf-8",
  ".json": "application/json", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".png": "image/png", ".script": "text/plain; charset=utf-8", ".txt": "text/plain; charset=utf-8",
  ".webmanifest": "application/manifest+json",
};

function serve(dirs, port) {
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
      // Revalidation answers "not modified" for an unchanged file (the offline cache's first fill
      // revalidates what the page has just loaded).
      const etag = '"' + stat.size.toString(16) + "-" + Math.floor(stat.mtimeMs).toString(16) + '"';
      if (req.headers["if-none-match"] === etag) {
        res.writeHead(304, { ETag: etag, "Cache-Control": "no-cache" }).end();
        return;
      }
      res.writeHead(200, {
        ETag: etag,
        "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
        "Content-Length": stat.size,
        "Cache-Control": "no-cache",
        // Isolated from other origins, the page gets the browser's fine timer (for the frame times).
        "Cross-Origin-Opener-Policy": "same-origin",
        "Cross-Origin-Embedder-Policy": "require-corp",
      });
      fs.createReadStream(file).pipe(res);
      return;
    }
    res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

module.exports = { serve };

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
