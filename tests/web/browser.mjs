// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// The packed page served from 127.0.0.1, and Debian's headless Chromium and Firefox ESR and
// WebKit (tests/web/webkit.mjs) to open it, each with a profile of its own and no network of its
// own; the desktop form's texts for the same actions, from the form's own code (form_texts).
// Whatever a test file starts here is closed when its tests have ended, however they ended.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { constants, tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';

import { serve } from '../../web/serve.mjs';
import { startWebKit } from './webkit.mjs';

const puppeteer = createRequire(join(process.env.MORAVEL_PUPPETEER, 'node_modules', '/'))('puppeteer-core');

// A page case, which fails, named, when it has not ended within two minutes: a browser that
// stops answering fails its case, not the run.
export const caseTimeout = 120000;
export const pageTest = (name, body) => test(name, { timeout: caseTimeout }, body);

// Resolves as `promise` does, or fails saying `what` did not end within `milliseconds`.
export function within(milliseconds, what, promise) {
  let timer;
  const late = new Promise((done, failed) => {
    timer = setTimeout(() => failed(new Error(`${what} did not end within ${milliseconds / 1000} s`)), milliseconds);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// What is open: the close of everything started and not yet closed, and the process groups of
// the browsers, drivers and X servers (each started as the leader of a group of its own, so that
// its helpers go with it).
const open = new Set();
const groups = new Set();
const killGroup = (group) => {
  try {
    process.kill(-group, 'SIGKILL');
  } catch {
    // gone already
  }
};
// Calls visit(pid) for every process of the machine, passing over one that ends meanwhile.
export function everyProcess(visit) {
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      visit(Number(pid));
    } catch {
      // ended meanwhile, or not ours to read
    }
  }
}

// Whether a process of the group still runs: a killed one stays a zombie until node reaps it,
// which it cannot while it is ending.
function groupRuns(group) {
  let runs = false;
  everyProcess((pid) => {
    const stat = readFileSync(`/proc/${pid}/stat`, 'latin1');
    const [state, , processGroup] = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    runs ||= Number(processGroup) === group && state !== 'Z';
  });
  return runs;
}
// SIGKILL is sent, not waited for: a browser killed may write to its profile a moment longer.
// Waits for the groups to go, for 5 s at most; in steps of a loop, since it also serves 'exit',
// where no timer runs.
function waitGone(killed) {
  const nap = new Int32Array(new SharedArrayBuffer(4));
  for (const deadline = Date.now() + 5000; killed.some(groupRuns) && Date.now() < deadline;) {
    Atomics.wait(nap, 0, 0, 50);
  }
}

// The folders made here (browser profiles, unpacked pages), each removed by its owner once what
// used it is closed; what is left goes when this process ends.
const folders = new Set();
function temporaryFolder(prefix) {
  const folder = mkdtempSync(join(tmpdir(), prefix));
  folders.add(folder);
  return {
    folder,
    remove: () => {
      rmSync(folder, { recursive: true, force: true });
      folders.delete(folder);
    },
  };
}

// A browser puppeteer is still launching is known only by its profile on its command line.
const launching = new Set();
function killLaunching() {
  const killed = [];
  if (launching.size) {
    everyProcess((pid) => {
      const command = readFileSync(`/proc/${pid}/cmdline`, 'latin1');
      if ([...launching].some((profile) => command.includes(profile))) {
        killGroup(pid);
        killed.push(pid);
      }
    });
  }
  return killed;
}
// However this process ends, nothing it started outlives it, nor any folder it made; a signal
// ends it through 'exit'.
process.on('exit', () => {
  groups.forEach(killGroup);
  waitGone([...groups, ...killLaunching()]);
  for (const folder of folders) {
    rmSync(folder, { recursive: true, force: true });
  }
});
let signalsWatched = false;
function watchSignals() {
  if (!signalsWatched) {
    signalsWatched = true;
    for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
      process.once(signal, () => process.exit(128 + constants.signals[signal]));
    }
  }
}

// Keeps `close` (and the groups of `pids`) until it has run; returns it, to run once, within a
// deadline, its groups killed and `afterwards` run after it whatever it did.
export function opened(close, pids = [], afterwards = () => {}) {
  pids.forEach((pid) => groups.add(pid));
  if (pids.length) {
    watchSignals();
  }
  let closing = null;
  const closeOnce = () => {
    closing ??= within(15000, 'closing', Promise.resolve().then(close)).finally(() => {
      open.delete(closeOnce);
      pids.forEach(killGroup);
      waitGone(pids);
      pids.forEach((pid) => groups.delete(pid));
      afterwards();
    });
    return closing;
  };
  open.add(closeOnce);
  return closeOnce;
}

// Closes everything still open, the last started first.
export async function closeAll() {
  for (const close of [...open].reverse()) {
    await close().catch((error) => console.error('moravel:', error.message));
  }
}

// node --test runs each file with NODE_TEST_CONTEXT set: there, once the file's tests are done,
// what they left open is closed (a plain script, such as the screenshots, closes its own).
if (process.env.NODE_TEST_CONTEXT) {
  after(closeAll);
}

// The packed page, unpacked into a folder of its own and served from 127.0.0.1.
export async function servedPage() {
  const { folder, remove } = temporaryFolder('moravel-page-');
  execFileSync('tar', ['-xzf', process.env.MORAVEL_WEB_TARBALL, '-C', folder]);
  const server = await serve(folder);
  return {
    folder,
    url: `http://127.0.0.1:${server.address().port}/`,
    // Takes the page off the network: the server ends and its connections with it.
    offline: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
    remove: opened(() => {
      server.closeAllConnections();
      server.close();
      remove();
    }),
  };
}

// The engines puppeteer drives, and all three: WebKit by plain WebDriver, which answers the
// calls of puppeteer's page that the tests use in every engine (tests/web/webkit.mjs).
export const browsers = ['chromium', 'firefox'];
export const engines = [...browsers, 'webkit'];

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

// `name` (one of the engines) preferring `language`, headless (WebKit on an X server of its own),
// with a profile of its own; withoutWebGl: as on a machine whose browser gives pages no WebGL;
// textSize: as firefoxText's (its zoom in Firefox only).
export async function launch(name, language, { withoutWebGl = false, textSize = {} } = {}) {
  const { folder: profile, remove: removeProfile } = temporaryFolder(`moravel-${name}-`);
  if (name === 'webkit') {
    const webkit = await startWebKit(language, profile, opened, textSize).catch((error) => {
      removeProfile();
      throw error;
    });
    return { name, browser: webkit.browser, close: opened(webkit.close, [], removeProfile) };
  }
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
  launching.add(profile);
  watchSignals();
  const browser = await puppeteer.launch({ ...options, headless: true, userDataDir: profile })
    .finally(() => launching.delete(profile));
  return {
    name,
    browser,
    close: opened(() => browser.close(), [browser.process().pid], removeProfile),
  };
}

// The desktop form's texts after the same actions (NAME=TEXT or Command2), by its own code; on its
// standard input, which takes a text of any length.
export function desktopTexts(separators, actions) {
  return JSON.parse(execFileSync(process.env.MORAVEL_FORM_TEXTS, [...separators, '-'],
    { input: actions.map((action) => `${action}\0`).join(''), encoding: 'utf8', maxBuffer: Infinity }));
}

// The form's table of controls, from the form's own code.
export const table = JSON.parse(execFileSync(process.env.MORAVEL_FORM_TEXTS, ['table'], { encoding: 'utf8' }));

// The results a user sees: the shown read-only fields that a shown caption names, in the table's
// order, which is the page's.
const byName = new Map(table.map((record) => [record.name, record]));
export const shownResults = table.filter((label) => label.kind === 'Label' && label.shown)
  .map((label) => byName.get(label.buddy)).filter((field) => field?.shown && field.readOnly)
  .map((field) => field.name);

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
