// The page on a phone (browserSession.mjs's PHONE: 844×390 CSS pixels at three
// device pixels to one, touch on), played by fingers only: a tap passes the
// first screen, the touch buttons (web/index.html's #touch, src/web/touchControls)
// drive, jump, turn the canon, shoot and pause, several at once; held upright
// the page asks for the phone on its side and the game pauses, and waits,
// paused, for its player when turned back.
//
//   node --test phoneTest.mjs                 (scripts/web-test.sh runs it)
//   ZANDREL_SITE=build-web/site ZANDREL_FRAMES=build-web   (where the screenshots go)
//
// Fingers are the DevTools protocol's touch points (Input.dispatchTouchEvent),
// several in one event; the test waits for the game to show what they did.
import assert from "node:assert/strict";
import path from "node:path";
import { after, before, test } from "node:test";

import { GAME_STATES, PHONE, PHONE_UPRIGHT, SITE, STATUS, openSession, until } from "./browserSession.mjs";

const FRAMES = process.env.ZANDREL_FRAMES ?? SITE;  // the screenshots: phone-play.jpg, phone-paused.jpg, phone-upright.jpg
const TOUCH_STATUS = "JSON.parse(UTF8ToString(Module._zandrelTouchStatus()))";
const SMALLEST_KEY_PX = 34;  // 9 mm at 96 CSS pixels to the inch: a thumb's
// Where the score and the moon (the car's health) stand in the picture, as
// shares of its width and height, with a margin: no button may lie over them.
const KEEP_CLEAR = {
  score: { left: 0.85, right: 1.0, top: 0.0, bottom: 0.18 },
  moon: { left: 0.08, right: 0.2, top: 0.08, bottom: 0.28 },
};

let session;

before(async () => {
  session = await openSession(SITE);
});

after(async () => {
  await session?.close();
});

// The page's animation frames, counted: time passing for a game that must not move by itself.
const frames = (page, count) => page.evaluate((left) => new Promise((resolve) => {
  const next = (n) => (n === 0 ? resolve() : requestAnimationFrame(() => next(n - 1)));
  next(left);
}), count);

test("a phone plays by touch, and upright pauses the game until its player goes on", async () => {
  const page = await session.browser.newPage();
  const errors = [];
  page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
  page.on("pageerror", (error) => errors.push(error.stack ?? String(error)));
  const fingers = await page.createCDPSession();
  await page.setViewport(PHONE);
  await page.goto(session.url);

  const status = () => page.evaluate(STATUS);
  const touchStatus = () => page.evaluate(TOUCH_STATUS);
  const waitFor = (description, condition) => until(description, status, condition);
  const waitInPage = (description, expression) => until(description, () => page.evaluate(expression), Boolean);
  const shown = (selector) => `getComputedStyle(document.querySelector(${JSON.stringify(selector)})).display !== "none"`;
  // Fingers down on these points (each [x, y] in CSS pixels), all at once; none lifts the rest.
  const touch = (points) => fingers.send("Input.dispatchTouchEvent", {
    type: "touchStart", touchPoints: points.map(([x, y], id) => ({ x, y, id })),
  });
  const lift = () => fingers.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  const tap = async (point) => {
    await touch([point]);
    await lift();
  };
  const centre = (selector) => page.$eval(selector, (element) => {
    const box = element.getBoundingClientRect();
    return [box.x + box.width / 2, box.y + box.height / 2];
  });
  // A screenshot to look at, at half the phone's pixels.
  const shoot = (name) => {
    const { width, height } = page.viewport();
    return page.screenshot({ path: path.join(FRAMES, `phone-${name}.jpg`), type: "jpeg", quality: 70,
                             clip: { x: 0, y: 0, width, height, scale: 0.5 } });
  };
  const KEY = (control, place) => `#touch .${place}[data-control=${control}]`;

  await waitInPage("the first screen", "!document.getElementById('start').hidden");
  const states = await page.evaluate(GAME_STATES);
  assert.equal(await page.$eval("#start .prompt", (prompt) => prompt.innerText), "tap to start");
  assert.equal(await page.evaluate(shown("#touch")), false, "buttons before any touch");

  await tap([PHONE.width / 2, PHONE.height / 2]);
  await waitFor("past the first screen", (s) => s.started);
  await waitInPage("the menu's buttons", shown(KEY("start", "corner")));
  await tap(await centre(KEY("start", "corner")));  // Space's
  const start = await waitFor("in play", (s) => s.state === states.STATE_PLAYING);

  // Every button of play big enough for a thumb and clear of the score and the moon.
  const picture = await page.$eval("#canvas", (canvas) => canvas.getBoundingClientRect().toJSON());
  const keys = await page.$$eval("#touch .key", (all) => all.filter((key) => getComputedStyle(key).display !== "none")
    .map((key) => ({ name: key.dataset.control, ...key.getBoundingClientRect().toJSON() })));
  assert.deepEqual(keys.map((key) => key.name).sort(),
                   ["canonDown", "canonUp", "jump", "left", "right", "shoot", "start"]);
  for (const key of keys) {
    assert.ok(key.width >= SMALLEST_KEY_PX && key.height >= SMALLEST_KEY_PX, `${key.name}: ${key.width}×${key.height}`);
    for (const [what, share] of Object.entries(KEEP_CLEAR)) {
      const clear = key.right <= picture.x + share.left * picture.width || key.x >= picture.x + share.right * picture.width ||
                    key.bottom <= picture.y + share.top * picture.height || key.y >= picture.y + share.bottom * picture.height;
      assert.ok(clear, `${key.name} lies over the ${what}`);
    }
  }

  // Two fingers: driving right while shooting, both held and repeating.
  await touch([await centre(KEY("right", "left2")), await centre(KEY("shoot", "corner"))]);
  await until("right and the shot held", touchStatus, (t) => t.held.includes("right") && t.held.includes("shoot"));
  const driven = await waitFor("driven right while shooting", (s) => s.carX > start.carX + 1 && s.shots > 0);
  await shoot("play");
  await lift();
  await until("every button let go", touchStatus, (t) => t.held.length === 0);

  // Three: driving back left, turning the canon up and jumping.
  const three = [await centre(KEY("left", "left")), await centre(KEY("canonUp", "above2")), await centre(KEY("jump", "corner2"))];
  await touch(three);
  // A browser slow to take a touch may cancel it (its fingers then hold
  // nothing): the fingers are put down again, as a player would.
  const heldAgain = async () => {
    const now = await touchStatus();
    if (now.held.length === 0 && !now.jumping) await touch(three);
    return now;
  };
  await until("the car in a jump", heldAgain, (t) => t.jumping);
  await waitFor("driven left with the canon turned up",
                (s) => s.carX < driven.carX - 1 && s.canonDegrees > start.canonDegrees);
  await lift();
  await tap(await centre(KEY("canonDown", "above")));
  await waitFor("the canon turned down", (s) => s.canonDegrees === start.canonDegrees);

  // The pause button held is one press: the game stays paused under the finger.
  await touch([await centre(KEY("start", "top"))]);
  await waitFor("paused", (s) => s.paused);
  await frames(page, 30);
  assert.equal((await status()).paused, true, "a held pause button pressed again");
  await lift();
  await waitInPage("the pause's buttons", shown(KEY("back", "left")));
  await shoot("paused");
  await tap(await centre(KEY("start", "top")));
  await waitFor("going on", (s) => !s.paused);

  // Upright: the turn screen over the game, which pauses; turned back, it waits for its player.
  await page.setViewport(PHONE_UPRIGHT);
  await waitInPage("the turn screen", "!document.getElementById('turn').hidden");
  await waitFor("paused while upright", (s) => s.paused);
  await shoot("upright");
  await page.setViewport(PHONE);
  await waitInPage("the turn screen gone", "document.getElementById('turn').hidden");
  assert.equal((await touchStatus()).upright, false);
  await frames(page, 30);
  assert.equal((await status()).paused, true, "the game went on by itself");
  await tap(await centre(KEY("start", "corner")));  // the pause's Space: go on
  await waitFor("going on after the turn", (s) => !s.paused && s.state === states.STATE_PLAYING);

  // A key hides the buttons: the player has a keyboard.
  await page.keyboard.press("Shift");
  assert.equal(await page.evaluate(shown("#touch")), false, "buttons beside a keyboard");
  assert.deepEqual(errors, []);
  await page.close();
});
