// What the browser tests share: finding Chromium and starting it as a phone (portrait 405x720 at
// twice the pixels, touch). Chromium comes from PATH or HEXPILE_CHROMIUM; as root it needs
// --no-sandbox, which is passed only then.
import fs from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

export function findChromium() {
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

// A fresh profile each time; close() ends the browser and removes the profile.
export async function launchPhone(timeoutMs, profilePrefix = 'hexpile-chromium-') {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no chromium on PATH (install Debian\'s chromium, or set HEXPILE_CHROMIUM)');
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic', '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const userDataDir = fs.mkdtempSync(path.join(process.env.TMPDIR || '/tmp', profilePrefix));
  const browser = await chromium.launchPersistentContext(userDataDir, {
    executablePath, args, headless: true, viewport: { width: 405, height: 720 }, deviceScaleFactor: 2,
    hasTouch: true, isMobile: true, timeout: timeoutMs,
  });
  const close = async () => {
    await browser.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  };
  return { browser, close };
}

// Waits until one of the page's console `lines` matches `re`; fails naming `what` and quoting the
// page after `timeoutMs`.
export async function waitForLine(lines, re, what, timeoutMs) {
  const start = Date.now();
  while (Date.now() - start < timeoutMs) {
    const hit = lines.find((l) => re.test(l));
    if (hit) return hit;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`timed out waiting for ${what}; the page said:\n  ${lines.join('\n  ')}`);
}

// A page of the phone driven by touch (CDP touch events), with its console lines kept. Points are
// fractions of the canvas. `insets` ([left, top, right, bottom] CSS pixels) simulates a notch and
// a home bar on the page's #safe-area (headless Chromium reports env(safe-area-inset-*) as 0).
export async function touchPage(browser, timeoutMs, insets) {
  const page = await browser.newPage();
  if (insets)
    await page.addInitScript((px) => {
      document.addEventListener('DOMContentLoaded', () => {
        const s = document.createElement('style');
        s.textContent = `#safe-area { padding: ${px[1]}px ${px[2]}px ${px[3]}px ${px[0]}px !important; }`;
        document.head.appendChild(s);
      });
    }, insets);
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push(`page error: ${e.message}`));
  const cdp = await browser.newCDPSession(page);
  const at = async (f) => {
    const box = await page.locator('#canvas').boundingBox();
    return [box.x + box.width * f[0], box.y + box.height * f[1]];
  };
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' ? [] : [{ x: p[0], y: p[1], id: 1 }] });
  const tap = async (f) => {
    const p = await at(f);
    await touch('touchStart', p);
    await page.waitForTimeout(60);
    await touch('touchEnd', p);
  };
  // The carried stack rides 7% of the screen height above the finger.
  const drag = async (from, to) => {
    const a = await at(from), b = await at([to[0], to[1] + 0.07]);
    await touch('touchStart', a);
    for (let i = 1; i <= 8; i++) {
      await touch('touchMove', [a[0] + (b[0] - a[0]) * i / 8, a[1] + (b[1] - a[1]) * i / 8]);
      await page.waitForTimeout(25);
    }
    await page.waitForTimeout(80);
    await touch('touchEnd', b);
  };
  const wait = (re, what, ms = timeoutMs) => waitForLine(lines, re, what, ms);
  return { page, lines, tap, drag, wait };
}

// Drags the offers onto the cells, round after round, until the level's fail panel opens.
export async function fillUntilFailed(game, offers, cells) {
  const failed = () => game.lines.some((l) => /Level failed: the board stayed full/.test(l));
  for (let round = 0; round < 3 && !failed(); round++)
    for (const cell of cells) {
      for (const offer of offers) {
        if (failed()) break;
        await game.drag(offer, cell);
        await game.page.waitForTimeout(120);
      }
      if (failed()) break;
    }
  await game.wait(/Level failed: the board stayed full/, 'the fail panel');
}
