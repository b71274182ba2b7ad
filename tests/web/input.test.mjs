// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// Input of every kind and at every moment, in headless Chromium and Firefox ESR under ru-RU: keys
// from the moment the form shows, before the module has come; characters beyond U+FFFF typed as
// keys; pastes of millions of characters; a module that fails. The fields' texts and the results
// are compared with the desktop form's for the same input.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { browsers, desktopTexts, launch, openPage, ready, servedPage, shownResults, texts } from './browser.mjs';

const separators = [',', ','];
// Each case ends within this, so that a page that hangs fails with the case's name.
const deadline = 180_000;
const inputs = ['U_Nagr_Disp1', 'I_Nagr_Disp1', 'U_i_Disp'];

// What the desktop's form shows after `actions`, for the page's fields `names`.
const desktop = (actions, names = [...inputs, ...shownResults]) => {
  const shown = desktopTexts(separators, actions);
  return names.map((name) => shown[name]);
};

// A user's steps, as plain rows: a text typed key by key, Tab, a word committed at once (as a phone
// keyboard or a paste hands it over), a field's text selected by a triple click, «Расчет»,
// «Выход» and «Запустить снова».
const steps = {
  async type(page, text) {
    await page.keyboard.type(text);
  },
  async tab(page) {
    await page.keyboard.press('Tab');
  },
  async commit(page, text) {
    await page.evaluate((word) => document.execCommand('insertText', false, word), text);
  },
  async select(page, name) {
    await page.click(`#${name}`, { count: 3 });
  },
  async calculate(page) {
    await page.click('#Command2');
  },
  async exit(page) {
    await page.click('#Command1');
  },
  async restart(page) {
    await page.click('#message button');
  },
};

async function perform(page, row) {
  for (const [step, value] of row) {
    await steps[step](page, value);
  }
}

// Done before the module has come, from the moment the form is there; then what the desktop holds
// after the same actions. «Расчет» pressed before a change shows the results of its own moment.
const early = [
  { row: [['type', '24'], ['tab'], ['type', '500'], ['calculate']],
    actions: ['U_Nagr_Disp1=24', 'I_Nagr_Disp1=500', 'Command2'] },
  { row: [['type', '12,6'], ['tab'], ['commit', '300'], ['calculate']],
    actions: ['U_Nagr_Disp1=12,6', 'I_Nagr_Disp1=300', 'Command2'] },
  { row: [['type', '24'], ['tab'], ['type', '500'], ['calculate'], ['select', 'I_Nagr_Disp1'], ['type', '1000']],
    actions: ['U_Nagr_Disp1=24', 'I_Nagr_Disp1=500', 'Command2', 'I_Nagr_Disp1=1000'] },
  { row: [['type', '12345'], ['tab'], ['type', '500'], ['calculate']],
    actions: ['U_Nagr_Disp1=1234', 'I_Nagr_Disp1=500', 'Command2'] },
  // What was done before «Выход» ended the program is gone with it; the new start takes keys at once.
  { row: [['type', '24'], ['tab'], ['type', '500'], ['calculate'], ['exit'], ['restart'], ['type', '48']],
    actions: ['U_Nagr_Disp1=48'] },
];

// Characters beyond U+FFFF typed as keys into a field, kept as typed (four of them in a load
// field), then «Расчет». In Firefox a key of such a character fires an input event between its
// two halves. A lone half that stays in a field (committed, as a script may) is left as it is,
// and «Расчет» reads the field as it stands: no number.
const beyond = [
  { name: 'U_Nagr_Disp1', keys: '𝟐𝟒', kept: '𝟐𝟒' },
  { name: 'I_Nagr_Disp1', keys: '𝟓𝟎𝟎,𝟓', kept: '𝟓𝟎𝟎,' },
  { name: 'U_i_Disp', keys: '𝟐𝟑𝟎', kept: '𝟐𝟑𝟎' },
  { name: 'U_Nagr_Disp1', commit: '2\uD835', kept: '2\uD835' },
  { name: 'U_Nagr_Disp1', keys: '2😀', kept: '2😀' },
];

// Keys that each carry one character, as a keyboard sends them: Firefox's WebDriver BiDi key
// actions; in Chromium its own key events, since puppeteer inserts a character it has no key for.
async function typeKeys(page, browserName, text) {
  if (browserName !== 'chromium') {
    await page.keyboard.type(text);
    return;
  }
  const cdp = await page.createCDPSession();
  for (const character of text) {
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: character, text: character, unmodifiedText: character });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: character });
  }
  await cdp.detach();
}

// A text of `length` characters: `start`, then `fill` repeated, then `end`; made in the page too,
// so that no million characters cross to the browser.
const made = ({ start = '', fill, end = '', length }) => start + fill.repeat(length - start.length - end.length) + end;

// Pasted over a field's whole text after 24 V and 500 mA: the mains keeps it all, as on the
// desktop, and reads 230 V after the zeros; a load field keeps its first four characters.
const pastes = [2_000_000, 9_000_000].flatMap((length) => [
  { name: 'U_i_Disp', text: { fill: '0', end: '230', length } },
  { name: 'U_Nagr_Disp1', text: { start: '48,5', fill: '9', length }, kept: '48,5' },
  { name: 'I_Nagr_Disp1', text: { fill: 'ж', length }, kept: 'жжжж' },
]);

// Pastes the text made by `text` over the whole text of field `name`, as one insertion; the page
// keeps the text to compare with.
function paste(page, name, text) {
  return page.evaluate((id, made) => {
    const field = document.getElementById(id);
    field.focus();
    field.select();
    const { start = '', fill, end = '', length } = made;
    window.pasted = start + fill.repeat(length - start.length - end.length) + end;
    document.execCommand('insertText', false, window.pasted);
  }, name, text);
}

// Whether field `name` holds the text pasted last, compared in the page.
function holdsPasted(page, name) {
  return page.evaluate((id) => document.getElementById(id).value === window.pasted, name);
}

let site;
before(async () => { site = await servedPage(); });
after(() => site.remove());

for (const browserName of browsers) {
  describe(`${browserName}: any input at any moment`, () => {
    let browser;
    before(async () => { browser = await launch(browserName, 'ru-RU'); });
    after(() => browser.close());

    // A page of its own whose module is held back until `release` is called.
    async function heldPage() {
      const context = await browser.browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 900, height: 640 });
      await page.setRequestInterception(true);
      const held = [];
      let released = false;
      page.on('request', (request) => {
        if (request.url().endsWith('/moravel.wasm') && !released) {
          held.push(request);
        } else {
          request.continue();
        }
      });
      const release = async () => {
        released = true;
        for (const request of held.splice(0)) {
          await request.continue();
        }
      };
      return { page, release, close: () => context.close() };
    }

    for (const { row, actions } of early) {
      test(`keys from the moment the form shows, before the module: ${JSON.stringify(row)}`, { timeout: deadline }, async () => {
        const { page, release, close } = await heldPage();
        try {
          await page.goto(site.url, { waitUntil: 'domcontentloaded' });
          assert.deepEqual(await page.evaluate(() => [document.activeElement.id, document.activeElement.selectionStart,
            document.activeElement.selectionEnd, document.querySelector('.form').dataset.state]),
          ['U_Nagr_Disp1', 0, 1, 'loading'], 'the load voltage focused, its "1" selected, the module not there');
          await perform(page, row);
          await release();
          await ready(page);
          assert.deepEqual(await texts(page, [...inputs, ...shownResults]), desktop(actions));
        } finally {
          await close();
        }
      });
    }

    test('characters beyond U+FFFF typed as keys stay as typed', { timeout: deadline }, async () => {
      const { page, close } = await openPage(browser.browser, site.url);
      try {
        const actions = [];
        for (const { name, keys, commit, kept } of beyond) {
          await page.click(`#${name}`, { count: 3 });
          if (commit) {
            await steps.commit(page, commit);
          } else {
            await typeKeys(page, browserName, keys);
          }
          const what = `${name}: ${JSON.stringify(keys ?? commit)}`;
          assert.equal((await texts(page, [name]))[0], kept, what);
          await page.click('#Command2');
          actions.push(`${name}=${kept}`, 'Command2');
          const others = [...inputs.filter((other) => other !== name), ...shownResults];
          assert.deepEqual(await texts(page, others), desktop(actions, others), what);
        }
      } finally {
        await close();
      }
    });

    for (const { name, text, kept } of pastes) {
      test(`a paste of ${text.length} characters into ${name}`, { timeout: deadline }, async () => {
        const { page, close } = await openPage(browser.browser, site.url);
        try {
          await page.keyboard.type('24');
          await page.keyboard.press('Tab');
          await page.keyboard.type('500');
          await paste(page, name, text);
          await page.click('#Command2');
          const others = [...inputs.filter((other) => other !== name), ...shownResults];
          const actions = ['U_Nagr_Disp1=24', 'I_Nagr_Disp1=500', `${name}=${kept ?? made(text)}`, 'Command2'];
          if (kept) {
            assert.equal((await texts(page, [name]))[0], kept);
          } else {
            assert.ok(await holdsPasted(page, name), `${name} lost the pasted text`);
          }
          assert.deepEqual(await texts(page, others), desktop(actions, others));
          assert.equal(await page.$eval('#message', (message) => message.hidden), true, 'a message shows');
          // Still working: the next calculation.
          await page.click('#U_i_Disp', { count: 3 });
          await page.keyboard.type('230');
          await page.click('#U_Nagr_Disp1', { count: 3 });
          await page.keyboard.type('130');
          await page.click('#Command2');
          actions.push('U_i_Disp=230', 'U_Nagr_Disp1=130', 'Command2');
          assert.deepEqual(await texts(page, others), desktop(actions, others));
        } finally {
          await close();
        }
      });
    }

    test('a module that fails says so in Russian, offers a reload and shows no results', { timeout: deadline }, async () => {
      const context = await browser.browser.createBrowserContext();
      try {
        const page = await context.newPage();
        await page.setViewport({ width: 900, height: 640 });
        // The module's memory cannot grow: a long text handed to it runs it out of memory.
        await page.evaluateOnNewDocument(() => {
          WebAssembly.Memory.prototype.grow = () => { throw new RangeError('no more memory here'); };
        });
        await page.goto(site.url);
        await ready(page);
        await page.keyboard.press('Tab');
        await page.keyboard.type('500');
        // A load field's paste is cut before the module has it: no room is asked for it.
        const load = pastes.find(({ name, text }) => name === 'U_Nagr_Disp1' && text.length === 9_000_000);
        await paste(page, load.name, load.text);
        await page.click('#Command2');
        assert.deepEqual(await texts(page, [...inputs, ...shownResults]),
          desktop(['I_Nagr_Disp1=500', `U_Nagr_Disp1=${load.kept}`, 'Command2']));
        await paste(page, 'U_i_Disp', { fill: '0', end: '230', length: 9_000_000 });
        await page.click('#Command2').catch(() => {}); // gone with the form, if it has gone already
        const shown = await page.evaluate(() => ({
          form: document.querySelector('.form').hidden,
          message: document.getElementById('message').textContent,
          focused: document.activeElement.textContent,
        }));
        assert.equal(shown.form, true, 'the form with its results still shows');
        assert.match(shown.message, /внутренняя ошибка.*Перезагрузите страницу/);
        assert.equal(shown.focused, 'Перезагрузить страницу');
        await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
        await ready(page);
        assert.deepEqual(await texts(page, [...inputs, ...shownResults]), desktop([]));
      } finally {
        await context.close();
      }
    });
  });
}
