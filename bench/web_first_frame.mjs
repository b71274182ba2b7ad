// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// The page's first frame, from navigation to the window drawn, on first visits (a fresh browser
// context each: nothing cached) and on repeat visits (served by the service worker), from a
// local server; and the bytes a first visit transfers when the server gzips with -9.
// Run by scripts/bench-web: node bench/web_first_frame.mjs [RUNS]
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';

import { launch } from '../tests/web/browser.mjs';
import { serve } from '../web/serve.mjs';

const runs = Number(process.argv[2] ?? 7);
const folder = process.env.MORAVEL_WEB_PAGE;
let requested = [];
const server = await serve(folder, 0, (path) => requested.push(path));
const url = `http://127.0.0.1:${server.address().port}/`;
const chromium = await launch('ru-RU');

async function firstFrame(page) {
  await page.waitForFunction(() => performance.getEntriesByName('moravel-shown').length > 0, { timeout: 30000 });
  return page.evaluate(() => performance.getEntriesByName('moravel-shown')[0].startTime);
}

const first = [];
const repeat = [];
let firstVisitBytes = 0;
let firstVisitRequests = [];
for (let run = 0; run < runs; run += 1) {
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 900, height: 640 });
  requested = [];
  await page.goto(url);
  first.push(await firstFrame(page));
  // The service worker's own downloads belong to the first visit too.
  await page.waitForFunction(async () => {
    const names = await caches.keys();
    return names.length === 1 && Boolean(await (await caches.open(names[0])).match('moravel.wasm'));
  }, { timeout: 20000, polling: 100 });
  await new Promise((done) => setTimeout(done, 300));
  if (run === 0) {
    firstVisitRequests = [...requested].sort();
    // Every request counts, a file fetched twice twice.
    for (const path of requested) {
      const file = join(folder, path.endsWith('/') ? `${path}index.html` : path);
      // gzip itself: node's zlib packs the same bytes less tightly at the same level.
      firstVisitBytes += execFileSync('gzip', ['-9', '-c', file], { maxBuffer: 1 << 26 }).length;
    }
  }
  await page.goto('about:blank');
  await page.goto(url);
  repeat.push(await firstFrame(page));
  await context.close();
}
await chromium.close();
server.close();

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const line = (name, values) => console.log(`${name}: median ${median(values).toFixed(0)} ms, worst ${Math.max(...values).toFixed(0)} ms over ${values.length} loads`);
line('first visit, first frame', first);
line('repeat visit, first frame', repeat);
console.log(`first visit: ${firstVisitBytes} bytes with gzip -9 in ${firstVisitRequests.length} requests (${firstVisitRequests.join(' ')})`);
