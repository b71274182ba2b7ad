// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// What a first and a repeat visit of the page cost a user on a slow link: every request's bytes
// as a plain static server sends them and as gzip -9 would, and the time from navigation until a
// user who types 24 and 500 and presses «Расчет» as soon as the fields are there sees the results,
// in headless Chromium at 1.6 Mbit/s, 150 ms and a CPU slowed 4 times.
// Usage: node bench/web_load.mjs PAGE_FOLDER RUNS (run by scripts/bench-web).
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { launch } from '../tests/web/browser.mjs';
import { serve } from '../web/serve.mjs';

const [folder, runsText = '5'] = process.argv.slice(2);
const runs = Number(runsText);
const link = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 };

let requests = [];
const server = await serve(folder, 0, (path) => requests.push(path));
const url = `http://127.0.0.1:${server.address().port}/`;
const chromium = await launch('chromium', 'ru-RU');

// The user, inside the page so that no round trip to the driver counts: as soon as the fields are
// there (and «Расчет» after them), 24 and 500 entered as a keyboard commits a word, then «Расчет»; then the moment the
// results show.
function user() {
  const times = {};
  window.moravelTimes = times;
  const act = () => {
    if (!document.getElementById('Command2')) {
      requestAnimationFrame(act);
      return;
    }
    times.fields = performance.now();
    for (const [name, text] of [['U_Nagr_Disp1', '24'], ['I_Nagr_Disp1', '500']]) {
      const field = document.getElementById(name);
      field.focus();
      field.select();
      document.execCommand('insertText', false, text);
    }
    document.getElementById('Command2').click();
    const shown = () => {
      // The results' fields may still be on their way when «Расчет» is.
      if (document.getElementById('P_Trans_Disp')?.value) {
        times.results = performance.now();
        times.ready = performance.getEntriesByName('moravel-ready')[0].startTime;
      } else {
        requestAnimationFrame(shown);
      }
    };
    shown();
  };
  act();
}

// One visit: the times from navigation until the fields are there, the module has started and
// the results show, in milliseconds.
async function visit(page) {
  await page.goto(url);
  const times = await page.waitForFunction(() => window.moravelTimes?.results && window.moravelTimes,
    { timeout: 60000 });
  return times.jsonValue();
}

async function slowPage(context) {
  const page = await context.newPage();
  await page.setViewport({ width: 900, height: 640 });
  await page.evaluateOnNewDocument(user);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', link);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  return page;
}

// Every file a path stands for, the folder's index for the folder.
const file = (path) => join(folder, path.endsWith('/') ? `${path}index.html` : path);

const first = [];
const repeat = [];
let bytes = null;
for (let run = 0; run < runs; ++run) {
  const context = await chromium.browser.createBrowserContext();
  const page = await slowPage(context);
  requests = [];
  first.push(await visit(page));
  // The service worker's own downloads belong to the first visit too.
  await page.waitForFunction(() => navigator.serviceWorker.controller ||
    navigator.serviceWorker.ready.then(() => true), { timeout: 60000 });
  await page.waitForFunction(async () => (await caches.keys()).length === 1, { timeout: 60000, polling: 200 });
  await new Promise((done) => setTimeout(done, 500));
  if (!bytes) {
    const bodies = requests.map((path) => readFileSync(file(path)));
    bytes = {
      requests: requests.length,
      plain: bodies.reduce((sum, body) => sum + body.length, 0),
      gzip: bodies.reduce((sum, body) => sum + gzipSync(body, { level: 9 }).length, 0),
      paths: requests,
    };
  }
  repeat.push(await visit(page));
  await context.close();
}
await chromium.close();
server.close();

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const seconds = (ms) => (ms / 1000).toFixed(2);
const figures = (visits) => ['fields', 'ready', 'results'].map((moment) => {
  const times = visits.map((times) => times[moment]);
  return `${moment} ${seconds(median(times))} s (worst ${seconds(Math.max(...times))})`;
}).join(', ');
console.log(`first visit: ${bytes.requests} requests, ${bytes.plain} bytes from a plain server, ` +
  `${bytes.gzip} bytes with gzip -9 (${bytes.paths.join(' ')})`);
console.log(`from navigation to the fields, the module started and the results of 24 V and 500 mA, at 1.6 Mbit/s, 150 ms, CPU 4× slower (median of ${runs}):`);
console.log(`  first visit from a plain server: ${figures(first)}`);
console.log(`  repeat visit: ${figures(repeat)}`);
