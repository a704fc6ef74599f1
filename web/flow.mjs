// Browser run of the game's own flow at a phone viewport with touch: the first start goes
// through the consent step and the splash to the menu, the play button opens the first level,
// and three touch drags finish its tutorial (the power-up buttons come back).
// Usage: node flow.mjs [DIST_DIR] [SHOT_PREFIX]
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchPhone } from './browser.mjs';
import { startServer } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = path.resolve(process.argv[2] || path.join(here, 'dist'));
const prefix = path.resolve(process.argv[3] || path.join(here, '..', 'build', 'web-flow'));
const TIMEOUT_MS = 60000;
// Fractions of the 9:16 canvas (the phone's viewport): the menu's play button,
// the level's three offers, where the tutorial's hands point, and the first power-up button.
const PLAY = [0.5, 0.5417];
const OFFER = [[0.1460, 0.7432], [0.5, 0.7432], [0.8540, 0.7432]];
// Where the tutorial's hands point (the canvas point to let go at: the carried stack rides ahead
// of the finger onto the lit cell), stage by stage.
const HAND = { 1: [0.5750, 0.5130], 2: [0.6451, 0.4513], 3: [0.4250, 0.5130] };
const HAMMER = [0.153, 0.8698];


function fail(message) {
  console.error(`web flow: FAILED: ${message}`);
  process.exit(1);
}

async function main() {
  const { server, url } = await startServer(dist, 0);
  const { browser, close } = await launchPhone(TIMEOUT_MS, 'hexpile-flow-');
  const lines = [];
  try {
    const page = browser.pages()[0] || await browser.newPage();
    page.on('console', (m) => lines.push(m.text()));
    page.on('pageerror', (e) => lines.push(`page error: ${e.message}`));
    await page.goto(`${url}/index.html?seed=7`, { timeout: TIMEOUT_MS });
    const box = await page.locator('#canvas').boundingBox();
    const at = (f) => [box.x + box.width * f[0], box.y + box.height * f[1]];
    const cdp = await browser.newCDPSession(page);
    const touch = async (type, p) => cdp.send('Input.dispatchTouchEvent',
      { type, touchPoints: type === 'touchEnd' ? [] : [{ x: p[0], y: p[1], id: 1 }] });
    const tap = async (f) => {
      const p = at(f);
      await touch('touchStart', p);
      await page.waitForTimeout(60);
      await touch('touchEnd', p);
    };
    // The finger follows the hand: it lets go where the hand points.
    const drag = async (from, to) => {
      const a = at(from), b = at(to);
      await touch('touchStart', a);
      for (let i = 1; i <= 15; i++) {
        await touch('touchMove', [a[0] + (b[0] - a[0]) * i / 15, a[1] + (b[1] - a[1]) * i / 15]);
        await page.waitForTimeout(40);
      }
      await page.waitForTimeout(150);
      await touch('touchEnd', b);
    };
    const pixel = async (f) => {
      const p = at(f);
      const buf = await page.screenshot({ clip: { x: p[0] - 2, y: p[1] - 2, width: 4, height: 4 } });
      return buf;
    };

    // Consent step, 3 s splash, then the menu.
    await page.waitForTimeout(6000);
    await page.screenshot({ path: `${prefix}-menu.png` });
    await tap(PLAY);
    await page.waitForTimeout(6000);  // 1 s wait, the load, the tutorial's 1 s
    await page.screenshot({ path: `${prefix}-tutorial.png` });
    const during = await pixel(HAMMER);
    await drag(OFFER[1], HAND[1]);
    await page.waitForTimeout(1500);
    await page.screenshot({ path: `${prefix}-stage2.png` });
    await drag(OFFER[2], HAND[2]);
    await page.waitForTimeout(1500);
    await drag(OFFER[0], HAND[3]);
    await page.waitForTimeout(3000);
    await page.screenshot({ path: `${prefix}-after.png` });
    const after = await pixel(HAMMER);
    if (Buffer.compare(during, after) === 0) fail(`the power-up button did not come back; page said:\n  ${lines.join('\n  ')}`);
    const errors = lines.filter((l) => /page error|abort|exception/i.test(l));
    if (errors.length) fail(errors.join('\n'));
    console.log(`web flow: menu, level, tutorial finished; screenshots ${prefix}-*.png`);
  } finally {
    await close();
    server.close();
  }
}

main().catch((e) => fail(e.message));
