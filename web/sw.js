// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// Keeps the page working offline: the page's files are answered from the cache of this build,
// and a file first fetched from the network (the licence, the source) is kept there too. Every
// file is taken only as this build has it, so that no page runs with another build's module.
'use strict';

// Filled in by scripts/web when it packs the page: this build's cache, the SHA-256 of every file
// of the build, and the files the page runs with, cached on install.
const cacheName = '@CACHE@';
const digests = {@DIGESTS@};
const shell = [@SHELL@];

// The build's file a URL of the page's folder stands for, the folder's index for the folder.
function fileOf(url) {
  const path = new URL(url, self.location).pathname.slice(new URL(self.registration.scope).pathname.length);
  return path === '' || path.endsWith('/') ? `${path}index.html` : path;
}

const precached = new Set(shell.map(fileOf));

const hex = (bytes) => Array.from(new Uint8Array(bytes), (byte) => byte.toString(16).padStart(2, '0')).join('');

// A server that sends no Cache-Control leaves the browser's HTTP cache free to answer with the
// previous build's copy long after a new build is served, so a copy whose digest is not this
// build's is fetched again past that cache. A server still halfway through a deploy fails it,
// and the previous build stays in use meanwhile.
async function fetchOfThisBuild(url) {
  const digest = digests[fileOf(url)];
  for (const cache of ['default', 'reload']) {
    const response = await fetch(url, { cache });
    const bytes = await response.clone().arrayBuffer();
    if (response.ok && hex(await crypto.subtle.digest('SHA-256', bytes)) === digest) {
      return response;
    }
  }
  throw new Error(`${url} is not the one of the build ${cacheName}`);
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => Promise.all(shell.map(async (url) => cache.put(url, await fetchOfThisBuild(url)))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== cacheName).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  // A server may answer the browser's own check for a new service worker by the file's time
  // alone: "not modified" for a rebuild dated like the build before. Each visit fetches this
  // script past the HTTP cache first, so that the check compares what the server holds now.
  if (request.mode === 'navigate') {
    event.waitUntil(fetch(self.location.href, { cache: 'reload' })
      .then(() => self.registration.update()).catch(() => {}));
  }
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin ||
      !Object.hasOwn(digests, fileOf(request.url))) {
    return;
  }
  event.respondWith(caches.open(cacheName).then(async (cache) => {
    const kept = await cache.match(request, { ignoreSearch: true });
    if (kept) {
      return kept;
    }
    try {
      const response = await fetchOfThisBuild(request.url);
      await cache.put(request, response.clone());
      return response;
    } catch (error) {
      // A file the page only links (the licence, the source), once a new build has replaced it,
      // is shown as the server has it rather than not at all; the page's own files come from
      // this build or not at all.
      if (precached.has(fileOf(request.url))) {
        throw error;
      }
      return fetch(request);
    }
  }));
});
