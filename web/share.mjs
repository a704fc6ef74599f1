// Browser test of the replays list and its Share button, at a phone viewport with touch:
// 1. An attempt played by touch to its end (level 4's board filled until the fail panel, then
//    Home) is kept; the list, opened from the menu, offers it. A damaged replay already in
//    localStorage costs only itself, and a stray key under replays/ is removed.
// 2. Share makes a link of this page's address and the replay's fragment, puts it on the
//    clipboard (no share sheet in headless Chromium) and the page's console says it; opened in a
//    new page, the link replays to the score the attempt kept, and the game's tab goes on saving.
//    Watch opens the link in a new tab, which plays it.
// 3. A reload keeps the list; with more than 20 replays stored, the newest 20 stay.
// 4. With a share sheet the sheet gets the link; with neither sheet nor clipboard a box shows it.
// Usage: node share.mjs [DIST_DIR] [SHOT_PREFIX]
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { fillUntilFailed, launchPhone, touchPage, waitForLine } from './browser.mjs';
import { startServer } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = path.resolve(process.argv[2] || path.join(here, 'dist'));
const prefix = path.resolve(process.argv[3] || path.join(here, '..', 'build', 'web-share'));
const TIMEOUT_MS = 90000;
const FOLDER = 'hexpile:/hexpile/replays/';
// Fractions of the 405x720 (9:16) canvas, from `hexpile sim --screen 405x720` dumps: level 4's
// offers and playable cells (seed 7), the fail panel's Home button, the menu's Replays button,
// and the list's first row's Share and Watch buttons.
const OFFERS = [[0.1919, 0.679], [0.5, 0.6765], [0.8074, 0.6798]];
const CELLS = [[0.5, 0.3674], [0.4358, 0.4168], [0.5642, 0.4168], [0.5607, 0.3207], [0.4393, 0.3207],
  [0.3096, 0.4168], [0.3689, 0.4692], [0.5, 0.4692], [0.6311, 0.4692], [0.6904, 0.4168], [0.7464, 0.3674],
  [0.68, 0.3207], [0.6171, 0.2764], [0.5, 0.2764], [0.3829, 0.2764], [0.32, 0.3207], [0.2536, 0.3674],
  [0.1835, 0.4168], [0.8165, 0.4168], [0.869, 0.3674], [0.7993, 0.3207], [0.2007, 0.3207], [0.131, 0.3674]];
const FAIL_HOME = [0.5, 0.6927];
const REPLAYS = [0.8704, 0.7552];
const ROW0_SHARE = [0.8102, 0.2839];
const ROW0_WATCH = [0.6204, 0.2839];

function fail(message) {
  throw new Error(message);
}


const storedReplays = (page) => page.evaluate((folder) => {
  const out = {};
  for (let i = 0; i < localStorage.length; i++) {
    const k = localStorage.key(i);
    if (k.startsWith(folder)) out[k.slice(folder.length)] = localStorage.getItem(k);
  }
  return out;
}, FOLDER);

const shelf = (page) => page.evaluate(() => JSON.parse(Module.hexpileQuery('replays', '')));

async function main() {
  if (!fs.existsSync(path.join(dist, 'index.wasm'))) fail(`${dist} holds no browser build (make web)`);
  const { server, url } = await startServer(dist, 0);
  const { browser, close } = await launchPhone(TIMEOUT_MS, 'hexpile-share-');
  try {
    await browser.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: url });
    const game = await touchPage(browser, TIMEOUT_MS);

    // What an earlier session left: a damaged replay and a key that is no replay's.
    await game.page.goto(`${url}/no-such-page`).catch(() => {});
    await game.page.evaluate((folder) => {
      localStorage.setItem(`${folder}20200101T000000Z-0000.hexreplay`, '{"format": "hexpile-replay", "vers');
      localStorage.setItem(`${folder}../prefs.json`, 'stray');
    }, FOLDER);

    // 1. Level 4, its board filled by touch until the fail panel opens, then Home.
    await game.page.goto(`${url}/index.html?level=3&seed=7&ads=none&verbose`, { timeout: TIMEOUT_MS });
    await game.wait(/first frame after/, 'the first frame');
    await game.page.waitForTimeout(3000);
    await fillUntilFailed(game, OFFERS, CELLS);
    await game.page.waitForTimeout(1500);
    await game.tap(FAIL_HOME);
    const kept = await game.wait(/Replay kept: \/hexpile\/replays\/\S+\.hexreplay/, 'the replay to be kept');
    const name = kept.match(/replays\/(\S+\.hexreplay)/)[1];
    await game.page.waitForTimeout(3000);  // the menu, and the next storage sync
    let stored = await storedReplays(game.page);
    if (!stored[name]) fail(`the replay ${name} did not reach localStorage: ${Object.keys(stored).join(', ')}`);
    if ('../prefs.json' in stored) fail('the stray key under replays/ is still there');
    const recorded = JSON.parse(stored[name]).result;
    let list = await shelf(game.page);
    if (list.entries.length !== 1 || list.unreadable !== 1 || list.entries[0].score !== recorded.score)
      fail(`the list reads ${JSON.stringify(list)}; expected the one attempt (score ${recorded.score}) and one damaged`);

    // 2. The list, Share, the link.
    await game.tap(REPLAYS);
    await game.page.waitForTimeout(800);
    await game.page.screenshot({ path: `${prefix}-list.png`, scale: 'css' });
    await game.tap(ROW0_SHARE);
    const line = await game.wait(/hexpile: share link /, 'the share link');
    const link = line.slice(line.indexOf('http'));
    await game.wait(/Replay share: Link copied/, 'the link to be copied');
    await game.page.waitForTimeout(300);
    await game.page.screenshot({ path: `${prefix}-copied.png`, scale: 'css' });
    const copied = await game.page.evaluate(() => navigator.clipboard.readText());
    if (copied !== link) fail(`the clipboard holds ${copied.slice(0, 80)}..., not the link ${link.slice(0, 80)}...`);
    if (!link.startsWith(`${url}/index.html#replay=`)) fail(`the link ${link.slice(0, 80)}... is not this page's`);

    const viewer = await touchPage(browser, TIMEOUT_MS);
    await viewer.page.goto(link, { timeout: TIMEOUT_MS });
    // The playback takes the attempt's own time, and longer where the page draws slower than 60
    // frames a second (a late frame runs at most four steps).
    const end = await viewer.wait(/replay finished: /, 'the replay to finish',
      Math.max(TIMEOUT_MS, recorded.steps / 60 * 1000 * 3));
    if (!/as recorded/.test(end) || /not as recorded/.test(end)) fail(`the link did not replay as recorded: "${end}"`);
    const [, result, score] = end.match(/replay finished: (won|lost), score (\d+)/);
    if (Number(score) !== recorded.score || (result === 'won') !== recorded.won)
      fail(`the link replayed to "${end}", the attempt was ${recorded.won ? 'won' : 'lost'} with ${recorded.score}`);
    await viewer.page.screenshot({ path: `${prefix}-replayed.png`, scale: 'css' });
    await viewer.page.close();
    if (game.lines.some((l) => /no longer saves/.test(l))) fail('opening the link stopped the game\'s tab from saving');

    // Watch opens the same link in a new tab, which starts playing it back.
    const [tab] = await Promise.all([browser.waitForEvent('page', { timeout: TIMEOUT_MS }), game.tap(ROW0_WATCH)]);
    const tabLines = [];
    tab.on('console', (m) => tabLines.push(m.text()));
    await waitForLine(tabLines, /replaying an attempt of level 4/, 'the Watch tab to play the replay', TIMEOUT_MS);
    await tab.close();

    // 3. A reload keeps the list; 22 older copies make 23 stored, of which the newest 20 stay.
    await game.page.evaluate(({ folder, text }) => {
      for (let i = 0; i < 22; i++)
        localStorage.setItem(`${folder}20200102T000000Z-${String(i).padStart(4, '0')}.hexreplay`, text);
    }, { folder: FOLDER, text: stored[name] });
    game.lines.length = 0;
    await game.page.reload({ timeout: TIMEOUT_MS });
    await game.wait(/first frame after/, 'the first frame after the reload');
    await game.page.waitForTimeout(1000);
    stored = await storedReplays(game.page);
    const names = Object.keys(stored).sort();
    const want = [...Array.from({ length: 19 }, (_, i) => `20200102T000000Z-${String(i + 3).padStart(4, '0')}.hexreplay`), name];
    if (JSON.stringify(names) !== JSON.stringify(want))
      fail(`after the reload localStorage holds ${names.length} replays: ${names.join(', ')}`);
    list = await shelf(game.page);
    if (list.entries.length !== 20 || list.unreadable !== 0 || !list.entries[0].path.endsWith(name))
      fail(`after the reload the list reads ${list.entries.length} entries, ${list.unreadable} unreadable, newest ${list.entries[0]?.path}`);

    // 4. Where the browser has a share sheet, the sheet gets the link; where neither the sheet nor
    //    the clipboard takes it, a box over the game shows it. (Stand-ins for navigator.share and
    //    a refusing clipboard: headless Chromium has no sheet.)
    await game.page.addInitScript(() => {
      const no = () => Promise.reject(new DOMException('refused by the test', 'NotAllowedError'));
      navigator.share = (data) => {
        if (window.hexpileRefuseShare) return no();
        window.hexpileShared = data.url;
        return Promise.resolve();
      };
      const write = navigator.clipboard.writeText.bind(navigator.clipboard);
      navigator.clipboard.writeText = (t) => (window.hexpileRefuseShare ? no() : write(t));
    });
    await game.page.goto(`${url}/index.html?seed=7&ads=none&verbose`, { timeout: TIMEOUT_MS });
    await game.wait(/first frame after/, 'the first frame of the game');
    await game.page.waitForTimeout(6000);  // the consent step and the splash
    game.lines.length = 0;
    await game.tap(REPLAYS);
    await game.page.waitForTimeout(800);
    await game.tap(ROW0_SHARE);
    await game.wait(/Replay share: Replay shared/, 'the share sheet to take the link');
    const sheet = await game.page.evaluate(() => window.hexpileShared);
    if (sheet !== link) fail(`the share sheet got ${String(sheet).slice(0, 80)}..., not the link`);
    await game.page.evaluate(() => { window.hexpileRefuseShare = true; });
    await game.tap(ROW0_SHARE);
    await game.wait(/Replay share: Copy the link from the box/, 'the box with the link');
    const boxed = await game.page.evaluate(() => {
      const box = document.getElementById('share-box');
      return box && getComputedStyle(box).display !== 'none' ? box.querySelector('input').value : null;
    });
    if (boxed !== link) fail(`the box shows ${String(boxed).slice(0, 80)}..., not the link`);
    await game.page.screenshot({ path: `${prefix}-box.png`, scale: 'css' });

    const errors = [...game.lines, ...viewer.lines].filter((l) => /page error|abort/i.test(l));
    if (errors.length) fail(`the pages reported errors:\n  ${errors.join('\n  ')}`);
    console.log(`web share: ${name} (${recorded.won ? 'won' : 'lost'}, score ${recorded.score}) shared as a ` +
      `${link.length}-character link that replayed to "${end.trim()}"; the list kept it across a reload, ` +
      `the newest 20 of 23; a share sheet got the link, and without sheet or clipboard a box showed it; ` +
      `screenshots ${prefix}-*.png`);
  } finally {
    await close();
    server.close();
  }
}

main().catch((e) => {
  console.error(`web share: FAILED: ${e.message}`);
  process.exitCode = 1;
});
