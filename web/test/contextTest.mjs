// The WebGL context taken away and given back (WEBGL_lose_context does what
// a browser does on a reset of the graphics card), and a browser with no
// WebGL at all. Run as browserTest.mjs is (scripts/web-test.sh).
//
// The game tells whether its context is gone and how many pictures it has
// shown through zandrelContext() (src/web/webMain.cpp); the tests wait for
// what they caused, never for a fixed time. The time from the context given
// back to its first picture is printed: the cost of making every object again.
import assert from "node:assert/strict";
import fs from "node:fs";
import { test } from "node:test";

import { PNG } from "pngjs";

import { GAME_STATES, SITE, STATUS, WAIT_MS, inPage, openSession, waitInPage } from "./browserSession.mjs";

const SMALL = { width: 640, height: 360 };
const CONTEXT = "JSON.parse(UTF8ToString(Module._zandrelContext()))";
// The extension, from the canvas's own context (getContext gives the one there is).
const LOSE = "document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context')";
// The paused picture drawn again from the world is the one kept at the pause
// but for the car's idle jitter, which is drawn anew: at most this share of
// pixels differ by more than NEAR_LEVELS.
const NEAR_LEVELS = 24;
const MOST_FAR_SHARE = 0.005;

// A page of the site; its console's errors and uncaught errors collected.
async function open(browser, url) {
  const page = await browser.newPage();
  const errors = [];
  page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
  page.on("pageerror", (error) => errors.push(error.stack ?? String(error)));
  await page.setViewport(SMALL);
  await page.goto(url);
  return { page, errors };
}

// A key held, repeating, until the game shows what it was held for.
async function holdKey(page, key, description, condition) {
  const deadline = Date.now() + WAIT_MS;
  try {
    for (;;) {
      await page.keyboard.down(key);
      const now = await inPage(page, STATUS);
      if (condition(now)) return now;
      if (Date.now() > deadline) assert.fail(`${description}: not reached; the game is at ${JSON.stringify(now)}`);
      await new Promise((resolve) => setTimeout(resolve, 40));
    }
  } finally {
    await page.keyboard.up(key);
  }
}

const screenshot = async (page) => PNG.sync.read(Buffer.from(await page.screenshot()));

// Animation frames of the page go by; what the game asked for at the next
// one (a picture) is done at the first.
const framesPass = (page, frames) => inPage(page, `new Promise((resolve) => {
  const next = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => next(left - 1)));
  next(${frames});
})`);

// The steps the game took while animation frames went by.
async function stepsWhile(page, frames) {
  const before = (await inPage(page, STATUS)).steps;
  await framesPass(page, frames);
  return (await inPage(page, STATUS)).steps - before;
}

// The context taken away: the game knows, nothing more is drawn, the world
// holds still (with a key, which asks a paused game for its picture again,
// nothing is drawn either). Returns the page's picture meanwhile.
async function loseContext(page, { key = false } = {}) {
  await inPage(page, `window.testLose = ${LOSE}; window.testLose.loseContext()`);
  await waitInPage(page, "the context gone", `${CONTEXT}.lost`);
  const { pictures } = await inPage(page, CONTEXT);
  if (key) await page.keyboard.press("k");
  assert.equal(await stepsWhile(page, 10), 0, "the world stepped without a context");
  assert.equal((await inPage(page, CONTEXT)).pictures, pictures, "drawn without a context");
  return screenshot(page);
}

// The context given back: the milliseconds until the game's first picture.
function restoreContext(page) {
  return inPage(page, `new Promise((resolve) => {
    const shown = ${CONTEXT}.pictures;
    const asked = performance.now();
    window.testLose.restoreContext();
    const look = () => {
      const now = ${CONTEXT};
      if (!now.lost && now.pictures > shown) resolve(performance.now() - asked);
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  })`);
}

function farShare(frame, other) {
  let far = 0;
  for (let i = 0; i < frame.data.length; i += 4) {
    for (let c = 0; c < 3; ++c) {
      if (Math.abs(frame.data[i + c] - other.data[i + c]) > NEAR_LEVELS) {
        ++far;
        break;
      }
    }
  }
  return far / (frame.width * frame.height);
}

test("the WebGL context lost in play pauses the game; given back, the picture and the game come back", async () => {
  const session = await openSession(SITE);
  try {
    const { page, errors } = await open(session.browser, session.url + "?fixed-steps");
    await waitInPage(page, "the first screen", "!document.getElementById('start').hidden");
    const states = await inPage(page, GAME_STATES);
    await page.keyboard.press("Enter");  // the first screen's key
    await waitInPage(page, "past the first screen", `${STATUS}.started`);
    await page.keyboard.press("Space");
    await waitInPage(page, "in play", `${STATUS}.state === ${states.STATE_PLAYING}`);
    const scored = await holdKey(page, "Space", "a point scored", (s) => s.score > 0);
    assert.equal(await inPage(page, "GLctx.getError()"), 0, "a GL error before the context was lost");

    // Lost in play: paused at once, the score kept.
    await loseContext(page, { key: true });
    const whileLost = await inPage(page, STATUS);
    assert.equal(whileLost.paused, true, "not paused");
    assert.ok(whileLost.score >= scored.score && whileLost.score > 0, `the score ${whileLost.score}`);
    const backInPlayMs = await restoreContext(page);
    assert.equal((await inPage(page, STATUS)).score, whileLost.score);
    await page.keyboard.press("p");
    await waitInPage(page, "going on", `!${STATUS}.paused`);
    assert.ok(await stepsWhile(page, 10) > 0, "the world does not go on");

    // Paused: the picture drawn again from the world is the one kept at the pause.
    await page.keyboard.press("p");
    await waitInPage(page, "paused", `${STATUS}.paused`);
    await framesPass(page, 2);  // the paused picture, asked for with the pause, is shown
    const kept = await screenshot(page);
    const atPause = await inPage(page, STATUS);
    const lost = await loseContext(page);
    const backPausedMs = await restoreContext(page);
    const drawnAgain = await screenshot(page);
    const share = farShare(drawnAgain, kept);
    const nowPaused = await inPage(page, STATUS);
    assert.equal(nowPaused.steps, atPause.steps, "the world moved");
    assert.equal(nowPaused.score, atPause.score);
    if (share > MOST_FAR_SHARE) {
      fs.writeFileSync(`${SITE}/context-kept.png`, PNG.sync.write(kept));
      fs.writeFileSync(`${SITE}/context-back.png`, PNG.sync.write(drawnAgain));
    }
    assert.ok(share <= MOST_FAR_SHARE, `${(100 * share).toFixed(2)} % of pixels differ; the pictures are in ${SITE}`);
    // The comparison tells pictures apart: the page's while the context was gone is far from the kept one.
    assert.ok(farShare(lost, kept) > MOST_FAR_SHARE, "the picture without a context passes as the kept one");
    console.log(`the picture back ${backInPlayMs.toFixed(0)} ms after the context (in play), ` +
                `${backPausedMs.toFixed(0)} ms (paused); ${(100 * share).toFixed(3)} % of pixels differ`);

    await page.keyboard.press("p");
    await waitInPage(page, "going on", `!${STATUS}.paused`);
    assert.ok(await stepsWhile(page, 30) > 0, "the world does not go on");
    assert.equal(await inPage(page, "GLctx.getError()"), 0, "a GL error after the context came back");
    assert.deepEqual(errors, []);
    await page.close();
  } finally {
    await session.close();
  }
});

test("a browser with no WebGL says that the game needs it, and nothing fails", async () => {
  const session = await openSession(SITE, { chromiumFlags: ["--disable-3d-apis"] });
  try {
    const { page, errors } = await open(session.browser, session.url);
    const sentence = await waitInPage(page, "the sentence",
      "/needs WebGL/.test(document.getElementById('loadingText').textContent) && " +
      "document.getElementById('loadingText').textContent");
    assert.equal(sentence, "Zandrel needs WebGL, which this browser has turned off or does not have.");
    assert.equal(await inPage(page, "document.getElementById('loading').hidden"), false);
    assert.equal(await inPage(page, "document.getElementById('start').hidden"), true);
    assert.deepEqual(errors, []);
    await page.close();
  } finally {
    await session.close();
  }
});
