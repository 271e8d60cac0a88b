// Keeps the page for playing offline: every file of one build of the site,
// fetched into a cache of its own when this worker installs, and the page
// served from that cache alone, so a page never mixes two builds. The build's
// hash and its files are written in by web/stampWorker.cmake at build time: a
// new build is a new worker, which fetches the new files into a new cache,
// checks them against its hash, and deletes the old cache once no page uses it.
"use strict";

const BUILD = "@ZANDREL_BUILD@";
const FILES = [@ZANDREL_FILES@];
const PAGE = "index.html";  // what the folder's own address serves
const SCOPE = new URL(self.registration.scope);
const PREFIX = `zandrel ${SCOPE.pathname} `;  // a site's caches, apart from other sites of the same origin
const CACHE = PREFIX + BUILD;

const hex = (buffer) => Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, "0")).join("");
const sha256 = async (data) => hex(await crypto.subtle.digest("SHA-256", data));

// Every file of the site, fetched in the given cache mode.
function fetchAll(mode) {
  return Promise.all(FILES.map(async (name) => {
    const response = await fetch(name, { cache: mode });
    if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
    return response;
  }));
}

async function isThisBuild(responses) {
  let summary = "";
  for (const [i, name] of FILES.entries()) summary += `${name} ${await sha256(await responses[i].clone().arrayBuffer())}\n`;
  return await sha256(new TextEncoder().encode(summary)) === BUILD;
}

// Every file of this build, kept only when together they are this build.
// The page has just downloaded them, so the browser's own cache is asked
// first (no second download); files that do not hash to this build (an older
// copy kept by the browser) are fetched again as the server has them now. A
// server half-way through an upload fails the install, which the browser
// tries again later.
async function keepBuild() {
  let responses = await fetchAll("default");
  if (!(await isThisBuild(responses))) responses = await fetchAll("no-cache");
  if (!(await isThisBuild(responses))) throw new Error("the files served are not all of one build");
  const cache = await caches.open(CACHE);
  try {
    await Promise.all(FILES.map((name, i) => cache.put(name, responses[i])));
  } catch (error) {
    await caches.delete(CACHE);
    throw error;
  }
}

async function dropOldBuilds() {
  for (const name of await caches.keys()) {
    if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
  }
  await self.clients.claim();
}

// The name of the site's file a request asks for, or none.
function fileOf(request) {
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== SCOPE.origin || !url.pathname.startsWith(SCOPE.pathname)) return null;
  const name = url.pathname.slice(SCOPE.pathname.length) || PAGE;
  return FILES.includes(name) ? name : null;
}

async function answer(request, name) {
  const kept = await caches.open(CACHE).then((cache) => cache.match(name));
  return kept ?? fetch(request);  // only if the browser dropped the cache
}

self.addEventListener("install", (event) => event.waitUntil(keepBuild()));
self.addEventListener("activate", (event) => event.waitUntil(dropOldBuilds()));
self.addEventListener("fetch", (event) => {
  const name = fileOf(event.request);
  if (name) event.respondWith(answer(event.request, name));
});
