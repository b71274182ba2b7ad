// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers
// Runs a test built for the browser under node, as CTest's emulator: node run_wasm.cjs TEST.js ARGS.
// The program's exit status becomes node's.
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const [program, ...args] = process.argv.slice(2);
const createInstance = require(path.resolve(program));
createInstance({
  arguments: args,
  // This emscripten would fetch the file by URL under a node that has fetch: hand it over read.
  wasmBinary: fs.readFileSync(path.resolve(program.replace(/\.js$/, '.wasm'))),
  onExit: (status) => { process.exitCode = status; },
  onAbort: () => { process.exitCode = 134; },
});
