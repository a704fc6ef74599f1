// Main-thread busy time per second of the browser build on a still screen, in headless Chromium at
// a phone viewport (390x844, touch): the page is opened on a scene, left to settle, and the
// renderer's task time (CDP Performance.getMetrics "TaskDuration") is read over a window.
//   node bench/browser_busy.mjs DIST [query] [settle-s] [window-s]
//   node bench/browser_busy.mjs web/dist "scene=GamePlay&level=5&seed=1" 8 10
import { chromium } from '../web/node_modules/playwright-core/index.mjs';
import { findChromium } from '../web/browser.mjs';
import { startServer } from '../web/serve.mjs';
import fs from 'node:fs';
import path from 'node:path';

const [dist = 'web/dist', query = 'scene=GamePlay&level=5&seed=1', settle = '8', span = '10'] = process.argv.slice(2);
const { server, url } = await startServer(dist, 0);
const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--autoplay-policy=no-user-gesture-required'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const profile = fs.mkdtempSync(path.join(process.env.TMPDIR || '/tmp', 'hexpile-busy-'));
const browser = await chromium.launchPersistentContext(profile, {
  executablePath: findChromium(), args, headless: true, viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3, hasTouch: true, isMobile: true,
});
try {
  const page = browser.pages()[0] || await browser.newPage();
  await page.goto(`${url}/index.html?${query}`);
  await page.waitForTimeout(Number(settle) * 1000);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const read = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    const m = Object.fromEntries(metrics.map((x) => [x.name, x.value]));
    return { task: m.TaskDuration, script: m.ScriptDuration, at: m.Timestamp };
  };
  const a = await read();
  await page.waitForTimeout(Number(span) * 1000);
  const b = await read();
  const secs = b.at - a.at;
  console.log(`${query}: main thread busy ${((b.task - a.task) / secs * 1000).toFixed(1)} ms per second ` +
    `(script ${((b.script - a.script) / secs * 1000).toFixed(1)} ms) over ${secs.toFixed(1)} s, 390x844`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
