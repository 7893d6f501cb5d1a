// SPDX-License-Identifier: MIT
// Makes the web page from its template: the program inside it, in base64,
// its version, and a Content-Security-Policy that lets the page run its own
// script and style alone, named by their hashes, and compile the program,
// and fetch, connect to or load nothing at all. The page is the same byte
// for byte from the same program.
//
//   node make-page.js TEMPLATE PROGRAM.wasm VERSION OUTPUT.html
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');

const [template, program, version, output] = process.argv.slice(2);
let page = fs.readFileSync(template, 'utf8').replaceAll('@VERSION@', version)
    .replace('@PROGRAM@', fs.readFileSync(program).toString('base64'));
const hash = (element) => {
    const [, text] = page.match(new RegExp(`<${element}>([^]*?)</${element}>`));
    return `'sha256-${crypto.createHash('sha256').update(text).digest('base64')}'`;
};
page = page.replace('@CSP@', `default-src 'none'; script-src ${hash('script')} 'wasm-unsafe-eval'; ` +
                             `style-src ${hash('style')}; base-uri 'none'; form-action 'none'`);
fs.writeFileSync(output, page);
