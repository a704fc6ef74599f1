// Pictures of the screens in headless Chromium at a phone's viewport (390x844, touch), for
// docs/screens: the menu, the coin shop, the spin wheel, a level, and that level's fail panel
// (reached by filling the board with the offered stacks).
//   node web/screens.mjs [dist] [out-prefix]
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchPhone } from './browser.mjs';
import { startServer } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = path.resolve(process.argv[2] || path.join(here, 'dist'));
const prefix = path.resolve(process.argv[3] || path.join(here, '..', 'build', 'web-screen'));
const TIMEOUT_MS = 120000;
const VIEWPORT = { width: 390, height: 844 };
// Fractions of the viewport (from `hexpile sim --screen 390x844` dumps): the menu's buttons,
// and level 4's offers and free cells (seed 7).
const MENU = { play: [0.5, 0.5342], shop: [0.1296, 0.7989], spin: [0.3148, 0.7989] };
const OFFERS = [[0.1986, 0.6458], [0.5, 0.6458], [0.8014, 0.6458]];
const CELLS = [[0.5, 0.3869], [0.436, 0.4286], [0.564, 0.4286], [0.5611, 0.3472], [0.4389, 0.3472],
  [0.3081, 0.4286], [0.3689, 0.4722], [0.5, 0.4722], [0.6311, 0.4722], [0.6919, 0.4286],
  [0.7499, 0.3869], [0.6832, 0.3472], [0.6194, 0.3092], [0.5, 0.3092], [0.3806, 0.3092],
  [0.3168, 0.3472], [0.2501, 0.3869], [0.1801, 0.4286], [0.8199, 0.4286], [0.8749, 0.3869],
  [0.8053, 0.3472], [0.1947, 0.3472], [0.1251, 0.3869]];

async function open(browser, url) {
  const page = await browser.newPage();
  await page.setViewportSize(VIEWPORT);
  await page.goto(url, { timeout: TIMEOUT_MS });
  const cdp = await browser.newCDPSession(page);
  const at = (f) => [VIEWPORT.width * f[0], VIEWPORT.height * f[1]];
  const touch = async (type, p) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' ? [] : [{ x: p[0], y: p[1], id: 1 }] });
  const tap = async (f) => {
    const p = at(f);
    await touch('touchStart', p);
    await page.waitForTimeout(60);
    await touch('touchEnd', p);
    await page.waitForTimeout(700);
  };
  // The carried stack rides 7% of the screen height above the finger.
  const drag = async (from, to) => {
    const a = at(from), b = at([to[0], to[1] + 0.07]);
    await touch('touchStart', a);
    for (let i = 1; i <= 10; i++) {
      await touch('touchMove', [a[0] + (b[0] - a[0]) * i / 10, a[1] + (b[1] - a[1]) * i / 10]);
      await page.waitForTimeout(30);
    }
    await page.waitForTimeout(100);
    await touch('touchEnd', b);
  };
  const shot = (name) => page.screenshot({ path: `${prefix}-${name}.png`, scale: 'css' });
  return { page, tap, drag, shot };
}

async function main() {
  const { server, url } = await startServer(dist, 0);
  const { browser, close } = await launchPhone(TIMEOUT_MS, 'hexpile-screens-');
  try {
    // The first start: consent step, splash, menu.
    const menu = await open(browser, `${url}/index.html?seed=7`);
    await menu.page.waitForTimeout(6000);
    await menu.shot('menu');
    await menu.tap(MENU.shop);
    await menu.shot('shop');
    await menu.page.reload({ timeout: TIMEOUT_MS });
    await menu.page.waitForTimeout(6000);
    await menu.tap(MENU.spin);
    await menu.shot('spin');
    await menu.page.close();

    // A level, then its board filled until the fail panel opens.
    const level = await open(browser, `${url}/index.html?level=3&seed=7`);
    await level.page.waitForTimeout(3000);
    await level.shot('gameplay');
    // Every offer onto every cell: a taken cell sends the stack back to its slot.
    for (let round = 0; round < 2; round++)
      for (const cell of CELLS)
        for (const offer of OFFERS) {
          await level.drag(offer, cell);
          await level.page.waitForTimeout(150);
        }
    await level.page.waitForTimeout(4500);
    await level.shot('fail');
    console.log(`web screens: ${prefix}-{menu,shop,spin,gameplay,fail}.png`);
  } finally {
    await close();
    server.close();
  }
}

main().catch((e) => {
  console.error(`web screens: FAILED: ${e.message}`);
  process.exit(1);
});
