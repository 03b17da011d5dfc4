// The page as an installable app, in headless Chromium: its manifest and icons are what
// an installing browser needs; the service worker caches the page, the game and its data
// at the first visit; the settings panel names the version; with the server stopped a reload plays level 1; a deployment with a
// file missing never replaces the version in use; a whole new deployment replaces the
// cache once the page has been closed. Needs the site folder (cmake --build --preset web --target site).

import assert from "node:assert/strict";
import { cp, mkdtemp, readFile, rm, unlink, writeFile } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { serve } from "../../web/serve.mjs";
import { launchBrowser, menuShown, phone, playLevel, tap, waitForGame, webFolder } from "./page.mjs";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

// Width, height and colour type of a PNG, from its header.
function pngHeader(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], "not a PNG");
  assert.equal(bytes.subarray(12, 16).toString("latin1"), "IHDR");
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20), colourType: bytes[25] };
}

test("the manifest names the app and its icons, each of its stated size", async () => {
  const manifest = JSON.parse(await readFile(path.join(webFolder, "manifest.webmanifest"), "utf8"));
  assert.equal(manifest.name, "Carpool");
  assert.equal(manifest.short_name, "Carpool");
  assert.equal(manifest.orientation, "portrait");
  assert.equal(manifest.display, "standalone");
  for (const colour of [manifest.theme_color, manifest.background_color]) assert.match(colour, /^#[0-9a-f]{6}$/);
  const purposes = new Map();
  for (const icon of manifest.icons) {
    const { width, height } = pngHeader(await readFile(path.join(webFolder, icon.src)));
    assert.equal(`${width}x${height}`, icon.sizes, icon.src);
    assert.equal(icon.type, "image/png");
    purposes.set(`${icon.purpose} ${icon.sizes}`, icon.src);
  }
  for (const needed of ["any 192x192", "any 512x512", "maskable 512x512"])
    assert.ok(purposes.has(needed), `no ${needed} icon: ${[...purposes.keys()]}`);

  // The page links the manifest and the icons, and describes itself for links.
  const page = await readFile(path.join(webFolder, "index.html"), "utf8");
  for (const needed of ['rel="manifest" href="manifest.webmanifest"', 'rel="apple-touch-icon"', 'name="description"', 'property="og:title"'])
    assert.ok(page.includes(needed), `index.html lacks ${needed}`);
  // Every path is relative, so the folder can be served from anywhere.
  assert.doesNotMatch(page, /(src|href)="\//);
});

// The site, copied so that a test can deploy a new version over it, served on one port
// (the origin the service worker belongs to) that can be stopped and started again.
class Deployment {
  async start() {
    this.folder = await mkdtemp(path.join(os.tmpdir(), "carpool-site-"));
    await cp(webFolder, this.folder, { recursive: true });
    await this.up();
  }
  async up() {
    const { server, url } = await serve(this.folder, this.port ?? 0);
    this.server = server;
    this.url = url;
    this.port = server.address().port;
  }
  async down() {
    await new Promise((resolve) => {
      this.server.close(resolve);
      this.server.closeAllConnections();
    });
  }
  // A new version as a deployment makes one: another cache name, a changed page.
  async deployNewVersion(name) {
    const worker = await readFile(path.join(webFolder, "sw.js"), "utf8");
    await writeFile(path.join(this.folder, "sw.js"), worker.replace(/const CACHE = "[^"]+";/, `const CACHE = "${name}";`));
    const page = await readFile(path.join(webFolder, "index.html"), "utf8");
    await writeFile(
      path.join(this.folder, "index.html"),
      page.replace("<title>", `<meta name="deployment" content="${name}">\n<title>`),
    );
  }
  async remove() {
    await rm(this.folder, { recursive: true, force: true });
  }
}

// What the page's origin has cached: cache names and, for each, the files in it.
function cached(page) {
  return page.evaluate(async () => {
    const result = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      result[name] = (await cache.keys()).map((r) => new URL(r.url).pathname.replace(/^\//, "")).sort();
    }
    return result;
  });
}

function deploymentOf(page) {
  return page.evaluate(() => document.querySelector('meta[name="deployment"]')?.content ?? "first");
}

// Asks the browser to look for a new version of the worker now and waits until it has
// either failed to install or is installed and waiting. True when one waits.
function checkForUpdate(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    for (let i = 0; i < 600 && registration.installing; ++i) await new Promise((r) => setTimeout(r, 50));
    return registration.waiting !== null;
  });
}

test("installed at the first visit, it plays offline and takes a new version whole when closed", async () => {
  const site = new Deployment();
  await site.start();
  const context = await browser.newContext(phone);
  const problems = [];
  try {
    const page = await context.newPage();
    page.on("pageerror", (error) => problems.push(`uncaught exception: ${error.message}`));
    await page.goto(site.url);
    await waitForGame(page, menuShown);
    // The worker has installed and taken the page: every file of the site is cached.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const worker = await readFile(path.join(site.folder, "sw.js"), "utf8");
    const firstCache = /const CACHE = "([^"]+)";/.exec(worker)[1];
    const files = JSON.parse(/const FILES = (\[.*\]);/.exec(worker)[1]);
    for (const needed of ["index.html", "carpool.js", "carpool.wasm", "carpool.data", "manifest.webmanifest"])
      assert.ok(files.includes(needed), `${needed} is not cached`);
    assert.deepEqual(await cached(page), { [firstCache]: [...files].sort() });

    // The settings panel names the version the page is of.
    const version = /^carpool-(\d+\.\d+\.\d+)-/.exec(firstCache)[1];
    await tap(page, (await waitForGame(page, menuShown)).buttons.SettingsButton);
    await waitForGame(page, `(s) => s.panels.includes("settings") && s.texts.some((t) => t.startsWith("VERSION ${version} ("))`);

    // The network cut: the server stopped, the page reloaded, level 1 played to the end.
    await site.down();
    await assert.rejects(fetch(site.url));
    await page.reload();
    const menu = await waitForGame(page, menuShown);
    assert.equal(menu.level, 1);
    await tap(page, menu.buttons.PlayButton);
    await waitForGame(page, `(s) => s.playing`);
    await playLevel(page);
    await waitForGame(page, `(s) => s.panels.includes("win") && s.level === 2`);

    // A deployment with a file missing: the new version fails to install, the version in
    // use stays whole and keeps playing.
    await site.deployNewVersion("carpool-broken");
    await unlink(path.join(site.folder, "carpool.wasm"));
    await site.up();
    assert.equal(await checkForUpdate(page), false);
    assert.deepEqual(Object.keys(await cached(page)), [firstCache]);
    await page.reload();
    assert.equal((await waitForGame(page, menuShown)).level, 2);
    assert.equal(await deploymentOf(page), "first");

    // The whole new version: it installs beside the old one while the old one plays on,
    // and takes over once the game's page is closed, the old cache gone.
    await cp(path.join(webFolder, "carpool.wasm"), path.join(site.folder, "carpool.wasm"));
    await site.deployNewVersion("carpool-second");
    assert.equal(await checkForUpdate(page), true);
    assert.deepEqual(Object.keys(await cached(page)).sort(), [firstCache, "carpool-second"].sort());
    await page.reload();
    assert.equal((await waitForGame(page, menuShown)).level, 2);
    assert.equal(await deploymentOf(page), "first");
    await page.close();
    // The switch comes when the browser has seen the last page go; a page opened before
    // that still gets the old version whole.
    let again;
    for (let opened = 0; opened < 5; ++opened) {
      again = await context.newPage();
      again.on("pageerror", (error) => problems.push(`uncaught exception: ${error.message}`));
      await again.goto(site.url);
      assert.equal((await waitForGame(again, menuShown)).level, 2);
      if ((await deploymentOf(again)) !== "first") break;
      await again.close();
    }
    assert.equal(await deploymentOf(again), "carpool-second");
    assert.deepEqual(Object.keys(await cached(again)), ["carpool-second"]);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    await site.down().catch(() => {});
    await site.remove();
  }
});
