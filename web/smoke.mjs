// Browser smoke test: serves the build on loopback, opens it in headless Chromium (Debian's, found
// on PATH or in $HEXPILE_CHROMIUM; no browser download), drags an offered stack onto the board,
// checks the game saw the pointer, placed the stack and drew it, and saves screenshots.
// Usage: node smoke.mjs [DIST_DIR] [SCREENSHOT.png]
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServer } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = path.resolve(process.argv[2] || path.join(here, 'dist'));
const shotFile = path.resolve(process.argv[3] || path.join(here, '..', 'build', 'web-smoke.png'));
const TIMEOUT_MS = 60000;
// Where things are on the "Showcase" scene, as fractions of the canvas (portrait 9:16): the
// middle offer slot and the board's centre cell.
const OFFER = [0.5, 0.776];
const TARGET = [0.5, 0.4375];

function fail(message) {
  console.error(`web smoke: FAILED: ${message}`);
  process.exitCode = 1;
  throw new Error(message);
}

function findChromium() {
  if (process.env.HEXPILE_CHROMIUM) return process.env.HEXPILE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch {}
    }
  }
  return null;
}

// Enough of PNG to read back a Chromium screenshot: 8-bit RGB or RGBA, not interlaced.
export function decodePng(buf) {
  if (buf.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      const depth = data[8], colorType = data[9], interlace = data[12];
      if (depth !== 8 || interlace !== 0 || (colorType !== 2 && colorType !== 6))
        throw new Error(`unsupported PNG (depth ${depth}, colour type ${colorType})`);
      channels = colorType === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? line[x - channels] : 0;
      const b = prev[x];
      const c = x >= channels ? prev[x - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[x] = (line[x] + add) & 0xff;
    }
    for (let x = 0; x < width; x++) {
      out[(y * width + x) * 4 + 0] = line[x * channels + 0];
      out[(y * width + x) * 4 + 1] = line[x * channels + 1];
      out[(y * width + x) * 4 + 2] = line[x * channels + 2];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return { width, height, rgba: out };
}

// Colours that cover at least `minShare` of the picture, counted in coarse bins.
function mainColours(img, minShare = 0.005) {
  const counts = new Map();
  for (let i = 0; i < img.rgba.length; i += 4) {
    const key = ((img.rgba[i] >> 3) << 10) | ((img.rgba[i + 1] >> 3) << 5) | (img.rgba[i + 2] >> 3);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const total = img.width * img.height;
  return [...counts.entries()].filter(([, n]) => n / total >= minShare).map(([k]) => [
    (k >> 10) << 3, ((k >> 5) & 31) << 3, (k & 31) << 3]);
}

// Mean colour of a small square around a point given as fractions of the picture.
function meanColour(img, [fx, fy], half = 6) {
  const cx = Math.round(fx * img.width), cy = Math.round(fy * img.height);
  const sum = [0, 0, 0];
  let n = 0;
  for (let y = cy - half; y <= cy + half; y++)
    for (let x = cx - half; x <= cx + half; x++) {
      const i = (y * img.width + x) * 4;
      sum[0] += img.rgba[i]; sum[1] += img.rgba[i + 1]; sum[2] += img.rgba[i + 2];
      n++;
    }
  return sum.map((v) => v / n);
}
const colourDistance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
const fmt = (c) => `rgb(${c.map((v) => v.toFixed(0)).join(',')})`;

async function main() {
  if (!fs.existsSync(path.join(dist, 'index.html')) || !fs.existsSync(path.join(dist, 'index.wasm')))
    fail(`${dist} holds no browser build (make web)`);
  const executablePath = findChromium();
  if (!executablePath) fail('no chromium on PATH (install Debian\'s chromium, or set HEXPILE_CHROMIUM)');

  const { server, url } = await startServer(dist, 0);
  // The browser asks for /favicon.ico on its own: the server answers it with an icon, not a 404.
  const icon = await new Promise((resolve, reject) => {
    http.get(`${url}/favicon.ico`, (res) => { res.resume(); resolve(res); }).on('error', reject);
  });
  if (icon.statusCode !== 200 || !/^image\//.test(icon.headers['content-type'] || ''))
    fail(`/favicon.ico answered ${icon.statusCode} ${icon.headers['content-type']}`);
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic',
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses to start as root otherwise
  const userDataDir = fs.mkdtempSync(path.join(process.env.TMPDIR || '/tmp', 'hexpile-chromium-'));
  const browser = await chromium.launchPersistentContext(userDataDir, {
    executablePath, args, headless: true, viewport: { width: 405, height: 720 }, deviceScaleFactor: 2, hasTouch: true, timeout: TIMEOUT_MS,
  });
  const lines = [];
  const waiters = [];
  const waitForLine = (re, what) => new Promise((resolve, reject) => {
    const hit = lines.find((l) => re.test(l));
    if (hit) return resolve(hit);
    const t = setTimeout(() => reject(new Error(`timed out waiting for ${what}; page said:\n  ${lines.join('\n  ')}`)),
      TIMEOUT_MS);
    waiters.push({ re, resolve: (l) => { clearTimeout(t); resolve(l); } });
  });
  try {
    const page = browser.pages()[0] || await browser.newPage();
    page.on('console', (msg) => {
      const text = msg.text();
      lines.push(text);
      for (let i = waiters.length - 1; i >= 0; i--)
        if (waiters[i].re.test(text)) waiters.splice(i, 1)[0].resolve(text);
    });
    page.on('pageerror', (err) => lines.push(`page error: ${err.message}`));
    const started = Date.now();
    // verbose: the template's info lines ("No One To Jump") reach the console only when asked for.
    await page.goto(`${url}/index.html?log-input&verbose&scene=Showcase&seed=7`, { timeout: TIMEOUT_MS });
    const first = await waitForLine(/first frame after/, 'the first frame');
    console.log(`web smoke: ${first.trim()} (page load to first frame ${Date.now() - started} ms)`);

    const box = await page.locator('#canvas').boundingBox();
    if (!box || box.width < 10 || box.height < 10) fail('the canvas has no size');
    await page.waitForTimeout(500);  // the offers settle into their slots
    const before = decodePng(await page.screenshot({ clip: box }));
    const ratio = before.width / box.width;

    // Carry the middle offer onto the board's centre cell, as a player would.
    const x0 = box.x + box.width * OFFER[0], y0 = box.y + box.height * OFFER[1];
    const x1 = box.x + box.width * TARGET[0], y1 = box.y + box.height * TARGET[1];
    await page.mouse.move(x0, y0);
    await page.mouse.down();
    const down = await waitForLine(/input: pointer down at/, 'the pointer press');
    for (let i = 1; i <= 12; i++) {
      await page.mouse.move(x0 + (x1 - x0) * i / 12, y0 + (y1 - y0) * i / 12);
      await page.waitForTimeout(30);
    }
    await page.waitForTimeout(200);  // a few frames with the stack held over the cell
    const heldPng = await page.screenshot({ clip: box });
    const held = decodePng(heldPng);
    await page.mouse.up();
    const up = await waitForLine(/input: pointer up at .* after (\d+) drag moves/, 'the pointer release');
    const moves = Number(/after (\d+) drag moves/.exec(up)[1]);
    if (moves < 1) fail(`the drag reached the game as ${moves} moves`);
    console.log(`web smoke: ${down.trim()}; ${up.trim()}`);

    // The press must have landed where it was made: canvas pixels scale from CSS pixels.
    const [, dx, dy] = /at (\d+),(\d+)/.exec(down).map(Number);
    const expectX = (x0 - box.x) * ratio, expectY = (y0 - box.y) * ratio;
    if (Math.abs(dx - expectX) > 3 * ratio || Math.abs(dy - expectY) > 3 * ratio)
      fail(`press reported at ${dx},${dy}, expected near ${expectX.toFixed(0)},${expectY.toFixed(0)}`);

    // The dropped stack lands, its neighbours are checked, and the board comes to rest.
    await waitForLine(/No One To Jump/, 'the board to come to rest after the drop');
    await page.waitForTimeout(300);
    const after = decodePng(await page.screenshot({ clip: box }));
    const cellBefore = meanColour(before, TARGET), cellAfter = meanColour(after, TARGET);
    const change = colourDistance(cellBefore, cellAfter);
    console.log(`web smoke: centre cell ${fmt(cellBefore)} before, ${fmt(cellAfter)} after the drop`);
    if (change < 40) fail(`the centre cell looks the same after the drop (${fmt(cellAfter)})`);
    const slotBefore = meanColour(before, OFFER), slotAfter = meanColour(after, OFFER);
    if (colourDistance(slotBefore, slotAfter) < 40) fail('the offer is still in its slot after the drop');

    await page.waitForTimeout(100);
    fs.mkdirSync(path.dirname(shotFile), { recursive: true });
    fs.writeFileSync(shotFile, await page.screenshot());
    fs.writeFileSync(shotFile.replace(/\.png$/, '-drag.png'), heldPng);
    const colours = mainColours(held);
    if (colours.length < 2)
      fail(`the canvas shows ${colours.length} colour(s): blank (${JSON.stringify(colours)})`);
    const errors = lines.filter((l) => /page error|abort|exception/i.test(l));
    if (errors.length) fail(`the page reported errors:\n  ${errors.join('\n  ')}`);
    console.log(`web smoke: canvas ${held.width}x${held.height} with ${colours.length} main colours; ` +
      `screenshot ${shotFile}`);

    // A touch the browser cancels (a system gesture) is no release: the carried stack goes back
    // to its slot and the board stays as it was.
    const touch = await browser.newPage();
    await touch.goto(`${url}/index.html?scene=Showcase&seed=7`, { timeout: TIMEOUT_MS });
    await touch.waitForTimeout(2500);
    const tbox = await touch.locator('#canvas').boundingBox();
    const untouched = decodePng(await touch.screenshot({ clip: tbox }));
    const cdp = await browser.newCDPSession(touch);
    const tx0 = tbox.x + tbox.width * OFFER[0], ty0 = tbox.y + tbox.height * OFFER[1];
    const tx1 = tbox.x + tbox.width * TARGET[0], ty1 = tbox.y + tbox.height * TARGET[1];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: tx0, y: ty0, id: 1 }] });
    for (let i = 1; i <= 12; i++) {
      await cdp.send('Input.dispatchTouchEvent',
        { type: 'touchMove', touchPoints: [{ x: tx0 + (tx1 - tx0) * i / 12, y: ty0 + (ty1 - ty0) * i / 12, id: 1 }] });
      await touch.waitForTimeout(30);
    }
    await touch.waitForTimeout(200);
    const carried = decodePng(await touch.screenshot({ clip: tbox }));
    if (colourDistance(meanColour(untouched, OFFER), meanColour(carried, OFFER)) < 40)
      fail('the touch drag did not lift the offer');
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
    await touch.waitForTimeout(1500);
    const back = decodePng(await touch.screenshot({ clip: tbox }));
    for (const [what, at] of [['slot', OFFER], ['centre cell', TARGET]]) {
      const d = colourDistance(meanColour(untouched, at), meanColour(back, at));
      if (d > 12) fail(`after a cancelled touch the ${what} reads ${fmt(meanColour(back, at))}, ` +
        `not ${fmt(meanColour(untouched, at))} as before the drag`);
    }
    console.log('web smoke: a cancelled touch sent the stack back to its slot');
    await touch.close();

    // A bad query parameter: the page shows the one line the desktop prints, not a blank canvas.
    const bad = await browser.newPage();
    await bad.goto(`${url}/index.html?bogus-option=1`, { timeout: TIMEOUT_MS });
    await bad.waitForFunction(() => /^hexpile play: /.test(document.getElementById('status').textContent),
      null, { timeout: TIMEOUT_MS }).catch(() => {});
    const said = (await bad.locator('#status').textContent()).trim();
    if (said !== "hexpile play: unknown option '--bogus-option'" || !(await bad.locator('#status').isVisible()))
      fail(`a bad query parameter shows "${said}" instead of the command line's complaint`);
    console.log(`web smoke: ?bogus-option=1 shows "${said}"`);
    await bad.close();
    console.log('web-smoke: 1 passed, 0 failed');
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
}

main().catch((e) => {
  if (!process.exitCode) console.error(`web smoke: FAILED: ${e.message}`);
  console.error('web-smoke: 0 passed, 1 failed');
  process.exitCode = 1;
});
