// The page's static server (web/serve.mjs) as its clients meet it at their worst: run as
// its own process, as scripts/play-web.sh runs it, and after each case checked alive (it
// still serves a file whole) with its open descriptors counted (back to what it had
// before), so a leak or a crash shows in the case that caused it. Needs Node only.

import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import {
  appendFileSync,
  chmodSync,
  mkdirSync,
  mkdtempSync,
  readdirSync,
  rmSync,
  symlinkSync,
  truncateSync,
  unlinkSync,
  writeFileSync,
} from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

const server = fileURLToPath(new URL("../../web/serve.mjs", import.meta.url));
// Large enough that a client that stops reading leaves most of it unsent.
const kBigBytes = 48 * 1024 * 1024;
const kAbortedDownloads = 1000;
const kAtOnce = 50;

let work;
let folder;
let child;
let base;
let openAtStart;

function startServer(args) {
  const started = spawn(process.execPath, [server, ...args], { stdio: ["ignore", "pipe", "pipe"] });
  return new Promise((resolve, reject) => {
    let out = "";
    started.stdout.on("data", (chunk) => {
      out += chunk;
      const url = /served at (http:\S+)/.exec(out);
      if (url) resolve({ started, url: url[1] });
    });
    started.once("exit", (code) => reject(new Error(`the server ended with ${code}`)));
  });
}

const openDescriptors = () => readdirSync(`/proc/${child.pid}/fd`).length;

function get(name, { method = "GET", onResponse } = {}) {
  return new Promise((resolve, reject) => {
    const request = http.request(new URL(name, base), { method, agent: false }, (response) => {
      if (onResponse) {
        onResponse(request, response, resolve);
        return;
      }
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
      response.on("error", reject);
    });
    request.on("error", reject);
    request.end();
  });
}

// Reads the first chunk of the big file, lets `change` act while the server is part-way,
// then reads on: how many bytes came, what was promised and whether the body completed.
function readAcross(change) {
  return get("big.bin", {
    onResponse: (request, response, resolve) => {
      let received = 0;
      let changed = false;
      response.on("data", (chunk) => {
        received += chunk.length;
        if (!changed) {
          changed = true;
          response.pause();
          change();
          setTimeout(() => response.resume(), 50);
        }
      });
      const done = (complete) => resolve({ status: response.statusCode, promised: Number(response.headers["content-length"]), received, complete });
      response.on("end", () => done(response.complete));
      response.on("aborted", () => done(false));
      response.on("error", () => done(false));
      request.on("error", () => done(false));
    },
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The server is alive and has closed everything the case opened. Descriptors close a
// moment after the client goes, so it looks again for a while (a hang guard, not a timing).
async function assertRecovered(what) {
  const small = await get("index.html");
  assert.equal(small.status, 200, `${what}: the server no longer serves`);
  assert.equal(small.body.toString(), "<p>page</p>\n");
  let open = openDescriptors();
  for (let tries = 0; tries < 200 && open > openAtStart; ++tries) {
    await sleep(25);
    open = openDescriptors();
  }
  assert.ok(open <= openAtStart, `${what}: the server holds ${open - openAtStart} descriptor(s) more than before`);
  return open;
}

function putBig() {
  writeFileSync(path.join(folder, "big.bin"), Buffer.alloc(kBigBytes, 7));
}

before(async () => {
  work = mkdtempSync(path.join(os.tmpdir(), "carpool-serve-"));
  folder = path.join(work, "web");
  mkdirSync(path.join(folder, "inner"), { recursive: true });
  writeFileSync(path.join(folder, "index.html"), "<p>page</p>\n");
  writeFileSync(path.join(folder, "inner", "level.json"), "{}\n");
  writeFileSync(path.join(work, "secret.txt"), "outside the folder\n");
  putBig();
  ({ started: child, url: base } = await startServer([folder, "--port", "0"]));
  await get("index.html");
  // What it holds at rest: its listening socket, its own files, no client.
  await sleep(500);
  openAtStart = openDescriptors();
});

after(() => {
  child?.kill();
  if (work) rmSync(work, { recursive: true, force: true });
});

test("a thousand downloads aborted mid-body leave no descriptor open", async () => {
  for (let begun = 0; begun < kAbortedDownloads; begun += kAtOnce) {
    await Promise.all(
      Array.from({ length: kAtOnce }, () =>
        get("big.bin", {
          onResponse: (request, response, resolve) => {
            response.once("data", () => {
              request.destroy();
              resolve();
            });
          },
        }),
      ),
    );
  }
  const open = await assertRecovered("after the aborted downloads");
  console.log(`aborted downloads survived: ${kAbortedDownloads}; descriptors open after them: ${open} (as before: ${openAtStart})`);
});

test("a file changed while it is sent never gets a wrong length", async (t) => {
  const big = path.join(folder, "big.bin");
  const cases = [
    // Deleted or made unreadable: the open file is sent whole.
    { what: "deleted", change: () => unlinkSync(big), whole: true },
    { what: "made unreadable", change: () => chmodSync(big, 0), whole: true },
    // Grown: what it held when opened is what was promised and sent.
    { what: "grown", change: () => appendFileSync(big, Buffer.alloc(1024 * 1024, 1)), whole: true },
    // Cut short: the promise cannot be kept, so the body is cut off, never padded or passed off as whole.
    { what: "cut short", change: () => truncateSync(big, 0), whole: false },
  ];
  for (const c of cases) {
    await t.test(c.what, async () => {
      putBig();
      chmodSync(big, 0o644);
      const got = await readAcross(c.change);
      assert.equal(got.status, 200);
      assert.equal(got.promised, kBigBytes);
      if (c.whole) {
        assert.equal(got.received, kBigBytes);
        assert.ok(got.complete);
      } else {
        assert.ok(got.received < kBigBytes, `received ${got.received}`);
        assert.equal(got.complete, false);
      }
      await assertRecovered(`a file ${c.what} mid-body`);
    });
  }
  putBig();
});

test("only the folder's own files are served", async () => {
  symlinkSync(path.join(work, "secret.txt"), path.join(folder, "out.txt"));
  symlinkSync(work, path.join(folder, "up"));
  symlinkSync(path.join(folder, "inner", "level.json"), path.join(folder, "alias.json"));
  writeFileSync(path.join(folder, "hidden.txt"), "x");
  spawnSync("mkfifo", [path.join(folder, "pipe.bin")]);
  const cases = [
    ["index.html", 200],
    ["inner/level.json", 200],
    ["alias.json", 200],  // a link that stays inside
    ["out.txt", 404],     // a link to a file outside
    ["up/secret.txt", 404],  // through a linked folder outside
    ["../secret.txt", 404],
    ["%2e%2e/secret.txt", 404],
    ["inner/..%2f..%2fsecret.txt", 404],
    ["inner", 404],       // a folder
    ["pipe.bin", 404],    // a pipe: never waited on
    ["missing.js", 404],
    ["%zz", 404],
  ];
  for (const [name, status] of cases) {
    const got = await get(name);
    assert.equal(got.status, status, name);
    if (status === 200) assert.equal(Number(got.headers["content-length"]), got.body.length, name);
    else assert.ok(!got.body.toString().includes("outside the folder"), name);
  }
  const head = await get("index.html", { method: "HEAD" });
  assert.equal(head.status, 200);
  assert.equal(Number(head.headers["content-length"]), 12);
  assert.equal(head.body.length, 0);
  for (const method of ["POST", "PUT", "DELETE"]) {
    const got = await get("index.html", { method });
    assert.equal(got.status, 405, method);
    assert.equal(got.headers.allow, "GET, HEAD");
  }
  await assertRecovered("after the refused requests");
});

test("a port in use or a missing folder is one line and exit 2", () => {
  const port = new URL(base).port;
  const cases = [
    { args: [folder, "--port", port], line: `serve: cannot serve: port ${port} is in use` },
    { args: [path.join(work, "gone")], line: `serve: cannot serve: ${path.join(work, "gone")} is not a folder to serve (ENOENT)` },
    { args: [folder, "--port", "http"], line: "serve: --port takes 0 to 65535, not http" },
  ];
  for (const c of cases) {
    const ran = spawnSync(process.execPath, [server, ...c.args], { encoding: "utf8", timeout: 30_000 });
    assert.equal(ran.status, 2, c.args.join(" "));
    assert.equal(ran.stderr, `${c.line}\n`);
    assert.equal(ran.stdout, "");
  }
});
