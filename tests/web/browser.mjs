// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// The packed page served from 127.0.0.1, and Debian's headless Chromium and Firefox ESR to open
// it, each with a profile of its own and no network of its own; the desktop form's texts for the
// same actions, from the form's own code (form_texts).
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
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
    folder,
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

export const browsers = ['chromium', 'firefox'];

// Firefox's own traffic (updates, telemetry, safe browsing, captive portal) stays off: the page's
// server is the only peer.
const firefoxQuiet = {
  'app.update.enabled': false,
  'browser.safebrowsing.malware.enabled': false,
  'browser.safebrowsing.phishing.enabled': false,
  'browser.safebrowsing.downloads.enabled': false,
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'toolkit.telemetry.enabled': false,
  'browser.newtabpage.enabled': false,
  'extensions.update.enabled': false,
  'network.dns.disablePrefetch': true,
  'network.prefetch-next': false,
};

// The user's text settings as each browser keeps them: `minimum` (the smallest text it draws, in
// px), `standard` (the default size that rem follows, in px), `zoom` (Firefox's zoom of text only).
function firefoxText({ minimum, standard, zoom }) {
  const prefs = {};
  for (const group of ['x-western', 'x-cyrillic']) {
    Object.assign(prefs, minimum && { [`font.minimum-size.${group}`]: minimum },
      standard && { [`font.size.variable.${group}`]: standard });
  }
  return zoom ? { ...prefs, 'ui.textScaleFactor': Math.round(zoom * 100), 'browser.display.os-zoom-behavior': 2 } : prefs;
}

function chromiumText(profile, { minimum, standard, zoom }) {
  if (zoom) {
    throw new Error('Chromium has no zoom of text only');
  }
  mkdirSync(join(profile, 'Default'));
  writeFileSync(join(profile, 'Default', 'Preferences'), JSON.stringify({
    webkit: { webprefs: { ...(minimum && { minimum_font_size: minimum }), ...(standard && { default_font_size: standard }) } },
  }));
}

// `name` (chromium or firefox) preferring `language`, headless, with a profile of its own;
// withoutWebGl: as on a machine whose browser gives pages no WebGL; textSize: as firefoxText's.
export async function launch(name, language, { withoutWebGl = false, textSize = {} } = {}) {
  const profile = mkdtempSync(join(tmpdir(), `moravel-${name}-`));
  let options;
  if (name === 'firefox') {
    options = {
      browser: 'firefox',
      executablePath: process.env.MORAVEL_FIREFOX ?? '/usr/bin/firefox-esr',
      extraPrefsFirefox: { ...firefoxQuiet, 'intl.accept_languages': language, 'webgl.disabled': withoutWebGl,
        ...firefoxText(textSize) },
    };
  } else {
    chromiumText(profile, textSize);
    const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--disable-domain-reliability', `--lang=${language}`, `--accept-lang=${language}`];
    if (withoutWebGl) {
      args.push('--disable-webgl', '--disable-3d-apis');
    }
    // Chromium's sandbox refuses to run as root.
    if (process.getuid?.() === 0) {
      args.push('--no-sandbox');
    }
    options = { executablePath: process.env.MORAVEL_CHROMIUM ?? '/usr/bin/chromium', args };
  }
  const browser = await puppeteer.launch({ ...options, headless: true, userDataDir: profile });
  return {
    name,
    browser,
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The desktop form's texts after the same actions (NAME=TEXT or Command2), by its own code; on its
// standard input, which takes a text of any length.
export function desktopTexts(separators, actions) {
  return JSON.parse(execFileSync(process.env.MORAVEL_FORM_TEXTS, [...separators, '-'],
    { input: actions.map((action) => `${action}\0`).join(''), encoding: 'utf8', maxBuffer: Infinity }));
}

// The seven results a user sees, as the page shows them, in the page's order.
export const shownResults = ['P_Trans_Disp', 'W_i_Disp', 'W_ii_Disp1', 'D_i_Disp', 'D_ii_Disp1',
  'S_Serd_Disp', 'S_Wind_Disp'];

// A page of its own in `browser`, open at `url` with the form ready to use.
export async function openPage(browser, url, viewport = { width: 900, height: 640 }) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  await page.goto(url);
  await ready(page);
  return { page, close: () => context.close() };
}

export function ready(page) {
  return page.waitForFunction(() => document.querySelector('.form')?.dataset.state === 'ready', { timeout: 20000 });
}

// What each field shows.
export function texts(page, names = shownResults) {
  return page.evaluate((list) => list.map((name) => document.getElementById(name).value), names);
}
