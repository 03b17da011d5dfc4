// A level shared by a link in a real browser: index.html?level=CODE starts the level the
// code stands for (a star of stick figures with four slots, so level 20) with a save of
// its own, and the player's own progress is still level 1 on the next plain visit; a bad
// code is one console error and the game starts as without it. Needs the web build.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { launchBrowser, menuShown, openGame, query, waitForGame } from "./page.mjs";

// carpool-tool generate --seed 5 --shape star --colors 4 --difficulty 5 --slots 4
// --design stickman prints this code.
const kStarCode = "7Z4M-D0AC-CRKZ-4";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

test("a level code plays its level with a save of its own", async () => {
  const game = await openGame(browser, `?level=${kStarCode}`);
  try {
    const state = await waitForGame(game.page, menuShown);
    assert.equal(state.level, 20);
    // The star: 27 cars drawn, some left free by the generator, and holes around it.
    assert.ok(state.cars.length > 15 && state.cars.length < 27, `${state.cars.length} cars`);
    await game.page.reload();
    await game.page.goto(game.page.url().replace(/\?.*$/, ""));
    const plain = await waitForGame(game.page, menuShown);
    assert.equal(plain.level, 1);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});

// carpool-tool generate --seed 661 --shape ring --colors 2 --difficulty 5 --slots 3 prints
// 4632-5255-9104-314, a ring of 34 cars at level 1: all digits when typed without its
// dashes, yet no level number.
const kDigitsCode = "463252559104314";

test("a level code of digits alone is a code, not a level number", async () => {
  const game = await openGame(browser, `?level=${kDigitsCode}`);
  try {
    const state = await waitForGame(game.page, menuShown);
    assert.equal(state.level, 1);
    assert.equal(state.cars.length, 34);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});

test("a bad level code is one error and the game starts as it would", async () => {
  const game = await openGame(browser, "?level=7Z4M-D0AC-CRKZ-5");
  try {
    const state = await waitForGame(game.page, menuShown);
    assert.equal(state.level, 1);
    assert.equal(game.problems.length, 1, game.problems.join("\n"));
    assert.match(game.problems[0], /level code: it does not check out/);
  } finally {
    await game.close();
  }
});
