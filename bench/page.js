// SPDX-License-Identifier: MIT
// How long the web page takes to paint in Chromium against its own limit:
// the same page made bare, its chart and prose in the same columns as plain
// text, with no font of its own (the reader's monospace font shows it) and
// no table for screen readers, whose rows hold the codes' addresses. Each
// is opened in turn, RUNS times (100 unless given), from file:// in a fresh
// tab of one headless Chromium, at 1280x900 and at 1920x1080, and its
// first contentful paint and its load taken from the page's own timing;
// prints the median and the mean of each, and the page's as a ratio of its
// limit's. Chromium reports a paint in steps of 4 ms, a tenth of a page's
// time here, so that the median moves by a step from one run of the bench
// to the next; the mean is the finer measure. Needs puppeteer-core on
// NODE_PATH (.ci/install's npm packages) and Chromium (CHROMIUM, else
// chromium on PATH).
//
//   node bench/page.js PAGE.html [RUNS]
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const puppeteer = require('puppeteer-core');

const [page, runs = '100'] = process.argv.slice(2);
if (!page || !/^[1-9][0-9]*$/.test(runs)) {
    console.error('usage: node bench/page.js PAGE.html [RUNS]');
    process.exit(2);
}
// The page's limit, made from it: without its policy, which names its style
// by a hash that the limit's no longer has, its font's rule and its table.
// Each must be there to be taken out.
const bare = [[/<meta http-equiv="Content-Security-Policy"[^>]*>\n/, ''], [/@font-face \{[^}]*\}\n/, ''],
              [/\n<div id="codes">[^]*?<\/table><\/div>/, '']]
    .reduce((html, [part, instead]) => {
        if (!part.test(html)) {
            console.error(`bench/page.js: ${page} has no ${part}, which its limit leaves out`);
            process.exit(1);
        }
        return html.replace(part, instead);
    }, fs.readFileSync(page, 'utf8'));
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;

(async () => {
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'ascii-chart-bench.'));
    const limit = path.join(scratch, 'limit.html');
    fs.writeFileSync(limit, bare);
    const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync'];
    if (process.getuid?.() === 0)
        args.push('--no-sandbox');
    const chromium = process.env.CHROMIUM || (process.env.PATH || '').split(path.delimiter)
        .map(directory => path.join(directory, 'chromium')).find(file => fs.existsSync(file)) || 'chromium';
    const screens = [{ width: 1280, height: 900 }, { width: 1920, height: 1080 }];
    // times[screen][file]: each load's paint and load.
    const times = screens.map(() => new Map([[limit, []], [page, []]]));
    let browser;
    try {
        browser = await puppeteer.launch({ executablePath: chromium, headless: true,
                                           userDataDir: path.join(scratch, 'profile'), args });
        for (const [i, screen] of screens.entries()) {
            for (let run = 0; run < Number(runs); ++run) {
                for (const file of [limit, page]) {
                    const tab = await browser.newPage();
                    await tab.setViewport(screen);
                    await tab.goto(pathToFileURL(path.resolve(file)).href, { waitUntil: 'load' });
                    // The paint's entry may come after the load.
                    times[i].get(file).push(await tab.evaluate(() => new Promise(resolve => {
                        const [navigation] = performance.getEntriesByType('navigation');
                        new PerformanceObserver((entries, observer) => {
                            const paint = entries.getEntriesByName('first-contentful-paint')[0];
                            if (paint) {
                                observer.disconnect();
                                resolve({ paint: paint.startTime, load: navigation.loadEventEnd });
                            }
                        }).observe({ type: 'paint', buffered: true });
                    })));
                    await tab.close();
                }
            }
        }
    } finally {
        await browser?.close();
        fs.rmSync(scratch, { recursive: true, force: true });
    }
    const ms = (value) => value.toFixed(1);
    for (const [i, screen] of screens.entries()) {
        const summary = (file, measure) => {
            const values = times[i].get(file).map(time => time[measure]);
            return { median: median(values), mean: mean(values) };
        };
        const [a, b] = [limit, page].map(file => ({ paint: summary(file, 'paint'), load: summary(file, 'load') }));
        console.log(`\n${screen.width}x${screen.height}:\n\n` +
                    '| page | first contentful paint (ms), median | mean | load (ms), median | mean |\n|---|--:|--:|--:|--:|');
        for (const [name, time] of [['its limit', a], [path.basename(page), b]])
            console.log(`| ${name} | ${ms(time.paint.median)} | ${ms(time.paint.mean)} | ` +
                        `${ms(time.load.median)} | ${ms(time.load.mean)} |`);
        const ratio = (measure) => `${(b[measure].median / a[measure].median).toFixed(2)} times its limit's by ` +
                                   `the median, ${(b[measure].mean / a[measure].mean).toFixed(2)} by the mean`;
        console.log(`\nthe page's paint ${ratio('paint')}; its load ${ratio('load')}; ${runs} runs each, side by side`);
    }
})().catch(error => {
    console.error(`bench/page.js: ${error.stack || error}`);
    process.exit(1);
});
