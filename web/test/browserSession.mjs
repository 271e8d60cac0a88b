// What the browser build's tests and its measurement share: the site folder
// served from this process on 127.0.0.1, on a free port, and Debian's
// Chromium, headless, drawing WebGL through its software rasterizer
// (SwiftShader), driven through the DevTools protocol by puppeteer-core.
//
//   const session = await openSession(SITE);
//   const page = await session.browser.newPage();
//   await page.goto(session.url);
//   ...
//   await session.close();
//
// ZANDREL_SITE      the site folder (scripts/web.sh --build makes it)
// ZANDREL_CHROMIUM  the browser (default Debian's /usr/bin/chromium)
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";

import assert from "node:assert/strict";

import puppeteer from "puppeteer-core";

export const SITE = path.resolve(process.env.ZANDREL_SITE ?? "../../build-web/site");
const CHROMIUM = process.env.ZANDREL_CHROMIUM ?? "/usr/bin/chromium";

const MIME = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
               ".data": "application/octet-stream", ".png": "image/png", ".json": "application/json" };
const CHROMIUM_FLAGS = [
  "--no-sandbox",  // the tests run as root
  "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
  "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
];

// The files of a folder, as a static server would serve them; cacheable for
// cacheSeconds when given. While network.cut, every request is dropped
// unanswered, as by a network that is down.
function serve(folder, cacheSeconds, network) {
  const caching = cacheSeconds ? { "Cache-Control": `max-age=${cacheSeconds}` } : {};
  const server = http.createServer((request, response) => {
    if (network.cut) {
      request.socket.destroy();
      return;
    }
    const name = decodeURIComponent(new URL(request.url, "http://here").pathname);
    const file = path.join(folder, name === "/" ? "index.html" : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { "Content-Type": MIME[path.extname(file)] ?? "application/octet-stream", ...caching });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => resolve(server));
  });
}

// The site served and a browser started, with a profile folder of its own.
// Returns { url, browser, network, close }: network.cut = true drops every
// request from then on; close() ends the browser and the server and removes
// the profile.
//   cacheSeconds   the Cache-Control max-age the server sends (none if absent)
//   chromiumFlags  flags beyond the ones every run needs
//   serviceWorkers pages may register service workers (web/serviceWorker.js):
//                  only the tests of the page kept offline want it; elsewhere
//                  pages see a browser without workers and play from the
//                  network, each page load fetching the files it is served
export async function openSession(site = SITE, { cacheSeconds, chromiumFlags = [], serviceWorkers = false } = {}) {
  const folder = path.resolve(site);
  const network = { cut: false };
  const server = await serve(folder, cacheSeconds, network);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "zandrel-chromium-"));
  const closeServer = () => {
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: CHROMIUM,
      headless: "new",
      userDataDir: profile,
      args: [...CHROMIUM_FLAGS, ...chromiumFlags],
    });
  } catch (error) {
    closeServer();
    throw error;
  }
  if (!serviceWorkers) {
    const newPage = browser.newPage.bind(browser);
    browser.newPage = async (...options) => {
      const page = await newPage(...options);
      await page.evaluateOnNewDocument(() => { delete Navigator.prototype.serviceWorker; });
      return page;
    };
  }
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    browser,
    network,
    async close() {
      try {
        await browser.close();
      } finally {
        closeServer();
      }
    },
  };
}

// Expressions to evaluate in a page where the game runs (src/web/webMain.cpp):
// where the game is, and the number of each of its states by name
// ({ STATE_INITIAL: 0, ... }), so that tests compare with the game's own values.
export const STATUS = "JSON.parse(UTF8ToString(Module._zandrelStatus()))";
export const GAME_STATES = "JSON.parse(UTF8ToString(Module._zandrelGameStates()))";

// A phone held on its side and upright: its screen in CSS pixels at three
// device pixels to one, touch on (puppeteer's page.setViewport).
export const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
export const PHONE_UPRIGHT = { ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: false };

// How long a test waits for a state the game or the page must reach: a
// software rasterizer on a busy machine is slow.
export const WAIT_MS = 60000;

// An expression's value in the page, a promise's awaited. Puppeteer's own
// evaluation counts as a user's gesture, which would let the sound start
// without a key: this one does not.
export async function inPage(page, expression) {
  page.testSession ??= await page.createCDPSession();
  const { result, exceptionDetails } = await page.testSession.send("Runtime.evaluate",
    { expression, returnByValue: true, awaitPromise: true });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description}`);
  return result.value;
}

// What read() gives once condition holds of it, read again every 50 ms; the
// test fails when WAIT_MS pass first.
export async function until(description, read, condition = Boolean) {
  const deadline = Date.now() + WAIT_MS;
  for (;;) {
    const now = await read();
    if (condition(now)) return now;
    if (Date.now() > deadline) assert.fail(`${description}: not reached; found ${JSON.stringify(now)}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// An expression that comes true in the page; the game's status once condition holds of it.
export const waitInPage = (page, description, expression) => until(description, () => inPage(page, expression));
export const waitFor = (page, description, condition) => until(description, () => inPage(page, STATUS), condition);
