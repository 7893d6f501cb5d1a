// SPDX-License-Identifier: MIT
// How long two web pages take to paint in Chromium, side by side: each is
// opened in turn, RUNS times, from file:// in a fresh tab of one headless
// Chromium, and its first contentful paint and its load taken from the
// page's own timing; prints the median and the mean of each, and the
// second's as a ratio of the first's. Chromium reports a paint in steps of
// 4 ms, a tenth of a page's time here, so that the median moves by a step
// from one run of the bench to the next; the mean is the finer measure. Needs puppeteer-core on NODE_PATH (.ci/install's npm
// packages) and Chromium (CHROMIUM, else chromium on PATH).
//
//   node bench/page.js FIRST.html SECOND.html [RUNS]
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const puppeteer = require('puppeteer-core');

const [first, second, runs = '30'] = process.argv.slice(2);
if (!first || !second || !/^[1-9][0-9]*$/.test(runs)) {
    console.error('usage: node bench/page.js FIRST.html SECOND.html [RUNS]');
    process.exit(2);
}
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;

(async () => {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ascii-chart-bench.'));
    const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync'];
    if (process.getuid?.() === 0)
        args.push('--no-sandbox');
    const chromium = process.env.CHROMIUM || (process.env.PATH || '').split(path.delimiter)
        .map(directory => path.join(directory, 'chromium')).find(file => fs.existsSync(file)) || 'chromium';
    const times = new Map([[first, []], [second, []]]);
    let browser;
    try {
        browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args });
        for (let run = 0; run < Number(runs); ++run) {
            for (const page of [first, second]) {
                const tab = await browser.newPage();
                await tab.setViewport({ width: 1280, height: 900 });
                await tab.goto(pathToFileURL(path.resolve(page)).href, { waitUntil: 'load' });
                // The paint's entry may come after the load.
                times.get(page).push(await tab.evaluate(() => new Promise(resolve => {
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
    } finally {
        await browser?.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
    const summary = (page, measure) => {
        const values = times.get(page).map(time => time[measure]);
        return { median: median(values), mean: mean(values) };
    };
    const [a, b] = [first, second].map(page => ({ paint: summary(page, 'paint'), load: summary(page, 'load') }));
    const ms = (value) => value.toFixed(1);
    console.log('| page | first contentful paint (ms), median | mean | load (ms), median | mean |\n|---|--:|--:|--:|--:|');
    for (const [page, time] of [[first, a], [second, b]])
        console.log(`| ${path.basename(page)} | ${ms(time.paint.median)} | ${ms(time.paint.mean)} | ` +
                    `${ms(time.load.median)} | ${ms(time.load.mean)} |`);
    const ratio = (measure) => `${(b[measure].median / a[measure].median).toFixed(2)} times the first's by the median, ` +
                               `${(b[measure].mean / a[measure].mean).toFixed(2)} by the mean`;
    console.log(`\nthe second's paint ${ratio('paint')}; its load ${ratio('load')}; ${runs} runs each, side by side`);
})().catch(error => {
    console.error(`bench/page.js: ${error.stack || error}`);
    process.exit(1);
});
