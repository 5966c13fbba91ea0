// The site server (hosts/web/serve.js): which precompressed copy it sends for an Accept-Encoding
// header with q-values, and a range request answered from the file itself.
// Usage: node serve_test.js
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const test = require("node:test");
const { serve } = require("../../hosts/web/serve.js");

const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tidyhouse-serve-test-"));
const BODY = Buffer.from("0123456789".repeat(100));
let server, port;

test.before(async () => {
  fs.writeFileSync(path.join(dir, "a.js"), BODY);
  fs.writeFileSync(path.join(dir, "a.js.br"), "brotli copy");
  fs.writeFileSync(path.join(dir, "a.js.gz"), "gzip copy");
  server = await serve([dir], 0);
  port = server.address().port;
});
test.after(() => {
  server.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

function get(headers) {
  return new Promise((resolve, reject) => {
    http.get({ host: "127.0.0.1", port, path: "/a.js", headers }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on("error", reject);
  });
}

test("Accept-Encoding with q-values picks the copy the browser accepts most", async () => {
  const cases = [
    ["gzip, deflate, br", "br"],
    ["br;q=0, gzip", "gzip"],
    ["gzip;q=0.9, br;q=0.5", "gzip"],
    ["br;q=0.001", "br"],
    ["gzip;q=0, br;q=0", null],
    ["*", "br"],
    ["*;q=0, gzip;q=0.2", "gzip"],
    ["identity", null],
    ["", null],
    ["GZIP", "gzip"],
  ];
  for (const [accept, encoding] of cases) {
    const r = await get({ "Accept-Encoding": accept });
    assert.equal(r.status, 200, accept);
    assert.equal(r.headers["content-encoding"], encoding === null ? undefined : encoding, accept);
    const want = encoding === "br" ? "brotli copy" : encoding === "gzip" ? "gzip copy" : BODY.toString();
    assert.equal(r.body.toString(), want, accept);
  }
});

test("a range request gets the rest of the file itself, whatever it accepts", async () => {
  const r = await get({ "Accept-Encoding": "br, gzip", Range: "bytes=990-" });
  assert.equal(r.status, 206);
  assert.equal(r.headers["content-encoding"], undefined);
  assert.equal(r.headers["content-range"], "bytes 990-999/1000");
  assert.equal(r.body.toString(), BODY.subarray(990).toString());
  // A range it does not serve: the whole file.
  for (const range of ["bytes=0-10", "bytes=1000-", "lines=1-"]) {
    const whole = await get({ Range: range });
    assert.equal(whole.status, 200, range);
    assert.equal(whole.body.length, BODY.length, range);
  }
});
