// Figures of the web build in headless Chromium at a phone's size (run by hand, after
// the web build):
//
//   node tests/web/measure.mjs [LEVEL]        (LEVEL defaults to 50, the last and largest)
//
// It prints the time from navigation to the first frame drawn and to the game scene's
// menu, then plays the level by tapping the first car that can leave whenever the board
// is at rest, sampling what the frames cost: the game's step (its own work) and the
// drawing (GL calls, which wait when the GPU, here SwiftShader on the CPU, falls behind)
// and the time between frames, each as median, 99th percentile and worst, then the mean
// cost of the busiest 60 frames in a row. The game runs in real time: a large level takes
// minutes.

import { launchBrowser, menuShown, openGame, query, tap, waitForGame } from "./page.mjs";

const level = Number(process.argv[2] ?? 50);
const browser = await launchBrowser();
const game = await openGame(browser, `?level=${level}`);
const { page } = game;
const ms = (value) => `${value.toFixed(2)} ms`;
try {
  const menu = await waitForGame(page, menuShown);
  const menuMs = Date.now() - game.started;
  console.log(`level ${menu.level}: first frame ${menu.frame.firstFrameMs.toFixed(0)} ms after navigation, ` +
    `game scene's menu after about ${menuMs} ms`);

  // Every game frame's cost, read between frames (the reading is no part of a frame).
  await page.evaluate(() => {
    window.frameTrace = [];
    let seen = -1;
    const read = () => {
      const frame = window.carpoolQuery().frame;
      if (frame.count !== seen) {
        seen = frame.count;
        window.frameTrace.push([frame.step.lastMs, frame.draw.lastMs, frame.intervalMs]);
      }
      requestAnimationFrame(read);
    };
    requestAnimationFrame(read);
  });
  await tap(page, menu.buttons.PlayButton);
  await waitForGame(page, `(s) => s.playing`);
  let taps = 0;
  for (; taps < 200; ++taps) {
    const state = await waitForGame(page, `(s) => !s.playing || (s.atRest && s.cars.some((c) => c.clickable))`, 120000);
    if (!state.playing) break;
    await tap(page, state.cars.find((c) => c.clickable).at);
    await page.waitForTimeout(300);
  }
  await page.waitForTimeout(1500);
  const end = await query(page);
  const trace = await page.evaluate(() => window.frameTrace);
  const outcome = end.panels.includes("win") ? "won" : end.panels.includes("lose") ? "lost" : "not ended";
  console.log(`played: ${outcome} in ${taps} taps, ${trace.length} game frames traced, ${end.frame.drawCalls} draw calls a frame`);
  const figures = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const at = (share) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * share))];
    return `median ${ms(at(0.5))}, 99th percentile ${ms(at(0.99))}, worst ${ms(sorted[sorted.length - 1])}`;
  };
  // The busiest second: the 60 frames in a row whose step and drawing cost most.
  let busiest = { mean: 0, from: 0 };
  for (let i = 0; i + 60 <= trace.length; ++i) {
    const mean = trace.slice(i, i + 60).reduce((sum, t) => sum + t[0] + t[1], 0) / 60;
    if (mean > busiest.mean) busiest = { mean, from: i };
  }
  console.log(`step: ${figures(trace.map((t) => t[0]))}`);
  console.log(`draw: ${figures(trace.map((t) => t[1]))}`);
  console.log(`frames apart: ${figures(trace.slice(1).map((t) => t[2]))}`);
  console.log(`busiest 60 frames (from frame ${busiest.from} of the trace): step and drawing ${ms(busiest.mean)} a frame`);
  if (game.problems.length) console.log(game.problems.join("\n"));
} finally {
  await game.close();
  await browser.close();
}
