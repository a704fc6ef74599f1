// The daily challenge's boards in the browser build: for each date of tests/content/daily-rows.jsonl
// (the rows the desktop build's test pins, as `hexpile levels --daily` prints them), the page's
// answer (Module.hexpileQuery('daily-level', date)) must be the same text, and the desktop binary,
// when given, must print it too. A difference is one line naming the date and both texts.
// Usage: node daily.mjs [DIST_DIR] [DESKTOP_HEXPILE]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchPhone, waitForLine } from './browser.mjs';
import { startServer } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = path.resolve(process.argv[2] || path.join(here, 'dist'));
const desktop = process.argv[3] ? path.resolve(process.argv[3]) : null;
const TIMEOUT_MS = 60000;
const FIXTURE = path.join(here, '..', 'tests', 'content', 'daily-rows.jsonl');

async function main() {
  if (!fs.existsSync(path.join(dist, 'index.wasm'))) throw new Error(`${dist} holds no browser build (make web)`);
  const rows = fs.readFileSync(FIXTURE, 'utf8').split('\n').filter((l) => l.trim());
  const dates = rows.map((l) => JSON.parse(l).date);
  const { server, url } = await startServer(dist, 0);
  const { browser, close } = await launchPhone(TIMEOUT_MS, 'hexpile-daily-');
  const differences = [];
  try {
    const page = browser.pages()[0] || await browser.newPage();
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    page.on('pageerror', (e) => lines.push(`page error: ${e.message}`));
    await page.goto(`${url}/index.html?seed=1`, { timeout: TIMEOUT_MS });
    await waitForLine(lines, /first frame after/, 'the first frame', TIMEOUT_MS);
    const answers = await page.evaluate((ds) => ds.map((d) => Module.hexpileQuery('daily-level', d)), dates);
    rows.forEach((want, i) => {
      if (answers[i] !== want)
        differences.push(`daily ${dates[i]}: the browser build gives ${answers[i] || '(nothing)'}; ` +
          `the desktop's pinned row is ${want}`);
      if (desktop) {
        const printed = execFileSync(desktop, ['levels', '--daily', dates[i]], { encoding: 'utf8' }).trim();
        if (printed !== want)
          differences.push(`daily ${dates[i]}: the desktop binary prints ${printed}; the pinned row is ${want}`);
      }
    });
    // A malformed date gets nothing, never a board.
    const bad = await page.evaluate(() => Module.hexpileQuery('daily-level', '2027-02-30'));
    if (bad !== '') differences.push(`daily 2027-02-30 (no such date): the browser build gives ${bad}`);
  } finally {
    await close();
    server.close();
  }
  if (differences.length) {
    for (const d of differences) console.error(`web daily: ${d}`);
    console.error(`web daily: FAILED (${differences.length} of ${dates.length} dates differ)`);
    process.exitCode = 1;
    return;
  }
  console.log(`web daily: ${dates.length} dates (${dates.join(', ')}) give the same boards and offer seeds ` +
    `in the browser build${desktop ? ' and the desktop binary' : ''} as pinned`);
}

main().catch((e) => {
  console.error(`web daily: FAILED: ${e.message}`);
  process.exitCode = 1;
});
