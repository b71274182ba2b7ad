// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// Draws the page in headless Chromium after one calculation of 24 V at 500 mA: on a desktop
// (FOLDER/screenshot-web.png) and on a 360 × 640 phone (FOLDER/screenshot-web-phone.png, the
// whole page). Run by scripts/web screenshot: node scripts/screenshot-web.mjs FOLDER.
import { join } from 'node:path';

import { launch, openPage, servedPage } from '../tests/web/browser.mjs';

const folder = process.argv[2] ?? 'docs';
const site = await servedPage();
const chromium = await launch('chromium', 'ru-RU');
for (const [file, viewport, fullPage] of [
  ['screenshot-web.png', { width: 760, height: 560 }, false],
  ['screenshot-web-phone.png', { width: 360, height: 640, deviceScaleFactor: 1, isMobile: true, hasTouch: true }, true],
]) {
  const { page, close } = await openPage(chromium.browser, site.url, viewport);
  await page.keyboard.type('24');
  await page.keyboard.press('Tab');
  await page.keyboard.type('500');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Space');
  await page.screenshot({ path: join(folder, file), fullPage });
  await close();
}
await chromium.close();
site.remove();
