// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// The packed page's form against the desktop's, in headless Chromium and Firefox ESR: each
// caption before its field, what the live region reads out, a full field's caret, the one column
// in the order of the desktop's places, the fields' colours in a light and a dark scheme, and
// languages that write other digits than 0-9.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  browsers, desktopTexts, launch, openPage, servedPage, shownResults, table, texts,
} from './browser.mjs';


const desktop = { width: 1000, height: 700 };
const phone = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The fields and buttons as one column reads them: the loads' frame, «Расчет», the results'
// frame, «Выход», the information; within a frame by their places on the desktop, top to bottom
// and left to right.
const columnOrder = ['Frame1', 'Command2', 'Frame2', 'Command1', 'Inform_Txt'].flatMap((name) => {
  const inside = table.filter((entry) => entry.parent === name && entry.shown && ['TextField', 'Button'].includes(entry.kind));
  return inside.length ? inside.sort((a, b) => a.top - b.top || a.left - b.left).map((entry) => entry.name) : [name];
});

// The text colour the desktop gives a field on its own ground, where the table gives it none:
// white where the ground's lightness (HSL, as the toolkit reads it) is under a half, else black.
function desktopText({ backColor, foreColor }) {
  if (foreColor !== null || backColor === null) {
    return foreColor;
  }
  const channels = [backColor >> 16, backColor >> 8, backColor].map((channel) => channel & 0xff);
  return (Math.max(...channels) + Math.min(...channels)) / 2 < 255 / 2 ? 0xffffff : 0x000000;
}
const rgb = (colour) => `rgb(${colour >> 16 & 0xff}, ${colour >> 8 & 0xff}, ${colour & 0xff})`;

// Languages whose own digits are not 0-9: their separator and every script's digits are read, and
// the results, in 0-9, are written with the point.
const otherDigits = [
  { language: 'ar-EG', separators: ['\u066b', '.'], digits: '٠١٢٣٤٥٦٧٨٩' },
  { language: 'fa-IR', separators: ['\u066b', '.'], digits: '۰۱۲۳۴۵۶۷۸۹' },
];
// Loads written with the language's separator, the point, the comma and its own digits.
const loads = ({ separators: [own], digits }) => {
  const local = (text) => text.replace(/[0-9]/g, (digit) => digits[digit]);
  return [
    { volts: `48${own}5`, milliamps: '300' },
    { volts: '48.5', milliamps: '300' },
    { volts: '12,5', milliamps: '700' },
    { volts: local(`24${own}5`), milliamps: local('500') },
  ];
};

let site;
before(async () => { site = await servedPage(); });
after(() => site.remove());

for (const browserName of browsers) {
  describe(`${browserName}: the form as the desktop's`, () => {
    let browser;
    before(async () => { browser = await launch(browserName, 'ru-RU'); });
    after(() => browser.close());

    test('each caption names its field and comes before it in the document', async () => {
      const { page, close } = await openPage(browser.browser, site.url);
      const captions = table.filter((entry) => entry.kind === 'Label' && entry.buddy);
      const found = await page.evaluate((list) => list.map(({ name, buddy }) => {
        const label = document.getElementById(name);
        const field = document.getElementById(buddy);
        if (!label || !field) {
          return `${name} or ${buddy} is missing`;
        }
        const named = label.htmlFor === buddy || (field.getAttribute('aria-labelledby') ?? '').split(/\s+/).includes(name);
        const first = Boolean(label.compareDocumentPosition(field) & Node.DOCUMENT_POSITION_FOLLOWING);
        return [named ? '' : `${name} names no ${buddy}`, first ? '' : `${name} comes after ${buddy}`].filter(Boolean).join(', ');
      }), captions);
      assert.deepEqual(found.map((fault, i) => fault && `«${captions[i].caption}»: ${fault}`).filter(Boolean), []);
      await close();
    });

    test('after «Расчет» the live region reads out the seven results by their captions, and nothing else', async () => {
      const { page, close } = await openPage(browser.browser, site.url);
      const caption = (name) => table.find((entry) => entry.buddy === name).caption;
      const done = [];
      for (const [volts, milliamps, told] of [
        ['24', '500', (results) => shownResults.map((name) => `${caption(name)}: ${results[name]}`).join('. ')],
        ['131', '500', () => 'Результаты стерты'],
      ]) {
        for (const [name, text] of [['U_Nagr_Disp1', volts], ['I_Nagr_Disp1', milliamps]]) {
          await page.click(`#${name}`, { count: 3 });
          await page.keyboard.type(text);
        }
        await page.click('#Command2');
        done.push(`U_Nagr_Disp1=${volts}`, `I_Nagr_Disp1=${milliamps}`, 'Command2');
        assert.equal(await page.$eval('[role="status"]', (status) => status.textContent), told(desktopTexts([',', ','], done)));
      }
      await close();
    });

    // Typing into a full load field ("1234") keeps its text, and the caret stays where the typing
    // was: the next Backspace deletes there.
    const fullField = [
      { where: 'in its middle', keys: ['Home', 'ArrowRight', 'ArrowRight', '9', '8', 'Backspace'], kept: '134' },
      { where: 'at its start', keys: ['Home', '9', 'Backspace'], kept: '1234' },
      { where: 'at its end', keys: ['5', 'Backspace'], kept: '123' },
    ];
    test('typed into a full load field, a key keeps the text and the caret where it was typed', async () => {
      const { page, close } = await openPage(browser.browser, site.url);
      for (const { where, keys, kept } of fullField) {
        await page.click('#U_Nagr_Disp1', { count: 3 });
        await page.keyboard.type('1234');
        for (const key of keys) {
          await page.keyboard.press(key);
        }
        assert.equal((await texts(page, ['U_Nagr_Disp1']))[0], kept, where);
      }
      await close();
    });

    for (const viewport of [phone, { width: 540, height: 900 }]) {
      test(`one column at ${viewport.width} × ${viewport.height}: the desktop's places top to bottom, on screen and in the document`, async () => {
        const { page, close } = await openPage(browser.browser, site.url, viewport);
        const { documentOrder, screenOrder } = await page.evaluate(() => {
          const controls = [...document.querySelectorAll('.form :is(input, textarea, button)')]
            .filter((element) => element.getClientRects().length);
          const box = (element) => element.getBoundingClientRect();
          return {
            documentOrder: controls.map((element) => element.id),
            screenOrder: [...controls].sort((a, b) => box(a).top - box(b).top || box(a).left - box(b).left)
              .map((element) => element.id),
          };
        });
        const where = (order) => order.map((name, i) => `${i + 1}. ${name}`).join(', ');
        assert.deepEqual(documentOrder, columnOrder, `the document: ${where(documentOrder)}`);
        assert.deepEqual(screenOrder, columnOrder, `the screen: ${where(screenOrder)}`);
        await close();
      });
    }

    // A dark scheme by Chromium's protocol (Firefox's WebDriver BiDi has no way to ask for one).
    for (const scheme of browserName === 'chromium' ? ['light', 'dark'] : ['light']) {
      for (const viewport of [desktop, phone]) {
        test(`in a ${scheme} scheme at ${viewport.width} × ${viewport.height}, each field has the desktop's ground and text colours`, async () => {
          const { page, close } = await openPage(browser.browser, site.url, viewport);
          if (browserName === 'chromium') {
            await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
          }
          assert.equal(await page.evaluate(() => matchMedia('(prefers-color-scheme: dark)').matches), scheme === 'dark');
          const coloured = table.filter((entry) => entry.shown && (entry.backColor !== null || entry.foreColor !== null));
          assert.ok(coloured.length > 0, 'the table colours no field');
          const shown = await page.evaluate((names) => names.map((name) => {
            const style = getComputedStyle(document.getElementById(name));
            return [style.backgroundColor, style.color];
          }), coloured.map((entry) => entry.name));
          const expected = coloured.map((entry, i) => [entry.backColor === null ? shown[i][0] : rgb(entry.backColor),
            rgb(desktopText(entry))]);
          const named = (list) => list.map(([ground, text], i) => `${coloured[i].name}: ${text} on ${ground}`);
          assert.deepEqual(named(shown), named(expected));
          await close();
        });
      }
    }
  });

  for (const language of otherDigits) {
    describe(`${browserName} under ${language.language}`, () => {
      let browser;
      before(async () => { browser = await launch(browserName, language.language); });
      after(() => browser.close());

      test('its separator, the point, the comma and its digits are read, and the results are written with the point', async () => {
        const { page, close } = await openPage(browser.browser, site.url);
        const facts = await page.evaluate(() => {
          const format = new Intl.NumberFormat(navigator.languages[0]);
          return [navigator.languages[0], format.formatToParts(1.5).find((part) => part.type === 'decimal').value, format.format(0)];
        });
        assert.deepEqual(facts, [language.language, language.separators[0], language.digits[0]],
          'the browser\'s language, its decimal separator and its digit zero');
        const done = [];
        for (const load of loads(language)) {
          for (const [name, text] of [['U_Nagr_Disp1', load.volts], ['I_Nagr_Disp1', load.milliamps]]) {
            await page.click(`#${name}`, { count: 3 });
            await page.keyboard.type(text);
          }
          await page.click('#Command2');
          done.push(`U_Nagr_Disp1=${load.volts}`, `I_Nagr_Disp1=${load.milliamps}`, 'Command2');
          const desktopForm = desktopTexts(language.separators, done);
          const results = await texts(page);
          assert.deepEqual(results, shownResults.map((name) => desktopForm[name]), JSON.stringify(load));
          assert.ok(results.every((text) => /^[0-9]+(\.[0-9]+)?$/.test(text)) && results.some((text) => text.includes('.')),
            `${JSON.stringify(load)}: ${results.join(' ')}`);
        }
        await close();
      });
    });
  }
}
