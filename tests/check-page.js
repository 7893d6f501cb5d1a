// SPDX-License-Identifier: MIT
// Opens the web page in one browser engine, from file:// with nothing to
// reach beyond it, and judges what a reader gets, with the page's script on
// and off, in a light and a dark scheme, on a phone's screen and a
// desktop's, with the fonts that the environment's FONTCONFIG_FILE gives:
// all 256 lines of the chart as the text given, their rules in line; every
// text in a colour that stands out from what is behind it; the chart at a
// size that can be read as the page is zoomed; the page no wider than the
// screen, and on a desktop no higher than two; a link that holds the
// chart's bytes; no request beyond the page. In a desktop's view, light
// and dark, it also opens the page served over HTTP with a wrong character
// set, which must show the same chart, and at the address of the code that
// ASCII_CHART_TARGET_CODE names (#65), whose target must be the screen
// readers' row of the code, which brings its line into view, marked.
// It finds the screen reader's table in Chromium's and WebKit's
// accessibility trees as their drivers give them.
// Where the engine's driver can, it also saves the chart through "Download
// ASCII.TXT" and prints the page to PDF on A4 and US Letter, each of which
// must be one sheet under the page's title with every line of the chart, in
// columns of consecutive codes, in type of at least 8 pt, with vertical
// rules that join, every text readable, and none of the page's own words
// that ASCII_CHART_PAGE_PROSE gives, one a line.
//
//   node check-page.js ENGINE PAGE TEXT GOLDEN SCRATCH [SCREENSHOT]
//
// ENGINE is chromium or firefox, which puppeteer-core drives (on NODE_PATH),
// or webkit: WebKitGTK's MiniBrowser through WebKitWebDriver, on a display
// of Xvfb's. Chromium and Firefox are the ones that the environment's
// CHROMIUM and FIREFOX name, else chromium and firefox-esr on PATH;
// MiniBrowser is the one that MINIBROWSER names. TEXT is the chart as
// the page must show it, GOLDEN the file that it must save. Everything that
// the browsers write goes in SCRATCH, an empty directory whose path
// Chromium's socket in it fits, which the caller removes (check-download
// makes it). Chromium's first view (a phone's, light, script on) of the
// chart alone is saved as SCREENSHOT, if given. Exits 0 when the page is as
// it must be, 1 saying what is wrong. It ends its browsers as it ends; what
// it started that outlives it, the PID namespace that the check runs in
// ends (tests/in-pid-namespace).
'use strict';
const { execFileSync, spawn } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const net = require('node:net');
const path = require('node:path');
const { pathToFileURL } = require('node:url');

const [engine, page, textFile, golden, scratch, screenshot] = process.argv.slice(2);
const url = pathToFileURL(path.resolve(page)).href;
const chart = fs.readFileSync(golden);
const lines = fs.readFileSync(textFile, 'utf8').split('\n').slice(0, 256);
const failures = [];
const settings = [];
for (const script of [true, false])
    for (const dark of [false, true])
        settings.push({ script, dark, name: `script ${script ? 'on' : 'off'}, ${dark ? 'dark' : 'light'}` });
const sizes = [{ name: 'phone', width: 390, height: 844, deviceScaleFactor: 2, isMobile: true },
               { name: 'desktop', width: 1280, height: 900, deviceScaleFactor: 1, isMobile: false }];
// The commonest desktops' screens, in one setting: on each, the whole chart
// in view at once, or within two screens' height; among them a maximized
// window's viewport on 1920x1080's and on the most common laptop's,
// 1366x768's.
const glances = [{ name: '1920x1080', width: 1920, height: 1080, deviceScaleFactor: 1, isMobile: false, screens: 1 },
                 { name: '1920x940', width: 1920, height: 940, deviceScaleFactor: 1, isMobile: false, screens: 1 },
                 { name: '1366x650', width: 1366, height: 650, deviceScaleFactor: 1, isMobile: false, screens: 2 },
                 { name: '1280x800', width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, screens: 2 },
                 { name: '1024x768', width: 1024, height: 768, deviceScaleFactor: 1, isMobile: false, screens: 2 }];
// A line's fields, in the order of their spans in reading(), and the word
// of a heading that names each.
const fields = [{ name: 'characters', heading: /^ch/i }, { name: 'decimal code', heading: /^dec/i },
                { name: 'hexadecimal code', heading: /^hex/i }, { name: 'binary code', heading: /^bin/i }];
const papers = [{ name: 'A4', format: 'A4', width: 595, height: 842 },
                { name: 'Letter', format: 'Letter', width: 612, height: 792 }];

// Everything the browsers write goes in scratch, their home and TMPDIR too.
const browserEnvironment = { ...process.env, HOME: scratch, TMPDIR: scratch, XDG_CACHE_HOME: `${scratch}/cache`,
                             XDG_CONFIG_HOME: `${scratch}/config`, XDG_DATA_HOME: `${scratch}/data` };
// A browser's full path, as puppeteer takes it: the environment's, or the
// first on PATH.
const browserPath = (setting, name) => process.env[setting] ||
    (process.env.PATH || '').split(path.delimiter).map(directory => path.join(directory, name))
        .find(file => fs.existsSync(file)) || name;
const children = [];
let ended = false;
// A browser started as the check ends goes at once.
const adopt = (child) => {
    children.push(child);
    if (ended)
        child.kill('SIGKILL');
};
// Ends every browser and reports; once.
const end = async (why) => {
    if (why)
        failures.push(why);
    if (ended)
        return;
    ended = true;
    clearTimeout(limit);
    if (server.listening)
        server.close();
    await Promise.all(children.map(child => new Promise(resolve => {
        if (child.pid === undefined || child.exitCode !== null || child.signalCode !== null)
            return resolve();
        child.once('exit', resolve);
        child.kill(child.endSignal || 'SIGKILL');
    })));
    for (const failure of failures)
        console.log(`check-page: ${engine}: ${failure}`);
    process.exit(failures.length ? 1 : 0);
};
// The page as a web server that names a wrong character set serves it, on
// this machine's loopback: /<charset>.
const server = http.createServer((request, response) => {
    response.writeHead(200, { 'Content-Type': `text/html; charset=${request.url.slice(1)}` });
    response.end(fs.readFileSync(page));
});
const served = (charset) => `http://127.0.0.1:${server.address().port}/${charset}`;

// The build's limit for the whole check, inside CTest's for the test, so
// that the check still ends its browsers.
const seconds = Number(process.env.ASCII_CHART_CHECK_TIME_LIMIT);
// The page's own words, one a line, which its printed sheet must not hold
// (check-download says which).
const pageProse = (process.env.ASCII_CHART_PAGE_PROSE || '').split('\n').filter(Boolean);
// The rows of the screen readers' table that are read whole, one a line,
// their cells' text between |s (check-download says which).
const readRows = (process.env.ASCII_CHART_READ_ROWS || '').split('\n').filter(Boolean).map(row => row.split('|'));
// The code whose address the page is opened at (check-download says which).
const targetCode = process.env.ASCII_CHART_TARGET_CODE || '';
const limit = seconds && setTimeout(() => end(`took more than ${seconds} s`), seconds * 1000);
process.on('uncaughtException', error => end(`${error.stack || error}`));
process.on('unhandledRejection', error => end(`${error?.stack || error}`));

// What a reader of the page gets, measured in it: the text of the page as
// it is rendered, and what shows the chart.
function reading() {
    const parse = (colour) => (colour.match(/[\d.]+/g) || []).map(Number);
    // WCAG's contrast ratio of two sRGB colours.
    const luminance = (rgb) => {
        const [r, g, b] = rgb.slice(0, 3).map(value => {
            const c = value / 255;
            return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const contrast = (a, b) => {
        const [high, low] = [luminance(a), luminance(b)].sort((x, y) => y - x);
        return (high + 0.05) / (low + 0.05);
    };
    const chart = document.getElementById('chart');
    // The nearest background that is painted, else the canvas's.
    let opacity = 1, background = null;
    for (let element = chart; element; element = element.parentElement) {
        const style = getComputedStyle(element), colour = parse(style.backgroundColor);
        opacity *= Number(style.opacity);
        if (!background && (colour.length === 3 || colour[3] > 0))
            background = colour.slice(0, 3);
    }
    if (!background) {
        const canvas = document.createElement('div');
        canvas.style.backgroundColor = 'Canvas';
        document.body.append(canvas);
        background = parse(getComputedStyle(canvas).backgroundColor).slice(0, 3);
        canvas.remove();
    }
    const style = getComputedStyle(chart), box = chart.getBoundingClientRect();
    const link = document.getElementById('download');
    // The chart's lines, each its code and where it starts and ends in the
    // text that the chart's <pre> holds.
    const pre = chart.querySelector('pre'), text = pre?.firstChild;
    let start = 0;
    const lines = text?.nodeType !== Node.TEXT_NODE ? [] : text.data.split('\n').map((line, code) => {
        start += line.length + 1;
        return { code, start: start - line.length - 1, end: start - 1 };
    });
    // The box of a line's characters, first to last (the line's end): of
    // the boxes of their glyphs, as WebKit also gives an empty box at the
    // end of the line before.
    const span = (line, from, to = line.end - line.start) => {
        const range = document.createRange();
        range.setStart(text, line.start + from);
        range.setEnd(text, line.start + to);
        const glyphs = [...range.getClientRects()].filter(glyph => glyph.width > 0);
        const left = Math.min(...glyphs.map(glyph => glyph.left)), top = Math.min(...glyphs.map(glyph => glyph.top));
        return new DOMRect(left, top, Math.max(...glyphs.map(glyph => glyph.right)) - left,
                           Math.max(...glyphs.map(glyph => glyph.bottom)) - top);
    };
    // Where each line's rules stand, from the line's start: the same on
    // every line where the chart lines up.
    const rules = (line) => [4, 20].map(i => Math.round((span(line, i, i + 1).left - span(line, 0, 1).left) * 10) / 10);
    const first = lines.length ? rules(lines[0]) : [];
    const misaligned = lines.find(line => rules(line).some((x, i) => Math.abs(x - first[i]) > 0.5));
    // What a copy of the chart takes: the selection from the start of its
    // first line to the end of its last.
    let copied = null;
    if (lines.length) {
        const range = document.createRange(), selection = getSelection();
        range.setStart(text, 0);
        range.setEnd(text, text.length);
        selection.removeAllRanges();
        selection.addRange(range);
        copied = selection.toString();
        selection.removeAllRanges();
    }
    // The chart's columns, each by its first line, and where that line's
    // fields stand; and the headings over them, the chart's ::before, a
    // line of words: where each word that is not clipped stands, in the
    // chart's font, whose advance is a line's width over its characters.
    const tops = lines.map(line => span(line, 0, 1).top);
    const top = Math.min(...tops);
    const columns = lines.filter((line, i) => tops[i] < top + 1).map(line => ({
        code: line.code, top: span(line, 0, 1).top,
        // The characters that the fields span, first to last.
        fields: [[1, 4], [5, 8], [9, 11], [12, 20]].map(([from, to]) => {
            const { left, right } = span(line, from, to);
            return [left, right];
        }) }));
    const before = getComputedStyle(chart, '::before'), lineStyle = lines.length && getComputedStyle(pre);
    const advance = lines.length ? span(lines[0], 0).width / (lines[0].end - lines[0].start) : 0;
    // A heading that a screen reader does not read has no words for it
    // (content: "..." / "").
    const headingText = before.content.match(/^"(.*)" \/ ""$/)?.[1] || '';
    const heading = {
        shown: before.display !== 'none' && before.visibility === 'visible' && headingText.trim() !== '',
        font: lineStyle && before.fontFamily === lineStyle.fontFamily && before.fontSize === lineStyle.fontSize,
        bottom: box.top + parseFloat(style.borderTopWidth) + parseFloat(style.paddingTop) + parseFloat(before.height),
        words: [...headingText.matchAll(/\S+/g)].map(word => ({
            text: word[0], left: box.left + word.index * advance, right: box.left + (word.index + word[0].length) * advance }))
            .filter(word => word.right <= box.right + 1),
    };
    const lineHeight = parseFloat(lineStyle?.lineHeight) || 0;
    // The text of the page that is seen, each in its colour on what is
    // painted behind it: the least contrast of any.
    const painted = (element) => {
        for (; element; element = element.parentElement) {
            const colour = parse(getComputedStyle(element).backgroundColor);
            if (colour.length === 3 || colour[3] > 0)
                return colour.slice(0, 3);
        }
        return background;
    };
    let least = null;
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const element = node.parentElement;
        if (!node.data.trim() || element.closest('#codes') || !element.getClientRects().length)
            continue;
        const colour = parse(getComputedStyle(element).color), behind = painted(element);
        const alpha = colour.length > 3 ? colour[3] : 1;
        const seen = colour.slice(0, 3).map((value, i) => value * alpha + behind[i] * (1 - alpha));
        const ratio = contrast(seen, behind);
        if (!least || ratio < least.ratio)
            least = { ratio, what: `${element.tagName.toLowerCase()}${element.id ? `#${element.id}` : ''}`,
                      colour: seen.map(Math.round), behind };
    }
    // The chart's headings, which are no text of the page's.
    if (heading.shown) {
        const seen = parse(before.color).slice(0, 3), behind = painted(chart), ratio = contrast(seen, behind);
        if (!least || ratio < least.ratio)
            least = { ratio, what: '#chart::before', colour: seen, behind };
    }
    // Where the chart is taller than the window, its headings stay at the
    // window's top as it scrolls under them: there, with the chart's middle
    // scrolled to it, is the heading (the chart's ::before, which is hit as
    // the chart itself), not a line. The page is then scrolled back.
    let headingStays = null;
    if (box.height > innerHeight && heading.shown) {
        const scrolled = scrollY;
        scrollTo(0, scrolled + box.top + box.height / 2);
        headingStays = document.elementFromPoint(chart.getBoundingClientRect().left + 4, 2) === chart;
        scrollTo(0, scrolled);
    }
    const target = location.hash && document.getElementById(location.hash.slice(1));
    const targetLine = target && lines[Number(target.id)];
    return {
        misaligned: misaligned && { code: misaligned.code, rules: rules(misaligned), first },
        copied, columns, heading, headingStays, lineHeight,
        least,
        target: target && { id: target.id, row: target.matches('#codes tbody tr:target'),
                            background: getComputedStyle(target).backgroundColor,
                            chartBackground: getComputedStyle(chart).backgroundColor,
                            box: target.getBoundingClientRect().toJSON(),
                            line: targetLine && span(targetLine, 0).toJSON(),
                            contrast: contrast(parse(getComputedStyle(pre).color),
                                               parse(getComputedStyle(target).backgroundColor)) },
        scale: window.visualViewport ? visualViewport.scale : 1,
        scrollHeight: document.documentElement.scrollHeight, innerHeight,
        text: document.body.innerText,
        opacity,
        fontSize: parseFloat(style.fontSize),
        box: { left: box.left, right: box.right, top: box.top, bottom: box.bottom, width: box.width, height: box.height },
        scrollWidth: document.documentElement.scrollWidth, innerWidth,
        dark: matchMedia('(prefers-color-scheme: dark)').matches,
        scriptOff: matchMedia('(scripting: none)').matches,
        link: link && { href: link.href, download: link.download, box: link.getBoundingClientRect().width },
        requests: performance.getEntriesByType('resource').map(entry => entry.name),
    };
}

// The chart's 256 lines, one after another, in TEXT; NBSP (code 255's
// glyphs) taken as the blank that some engines' rendered text makes of it.
const chartLinesIn = (text) => {
    const blank = (line) => line.replace(/\u00a0/g, ' ');
    const shown = text.split('\n').map(blank), wanted = lines.map(blank);
    const first = shown.indexOf(wanted[0]);
    const at = wanted.findIndex((line, i) => first < 0 || shown[first + i] !== line);
    return at < 0 ? null : `line ${at + 1} of the chart is ${first < 0 ? 'missing' : `'${shown[first + at]}'`}, ` +
                           `not '${lines[at]}'`;
};

// Select-all, as a reader's Ctrl+A takes the page, and the same with the
// screen readers' table taken out of it, which shows nowhere: they must be
// the same text, which holds the chart's lines one after another.
function selectingAll() {
    const selected = () => {
        const selection = getSelection();
        selection.selectAllChildren(document.body);
        const text = selection.toString();
        selection.removeAllRanges();
        return text;
    };
    const all = selected(), codes = document.getElementById('codes');
    if (!codes)
        return { all, shown: all };
    const [parent, next] = [codes.parentNode, codes.nextSibling];
    codes.remove();
    const shown = selected();
    parent.insertBefore(codes, next);
    return { all, shown };
}

const judgeSelectAll = ({ all, shown }, name) => {
    if (all !== shown) {
        const at = [...all].findIndex((character, i) => character !== shown[i]);
        failures.push(`${name}: select-all takes what the page does not show, from ` +
                      `${JSON.stringify(all.slice(at, at + 40))} on (shown: ${JSON.stringify(shown.slice(at, at + 40))})`);
    }
    const missing = chartLinesIn(all);
    if (missing)
        failures.push(`${name}: select-all does not take the chart's lines one after another: ${missing}`);
};

const judge = (got, where) => {
    const wrong = (why) => failures.push(`${where.name}: ${why}`);
    if (got.dark !== where.dark)
        wrong(`the page is in the ${got.dark ? 'dark' : 'light'} scheme`);
    if (got.scriptOff === where.script)
        wrong(`script is ${got.scriptOff ? 'off' : 'on'} in the page`);
    const missing = chartLinesIn(got.text);
    if (missing)
        wrong(`the page's text is not the chart: ${missing}`);
    const blank = (text) => text.replace(/\u00a0/g, ' ');
    const copied = got.copied === null ? [] : blank(got.copied).replace(/\n$/, '').split('\n');
    const uncopied = lines.findIndex((line, i) => blank(line) !== copied[i]);
    if (uncopied >= 0 || copied.length !== lines.length)
        wrong(`the chart copies as ${copied.length} lines, not its 256: line ${uncopied + 1} is ` +
              `'${copied[uncopied]}', not '${lines[uncopied]}'`);
    if (got.headingStays === false)
        wrong('the chart\'s headings scroll out of the window with it, where it is taller than the window');
    // Over each column, directly above its first line, a heading that
    // names each of the line's fields, over it.
    if (!got.heading.shown || !got.heading.font)
        wrong(`the chart has no headings over its columns in its own font, unread by a screen reader: ` +
              `${JSON.stringify(got.heading)}`);
    for (const column of got.heading.shown && got.heading.font ? got.columns : []) {
        if (Math.abs(column.top - got.heading.bottom) > got.lineHeight / 2)
            wrong(`the headings end at ${got.heading.bottom.toFixed(1)} px, not over the column of code ` +
                  `${column.code}, which starts at ${column.top.toFixed(1)} px`);
        fields.forEach((field, i) => {
            const [left, right] = column.fields[i];
            const over = got.heading.words.find(word => Math.min(word.right, right) - Math.max(word.left, left) >=
                                                        Math.min(word.right - word.left, right - left) / 2);
            if (!over || !field.heading.test(over.text))
                wrong(`no heading names the ${field.name} of the column of code ${column.code}: ` +
                      `${over ? `'${over.text}'` : 'none'} is over it`);
        });
    }
    if (got.opacity < 0.9)
        wrong(`the chart is hard to see: its opacity is ${got.opacity}`);
    if (got.fontSize < 12)
        wrong(`the chart's type is ${got.fontSize} px`);
    // As the reader sees it on a phone: its size times the page's zoom.
    if (where.size?.isMobile && got.fontSize * got.scale < 12)
        wrong(`the chart's type is ${(got.fontSize * got.scale).toFixed(1)} px as the page is zoomed on load ` +
              `(${got.fontSize} px at ${got.scale.toFixed(2)})`);
    if (where.size && !where.size.isMobile && !where.size.screens && got.scrollHeight > 2 * got.innerHeight)
        wrong(`the page is ${got.scrollHeight} px high, more than two screens of ${got.innerHeight} px`);
    const screens = where.size?.screens;
    if (screens === 1 && (got.box.top < 0 || got.box.bottom > got.innerHeight))
        wrong(`the chart is not in view at once: it spans ${got.box.top.toFixed(0)} to ` +
              `${got.box.bottom.toFixed(0)} px on a screen of ${got.innerHeight} px`);
    if (screens > 1 && got.box.height > screens * got.innerHeight)
        wrong(`the chart is ${got.box.height.toFixed(0)} px high, more than ${screens} screens of ${got.innerHeight} px`);
    if (got.misaligned)
        wrong(`the rules of code ${got.misaligned.code}'s line stand at ${got.misaligned.rules}, ` +
              `those of code 0's at ${got.misaligned.first}, px from the line's start`);
    if (!got.least || got.least.ratio < 4.5)
        wrong(`a text is hard to see: ${got.least && `${got.least.what}, rgb(${got.least.colour}) on ` +
              `rgb(${got.least.behind}), contrast ${got.least.ratio.toFixed(2)}`}`);
    if (got.box.width === 0 || got.box.height === 0 || got.box.left < 0 || got.box.right > got.innerWidth)
        wrong(`the chart is not whole on the screen: ${JSON.stringify(got.box)}, the screen ${got.innerWidth} px wide`);
    if (got.scrollWidth > got.innerWidth)
        wrong(`the page is ${got.scrollWidth} px wide on a screen of ${got.innerWidth} px`);
    if (!got.link || !got.link.box || got.link.download !== 'ASCII.TXT' ||
        got.link.href !== `data:application/octet-stream;base64,${chart.toString('base64')}`)
        wrong('"Download ASCII.TXT" is not a visible link that saves the chart as ASCII.TXT');
    if (got.requests.length)
        wrong(`the page requested ${got.requests.join(' ')}`);
};

// What a reader meets beyond the file itself, in a desktop's view with
// the script on, each a page that load opens and reads: in the light
// scheme, the page served with a wrong character set, which must not change
// what it shows; in each, a code's address, which must bring its line into
// view and mark it, its characters readable on the mark.
const judgeAddresses = async (load, where, name) => {
    for (const charset of where.dark ? [] : ['iso-8859-1', 'windows-1252']) {
        const missing = chartLinesIn((await load(served(charset))).text);
        if (missing)
            failures.push(`${name}, served as ${charset}: the page's text is not the chart: ${missing}`);
    }
    // The address's target is the screen readers' row of the code, which
    // is marked as the box behind the line's characters.
    const { target, innerHeight } = await load(`${url}#${targetCode}`);
    const { box, line } = target || {};
    if (!target?.row || target.id !== targetCode || target.background === target.chartBackground || !line ||
        Math.abs(box.left - line.left) > 1 || Math.abs(box.right - line.right) > 1 ||
        box.top > line.top + line.height / 2 || box.bottom < line.bottom - line.height / 2 ||
        box.top < 0 || box.bottom > innerHeight || box.bottom <= box.top || !(target.contrast >= 4.5))
        failures.push(`${name}: #${targetCode} does not bring code ${targetCode}'s line into view, marked, ` +
                      `as the target of a screen reader's row: ${JSON.stringify(target)}`);
};

// A screen reader's view, as the engine's accessibility tree gives it: one
// table, of a row of headers and a row for each code; and what it reads of
// the rows that ASCII_CHART_READ_ROWS gives, its cells' names in order.
const readCodes = readRows.map(cells => [Number(cells[0]), cells]);
const judgeTable = (table, name) => {
    if (table.tables !== 1 || table.rows !== 257 || table.headers !== 4)
        failures.push(`${name}: a screen reader finds ${table.tables} tables, ${table.rows} rows and ` +
                      `${table.headers} column headers, not one table of a header row and 256 codes`);
    for (const [code, wanted] of readCodes) {
        if (table.reads[code] !== wanted.join(' | '))
            failures.push(`${name}: a screen reader reads code ${code} as '${table.reads[code]}', ` +
                          `not '${wanted.join(' | ')}'`);
    }
};

// Chromium's tree, whole.
const chromiumTable = async (tab) => {
    const within = (node, role) => node.role === role ? [node] :
        (node.children || []).flatMap(child => within(child, role));
    const tables = within(await tab.accessibility.snapshot({ interestingOnly: false }), 'table');
    const rows = tables.flatMap(table => within(table, 'row'));
    const reads = Object.fromEntries(readCodes.map(([code]) =>
        [code, (rows[code + 1]?.children || []).map(cell => cell.name).join(' | ')]));
    return { tables: tables.length, rows: rows.length,
             headers: tables.flatMap(table => within(table, 'columnheader')).length, reads };
};

// The page printed on paper, as the PDF file shows it.
const judgePrint = (pdf, where, paper) => {
    const wrong = (why) => failures.push(`${where}, printed on ${paper.name}: ${why}`);
    const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
    const pages = Number(info.match(/^Pages:\s+(\d+)/m)?.[1]);
    const [width, height] = (info.match(/^Page size:\s+([\d.]+) x ([\d.]+)/m) || []).slice(1).map(Number);
    if (pages !== 1)
        wrong(`${pages} sheets`);
    if (Math.abs(width - paper.width) > 2 || Math.abs(height - paper.height) > 2)
        wrong(`a sheet of ${width} x ${height} pt`);
    const layout = execFileSync('pdftotext', ['-layout', '-enc', 'UTF-8', pdf, '-'], { encoding: 'utf8' });
    const title = layout.split('\n').find(row => row.trim());
    if (!/^\s*ascii-chart \d+\.\d+\.\d+: ASCII\.TXT\s*$/.test(title || ''))
        wrong(`the sheet's first line is not its title, ascii-chart and its version: '${title}'`);
    // poppler's box of each word: the rows' pitch on the sheet is that of
    // the decimal codes down the first column, 0 to 63 (a word of the rule
    // before a code and the code).
    const words = [...execFileSync('pdftotext', ['-bbox', pdf, '-'], { encoding: 'utf8' })
        .matchAll(/yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</g)]
        .map(([, top, bottom, text]) => ({ top: Number(top), bottom: Number(bottom), text }));
    const [first, last] = ['000', '063'].map(code =>
        words.find(word => new RegExp(`(^|\\D)${code}$`).test(word.text)));
    const pitch = first && last ? (last.top - first.top) / 63 : NaN;
    // Rasterised, the vertical rules join from row to row: some column of
    // dots is dark down nearly all of the chart's 64 rows (a gap between
    // rows breaks every such run at a row's height).
    const dpi = 150;
    execFileSync('pdftoppm', ['-r', `${dpi}`, '-gray', '-singlefile', pdf, path.join(scratch, 'sheet')]);
    const pgm = fs.readFileSync(path.join(scratch, 'sheet.pgm'));
    const header = pgm.toString('latin1', 0, 64).match(/^P5\s+(\d+)\s+(\d+)\s+255\s/);
    const [dotsWide, dotsHigh, start] = [Number(header[1]), Number(header[2]), header[0].length];
    let longest = 0;
    for (let x = 0; x < dotsWide; ++x) {
        let run = 0;
        for (let y = 0; y < dotsHigh; ++y) {
            run = pgm[start + y * dotsWide + x] < 128 ? run + 1 : 0;
            longest = Math.max(longest, run);
        }
    }
    const rowHeight = pitch / 72 * dpi;
    if (!(pitch > 0))
        wrong('its rows cannot be measured: codes 0 and 63 are not words on it');
    else if (longest < 0.85 * 64 * rowHeight)
        wrong(`the vertical rules break: the longest rule is ${(longest / rowHeight).toFixed(1)} rows long`);
    const flowed = layout.replace(/\s+/g, ' ');
    for (const prose of pageProse)
        if (flowed.includes(prose))
            wrong(`the sheet holds the page's "${prose}"`);
    // Every line whole on one row of the sheet, its blanks aside.
    const rows = layout.replace(/[ \u00a0]/g, '');
    const cut = lines.findIndex(line => !rows.includes(line.replace(/[ \u00a0]/g, '')));
    if (cut >= 0)
        wrong(`line ${cut + 1} of the chart is not on it whole: '${lines[cut]}'`);
    // Read down each column, then the next, the codes run from 0 to 255.
    const columns = [];
    for (const row of layout.split('\n'))
        [...row.matchAll(/(\d{3}) [0-9A-F]{2} [01]{8}/g)].forEach((match, i) =>
            (columns[i] ||= []).push(Number(match[1])));
    const codes = columns.flat();
    if (codes.length !== 256 || codes.some((code, i) => code !== i))
        wrong(`its codes, column by column, are not 0 to 255: ${codes.join(' ')}`);
    // A word's box spans its font's ascent and descent, more than 1.1 em in
    // the usual fonts: 8.8 pt for type of 8 pt.
    const heights = words.map(word => word.bottom - word.top);
    if (heights.length && Math.min(...heights) < 8.8)
        wrong(`type smaller than 8 pt (a word ${Math.min(...heights).toFixed(1)} pt high)`);
};

// The chart saved through the link, once it is whole in directory: Chromium
// names it ASCII.TXT then; Firefox makes an empty ASCII.TXT first, and
// writes ASCII.TXT.part, which it renames to ASCII.TXT when it is whole.
const saved = (directory, click) => new Promise((resolve, reject) => {
    const file = path.join(directory, 'ASCII.TXT');
    const watcher = fs.watch(directory);
    const timer = setTimeout(() => done(new Error('no ASCII.TXT saved within 15 s')), 15000);
    const done = (error) => {
        clearTimeout(timer);
        watcher.close();
        if (error)
            reject(error);
        else
            resolve(fs.readFileSync(file));
    };
    let partial = false;
    watcher.on('change', () => {
        partial ||= fs.existsSync(`${file}.part`);
        if (fs.existsSync(file) && !fs.existsSync(`${file}.part`) && (partial || fs.statSync(file).size))
            done();
    });
    click().catch(done);
});

// The link clicked as a reader clicks it: with the mouse, which needs no
// script in the page.
const clickLink = async (tab) => {
    const box = await tab.evaluate(() => {
        const link = document.getElementById('download');
        link.scrollIntoView();
        const { x, y, width, height } = link.getBoundingClientRect();
        return { x: x + width / 2, y: y + height / 2 };
    });
    await tab.mouse.click(box.x, box.y);
};

// One setting in a browser that puppeteer drives: each size, then the
// download and both papers.
const puppeteerSetting = async (browser, where, downloads) => {
    for (const size of sizes) {
        const tab = await browser.newPage();
        const requests = [];
        // The link's data: URL, which Firefox reports as a request, reaches
        // nothing.
        tab.on('request', request => !request.isNavigationRequest() && !request.url().startsWith('data:') &&
            requests.push(request.url()));
        // The browser's own request for a served page's icon, which the
        // page's policy refuses, is the browser's, not the page's.
        const browsers = (text) => /\/favicon\.ico\b/.test(text);
        tab.on('console', message => message.type() === 'error' && !browsers(message.text()) &&
            failures.push(`${where.name}: the page's console: ${message.text()}`));
        tab.on('pageerror', error => !browsers(error.message) &&
            failures.push(`${where.name}: the page threw ${error.message}`));
        if (engine === 'chromium') {
            await tab.setJavaScriptEnabled(where.script);
            await tab.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: where.dark ? 'dark' : 'light' }]);
        }
        await tab.setViewport(size);
        await tab.goto(url);
        const got = await tab.evaluate(reading);
        judge(got, { ...where, size, name: `${where.name}, ${size.name}` });
        if (where === settings[0])
            judgeSelectAll(await tab.evaluate(selectingAll), `${where.name}, ${size.name}`);
        // README's picture: a phone's screen of the chart alone, the rest
        // of the page hidden in a tab of its own, so that neither a new
        // version nor a change to the prose moves it.
        if (screenshot && engine === 'chromium' && where.script && !where.dark && size.isMobile) {
            const alone = await browser.newPage();
            await alone.setViewport(size);
            await alone.goto(url);
            await alone.evaluate(() => {
                for (const element of document.body.children)
                    element.hidden = element.id !== 'chart';
            });
            await alone.screenshot({ path: screenshot });
            await alone.close();
        }
        if (!size.isMobile && where.script) {
            await judgeAddresses(async (address) => {
                await tab.goto(address);
                return tab.evaluate(reading);
            }, where, `${where.name}, ${size.name}`);
            await tab.goto(url);
        }
        // Firefox's tree is read as a screen reader reads it, through AT-SPI
        // (check-reader.py), which its driver's search by role and name
        // could only repeat, in seconds.
        if (!size.isMobile && engine === 'chromium')
            judgeTable(await chromiumTable(tab), where.name);
        if (engine === 'chromium' && !size.isMobile) {
            // Printed, every text as it is seen on paper.
            await tab.emulateMediaType('print');
            const printed = await tab.evaluate(reading);
            if (printed.least.ratio < 4.5)
                failures.push(`${where.name}, printed: a text is hard to see: ${printed.least.what}, ` +
                              `rgb(${printed.least.colour}) on rgb(${printed.least.behind})`);
            await tab.emulateMediaType(null);
        }
        if (!size.isMobile) {
            try {
                if (!chart.equals(await saved(downloads, () => clickLink(tab))))
                    failures.push(`${where.name}: the ASCII.TXT saved is not the chart`);
            } catch (error) {
                failures.push(`${where.name}: ${error.message}`);
            }
            fs.rmSync(path.join(downloads, 'ASCII.TXT'), { force: true });
            for (const paper of papers) {
                const pdf = path.join(scratch, 'page.pdf');
                await tab.pdf({ path: pdf, format: paper.format });
                judgePrint(pdf, where.name, paper);
            }
        }
        if (requests.length)
            failures.push(`${where.name}: the page requested ${requests.join(' ')}`);
        await tab.close();
    }
    for (const size of where === settings[0] ? glances : []) {
        const tab = await browser.newPage();
        await tab.setViewport(size);
        await tab.goto(url);
        judge(await tab.evaluate(reading), { ...where, size, name: `${where.name}, ${size.name}` });
        await tab.close();
    }
};

const chromium = async (puppeteer) => {
    // No connection of Chromium's own: the machine may have no network.
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync'];
    // Chromium does not start sandboxed as root, which CI runs as.
    if (process.getuid?.() === 0)
        args.push('--no-sandbox');
    const downloads = path.join(scratch, 'downloads');
    fs.mkdirSync(downloads);
    const browser = await puppeteer.launch({
        executablePath: browserPath('CHROMIUM', 'chromium'), headless: true, pipe: true, args,
        userDataDir: path.join(scratch, 'profile'), env: browserEnvironment,
        handleSIGINT: false, handleSIGTERM: false, handleSIGHUP: false });
    adopt(browser.process());
    await browser.defaultBrowserContext().setDownloadBehavior({ policy: 'allow', downloadPath: downloads });
    for (const where of settings)
        await puppeteerSetting(browser, where, downloads);
    await browser.close();
};

// Firefox's scheme and script are settings of its profile: a browser each,
// one after another in one profile, which puppeteer gives each its
// settings; a profile made once starts the later browsers in half the time.
const firefox = async (puppeteer) => {
    const profile = path.join(scratch, 'profile');
    fs.mkdirSync(profile);
    for (const [i, where] of settings.entries()) {
        const downloads = path.join(scratch, `downloads-${i}`);
        fs.mkdirSync(downloads);
        const browser = await puppeteer.launch({
            browser: 'firefox', executablePath: browserPath('FIREFOX', 'firefox-esr'), headless: true,
            userDataDir: profile, env: browserEnvironment,
            handleSIGINT: false, handleSIGTERM: false, handleSIGHUP: false,
            extraPrefsFirefox: {
                'javascript.enabled': where.script,
                'layout.css.prefers-color-scheme.content-override': where.dark ? 0 : 1,
                'browser.download.dir': downloads, 'browser.download.folderList': 2,
                'browser.download.useDownloadDir': true,
                'browser.download.always_ask_before_handling_new_types': false,
                // The reader's fonts, in the directory of the environment's
                // font configuration: Firefox's sandbox lets a web page's
                // process (the served page's) read only the system's font
                // directories, and, denied, it asks again for every glyph,
                // for seconds, and shows the page in no font of the reader's.
                ...(process.env.FONTCONFIG_FILE && {
                    'security.sandbox.content.read_path_whitelist': `${path.dirname(process.env.FONTCONFIG_FILE)}/` }),
            } });
        adopt(browser.process());
        await puppeteerSetting(browser, where, downloads);
        await browser.close();
    }
};

// WebKit's driver says the role and the name that the tree gives an
// element of the page's, found by CSS: the tables, each row of the one, and
// the cells of the header row and of a code's row.
const webkitTable = async (command, session) => {
    const elements = async (from, selector) =>
        (await command('POST', `${from}/elements`, { using: 'css selector', value: selector }))
            .map(element => `${session}/element/${element['element-6066-11e4-a52e-4f735466cecf']}`);
    const withRole = async (found, role) => {
        const kept = [];
        for (const element of found) {
            if (await command('GET', `${element}/computedrole`) === role)
                kept.push(element);
        }
        return kept;
    };
    const tables = await withRole(await elements(session, 'table'), 'table');
    const rows = tables.length === 1 ? await withRole(await elements(tables[0], 'tr'), 'row') : [];
    const headers = rows.length ? await withRole(await elements(rows[0], 'th, td'), 'columnheader') : [];
    const reads = {};
    for (const [code] of readCodes) {
        const names = [];
        for (const cell of rows[code + 1] ? await withRole(await elements(rows[code + 1], 'th, td'), 'cell') : [])
            names.push(await command('GET', `${cell}/text`));
        reads[code] = names.join(' | ');
    }
    return { tables: tables.length, rows: rows.length, headers: headers.length, reads };
};

// WebKitGTK's MiniBrowser, through WebKitWebDriver's HTTP, on Xvfb's display;
// its scheme and script are its command line's. WebKitWebDriver can neither
// save a download nor print.
const webkit = async () => {
    const start = (command, args, stdio) => {
        const child = spawn(command, args, { stdio, env: browserEnvironment });
        adopt(child);
        child.on('error', error => end(`${command} could not start: ${error.message}`));
        return child;
    };
    // Xvfb writes its display's number on the descriptor -displayfd names
    // once it takes clients.
    const xvfb = start('Xvfb', ['-displayfd', '3', '-nolisten', 'tcp', '-screen', '0', '1920x1200x24'],
                       ['ignore', 'ignore', 'pipe', 'pipe']);
    // Ended by TERM, on which it removes its socket in /tmp/.X11-unix, which
    // KILL would leave there.
    xvfb.endSignal = 'SIGTERM';
    const display = await new Promise((resolve, reject) => {
        let number = '';
        xvfb.stdio[3].on('data', chunk => { number += chunk; if (number.includes('\n')) resolve(number.trim()); });
        xvfb.on('exit', () => reject(new Error('Xvfb ended before it gave a display')));
    });
    browserEnvironment.DISPLAY = `:${display}`;
    const port = await new Promise(resolve => {
        const server = net.createServer().listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
    let log = '';
    const driver = start('WebKitWebDriver', [`--port=${port}`], ['ignore', 'pipe', 'pipe']);
    driver.stdout.on('data', chunk => { log += chunk; });
    driver.stderr.on('data', chunk => { log += chunk; });
    // Each command's answer, or its error; WebKitWebDriver says nothing when
    // it starts to listen, so the first command is tried again while the
    // port refuses it, for up to 10 s. A command unanswered in 30 s fails:
    // WebKitWebDriver waits on for a browser that could not start.
    const command = async (method, route, body) => {
        for (let tries = 0; ; ++tries) {
            try {
                const answer = await fetch(`http://127.0.0.1:${port}${route}`,
                                           { method, body: body && JSON.stringify(body),
                                             signal: AbortSignal.timeout(30000) });
                const { value } = await answer.json();
                if (value?.error)
                    throw new Error(`${method} ${route}: ${value.error}: ${value.message}`);
                return value;
            } catch (error) {
                if (error.cause?.code !== 'ECONNREFUSED' || tries === 100 || driver.exitCode !== null)
                    throw new Error(`WebKitWebDriver, ${method} ${route}: ${error.message}\n${log}`);
                await new Promise(resolve => setTimeout(resolve, 100));
            }
        }
    };
    const binary = process.env.MINIBROWSER;
    if (!binary)
        throw new Error('needs MINIBROWSER, the path of WebKitGTK\'s MiniBrowser (check-download finds it)');
    for (const where of settings) {
        const args = ['--automation', `--enable-javascript=${where.script}`, ...(where.dark ? ['--dark-mode'] : [])];
        const { sessionId } = await command('POST', '/session',
            { capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args } } } });
        const session = `/session/${sessionId}`;
        for (const size of where === settings[0] ? [...sizes, ...glances] : sizes) {
            // The window can be made no narrower than GTK lets it: the
            // page is judged at the width it gets.
            await command('POST', `${session}/window/rect`, { width: size.width, height: size.height });
            await command('POST', `${session}/url`, { url });
            const got = await command('POST', `${session}/execute/sync`,
                                      { script: `return (${reading})()`, args: [] });
            judge(got, { ...where, size, name: `${where.name}, ${size.name} (${got.innerWidth} px)` });
            if (size === sizes[1] && where.script)
                await judgeAddresses(async (address) => {
                    await command('POST', `${session}/url`, { url: address });
                    return command('POST', `${session}/execute/sync`, { script: `return (${reading})()`, args: [] });
                }, where, `${where.name}, ${size.name}`);
        }
        if (where === settings[0])
            judgeTable(await webkitTable(command, session), where.name);
        await command('DELETE', session);
    }
};

(async () => {
    if (!scratch)
        return end('needs SCRATCH, a directory for the browsers\' files, which check-download makes');
    if (!seconds)
        return end('needs ASCII_CHART_CHECK_TIME_LIMIT, which the build\'s tests set (run it through ctest)');
    if (!pageProse.length)
        return end('needs ASCII_CHART_PAGE_PROSE, the page\'s own words, which check-download gives');
    if (!readRows.length || !/^\d+$/.test(targetCode))
        return end('needs ASCII_CHART_READ_ROWS and ASCII_CHART_TARGET_CODE, the rows that a screen reader reads ' +
                   'and the code whose address it opens, which check-download gives');
    await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
    if (engine === 'webkit') {
        await webkit();
    } else {
        let puppeteer;
        try {
            puppeteer = require('puppeteer-core');
        } catch {
            console.log(`SKIPPED: needs puppeteer-core, which is not on NODE_PATH (${process.env.NODE_PATH || ''}): ` +
                        '.ci/install installs it');
            clearTimeout(limit);
            process.exit(77);
        }
        await (engine === 'chromium' ? chromium : firefox)(puppeteer);
    }
    await end();
})().catch(error => end(error.stack || `${error}`));
