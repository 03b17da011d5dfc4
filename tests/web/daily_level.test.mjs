// The daily level in a real browser: the menu's DAILY button (NEW on a day not played)
// makes the day's level while the page keeps drawing frames, with its card up, then plays
// it; its end leads back to the menu, where the player's level is still level 1 and the
// button shows how the day went. The page's clock is set to a day whose level takes
// several drafts. Needs the web build.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { launchBrowser, menuShown, openGame, query, tap, waitForGame } from "./page.mjs";

// 2027-01-03 takes seven drafts; noon, so every time zone has that date.
const kDay = "2027-01-03T12:00:00";
const kMaking = "Making today's level";
// More than the daily level's cars: the level ends before.
const kMaxTaps = 60;

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

// The page's clock moved to the day, still running.
function setClock(day) {
  const shift = Date.parse(day) - Date.now();
  const realNow = Date.now;
  Date.now = () => realNow() + shift;
}

// Every frame of the page until `condition(state)`, with the frame count of each state.
async function watchFrames(page, condition, timeout = 60000) {
  const handle = await page.waitForFunction(
    (source) => {
      if (!window.carpoolQuery) return false;
      const state = window.carpoolQuery();
      window.carpoolSeen = window.carpoolSeen ?? [];
      window.carpoolSeen.push({ frame: state.frame.count, making: state.texts.includes("Making today's level") });
      return new Function("state", `return (${source})(state);`)(state) ? window.carpoolSeen : false;
    },
    condition.toString(),
    { timeout, polling: "raf" },
  );
  return handle.jsonValue();
}

test("DAILY makes the day's level over frames, plays it and comes back to the menu", async () => {
  const game = await openGame(browser, "", `(${setClock.toString()})(${JSON.stringify(kDay)})`);
  try {
    const menu = await waitForGame(game.page, menuShown);
    assert.ok("DailyButton" in menu.buttons, Object.keys(menu.buttons).join(", "));
    assert.ok(menu.texts.includes("DAILY") && menu.texts.includes("NEW"), menu.texts.join(" | "));

    await tap(game.page, menu.buttons.DailyButton);
    const seen = await watchFrames(game.page, (s) => s.playing && s.texts.includes("DAILY"));
    const making = seen.filter((s) => s.making);
    assert.ok(making.length > 0, "the making card never showed");
    // Frames went on while it was made.
    const frames = new Set(making.map((s) => s.frame));
    assert.ok(frames.size > 1, `the card was up for ${frames.size} frame(s)`);

    // The level plays on a record of its own, at the level number its slots open at.
    const playing = await query(game.page);
    assert.notEqual(playing.level, 1);
    for (let taps = 0; taps <= kMaxTaps; ++taps) {
      const state = await waitForGame(
        game.page,
        `(s) => !s.playing || (s.atRest && s.cars.some((c) => c.clickable))`,
      );
      if (!state.playing) break;
      assert.ok(taps < kMaxTaps, `the daily level not over after ${kMaxTaps} taps`);
      await tap(game.page, state.cars.find((c) => c.clickable).at);
      await game.page.waitForTimeout(50);
    }
    const ended = await waitForGame(game.page, (s) => s.texts.includes("MENU") && "Button" in s.buttons);
    await tap(game.page, ended.buttons.Button);
    const back = await waitForGame(
      game.page,
      (s) => s.scene === 1 && s.panels.includes("menu") && "PlayButton" in s.buttons && "DailyButton" in s.buttons,
    );
    assert.equal(back.level, 1);
    assert.ok(back.texts.includes("LEVEL 1"), back.texts.join(" | "));
    assert.ok(
      back.texts.includes("NOT WON") || back.texts.some((t) => /^BEST \d+:\d\d$/.test(t)),
      back.texts.join(" | "),
    );
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});
