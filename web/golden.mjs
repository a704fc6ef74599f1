// The golden run in both builds, and share links opened in the page (docs/sim.md, docs/replays.md):
// 1. the desktop build plays tests/golden's scripted level and must end on its pinned hash;
// 2. the replay that run kept, packed as a share link (`#replay=`, by node's own zlib: a link
//    from any zlib writer must open), is opened in headless Chromium with touch at a phone's
//    405x720 and at a taller 390x844 viewport, where the recorded 9:16 screen is letterboxed;
//    each page must log the end line with the same hash (the viewer's drags across the board
//    changing nothing), clear the fragment and write nothing to the browser's storage, while a
//    game tab open beside them keeps its profile;
// 3. a link cut short and a tampered one are refused with the game's one line, in the page.
//    The page then offers the game itself (Play Hexpile), which starts.
// A difference between the builds is one line: "golden: FAILED: wasm (405x720) final hash X,
// desktop Y (pinned Z)".
// Usage: node golden.mjs [DIST_DIR] [HEXPILE_BINARY] [SHOT_PREFIX]
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { launchPhone, waitForLine } from './browser.mjs';
import { startServer } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.join(here, '..');
const dist = path.resolve(process.argv[2] || path.join(here, 'dist'));
const hexpile = path.resolve(process.argv[3] || path.join(root, 'build', 'hexpile'));
const prefix = path.resolve(process.argv[4] || path.join(root, 'build', 'web-golden'));
const golden = JSON.parse(fs.readFileSync(path.join(root, 'tests', 'golden', 'golden.json'), 'utf8'));
// The attempt is about 41 s of play at 60 steps a second; a slow machine draws fewer frames
// (the steps stay exact, the playback takes longer).
const TIMEOUT_MS = 240000;
const VIEWPORTS = [[405, 720], [390, 844]];

function fail(message) {
  console.error(`golden: FAILED: ${message}`);
  process.exit(1);
}

// 1. The desktop run.
function desktopRun() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hexpile-golden-'));
  try {
    const args = ['sim', ...golden.sim, '--script', path.join(root, 'tests', 'golden', golden.script),
      '--data-dir', path.join(dir, 'data'), '--dump', path.join(dir, 'end.json')];
    const run = spawnSync(hexpile, args, { env: { ...process.env, ALSOFT_DRIVERS: 'null' }, encoding: 'utf8' });
    if (run.status !== 0) fail(`desktop: ${hexpile} ${args.join(' ')} exited ${run.status}: ${run.stderr}`);
    const end = JSON.parse(fs.readFileSync(path.join(dir, 'end.json'), 'utf8')).final;
    if (!end) fail('desktop: the golden level did not end within its frames');
    if (end.hash !== golden.hash) fail(`desktop final hash ${end.hash}, pinned ${golden.hash} (tests/golden/golden.json)`);
    const replays = fs.readdirSync(path.join(dir, 'data', 'replays'));
    if (replays.length !== 1) fail(`desktop: the run kept ${replays.length} replays, not 1`);
    return { hash: end.hash, bytes: fs.readFileSync(path.join(dir, 'data', 'replays', replays[0])) };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const linkOf = (bytes) => zlib.deflateSync(bytes, { level: 9 }).toString('base64url');

function watch(page) {
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push(`page error: ${e.message}`));
  return lines;
}

async function main() {
  const desktop = desktopRun();
  const link = linkOf(desktop.bytes);
  const { server, url } = await startServer(dist, 0);
  const { browser, close } = await launchPhone(TIMEOUT_MS, 'hexpile-golden-');
  try {
    // A game tab of the player's own, which must keep its profile.
    const game = browser.pages()[0] || await browser.newPage();
    const gameLines = watch(game);
    await game.goto(`${url}/index.html?scene=MainMenu`, { timeout: TIMEOUT_MS });
    await waitForLine(gameLines, /first frame after/, 'the game tab\'s first frame', TIMEOUT_MS);

    // 2. The replay, at each viewport in turn (a page in the background gets no frames).
    const runs = [];
    for (const [w, h] of VIEWPORTS) {
      const page = await browser.newPage();
      await page.bringToFront();
      await page.setViewportSize({ width: w, height: h });
      const lines = watch(page);
      // At four times the speed (the same fixed steps, more of them a frame): the page replays
      // exactly as at 1x, and the test does not wait out a whole level in real time twice.
      await page.goto(`${url}/index.html?replay-speed=4#replay=${link}`, { timeout: TIMEOUT_MS });
      await waitForLine(lines, /first frame after/, `the replay's first frame at ${w}x${h}`, TIMEOUT_MS);
      const hash = await page.evaluate(() => window.location.hash);
      const box = await page.locator('#canvas').boundingBox();
      // A viewer's fingers change nothing: drags across the board and the offers while it plays.
      const cdp = await browser.newCDPSession(page);
      const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent',
        { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
      for (let i = 0; i < 4; i++) {
        const x0 = box.x + box.width * (0.2 + 0.2 * i), y0 = box.y + box.height * 0.74;
        await touch('touchStart', x0, y0);
        for (let k = 1; k <= 8; k++) {
          await touch('touchMove', x0, y0 - box.height * 0.3 * k / 8);
          await page.waitForTimeout(30);
        }
        await touch('touchEnd', x0, y0 - box.height * 0.3);
        await page.waitForTimeout(1500);
      }
      await page.screenshot({ path: `${prefix}-${w}x${h}-playing.png` });
      const end = await waitForLine(lines, /^hexpile: replay finished: /, `the replay's end at ${w}x${h}`, TIMEOUT_MS);
      await page.waitForTimeout(1500);  // the level-complete panel's entrance
      await page.screenshot({ path: `${prefix}-${w}x${h}-end.png` });
      const errors = lines.filter((l) => /page error|abort|exception/i.test(l));
      runs.push({ w, h, end, hash, box, errors });
      await page.close();
    }
    for (const r of runs) {
      const at = `${r.w}x${r.h}`;
      const m = /final hash ([0-9a-f]{16})/.exec(r.end);
      const wasm = m ? m[1] : 'none';
      if (wasm !== desktop.hash) fail(`wasm (${at}) final hash ${wasm}, desktop ${desktop.hash} (pinned ${golden.hash}); the page said: ${r.end}`);
      if (!/, as recorded$/.test(r.end)) fail(`wasm (${at}): ${r.end}`);
      if (r.hash !== '') fail(`${at}: the fragment was not cleared (${r.hash.slice(0, 40)}...)`);
      // The recorded 9:16 screen, as large as the viewport allows, centred.
      const aspect = r.box.width / r.box.height;
      if (Math.abs(aspect - 9 / 16) > 0.01 || Math.abs(r.box.x + r.box.width / 2 - r.w / 2) > 1 ||
          Math.abs(r.box.y + r.box.height / 2 - r.h / 2) > 1 || Math.min(r.w - r.box.width, r.h - r.box.height) > 1)
        fail(`${at}: the canvas is ${JSON.stringify(r.box)}, not the recorded 9:16 screen fitted and centred`);
      if (r.errors.length) fail(`${at}: ${r.errors.join('\n')}`);
    }
    // Saved nothing: the replays wrote no key, and the game tab still saves and was not told
    // another tab took over.
    const written = await game.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('hexpile:')));
    if (written.some((k) => !k.startsWith('hexpile:/hexpile/'))) fail(`a replay wrote to the browser's storage: ${written.join(', ')}`);
    if (gameLines.some((l) => /open in another tab/.test(l))) fail('the game tab stopped saving when a replay opened');

    // 3. Bad links: the game's own one line, on the console and in the page.
    const text = desktop.bytes.toString('utf8');
    const tampered = linkOf(Buffer.from(text.replace('"score":', '"score":1'), 'utf8'));
    const cut = link.slice(0, Math.floor(link.length / 8) * 4);
    const bad = [
      ['cut short', cut, 'hexpile play: --replay-link: damaged replay link: the compressed data is cut short'],
      ['tampered', tampered, 'hexpile play: --replay-link: damaged replay: its contents do not match its checksum (changed or cut short)'],
    ];
    for (const [name, value, says] of bad) {
      const page = await browser.newPage();
      const lines = watch(page);
      await page.goto(`${url}/index.html#replay=${value}`, { timeout: TIMEOUT_MS });
      await waitForLine(lines, /^hexpile play: /, `the ${name} link's refusal`, TIMEOUT_MS);
      await page.waitForFunction((s) => document.getElementById('status').textContent === s, says, { timeout: TIMEOUT_MS })
        .catch(() => {});
      const shown = await page.evaluate(() => document.getElementById('status').textContent);
      if (!lines.includes(says)) fail(`${name}: the console says ${JSON.stringify(lines.filter((l) => /^hexpile play/.test(l)))}, not "${says}"`);
      if (shown !== says) fail(`${name}: the page shows "${shown}", not "${says}"`);
      if (name === 'cut short') await page.screenshot({ path: `${prefix}-refused.png` });
      // The page offers the game itself, which starts from there.
      lines.length = 0;
      await page.getByRole('link', { name: 'Play Hexpile' }).click({ timeout: TIMEOUT_MS });
      await waitForLine(lines, /first frame after/, `the game after the ${name} link's refusal`, TIMEOUT_MS);
      await page.close();
    }
    console.log(`golden: desktop and wasm (${VIEWPORTS.map((v) => v.join('x')).join(', ')}) end on ${golden.hash}` +
      ` (${golden.result}, score ${golden.score}, ${golden.moves} moves; a ${link.length}-character link);` +
      ` bad links refused; screenshots ${prefix}-*.png`);
  } finally {
    await close();
    server.close();
  }
}

main().catch((e) => fail(e.message));
