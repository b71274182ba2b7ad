// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// web/serve.mjs as scripts/web serve starts it, asked with request paths sent exactly as written
// (no client's normalisation in between): it serves the files of its folder and nothing beside
// it, a sibling folder whose name begins with the folder's own included, however the path is
// encoded and through symbolic links; a malformed path gets 400, and the server keeps answering.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

const secret = 'the secret beside the site';

// The raw request `GET path`, its status and body; fails after 10 s without an answer.
function get(port, path) {
  return new Promise((answered, failed) => {
    const socket = connect(port, '127.0.0.1');
    const chunks = [];
    socket.setTimeout(10000, () => socket.destroy(new Error(`no answer to ${path} within 10 s`)));
    socket.on('connect', () => socket.write(`GET ${path} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`));
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('error', failed);
    socket.on('end', () => {
      const text = Buffer.concat(chunks).toString('utf8');
      const [head, ...body] = text.split('\r\n\r\n');
      const status = Number(/^HTTP\/1\.1 (\d{3})/.exec(head)?.[1]);
      if (!status) {
        failed(new Error(`no status line for ${path}: ${JSON.stringify(text)}`));
        return;
      }
      answered({ status, body: body.join('\r\n\r\n') });
    });
  });
}

let top;
let server;
let port;
before(async () => {
  // SITE is served; SITE-private beside it shares its name's beginning.
  top = mkdtempSync(join(tmpdir(), 'moravel-serve-'));
  const site = join(top, 'SITE');
  const beside = join(top, 'SITE-private');
  mkdirSync(join(site, 'sub'), { recursive: true });
  mkdirSync(beside);
  writeFileSync(join(site, 'index.html'), 'the index');
  writeFileSync(join(site, 'a.txt'), 'a file');
  writeFileSync(join(site, 'sub', 'index.html'), 'the sub index');
  writeFileSync(join(beside, 'secret.txt'), secret);
  writeFileSync(join(top, 'secret.txt'), secret);
  symlinkSync('a.txt', join(site, 'link-in'));
  symlinkSync(join(beside, 'secret.txt'), join(site, 'link-out'));
  symlinkSync(beside, join(site, 'folder-out'));
  server = spawn(process.execPath, [join(dirname(fileURLToPath(import.meta.url)), '../../web/serve.mjs'), site, '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  port = await new Promise((found, failed) => {
    const deadline = setTimeout(() => failed(new Error('web/serve.mjs named no port within 10 s')), 10000);
    server.stdout.once('data', (line) => {
      clearTimeout(deadline);
      found(Number(/127\.0\.0\.1:(\d+)/.exec(line)?.[1]));
    });
  });
});
after(async () => {
  if (server?.exitCode === null && server.signalCode === null) {
    server.kill();
    await once(server, 'exit');
  }
  rmSync(top, { recursive: true, force: true });
});

const rows = [
  // What the folder holds.
  ['/', 200, 'the index'],
  ['/a.txt', 200, 'a file'],
  ['/a.txt?v=1', 200, 'a file'],
  ['/%61.txt', 200, 'a file'],
  ['/sub/', 200, 'the sub index'],
  ['/sub/../a.txt', 200, 'a file'],
  ['/link-in', 200, 'a file'],
  ['/missing.txt', 404],
  // Out of the folder, to its parent and to the sibling of the same prefix.
  ['/../secret.txt', 404],
  ['/../SITE-private/secret.txt', 404],
  ['/..%2fSITE-private%2fsecret.txt', 404],
  ['/%2e%2e/SITE-private/secret.txt', 404],
  ['/%2e%2e%2f%2e%2e%2fsecret.txt', 404],
  ['/sub/..%2f..%2fSITE-private%2fsecret.txt', 404],
  ['/..%5cSITE-private%5csecret.txt', 404],
  // Through symbolic links that point out of it.
  ['/link-out', 404],
  ['/folder-out/secret.txt', 404],
  // Paths no file can have.
  ['/%E0%A4%A', 400],
  ['/%', 400],
  ['/a.txt%00.png', 400],
  // Still answering after those.
  ['/a.txt', 200, 'a file'],
];

for (const [path, status, body] of rows) {
  test(`GET ${path}: ${status}`, async () => {
    const answer = await get(port, path);
    assert.equal(answer.status, status, `${path}: ${answer.body}`);
    if (body !== undefined) {
      assert.equal(answer.body, body);
    }
    assert.ok(!answer.body.includes(secret), `${path} gave away what lies beside the folder`);
  });
}
