// The serving of a build: `node --test web/serve.test.mjs` (make test-web runs it). A small
// build made here goes through bundle.mjs and serve.mjs on loopback.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { bundle } from './bundle.mjs';
import { acceptedEncodings, startServer } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

function get(url, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = http.request(url, { method, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

async function withBuild(fn) {
  const dist = fs.mkdtempSync(path.join(os.tmpdir(), 'hexpile-serve-'));
  fs.copyFileSync(path.join(here, 'index.html'), path.join(dist, 'index.html'));
  fs.writeFileSync(path.join(dist, 'index.js'), 'var x = "' + 'hexpile '.repeat(4000) + '";\n');
  fs.writeFileSync(path.join(dist, 'index.wasm'), Buffer.concat([Buffer.from([0, 0x61, 0x73, 0x6d]), Buffer.alloc(50000, 7)]));
  const names = bundle(dist);
  const { server, url } = await startServer(dist, 0);
  try {
    await fn({ dist, names, url });
  } finally {
    server.close();
    fs.rmSync(dist, { recursive: true, force: true });
  }
}

test('the page points at content-named copies that are kept a year; the page itself is revalidated', async () => {
  await withBuild(async ({ dist, names, url }) => {
    assert.match(names['index.wasm'], /^index\.[0-9a-f]{12}\.wasm$/);
    assert.match(names['index.js'], /^index\.[0-9a-f]{12}\.js$/);
    const html = fs.readFileSync(path.join(dist, 'index.html'), 'utf8');
    assert.ok(html.includes(`<script async src="${names['index.js']}">`));
    assert.ok(html.includes(`"index.wasm":"${names['index.wasm']}"`));
    assert.ok(fs.existsSync(path.join(dist, 'index.wasm')), 'the plain names stay');

    const page = await get(url + '/');
    assert.equal(page.status, 200);
    assert.equal(page.headers['cache-control'], 'no-cache');
    const wasm = await get(`${url}/${names['index.wasm']}`);
    assert.equal(wasm.headers['cache-control'], 'public, max-age=31536000, immutable');
    assert.equal(wasm.headers['content-type'], 'application/wasm');
    const plain = await get(`${url}/index.wasm`);
    assert.equal(plain.headers['cache-control'], 'no-cache', 'an unhashed name may change: revalidated');
  });
});

test('the smallest copy the browser accepts is sent, with the type of the file', async () => {
  await withBuild(async ({ names, url }) => {
    const file = `${url}/${names['index.js']}`;
    const cases = [
      { accept: 'gzip, deflate, br', encoding: 'br', decode: zlib.brotliDecompressSync },
      { accept: 'gzip', encoding: 'gzip', decode: zlib.gunzipSync },
      { accept: 'br;q=0, gzip;q=0.5', encoding: 'gzip', decode: zlib.gunzipSync },
      { accept: '', encoding: undefined, decode: (b) => b },
      { accept: 'identity', encoding: undefined, decode: (b) => b },
    ];
    const original = (await get(file)).body;
    for (const c of cases) {
      const r = await get(file, { 'Accept-Encoding': c.accept });
      assert.equal(r.status, 200, c.accept);
      assert.equal(r.headers['content-encoding'], c.encoding, c.accept);
      assert.equal(r.headers['content-type'], 'text/javascript; charset=utf-8', c.accept);
      assert.equal(r.headers.vary, 'Accept-Encoding', c.accept);
      assert.equal(Number(r.headers['content-length']), r.body.length, c.accept);
      assert.ok(c.decode(r.body).equals(original), c.accept);
      if (c.encoding) assert.ok(r.body.length < original.length / 5, c.accept);
    }
    // HEAD: the same headers, no body.
    const head = await get(file, { 'Accept-Encoding': 'br' }, 'HEAD');
    assert.equal(head.headers['content-encoding'], 'br');
    assert.equal(head.body.length, 0);
  });
});

test('a reload with the validators costs no body; a changed file or another encoding does', async () => {
  await withBuild(async ({ dist, url }) => {
    const first = await get(url + '/index.html', { 'Accept-Encoding': 'br' });
    assert.ok(first.headers.etag && first.headers['last-modified']);
    const again = await get(url + '/index.html', { 'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    assert.equal(again.headers.etag, first.headers.etag);
    const byDate = await get(url + '/index.html', { 'If-Modified-Since': first.headers['last-modified'] });
    assert.equal(byDate.status, 304);
    // The gzip copy has its own tag: a cached brotli body must not stand for it.
    const gz = await get(url + '/index.html', { 'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.etag });
    assert.equal(gz.status, 200);
    assert.notEqual(gz.headers.etag, first.headers.etag);

    // A new build of the page: the old tag no longer matches, and a compressed copy older than
    // the file is never sent for it.
    await new Promise((r) => setTimeout(r, 20));
    fs.appendFileSync(path.join(dist, 'index.html'), '<!-- new -->\n');
    const changed = await get(url + '/index.html', { 'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag });
    assert.equal(changed.status, 200);
    assert.equal(changed.headers['content-encoding'], undefined);
    assert.ok(changed.body.toString().includes('<!-- new -->'));
  });
});

test('requests outside the folder and missing files are refused as before', async () => {
  await withBuild(async ({ url }) => {
    assert.equal((await get(url + '/..%2f..%2f..%2fetc%2fpasswd', { 'Accept-Encoding': 'br' })).status, 403);
    assert.equal((await get(url + '/nothing.js', { 'Accept-Encoding': 'br' })).status, 404);
    assert.equal((await get(url + '/favicon.ico')).status, 200);
  });
});

test('Accept-Encoding is read with its weights', () => {
  assert.deepEqual([...acceptedEncodings('gzip, br;q=0.8')].sort(), ['br', 'gzip']);
  assert.deepEqual([...acceptedEncodings('br;q=0, gzip')], ['gzip']);
  assert.deepEqual([...acceptedEncodings(undefined)], []);
  assert.deepEqual([...acceptedEncodings(' GZIP ;q=1.0')], ['gzip']);
});
