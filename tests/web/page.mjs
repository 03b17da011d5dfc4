// What the browser tests and figures share: the built page served on localhost, Debian's
// Chromium found on PATH (or named by CARPOOL_CHROMIUM) run headless with SwiftShader's
// WebGL2, a phone-sized touch page, the game's read-only query, every console error and
// uncaught exception of the page collected, and a level played by tapping its cars.

import assert from "node:assert/strict";
import { accessSync, constants } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

import { serve } from "../../web/serve.mjs";

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const webFolder = process.env.CARPOOL_WEB_DIR ?? path.join(repo, "build/web/site");

// A phone held upright (390 x 844 CSS pixels, three device pixels to one, touch).
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Never a browser of playwright's own: the system's, from PATH or the setting.
export function findChromium() {
  if (process.env.CARPOOL_CHROMIUM) return process.env.CARPOOL_CHROMIUM;
  for (const dir of (process.env.PATH ?? "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const file = path.join(dir, name);
      try {
        accessSync(file, constants.X_OK);
        return file;
      } catch {
        // not here
      }
    }
  }
  throw new Error("no chromium on PATH (scripts/setup.sh installs Debian's); CARPOOL_CHROMIUM may name one");
}

// Headless Chromium with WebGL2 on SwiftShader, no network of its own, a fresh profile
// (playwright makes one). The sandbox stays on except as root, where Chromium cannot
// start with it.
export async function launchBrowser(extraArgs = []) {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    chromiumSandbox: process.getuid?.() !== 0,
    args: [
      "--use-gl=swiftshader",
      "--enable-unsafe-swiftshader",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      ...extraArgs,
    ],
  });
}

// The page served and opened at a phone's size (`device`, as playwright describes one).
// `problems` collects console errors and uncaught exceptions from then on; `beforeLoad`
// runs in the page before the game's script.
export async function openGame(browser, query = "", beforeLoad = null, device = phone) {
  const { server, url } = await serve(webFolder);
  const context = await browser.newContext(device);
  const page = await context.newPage();
  // A script of the test's, run in the page before the game's own.
  if (beforeLoad) await page.addInitScript(beforeLoad);
  const problems = [];
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console error: ${message.text()}`);
  });
  page.on("pageerror", (error) => problems.push(`uncaught exception: ${error.message}`));
  const started = Date.now();
  await page.goto(url + query);
  return {
    page,
    problems,
    started,
    close: async () => {
      await context.close();
      server.close();
    },
  };
}

export function query(page) {
  return page.evaluate(() => window.carpoolQuery());
}

// Waits until the game's query answers true to `condition(state)` (a function's source,
// run in the page) and returns that state.
export async function waitForGame(page, condition, timeout = 60000) {
  const handle = await page.waitForFunction(
    (source) => {
      if (!window.carpoolQuery) return false;
      const state = window.carpoolQuery();
      return new Function("state", `return (${source})(state);`)(state) ? state : false;
    },
    condition.toString(),
    { timeout, polling: 50 },
  );
  return handle.jsonValue();
}

export const menuShown = (state) => state.scene === 1 && state.panels.includes("menu") && "PlayButton" in state.buttons;

export async function tap(page, [x, y]) {
  await page.touchscreen.tap(x, y);
}

// Level 1 is won in four taps; a few more leave room for a tap that lands while the
// board still settles.
const kMaxTaps = 12;

// Taps a car that can leave whenever the board is at rest, until the level has ended
// (the saved counter went up, or the level stopped without it).
export async function playLevel(page, onEnded = async () => {}) {
  const startLevel = (await query(page)).level;
  for (let taps = 0; taps <= kMaxTaps; ++taps) {
    const state = await waitForGame(
      page,
      `(s) => !s.playing || (s.atRest && s.cars.some((c) => c.clickable))`,
    );
    if (!state.playing) break;
    assert.ok(taps < kMaxTaps, `level ${startLevel} not over after ${kMaxTaps} taps`);
    const car = state.cars.find((c) => c.clickable);
    await tap(page, car.at);
    // The car leaves its cell at the tap: a tap that missed it fails here.
    await waitForGame(
      page,
      `(s) => !s.playing || !s.cars.some((c) => c.cell[0] === ${car.cell[0]} && c.cell[1] === ${car.cell[1]})`,
      15000,
    );
  }
  await onEnded();
}

// Tells the page it is hidden or shown, as the browser does when the tab goes to the
// background or comes back.
export function setHidden(page, hidden) {
  return page.evaluate((hidden) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
    Object.defineProperty(document, "visibilityState", {
      configurable: true,
      get: () => (hidden ? "hidden" : "visible"),
    });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}
