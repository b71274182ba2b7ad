// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// Page tests gone wrong, in every engine: one fails with its browser, page and server open, one
// never ends. tests/web/harness.test.mjs runs them and checks that they end, are named, and leave
// nothing running; they close nothing themselves, as a failing test does not.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { engines, launch, openPage, servedPage } from './browser.mjs';

const site = await servedPage();
describe('stranded', { concurrency: true }, () => {
  for (const name of engines) {
    test(`${name}: fails with its page open`, async () => {
      const browser = await launch(name, 'ru-RU');
      await openPage(browser.browser, site.url);
      assert.fail(`${name} failed on purpose`);
    });

    test(`${name}: never ends`, { timeout: 30000 }, async () => {
      const browser = await launch(name, 'ru-RU');
      await openPage(browser.browser, site.url);
      await new Promise(() => {});
    });
  }
});
