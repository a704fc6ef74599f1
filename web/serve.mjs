// A small static file server for the browser build, on node's own modules only (no npm install):
// correct types for .wasm (browsers compile it while it downloads only when it is served as
// application/wasm) and an icon for the browser's /favicon.ico request.
// `node serve.mjs [DIR] [PORT] [HOST]` serves DIR (default dist) on http://HOST:PORT; HOST is
// 127.0.0.1 (loopback) unless given, e.g. 0.0.0.0 so a phone on the same network can play.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
  '.ico': 'image/x-icon',
  '.svg': 'image/svg+xml',
};

// A hexagon in the game's blue, answered for /favicon.ico when the folder holds no icon.
const FAVICON = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">' +
  '<polygon points="16,1 29,8.5 29,23.5 16,31 3,23.5 3,8.5" fill="#3a7bd5" stroke="#1d3f73" stroke-width="2"/></svg>';

export function startServer(root, port = 0, host = '127.0.0.1') {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end('bad request');
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(base, '.' + rel);
    // Nothing outside the served folder, whatever the request says.
    if (file !== base && !file.startsWith(base + path.sep)) {
      res.writeHead(403).end('forbidden');
      return;
    }
    fs.stat(file, (err, st) => {
      if ((err || !st.isFile()) && rel === '/favicon.ico') {
        res.writeHead(200, { 'Content-Type': 'image/svg+xml', 'Content-Length': Buffer.byteLength(FAVICON),
          'Cache-Control': 'max-age=86400' });
        return res.end(req.method === 'HEAD' ? undefined : FAVICON);
      }
      if (err || !st.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': st.size,
        'Cache-Control': 'no-cache',
      });
      if (req.method === 'HEAD') return res.end();
      fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const a = server.address();
      const shown = host.includes(':') ? `[${host}]` : host;
      resolve({ server, url: `http://${shown}:${a.port}`, port: a.port });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const here = path.dirname(fileURLToPath(import.meta.url));
  const root = process.argv[2] || path.join(here, 'dist');
  const port = Number(process.argv[3] || process.env.PORT || 8000);
  const host = process.argv[4] || process.env.HOST || '127.0.0.1';
  if (!fs.existsSync(path.join(root, 'index.html'))) {
    console.error(`serve: ${root}/index.html is missing; build it first with: make web`);
    process.exit(2);
  }
  let started;
  try {
    started = await startServer(root, port, host);
  } catch (e) {
    console.error(`serve: cannot listen on ${host}:${port}: ${e.message}`);
    process.exit(2);
  }
  console.log(`Hexpile is served at ${started.url}/ (Ctrl+C stops)`);
  if (host === '0.0.0.0' || host === '::') {
    // Every address of this machine, for a phone on the same network.
    for (const list of Object.values(os.networkInterfaces()))
      for (const a of list || [])
        if (!a.internal && a.family === 'IPv4') console.log(`  on the network: http://${a.address}:${started.port}/`);
  }
}
