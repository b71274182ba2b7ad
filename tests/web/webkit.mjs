// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// WebKit, the engine of every iPhone's browser, as WebKitGTK's MiniBrowser: Debian's
// WebKitWebDriver on an X server of its own, driven by plain W3C WebDriver over HTTP on 127.0.0.1.
// Its pages answer the calls of puppeteer's page that the cases run in every engine make
// (evaluate, waitForFunction, $eval, click, keyboard, goto, reload, setViewport), so that a case
// is written once.
import { spawn } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { join } from 'node:path';

// Each call, as every wait, has a deadline; the session's own are shorter, so that WebKit says
// what it was waiting for first.
const callDeadline = 60000;
const sessionTimeouts = { script: 30000, pageLoad: 30000, implicit: 0 };

// The W3C names of the keys the cases press (puppeteer's names).
const keys = {
  Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Backspace: '\uE003', Home: '\uE011', End: '\uE010', Space: ' ',
};
const key = (name) => {
  if (name.length === 1 || [...name].length === 1) {
    return name;
  }
  if (!keys[name]) {
    throw new Error(`webkit: no key ${name}`);
  }
  return keys[name];
};
const elementKey = 'element-6066-11e4-a52e-4f735466cecf';

function freePort() {
  return new Promise((done, failed) => {
    const server = createServer().once('error', failed).listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

// A child leading a process group of its own, whose last words (stderr) are kept for a message.
function child(command, args, options, opened) {
  const running = spawn(command, args, { ...options, detached: true });
  let said = '';
  running.stderr.on('data', (data) => { said = (said + data).slice(-2000); });
  const close = opened(() => {}, [running.pid]);
  const ended = new Promise((done) => running.once('exit', done));
  return { running, close, ended, said: () => said.trim() };
}

// Resolves to what `listen` gives once it gives it, or fails if `started` ends first or
// `milliseconds` pass.
async function whenUp(started, what, milliseconds, listen) {
  let timer;
  try {
    return await Promise.race([
      listen(),
      started.ended.then((code) => { throw new Error(`${what} ended (${code}): ${started.said()}`); }),
      new Promise((done, failed) => {
        timer = setTimeout(() => failed(new Error(`${what} did not start within ${milliseconds / 1000} s: ${started.said()}`)),
          milliseconds);
      }),
    ]);
  } finally {
    clearTimeout(timer);
  }
}

const pause = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));

// The user's text settings (`minimum` and `standard`, as browser.mjs's textSize) as MiniBrowser
// takes them: WebKitGTK's settings in a file of its own, since its command line sets no number.
function textSettings(profile, { minimum, standard, zoom }) {
  if (zoom) {
    throw new Error('WebKitGTK\'s MiniBrowser sets no zoom of text only');
  }
  const file = join(profile, 'minibrowser.ini');
  writeFileSync(file, ['[websettings]', ...(minimum ? [`minimum-font-size=${minimum}`] : []),
    ...(standard ? [`default-font-size=${standard}`] : []), ''].join('\n'));
  return `--config=${file}`;
}

// Starts WebKit preferring `language` (e.g. ru-RU): WebKit takes it from the C library's locale
// (LC_ALL, which must be generated), with `profile` as its home and `textSize` as its text
// settings; `opened` keeps what runs. Resolves to { browser, close }, browser answering
// createBrowserContext() as puppeteer's does.
export async function startWebKit(language, profile, opened, textSize = {}) {
  const started = [];
  try {
    const config = textSettings(profile, textSize);
    const xvfb = child('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp', '-noreset'],
      { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] }, opened);
    started.push(xvfb);
    const display = await whenUp(xvfb, 'Xvfb', 10000, () => new Promise((done) => {
      let text = '';
      xvfb.running.stdio[3].on('data', (data) => {
        text += data;
        if (text.includes('\n')) {
          done(text.trim());
        }
      });
    }));
    const port = await freePort();
    const locale = `${language.replace('-', '_')}.UTF-8`;
    const env = {
      ...process.env, DISPLAY: `:${display}`, LC_ALL: locale, LANGUAGE: '', HOME: profile,
      XDG_CONFIG_HOME: join(profile, 'config'), XDG_CACHE_HOME: join(profile, 'cache'),
      XDG_DATA_HOME: join(profile, 'data'), XDG_RUNTIME_DIR: profile,
      // No accessibility bus to look for: the desktop's is not the tests'.
      NO_AT_BRIDGE: '1', GTK_A11Y: 'none',
    };
    delete env.WAYLAND_DISPLAY;
    const driver = child('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'],
      { stdio: ['ignore', 'ignore', 'pipe'], env }, opened);
    started.push(driver);
    const session = new Session(`http://127.0.0.1:${port}`, ['--automation', config]);
    await whenUp(driver, 'WebKitWebDriver', 10000, async () => {
      for (;;) {
        try {
          if ((await session.call('GET', '/status')).ready) {
            return;
          }
        } catch {
          // not listening yet
        }
        await pause(100);
      }
    });
    await session.start();
    const preferred = await session.execute('return navigator.languages[0]');
    if (preferred !== language) {
      throw new Error(`WebKit prefers ${preferred}, not ${language}: its locale ${locale} is not generated`);
    }
    return {
      browser: session,
      close: async () => {
        await session.end().catch(() => {});
        for (const { close } of started.reverse()) {
          await close();
        }
      },
    };
  } catch (error) {
    for (const { close } of started.reverse()) {
      await close();
    }
    throw error;
  }
}

// One WebDriver session: the browser, each context a window of its own.
class Session {
  constructor(base, args) {
    this.base = base;
    this.args = args;
    this.id = null;
    this.home = null;
    this.current = null;
  }

  async call(method, path, body) {
    const response = await fetch(`${this.base}${path}`, {
      method,
      headers: { 'Content-Type': 'application/json; charset=utf-8' },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(callDeadline),
    });
    const { value } = await response.json();
    if (!response.ok) {
      throw new Error(`webkit: ${method} ${path.replace(/^\/session\/[^/]+/, '')}: ${value.error}: ${value.message}`);
    }
    return value;
  }

  command(method, path, body) {
    return this.call(method, `/session/${this.id}${path}`, body);
  }

  async start() {
    const value = await this.call('POST', '/session', {
      capabilities: { alwaysMatch: { timeouts: sessionTimeouts, 'webkitgtk:browserOptions': { args: this.args } } },
    });
    this.id = value.sessionId;
    // The first window stays open, blank, so that the session outlives the contexts' windows.
    this.home = await this.command('GET', '/window');
    this.current = this.home;
  }

  end() {
    return this.call('DELETE', `/session/${this.id}`);
  }

  async focus(handle) {
    if (this.current !== handle) {
      await this.command('POST', '/window', { handle });
      this.current = handle;
    }
  }

  // A function (or its source) with its arguments, run in the page; its promise is awaited.
  execute(script, args = []) {
    return this.command('POST', '/execute/sync', { script, args });
  }

  async createBrowserContext() {
    await this.focus(this.home);
    const { handle } = await this.command('POST', '/window/new', { type: 'window' });
    await this.focus(handle);
    const page = new Page(this, handle);
    return {
      newPage: async () => page,
      close: async () => {
        await this.focus(handle);
        await this.command('DELETE', '/window');
        this.current = null;
        await this.focus(this.home);
      },
    };
  }
}

class Page {
  constructor(session, handle) {
    this.session = session;
    this.handle = handle;
    this.keyboard = {
      type: (text) => this.keys([...text].flatMap((character) => [
        { type: 'keyDown', value: character }, { type: 'keyUp', value: character }])),
      press: (name) => this.keys([{ type: 'keyDown', value: key(name) }, { type: 'keyUp', value: key(name) }]),
      // WebDriver keeps a key held from one call to the next until it is let go.
      down: (name) => this.keys([{ type: 'keyDown', value: key(name) }]),
      up: (name) => this.keys([{ type: 'keyUp', value: key(name) }]),
    };
  }

  async command(method, path, body) {
    await this.session.focus(this.handle);
    return this.session.command(method, path, body);
  }

  keys(actions) {
    return this.command('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
  }

  evaluate(fn, ...args) {
    return this.command('POST', '/execute/sync', { script: `return (${fn}).apply(null, arguments);`, args });
  }

  $eval(selector, fn, ...args) {
    return this.evaluate(`(selector, ...rest) => (${fn})(document.querySelector(selector), ...rest)`, selector, ...args);
  }

  // Polls every `polling` ms until fn is true in the page, for at most `timeout` ms.
  async waitForFunction(fn, { timeout = 30000, polling = 100 } = {}, ...args) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, ...args);
      if (value) {
        return value;
      }
      if (Date.now() > deadline) {
        throw new Error(`webkit: waiting for ${String(fn).slice(0, 120)} failed: ${timeout} ms exceeded`);
      }
      await pause(typeof polling === 'number' ? polling : 100);
    }
  }

  // A click (count of them: three select a field's text) in the middle of the element.
  async click(selector, { count = 1 } = {}) {
    await this.$eval(selector, (element) => element.scrollIntoView({ block: 'center' }));
    const element = await this.command('POST', '/element', { using: 'css selector', value: selector });
    const presses = Array.from({ length: count }, () => [{ type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]);
    await this.command('POST', '/actions', {
      actions: [{
        type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
        actions: [{ type: 'pointerMove', origin: { [elementKey]: element[elementKey] }, x: 0, y: 0 }, ...presses.flat()],
      }],
    });
  }

  goto(url) {
    return this.command('POST', '/url', { url });
  }

  reload() {
    return this.command('POST', '/refresh', {});
  }

  // The window sized so that its page gets width × height CSS px: the window's toolbar takes its
  // room above the page, and a resize lands a moment after it is asked for.
  async setViewport({ width, height }) {
    const resized = async (size) => {
      await this.command('POST', '/window/rect', size);
      const deadline = Date.now() + 10000;
      let last = '';
      for (;;) {
        const seen = await this.evaluate(() => [outerWidth, outerHeight, innerWidth, innerHeight]);
        if (seen[0] === size.width && seen[1] === size.height && String(seen) === last) {
          return seen.slice(2);
        }
        if (Date.now() > deadline) {
          throw new Error(`webkit: a window of ${size.width} × ${size.height} is ${seen[0]} × ${seen[1]}`);
        }
        last = String(seen);
        await pause(50);
      }
    };
    let [innerWidth, innerHeight] = await resized({ width, height });
    if (innerWidth !== width || innerHeight !== height) {
      [innerWidth, innerHeight] = await resized({ width: 2 * width - innerWidth, height: 2 * height - innerHeight });
    }
    if (innerWidth !== width || innerHeight !== height) {
      throw new Error(`webkit: the page is ${innerWidth} × ${innerHeight}, not ${width} × ${height}`);
    }
  }
}
