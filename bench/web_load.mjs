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

// Navigates, then types and presses «Расчет» as soon as the fields are there; the milliseconds
// from navigation until the results show.
async function visit(page) {
  const navigated = page.goto(url);
  await page.waitForSelector('#I_Nagr_Disp1');
  await page.type('#U_Nagr_Disp1', '24');
  await page.type('#I_Nagr_Disp1', '500');
  await page.click('#Command2');
  const shown = await page.waitForFunction(() => document.getElementById('P_Trans_Disp').value && performance.now(),
    { polling: 'raf', timeout: 60000 });
  await navigated;
  return shown.jsonValue();
}

async function slowPage(context) {
  const page = await context.newPage();
  await page.setViewport({ width: 900, height: 640 });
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
console.log(`first visit: ${bytes.requests} requests, ${bytes.plain} bytes from a plain server, ` +
  `${bytes.gzip} bytes with gzip -9 (${bytes.paths.join(' ')})`);
console.log(`results after typing 24 and 500 and «Расчет» at 1.6 Mbit/s, 150 ms, CPU 4× slower, ${runs} runs:`);
console.log(`  first visit from a plain server: median ${seconds(median(first))} s, worst ${seconds(Math.max(...first))} s`);
console.log(`  repeat visit: median ${seconds(median(repeat))} s, worst ${seconds(Math.max(...repeat))} s`);
