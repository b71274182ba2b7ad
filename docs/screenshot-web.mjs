// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// Draws docs/screenshot-web.png: the packed page in headless Chromium after one calculation.
// Run by scripts/web screenshot.
import { launch, openProgram, servedPage } from '../tests/web/browser.mjs';

const site = await servedPage();
const chromium = await launch('ru-RU');
const { page, program, close } = await openProgram(chromium.browser, site.url);
await page.setViewport({ width: 760, height: 560 });
await program.calculateFromStart('24', '500');
// Leave the caret where a user would look next, without a selection.
await program.click('U_Nagr_Disp1');
await new Promise((done) => setTimeout(done, 300));
await page.screenshot({ path: process.argv[2] ?? 'docs/screenshot-web.png' });
await close();
await chromium.close();
site.remove();
