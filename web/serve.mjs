// A small static server for the built web page: one folder, on the loopback address only,
// GET and HEAD, with the types the page needs (WebAssembly must come as application/wasm
// to compile while it downloads). Used by scripts/play-web.sh and the browser test.
//
//   node web/serve.mjs [FOLDER] [--port N]     (FOLDER defaults to build/web/site, N to 8080)
//
// It outlives its clients: a file is served from the descriptor it was opened as, with the
// length that descriptor had, so a file changed, cut short, deleted or made unreadable
// while it is sent never makes the answer lie or the server fail; a client that goes away
// mid-body closes the file at once; a path that leads out of the folder, by `..` or by a
// symbolic link, is not found.

import { constants, createReadStream, promises as fs } from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};

// A client that sends nothing for this long, or takes longer for its whole request, is
// dropped: a slow or stuck one cannot hold a socket for ever.
const kIdleMs = 30_000;
const kRequestMs = 60_000;

// Opens the file the address names, or returns null when there is none to serve: no
// such file, not a regular file, or one whose real path lies outside the folder.
async function openFileFor(realRoot, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, "http://localhost").pathname);
  } catch {
    return null;
  }
  if (name.includes("\0")) return null;
  if (name.endsWith("/")) name += "index.html";
  const inside = (file) => file === realRoot || file.startsWith(realRoot + path.sep);
  const asked = path.resolve(realRoot, "." + name);
  if (!inside(asked)) return null;
  let real;
  try {
    real = await fs.realpath(asked);
  } catch {
    return null;
  }
  // A link inside the folder that points out of it is not followed out.
  if (!inside(real)) return null;
  let handle;
  try {
    // Non-blocking, so a pipe planted in the folder cannot hold the open; no link is
    // followed, so what is opened is the file the check above resolved.
    handle = await fs.open(real, constants.O_RDONLY | constants.O_NONBLOCK | constants.O_NOFOLLOW);
  } catch {
    return null;
  }
  try {
    const stat = await handle.stat();
    if (stat.isFile()) return { file: real, handle, size: stat.size };
  } catch {
    // closed below
  }
  await handle.close().catch(() => {});
  return null;
}

// Sends `size` bytes of the open file. A read error before any byte is sent answers 500;
// after that the response is cut off, so the client sees a short body, never a wrong one.
function sendFile(found, request, response) {
  const stream = createReadStream(null, {
    fd: found.handle,
    start: 0,
    end: Math.max(0, found.size - 1),
    autoClose: true,
  });
  let sent = 0;
  const cutOff = () => {
    stream.destroy();
    response.destroy();
  };
  stream.on("data", (chunk) => {
    sent += chunk.length;
  });
  stream.on("error", (error) => {
    if (!response.headersSent) {
      response.writeHead(500, { "Content-Type": "text/plain", Connection: "close" });
      response.end(`cannot read ${path.basename(found.file)}: ${error.code ?? error.message}\n`);
    } else {
      cutOff();
    }
  });
  stream.on("end", () => {
    // Cut short while it was read: the promised length cannot be kept.
    if (sent !== found.size) cutOff();
  });
  // A client gone mid-body: the file closes now, not when the socket times out.
  response.on("close", () => stream.destroy());
  request.on("aborted", () => stream.destroy());
  stream.pipe(response);
}

async function answer(realRoot, request, response) {
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405, { Allow: "GET, HEAD", "Content-Type": "text/plain" }).end("GET or HEAD only\n");
    return;
  }
  const found = await openFileFor(realRoot, request.url);
  if (!found) {
    response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
    return;
  }
  if (response.destroyed || request.socket.destroyed) {
    await found.handle.close().catch(() => {});
    return;
  }
  response.writeHead(200, {
    "Content-Type": types[path.extname(found.file)] ?? "application/octet-stream",
    "Content-Length": found.size,
    "Cache-Control": "no-cache",
  });
  if (request.method === "HEAD" || found.size === 0) {
    await found.handle.close().catch(() => {});
    response.end();
    return;
  }
  sendFile(found, request, response);
}

// Serves `folder` on 127.0.0.1 at `port` (0: any free port); resolves to the server and
// the page's address once it listens. Rejects when the folder is missing or the port taken.
export async function serve(folder, port = 0) {
  const root = path.resolve(folder);
  let realRoot;
  try {
    realRoot = await fs.realpath(root);
    if (!(await fs.stat(realRoot)).isDirectory()) throw new Error("not a folder");
  } catch (error) {
    throw new Error(`${root} is not a folder to serve (${error.code ?? error.message})`);
  }
  const server = http.createServer((request, response) => {
    answer(realRoot, request, response).catch((error) => {
      if (!response.headersSent) {
        response.writeHead(500, { "Content-Type": "text/plain" }).end(`${error.message}\n`);
      } else {
        response.destroy();
      }
    });
  });
  server.requestTimeout = kRequestMs;
  server.headersTimeout = kRequestMs;
  server.keepAliveTimeout = 5_000;
  server.setTimeout(kIdleMs, (socket) => socket.destroy());
  // A client that breaks its connection is its own problem, never the server's.
  server.on("clientError", (_error, socket) => socket.destroy());
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => {
      server.off("error", reject);
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const portAt = args.indexOf("--port");
  const portText = portAt >= 0 ? args.splice(portAt, 2)[1] : "8080";
  const port = Number(portText);
  const folder = args[0] ?? "build/web/site";
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`serve: --port takes 0 to 65535, not ${portText}`);
    process.exit(2);
  }
  serve(folder, port).then(
    ({ url }) => console.log(`Carpool is served at ${url} (Ctrl+C stops)`),
    (error) => {
      const why = error.code === "EADDRINUSE" ? `port ${port} is in use` : error.message;
      console.error(`serve: cannot serve: ${why}`);
      process.exit(2);
    },
  );
}
