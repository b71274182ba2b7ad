// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// The page tests' harness ends what it starts: page tests that fail or hang in each engine
// (stranded.fixture.mjs) end, are named, and leave no browser, driver, X server or server behind,
// nor a profile or a page's folder.
// Their processes are known by a mark in the environment, which every process they start inherits.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { engines, everyProcess, within } from './browser.mjs';

const fixture = fileURLToPath(new URL('stranded.fixture.mjs', import.meta.url));

// The processes whose environment holds `mark`, each as its command line.
function marked(mark) {
  const found = [];
  everyProcess((pid) => {
    if (readFileSync(`/proc/${pid}/environ`, 'latin1').split('\0').includes(mark)) {
      found.push(`${pid}: ${readFileSync(`/proc/${pid}/cmdline`, 'latin1').replaceAll('\0', ' ').trim()}`);
    }
  });
  return found;
}

// Polls `check` every 200 ms until it holds, for at most `milliseconds`; says whether it held.
async function until(milliseconds, check) {
  for (const deadline = Date.now() + milliseconds; !check(); await new Promise((done) => setTimeout(done, 200))) {
    if (Date.now() > deadline) {
      return false;
    }
  }
  return true;
}

const runs = [
  { how: 'left to end', signal: null },
  // As the deadline of scripts/web's run ends them: a signal to the run's whole process group,
  // once a browser of every engine runs.
  { how: 'ended by SIGTERM', signal: 'SIGTERM' },
];

for (const { how, signal } of runs) {
  test(`page tests that fail or never end, ${how}, are named and leave nothing running`, async (t) => {
    const mark = `MORAVEL_HARNESS_MARK=${process.pid}-${Date.now()}`;
    // A temporary folder of the run's own, to see what it leaves there.
    const temporary = mkdtempSync(join(tmpdir(), 'harness-'));
    t.after(() => rmSync(temporary, { recursive: true, force: true }));
    const env = { ...process.env, MORAVEL_HARNESS_MARK: mark.split('=')[1], TMPDIR: temporary };
    // The run below is a test run of its own, not a part of this one.
    delete env.NODE_TEST_CONTEXT;
    const run = spawn(process.execPath, ['--test', '--test-reporter=tap', fixture],
      { env, stdio: ['ignore', 'pipe', 'pipe'], detached: true });
    let output = '';
    run.stdout.on('data', (data) => { output += data; });
    run.stderr.on('data', (data) => { output += data; });
    const ended = new Promise((done) => run.once('exit', done));
    try {
      if (signal) {
        const running = () => marked(mark).join('\n');
        assert.ok(await until(60000, () => ['chromium', 'firefox', 'MiniBrowser'].every((name) => running().includes(name))),
          `not every engine's browser started:\n${running()}\n${output}`);
        process.kill(-run.pid, signal);
      }
      const code = await within(150000, 'the stranded tests', ended);
      assert.notEqual(code, 0, output);
    } catch (error) {
      process.kill(-run.pid, 'SIGKILL');
      throw error;
    }
    if (!signal) {
      for (const name of engines) {
        assert.match(output, new RegExp(`^\\s*not ok \\d+ - ${name}: fails with its page open$`, 'm'), output);
        assert.match(output, new RegExp(`^\\s*not ok \\d+ - ${name}: never ends$`, 'm'), output);
      }
      assert.match(output, /timed out after 30000ms/);
    }
    // A killed process may take a moment to go.
    await until(10000, () => marked(mark).length === 0);
    assert.deepEqual(marked(mark), [], `still running after the stranded tests, ${how}\n${output}`);
    // The browsers' own leftovers aside, every profile and page folder is gone.
    const left = readdirSync(temporary).filter((name) => name.startsWith('moravel-'));
    assert.deepEqual(left, [], `left in the temporary folder after the stranded tests, ${how}`);
  });
}
