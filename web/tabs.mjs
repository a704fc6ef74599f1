// Two tabs on one profile: the newest tab takes over. The older one saves what it holds, stops
// saving at once and says the game is open in another tab; the newer one starts from everything
// the older had saved; afterwards nothing the older tab does reaches localStorage.
// Usage: node tabs.mjs [DIST_DIR]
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

function watch(page) {
  const lines = [];
  page.on('console', (msg) => lines.push(msg.text()));
  page.on('pageerror', (err) => lines.push(`page error: ${err.message}`));
  return lines;
}

const waitFor = (lines, re, what) => waitForLine(lines, re, what, TIMEOUT_MS);

// Counts this page's writes of the game's keys from now on.
const countWrites = (page) => page.evaluate(() => {
  window.hexpileWrites = 0;
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function (k, v) {
    if (String(k).startsWith('hexpile:')) window.hexpileWrites++;
    return setItem.call(this, k, v);
  };
});

async function main() {
  const { server, url } = await startServer(dist, 0);
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic', '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const userDataDir = fs.mkdtempSync(path.join(process.env.TMPDIR || '/tmp', 'hexpile-chromium-'));
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: findChromium(), args, headless: true, viewport: { width: 405, height: 720 }, timeout: TIMEOUT_MS,
  });
  try {
    const older = context.pages()[0] || await context.newPage();
    const olderLines = watch(older);
    await older.goto(`${url}/index.html?scene=Consent&seed=7&verbose`, { timeout: TIMEOUT_MS });
    await waitFor(olderLines, /first frame after/, 'the first tab\'s first frame');
    // The first tab saves the one-time "First_Loading" flag a second after it starts.
    await waitFor(olderLines, /GameAnalyticsData Saved In PlayerPrefs: \{"FirstLoading":true/, 'the first tab to save');

    // A second tab of the same profile.
    const newer = await context.newPage();
    const newerLines = watch(newer);
    await newer.goto(`${url}/index.html?scene=Consent&seed=8&verbose`, { timeout: TIMEOUT_MS });
    await waitFor(olderLines, /open in another tab; this tab no longer saves/, 'the first tab to give way');
    const read = await waitFor(newerLines, /Preferences: read \d+ values/, 'the second tab to read the profile');
    await waitFor(newerLines, /GameAnalyticsData Loaded From PlayerPrefs/, 'the second tab to load what the first had saved');
    await newer.waitForTimeout(1500);
    if (newerLines.some((l) => /GameAnalyticsData Saved In PlayerPrefs: \{"FirstLoading":true,"MainMenu":false/.test(l)))
      fail('the second tab sent First_Loading again: the first tab\'s save did not reach it');
    const shown = await older.evaluate(() => getComputedStyle(document.getElementById('elsewhere')).display);
    if (shown === 'none') fail('the first tab does not say that the game is open in another tab');
    const newerShown = await newer.evaluate(() => getComputedStyle(document.getElementById('elsewhere')).display);
    if (newerShown !== 'none') fail('the second tab says it is open elsewhere');

    // The older tab is left and hidden (it would save then): nothing reaches localStorage.
    await countWrites(older);
    await older.evaluate(() => {
      window.dispatchEvent(new Event('pagehide'));
      window.dispatchEvent(new Event('beforeunload'));
    });
    await older.waitForTimeout(300);
    const olderWrites = await older.evaluate(() => window.hexpileWrites);
    if (olderWrites !== 0) fail(`the first tab wrote ${olderWrites} times after it gave way`);
    // The newer tab saves as usual.
    await countWrites(newer);
    await newer.evaluate(() => window.dispatchEvent(new Event('beforeunload')));
    await newer.waitForTimeout(300);
    const errors = [...olderLines, ...newerLines].filter((l) => /page error|abort/i.test(l));
    if (errors.length) fail(`the pages reported errors:\n  ${errors.join('\n  ')}`);
    console.log(`web tabs: the first tab saved and gave way; the second read it (${read.trim()}); ` +
      `the first wrote nothing after that`);
  } finally {
    await context.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
    server.close();
  }
}

main().catch((e) => {
  console.error(`web tabs: ${e.message}`);
  process.exit(1);
});
