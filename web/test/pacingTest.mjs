// The page's steps on a fast display: the browser's animation frames and the
// page's clock stood in for by a display of 144 frames a second that the test
// runs frame by frame, so that the test decides every frame's time.
//
//   node --test pacingTest.mjs                  (scripts/web-test.sh runs it)
//   ZANDREL_SITE=build-web/site
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { STATUS, inPage, openSession, waitInPage } from "./browserSession.mjs";

const SMALL = { width: 640, height: 360 };
const DISPLAY_HZ = 144;
const FRAMES = 2 * DISPLAY_HZ;  // two seconds of the display
const STEP_HZ = 60;             // the world's steps, whatever the display

let session;

before(async () => {
  session = await openSession();
});

after(async () => {
  await session?.close();
});

// Before the page's own scripts: requestAnimationFrame and performance.now
// (the clock of the game's frames, through Emscripten's clock) go to the
// browser until the test takes the display over (window.testDisplay.take());
// from then on the frames come only when the test shows one
// (window.testDisplay.frame(ms)), at the time it says.
function standInDisplay() {
  const browserFrame = window.requestAnimationFrame.bind(window);
  const browserNow = performance.now.bind(performance);
  const display = { taken: false, nowMs: 0, waiting: [] };
  window.testDisplay = display;
  window.requestAnimationFrame = (callback) => {
    if (!display.taken) return browserFrame(callback);
    display.waiting.push(callback);
    return display.waiting.length;
  };
  Object.defineProperty(performance, "now", {
    configurable: true,
    value: () => (display.taken ? display.nowMs : browserNow()),
  });
  display.take = () => {
    display.nowMs = browserNow();
    display.taken = true;
  };
  // A frame periodMs after the last: the callbacks asked for run, as a browser runs them.
  display.frame = (periodMs) => {
    display.nowMs += periodMs;
    for (const callback of display.waiting.splice(0)) callback(display.nowMs);
  };
}

test(`a display of ${DISPLAY_HZ} frames a second steps the world ${STEP_HZ} times a second, evenly`, async () => {
  const page = await session.browser.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.stack ?? String(error)));
  await page.evaluateOnNewDocument(standInDisplay);
  await page.setViewport(SMALL);
  await page.goto(session.url);
  await waitInPage(page, "the first screen", "!document.getElementById('start').hidden");
  await page.keyboard.press("Enter");
  await waitInPage(page, "the menu stepping", `${STATUS}.steps > 0`);
  await inPage(page, "testDisplay.take()");
  // The frame the browser had promised comes, and asks the stand-in for the next.
  await waitInPage(page, "the game's frames on the stand-in display", "testDisplay.waiting.length > 0");

  // Each frame shown, then the game's steps and the frames a second its last step counted.
  const frames = await inPage(page, `(() => {
    const read = () => ${STATUS};
    const first = read().steps;
    const frames = [];
    for (let i = 0; i < ${FRAMES}; ++i) {
      testDisplay.frame(1000 / ${DISPLAY_HZ});
      const now = read();
      frames.push({ steps: now.steps - first, fps: now.fps });
    }
    return frames;
  })()`);

  const stepFrames = [];  // the frames that stepped
  frames.forEach((frame, i) => {
    const stepped = frame.steps - (i === 0 ? 0 : frames[i - 1].steps);
    assert.ok(stepped <= 1, `frame ${i}: ${stepped} steps`);
    if (stepped === 1) {
      stepFrames.push(i);
      assert.equal(frame.fps, STEP_HZ, `frame ${i}: its step counts 1/${STEP_HZ} s`);
    }
  });
  // The world's time (a step each 1/60 s) is the frames' time, within a step.
  const expected = (FRAMES * STEP_HZ) / DISPLAY_HZ;
  assert.ok(Math.abs(stepFrames.length - expected) <= 1, `${stepFrames.length} steps in ${FRAMES} frames`);
  // Evenly: a step every 2 or 3 frames (144 / 60 = 2.4), never further apart.
  const gaps = stepFrames.slice(1).map((frame, i) => frame - stepFrames[i]);
  assert.deepEqual([...new Set(gaps)].sort(), [2, 3], `frames between steps: ${gaps.join(" ")}`);
  assert.deepEqual(errors, []);
  await page.close();
});
