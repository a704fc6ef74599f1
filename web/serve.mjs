// A small static file server for the browser build, on node's own modules only (no npm install):
// correct types for .wasm (browsers compile it while it downloads only when it is served as
// application/wasm) and an icon for the browser's /favicon.ico request.
// Downloads: a file's brotli or gzip copy made by bundle.mjs (FILE.br, FILE.gz) is sent when
// the browser accepts it; every answer carries an ETag and Last-Modified, and a request that
// names them gets 304 and no body. Names carrying their content's hash (index.<hash>.wasm) may
// be kept for a year without asking again; everything else is revalidated on each load.
// `node serve.mjs [DIR] [PORT] [HOST]` serves DIR (default dist) on http://HOST:PORT; HOST is
// 127.0.0.1 (loopback) unless given, e.g. 0.0.0.0 so a phone on the same network can play.
import crypto from 'node:crypto';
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
  '.webmanifest': 'application/manifest+json',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
  '.ico': 'image/x-icon',
  '.svg': 'image/svg+xml',
};

// A hexagon in the game's blue, answered for /favicon.ico when the folder holds no icon.
const FAVICON = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">' +
  '<polygon points="16,1 29,8.5 29,23.5 16,31 3,23.5 3,8.5" fill="#3a7bd5" stroke="#1d3f73" stroke-width="2"/></svg>';

const HASHED = /\.[0-9a-f]{10,}\.[A-Za-z0-9]+$/;
const LONG_CACHE = 'public, max-age=31536000, immutable';

// The encodings a request accepts, by its Accept-Encoding header ("br;q=0" refuses brotli).
export function acceptedEncodings(header) {
  const ok = new Set();
  for (const part of String(header || '').split(',')) {
    const [rawName, ...params] = part.toLowerCase().split(';');
    const name = rawName.trim();
    if (!name) continue;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (q && !(Number(q.slice(2)) > 0)) continue;
    ok.add(name);
  }
  return ok;
}

// Strong validators from the content: one hash per file version (by size and time), cached.
const hashes = new Map();
function etagOf(file, st, encoding) {
  const key = `${file}\0${st.size}\0${st.mtimeMs}`;
  let h = hashes.get(key);
  if (!h) {
    h = crypto.createHash('sha256').update(fs.readFileSync(file)).digest('base64url').slice(0, 22);
    hashes.set(key, h);
  }
  return `"${h}${encoding ? '-' + encoding : ''}"`;
}

function notModified(req, etag, mtime) {
  const inm = req.headers['if-none-match'];
  if (inm) return inm.split(',').some((t) => t.trim().replace(/^W\//, '') === etag || t.trim() === '*');
  const ims = Date.parse(req.headers['if-modified-since'] || '');
  return !Number.isNaN(ims) && Math.floor(mtime / 1000) <= Math.floor(ims / 1000);
}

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
      // The smallest copy the browser accepts: brotli, then gzip, then the file itself.
      const accepted = acceptedEncodings(req.headers['accept-encoding']);
      let body = file, bodySt = st, encoding = null;
      for (const [enc, ext] of [['br', '.br'], ['gzip', '.gz']]) {
        if (!accepted.has(enc)) continue;
        try {
          const cst = fs.statSync(file + ext);
          if (cst.isFile() && cst.mtimeMs >= st.mtimeMs) {
            body = file + ext;
            bodySt = cst;
            encoding = enc;
            break;
          }
        } catch {}
      }
      const etag = etagOf(body, bodySt, encoding);
      const headers = {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': HASHED.test(path.basename(file)) ? LONG_CACHE : 'no-cache',
        'ETag': etag,
        'Last-Modified': new Date(st.mtimeMs).toUTCString(),
        'Vary': 'Accept-Encoding',
      };
      if (notModified(req, etag, st.mtimeMs)) {
        res.writeHead(304, headers).end();
        return;
      }
      if (encoding) headers['Content-Encoding'] = encoding;
      headers['Content-Length'] = bodySt.size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') return res.end();
      fs.createReadStream(body).pipe(res);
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
