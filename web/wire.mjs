// Bytes on the wire for the browser build, as a phone's Chromium sees them: a cold start (empty
// cache) and a reload in the same browser, each until the game has drawn its first frame, and
// when the menu's tune was ready. Serves DIST with serve.mjs on loopback.
// Usage: node wire.mjs [DIST_DIR] [PORT]   (prints one line per load and a table of the files)
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchPhone } from './browser.mjs';
import { startServer } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = path.resolve(process.argv[2] || path.join(here, 'dist'));
const port = Number(process.argv[3] || 0);
const TIMEOUT_MS = 90000;

async function load(page, cdp, url, label) {
  const responses = new Map();
  const onResponse = (e) => responses.set(e.requestId, { url: e.response.url, status: e.response.status,
    fromCache: e.response.fromDiskCache || e.response.fromPrefetchCache, bytes: 0 });
  const onFinished = (e) => { const r = responses.get(e.requestId); if (r) r.bytes = e.encodedDataLength; };
  const onCache = (e) => responses.set(e.requestId, { url: e.request?.url || '(memory cache)', status: 200, fromCache: true, bytes: 0 });
  cdp.on('Network.responseReceived', onResponse);
  cdp.on('Network.loadingFinished', onFinished);
  cdp.on('Network.requestServedFromCache', onCache);
  const lines = [];
  const firstFrame = new Promise((resolve) => {
    const listen = (msg) => {
      const t = msg.text();
      lines.push(t);
      if (/first frame after/.test(t)) resolve(t);
    };
    page.on('console', listen);
  });
  const started = Date.now();
  if (label === 'reload') await page.reload({ timeout: TIMEOUT_MS });
  else await page.goto(url, { timeout: TIMEOUT_MS });
  const first = await firstFrame;
  const firstMs = Date.now() - started;
  await page.waitForTimeout(1500);  // the tune, and anything the page fetches after its first frame
  cdp.off('Network.responseReceived', onResponse);
  cdp.off('Network.loadingFinished', onFinished);
  cdp.off('Network.requestServedFromCache', onCache);
  page.removeAllListeners('console');
  let total = 0;
  for (const r of responses.values()) total += r.bytes;
  const music = lines.find((l) => /MainMenuMusic ready/.test(l));
  console.log(`wire: ${label}: ${total} bytes in ${responses.size} responses; page to first frame ${firstMs} ms` +
    ` (${first.trim()})${music ? '; ' + music.trim() : ''}`);
  for (const r of responses.values())
    console.log(`wire:   ${r.status} ${String(r.bytes).padStart(8)} ${r.fromCache ? 'cache ' : ''}${r.url.replace(/^https?:\/\/[^/]+/, '')}`);
  return total;
}

const { server, url } = await startServer(dist, port);
const { browser, close } = await launchPhone(TIMEOUT_MS, 'hexpile-wire-');
try {
  const page = browser.pages()[0] || await browser.newPage();
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  const target = `${url}/index.html?scene=MainMenu`;
  await load(page, cdp, target, 'cold start');
  await load(page, cdp, target, 'reload');
} finally {
  await close();
  server.close();
}
