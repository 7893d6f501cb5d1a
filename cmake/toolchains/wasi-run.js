// SPDX-License-Identifier: MIT
// Runs a WASI program as a user meets it, under Node's WASI: its arguments
// after its name, no environment, standard input, output and error as they
// are, the current directory as its one directory, and its exit status as
// this process's. The build's checks run the WASI build's program so.
//
//   node --no-warnings wasi-run.js PROGRAM.wasm [ARG...]
//
// (--no-warnings: Node says on standard error that WASI is experimental,
// which would be taken for the program's output.)
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { WASI } = require('node:wasi');

const [program, ...args] = process.argv.slice(2);
const wasi = new WASI({
    version: 'preview1',
    args: [path.basename(program, '.wasm'), ...args],
    env: {},
    preopens: { '.': process.cwd() },
    returnOnExit: true,
});
const instance = new WebAssembly.Instance(new WebAssembly.Module(fs.readFileSync(program)),
                                          wasi.getImportObject());
process.exitCode = wasi.start(instance);
