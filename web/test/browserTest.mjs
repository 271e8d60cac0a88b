// The browser build in a real browser: Debian's Chromium, headless, drawing
// WebGL through its software rasterizer (SwiftShader), driven through the
// DevTools protocol by puppeteer-core; the site folder served from this
// process (browserSession.mjs).
//
//   node --test browserTest.mjs                 (scripts/web-test.sh runs it)
//   ZANDREL_SITE=build-web/site ZANDREL_REFERENCES=tests/reference
//
// The game tells where it is through zandrelStatus() and the numbers of its
// states through zandrelGameStates() (src/web/webMain.cpp); the tests cause
// what they check (keys, a hidden tab, a stand-in pad) and wait for the game
// to show it, never for a fixed time.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";

import { PNG } from "pngjs";

import {
  GAME_STATES, SITE, STATUS, WAIT_MS, inPage, openSession, until, waitFor, waitInPage,
} from "./browserSession.mjs";

const REFERENCES = path.resolve(process.env.ZANDREL_REFERENCES ?? "../../tests/reference");
const FRAMES = process.env.ZANDREL_FRAMES ?? SITE;  // where a frame that differs is kept to look at
const PICTURE = { width: 1280, height: 720 };
const SMALL = { width: 640, height: 360 };  // play tests draw fewer pixels

// The menu against the desktop's reference: another rasterizer rounds edges
// and filtering its own way, so a stated share of pixels may differ a little.
const MENU_STEPS = 180;           // the desktop's frame script steps the menu this long
const NEAR_LEVELS = 16;           // of 255, per channel
const MOST_FAR_SHARE = 0.001;     // of the pixels: at most this many differ by more than NEAR_LEVELS
const MOST_MEAN_LEVELS = 1.0;     // the mean difference over every channel of every pixel

let session;
let browser;
let site;
let states;  // the game's state numbers by name ({ STATE_INITIAL: 0, ... }), read from the first page opened

before(async () => {
  session = await openSession(SITE, {
    chromiumFlags: ["--autoplay-policy=document-user-activation-required"],  // sound waits for a key, as for a person
  });
  ({ browser, url: site } = session);
});

after(async () => {
  await session?.close();
});

// A page of the site, its console's errors and the page's uncaught errors
// collected, the Web Audio contexts it makes recorded, and navigator.getGamepads
// answered by a stand-in that the test plugs pads into (window.testPads).
async function open(query = "", viewport = SMALL) {
  const page = await browser.newPage();
  const errors = [];
  page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
  page.on("pageerror", (error) => errors.push(error.stack ?? String(error)));
  const lines = [];
  page.on("console", (message) => lines.push(message.text()));
  await page.evaluateOnNewDocument(() => {
    const Original = window.AudioContext;
    window.testAudioContexts = [];
    window.AudioContext = class extends Original {
      constructor(...options) {
        super(...options);
        window.testAudioContexts.push(this);
      }
    };
    window.testPads = [null, null, null, null];
    navigator.getGamepads = () => window.testPads;
  });
  await page.setViewport(viewport);
  await page.goto(site + query);
  await waitInPage(page, "the first screen", "!document.getElementById('start').hidden");
  states ??= await inPage(page, GAME_STATES);
  return { page, errors, lines };
}

const status = (page) => inPage(page, STATUS);


// A key held down as a person holds it: the keyboard repeats it 25 times a
// second, until the game shows what it was held for.
async function holdKey(page, key, description, condition) {
  const deadline = Date.now() + WAIT_MS;
  try {
    for (;;) {
      await page.keyboard.down(key);
      const now = await status(page);
      if (condition(now)) return now;
      if (Date.now() > deadline) assert.fail(`${description}: not reached; the game is at ${JSON.stringify(now)}`);
      await new Promise((resolve) => setTimeout(resolve, 40));
    }
  } finally {
    await page.keyboard.up(key);
  }
}

async function startGame(page) {
  await page.keyboard.press("Enter");  // the first screen's key
  await waitFor(page, "past the first screen", (s) => s.started);
  await page.keyboard.press("Space");
  return waitFor(page, "in play", (s) => s.state === states.STATE_PLAYING);
}

// Steps counted while some time passes, in frames the game shows: a held
// world counts none.
async function stepsWhile(page, frames) {
  const before = (await status(page)).steps;
  await inPage(page, `new Promise((resolve) => {
    const next = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => next(left - 1)));
    next(${frames});
  })`);
  return (await status(page)).steps - before;
}

function compare(frame, reference) {
  assert.equal(frame.width, reference.width);
  assert.equal(frame.height, reference.height);
  let far = 0;
  let sum = 0;
  for (let i = 0; i < frame.data.length; i += 4) {
    let farHere = false;
    for (let c = 0; c < 3; ++c) {
      const difference = Math.abs(frame.data[i + c] - reference.data[i + c]);
      sum += difference;
      farHere ||= difference > NEAR_LEVELS;
    }
    if (farHere) ++far;
  }
  const pixels = frame.width * frame.height;
  return { farShare: far / pixels, meanLevels: sum / (pixels * 3) };
}

// White texels of the score's glyphs in the top-right corner, where the score stands in play.
function whiteInScoreCorner(png) {
  let count = 0;
  for (let y = 8; y < 60; ++y) {
    for (let x = png.width - 80; x < png.width - 8; ++x) {
      const i = (y * png.width + x) * 4;
      if (png.data[i] > 235 && png.data[i + 1] > 235 && png.data[i + 2] > 235) ++count;
    }
  }
  return count;
}

const screenshot = async (page) => PNG.sync.read(Buffer.from(await page.screenshot()));

describe("the page", () => {
  test("loads with no error in the console and shows its first screen over the menu", async () => {
    const { page, errors, lines } = await open();
    assert.match(await inPage(page, "document.getElementById('start').textContent"), /click or press a key to start/);
    assert.equal(await inPage(page, "document.getElementById('loading').hidden"), true);
    assert.equal(await inPage(page, "document.getElementById('barFill').style.width"), "100%", "the loading bar filled");
    assert.equal(await inPage(page, "typeof window.zandrelFirstFrameMs"), "number");
    const now = await status(page);
    assert.equal(now.started, false);
    assert.equal(now.state, states.STATE_INITIAL);
    // Every picture, model and sound loaded: the game names what it cannot load.
    const complaints = lines.filter((line) => /ERROR|cannot|missing|SoundBoard:|no audio/.test(line));
    assert.deepEqual(complaints, []);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test("starts sound with the first key: the audio context runs", async () => {
    const { page, errors } = await open();
    const audioStates = () => inPage(page, "window.testAudioContexts.map((context) => context.state)");
    assert.deepEqual(await audioStates(), ["suspended"], "before any key, the browser holds the sound back");
    await page.keyboard.press("Enter");
    await waitFor(page, "past the first screen", (s) => s.started);
    await waitInPage(page, "the sound running", "window.testAudioContexts[0].state === 'running'");
    // Both nights loop on OpenAL's sources (Emscripten's AL, a global of the page's script).
    const playing = await inPage(page,
      "Object.values(AL.currentCtx.sources).filter((source) => source.state === 0x1012 && source.looping).length");
    assert.equal(playing, 2, "the menu's and play's ambience loop");
    assert.equal(await inPage(page, "document.getElementById('start').hidden"), true);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test("Esc in the menu goes back to the first screen, and a key comes back to the menu", async () => {
    const { page, errors } = await open();
    await page.keyboard.press("Enter");
    await waitFor(page, "past the first screen", (s) => s.started);
    await page.keyboard.press("Escape");
    await waitFor(page, "the first screen again", (s) => !s.started);
    assert.equal(await inPage(page, "document.getElementById('start').hidden"), false);
    assert.equal(page.url().startsWith(site), true, "the page stays");
    await page.keyboard.press("Enter");
    const now = await waitFor(page, "the menu again", (s) => s.started);
    assert.equal(now.state, states.STATE_INITIAL);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test("Esc held in the menu goes back to the first screen once and stays there", async () => {
    const { page, errors } = await open();
    await page.keyboard.press("Enter");
    await waitFor(page, "past the first screen", (s) => s.started);
    // Counted after the game's own listener, added before: a count reached is a key the game has seen.
    await inPage(page, `window.testEscapes = { pressed: 0, repeats: 0 };
      window.addEventListener("keydown", (event) => {
        if (event.key !== "Escape") return;
        ++window.testEscapes.pressed;
        if (event.repeat) ++window.testEscapes.repeats;
      }, true);
      window.testScreens = { shown: 0, hidden: 0 };
      const { showStart, hideStart } = zandrelPage;
      zandrelPage.showStart = () => { ++window.testScreens.shown; showStart(); };
      zandrelPage.hideStart = () => { ++window.testScreens.hidden; hideStart(); };`);
    const REPEATS = 12;  // half a second of a held key
    for (let i = 0; i <= REPEATS; ++i) await page.keyboard.down("Escape");  // a key already down repeats
    await page.keyboard.up("Escape");
    await waitInPage(page, "every Esc seen", `window.testEscapes.pressed === ${REPEATS + 1}`);
    assert.equal(await inPage(page, "window.testEscapes.repeats"), REPEATS, "the keyboard's repeats");
    assert.deepEqual(await inPage(page, "window.testScreens"), { shown: 1, hidden: 0 }, "one quit, no start again");
    const now = await status(page);
    assert.equal(now.started, false);
    assert.equal(now.state, states.STATE_INITIAL);
    assert.equal(await inPage(page, "document.getElementById('start').hidden"), false);
    assert.deepEqual(errors, []);
    await page.close();
  });
});

describe("the keys of every state", () => {
  test("F11 fills the screen with the picture, and F11 again gives the page back", async () => {
    const { page, errors, lines } = await open();
    await page.keyboard.press("Enter");
    await waitFor(page, "past the first screen", (s) => s.started);
    await page.keyboard.press("F11");
    await waitInPage(page, "full screen", "document.fullscreenElement !== null");
    assert.equal((await status(page)).fullScreen, true);
    await page.keyboard.press("F11");
    await waitInPage(page, "the page again", "document.fullscreenElement === null");
    assert.equal((await status(page)).fullScreen, false);
    assert.ok(!lines.some((line) => line.startsWith("Fullscreen is not available")), lines.join("\n"));
    assert.deepEqual(errors, []);
    await page.close();
  });

  // Full screen asked as a person asks: a key, or a click on the page's button
  // (shown while the mouse moves), which the game turns into the page's request.
  const ASKS = [
    ["F11", (page) => page.keyboard.press("F11")],
    ["click of the page's button", async (page) => {
      await page.mouse.move(1, 1);
      await page.click("#fullScreen");
    }],
  ];
  for (const [way, ask] of ASKS) {
    test(`full screen left with the browser's own Esc: one ${way} enters it again`, async () => {
      const { page, errors, lines } = await open();
      await page.keyboard.press("Enter");
      await waitFor(page, "past the first screen", (s) => s.started);
      await ask(page);
      await waitInPage(page, "full screen", "document.fullscreenElement !== null");
      await waitFor(page, "the game in full screen", (s) => s.fullScreen);
      // The browser's own Esc leaves full screen without the game: it is only told, by a fullscreenchange.
      await inPage(page, "document.exitFullscreen()");
      await waitInPage(page, "the page again", "document.fullscreenElement === null");
      await waitFor(page, "the game told", (s) => !s.fullScreen);
      await ask(page);
      await waitInPage(page, "full screen again", "document.fullscreenElement !== null");
      assert.equal((await status(page)).fullScreen, true);
      // Not left by the game's own check that full screen came, which would say so.
      assert.ok(!lines.some((line) => line.startsWith("Fullscreen is not available")), lines.join("\n"));
      assert.deepEqual(errors, []);
      await page.close();
    });
  }

  test("m mutes and unmutes; - and = turn the volume down and up", async () => {
    const { page, errors } = await open();
    await page.keyboard.press("Enter");
    const start = await waitFor(page, "past the first screen", (s) => s.started);
    await page.keyboard.press("m");
    await waitFor(page, "muted", (s) => s.muted);
    await page.keyboard.press("m");
    await waitFor(page, "unmuted", (s) => !s.muted);
    await page.keyboard.press("-");
    await waitFor(page, "a tenth down", (s) => s.volume === start.volume - 1);
    await page.keyboard.press("=");
    await waitFor(page, "a tenth up", (s) => s.volume === start.volume);
    assert.deepEqual(errors, []);
    await page.close();
  });
});

describe("the menu", () => {
  test("is the desktop's reference picture, within the stated tolerance", async () => {
    const { page, errors } = await open(`?fixed-steps&hold-after=${MENU_STEPS}`, PICTURE);
    await page.keyboard.press("Enter");
    await waitFor(page, "the menu held after its steps", (s) => s.held && s.steps === MENU_STEPS);
    const frame = await screenshot(page);
    const menu = compare(frame, PNG.sync.read(fs.readFileSync(path.join(REFERENCES, "menu.png"))));
    console.log(`menu: ${(100 * menu.farShare).toFixed(3)} % of pixels differ by more than ${NEAR_LEVELS} of 255; ` +
                `mean difference ${menu.meanLevels.toFixed(3)} of 255`);
    if (menu.farShare > MOST_FAR_SHARE || menu.meanLevels > MOST_MEAN_LEVELS) {
      fs.writeFileSync(path.join(FRAMES, "menu-browser.png"), PNG.sync.write(frame));
    }
    assert.ok(menu.farShare <= MOST_FAR_SHARE, `far share ${menu.farShare}; the frame is in ${FRAMES}/menu-browser.png`);
    assert.ok(menu.meanLevels <= MOST_MEAN_LEVELS, `mean ${menu.meanLevels}`);
    // The tolerance tells pictures apart: the death menu, over the same night, fails it.
    const other = compare(frame, PNG.sync.read(fs.readFileSync(path.join(REFERENCES, "death-menu.png"))));
    assert.ok(other.farShare > MOST_FAR_SHARE, "another menu would pass as this one");
    assert.deepEqual(errors, []);
    await page.close();
  });
});

describe("play", () => {
  test("Space starts a game and the score shows in its corner", async () => {
    const { page, errors } = await open();
    await page.keyboard.press("Enter");
    await waitFor(page, "past the first screen", (s) => s.started);
    const inMenu = whiteInScoreCorner(await screenshot(page));
    await page.keyboard.press("Space");
    await waitFor(page, "on the way into play", (s) => s.state === states.STATE_INITIAL_TO_PLAYING);
    await waitFor(page, "in play", (s) => s.state === states.STATE_PLAYING);
    const inPlay = whiteInScoreCorner(await screenshot(page));
    assert.ok(inPlay > inMenu + 40, `white score texels: ${inPlay} in play, ${inMenu} in the menu`);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test("keys drive, turn the canon and shoot", async () => {
    const { page, errors } = await open();
    const start = await startGame(page);
    const right = await holdKey(page, "d", "driven right", (s) => s.carX > start.carX + 1);
    await holdKey(page, "a", "driven back left", (s) => s.carX < right.carX - 1);
    await page.keyboard.press("k");
    await waitFor(page, "the canon turned up", (s) => s.canonDegrees > start.canonDegrees);
    await page.keyboard.press("Space");
    await waitFor(page, "a shot flying", (s) => s.shots > 0);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test("p pauses and holds the world; p again goes on", async () => {
    const { page, errors } = await open();
    await startGame(page);
    await page.keyboard.press("p");
    await waitFor(page, "paused", (s) => s.paused);
    assert.equal(await stepsWhile(page, 10), 0, "a paused world steps");
    await page.keyboard.press("p");
    await waitFor(page, "going on", (s) => !s.paused);
    assert.ok(await stepsWhile(page, 10) > 0, "the world does not go on");
    assert.deepEqual(errors, []);
    await page.close();
  });

  test("a hidden page pauses a game in play, and it stays paused when shown again", async () => {
    const { page, errors } = await open();
    await startGame(page);
    const other = await browser.newPage();
    await other.bringToFront();
    await waitInPage(page, "the page hidden", "document.visibilityState === 'hidden'");
    await waitFor(page, "paused while hidden", (s) => s.paused);
    await page.bringToFront();
    await waitInPage(page, "the page shown", "document.visibilityState === 'visible'");
    assert.equal((await status(page)).paused, true);
    await other.close();
    assert.deepEqual(errors, []);
    await page.close();
  });

  test("the window losing the focus pauses a game in play", async () => {
    const { page, errors } = await open();
    await startGame(page);
    await inPage(page, "window.dispatchEvent(new FocusEvent('blur'))");  // as when another window takes the keyboard
    await waitFor(page, "paused", (s) => s.paused);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test("a pad plugged in drives the car through the key table; pulled out, the game pauses", async () => {
    const { page, errors, lines } = await open();
    const start = await startGame(page);
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
    const pad = { id: "Test pad (standard)", index: 0, connected: true, mapping: "standard", axes: [0, 0, 0, 0], buttons };
    await inPage(page, `window.testPads[0] = { ...${JSON.stringify(pad)}, timestamp: performance.now() };
                        window.dispatchEvent(new Event("gamepadconnected"))`);
    await waitFor(page, "the pad seen", (s) => s.pads === 1);
    assert.ok(lines.includes("Gamepad connected: Test pad (standard)"), lines.join("\n"));
    const pressDpadRight = (pressed) => inPage(page, `
      window.testPads[0].buttons[15] = { pressed: ${pressed}, touched: ${pressed}, value: ${pressed ? 1 : 0} };
      window.testPads[0].timestamp = performance.now()`);
    await pressDpadRight(true);
    const driven = await waitFor(page, "driven right by the pad", (s) => s.carX > start.carX + 0.5);
    await pressDpadRight(false);
    await inPage(page, `window.testPads[0] = null; window.dispatchEvent(new Event("gamepaddisconnected"))`);
    const pulled = await waitFor(page, "paused with the pad pulled out", (s) => s.pads === 0 && s.paused);
    assert.ok(pulled.carX >= driven.carX);
    assert.deepEqual(errors, []);
    await page.close();
  });
});
