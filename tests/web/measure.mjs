// Figures of the web build in headless Chromium at a phone's size (run by hand, after
// the web build):
//
//   node tests/web/measure.mjs [LEVEL]        (LEVEL defaults to 5, the largest)
//
// It prints the time from navigation to the first frame drawn and to the game scene's
// menu, then plays the level by tapping the first car that can leave whenever the board
// is at rest, sampling what the frames cost, and prints the costliest moment: the game
// frame's own work (step and drawing calls) and the time between game frames there.

import { launchBrowser, menuShown, openGame, query, tap, waitForGame } from "./page.mjs";

const level = Number(process.argv[2] ?? 5);
const browser = await launchBrowser();
const game = await openGame(browser, `?level=${level}`);
const { page } = game;
try {
  const menu = await waitForGame(page, menuShown);
  const menuMs = Date.now() - game.started;
  const timing = await page.evaluate(() => performance.getEntriesByType("navigation")[0].toJSON());
  console.log(`level ${menu.level}: first frame ${menu.frame.firstFrameMs.toFixed(0)} ms after navigation ` +
    `(page loaded at ${timing.loadEventEnd.toFixed(0)} ms), game scene's menu after ${menuMs} ms`);

  await tap(page, menu.buttons.PlayButton);
  await waitForGame(page, `(s) => s.playing`);
  let worst = null;
  const samples = [];
  const sampler = setInterval(async () => {
    try {
      const state = await query(page);
      samples.push(state.frame);
      if (!worst || state.frame.worstMs > worst.frame.worstMs) worst = state;
    } catch {
      // the page is going
    }
  }, 200);
  for (let taps = 0; taps < 200; ++taps) {
    const state = await waitForGame(page, `(s) => !s.playing || (s.atRest && s.cars.some((c) => c.clickable))`, 120000);
    if (!state.playing) break;
    await tap(page, state.cars.find((c) => c.clickable).at);
    await page.waitForTimeout(300);
  }
  await page.waitForTimeout(1500);
  clearInterval(sampler);
  const end = await query(page);
  const means = samples.map((f) => f.meanMs);
  console.log(`played: ${end.panels.includes("win") ? "won" : end.panels.includes("lose") ? "lost" : "not ended"}, ` +
    `${end.frame.count} game frames`);
  console.log(`costliest window of ${120} frames: worst frame ${worst.frame.worstMs.toFixed(1)} ms, ` +
    `mean ${worst.frame.meanMs.toFixed(2)} ms, ${worst.frame.drawCalls} draw calls, ` +
    `${worst.cars.length} cars on the grid; frames ${worst.frame.intervalMs.toFixed(1)} ms apart`);
  console.log(`mean frame cost over the level: ${(means.reduce((a, b) => a + b, 0) / means.length).toFixed(2)} ms ` +
    `(highest window mean ${Math.max(...means).toFixed(2)} ms)`);
  if (game.problems.length) console.log(game.problems.join("\n"));
} finally {
  await game.close();
  await browser.close();
}
