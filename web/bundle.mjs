// Readies a browser build in DIST for serving (run by `make web` after the copy):
//  - index.js and index.wasm get copies named after their content (index.<hash>.js,
//    index.<hash>.wasm) and index.html is pointed at them, so a server may let browsers keep
//    them for a year: a new build has new names. The plain names stay for tools and tests.
//  - every text or wasm file gets a gzip (.gz) and a brotli (.br) copy made once here at the
//    highest levels, so the server compresses nothing per request.
// `node bundle.mjs DIST`
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

export const COMPRESSIBLE = /\.(html|js|mjs|wasm|json|css|svg|webmanifest|txt|data)$/;
// A name carrying its content's hash: index.0123456789.js
export const HASHED = /\.[0-9a-f]{10,}\.[A-Za-z0-9]+$/;

export function contentHash(bytes) {
  return crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 12);
}

function precompress(file) {
  const bytes = fs.readFileSync(file);
  fs.writeFileSync(file + '.gz', zlib.gzipSync(bytes, { level: 9 }));
  const mode = file.endsWith('.wasm') ? zlib.constants.BROTLI_MODE_GENERIC : zlib.constants.BROTLI_MODE_TEXT;
  fs.writeFileSync(file + '.br', zlib.brotliCompressSync(bytes, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
      [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
      [zlib.constants.BROTLI_PARAM_MODE]: mode,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  }));
}

export function bundle(dist) {
  // Old hashed copies and compressed files from an earlier build.
  for (const name of fs.readdirSync(dist))
    if (HASHED.test(name.replace(/\.(gz|br)$/, '')) || /\.(gz|br)$/.test(name)) fs.rmSync(path.join(dist, name));

  const names = {};
  for (const plain of ['index.wasm', 'index.js']) {
    const bytes = fs.readFileSync(path.join(dist, plain));
    const ext = path.extname(plain);
    const hashed = `${path.basename(plain, ext)}.${contentHash(bytes)}${ext}`;
    fs.copyFileSync(path.join(dist, plain), path.join(dist, hashed));
    names[plain] = hashed;
  }
  const htmlFile = path.join(dist, 'index.html');
  let html = fs.readFileSync(htmlFile, 'utf8');
  const script = '<script async src="index.js"></script>';
  const table = 'var hexpileFiles = {};';
  if (!html.includes(script) || !html.includes(table))
    throw new Error(`${htmlFile} has no '${script}' or no '${table}' to point at the hashed files`);
  html = html.replace(script, `<script async src="${names['index.js']}"></script>`)
    .replace(table, `var hexpileFiles = ${JSON.stringify({ 'index.wasm': names['index.wasm'] })};`);
  fs.writeFileSync(htmlFile, html);

  for (const name of fs.readdirSync(dist))
    if (COMPRESSIBLE.test(name) && fs.statSync(path.join(dist, name)).isFile()) precompress(path.join(dist, name));
  return names;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const dist = process.argv[2];
  if (!dist || !fs.existsSync(path.join(dist, 'index.html'))) {
    console.error('bundle: usage: node bundle.mjs DIST (a folder holding index.html, index.js, index.wasm)');
    process.exit(2);
  }
  const names = bundle(dist);
  for (const [plain, hashed] of Object.entries(names)) {
    const size = (f) => fs.statSync(path.join(dist, f)).size;
    console.log(`web: ${hashed} ${size(hashed)} bytes, gzip ${size(hashed + '.gz')}, brotli ${size(hashed + '.br')}`);
  }
}
