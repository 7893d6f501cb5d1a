// SPDX-License-Identifier: MIT
// Makes the web page from its template and the chart that the program wrote,
// which must be GOLDEN byte for byte: the chart as code page 437 shows it, as
// the page's text; its bytes, in base64, as the download link; the version;
// and a Content-Security-Policy that lets the page use its own style alone,
// named by its hash, and load, run or connect to nothing else. The page is
// the same byte for byte from the same chart.
//
//   node make-page.js TEMPLATE CHART GOLDEN VERSION OUTPUT.html
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');

const [template, chartFile, golden, version, output] = process.argv.slice(2);
const fail = (why) => {
    console.error(`make-page.js: ${why}`);
    process.exit(1);
};
const chart = fs.readFileSync(chartFile);
if (!chart.equals(fs.readFileSync(golden)))
    fail(`${chartFile} is not the chart that ${golden} holds`);

// What code page 437 shows for the bytes from 127 up; below 127, ASCII's
// characters. The chart's only bytes below 32 are its CR LF line ends and
// the closing form feed: the page shows its lines, and neither CR nor FF.
const cp437 = '⌂ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐' +
              '└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';
const escapes = { '&': '&amp;', '<': '&lt;', '>': '&gt;' };
let text = '';
for (const byte of chart) {
    if (byte === 0x0d || byte === 0x0c)
        continue;
    const character = byte < 0x7f ? String.fromCharCode(byte) : cp437[byte - 0x7f];
    text += escapes[character] || character;
}

const values = { VERSION: version, CHART: text, CHART_BASE64: chart.toString('base64') };
let page = fs.readFileSync(template, 'utf8').replace(/@([A-Z0-9_]+)@/g, (placeholder, name) =>
    name in values ? values[name] : placeholder);
const [, style] = page.match(/<style>([^]*?)<\/style>/);
const styleHash = crypto.createHash('sha256').update(style).digest('base64');
page = page.replace('@CSP@', `default-src 'none'; style-src 'sha256-${styleHash}'; ` +
                             `base-uri 'none'; form-action 'none'`);
const left = page.match(/@[A-Z0-9_]+@/);
if (left)
    fail(`${template} holds ${left[0]}, which this script does not fill in`);
fs.writeFileSync(output, page);
