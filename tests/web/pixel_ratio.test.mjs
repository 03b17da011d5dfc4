// The page's pixel ratio in a real browser (Debian's Chromium, headless) on a small phone
// of three device pixels to one CSS pixel, small so that SwiftShader keeps up at full
// speed: the canvas starts at two buffer pixels a CSS pixel; with the page's processor
// slowed twentyfold (Chromium's own throttling, as its developer tools do) the frames
// come late and the canvas falls to 1.5, then to 1; with full speed back it rises again,
// a step at a time. Needs the web build (cmake --preset web && cmake --build --preset web).

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { launchBrowser, menuShown, openGame, phone, waitForGame } from "./page.mjs";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

const smallPhone = { ...phone, viewport: { width: 160, height: 340 } };

test("the canvas's pixel ratio falls while frames come late and rises when they keep time", async () => {
  const game = await openGame(browser, "", null, smallPhone);
  const { page } = game;
  const width = (ratio) => Math.round(smallPhone.viewport.width * ratio);
  try {
    await waitForGame(page, menuShown);
    await waitForGame(page, `(s) => s.screen.ratio === 2`, 30000);
    // Every ratio the screen is drawn at, in order, read between frames.
    await page.evaluate(() => {
      window.ratios = [];
      const read = () => {
        const { ratio, size } = window.carpoolQuery().screen;
        if (window.ratios[window.ratios.length - 1]?.[0] !== ratio) window.ratios.push([ratio, size[0]]);
        requestAnimationFrame(read);
      };
      requestAnimationFrame(read);
    });
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 20 });
    await waitForGame(page, `(s) => s.screen.ratio === 1`, 60000);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    await waitForGame(page, `(s) => s.screen.ratio === 2`, 60000);
    const ratios = await page.evaluate(() => window.ratios);
    // Down a step at a time, then up a step at a time (a try that fails may come between),
    // the canvas's width following each.
    assert.deepEqual(ratios.slice(0, 3).map(([ratio]) => ratio), [2, 1.5, 1]);
    assert.deepEqual(ratios.slice(-2).map(([ratio]) => ratio), [1.5, 2]);
    for (const [ratio, pixels] of ratios) assert.equal(pixels, width(ratio), `at ${ratio}`);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});
