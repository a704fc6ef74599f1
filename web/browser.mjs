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
