// SPDX-License-Identifier: MIT
// Makes the web page from its template and the chart that the program wrote,
// which must be GOLDEN byte for byte: the chart as code page 437 shows it, as
// the page's text, a line to each code, which the page sets in columns; the
// same codes as the rows of a table, for a screen reader, which names in
// words each character that is no letter or digit (NAMES, Unicode's names,
// a line per code: character-names.py), each row with the code's address
// (its id, the code in decimal); its bytes, in base64, as the download
// link; the font that shows the chart, in base64 too; the version; and a
// Content-Security-Policy that lets the page use its own style and that
// font alone, the style named by its hash, and load, run or connect to
// nothing else. Every character above 127 is written as a character
// reference, so the page is ASCII. The page is the same byte for byte from
// the same chart and font.
//
//   node make-page.js TEMPLATE CHART GOLDEN VERSION FONT NAMES OUTPUT.html
//   node make-page.js --text CHART OUTPUT.txt
//
// The second writes the characters that show the chart, in UTF-8, from
// which the font is made (fontTools' subsetter, packaging.cmake).
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');

const fail = (why) => {
    console.error(`make-page.js: ${why}`);
    process.exit(1);
};

// What code page 437 shows for the bytes from 127 up; below 127, ASCII's
// characters. The chart's only bytes below 32 are its CR LF line ends and
// the closing form feed: the page shows its lines, and neither CR nor FF.
const cp437 = '\u2302\u00c7\u00fc\u00e9\u00e2\u00e4\u00e0\u00e5\u00e7\u00ea\u00eb\u00e8\u00ef\u00ee\u00ec\u00c4' +
              '\u00c5\u00c9\u00e6\u00c6\u00f4\u00f6\u00f2\u00fb\u00f9\u00ff\u00d6\u00dc\u00a2\u00a3\u00a5\u20a7' +
              '\u0192\u00e1\u00ed\u00f3\u00fa\u00f1\u00d1\u00aa\u00ba\u00bf\u2310\u00ac\u00bd\u00bc\u00a1\u00ab' +
              '\u00bb\u2591\u2592\u2593\u2502\u2524\u2561\u2562\u2556\u2555\u2563\u2551\u2557\u255d\u255c\u255b' +
              '\u2510\u2514\u2534\u252c\u251c\u2500\u253c\u255e\u255f\u255a\u2554\u2569\u2566\u2560\u2550\u256c' +
              '\u2567\u2568\u2564\u2565\u2559\u2558\u2552\u2553\u256b\u256a\u2518\u250c\u2588\u2584\u258c\u2590' +
              '\u2580\u03b1\u00df\u0393\u03c0\u03a3\u03c3\u00b5\u03c4\u03a6\u0398\u03a9\u03b4\u221e\u03c6\u03b5' +
              '\u2229\u2261\u00b1\u2265\u2264\u2320\u2321\u00f7\u2248\u00b0\u2219\u00b7\u221a\u207f\u00b2\u25a0' +
              '\u00a0';
const shown = (byte) => byte < 0x7f ? String.fromCharCode(byte) : cp437[byte - 0x7f];

// The chart's 256 lines, as shown, without their CR LF, from its bytes.
const chartLines = (chart) => {
    const lines = [];
    let line = '';
    for (const byte of chart) {
        if (byte === 0x0a) {
            lines.push(line);
            line = '';
        } else if (byte !== 0x0d && byte !== 0x0c) {
            line += shown(byte);
        }
    }
    return lines;
};

// Text as HTML, ASCII alone: the markup's own characters escaped, and each
// character above 127 a character reference (in decimal, the shortest).
const escapes = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' };
const html = (text) => text.replace(/[&<>"]|[^\x00-\x7f]/gu, character =>
    escapes[character] || `&#${character.codePointAt(0)};`);

if (process.argv[2] === '--text') {
    const [chartFile, output] = process.argv.slice(3);
    fs.writeFileSync(output, chartLines(fs.readFileSync(chartFile)).join('\n') + '\n');
    process.exit(0);
}

const [template, chartFile, golden, version, fontFile, namesFile, output] = process.argv.slice(2);
const chart = fs.readFileSync(chartFile);
if (!chart.equals(fs.readFileSync(golden)))
    fail(`${chartFile} is not the chart that ${golden} holds`);
const lines = chartLines(chart);
if (lines.length !== 256)
    fail(`${chartFile} holds ${lines.length} lines, not 256`);

// A screen reader's row of a code: its numbers, then its character, or, for
// a control code, none, and what its line shows; each character that is no
// letter or digit with its name, which a screen reader may not say, and a
// blank as a blank. The cells' and rows' end tags, which HTML lets a table
// leave out, are left out.
const names = fs.readFileSync(namesFile, 'utf8').split('\n').slice(0, 256);
if (names.length !== 256 || names.some(name => !name))
    fail(`${namesFile} does not name the characters of the 256 codes`);
const named = (code) => {
    const drawn = shown(code < 32 ? code + 32 : code);
    if (/^\s$/u.test(drawn))
        return `a blank (${names[code]})`;
    return /^[\p{L}\p{N}]$/u.test(drawn) ? drawn : `${drawn} (${names[code]})`;
};
const character = (code) => code < 32 ? `none; its line shows ${named(code)}` : named(code);
const codes = lines.map((_, code) => `<tr id=${code}>` + [code, code.toString(16).toUpperCase().padStart(2, '0'),
    code.toString(2).padStart(8, '0'), character(code)].map(cell => `<td>${html(String(cell))}`).join(''))
    .join('');

const values = {
    VERSION: version,
    CHART: lines.map(html).join('\n'),
    CODES: codes,
    CHART_BASE64: chart.toString('base64'),
    FONT_BASE64: fs.readFileSync(fontFile).toString('base64'),
};
let page = fs.readFileSync(template, 'utf8').replace(/@([A-Z0-9_]+)@/g, (placeholder, name) =>
    name in values ? values[name] : placeholder);
const [, style] = page.match(/<style>([^]*?)<\/style>/);
const styleHash = crypto.createHash('sha256').update(style).digest('base64');
page = page.replace('@CSP@', `default-src 'none'; style-src 'sha256-${styleHash}'; font-src data:; ` +
                             `base-uri 'none'; form-action 'none'`);
const left = page.match(/@[A-Z0-9_]+@/);
if (left)
    fail(`${template} holds ${left[0]}, which this script does not fill in`);
const wide = page.match(/[^\x00-\x7f]/u);
if (wide)
    fail(`${template} holds ${wide[0]}, which is not ASCII: write it as a character reference`);
fs.writeFileSync(output, page);
