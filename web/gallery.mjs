// Browser check of the showcase gallery at a phone viewport with touch: the category buttons and
// the step buttons move the camera to another set-up (each tap is logged, and the picture
// changes), and a stack dragged by touch on the classic board lands.
// Usage: node gallery.mjs [DIST_DIR] [SCREENSHOT_PREFIX]
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchPhone } from './browser.mjs';
import { startServer } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = path.resolve(process.argv[2] || path.join(here, 'dist'));
const prefix = path.resolve(process.argv[3] || path.join(here, '..', 'build', 'web-gallery'));
const TIMEOUT_MS = 60000;


async function main() {
  const { server, url } = await startServer(dist, 0);
  const { browser, close } = await launchPhone(TIMEOUT_MS, 'hexpile-chromium-');
  try {
    const page = await browser.newPage();
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    page.on('pageerror', (e) => lines.push(`page error: ${e.message}`));
    const count = (re) => lines.filter((l) => re.test(l)).length;
    const waitFor = async (re, n, what) => {
      const end = Date.now() + TIMEOUT_MS;
      while (count(re) < n) {
        if (Date.now() > end) throw new Error(`timed out waiting for ${what}; page said:\n  ${lines.slice(-20).join('\n  ')}`);
        await page.waitForTimeout(50);
      }
    };
    await page.goto(`${url}/index.html?verbose&scene=Showcase&seed=3`, { timeout: TIMEOUT_MS });
    await waitFor(/first frame after/, 1, 'the first frame');
    await page.waitForTimeout(800);
    const box = await page.locator('#canvas').boundingBox();
    const at = ([fx, fy]) => [box.x + box.width * fx, box.y + box.height * fy];
    const shot = async (name) => {
      const file = `${prefix}-${name}.png`;
      await page.screenshot({ path: file, clip: box });
      return fs.readFileSync(file);
    };
    const first = await shot('classic');
    // The bar on top (reference 1080x1920): categories at y 70, "<" and ">" at y 180.
    const stops = [['Mechanics', [0.5, 0.0365]], ['next', [0.898, 0.094]], ['Keys', [0.837, 0.0365]]];
    let before = first;
    for (const [name, where] of stops) {
      await page.touchscreen.tap(...at(where));
      await waitFor(new RegExp(`Gallery: ${name}`), 1, `the ${name} button`);
      await page.waitForTimeout(2600);  // the 2 s glide
      const now = await shot(name);
      if (now.equals(before)) throw new Error(`the picture did not change after ${name}`);
      before = now;
      console.log(`web gallery: ${name} ok`);
    }
    const classic = await (async () => {
      await page.touchscreen.tap(...at([0.108, 0.0365]));
      await waitFor(/Gallery: Classic/, 1, 'the Classic button');
      await page.waitForTimeout(2600);
    })();
    void classic;
    // A touch drag of the middle offer onto the centre cell of the classic board lands there.
    const [x0, y0] = at([0.5, 0.776]), [x1, y1] = at([0.5, 0.43 + 0.07]);  // the stack rides above the finger
    const cdp = await page.context().newCDPSession(page);
    const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
    await touch('touchStart', x0, y0);
    for (let i = 1; i <= 12; i++) {
      await touch('touchMove', x0 + (x1 - x0) * i / 12, y0 + (y1 - y0) * i / 12);
      await page.waitForTimeout(30);
    }
    await page.waitForTimeout(200);
    await touch('touchEnd', x1, y1);
    await waitFor(/No One To Jump/, 1, 'the dropped stack to be checked');
    await shot('dropped');
    console.log('web gallery: touch drop ok');
    await page.close();
  } finally {
    await close();
    server.close();
  }
}

main().catch((e) => {
  console.error(`web gallery: FAILED: ${e.message}`);
  process.exit(1);
});
