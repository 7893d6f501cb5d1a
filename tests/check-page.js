// SPDX-License-Identifier: MIT
// Opens the web page in headless Chromium, from file:// with the network
// off, as a phone's screen shows it, and judges what a user gets: the chart
// shown as the text given, no line of a failed run, the page as wide as the
// screen, "Download ASCII.TXT" saving the chart byte for byte, its policy
// refusing a connection, and no request beyond the page itself. It saves a screenshot of the page.
// Chromium is driven through its own DevTools protocol, on the pipe that
// --remote-debugging-pipe opens (descriptors 3 and 4).
//
//   node check-page.js PAGE TEXT GOLDEN SCREENSHOT
//
// TEXT is the chart as the page must show it, GOLDEN the file it must save.
// Chromium is CHROMIUM, or the chromium on PATH. Exits 0 when the page is as
// it must be, 1 saying what is wrong.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');

const [page, textFile, golden, screenshot] = process.argv.slice(2);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ascii-chart-page.'));
const downloads = path.join(profile, 'downloads');
// No connection of Chromium's own either: the machine may have no network.
const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync',
               `--user-data-dir=${profile}`, '--remote-debugging-pipe', 'about:blank'];
// Chromium does not start sandboxed as root, which CI runs as.
if (process.getuid?.() === 0)
    flags.push('--no-sandbox');
// A process group of its own, so that it ends whole, its renderers too.
const browser = spawn(process.env.CHROMIUM || 'chromium', flags,
                      { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true });
let log = '';
browser.stdio[2].on('data', chunk => { log += chunk; });

// Ends Chromium, then removes its profile and reports; once.
const failures = [];
let ending = false;
const finish = (why) => {
    if (why)
        failures.push(why);
    if (ending)
        return;
    ending = true;
    clearTimeout(limit);
    browser.removeAllListeners('exit');
    browser.once('exit', () => {
        fs.rmSync(profile, { recursive: true, force: true });
        for (const failure of failures)
            console.log(`check-page: ${failure}`);
        process.exit(failures.length ? 1 : 0);
    });
    try {
        process.kill(-browser.pid, 'SIGKILL');
    } catch {
        browser.emit('exit');
    }
};
const limit = setTimeout(() => finish(`Chromium took more than 60 s\n${log}`), 60000);
browser.on('error', error => finish(`Chromium could not start: ${error.message}`));
browser.on('exit', () => finish(`Chromium ended\n${log}`));

// Messages are JSON, each ended by a NUL; an answer names its call's id,
// an event its method.
let sent = 0, received = '';
const calls = new Map(), waiting = new Map();
browser.stdio[4].on('data', chunk => {
    received += chunk;
    for (let end; (end = received.indexOf('\0')) >= 0; received = received.slice(end + 1)) {
        const message = JSON.parse(received.slice(0, end));
        if (message.id) {
            const { resolve, method } = calls.get(message.id);
            calls.delete(message.id);
            if (message.error)
                finish(`${method}: ${message.error.message}`);
            resolve(message.result);
        } else {
            (waiting.get(message.method) || []).forEach(handle => handle(message.params));
        }
    }
});
const call = (method, params = {}, sessionId = undefined) => new Promise(resolve => {
    calls.set(++sent, { resolve, method });
    browser.stdio[3].write(JSON.stringify({ id: sent, method, params, sessionId }) + '\0');
});
const on = (method, handle) => waiting.set(method, [...(waiting.get(method) || []), handle]);
const next = (method, test = () => true) =>
    new Promise(resolve => on(method, params => test(params) && resolve(params)));

(async () => {
    const url = pathToFileURL(path.resolve(page)).href;
    const { targetId } = await call('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await call('Target.attachToTarget', { targetId, flatten: true });
    const inPage = (method, params) => call(method, params, sessionId);
    const requests = [];
    on('Network.requestWillBeSent', ({ request }) => requests.push(request.url));
    await inPage('Network.enable');
    await inPage('Network.emulateNetworkConditions',
                 { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await call('Browser.setDownloadBehavior',
               { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
    await inPage('Emulation.setDeviceMetricsOverride',
                 { width: 390, height: 844, deviceScaleFactor: 2, mobile: true });
    await inPage('Page.enable');
    const loaded = next('Page.loadEventFired');
    await inPage('Page.navigate', { url });
    await loaded;
    const evaluate = async (expression) => {
        const { result, exceptionDetails } =
            await inPage('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
        if (exceptionDetails)
            finish(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
        return result.value;
    };

    const status = await evaluate('window.chartShown');
    if (status !== 0)
        failures.push(`the program's exit status in the page is ${status}`);
    if (!await evaluate('document.getElementById("status").hidden'))
        failures.push('the page shows the line of a failed run');
    const shown = await evaluate('document.getElementById("chart").textContent');
    const text = fs.readFileSync(textFile, 'utf8');
    if (shown !== text) {
        const lines = shown.split('\n'), expected = text.split('\n');
        const at = expected.findIndex((line, i) => line !== lines[i]);
        failures.push(`the chart shown differs at line ${at + 1}: '${lines[at]}', not '${expected[at]}'`);
    }
    if (!await evaluate('document.documentElement.scrollWidth <= window.innerWidth'))
        failures.push('the page is wider than a phone\'s screen');
    const { data } = await inPage('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(screenshot, Buffer.from(data, 'base64'));

    const saved = next('Browser.downloadProgress', ({ state }) => state !== 'inProgress');
    await evaluate('document.getElementById("download").click()');
    const { state } = await saved;
    const file = path.join(downloads, 'ASCII.TXT');
    if (state !== 'completed' || !fs.existsSync(file))
        failures.push(`the download ended ${state}, with no ASCII.TXT`);
    else if (!fs.readFileSync(file).equals(fs.readFileSync(golden)))
        failures.push('the downloaded ASCII.TXT is not the chart');

    // The page's own policy refuses a connection, whoever asks for one.
    const refused = await evaluate(`Promise.race([
        new Promise(resolve => document.addEventListener("securitypolicyviolation",
                                                          event => resolve(event.effectiveDirective))),
        new Promise(resolve => setTimeout(() => resolve("nothing"), 5000)),
        fetch("https://example.org/").then(() => new Promise(() => {}), () => new Promise(() => {}))])`);
    if (refused !== 'connect-src')
        failures.push(`the page's policy let it connect (it refused ${refused})`);

    const beyond = requests.filter(request => request !== url && !request.startsWith('blob:'));
    if (beyond.length)
        failures.push(`the page made requests: ${beyond.join(' ')}`);
    finish();
})();
