// Browser store test: the preference store lives in localStorage between page loads.
// 1. A value kept before a reload is read back after it: a record put in localStorage as an
//    earlier session would have left it is restored, read by the store, and written back
//    together with what the game saves; after a reload the store reads every value again.
// 2. A full or refused localStorage is reported once, never loses the record in memory, and the
//    record reaches localStorage as soon as it takes data again.
// 3. With localStorage full of replays, the saved game wins: the oldest stored replays are taken
//    out until the record fits, the newest stay.
// Usage: node storage.mjs [DIST_DIR]
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { findChromium, waitForLine } from './browser.mjs';
import { startServer } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = path.resolve(process.argv[2] || path.join(here, 'dist'));
const TIMEOUT_MS = 60000;
const KEY = 'hexpile:/hexpile/prefs.json';

function fail(message) {
  throw new Error(message);
}

async function launch() {
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic', '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const userDataDir = fs.mkdtempSync(path.join(process.env.TMPDIR || '/tmp', 'hexpile-chromium-'));
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: findChromium(), args, headless: true, viewport: { width: 405, height: 720 }, timeout: TIMEOUT_MS,
  });
  const page = context.pages()[0] || await context.newPage();
  const lines = [];
  page.on('console', (msg) => lines.push(msg.text()));
  page.on('pageerror', (err) => lines.push(`page error: ${err.message}`));
  const close = async () => {
    await context.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  };
  return { page, lines, close };
}

const waitFor = (lines, re, what) => waitForLine(lines, re, what, TIMEOUT_MS);

const stored = (page) => page.evaluate((k) => localStorage.getItem(k), KEY);

async function readBackAfterReload(url) {
  const { page, lines, close } = await launch();
  try {
    // An earlier session's values, as the store writes them.
    await page.goto(`${url}/no-such-page`).catch(() => {});
    await page.evaluate((k) => localStorage.setItem(k, JSON.stringify({ WebProbe: 7, 'Probe.Text': 'kept' })), KEY);
    // --verbose: the store's info lines reach the console only with it.
    await page.goto(`${url}/index.html?scene=Consent&seed=7&verbose`, { timeout: TIMEOUT_MS });
    await waitFor(lines, /first frame after/, 'the first frame');
    const read = await waitFor(lines, /Preferences: read \d+ values from \/hexpile\/prefs.json/, 'the store to read');
    if (!/read 2 values/.test(read)) fail(`the restored values read as "${read}"`);
    await page.waitForTimeout(300);

    // Leaving the page is the game's quit: it saves its records (a first start writes them
    // then), and they must be in localStorage when the page comes back.
    lines.length = 0;
    await page.reload({ timeout: TIMEOUT_MS });
    await waitFor(lines, /first frame after/, 'the first frame after the reload');
    const again = await waitFor(lines, /Preferences: read \d+ values/, 'the store to read after the reload');
    const doc = JSON.parse((await stored(page)) || '{}');
    if (doc.WebProbe !== 7 || doc['Probe.Text'] !== 'kept') fail(`the earlier values were lost: ${JSON.stringify(doc)}`);
    if (typeof doc.GameData !== 'string' || typeof doc.GameAnalytics !== 'string')
      fail(`the records saved when the page was left are not in localStorage: ${JSON.stringify(doc)}`);
    const keys = Object.keys(doc).length;
    if (!again.includes(`read ${keys} values`)) fail(`after the reload the store says "${again}", expected ${keys} values`);
    await waitFor(lines, /GameData Loaded From PlayerPrefs/, 'the record to be loaded after the reload');
    console.log(`web storage: the records saved on leaving came back after the reload (${again.trim()})`);
  } finally {
    await close();
  }
}

async function refusedStorage(url) {
  const { page, lines, close } = await launch();
  try {
    // A full (or refused) localStorage: every write throws, as a browser's does.
    await page.addInitScript(() => {
      window.hexpileRefuse = true;
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (k, v) {
        if (window.hexpileRefuse) throw new DOMException('the quota has been exceeded', 'QuotaExceededError');
        return setItem.call(this, k, v);
      };
    });
    await page.goto(`${url}/index.html?scene=Consent&seed=7&verbose`, { timeout: TIMEOUT_MS });
    await waitFor(lines, /first frame after/, 'the first frame');
    await waitFor(lines, /GameAnalyticsData|No GameAnalyticsData Found/, 'the records to be loaded');
    // The tab is closed: the game saves, localStorage refuses; then the page is hidden a few
    // times more, each one trying again.
    await page.evaluate(() => window.dispatchEvent(new Event('beforeunload')));
    await waitFor(lines, /Browser storage refused/, 'the refusal to be reported');
    for (let i = 0; i < 3; i++) {
      await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
      await page.waitForTimeout(100);
    }
    const reports = lines.filter((l) => /Browser storage refused/.test(l));
    if (reports.length !== 1) fail(`the refusal was reported ${reports.length} times:\n  ${reports.join('\n  ')}`);
    if (!/QuotaExceededError/.test(reports[0])) fail(`the report does not say why: ${reports[0]}`);
    if (await stored(page)) fail('something reached the refusing localStorage');

    // Room again: the records kept in memory reach localStorage at the next chance.
    await page.evaluate(() => { window.hexpileRefuse = false; window.dispatchEvent(new Event('pagehide')); });
    await waitFor(lines, /Browser storage takes the saved data again/, 'the store to write again');
    const doc = JSON.parse((await stored(page)) || '{}');
    if (typeof doc.GameData !== 'string') fail(`the record was lost while localStorage refused it: ${JSON.stringify(doc)}`);
    const errors = lines.filter((l) => /page error|abort/i.test(l));
    if (errors.length) fail(`the page reported errors:\n  ${errors.join('\n  ')}`);
    console.log(`web storage: refusal reported once ("${reports[0].trim()}"); ` +
      `the records reached localStorage once it took data again`);
  } finally {
    await close();
  }
}

async function replaysMakeRoom(url) {
  const { page, lines, close } = await launch();
  try {
    const folder = 'hexpile:/hexpile/replays/';
    const names = [0, 1, 2].map((i) => `20200101T00000${i}Z-0000.hexreplay`);
    await page.goto(`${url}/no-such-page`).catch(() => {});
    // Three stored replays (what they hold does not matter to the storage) filling the quota
    // but for a few dozen characters: the game's record needs more.
    await page.evaluate(({ folder, names }) => {
      for (const n of names) localStorage.setItem(folder + n, 'x'.repeat(20000));
    }, { folder, names });
    await page.addInitScript(() => {
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (k, v) {
        let used = 0;
        for (let i = 0; i < this.length; i++) {
          const key = this.key(i);
          if (key !== k) used += key.length + this.getItem(key).length;
        }
        if (used + k.length + String(v).length > 60200)
          throw new DOMException('the quota has been exceeded', 'QuotaExceededError');
        return setItem.call(this, k, v);
      };
    });
    await page.goto(`${url}/index.html?scene=Consent&seed=7&verbose`, { timeout: TIMEOUT_MS });
    await waitFor(lines, /first frame after/, 'the first frame');
    await waitFor(lines, /GameAnalyticsData|No GameAnalyticsData Found/, 'the records to be loaded');
    // The tab is closed: the game saves its records, which do not fit beside the replays.
    await page.evaluate(() => window.dispatchEvent(new Event('beforeunload')));
    await waitFor(lines, /taken out to make room/, 'a replay to make room');
    await page.waitForTimeout(300);
    const doc = JSON.parse((await stored(page)) || '{}');
    if (typeof doc.GameData !== 'string') fail(`the record did not reach localStorage: ${JSON.stringify(doc)}`);
    const left = await page.evaluate(({ folder, names }) => names.filter((n) => localStorage.getItem(folder + n)),
      { folder, names });
    if (left.length === 0 || left[left.length - 1] !== names[2] || left.includes(names[0]))
      fail(`the replays left are ${left.join(', ')}: the oldest should have gone first`);
    const refused = lines.filter((l) => /Browser storage refused/.test(l));
    if (refused.length) fail(`the record was refused although replays could make room: ${refused[0]}`);
    console.log(`web storage: localStorage full of replays; ${3 - left.length} of 3 taken out, oldest first, ` +
      `and the record saved (${lines.find((l) => /taken out to make room/.test(l)).trim()})`);
  } finally {
    await close();
  }
}

async function main() {
  if (!fs.existsSync(path.join(dist, 'index.wasm'))) fail(`${dist} holds no browser build (make web)`);
  if (!findChromium()) fail('no chromium on PATH (install Debian\'s chromium, or set HEXPILE_CHROMIUM)');
  const { server, url } = await startServer(dist, 0);
  try {
    await readBackAfterReload(url);
    await refusedStorage(url);
    await replaysMakeRoom(url);
    console.log('web-storage: 3 passed, 0 failed');
  } finally {
    server.close();
  }
}

main().catch((e) => {
  console.error(`web storage: FAILED: ${e.message}`);
  console.error('web-storage: 0 passed, 1 failed');
  process.exitCode = 1;
});
