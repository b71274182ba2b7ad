// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// The page tests' harness ends what it starts: page tests that fail or hang in each engine
// (stranded.fixture.mjs) end, are named, and leave no browser, driver, X server or server behind.
// Their processes are known by a mark in the environment, which every process they start inherits.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { engines, within } from './browser.mjs';

const fixture = fileURLToPath(new URL('stranded.fixture.mjs', import.meta.url));

// The processes whose environment holds `mark`, each as its command line.
function marked(mark) {
  const found = [];
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      if (readFileSync(`/proc/${pid}/environ`, 'latin1').split('\0').includes(mark)) {
        found.push(`${pid}: ${readFileSync(`/proc/${pid}/cmdline`, 'latin1').replaceAll('\0', ' ').trim()}`);
      }
    } catch {
      // ended meanwhile, or not ours
    }
  }
  return found;
}

test('page tests that fail or never end are ended and named, and leave nothing running', async () => {
  const mark = `MORAVEL_HARNESS_MARK=${process.pid}-${Date.now()}`;
  const env = { ...process.env, MORAVEL_HARNESS_MARK: mark.split('=')[1] };
  // The run below is a test run of its own, not a part of this one.
  delete env.NODE_TEST_CONTEXT;
  const run = spawn(process.execPath, ['--test', '--test-reporter=tap', fixture],
    { env, stdio: ['ignore', 'pipe', 'pipe'], detached: true });
  let output = '';
  run.stdout.on('data', (data) => { output += data; });
  run.stderr.on('data', (data) => { output += data; });
  const code = await within(150000, 'the stranded tests', new Promise((done) => run.once('exit', done)))
    .catch((error) => {
      process.kill(-run.pid, 'SIGKILL');
      throw new Error(`${error.message}:\n${output}`);
    });
  assert.notEqual(code, 0, output);
  for (const name of engines) {
    assert.match(output, new RegExp(`^\\s*not ok \\d+ - ${name}: fails with its page open$`, 'm'), output);
    assert.match(output, new RegExp(`^\\s*not ok \\d+ - ${name}: never ends$`, 'm'), output);
  }
  assert.match(output, /timed out after 30000ms/);
  // A killed process may take a moment to go.
  let left = marked(mark);
  for (let tries = 0; left.length && tries < 50; ++tries) {
    await new Promise((done) => setTimeout(done, 200));
    left = marked(mark);
  }
  assert.deepEqual(left, [], 'still running after the stranded tests');
});
