// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// Drives the packed page in Debian's headless Chromium as a user does: real key and mouse
// events on the window, and the fields' texts read back through the clipboard.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { serve } from '../../web/serve.mjs';

const puppeteer = createRequire(join(process.env.MORAVEL_PUPPETEER, 'node_modules', '/'))('puppeteer-core');

// The packed page, unpacked into a folder of its own and served from 127.0.0.1.
export async function servedPage() {
  const folder = mkdtempSync(join(tmpdir(), 'moravel-page-'));
  execFileSync('tar', ['-xzf', process.env.MORAVEL_WEB_TARBALL, '-C', folder]);
  const server = await serve(folder);
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    // Takes the page off the network: the server ends and its connections with it.
    offline: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
    remove: () => {
      server.closeAllConnections();
      server.close();
      rmSync(folder, { recursive: true, force: true });
    },
  };
}

// A browser whose preferred language is `language`, with a profile of its own.
export async function launch(language) {
  const profile = mkdtempSync(join(tmpdir(), 'moravel-chromium-'));
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--lang=${language}`, `--accept-lang=${language}`,
    // WebGL without a GPU: Chromium draws it in software only when asked to.
    '--enable-unsafe-swiftshader'];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox');
  }
  const browser = await puppeteer.launch({
    executablePath: process.env.MORAVEL_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args,
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Places in the window's client area, in pixels: the centre of each control the tests touch.
const twips = (value) => value / 15;
function centre(left, top, width, height, parent = [0, 0]) {
  return [twips(parent[0] + left + width / 2), twips(parent[1] + top + height / 2)];
}
const frame1 = [120, 120];
const frame2 = [90, 1920];
const result = (top) => centre(3480, top, 1215, 285, frame2);
export const controls = {
  U_i_Disp: centre(120, 240, 855, 285, frame1),
  U_Nagr_Disp1: centre(120, 720, 855, 285, frame1),
  I_Nagr_Disp1: centre(120, 1200, 855, 285, frame1),
  Command2: centre(240, 5400, 1215, 495),
  Command1: centre(7080, 5400, 1215, 480),
  P_Trans_Disp: result(240),
  W_i_Disp: result(600),
  W_ii_Disp1: result(960),
  D_i_Disp: result(1440),
  D_ii_Disp1: result(2040),
  S_Serd_Disp: result(2640),
  S_Wind_Disp: result(3000),
};
// The seven results a user sees, top to bottom.
export const shownResults = ['P_Trans_Disp', 'W_i_Disp', 'W_ii_Disp1', 'D_i_Disp', 'D_ii_Disp1',
  'S_Serd_Disp', 'S_Wind_Disp'];

export const clientWidth = 568;
export const clientHeight = 411;

// What the clipboard holds when a copy wrote nothing.
const untouched = 'clipboard untouched';

// One page of the program in a fresh browser context, with the clipboard open to it.
// withoutClipboardApi: the page sees no navigator.clipboard, as one served over plain http from
// another host (the tests keep it for themselves).
export async function openProgram(browser, url, { scale = 1, withoutClipboardApi = false } = {}) {
  const context = await browser.createBrowserContext();
  await context.overridePermissions(new URL(url).origin,
    ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await context.newPage();
  await page.setViewport({ width: 900, height: 640, deviceScaleFactor: scale });
  if (withoutClipboardApi) {
    await page.evaluateOnNewDocument(() => {
      window.testsClipboard = navigator.clipboard;
      Object.defineProperty(Navigator.prototype, 'clipboard', { get: () => undefined });
    });
  }
  const program = new Program(page);
  await page.goto(url);
  await program.shown();
  return { page, program, close: () => context.close() };
}

export class Program {
  constructor(page) {
    this.page = page;
  }

  // Waits until the window has been drawn on the page.
  async shown() {
    await this.page.waitForFunction(() => performance.getEntriesByName('moravel-shown').length > 0,
      { timeout: 30000 });
  }

  // The client area's top left corner on the page: the canvas holds the window's frame, whose
  // border is as wide on the left, right and bottom, with the caption bar above.
  async origin() {
    const box = await this.page.$eval('#moravel', (canvas) => {
      const rect = canvas.getBoundingClientRect();
      return { x: rect.x, y: rect.y, width: rect.width, height: rect.height };
    });
    const border = (box.width - clientWidth) / 2;
    return { x: box.x + border, y: box.y + box.height - border - clientHeight };
  }

  async click(name) {
    const { x, y } = await this.origin();
    const [cx, cy] = controls[name];
    await this.page.mouse.click(x + cx, y + cy);
  }

  async type(text) {
    await this.page.keyboard.type(text);
  }

  async press(key, { shift = false } = {}) {
    if (shift) {
      await this.page.keyboard.down('Shift');
    }
    await this.page.keyboard.press(key);
    if (shift) {
      await this.page.keyboard.up('Shift');
    }
  }

  // Ctrl with a key, as a browser gets it: with the editing command it stands for, if any.
  async control(key, command) {
    await this.page.keyboard.down('Control');
    await this.page.keyboard.press(key, command ? { commands: [command] } : {});
    await this.page.keyboard.up('Control');
  }

  // Right after the start, by keyboard alone: the load voltage and current, then «Расчет».
  async calculateFromStart(volts, milliamps) {
    await this.type(volts);
    await this.press('Tab');
    await this.type(milliamps);
    await this.press('Tab');
    await this.press('Space');
  }

  async clipboard() {
    return this.page.evaluate(() => (window.testsClipboard ?? navigator.clipboard).readText());
  }

  async setClipboard(text) {
    await this.page.evaluate((value) => (window.testsClipboard ?? navigator.clipboard).writeText(value), text);
  }

  // Ctrl+C, then what the clipboard holds, or null where the copy wrote nothing.
  async copied() {
    await this.setClipboard(untouched);
    await this.control('KeyC', 'Copy');
    await this.page.waitForFunction((before) => (window.testsClipboard ?? navigator.clipboard).readText()
      .then((now) => now !== before),
      { timeout: 1000, polling: 50 }, untouched).catch(() => {});
    const text = await this.clipboard();
    return text === untouched ? null : text;
  }

  // A field's text as a user gets it: click into it, select all and copy.
  async read(name) {
    await this.click(name);
    await this.control('KeyA');
    return (await this.copied()) ?? '';
  }

  async results() {
    const texts = [];
    for (const name of shownResults) {
      texts.push(await this.read(name));
    }
    return texts;
  }
}
