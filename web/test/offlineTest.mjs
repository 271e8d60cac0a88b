// The page kept for playing offline and installable (web/serviceWorker.js,
// web/manifest.json), in headless Chromium on a copy of the site that the
// test rebuilds as a new build would be (browserSession.mjs serves it),
// unpacked from the site's zip where there is one (scripts/web.sh --zip):
//  - the zip holds the site's files, index.html at its root;
//  - the first visit loads as without the worker: the loading bar, the first
//    screen; the worker then takes the page and keeps every file of the site;
//  - the manifest is one the browser reads without complaint, its icons of the
//    sizes it states;
//  - a second visit with the network cut (the page offline, the server
//    dropping every request), on a phone, loads, starts and plays by taps;
//  - a new build (files changed, the worker stamped again by the build's own
//    step, web/stampWorker.cmake) replaces the kept files whole: the next visit
//    has the new page, script and data, and only the new build is kept.
// One page load per visit; each waits for what it checks, never for a time.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import { GAME_STATES, PHONE, SITE, inPage, openSession, until, waitFor, waitInPage } from "./browserSession.mjs";

const WEB = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const VIEWPORT = { width: 640, height: 360 };
const WORKER = "serviceWorker.js";

// The site as one zip (scripts/web.sh --zip, which web-test.sh runs): where
// it is, the site served is the zip's, unpacked.
const ZIP = path.resolve(process.env.ZANDREL_ZIP ?? path.join(SITE, "..", "zandrel-web.zip"));
const zipped = fs.existsSync(ZIP);

let site;     // the copy of the site served, which the test rebuilds
let session;
let states;   // the game's state numbers by name

before(async () => {
  site = fs.mkdtempSync(path.join(os.tmpdir(), "zandrel-offline-"));
  if (zipped) {
    execFileSync("python3", ["-m", "zipfile", "-e", ZIP, site]);
  } else {
    fs.cpSync(SITE, site, { recursive: true });
  }
  // Every file cacheable for an hour, as static hosts serve them: a new build
  // must come whole all the same.
  session = await openSession(site, { cacheSeconds: 3600, serviceWorkers: true });
});

after(async () => {
  await session?.close();
  if (site) fs.rmSync(site, { recursive: true, force: true });
});

// The build's hash the worker was stamped with, and the files it keeps.
function stamped() {
  const worker = fs.readFileSync(path.join(site, WORKER), "utf8");
  return { build: /const BUILD = "([0-9a-f]{64})"/.exec(worker)[1], files: JSON.parse(/const FILES = (\[.*\]);/.exec(worker)[1]) };
}

const sha256 = (bytes) => crypto.createHash("sha256").update(bytes).digest("hex");

// A page whose console errors and uncaught errors are collected.
async function newPage() {
  const page = await session.browser.newPage();
  page.errors = [];
  page.on("console", (message) => { if (message.type() === "error") page.errors.push(message.text()); });
  page.on("pageerror", (error) => page.errors.push(error.stack ?? String(error)));
  await page.setViewport(VIEWPORT);
  return page;
}


async function visit(page) {
  await page.goto(session.url);
  await waitInPage(page, "the first screen", "!document.getElementById('start').hidden");
  states ??= await inPage(page, GAME_STATES);
}

// The caches of the origin, each as { name, files: { name: sha256 of the bytes } }.
const KEPT = `caches.keys().then((names) => Promise.all(names.map(async (name) => {
  const cache = await caches.open(name);
  const files = {};
  for (const request of await cache.keys()) {
    const bytes = await (await cache.match(request)).arrayBuffer();
    const hash = Array.from(new Uint8Array(await crypto.subtle.digest("SHA-256", bytes)),
                            (byte) => byte.toString(16).padStart(2, "0")).join("");
    files[new URL(request.url).pathname.slice(1)] = hash;
  }
  return { name, files };
})))`;

// What the site's folder holds now, as KEPT names it: every file but the worker.
function siteFiles() {
  const files = {};
  for (const name of fs.readdirSync(site).sort()) {
    if (name !== WORKER) files[name] = sha256(fs.readFileSync(path.join(site, name)));
  }
  return files;
}

function assertKeptWhole(kept, description) {
  const { build } = stamped();
  assert.equal(kept.length, 1, `${description}: one cache, found ${kept.map((cache) => cache.name)}`);
  assert.ok(kept[0].name.endsWith(build), `${description}: the cache ${kept[0].name} is not build ${build}`);
  assert.deepEqual(kept[0].files, siteFiles(), `${description}: the kept files are not the site's`);
}

test("the zip holds every file of the site at its root, nothing else", { skip: !zipped && `no ${ZIP}` }, () => {
  const names = execFileSync("python3", ["-c", "import sys, zipfile; print(*zipfile.ZipFile(sys.argv[1]).namelist(), sep='\\n')", ZIP],
    { encoding: "utf8" }).trim().split("\n");
  assert.ok(names.includes("index.html"), names.join(" "));
  assert.deepEqual([...names].sort(), fs.readdirSync(SITE).sort());
  for (const name of names) {
    assert.ok(fs.readFileSync(path.join(site, name)).equals(fs.readFileSync(path.join(SITE, name))),
      `${name} differs from the site's: scripts/web.sh --zip makes the zip anew`);
  }
});

describe("offline and installed", () => {
  let page;

  test("the first visit shows the loading bar and the first screen; the worker takes the page and keeps the site", async () => {
    page = await newPage();
    // The bar's widths as the data arrives, with whether the loading cover was showing.
    await page.evaluateOnNewDocument(() => {
      window.testBar = [];
      new MutationObserver(() => {
        const fill = document.getElementById("barFill");
        const width = fill?.style.width;
        if (width && width !== window.testBar.at(-1)?.width) {
          window.testBar.push({ width, loading: !document.getElementById("loading").hidden });
        }
      }).observe(document, { subtree: true, attributes: true, attributeFilter: ["style"] });
    });
    await visit(page);
    const bar = await inPage(page, "window.testBar");
    assert.ok(bar.length > 0 && bar.every((step) => step.loading), `the bar while loading: ${JSON.stringify(bar)}`);
    assert.equal(bar.at(-1).width, "100%");
    await waitInPage(page, "the worker controlling the page", "navigator.serviceWorker.controller !== null");
    assert.equal(await inPage(page, "navigator.serviceWorker.controller.scriptURL"), session.url + WORKER);
    assert.deepEqual(stamped().files, Object.keys(siteFiles()));
    assertKeptWhole(await inPage(page, KEPT), "after the first visit");
    assert.deepEqual(page.errors, []);
  });

  test("the manifest is read without complaint, and its icons have the sizes it states", async () => {
    const cdp = await page.createCDPSession();
    const { url, errors, data } = await cdp.send("Page.getAppManifest");
    assert.equal(url, session.url + "manifest.json");
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, "Zandrel");
    assert.equal(manifest.short_name, "Zandrel");
    assert.equal(manifest.display, "fullscreen");
    assert.equal(manifest.orientation, "landscape");
    const icons = await inPage(page, `Promise.all(${JSON.stringify(manifest.icons)}.map(async (icon) => {
      const picture = await createImageBitmap(await (await fetch(icon.src)).blob());
      return { ...icon, found: picture.width + "x" + picture.height };
    }))`);
    for (const icon of icons) assert.equal(icon.found, icon.sizes, icon.src);
    const sizes = (purpose) => icons.filter((icon) => icon.purpose === purpose).map((icon) => icon.sizes);
    assert.deepEqual(sizes("any"), ["192x192", "512x512"]);
    assert.deepEqual(sizes("maskable"), ["512x512"]);
    // Its installability as Chromium judges it: a worker, icons, a start address.
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // As on a phone, on its way, with no network: tapped, not typed.
  test("a second visit with the network cut loads, starts and plays", async () => {
    session.network.cut = true;
    page = await newPage();
    await page.setViewport(PHONE);
    await page.setOfflineMode(true);
    await visit(page);
    await waitInPage(page, "the worker controlling the page", "navigator.serviceWorker.controller !== null");
    await page.tap("#start");
    await waitFor(page, "past the first screen", (s) => s.started);
    const play = "#touch .key.menu[data-control=start]";
    await waitInPage(page, "the menu's play button", `getComputedStyle(document.querySelector("${play}")).display !== "none"`);
    await page.tap(play);
    const playing = await waitFor(page, "in play", (s) => s.state === states.STATE_PLAYING);
    await waitFor(page, "the world going on", (s) => s.steps > playing.steps);
    assert.deepEqual(page.errors, []);
    await page.setOfflineMode(false);
    session.network.cut = false;
  });

  test("a new build replaces the kept files whole", async () => {
    const old = stamped().build;
    // What a rebuild changes: the page's script, the game's script and its
    // data; the worker is stamped by the build's own step.
    fs.appendFileSync(path.join(site, "page.js"), "\nwindow.testPageBuild = \"new\";\n");
    fs.appendFileSync(path.join(site, "zandrel.js"), "\nwindow.testGameBuild = \"new\";\n");
    fs.appendFileSync(path.join(site, "zandrel.data"), Buffer.from("a new build's data"));
    execFileSync("cmake", [`-DSITE=${site}`, `-DTEMPLATE=${path.join(WEB, WORKER)}`, "-P", path.join(WEB, "stampWorker.cmake")]);
    assert.notEqual(stamped().build, old, "the stamp did not change");

    // The browser's own tools watch the workers from a page that no worker controls.
    const watcher = await newPage();
    const cdp = await watcher.createCDPSession();
    const versions = new Map();
    cdp.on("ServiceWorker.workerVersionUpdated", ({ versions: updated }) => {
      for (const version of updated) versions.set(version.versionId, version.status);
    });
    await cdp.send("ServiceWorker.enable");

    // The open page, still the old build's, looks for a new one: the new
    // worker installs and waits while that page lives.
    await inPage(page, "navigator.serviceWorker.getRegistration().then((registration) => registration.update())");
    await waitInPage(page, "the new worker waiting",
      "navigator.serviceWorker.getRegistration().then((registration) => registration.waiting !== null)");
    assert.equal(await inPage(page, "typeof window.testGameBuild"), "undefined");
    const waiting = await until("the waiting version seen", () => [...versions].find(([, status]) => status === "installed"));
    assert.deepEqual(page.errors, []);
    await page.close();
    await until("the new worker active once no page uses the old one", () => versions.get(waiting[0]) === "activated");

    await visit(watcher);
    assert.equal(await inPage(watcher, "window.testPageBuild"), "new");
    assert.equal(await inPage(watcher, "window.testGameBuild"), "new");
    assertKeptWhole(await inPage(watcher, KEPT), "after the new build");
    assert.deepEqual(watcher.errors, []);
    await watcher.close();
  });
});
