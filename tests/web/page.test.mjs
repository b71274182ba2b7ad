// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// The packed page in headless Chromium and Firefox ESR and in WebKit, each under a comma language
// and a point language: by keyboard on a desktop, by touch and a phone keyboard's text on two
// phones, through the accessibility tree, offline and after «Выход». Every result is compared
// with the desktop form's text for the same input, computed by the form's own code.
import assert from 'node:assert/strict';
import { after, before, describe } from 'node:test';

import { browsers, desktopTexts, engines, launch, openPage, pageTest as test, ready, servedPage, shownResults, table, texts }
  from './browser.mjs';

const record = (name) => table.find((entry) => entry.name === name);

const languages = [
  { language: 'ru-RU', separators: [',', ','] },
  { language: 'en-US', separators: ['.', '.'] },
];

const phones = [
  { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true },
];

// Loads as a user types them, each with the separator of its own: the comma, the point, another
// script's digits; the last two are refused and empty the results.
const cases = [
  { volts: '48,5', milliamps: '300', mains: '230' },
  { volts: '48.5', milliamps: '300', mains: '230' },
  { volts: '24', milliamps: '500' },
  { volts: '130', milliamps: '100' },
  { volts: '٢٤', milliamps: '٥٠٠' },
  { volts: '3', milliamps: '1000' },
  { volts: '131', milliamps: '500' },
  { volts: '24', milliamps: '99' },
];
const actions = ({ volts, milliamps, mains }) => [...(mains ? [`U_i_Disp=${mains}`] : []),
  `U_Nagr_Disp1=${volts}`, `I_Nagr_Disp1=${milliamps}`, 'Command2'];
const expectedResults = (separators, actionList) => {
  const desktop = desktopTexts(separators, actionList);
  return shownResults.map((name) => desktop[name]);
};

const focused = (page) => page.evaluate(() => document.activeElement?.id ?? '');

// From the load voltage, where the focus starts, the two loads as a user types them.
async function typeLoads(page, volts, milliamps) {
  await page.keyboard.type(volts);
  await page.keyboard.press('Tab');
  await page.keyboard.type(milliamps);
}

// A triple click selects the field's whole text, which the typing replaces.
async function selectAllAndType(page, name, text) {
  await page.click(`#${name}`, { count: 3 });
  await page.keyboard.type(text);
}

async function centre(page, name) {
  const box = await (await page.$(`#${name}`)).boundingBox();
  return [box.x + box.width / 2, box.y + box.height / 2];
}

// A tap into the field, then its text deleted as a phone user does: the caret stands at its end.
async function tapAndClear(page, name) {
  const [x, y] = await centre(page, name);
  await page.touchscreen.tap(x, y);
  const length = await page.$eval(`#${name}`, (field) => field.value.length);
  for (let i = 0; i < length; ++i) {
    await page.keyboard.press('Backspace');
  }
}

// The ways a phone keyboard hands a word to the focused field.
const arrivals = {
  // The word committed at once: an insertText of it whole (Chromium's protocol; in Firefox, which
  // has none over WebDriver BiDi, the editing command that fires the same input event).
  async insertText(page, browserName, text) {
    if (browserName === 'chromium') {
      await page.keyboard.sendCharacter(text);
    } else {
      await page.evaluate((word) => document.execCommand('insertText', false, word), text);
    }
  },
  // A composition growing character by character, then committed (Chromium's IME protocol; in
  // Firefox the composition's own events in the order it fires them).
  async composition(page, browserName, text) {
    if (browserName === 'chromium') {
      const cdp = await page.createCDPSession();
      for (let i = 1; i <= text.length; ++i) {
        await cdp.send('Input.imeSetComposition', { text: text.slice(0, i), selectionStart: i, selectionEnd: i });
      }
      await cdp.send('Input.insertText', { text });
      await cdp.detach();
      return;
    }
    await page.evaluate((word) => {
      const field = document.activeElement;
      const start = field.selectionStart;
      field.dispatchEvent(new CompositionEvent('compositionstart', { data: '', bubbles: true }));
      for (let i = 1; i <= word.length; ++i) {
        field.setRangeText(word.slice(0, i), start, start + i - 1, 'end');
        field.dispatchEvent(new InputEvent('input',
          { inputType: 'insertCompositionText', data: word.slice(0, i), isComposing: true, bubbles: true }));
      }
      field.dispatchEvent(new CompositionEvent('compositionend', { data: word, bubbles: true }));
    }, text);
  },
  // Key by key.
  async keys(page, browserName, text) {
    await page.keyboard.type(text);
  },
};

let site;
before(async () => { site = await servedPage(); });
after(() => site?.remove());

for (const browserName of engines) {
  // WebKit is driven by plain WebDriver: the cases of touch, of the accessibility tree and of
  // requests held or refused need Chromium's or Firefox's own protocol, and run in those two.
  const byProtocol = browsers.includes(browserName) ? test : () => {};

  for (const { language, separators } of languages) {
    describe(`${browserName} under ${language}`, () => {
      let browser;
      before(async () => { browser = await launch(browserName, language); });
      after(() => browser?.close());

      test('the page names the program in Russian and links its licence and its source', async () => {
        const { page, close } = await openPage(browser.browser, site.url);
        const facts = await page.evaluate(() => ({
          lang: document.documentElement.lang,
          title: document.title,
          icon: document.querySelector('link[rel=icon]').href,
          links: [...document.querySelectorAll('footer a')].map((link) => link.getAttribute('href')),
          inputs: [...document.querySelectorAll('input:not([readonly])')].map((input) => [input.lang, input.inputMode]),
        }));
        assert.equal(facts.lang, 'ru');
        assert.equal(facts.title, 'Moravel!...');
        assert.ok(facts.icon.endsWith('/icon.png'));
        assert.deepEqual(facts.links, ['LICENSE.txt', 'moravel-1.10-source.tar.gz']);
        assert.deepEqual(facts.inputs, [['ru', 'decimal'], ['ru', 'decimal'], ['ru', 'decimal']]);
        for (const link of facts.links) {
          const [status, length] = await page.evaluate((file) => fetch(file)
            .then((response) => [response.status, Number(response.headers.get('Content-Length'))]), link);
          assert.equal(status, 200, link);
          assert.ok(length > 1000, link);
        }
        await close();
      });

      test('the markup carries the table: captions, limits, hidden fields', async () => {
        const { page, close } = await openPage(browser.browser, site.url);
        const shown = await page.evaluate(() => [...document.querySelectorAll('.form input, .form textarea')]
          .map((field) => ({
            name: field.id,
            caption: field.labels[0]?.textContent ?? '',
            limit: Number(field.dataset.limit ?? 0),
            hidden: field.closest('[hidden]') !== null,
            readOnly: field.readOnly,
          })));
        for (const field of shown) {
          const entry = record(field.name);
          const label = table.find((other) => other.buddy === field.name);
          assert.equal(field.caption, label?.caption ?? '', field.name);
          assert.equal(field.limit, entry.maxLength, field.name);
          assert.equal(field.hidden, !entry.shown, field.name);
          assert.equal(field.readOnly, entry.readOnly, field.name);
        }
        assert.deepEqual(shown.map((field) => field.name).sort(),
          table.filter((entry) => entry.kind === 'TextField').map((entry) => entry.name).sort());
        await close();
      });

      test('by keyboard: the start field selected, Tab, typing, Space and Enter on the buttons', async () => {
        const { page, close } = await openPage(browser.browser, site.url);
        const [first, second] = cases;
        assert.deepEqual(await texts(page, ['U_Nagr_Disp1', 'I_Nagr_Disp1', 'U_i_Disp']), ['1', '100', '220']);
        // The start text is selected: typing replaces it.
        await page.keyboard.type(first.volts);
        await page.keyboard.press('Tab');
        await page.keyboard.type(first.milliamps);
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.press('Tab'); // the mains voltage, last in the tab order, its text selected on the way in
        await page.keyboard.up('Shift');
        await page.keyboard.type(first.mains);
        // Enter in a field presses nothing, as on the desktop.
        await page.keyboard.press('Enter');
        assert.deepEqual(await texts(page), shownResults.map(() => ''));
        for (let i = 0; i < 3; ++i) {
          await page.keyboard.press('Tab'); // the two loads, then «Расчет»
        }
        assert.equal(await focused(page), 'Command2');
        await page.keyboard.press(' ');
        assert.deepEqual(await texts(page), expectedResults(separators, actions(first)));

        await selectAllAndType(page, 'U_Nagr_Disp1', second.volts);
        await page.keyboard.press('Tab');
        await page.keyboard.type(second.milliamps);
        await page.keyboard.press('Tab');
        await page.keyboard.press('Enter');
        assert.deepEqual(await texts(page), expectedResults(separators, [...actions(first), ...actions(second)]));
        await close();
      });

      test('typed loads give the desktop\'s results, refused ones empty them', async () => {
        const { page, close } = await openPage(browser.browser, site.url);
        const done = [];
        for (const load of cases) {
          if (load.mains) {
            await selectAllAndType(page, 'U_i_Disp', load.mains);
          }
          await selectAllAndType(page, 'U_Nagr_Disp1', load.volts);
          await selectAllAndType(page, 'I_Nagr_Disp1', load.milliamps);
          await page.click('#Command2');
          done.push(...actions(load));
          assert.deepEqual(await texts(page), expectedResults(separators, done), JSON.stringify(load));
        }
        await close();
      });

      byProtocol('the accessibility tree names every field, result and button, and a live region tells the results', async () => {
        const { page, close } = await openPage(browser.browser, site.url);
        const named = async (name, role) => {
          const element = await page.$(`::-p-aria([name="${name}"][role="${role}"])`);
          return element && element.evaluate((node) => node.id);
        };
        for (const entry of table) {
          if (entry.kind === 'Label' && entry.buddy) {
            assert.equal(await named(entry.caption, 'textbox'), entry.shown ? entry.buddy : null, entry.caption);
          }
          if (entry.kind === 'Button') {
            assert.equal(await named(entry.caption, 'button'), entry.name);
          }
          if (entry.kind === 'TextField' && entry.accessibleName) {
            assert.equal(await named(entry.accessibleName, 'textbox'), entry.name);
          }
        }
        await typeLoads(page, '24', '500');
        await page.click('#Command2');
        const status = await page.$('::-p-aria([role="status"])');
        const told = await status.evaluate((node) => node.textContent);
        const results = await texts(page);
        for (const [i, name] of shownResults.entries()) {
          const caption = table.find((entry) => entry.buddy === name).caption;
          assert.ok(told.includes(`${caption}: ${results[i]}`), `${told} lacks ${caption}`);
        }
        await close();
      });

      test('the desktop\'s form in the middle of a wide window, each control at its place', async () => {
        const { page, close } = await openPage(browser.browser, site.url, { width: 1000, height: 700 });
        const boxes = await page.evaluate((names) => {
          const origin = document.querySelector('.form').getBoundingClientRect();
          const box = (element) => {
            const rect = element.getBoundingClientRect();
            return [rect.x - origin.x, rect.y - origin.y, rect.width, rect.height].map(Math.round);
          };
          return {
            form: [origin.x, origin.y, origin.width, origin.height],
            viewport: [document.documentElement.clientWidth, innerHeight],
            controls: Object.fromEntries(names.map((name) => [name, box(document.getElementById(name))])),
          };
        }, table.filter((entry) => entry.shown).map((entry) => entry.name));
        const [x, y, width, height] = boxes.form;
        assert.deepEqual([width, height], [568, 411]);
        assert.ok(Math.abs(x + width / 2 - boxes.viewport[0] / 2) <= 1, `form at x ${x}`);
        assert.ok(y > 0 && y + height < boxes.viewport[1], `form at y ${y}`);
        const pixels = (twips) => Math.floor((twips + 7) / 15);
        for (const [name, box] of Object.entries(boxes.controls)) {
          const entry = record(name);
          const parent = record(entry.parent) ?? { left: 0, top: 0 };
          const place = [pixels(parent.left) + pixels(entry.left), pixels(parent.top) + pixels(entry.top),
            pixels(entry.width), pixels(entry.height)];
          assert.deepEqual(box, place, name);
        }
        await close();
      });

      for (const viewport of phones) {
        byProtocol(`by touch on a ${viewport.width} × ${viewport.height} phone, text as its keyboard sends it`, async () => {
          const { page, close } = await openPage(browser.browser, site.url, viewport);
          const done = [];
          for (const [way, send] of Object.entries(arrivals)) {
            for (const load of [{ volts: '24', milliamps: '500' }, { volts: `48${separators[0]}5`, milliamps: '300' }]) {
              await tapAndClear(page, 'U_Nagr_Disp1');
              await send(page, browserName, load.volts);
              await tapAndClear(page, 'I_Nagr_Disp1');
              await send(page, browserName, load.milliamps);
              const [x, y] = await centre(page, 'Command2');
              await page.touchscreen.tap(x, y);
              done.push(...actions(load));
              assert.deepEqual(await texts(page), expectedResults(separators, done), `${way}: ${JSON.stringify(load)}`);
            }
            // Past the limit, however it comes: four code points kept, a pair never cut (a digit
            // beyond the BMP comes whole from a keyboard, never as two keys).
            const long = way === 'keys' ? [['12345', '1234']] : [['12345', '1234'], ['𝟏𝟐𝟑𝟒𝟓', '𝟏𝟐𝟑𝟒']];
            for (const [word, kept] of long) {
              await tapAndClear(page, 'U_Nagr_Disp1');
              await send(page, browserName, word);
              assert.equal((await texts(page, ['U_Nagr_Disp1']))[0], kept, `${way}: ${word}`);
              done.push(`U_Nagr_Disp1=${kept}`);
            }
          }
          await close();
        });
      }

      byProtocol('on phones and narrow windows: one column, no sideways scroll, readable text, large targets', async () => {
        for (const viewport of [...phones, { width: 320, height: 568, isMobile: true, hasTouch: true },
          { width: 640, height: 360, isMobile: true, hasTouch: true }, { width: 915, height: 412, isMobile: true, hasTouch: true }]) {
          const { page, close } = await openPage(browser.browser, site.url, viewport);
          const facts = await page.evaluate(() => {
            const small = [];
            for (const element of document.querySelectorAll('body *')) {
              const hasText = [...element.childNodes].some((node) => node.nodeType === Node.TEXT_NODE && node.textContent.trim());
              if ((hasText || element.matches('input, textarea')) && element.getClientRects().length &&
                  parseFloat(getComputedStyle(element).fontSize) < 12) {
                small.push(element.id || element.tagName);
              }
            }
            const targets = [...document.querySelectorAll('.form input:not([hidden]), .form button')]
              .map((element) => [element.id, element.getBoundingClientRect()])
              .filter(([, rect]) => rect.width < 44 || rect.height < 44).map(([id]) => id);
            return {
              sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
              small,
              targets,
            };
          });
          const size = `${viewport.width} × ${viewport.height}`;
          assert.equal(facts.sideways, 0, `${size} scrolls sideways`);
          assert.deepEqual(facts.small, [], `${size}: text under 12 px`);
          assert.deepEqual(facts.targets, [], `${size}: targets under 44 × 44 px`);
          await close();
        }
      });

      test('the load fields keep four characters however text comes, a pair never cut; the mains field has no limit', async () => {
        const { page, close } = await openPage(browser.browser, site.url);
        const word = (text) => page.evaluate((inserted) => document.execCommand('insertText', false, inserted), text);
        const limited = [
          ['U_Nagr_Disp1', 'keys', '12345', '1234'],
          ['I_Nagr_Disp1', 'keys', '123456', '1234'],
          ['U_Nagr_Disp1', 'a word', '12345', '1234'],
          ['I_Nagr_Disp1', 'a word', '𝟏𝟐𝟑𝟒𝟓', '𝟏𝟐𝟑𝟒'],
          ['U_Nagr_Disp1', 'a word', '1𝟐3𝟒5', '1𝟐3𝟒'],
          ['U_i_Disp', 'keys', '1234567', '1234567'],
        ];
        for (const [name, way, text, kept] of limited) {
          await page.click(`#${name}`, { count: 3 });
          await (way === 'keys' ? page.keyboard.type(text) : word(text));
          assert.equal((await texts(page, [name]))[0], kept, `${name}: ${text} as ${way}`);
        }
        // A full field takes no more at its start; what it holds stays.
        await page.click('#I_Nagr_Disp1');
        await page.keyboard.press('Home');
        await page.keyboard.type('9');
        await word('8');
        assert.equal((await texts(page, ['I_Nagr_Disp1']))[0], '𝟏𝟐𝟑𝟒');
        await close();
      });

      test('«Выход» ends the program, and «Запустить снова» starts it anew', async () => {
        const { page, close } = await openPage(browser.browser, site.url);
        await page.keyboard.type('24');
        await page.click('#Command2');
        await page.click('#Command1');
        await page.waitForFunction(() => document.querySelector('.form').hidden);
        const message = await page.$eval('#message', (element) => element.textContent);
        assert.match(message, /Программа Moravel завершена/);
        assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Запустить снова');
        await page.keyboard.press('Enter');
        await ready(page);
        assert.deepEqual(await texts(page, ['U_Nagr_Disp1', 'I_Nagr_Disp1', 'U_i_Disp', ...shownResults]),
          ['1', '100', '220', ...shownResults.map(() => '')]);
        assert.equal(await focused(page), 'U_Nagr_Disp1');
        await typeLoads(page, '24', '500');
        await page.click('#Command2');
        assert.deepEqual(await texts(page), expectedResults(separators, actions({ volts: '24', milliamps: '500' })));
        await close();
      });
    });
  }

  describe(`${browserName}: offline, without WebGL, without WebAssembly`, () => {
    test('a reload with the network gone shows the working page', async (t) => {
      const browser = await launch(browserName, 'ru-RU');
      t.after(browser.close);
      const own = await servedPage();
      t.after(own.remove);
      const { page, close } = await openPage(browser.browser, own.url);
      await page.waitForFunction(async () => {
        const names = await caches.keys();
        return names.length === 1 && Boolean(await (await caches.open(names[0])).match('moravel.wasm')) &&
          Boolean(navigator.serviceWorker.controller);
      }, { timeout: 20000, polling: 200 });
      await own.offline();
      await page.reload();
      await ready(page);
      await typeLoads(page, '24', '500');
      await page.click('#Command2');
      assert.deepEqual(await texts(page), expectedResults([',', ','], actions({ volts: '24', milliamps: '500' })));
      await close();
    });

    byProtocol('what a user does before the module has come is done once it has', async (t) => {
      const browser = await launch(browserName, 'ru-RU');
      t.after(browser.close);
      const context = await browser.browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 900, height: 640 });
      await page.setRequestInterception(true);
      const held = [];
      page.on('request', (request) => (request.url().endsWith('/moravel.wasm') ? held.push(request) : request.continue()));
      await page.goto(site.url);
      await page.waitForFunction(() => document.querySelector('.form')?.dataset.state === 'loading');
      await selectAllAndType(page, 'U_Nagr_Disp1', '48,5');
      await selectAllAndType(page, 'I_Nagr_Disp1', '300');
      await page.click('#Command2');
      assert.deepEqual(await texts(page), shownResults.map(() => ''));
      for (const request of held) {
        await request.continue();
      }
      await ready(page);
      await page.waitForFunction(() => document.getElementById('P_Trans_Disp').value);
      assert.deepEqual(await texts(page), expectedResults([',', ','], actions({ volts: '48,5', milliamps: '300' })));
      await context.close();
    });

    byProtocol('without WebGL the page works', async (t) => {
      const browser = await launch(browserName, 'ru-RU', { withoutWebGl: true });
      t.after(browser.close);
      const { page, close } = await openPage(browser.browser, site.url);
      assert.equal(await page.evaluate(() => Boolean(document.createElement('canvas').getContext('webgl'))), false);
      await typeLoads(page, '130', '100');
      await page.click('#Command2');
      assert.deepEqual(await texts(page), expectedResults([',', ','], actions({ volts: '130', milliamps: '100' })));
      await close();
    });

    byProtocol('a browser without WebAssembly, or a failed download, gets a Russian message', async (t) => {
      const browser = await launch(browserName, 'ru-RU');
      t.after(browser.close);
      for (const [spoil, expected] of [
        [(page) => page.evaluateOnNewDocument(() => { delete window.WebAssembly; }), /не поддерживает WebAssembly/],
        [async (page) => {
          await page.setRequestInterception(true);
          page.on('request', (request) => (request.url().endsWith('/moravel.wasm') ? request.abort() : request.continue()));
        }, /Не удалось загрузить Moravel/],
      ]) {
        const context = await browser.browser.createBrowserContext();
        const page = await context.newPage();
        await spoil(page);
        await page.goto(site.url);
        await page.waitForFunction((pattern) => new RegExp(pattern).test(document.getElementById('message').textContent),
          { timeout: 10000 }, expected.source);
        assert.equal(await page.$eval('.form', (form) => form.hidden), true);
        await context.close();
      }
    });
  });
}

test('without JavaScript a Russian message says it is needed', async (t) => {
  const browser = await launch('chromium', 'ru-RU');
  t.after(browser.close);
  const context = await browser.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setJavaScriptEnabled(false);
  await page.goto(site.url);
  assert.match(await page.$eval('noscript', (element) => element.textContent), /нужен JavaScript/);
  assert.equal(await page.$eval('noscript', (element) => element.getClientRects().length > 0), true);
  await context.close();
});

test('the web app manifest makes it installable', async () => {
  const { decodePng } = await import('./png.mjs');
  const manifest = await (await fetch(new URL('manifest.webmanifest', site.url))).json();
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
