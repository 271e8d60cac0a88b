// What the browser build costs (scripts/web-cost.sh runs this):
//  - the bytes a player's browser fetches, as served and compressed (gzip -9
//    and Brotli, as a static server's precompressed files would be);
//  - the time from opening the page to the menu's first frame in headless
//    Chromium, the first time and with everything in the browser's cache;
//  - frames per second and processor time per frame (every process of the
//    browser: the page's, the GPU process's software rasterizer, the rest)
//    in busy play: the car made immune with the inspection code, keys
//    driving, jumping, turning and shooting, as scripts/frame-cost.sh plays
//    the desktop game; the page's own thread's processor time per frame
//    (the DevTools Performance domain's ThreadTime), against the desktop's
//    main thread when ZANDREL_DESKTOP_MAIN_MS gives it; and the frames a
//    second with the page's processor slowed four times.
//
//   node measure.mjs             all of the above
//   node measure.mjs --profile   where the page's thread goes in busy play:
//                                a sampling profile (DevTools Profiler) by
//                                kind (WebAssembly, the GL emulation's
//                                JavaScript, WebGL's calls, the rest) and by
//                                function
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

import { GAME_STATES, SITE, STATUS, openSession } from "./browserSession.mjs";

const PLAY_SECONDS = Number(process.env.ZANDREL_PLAY_SECONDS ?? 60);
const THROTTLED_SECONDS = Math.min(PLAY_SECONDS, 30);
const THROTTLING_RATE = 4;
const DESKTOP_MAIN_MS = Number(process.env.ZANDREL_DESKTOP_MAIN_MS || NaN);  // its main thread, mean per frame
const PROFILE = process.argv.includes("--profile");
const PROFILE_SAMPLE_US = 500;  // the sampling costs the page's thread too: not too often
const TOP_FUNCTIONS = 25;
const SCREENSHOT = process.env.ZANDREL_SCREENSHOT;  // a JPEG of busy play, when given
const WARM_LOADS = 5;
// What a first visit downloads: the page and the game, then what the service
// worker keeps besides (the manifest and its icons, the worker itself).
const FETCHED = ["index.html", "page.js", "zandrel.js", "zandrel.wasm", "zandrel.data", "icon.png",
                 "manifest.json", "icon-192.png", "icon-512.png", "icon-maskable-512.png", "serviceWorker.js"];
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

// A page in busy play: opened, the car made immune, the game started. With
// countCalls, every call the page makes on a WebGL 2 context is counted by
// name in window.webGlCalls.
async function playingPage(browser, url, countCalls = false) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  if (countCalls) {
    await page.evaluateOnNewDocument(() => {
      window.webGlCalls = {};
      const methods = WebGL2RenderingContext.prototype;
      for (const name of Object.getOwnPropertyNames(methods)) {
        const call = Object.getOwnPropertyDescriptor(methods, name).value;
        if (typeof call !== "function" || name === "constructor") continue;
        methods[name] = function (...values) {
          window.webGlCalls[name] = (window.webGlCalls[name] ?? 0) + 1;
          return call.apply(this, values);
        };
      }
    });
  }
  await page.goto(url);
  await page.waitForFunction(() => window.zandrelFirstFrameMs !== undefined, { timeout: 120000 });
  await page.keyboard.press("Enter");
  await page.keyboard.type("LETMESEEBEHINDIT");  // the car cannot be hurt
  await page.keyboard.press("Space");
  const playing = (await page.evaluate(GAME_STATES)).STATE_PLAYING;
  await page.waitForFunction(`${STATUS}.state === ${playing}`, { timeout: 60000 });
  const cdp = await page.createCDPSession();
  await cdp.send("Performance.enable", { timeDomain: "threadTicks" });
  return { page, cdp };
}

// The page's thread's processor time so far, in ms (Chromium's ThreadTime, in s).
async function pageThreadMs(cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  return metrics.find((metric) => metric.name === "ThreadTime").value * 1000;
}

async function playFor(page, seconds) {
  const from = performance.now();
  let key = 0;
  while (performance.now() - from < seconds * 1000) {
    await page.keyboard.press(PLAY_KEYS[key++ % PLAY_KEYS.length]);
    await new Promise((resolve) => setTimeout(resolve, KEY_MS));
  }
}

// Plays for the seconds given; returns frames, seconds, the page thread's ms
// and every process's ticks by kind over them.
async function measuredPlay(browser, page, cdp, seconds) {
  const pid = browser.process().pid;
  const before = { ticks: treeTicks(pid), steps: (await status(page)).steps, at: performance.now(),
                   threadMs: await pageThreadMs(cdp) };
  await playFor(page, seconds);
  const after = { ticks: treeTicks(pid), steps: (await status(page)).steps, at: performance.now(),
                  threadMs: await pageThreadMs(cdp) };
  const frames = after.steps - before.steps;
  const ticksMs = (kind) => ((after.ticks[kind] ?? 0) - (before.ticks[kind] ?? 0)) / TICKS_PER_SECOND * 1000;
  return { frames, seconds: (after.at - before.at) / 1000, threadMs: after.threadMs - before.threadMs, ticksMs };
}

async function busyPlay(browser, url) {
  const { page, cdp } = await playingPage(browser, url);
  const play = await measuredPlay(browser, page, cdp, PLAY_SECONDS);
  const perFrame = (ms) => ms / play.frames;
  const pageThread = perFrame(play.threadMs);
  console.log(`busy play, ${play.seconds.toFixed(0)} s at 1280 x 720: ${(play.frames / play.seconds).toFixed(1)} frames a second; ` +
              `processor time per frame: all the browser's processes ${perFrame(play.ticksMs("total")).toFixed(1)} ms ` +
              `(${(play.ticksMs("total") / 1000 / play.seconds).toFixed(2)} cores), of which the page's process ` +
              `${perFrame(play.ticksMs("renderer")).toFixed(1)} ms, the GPU process ${perFrame(play.ticksMs("gpu-process")).toFixed(1)} ms`);
  console.log(`page thread: ${pageThread.toFixed(2)} ms of processor time per frame (${play.frames} frames)`);
  if (Number.isFinite(DESKTOP_MAIN_MS)) {
    console.log(`desktop main thread: ${DESKTOP_MAIN_MS.toFixed(2)} ms per frame (frame-cost.sh, mean); ` +
                `page thread / desktop main thread: ${(pageThread / DESKTOP_MAIN_MS).toFixed(2)} x`);
  }
  if (SCREENSHOT) await page.screenshot({ path: SCREENSHOT, type: "jpeg", quality: 80 });

  await cdp.send("Emulation.setCPUThrottlingRate", { rate: THROTTLING_RATE });
  const slowed = await measuredPlay(browser, page, cdp, THROTTLED_SECONDS);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  // (The page thread's own processor time is not shown: Chromium's slowing
  // adds to it.)
  console.log(`the page's processor slowed ${THROTTLING_RATE} times, ${slowed.seconds.toFixed(0)} s: ` +
              `${(slowed.frames / slowed.seconds).toFixed(1)} frames a second`);
  await page.close();
}

// The floor under any WebGL game: a page that clears and draws one textured
// full-window quad on every animation frame, as the desktop's baseline window
// does (bench/frameCost/emptyWindow.c), measured the same way.
const FLOOR_PAGE = `<!doctype html><body style="margin:0"><canvas width="1280" height="720"></canvas><script>
  const gl = document.querySelector("canvas").getContext("webgl2", { antialias: false });
  const shader = (type, source) => { const s = gl.createShader(type); gl.shaderSource(s, source); gl.compileShader(s); return s; };
  const program = gl.createProgram();
  gl.attachShader(program, shader(gl.VERTEX_SHADER, "attribute vec2 p; varying vec2 t; void main() { t = p * 0.5 + 0.5; gl_Position = vec4(p, 0, 1); }"));
  gl.attachShader(program, shader(gl.FRAGMENT_SHADER, "precision mediump float; varying vec2 t; uniform sampler2D s; void main() { gl_FragColor = texture2D(s, t); }"));
  gl.linkProgram(program);
  gl.useProgram(program);
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
  gl.enableVertexAttribArray(0);
  gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
  gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 256, 256, 0, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(256 * 256 * 4).map((_, i) => i * 37));
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
  window.frames = 0;
  const frame = () => { gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT); gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4); ++window.frames; requestAnimationFrame(frame); };
  requestAnimationFrame(frame);
</script>`;

async function floorPage(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  await page.setContent(FLOOR_PAGE);
  const cdp = await page.createCDPSession();
  await cdp.send("Performance.enable", { timeDomain: "threadTicks" });
  await page.waitForFunction(() => window.frames > 30, { timeout: 60000 });
  const before = { frames: await page.evaluate(() => window.frames), threadMs: await pageThreadMs(cdp), at: performance.now() };
  await new Promise((resolve) => setTimeout(resolve, THROTTLED_SECONDS * 1000));
  const after = { frames: await page.evaluate(() => window.frames), threadMs: await pageThreadMs(cdp), at: performance.now() };
  const frames = after.frames - before.frames;
  console.log(`floor (a page drawing one textured quad a frame), ${((after.at - before.at) / 1000).toFixed(0)} s: ` +
              `${(frames / (after.at - before.at) * 1000).toFixed(1)} frames a second, page thread ` +
              `${((after.threadMs - before.threadMs) / frames).toFixed(2)} ms of processor time per frame`);
  await page.close();
}

// What a profile node's own time belongs to: the game's WebAssembly, the GL
// emulation's JavaScript (Emscripten's library_glemu.js and library_webgl.js,
// and web/legacyGl.js), WebGL's own calls (native functions the JavaScript
// calls), the rest of the runtime's JavaScript, or the rest (the browser's
// own work, garbage collection, idle).
const EMULATION = /^(_gl|_emscripten_gl|GL|glGet|GLImmediate|GLEmulation|Renderer|flush$|prepare|getRenderer|setClientAttribute|addRendererComponent|disableBeginEndClientAttributes|getTempVertexBuffer|cleanup|CTexUnit|CNLNode|CNaiveListMap|CMapTree|traverseState|getTexUnitType|hook_|zandrel|attribute$|follow$|forget$|readCurrentColor|texture2dEnabled)/;
const WEBGL = /^(drawElements|drawArrays|bufferSubData|bufferData|bindBuffer|bindTexture|useProgram|uniform|vertexAttrib|enableVertexAttribArray|disableVertexAttribArray|enable$|disable$|isEnabled|getParameter|blendFunc|blendFuncSeparate|depthMask|depthFunc|clear|clearColor|clearDepth|viewport|scissor|texImage2D|texParameteri|activeTexture|getError|copyTexImage2D|copyTexSubImage2D|readPixels|colorMask|cullFace|frontFace|getUniformLocation|getAttribLocation)/;

function kindOf(frame) {
  const name = frame.functionName;
  if (frame.url.startsWith("wasm://") || /^\$?wasm-function|^\$func/.test(name)) return "WebAssembly";
  if (frame.url === "") {
    if (WEBGL.test(name)) return "WebGL calls";
    if (name === "(idle)") return "idle";
    return "browser and V8 (GC, program, …)";
  }
  if (frame.url.endsWith("zandrel.js") && EMULATION.test(name)) return "GL emulation (JavaScript)";
  if (frame.url.endsWith("zandrel.js")) return "other runtime JavaScript";
  return "page and puppeteer JavaScript";
}

async function profile(browser, url) {
  const { page, cdp } = await playingPage(browser, url);
  await playFor(page, 2);  // settled
  await cdp.send("Profiler.enable");
  await cdp.send("Profiler.setSamplingInterval", { interval: PROFILE_SAMPLE_US });
  const before = { steps: (await status(page)).steps, threadMs: await pageThreadMs(cdp) };
  await cdp.send("Profiler.start");
  await playFor(page, PLAY_SECONDS);
  const { profile: taken } = await cdp.send("Profiler.stop");
  const after = { steps: (await status(page)).steps, threadMs: await pageThreadMs(cdp) };
  await page.close();

  // Own time of each node: the time to the next sample, given to the sampled node.
  const nodes = new Map(taken.nodes.map((node) => [node.id, node]));
  const ownMs = new Map();
  for (let i = 0; i < taken.samples.length; ++i) {
    const ms = (taken.timeDeltas[i + 1] ?? 0) / 1000;
    ownMs.set(taken.samples[i], (ownMs.get(taken.samples[i]) ?? 0) + ms);
  }
  // Time under each JavaScript function the WebAssembly calls (a GL entry
  // point such as _glEnd, with the WebGL calls it makes), own and beneath.
  const parents = new Map();
  for (const node of taken.nodes) for (const child of node.children ?? []) parents.set(child, node.id);
  const entryOf = (id) => {
    for (let at = id; at !== undefined; at = parents.get(at)) {
      const parent = parents.get(at);
      const above = parent === undefined ? undefined : nodes.get(parent).callFrame;
      if (above && (above.functionName === "wasm-to-js" || above.url.startsWith("wasm://"))) {
        const frame = nodes.get(at).callFrame;
        return frame.url.endsWith("zandrel.js") ? frame.functionName || "(anonymous)" : undefined;
      }
    }
    return undefined;
  };
  const byEntry = new Map();
  for (const [id, ms] of ownMs) {
    const entry = entryOf(id);
    if (entry !== undefined) byEntry.set(entry, (byEntry.get(entry) ?? 0) + ms);
  }
  const byKind = new Map();
  const byFunction = new Map();
  let busyMs = 0;
  for (const [id, ms] of ownMs) {
    const frame = nodes.get(id).callFrame;
    const kind = kindOf(frame);
    if (kind === "idle") continue;
    busyMs += ms;
    byKind.set(kind, (byKind.get(kind) ?? 0) + ms);
    const name = `${frame.functionName || "(anonymous)"}  [${kind}]`;
    byFunction.set(name, (byFunction.get(name) ?? 0) + ms);
  }
  const frames = after.steps - before.steps;
  console.log(`profile of busy play, ${PLAY_SECONDS} s, ${frames} frames, sampled every ${PROFILE_SAMPLE_US} µs; ` +
              `page thread ${((after.threadMs - before.threadMs) / frames).toFixed(2)} ms of processor time per frame, ` +
              `${(busyMs / frames).toFixed(2)} ms sampled busy per frame`);
  const table = (title, entries, limit) => {
    console.log(`\n${title}                                   share   ms per frame`);
    for (const [name, ms] of [...entries].sort((a, b) => b[1] - a[1]).slice(0, limit)) {
      console.log(`  ${name.padEnd(60)} ${(100 * ms / busyMs).toFixed(1).padStart(5)} % ${(ms / frames).toFixed(3).padStart(8)}`);
    }
  };
  table("by kind", byKind, byKind.size);
  table(`the ${TOP_FUNCTIONS} functions with most own time`, byFunction, TOP_FUNCTIONS);
  table(`the ${TOP_FUNCTIONS} JavaScript functions the WebAssembly calls, with all beneath them`, byEntry, TOP_FUNCTIONS);

  // The calls themselves, counted in a page of their own (counting slows it).
  const counted = await playingPage(browser, url, true);
  const start = { steps: (await status(counted.page)).steps, calls: await counted.page.evaluate(() => ({ ...window.webGlCalls })) };
  await playFor(counted.page, Math.min(PLAY_SECONDS, 10));
  const end = { steps: (await status(counted.page)).steps, calls: await counted.page.evaluate(() => ({ ...window.webGlCalls })) };
  await counted.page.close();
  const countedFrames = end.steps - start.steps;
  const perFrame = Object.entries(end.calls).map(([name, count]) => [name, (count - (start.calls[name] ?? 0)) / countedFrames])
    .filter(([, count]) => count > 0).sort((a, b) => b[1] - a[1]);
  const all = perFrame.reduce((sum, [, count]) => sum + count, 0);
  console.log(`\nWebGL calls per frame of busy play (${countedFrames} frames): ${all.toFixed(0)}`);
  console.log(`  ${perFrame.map(([name, count]) => `${name} ${count.toFixed(1)}`).join(", ")}`);
}

if (!PROFILE) bytesFetched();
// Served as a static server would, cacheable for an hour.
const session = await openSession(SITE, { cacheSeconds: 3600 });
try {
  if (PROFILE) {
    await profile(session.browser, session.url);
  } else {
    await startUp(session.browser, session.url);
    await busyPlay(session.browser, session.url);
    await floorPage(session.browser);
  }
} finally {
  await session.close();
}
console.log(`load average at the end: ${os.loadavg().map((load) => load.toFixed(2)).join(" ")}`);
