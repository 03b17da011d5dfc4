// The page's sound as a player meets it, in Debian's Chromium: the browser holds the
// sound output until the first touch, which starts it without losing that touch's sound
// (the PLAY button's), the game's sounds reach it, a hidden tab suspends it until the tab
// shows again, and an output the browser suspended by itself starts again at a touch. Needs the web build (cmake --preset web && cmake --build --preset web).

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { launchBrowser, menuShown, openGame, setHidden, tap, waitForGame } from "./page.mjs";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

// Keeps every sound output the page makes and counts the sounds started on them. Headless
// Chromium lets a page sound before any touch, whatever its autoplay flags say; a phone's
// browser does not, so each output starts suspended here, as the phone leaves it.
function recordSound() {
  window.soundOutputs = [];
  window.soundsStarted = 0;
  const Real = window.AudioContext || window.webkitAudioContext;
  class Recorded extends Real {
    constructor(...args) {
      super(...args);
      this.suspend();
      window.soundOutputs.push(this);
    }
  }
  window.AudioContext = Recorded;
  window.webkitAudioContext = Recorded;
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.soundsStarted += 1;
    return start.apply(this, args);
  };
}

const sound = (page) =>
  page.evaluate(() => ({
    outputs: window.soundOutputs.length,
    state: window.soundOutputs[0]?.state,
    time: window.soundOutputs[0]?.currentTime ?? 0,
    started: window.soundsStarted,
  }));

test("the first touch starts the sound, and a hidden tab holds it", async () => {
  const game = await openGame(browser, "", recordSound);
  const { page } = game;
  try {
    const menu = await waitForGame(page, menuShown);
    const untouched = await sound(page);
    assert.equal(untouched.outputs, 1, "one sound output");
    // Held by the browser until the player touches the page.
    assert.equal(untouched.state, "suspended");

    await tap(page, menu.buttons.PlayButton);
    await page.waitForFunction(() => window.soundOutputs[0].state === "running", null, {
      timeout: 10000,
    });
    await waitForGame(page, `(s) => s.playing`);
    // The music and the PLAY button's press, queued while suspended or started after,
    // reach the running output.
    await page.waitForFunction(() => window.soundsStarted >= 2, null, { timeout: 10000 });
    const playing = await sound(page);
    await page.waitForTimeout(300);
    assert.ok((await sound(page)).time > playing.time, "the output's clock runs");

    await setHidden(page, true);
    await page.waitForFunction(() => window.soundOutputs[0].state === "suspended", null, {
      timeout: 10000,
    });
    await setHidden(page, false);
    await page.waitForFunction(() => window.soundOutputs[0].state === "running", null, {
      timeout: 10000,
    });
    // The browser suspends the output by itself (a call, the phone locked and unlocked):
    // the next touch, wherever it lands, starts it again.
    await page.evaluate(() => window.soundOutputs[0].suspend());
    await page.waitForFunction(() => window.soundOutputs[0].state === "suspended", null, {
      timeout: 10000,
    });
    await tap(page, [8, 8]);
    await page.waitForFunction(() => window.soundOutputs[0].state === "running", null, {
      timeout: 10000,
    });
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});
