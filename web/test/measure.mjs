// What the browser build costs (scripts/web-cost.sh runs this):
//  - the bytes a player's browser fetches, as served and compressed (gzip -9
//    and Brotli, as a static server's precompressed files would be);
//  - the time from opening the page to the menu's first frame in headless
//    Chromium, the first time and with everything in the browser's cache;
//  - frames per second and processor time per frame (every process of the
//    browser: the page's, the GPU process's software rasterizer, the rest)
//    in busy play: the car made immune with the inspection code, keys
//    driving, jumping, turning and shooting, as scripts/frame-cost.sh plays
//    the desktop game.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

import { GAME_STATES, SITE, STATUS, openSession } from "./browserSession.mjs";

const PLAY_SECONDS = Number(process.env.ZANDREL_PLAY_SECONDS ?? 60);
const WARM_LOADS = 5;
const FETCHED = ["index.html", "page.js", "zandrel.js", "zandrel.wasm", "zandrel.data", "icon.png"];
const PLAY_KEYS = ["d", "Space", "k", "Space", "w", "a", "Space", "l", "Space", "d"];  // one every KEY_MS
const KEY_MS = 150;

function megabytes(bytes) { return (bytes / 1e6).toFixed(2); }

function bytesFetched() {
  let raw = 0;
  let gzip = 0;
  let brotli = 0;
  console.log("file            served MB   gzip -9 MB   brotli MB");
  for (const name of FETCHED) {
    const content = fs.readFileSync(path.join(SITE, name));
    const gz = zlib.gzipSync(content, { level: 9 }).length;
    const br = zlib.brotliCompressSync(content, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    raw += content.length;
    gzip += gz;
    brotli += br;
    console.log(`${name.padEnd(15)} ${megabytes(content.length).padStart(9)} ${megabytes(gz).padStart(12)} ${megabytes(br).padStart(11)}`);
  }
  console.log(`${"all".padEnd(15)} ${megabytes(raw).padStart(9)} ${megabytes(gzip).padStart(12)} ${megabytes(brotli).padStart(11)}`);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Clock ticks of user and system time of a process and all it started, by
// the kind of Chromium process (--type=renderer: the page, its WebAssembly
// and the OpenGL emulation; gpu-process: WebGL through SwiftShader; browser
// for the rest).
function treeTicks(pid) {
  const processes = new Map();
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const type = /--type=([a-z-]+)/.exec(fs.readFileSync(`/proc/${entry}/cmdline`, "utf8"))?.[1] ?? "browser";
      processes.set(Number(entry), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]), type });
    } catch { /* gone meanwhile */ }
  }
  const inTree = (candidate) => {
    for (let at = candidate; at > 1; at = processes.get(at)?.parent ?? 0) if (at === pid) return true;
    return false;
  };
  const byType = { total: 0 };
  for (const [candidate, process] of processes) {
    if (!inTree(candidate)) continue;
    byType[process.type] = (byType[process.type] ?? 0) + process.ticks;
    byType.total += process.ticks;
  }
  return byType;
}
const TICKS_PER_SECOND = 100;

const status = (page) => page.evaluate(STATUS);

async function firstFrameMs(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.zandrelFirstFrameMs !== undefined, { timeout: 120000 });
  return page.evaluate(() => window.zandrelFirstFrameMs);
}

async function startUp(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  const cold = await firstFrameMs(page, url);
  const warm = [];
  for (let i = 0; i < WARM_LOADS; ++i) warm.push(await firstFrameMs(page, url));
  await page.close();
  console.log(`open to the menu's first frame: ${cold.toFixed(0)} ms the first time; ` +
              `cached: median ${median(warm).toFixed(0)} ms of ${warm.map((ms) => ms.toFixed(0)).join(", ")}`);
}

async function busyPlay(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  await page.goto(url);
  await page.waitForFunction(() => window.zandrelFirstFrameMs !== undefined, { timeout: 120000 });
  await page.keyboard.press("Enter");
  await page.keyboard.type("LETMESEEBEHINDIT");  // the car cannot be hurt
  await page.keyboard.press("Space");
  const playing = (await page.evaluate(GAME_STATES)).STATE_PLAYING;
  await page.waitForFunction(`${STATUS}.state === ${playing}`, { timeout: 60000 });
  const pid = browser.process().pid;
  const before = { ticks: treeTicks(pid), steps: (await status(page)).steps, at: performance.now() };
  let key = 0;
  while (performance.now() - before.at < PLAY_SECONDS * 1000) {
    await page.keyboard.press(PLAY_KEYS[key++ % PLAY_KEYS.length]);
    await new Promise((resolve) => setTimeout(resolve, KEY_MS));
  }
  const after = { ticks: treeTicks(pid), steps: (await status(page)).steps, at: performance.now() };
  const frames = after.steps - before.steps;
  const seconds = (after.at - before.at) / 1000;
  const msPerFrame = (kind) => (((after.ticks[kind] ?? 0) - (before.ticks[kind] ?? 0)) / TICKS_PER_SECOND) * 1000 / frames;
  console.log(`busy play, ${seconds.toFixed(0)} s at 1280 x 720: ${(frames / seconds).toFixed(1)} frames a second; ` +
              `processor time per frame: all the browser's processes ${msPerFrame("total").toFixed(1)} ms ` +
              `(${(msPerFrame("total") * frames / 1000 / seconds).toFixed(2)} cores), of which the page ` +
              `${msPerFrame("renderer").toFixed(1)} ms, the GPU process ${msPerFrame("gpu-process").toFixed(1)} ms`);
  await page.close();
}

bytesFetched();
// Served as a static server would, cacheable for an hour.
const session = await openSession(SITE, { cacheSeconds: 3600 });
try {
  await startUp(session.browser, session.url);
  await busyPlay(session.browser, session.url);
} finally {
  await session.close();
}
console.log(`load average at the end: ${os.loadavg().map((load) => load.toFixed(2)).join(" ")}`);
