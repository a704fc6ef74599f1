// Browser test of a phone's safe area in a replay, at a 405x720 phone viewport with touch:
// 1. An attempt is played by touch in a page whose safe area has a notch and a home bar (the
//    #safe-area probe's padding, as env(safe-area-inset-*) gives it on such a phone): first the
//    Refresh power-up, which the home bar moves up, then level 4's board filled until the fail
//    panel, Home. Its replay must keep the insets (`safeArea`).
// 2. Its link opened in a page without insets, and in one of other insets, must replay as
//    recorded: the playback lays the picture out with the recorded insets, not the page's.
// The recorded replay is left in SHOT_PREFIX.hexreplay.
// Usage: node insets.mjs [DIST_DIR] [SHOT_PREFIX]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { fillUntilFailed, launchPhone, touchPage } from './browser.mjs';
import { startServer } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = path.resolve(process.argv[2] || path.join(here, 'dist'));
const prefix = path.resolve(process.argv[3] || path.join(here, '..', 'build', 'web-insets'));
const TIMEOUT_MS = 90000;
const FOLDER = 'hexpile:/hexpile/replays/';
// The recording page's insets in CSS pixels (left, top, right, bottom).
const NOTCH_AND_BAR = [0, 47, 0, 34];
// Fractions of the 405x720 canvas with those insets, from
// `hexpile sim --scene GamePlay --level 3 --seed 7 --screen 405x720 --safe-area 0,47,0,34` dumps:
// level 4's offers and playable cells, the Refresh power-up, and the fail panel's Home button.
const OFFERS = [[0.1919, 0.6954], [0.5, 0.693], [0.8074, 0.6961]];
const CELLS = [[0.5, 0.3812], [0.4358, 0.431], [0.5642, 0.431], [0.5607, 0.3341], [0.4393, 0.3341],
  [0.3096, 0.431], [0.3689, 0.4838], [0.5, 0.4838], [0.6311, 0.4838], [0.6904, 0.431], [0.7464, 0.3812],
  [0.68, 0.3341], [0.6171, 0.2894], [0.5, 0.2894], [0.3829, 0.2894], [0.32, 0.3341], [0.2536, 0.3812],
  [0.1835, 0.431], [0.8165, 0.431], [0.869, 0.3812], [0.7993, 0.3341], [0.2007, 0.3341], [0.131, 0.3812]];
const REFRESH = [0.3843, 0.8226];
const FAIL_HOME = [0.5, 0.7017];

function fail(message) {
  throw new Error(message);
}

const probe = (page) => page.evaluate(() => {
  const s = getComputedStyle(document.getElementById('safe-area'));
  return [s.paddingLeft, s.paddingTop, s.paddingRight, s.paddingBottom].map(parseFloat);
});

async function main() {
  if (!fs.existsSync(path.join(dist, 'index.wasm'))) fail(`${dist} holds no browser build (make web)`);
  const { server, url } = await startServer(dist, 0);
  const { browser, close } = await launchPhone(TIMEOUT_MS, 'hexpile-insets-');
  const pages = [];
  try {
    // 1. The attempt, on a phone with a notch and a home bar.
    const game = await touchPage(browser, TIMEOUT_MS, NOTCH_AND_BAR);
    pages.push(game);
    await game.page.goto(`${url}/index.html?level=3&seed=7&ads=none&verbose`, { timeout: TIMEOUT_MS });
    await game.wait(/first frame after/, 'the first frame');
    if (JSON.stringify(await probe(game.page)) !== JSON.stringify(NOTCH_AND_BAR))
      fail(`the page's safe area is ${JSON.stringify(await probe(game.page))}, not the simulated ${NOTCH_AND_BAR}`);
    await game.page.waitForTimeout(3000);
    await game.tap(REFRESH);
    await game.page.waitForTimeout(1500);
    await game.page.screenshot({ path: `${prefix}-recording.png` });
    await fillUntilFailed(game, OFFERS, CELLS);
    await game.page.waitForTimeout(1500);
    await game.page.screenshot({ path: `${prefix}-failed.png` });
    await game.tap(FAIL_HOME);
    const kept = await game.wait(/Replay kept: \/hexpile\/replays\/\S+\.hexreplay/, 'the replay to be kept');
    const name = kept.match(/replays\/(\S+\.hexreplay)/)[1];
    await game.page.waitForTimeout(3000);  // the next storage sync
    const text = await game.page.evaluate((key) => localStorage.getItem(key), FOLDER + name);
    if (!text) fail(`the replay ${name} did not reach localStorage`);
    const replay = JSON.parse(text);
    fs.writeFileSync(`${prefix}.hexreplay`, text);  // for `hexpile play --replay` on the desktop
    if (JSON.stringify(replay.safeArea) !== JSON.stringify(NOTCH_AND_BAR))
      fail(`the replay keeps the safe area ${JSON.stringify(replay.safeArea)}, the page's was ${NOTCH_AND_BAR}`);
    if (!replay.events.some((e) => e[1] === 'd' && Math.abs(e[3] / replay.screen[1] - REFRESH[1]) < 0.02))
      fail('the replay has no tap on the Refresh power-up');

    // 2. Its link, opened where the insets are none and where they are others.
    const link = `${url}/index.html#replay=` +
      zlib.deflateSync(Buffer.from(text), { level: 9 }).toString('base64url');
    const ends = [];
    for (const [label, insets] of [['none', null], ['other', [30, 20, 30, 60]]]) {
      const viewer = await touchPage(browser, TIMEOUT_MS, insets);
      pages.push(viewer);
      await viewer.page.goto(link, { timeout: TIMEOUT_MS });
      const end = await viewer.wait(/replay finished: /, `the replay to finish (${label} insets)`,
        Math.max(TIMEOUT_MS, replay.result.steps / 60 * 1000 * 3));
      await viewer.page.screenshot({ path: `${prefix}-replayed-${label}.png` });
      if (!/as recorded/.test(end) || /not as recorded/.test(end))
        fail(`with ${label} insets the link did not replay as recorded: "${end}"`);
      const [, result, score] = end.match(/replay finished: (won|lost), score (\d+)/);
      if (Number(score) !== replay.result.score || (result === 'won') !== replay.result.won)
        fail(`with ${label} insets the link replayed to "${end}", the attempt was ` +
          `${replay.result.won ? 'won' : 'lost'} with ${replay.result.score}`);
      ends.push(`${label}: "${end.trim()}"`);
      await viewer.page.close();
    }
    const errors = pages.flatMap((p) => p.lines).filter((l) => /page error|abort/i.test(l));
    if (errors.length) fail(`the pages reported errors:\n  ${errors.join('\n  ')}`);
    console.log(`web insets: ${name} recorded with the safe area ${JSON.stringify(replay.safeArea)} ` +
      `(lost, score ${replay.result.score}) replayed as recorded in pages of other insets (${ends.join('; ')}); ` +
      `screenshots ${prefix}-*.png`);
  } finally {
    await close();
    server.close();
  }
}

main().catch((e) => {
  console.error(`web insets: FAILED: ${e.message}`);
  process.exitCode = 1;
});
