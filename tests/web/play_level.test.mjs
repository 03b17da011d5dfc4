// The web build in a real browser: Debian's Chromium, headless, at a phone's size and by
// touch. It waits for the game scene, plays level 1 to the win panel by tapping the cars
// where they show on the screen, and checks that the next level survives a reload and
// closing the tab the moment the level is won, that the canvas follows a turned phone and
// that a hidden tab pauses the game. Any console error or uncaught exception of the page
// fails it. Needs the web build (cmake --preset web && cmake --build --preset web).

import assert from "node:assert/strict";
import { mkdir, writeFile } from "node:fs/promises";
import path from "node:path";
import { after, before, test } from "node:test";

import { serve } from "../../web/serve.mjs";
import {
  launchBrowser,
  menuShown,
  openGame,
  phone,
  playLevel,
  query,
  setHidden,
  tap,
  waitForGame,
  webFolder,
} from "./page.mjs";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

// Decodes a screenshot in the page and measures it: how many colours (in steps of 8),
// the share of the commonest, and the colour at given points (CSS pixels).
async function lookAt(page, png, points) {
  return page.evaluate(
    async ({ data, points, scale }) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      const counts = new Map();
      for (let i = 0; i < pixels.length; i += 4) {
        const key = ((pixels[i] >> 3) << 10) | ((pixels[i + 1] >> 3) << 5) | (pixels[i + 2] >> 3);
        counts.set(key, (counts.get(key) ?? 0) + 1);
      }
      const at = ([x, y]) => {
        const i = 4 * (Math.round(y * scale) * image.width + Math.round(x * scale));
        return [pixels[i], pixels[i + 1], pixels[i + 2]];
      };
      return {
        colours: counts.size,
        commonest: Math.max(...counts.values()) / (pixels.length / 4),
        at: points.map(at),
        corner: at([2, 2]),
      };
    },
    { data: png.toString("base64"), points, scale: phone.deviceScaleFactor },
  );
}

async function keepShot(name, png) {
  const folder = path.join(webFolder, "..", "web-test");
  await mkdir(folder, { recursive: true });
  await writeFile(path.join(folder, name), png);
}

test("level 1 is won by touch, and the next level survives a reload", async () => {
  const game = await openGame(browser);
  const { page } = game;
  try {
    const menu = await waitForGame(page, menuShown);
    console.log(
      `first frame ${menu.frame.firstFrameMs.toFixed(0)} ms after navigation; ` +
        `menu of the game scene after ${Date.now() - game.started} ms`,
    );
    assert.equal(menu.level, 1);
    assert.ok(menu.texts.includes("LEVEL 1"), `texts: ${menu.texts}`);

    // The board as the player sees it: many colours, and a car (not the sky) under each
    // point the test is about to tap.
    const board = await page.screenshot();
    await keepShot("level1-menu.png", board);
    const look = await lookAt(page, board, menu.cars.map((c) => c.at));
    assert.ok(look.colours >= 20 && look.commonest < 0.9, `a blank screen: ${JSON.stringify(look)}`);
    for (const [i, colour] of look.at.entries())
      assert.notDeepEqual(colour, look.corner, `no car shows at ${menu.cars[i].at}`);

    await tap(page, menu.buttons.PlayButton);
    await waitForGame(page, `(s) => s.playing`);
    await playLevel(page);

    // The win panel pops its parts in one after another; its title comes with them.
    const won = await waitForGame(page, `(s) => s.panels.includes("win") && s.texts.includes("LEVEL 1 COMPLETED!")`);
    await keepShot("level1-won.png", await page.screenshot());
    assert.equal(won.level, 2);

    await page.reload();
    const next = await waitForGame(page, menuShown);
    assert.equal(next.level, 2);
    assert.ok(next.texts.includes("LEVEL 2"), `texts: ${next.texts}`);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});

test("closing the tab the moment the level is won keeps the next level", async () => {
  const game = await openGame(browser);
  const { page } = game;
  try {
    const menu = await waitForGame(page, menuShown);
    await tap(page, menu.buttons.PlayButton);
    await waitForGame(page, `(s) => s.playing`);
    await playLevel(page);
    // The frame that saved is the frame the level ended in; close at once, before the
    // win panel.
    const ended = await waitForGame(page, `(s) => s.level === 2`);
    assert.ok(!ended.panels.includes("win"));
    const context = page.context();
    await page.close({ runBeforeUnload: true });

    const again = await context.newPage();
    again.on("pageerror", (error) => game.problems.push(`uncaught exception: ${error.message}`));
    await again.goto(page.url());
    const next = await waitForGame(again, menuShown);
    assert.equal(next.level, 2);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});

// One tab at a time plays on the stored progress: a second says so and waits, and starts
// from the first one's progress once that tab is closed. Where the browser has no Web
// Locks, the tabs keep to a heartbeat on a BroadcastChannel.
for (const withoutLocks of [false, true]) {
  const how = withoutLocks ? "by heartbeat, without Web Locks" : "by Web Lock";
  test(`a second tab waits for the first and starts from its progress (${how})`, async () => {
    const game = await openGame(browser);
    const { page } = game;
    try {
      if (withoutLocks) {
        await page.context().addInitScript(() => {
          Object.defineProperty(Navigator.prototype, "locks", { configurable: true, get: () => undefined });
        });
        await page.reload();
        assert.equal(await page.evaluate(() => typeof navigator.locks), "undefined");
      }
      const menu = await waitForGame(page, menuShown);
      await tap(page, menu.buttons.PlayButton);
      await waitForGame(page, `(s) => s.playing`);
      await playLevel(page);
      await waitForGame(page, `(s) => s.level === 2`);

      const second = await page.context().newPage();
      second.on("pageerror", (error) => game.problems.push(`uncaught exception: ${error.message}`));
      await second.goto(page.url());
      const waiting = second.locator("#carpool-waiting");
      await waiting.waitFor({ state: "visible", timeout: 60000 });
      assert.equal(
        await waiting.textContent(),
        "Carpool is already running in another tab on this device. This tab starts when that one is closed.",
      );
      // Waiting, it has not started the game: nothing to ask it.
      assert.equal(await second.evaluate(() => typeof window.carpoolQuery), "undefined");

      await page.close({ runBeforeUnload: true });
      const next = await waitForGame(second, menuShown);
      assert.equal(next.level, 2);
      assert.equal(await waiting.count(), 0);
      assert.deepEqual(game.problems, []);
    } finally {
      await game.close();
    }
  });
}

test("a turned phone re-fits the canvas and a hidden tab pauses the game", async () => {
  const game = await openGame(browser);
  const { page } = game;
  try {
    const upright = await waitForGame(page, menuShown);
    // The page draws at a device pixel ratio of 2 at most (kMaxPixelRatio in canvas_fit.hpp),
    // lower while the frames come late (as they may on SwiftShader): the ratio it reports.
    const ratios = [2, 1.5, 1];
    assert.ok(ratios.includes(upright.screen.ratio), `ratio ${upright.screen.ratio}`);
    const px = (css, ratio) => Math.round(css * ratio);
    assert.deepEqual(upright.screen.size, [px(390, upright.screen.ratio), px(844, upright.screen.ratio)]);

    // On its side the canvas stands upright in the middle, as tall as the screen.
    await page.setViewportSize({ width: 844, height: 390 });
    const turned = await waitForGame(page, `(s) => s.screen.size[1] === Math.round(390 * s.screen.ratio)`);
    assert.ok(ratios.includes(turned.screen.ratio), `ratio ${turned.screen.ratio}`);
    assert.deepEqual(turned.screen.size, [px((390 * 9) / 16, turned.screen.ratio), px(390, turned.screen.ratio)]);
    const box = await page.locator("#canvas").boundingBox();
    assert.ok(Math.abs(box.x + box.width / 2 - 422) < 1, `canvas at ${JSON.stringify(box)}`);
    await page.setViewportSize(phone.viewport);
    await waitForGame(page, `(s) => s.screen.size[0] === Math.round(390 * s.screen.ratio)`);

    // Hidden: no frame runs; shown again: the game goes on.
    await setHidden(page, true);
    const hidden = (await query(page)).frame.count;
    await page.waitForTimeout(500);
    assert.equal((await query(page)).frame.count, hidden);
    await setHidden(page, false);
    await waitForGame(page, `(s) => s.frame.count > ${hidden + 10}`, 10000);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});

test("a browser without WebGL2 gets a plain message instead of the game", async () => {
  const { server, url } = await serve(webFolder);
  const context = await browser.newContext(phone);
  try {
    // As a browser that has WebGL2 turned off: the context cannot be had.
    await context.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
      };
    });
    const page = await context.newPage();
    const problems = [];
    page.on("pageerror", (error) => problems.push(error.message));
    page.on("console", (message) => message.type() === "error" && problems.push(message.text()));
    await page.goto(url);
    const message = page.locator("#problem");
    await message.waitFor({ state: "visible" });
    assert.match(await message.textContent(), /needs WebGL 2/);
    assert.equal(await page.locator("#canvas").isVisible(), false);
    assert.equal(await page.evaluate(() => typeof window.carpoolQuery), "undefined");
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    server.close();
  }
});
