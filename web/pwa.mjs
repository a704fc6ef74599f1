// Install and offline test: the browser build is an installable web app that starts from its
// cache. In headless Chromium at a phone viewport with touch:
// 1. the page links a manifest with a name, standalone display and 192 and 512 pixel PNG icons
//    (drawn by the game, `make web`), and a service worker takes control of the page;
// 2. once the worker has kept the files the game started from, a reload with the network off
//    starts the game again (its first frame), from the cache alone;
// 3. back online, the page comes from the network again (a new build starts at the next start).
// Usage: node pwa.mjs [DIST_DIR] [SCREENSHOT.png]
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchPhone } from './browser.mjs';
import { startServer } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = path.resolve(process.argv[2] || path.join(here, 'dist'));
const shot = process.argv[3] || '';
const TIMEOUT_MS = 90000;

function fail(message) {
  throw new Error(message);
}

async function waitFor(lines, re, what, from = 0) {
  const start = Date.now();
  while (Date.now() - start < TIMEOUT_MS) {
    const hit = lines.slice(from).find((l) => re.test(l));
    if (hit) return hit;
    await new Promise((r) => setTimeout(r, 50));
  }
  fail(`timed out waiting for ${what}; the page said:\n  ${lines.join('\n  ')}`);
}

const { server, url } = await startServer(dist, 0);
const { browser, close } = await launchPhone(TIMEOUT_MS, 'hexpile-pwa-');
let served = 0;
server.on('request', () => ++served);
try {
  const page = browser.pages()[0] || await browser.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push(`page error: ${e.message}`));

  await page.goto(`${url}/index.html?scene=MainMenu`, { timeout: TIMEOUT_MS });
  await waitFor(lines, /first frame after/, 'the first frame');

  // 1. The install criteria.
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    if (!link) return null;
    const r = await fetch(link.href);
    const m = await r.json();
    const icons = [];
    for (const i of m.icons || []) {
      const img = new Image();
      img.src = new URL(i.src, link.href).href;
      await img.decode().catch(() => {});
      icons.push({ sizes: i.sizes, type: i.type, w: img.naturalWidth, h: img.naturalHeight });
    }
    return { type: r.headers.get('content-type'), name: m.name, display: m.display, start: m.start_url, icons };
  });
  if (!manifest) fail('no manifest link');
  if (!/manifest\+json/.test(manifest.type)) fail(`the manifest is served as ${manifest.type}`);
  if (!manifest.name || manifest.display !== 'standalone' || !manifest.start)
    fail(`the manifest lacks a name, standalone display or start: ${JSON.stringify(manifest)}`);
  for (const size of [192, 512])
    if (!manifest.icons.some((i) => i.w === size && i.h === size && i.type === 'image/png'))
      fail(`no ${size}x${size} PNG icon that loads: ${JSON.stringify(manifest.icons)}`);
  await waitFor(lines, /offline: \d+ files kept/, 'the service worker to keep the files');
  const controlled = await page.evaluate(async () => {
    const reg = await navigator.serviceWorker.ready;
    return { active: !!reg.active, scope: reg.scope };
  });
  if (!controlled.active) fail('no active service worker');
  const kept = await page.evaluate(async () => (await (await caches.open('hexpile')).keys()).map((r) => r.url));
  for (const want of [/index\.[0-9a-f]+\.wasm$/, /index\.[0-9a-f]+\.js$/, /index\.html$/, /icon-512\.png$/])
    if (!kept.some((u) => want.test(u))) fail(`the cache lacks ${want}: ${kept.join(', ')}`);

  // 2. Offline: the game starts from the cache alone.
  await browser.setOffline(true);
  const before = served;
  const mark = lines.length;
  await page.reload({ timeout: TIMEOUT_MS });
  await waitFor(lines, /first frame after/, 'the first frame with the network off', mark);
  if (served !== before) fail(`the server was asked ${served - before} times while offline`);
  const online = await page.evaluate(() => navigator.onLine);
  if (online) fail('the page believes it is online');
  await page.waitForTimeout(6500);  // the network check runs every 5 s of game time
  if (shot) await page.screenshot({ path: shot });

  // 3. Back online: the page is asked of the network again.
  await browser.setOffline(false);
  const again = served;
  const mark2 = lines.length;
  await page.reload({ timeout: TIMEOUT_MS });
  await waitFor(lines, /first frame after/, 'the first frame back online', mark2);
  if (served === again) fail('back online, the page was not fetched from the network');
  console.log(`pwa: installable (manifest, ${manifest.icons.length} icons, worker at ${controlled.scope}); ` +
              `${kept.length} files cached; started offline from the cache`);
} finally {
  await close();
  server.close();
}
