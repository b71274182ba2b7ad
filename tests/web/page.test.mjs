// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// The packed page in headless Chromium, under a comma language and a point language.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launch, openProgram, servedPage, clientHeight, clientWidth } from './browser.mjs';
import { decodePng } from './png.mjs';

// The seven shown results of the desktop's form tests for the same inputs, written with the point.
const cases = [
  { name: '48.5 V 300 mA at 230 V', volts: '48.5', milliamps: '300', mains: '230',
    shown: ['27.3', '1694', '393', '0.22', '0.42', '6.8', '13.6'] },
  { name: '24 V 500 mA', volts: '24', milliamps: '500',
    shown: ['27.0', '1628', '234', '0.22', '0.55', '6.8', '13.5'] },
  { name: 'window area tie 9.75', volts: '130', milliamps: '100',
    shown: ['19.5', '1916', '996', '0.19', '0.24', '5.7', '9.8'] },
];

const languages = [
  { language: 'ru-RU', separator: ',' },
  { language: 'en-US', separator: '.' },
];

let site;
before(async () => { site = await servedPage(); });
after(() => site.remove());

for (const { language, separator } of languages) {
  describe(`under ${language}`, () => {
    let chromium;
    before(async () => { chromium = await launch(language); });
    after(() => chromium.close());

    const withSeparator = (texts) => texts.map((text) => text.replace('.', separator));

    test('the page names the program in Russian and offers its licences and source', async () => {
      const { page, close } = await openProgram(chromium.browser, site.url);
      const facts = await page.evaluate(() => ({
        lang: document.documentElement.lang,
        title: document.title,
        icon: document.querySelector('link[rel=icon]').href,
        links: [...document.querySelectorAll('footer a')].map((link) => link.getAttribute('href')),
      }));
      assert.equal(facts.lang, 'ru');
      assert.equal(facts.title, 'Moravel!...');
      assert.ok(facts.icon.endsWith('/icon.png'));
      assert.deepEqual(facts.links, ['LICENSE.txt', 'moravel-1.10-source.tar.gz', 'Qt-LGPL-3.0-only.txt']);
      for (const link of facts.links) {
        const response = await page.evaluate((file) => fetch(file).then((r) => [r.status, r.headers.get('Content-Length')]), link);
        assert.equal(response[0], 200, link);
        assert.ok(Number(response[1]) > 1000, link);
      }
      await close();
    });

    test('the window stands in the middle of the page at its fixed size', async () => {
      const { page, program, close } = await openProgram(chromium.browser, site.url);
      const { canvas, main } = await page.evaluate(() => ({
        canvas: document.getElementById('moravel').getBoundingClientRect().toJSON(),
        main: document.querySelector('main').getBoundingClientRect().toJSON(),
      }));
      const origin = await program.origin();
      // The frame: a border around the client area and the caption bar above it.
      assert.ok(canvas.width > clientWidth && canvas.width < clientWidth + 20, `width ${canvas.width}`);
      assert.ok(canvas.height > clientHeight + 10 && canvas.height < clientHeight + 60, `height ${canvas.height}`);
      assert.ok(origin.y - canvas.y > origin.x - canvas.x, 'no caption bar above the client area');
      assert.ok(Math.abs(canvas.x + canvas.width / 2 - (main.x + main.width / 2)) <= 1);
      assert.ok(Math.abs(canvas.y + canvas.height / 2 - (main.y + main.height / 2)) <= 1);
      await close();
    });

    test('the keyboard starts in the load voltage and Tab walks the desktop order', async () => {
      const { program, close } = await openProgram(chromium.browser, site.url);
      const [first, second] = cases;
      // The start text is selected: typing replaces it.
      await program.type(first.volts.replace('.', separator));
      await program.press('Tab');
      await program.type(first.milliamps);
      await program.press('Tab'); // «Расчет»
      await program.press('Tab'); // «Выход»
      await program.press('Tab'); // the mains voltage, last
      await program.type(first.mains);
      await program.press('Tab', { shift: true });
      await program.press('Tab', { shift: true });
      await program.press('Space');
      assert.deepEqual(await program.results(), withSeparator(first.shown));

      await program.click('U_i_Disp');
      await program.control('KeyA');
      await program.type('220');
      await program.press('Tab'); // round to the load voltage
      await program.type(second.volts);
      await program.press('Tab');
      await program.type(second.milliamps);
      await program.press('Tab');
      await program.press('Space');
      assert.deepEqual(await program.results(), withSeparator(second.shown));
      await close();
    });

    for (const { name, volts, milliamps, mains, shown } of cases) {
      test(`the results as on the desktop: ${name}`, async () => {
        const { program, close } = await openProgram(chromium.browser, site.url);
        if (mains) {
          await program.click('U_i_Disp');
          await program.control('KeyA');
          await program.type(mains);
        }
        // Both separators are read under a comma language, the point alone under a point one.
        for (const typed of new Set([volts.replace('.', separator), volts])) {
          await program.click('U_Nagr_Disp1');
          await program.control('KeyA');
          await program.type(typed);
          await program.click('I_Nagr_Disp1');
          await program.control('KeyA');
          await program.type(milliamps);
          await program.click('Command2');
          assert.deepEqual(await program.results(), withSeparator(shown), `typed ${typed}`);
        }
        // Refused loads empty the results.
        await program.click('U_Nagr_Disp1');
        await program.control('KeyA');
        await program.type('131');
        await program.click('Command2');
        assert.deepEqual(await program.results(), shown.map(() => ''));
        await close();
      });
    }

    for (const withoutClipboardApi of [false, true]) {
      const how = withoutClipboardApi ? 'through the copy and paste events alone' : 'through the clipboard API';
      test(`a number pasted from the clipboard and a result copied to it, ${how}`, async () => {
        const { page, program, close } = await openProgram(chromium.browser, site.url, { withoutClipboardApi });
        assert.equal(await page.evaluate(() => navigator.clipboard === undefined), withoutClipboardApi);
        await program.setClipboard('24');
        await program.click('U_Nagr_Disp1');
        await program.control('KeyA');
        await program.control('KeyV', 'Paste');
        await program.click('I_Nagr_Disp1');
        await program.control('KeyA');
        await program.type('500');
        await program.click('Command2');
        assert.equal(await program.read('W_i_Disp'), '1628');
        // Ctrl+C with nothing selected leaves the clipboard as it was.
        await program.click('P_Trans_Disp');
        assert.equal(await program.copied(), null);
        await close();
      });
    }

    for (const [how, end] of [
      ['«Выход»', (program) => program.click('Command1')],
      // Qt draws the close box at the right end of the caption bar.
      ['the close box', async (program) => {
        const canvas = await program.page.$eval('#moravel', (element) => element.getBoundingClientRect().toJSON());
        await program.page.mouse.click(canvas.x + canvas.width - 14, canvas.y + 13);
      }],
    ]) {
      test(`${how} ends the program, and the page starts it again`, async () => {
        const { page, program, close } = await openProgram(chromium.browser, site.url);
        await end(program);
        await page.waitForFunction(() => document.getElementById('moravel').hidden, { timeout: 5000 });
        const message = await page.$eval('#message', (element) => element.textContent);
        assert.match(message, /завершена/);
        await page.click('#restart');
        await program.shown();
        await program.calculateFromStart('24', '500');
        assert.equal(await program.read('P_Trans_Disp'), '27.0'.replace('.', separator));
        await close();
      });
    }
  });
}

describe('offline and at a device-pixel ratio of 2', () => {
  let chromium;
  before(async () => { chromium = await launch('ru-RU'); });
  after(() => chromium.close());

  test('the picture is drawn at twice the pixels, block for block, and the window works', async () => {
    const { page, program, close } = await openProgram(chromium.browser, site.url, { scale: 2 });
    const size = await page.$eval('#moravel', (canvas) => [canvas.width, canvas.clientWidth]);
    assert.equal(size[0], 2 * size[1]);
    const origin = await program.origin();
    // The core picture: 210 × 160 pixels inside its 2-pixel border, in Frame2 at (120, 360) twips.
    const clip = { x: origin.x + (90 + 120) / 15 + 2, y: origin.y + (1920 + 360) / 15 + 2, width: 210, height: 160 };
    const image = decodePng(await page.screenshot({ clip }));
    assert.equal(image.width, 420);
    const levels = new Set();
    let blurred = 0;
    for (let y = 0; y < image.height; y += 2) {
      for (let x = 0; x < image.width; x += 2) {
        const at = (dx, dy) => image.pixel(x + dx, y + dy).join();
        levels.add(at(0, 0));
        if (at(1, 0) !== at(0, 0) || at(0, 1) !== at(0, 0) || at(1, 1) !== at(0, 0)) {
          blurred += 1;
        }
      }
    }
    assert.ok(levels.size >= 16, `${levels.size} grey levels`);
    assert.equal(blurred, 0);
    // Clicks and keys land where they do at a ratio of 1.
    await program.calculateFromStart('24', '500');
    assert.equal(await program.read('S_Wind_Disp'), '13,5');
    await close();
  });

  test('a browser without WebAssembly, or a failed download, gets a Russian message', async () => {
    for (const [spoil, expected] of [
      [(page) => page.evaluateOnNewDocument(() => { delete window.WebAssembly; }), /не поддерживает WebAssembly/],
      [async (page) => {
        await page.setRequestInterception(true);
        page.on('request', (request) => (request.url().endsWith('/moravel.wasm') ? request.abort() : request.continue()));
      }, /Не удалось загрузить Moravel/],
    ]) {
      const context = await chromium.browser.createBrowserContext();
      const page = await context.newPage();
      await spoil(page);
      await page.goto(site.url);
      await page.waitForFunction((pattern) => new RegExp(pattern).test(document.getElementById('message').textContent),
        { timeout: 10000 }, expected.source);
      assert.equal(await page.$eval('#status', (element) => element.hidden), false);
      await context.close();
    }
  });

  test('a reload with the network gone shows the working program', async () => {
    const own = await servedPage();
    const { page, program, close } = await openProgram(chromium.browser, own.url);
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && Boolean(await (await caches.open(names[0])).match('moravel.wasm'));
    }, { timeout: 20000, polling: 200 });
    await own.offline();
    await page.reload();
    await program.shown();
    await program.calculateFromStart('24', '500');
    assert.equal(await program.read('W_ii_Disp1'), '234');
    await close();
    own.remove();
  });
});

test('the web app manifest makes it installable', async () => {
  const response = await fetch(new URL('manifest.webmanifest', site.url));
  const manifest = JSON.parse(await response.text());
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.short_name, 'Moravel');
  for (const size of [192, 512]) {
    const icon = manifest.icons.find((entry) => entry.sizes === `${size}x${size}`);
    const image = decodePng(Buffer.from(await (await fetch(new URL(icon.src, site.url))).arrayBuffer()));
    assert.equal(image.width, size);
    assert.equal(image.height, size);
    // The program's icon, each pixel a square block: the navy frame, the yellow ground, the core.
    const block = size / 32;
    assert.deepEqual(image.pixel(0, size - 1), [0, 0, 0x80, 255]);
    assert.deepEqual(image.pixel(16 * block, 16 * block), [0xff, 0xff, 0, 255]);
    assert.deepEqual(image.pixel(20 * block - 1, 16 * block), [0, 0x80, 0, 255]);
  }
});
