// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// A returning visitor meets a new build on a plain static server that sends Last-Modified and no
// Cache-Control (python's http.server, as many hosts do), the files' times in the past so that the
// browsers keep them as heuristically fresh: within two reloads the page is the new build's, never
// one build's page with the other's module, and it works offline afterwards.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { createHash } from 'node:crypto';
import { once } from 'node:events';
import { mkdtempSync, readdirSync, readFileSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { browsers, desktopTexts, launch, ready, shownResults, texts } from './browser.mjs';

const day = 24 * 60 * 60;
const packedAt = Math.floor(Date.now() / 1000) - 30 * day;

// python's http.server on 127.0.0.1 serving `folder`, on a free port.
async function plainServer(folder) {
  const server = spawn(process.env.MORAVEL_PYTHON ?? '/usr/bin/python3',
    ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', folder, '0'],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  const exited = once(server, 'exit');
  const port = await new Promise((found, failed) => {
    const deadline = setTimeout(() => failed(new Error('http.server named no port within 10 s')), 10000);
    let said = '';
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const match = /port (\d+)/.exec(said);
      if (match) {
        clearTimeout(deadline);
        found(match[1]);
      }
    });
    server.on('exit', (code) => failed(new Error(`http.server ended with ${code}: ${said}`)));
  });
  server.stdout.resume();
  return {
    url: `http://127.0.0.1:${port}/`,
    stop: async () => {
      if (server.exitCode === null && server.signalCode === null) {
        server.kill();
        await exited;
      }
    },
  };
}

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// Build B, made from the packed build A by a small change of its page and its module's script
// that each shows in the page, and of the source it links; its service worker names another
// cache, and wherever it names a file's digest, the new file's.
function secondBuild(folder, cacheName, source) {
  const read = (name) => readFileSync(join(folder, name));
  const files = {
    'index.html': read('index.html').toString().replace('<meta charset="utf-8">', '<meta charset="utf-8">\n<meta name="build" content="B">'),
    'moravel.js': `${read('moravel.js')}\nglobalThis.moravelBuild = 'B';\n`,
    [source]: Buffer.concat([read(source), Buffer.from('B')]),
  };
  let worker = read('sw.js').toString().replaceAll(cacheName, `${cacheName}b`);
  for (const [name, bytes] of Object.entries(files)) {
    worker = worker.replaceAll(sha256(read(name)), sha256(bytes));
  }
  assert.notEqual(worker, read('sw.js').toString());
  return { ...files, 'sw.js': worker };
}

// Writes the files, each dated `time`.
function deploy(folder, files, time) {
  for (const [name, text] of Object.entries(files)) {
    writeFileSync(join(folder, name), text);
    utimesSync(join(folder, name), time, time);
  }
}

// The build of the page the browser shows, and of the module's script it runs.
const shownBuild = (page) => page.evaluate(() => ({
  page: document.querySelector('meta[name=build]')?.content ?? 'A',
  module: globalThis.moravelBuild ?? 'A',
}));

// Until the browser has checked for a new service worker, as each visit has it do, and whatever
// it found is in control.
async function settled(page) {
  await page.evaluate(() => navigator.serviceWorker.ready.then((registration) => registration.update()));
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return Boolean(navigator.serviceWorker.controller) && !registration.installing && !registration.waiting &&
      registration.active?.state === 'activated';
  }, { timeout: 20000, polling: 200 });
}

async function computes(page, build) {
  await page.click('#U_Nagr_Disp1', { count: 3 });
  await page.keyboard.type('24');
  await page.click('#I_Nagr_Disp1', { count: 3 });
  await page.keyboard.type('500');
  await page.click('#Command2');
  const desktop = desktopTexts([',', ','], ['U_Nagr_Disp1=24', 'I_Nagr_Disp1=500', 'Command2']);
  assert.deepEqual(await texts(page), shownResults.map((name) => desktop[name]), `build ${build}`);
}

// How the new build reaches the server: each step some of B's files and the time they carry.
const deploys = [
  { name: 'a later build, its files dated a day later', steps: [{ files: 'all', at: packedAt + day }] },
  // scripts/web pack dates every file by the commit: a rebuild of the same commit keeps the times.
  { name: 'a rebuild of the same commit, every file dated alike', steps: [{ files: 'all', at: packedAt }] },
  { name: 'a deploy caught halfway, the new service worker and page before the module\'s script',
    steps: [{ files: ['sw.js', 'index.html'], at: packedAt + day }, { files: 'the rest', at: packedAt + day }] },
];

for (const browserName of browsers) {
  describe(`${browserName}: a new build on a server that sends only Last-Modified`, () => {
    let browser;
    before(async () => { browser = await launch(browserName, 'ru-RU'); });
    after(() => browser.close());

    for (const { name, steps } of deploys) {
      test(`${name}: shown within two reloads, then offline`, async () => {
        const folder = mkdtempSync(join(tmpdir(), 'moravel-update-'));
        let server;
        let context;
        try {
          execFileSync('tar', ['-xzf', process.env.MORAVEL_WEB_TARBALL, '-C', folder]);
          for (const file of readdirSync(folder)) {
            utimesSync(join(folder, file), packedAt, packedAt);
          }
          server = await plainServer(folder);
          context = await browser.browser.createBrowserContext();
          const page = await context.newPage();
          await page.setViewport({ width: 900, height: 640 });
          await page.goto(server.url);
          await ready(page);
          await settled(page);
          const cacheNames = await page.evaluate(() => caches.keys());
          assert.equal(cacheNames.length, 1, `caches ${cacheNames}`);
          const source = await page.$eval('footer a:last-of-type', (link) => link.getAttribute('href'));
          const build = secondBuild(folder, cacheNames[0], source);

          // Before the last step the page is still one build's; after it, B's within two reloads.
          const deployed = [];
          for (const [i, step] of steps.entries()) {
            const names = step.files === 'all' ? Object.keys(build)
              : step.files === 'the rest' ? Object.keys(build).filter((file) => !deployed.includes(file)) : step.files;
            deploy(folder, Object.fromEntries(names.map((file) => [file, build[file]])), step.at);
            deployed.push(...names);
            const last = i === steps.length - 1;
            if (last) {
              // The page still open links the source, which the server now holds as B's.
              const status = await page.evaluate((file) => fetch(file)
                .then((response) => response.status, (error) => String(error)), source);
              assert.equal(status, 200, `${source} from the page still open`);
            }
            let shown;
            for (let reload = 1; reload <= 2; ++reload) {
              await page.reload();
              await ready(page);
              shown = await shownBuild(page);
              assert.equal(shown.module, shown.page, `reload ${reload} after step ${i + 1}: page and module of two builds`);
              if (last && shown.page === 'B') {
                break;
              }
              await settled(page);
            }
            if (last) {
              assert.equal(shown.page, 'B', 'build A still shown after two reloads');
            }
            await computes(page, shown.page);
          }

          // The previous build's cache is gone with its service worker.
          assert.equal((await page.evaluate(() => caches.keys())).length, 1, 'caches of two builds kept');
          await server.stop();
          await page.reload();
          await ready(page);
          assert.deepEqual(await shownBuild(page), { page: 'B', module: 'B' }, 'offline');
          await computes(page, 'B offline');
        } finally {
          await context?.close();
          await server?.stop();
          rmSync(folder, { recursive: true, force: true });
        }
      });
    }
  });
}
