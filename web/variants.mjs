// Browser check of the template's variant boards at a phone viewport with touch: on "SelectJump"
// a tap lifts a cell's run and a second tap sends it to the empty centre; on "Deal" a tap on the
// dealing button deals the offer stacks; on "Pies" an offered pie is dragged onto the board.
// Each step waits for the game's own log lines and saves a screenshot.
// Usage: node variants.mjs [DIST_DIR] [SCREENSHOT_PREFIX]
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServer } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = path.resolve(process.argv[2] || path.join(here, 'dist'));
const prefix = path.resolve(process.argv[3] || path.join(here, '..', 'build', 'web-variant'));
const TIMEOUT_MS = 60000;

function findChromium() {
  if (process.env.HEXPILE_CHROMIUM) return process.env.HEXPILE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter))
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch {}
    }
  return null;
}

async function run(browser, url, scene, steps) {
  const page = await browser.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push(`page error: ${e.message}`));
  const count = (re) => lines.filter((l) => re.test(l)).length;
  const waitFor = async (re, n, what) => {
    const end = Date.now() + TIMEOUT_MS;
    while (count(re) < n) {
      if (Date.now() > end) throw new Error(`${scene}: timed out waiting for ${what}; page said:\n  ${lines.slice(-20).join('\n  ')}`);
      await page.waitForTimeout(50);
    }
  };
  // --verbose: the debug lines waited for below reach the console only with it.
  await page.goto(`${url}/index.html?scene=${scene}&seed=3&verbose`, { timeout: TIMEOUT_MS });
  await waitFor(/first frame after/, 1, 'the first frame');
  await page.waitForTimeout(500);
  const box = await page.locator('#canvas').boundingBox();
  const at = ([fx, fy]) => [box.x + box.width * fx, box.y + box.height * fy];
  await steps({ page, at, waitFor });
  await page.screenshot({ path: `${prefix}-${scene}.png`, clip: box });
  console.log(`web variants: ${scene} ok (${prefix}-${scene}.png)`);
  await page.close();
}

async function main() {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no chromium on PATH');
  const { server, url } = await startServer(dist, 0);
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic', '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const userDataDir = fs.mkdtempSync(path.join(process.env.TMPDIR || '/tmp', 'hexpile-chromium-'));
  const browser = await chromium.launchPersistentContext(userDataDir, {
    executablePath, args, headless: true, viewport: { width: 405, height: 720 }, deviceScaleFactor: 2,
    hasTouch: true, isMobile: true, timeout: TIMEOUT_MS,
  });
  try {
    await run(browser, url, 'SelectJump', async ({ page, at, waitFor }) => {
      await page.touchscreen.tap(...at([0.361, 0.615]));  // lower-left cell: lift its top run
      await waitFor(/STARTING TO LEVITATE/, 1, 'the lift');
      await page.waitForTimeout(300);
      await page.touchscreen.tap(...at([0.5, 0.51]));  // the empty centre: send it there
      await waitFor(/No One To Jump/, 1, 'the move to land');
    });
    await run(browser, url, 'Deal', async ({ page, at, waitFor }) => {
      await page.touchscreen.tap(...at([0.5, 0.76]));
      await waitFor(/DEAL_Finished Dealing Cards\./, 1, 'the deal to end');
    });
    await run(browser, url, 'Pies', async ({ page, at, waitFor }) => {
      const [x0, y0] = at([0.111, 0.75]), [x1, y1] = at([0.5, 0.4375]);
      await page.mouse.move(x0, y0);
      await page.mouse.down();
      for (let i = 1; i <= 12; i++) {
        await page.mouse.move(x0 + (x1 - x0) * i / 12, y0 + (y1 - y0) * i / 12);
        await page.waitForTimeout(30);
      }
      await page.waitForTimeout(200);
      await page.mouse.up();
      await waitFor(/No One To Jump/, 1, 'the dropped pie to be checked');
    });
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(`web variants: FAILED: ${e.message}`);
  process.exit(1);
});
