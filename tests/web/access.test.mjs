// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// The packed page for users who enlarge its text, walk it by keyboard or hear it through a screen
// reader, and the policy that lets nothing but the page's own files run in it: in headless
// Chromium and Firefox ESR (the text settings in WebKit too), at a desktop's and a phone's width.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';

import {
  browsers, desktopTexts, engines, launch, openPage, servedPage, shownResults, table, texts,
} from './browser.mjs';

const tabStops = table.filter((entry) => entry.tabStop).sort((a, b) => a.tabIndex - b.tabIndex).map((entry) => entry.name);

const desktop = { width: 1000, height: 700 };
const phone = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const viewports = [desktop, { width: 1920, height: 1080 }, phone];
// MiniBrowser's window is never narrower than its toolbar: WebKit takes the wide windows only.
const viewportsOf = (browserName) => viewports.filter((viewport) => browserName !== 'webkit' || viewport !== phone);
const size = (viewport) => `${viewport.width} × ${viewport.height}`;

// The user's own text settings, and the smallest text on the form each gives (in px): as the
// browser comes (the desktop's 8 pt, where a wide window shows the desktop's layout), the smallest
// size drawn at 24 px, the standard size a little and twice larger than the usual 16 px, Firefox's
// zoom of text only at 200 % (each larger text in one column).
const textSettings = [
  { name: 'as the browser comes', textSize: {}, smallest: 10, desktopLayout: true },
  { name: 'with a minimum font size of 24 px', textSize: { minimum: 24 }, smallest: 23.5 },
  { name: 'with the standard text size at 17 px', textSize: { standard: 17 }, smallest: 11 },
  { name: 'with the standard text size doubled', textSize: { standard: 32 }, smallest: 21 },
  { name: 'with a text zoom of 200 %', textSize: { zoom: 2 }, smallest: 21, engines: ['firefox'] },
];

// The largest load, whose results are the longest texts.
const load = { volts: '130', milliamps: '1000' };
const expectedResults = (separators) => {
  const desktopForm = desktopTexts(separators, [`U_Nagr_Disp1=${load.volts}`, `I_Nagr_Disp1=${load.milliamps}`, 'Command2']);
  return shownResults.map((name) => desktopForm[name]);
};

// From the start field, the load typed and «Расчет» pressed.
async function calculate(page) {
  await page.keyboard.type(load.volts);
  await page.keyboard.press('Tab');
  await page.keyboard.type(load.milliamps);
  await page.click('#Command2');
}

// What a user could not read or reach on the page as it stands: controls that overlap, text
// outside its control or larger than its field, sideways scrolling, buttons under 24 × 24 px;
// and the smallest text drawn on the form, in px.
function layoutFaults() {
  const name = (element) => element.id || `${element.tagName.toLowerCase()} «${element.textContent.trim().slice(0, 24)}»`;
  const controls = [...document.querySelectorAll('main :is(h1, legend, label, input, textarea, button, img, #message p)')]
    .filter((element) => element.getClientRects().length);
  const boxes = controls.map((element) => element.getBoundingClientRect());
  const faults = [];
  for (let i = 0; i < controls.length; ++i) {
    for (let j = i + 1; j < controls.length; ++j) {
      const [a, b] = [boxes[i], boxes[j]];
      if (Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 && Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5) {
        faults.push(`${name(controls[i])} overlaps ${name(controls[j])}`);
      }
    }
  }
  // A probe with `text` in the font of `element` (its own, for a field: set as a share of its
  // parent's, since a text zoom or a minimum size acts on the probe once more): the text's size.
  const probe = (element, text, lineHeight) => {
    const span = document.createElement('span');
    span.textContent = text;
    span.style.display = 'inline-block';
    span.style.whiteSpace = 'pre';
    span.style.lineHeight = lineHeight;
    if (element.matches('input')) {
      const [own, parent] = [element, element.parentElement].map((node) => getComputedStyle(node));
      for (const property of ['fontFamily', 'fontWeight', 'fontStyle', 'letterSpacing']) {
        span.style[property] = own[property];
      }
      span.style.fontSize = `${parseFloat(own.fontSize) / parseFloat(parent.fontSize)}em`;
      element.parentElement.append(span);
    } else {
      element.append(span);
    }
    const box = span.getBoundingClientRect();
    span.remove();
    return box;
  };
  let smallest = Infinity;
  for (const [i, element] of controls.entries()) {
    const box = boxes[i];
    if (element.matches('button') && (box.width < 24 || box.height < 24)) {
      faults.push(`${name(element)} is ${Math.round(box.width)} × ${Math.round(box.height)} px`);
    }
    if (element.matches('input')) {
      const text = probe(element, element.value || '0', 'normal');
      const style = getComputedStyle(element);
      const room = element.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
      if (text.width > room + 0.5 || text.height > element.clientHeight + 0.5) {
        faults.push(`${name(element)} holds ${Math.round(text.width)} × ${Math.round(text.height)} px of text in ` +
          `${Math.round(room)} × ${element.clientHeight} px`);
      }
      continue;
    }
    if (element.matches('textarea')) {
      if (element.scrollWidth > element.clientWidth) {
        faults.push(`${name(element)} scrolls sideways`);
      }
      continue;
    }
    if (element.matches('img')) {
      continue;
    }
    // The text and its box as they are now: WebKit may lay the page out anew once a probe is gone.
    const range = document.createRange();
    range.selectNodeContents(element);
    const own = element.getBoundingClientRect();
    if ([...range.getClientRects()].some((line) => line.left < own.left - 1 || line.right > own.right + 1 ||
        line.top < own.top - 1 || line.bottom > own.bottom + 1)) {
      faults.push(`the text of ${name(element)} runs out of it`);
    }
    smallest = Math.min(smallest, probe(element, '0', '1').height);
  }
  const sideways = document.documentElement.scrollWidth - document.documentElement.clientWidth;
  if (sideways > 0) {
    faults.push(`the page scrolls ${sideways} px sideways`);
  }
  return { faults, smallest, desktopLayout: getComputedStyle(document.querySelector('.form')).display === 'block' };
}

let site;
before(async () => { site = await servedPage(); });
after(() => site.remove());

for (const browserName of engines) {
  for (const setting of textSettings.filter((entry) => !entry.engines || entry.engines.includes(browserName))) {
    describe(`${browserName} ${setting.name}`, () => {
      let browser;
      before(async () => { browser = await launch(browserName, 'ru-RU', { textSize: setting.textSize }); });
      after(() => browser.close());

      for (const viewport of viewportsOf(browserName)) {
        test(`at ${size(viewport)}: nothing overlaps or is cut, before and after «Расчет» and after «Выход»`, async () => {
          const { page, close } = await openPage(browser.browser, site.url, viewport);
          const seen = [];
          const look = async (when) => {
            const { faults, smallest, desktopLayout } = await page.evaluate(layoutFaults);
            assert.deepEqual(faults, [], `${when}: ${faults.join('; ')}`);
            seen.push(smallest);
            return desktopLayout;
          };
          // The desktop's layout where the whole window fits it, for the desktop's text only.
          const wide = viewport.width >= 568 && viewport.height >= 460;
          assert.equal(await look('as loaded'), Boolean(setting.desktopLayout) && wide, 'the desktop\'s layout');
          await calculate(page);
          assert.deepEqual(await texts(page), expectedResults([',', ',']));
          await look('after «Расчет»');
          await page.click('#Command1');
          await page.waitForFunction(() => document.querySelector('.form').hidden);
          await look('after «Выход»');
          // The setting took: the text is as large as it makes it.
          assert.ok(Math.min(...seen) >= setting.smallest, `the smallest text is ${Math.min(...seen)} px`);
          await close();
        });
      }
    });
  }
}

for (const browserName of browsers) {
  describe(`${browserName}: keyboard, screen reader, policy`, () => {
    let browser;
    before(async () => { browser = await launch(browserName, 'ru-RU'); });
    after(() => browser.close());

    // Tab from the start walks the desktop's tab order, as a cycle: where the document ends,
    // between «Выход» and the mains voltage that stands first in it, Tab passes the footer's links
    // and leaves the page. The results and the information are reached by a click only.
    const outside = '(outside the page)';
    const walk = ['U_Nagr_Disp1', 'I_Nagr_Disp1', 'Command2', 'Command1', 'LICENSE.txt', 'moravel-1.10-source.tar.gz',
      outside, 'U_i_Disp', 'U_Nagr_Disp1'];
    const walks = [['Tab', walk], ['Shift+Tab', [...walk].reverse()]];
    for (const viewport of [desktop, phone]) {
      for (const [keys, expected] of walks) {
        test(`at ${size(viewport)}, ${keys} walks the whole page in the desktop's order`, async () => {
          assert.deepEqual(walk.filter((stop) => tabStops.includes(stop)), [...tabStops, tabStops[0]], 'the table\'s order');
          const { page, close } = await openPage(browser.browser, site.url, viewport);
          assert.deepEqual(await page.$$eval('[tabindex]', (elements) => elements.filter((element) => element.tabIndex > 0)
            .map((element) => element.id)), [], 'positive tabindex');
          const where = () => page.evaluate((away) => {
            const element = document.activeElement;
            if (!element || element === document.body || element === document.documentElement) {
              return away;
            }
            return element.id || element.getAttribute('href');
          }, outside);
          const walked = [await where()];
          if (keys === 'Shift+Tab') {
            await page.keyboard.down('Shift');
          }
          for (let presses = 0; presses < 20 && (presses === 0 || walked.at(-1) !== walked[0]); ++presses) {
            await page.keyboard.press('Tab');
            const stop = await where();
            if (stop !== outside || walked.at(-1) !== outside) {
              walked.push(stop);
            }
          }
          if (keys === 'Shift+Tab') {
            await page.keyboard.up('Shift');
          }
          assert.deepEqual(walked, expected);
          await close();
        });
      }
    }

    // axe-core's own rules, in the page as it stands.
    const axeSource = readFileSync(process.env.MORAVEL_AXE, 'utf8');
    const serious = async (page) => {
      await page.evaluate(axeSource);
      const violations = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] })
        .then((results) => results.violations));
      return violations.filter((violation) => ['serious', 'critical'].includes(violation.impact))
        .map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`);
    };
    for (const viewport of [desktop, phone]) {
      test(`at ${size(viewport)}, axe-core finds nothing serious before and after «Расчет» and after «Выход»`, async () => {
        const { page, close } = await openPage(browser.browser, site.url, viewport);
        assert.deepEqual(await serious(page), [], 'as loaded');
        await calculate(page);
        assert.deepEqual(await serious(page), [], 'after «Расчет»');
        await page.click('#Command1');
        await page.waitForFunction(() => document.querySelector('.form').hidden);
        assert.deepEqual(await serious(page), [], 'after «Выход»');
        await close();
      });
    }

    // A page of its own that lists every breach of its policy.
    async function watchedPage() {
      const context = await browser.browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(desktop);
      await page.evaluateOnNewDocument(() => {
        window.moravelBreaches = [];
        document.addEventListener('securitypolicyviolation',
          (event) => window.moravelBreaches.push(`${event.effectiveDirective} ${event.blockedURI}`));
      });
      await page.goto(site.url);
      await page.waitForFunction(() => document.querySelector('.form')?.dataset.state === 'ready', { timeout: 20000 });
      return { page, breaches: () => page.evaluate(() => window.moravelBreaches), close: () => context.close() };
    }

    test('the policy lets in only the page\'s own files and its inline blocks by hash', async () => {
      const { page, close } = await openPage(browser.browser, site.url);
      const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (meta) => meta.content);
      const directives = Object.fromEntries(policy.split(';').map((part) => part.trim().split(/\s+/))
        .map(([directive, ...sources]) => [directive, sources]));
      assert.deepEqual(directives['default-src'], ["'none'"]);
      assert.deepEqual(directives['base-uri'], ["'none'"]);
      const hash = /^'sha256-[A-Za-z0-9+/]{43}='$/;
      for (const [directive, sources] of Object.entries(directives)) {
        for (const source of sources) {
          const allowed = ["'none'", "'self'"].includes(source) || (['script-src', 'style-src'].includes(directive) && hash.test(source)) ||
            (directive === 'script-src' && source === "'wasm-unsafe-eval'");
          assert.ok(allowed, `${directive} ${source}`);
        }
      }
      assert.ok(directives['style-src'].every((source) => hash.test(source)), `style-src ${directives['style-src']}`);
      await close();
    });

    test('a calculation, «Выход» and the restart breach no policy, and the policy holds', async () => {
      const { page, breaches, close } = await watchedPage();
      await calculate(page);
      assert.deepEqual(await texts(page), expectedResults([',', ',']));
      await page.click('#Command1');
      await page.waitForFunction(() => document.querySelector('.form').hidden);
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => document.querySelector('.form')?.dataset.state === 'ready');
      await page.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), { timeout: 20000 });
      assert.deepEqual(await breaches(), []);
      // What the policy keeps out: a script written into the page, an image of another origin.
      const ran = await page.evaluate(async () => {
        const script = document.createElement('script');
        script.textContent = 'window.moravelInjected = true;';
        document.head.append(script);
        const image = new Image();
        const settled = new Promise((done) => { image.onload = done; image.onerror = done; });
        image.src = 'http://127.0.0.1:9/elsewhere.png';
        await settled;
        return window.moravelInjected ?? false;
      });
      assert.equal(ran, false);
      await page.waitForFunction(() => window.moravelBreaches.length === 2, { timeout: 5000 }).catch(() => {});
      assert.deepEqual((await breaches()).map((breach) => breach.split(' ')[0]).sort(), ['img-src', 'script-src-elem']);
      await close();
    });
  });
}
