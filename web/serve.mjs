// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// A static file server for the packed page, on 127.0.0.1 only: node web/serve.mjs FOLDER [PORT].
// The tests import serve() and stop it to take the page offline.
import { createReadStream, realpathSync } from 'node:fs';
import { realpath, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, isAbsolute, join, relative, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
  '.gz': 'application/gzip',
};

// The file of `root` (a real path) that a decoded request path stands for, the folder's index for
// a folder, with its size; or null. Its real path is what must lie inside, so that neither a
// symbolic link nor an encoded `..` reaches out, and a sibling whose name begins alike is outside.
async function fileIn(root, path) {
  try {
    let file = await realpath(join(root, path));
    let facts = await stat(file);
    if (facts.isDirectory()) {
      file = await realpath(join(file, 'index.html'));
      facts = await stat(file);
    }
    const inside = relative(root, file);
    const outside = isAbsolute(inside) || inside.split(sep)[0] === '..';
    return facts.isFile() && !outside ? { file, size: facts.size } : null;
  } catch {
    return null;
  }
}

// The request's path, decoded; null for one that no file can have.
function decoded(url) {
  try {
    const path = decodeURIComponent(new URL(url, 'http://127.0.0.1').pathname);
    return path.includes('\0') ? null : path;
  } catch {
    return null;
  }
}

function answer(response, status, text) {
  response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8' }).end(text);
}

// Serves `folder` on 127.0.0.1:`port` (0: any free port); resolves to the listening server.
// `seen` hears the path of every request.
export function serve(folder, port = 0, seen = () => {}) {
  const root = realpathSync(folder);
  const server = createServer(async (request, response) => {
    const path = decoded(request.url);
    if (path === null) {
      answer(response, 400, 'malformed path');
      return;
    }
    seen(path);
    const found = await fileIn(root, path);
    if (!found) {
      answer(response, 404, 'not found');
      return;
    }
    const { file, size } = found;
    response.writeHead(200, {
      'Content-Type': types[extname(file)] ?? 'application/octet-stream',
      'Content-Length': size,
      'Cache-Control': 'no-cache',
    });
    // A file gone since its size was read ends the answer short rather than the server.
    createReadStream(file).on('error', () => response.destroy()).pipe(response);
  });
  return new Promise((done) => server.listen(port, '127.0.0.1', () => done(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port = '8080'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node web/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await serve(folder, Number(port));
  console.log(`Moravel: http://127.0.0.1:${server.address().port}/`);
}
