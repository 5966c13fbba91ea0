// Serves a folder on 127.0.0.1 (the built site; more folders after it are looked in when a file is
// not in the first). Usage: node serve.js DIR PORT [MORE_DIRS...]
// A file with a precompressed copy beside it (NAME.br, NAME.gz, written by version-site.js) is sent
// as that copy to a browser that accepts its encoding.
// As a module: serve(dirs, port) resolves to the running http.Server (port 0: any free port).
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
      const accepted = String(req.headers["accept-encoding"] || "");
      let body = file, encoding = null;
      for (const [ext, name] of [["br", "br"], ["gz", "gzip"]]) {
        if (!new RegExp("\\b" + name + "\\b").test(accepted)) continue;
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
      if (req.headers["if-none-match"] === etag) {
        res.writeHead(304, { ETag: etag, "Cache-Control": "no-cache", Vary: "Accept-Encoding" }).end();
        return;
      }
      const headers = {
        ETag: etag,
        "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
        "Content-Length": stat.size,
        Vary: "Accept-Encoding",
        "Cache-Control": "no-cache",
        // Isolated from other origins, the page gets the browser's fine timer (for the frame times).
        "Cross-Origin-Opener-Policy": "same-origin",
        "Cross-Origin-Embedder-Policy": "require-corp",
      };
      if (encoding) headers["Content-Encoding"] = encoding;
      res.writeHead(200, headers);
      if (req.method === "HEAD") res.end();
      else fs.createReadStream(body).pipe(res);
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
