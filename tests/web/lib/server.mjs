// A small static file server on 127.0.0.1 for the browser tests and the bench.
// It compresses what a real host would (gzip, or brotli when asked), sends the
// wasm type that streaming compilation needs, and counts the bytes it sends, so
// the bench can say what a first visit downloads.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.script': 'text/plain; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
};
// Already-compressed formats gain nothing from another pass.
const STORED = new Set(['.png']);

function pickEncoding(accept) {
  if (/\bbr\b/.test(accept)) return 'br';
  if (/\bgzip\b/.test(accept)) return 'gzip';
  return null;
}

function compress(body, encoding) {
  if (encoding === 'br')
    return zlib.brotliCompressSync(body, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 9 } });
  return zlib.gzipSync(body, { level: 9 });
}

// roots: URL prefix -> folder, longest prefix first wins; '/' is the site.
// port 0 takes a free one; a test that restarts the server names the one it had.
export async function serve(roots, port = 0) {
  const mounts = Object.entries(roots)
    .map(([prefix, dir]) => [prefix.endsWith('/') ? prefix : prefix + '/', path.resolve(dir)])
    .sort((a, b) => b[0].length - a[0].length);
  const compressed = new Map();  // path + encoding -> { mtime, body }
  const stats = { requests: [], bytes: 0 };

  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let name = decodeURIComponent(url.pathname);
    if (name.endsWith('/')) name += 'index.html';
    const mount = mounts.find(([prefix]) => name.startsWith(prefix));
    const file = mount && path.resolve(mount[1], '.' + name.slice(mount[0].length - 1));
    // Nothing outside the mounted folders, whatever the URL spells.
    if (!file || (file !== mount[1] && !file.startsWith(mount[1] + path.sep))) {
      res.writeHead(404).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      const ext = path.extname(file);
      // As static hosts do: a validator, so a revalidation of an unchanged file costs a few bytes.
      const etag = `"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}"`;
      if (req.headers['if-none-match'] === etag) {
        res.writeHead(304, { ETag: etag, 'Cache-Control': 'no-cache' }).end();
        stats.requests.push({ path: name, bytes: 0, encoding: null, status: 304 });
        return;
      }
      const headers = {
        ETag: etag,
        'Content-Type': TYPES[ext] || 'application/octet-stream',
        // Every visit asks again, so a new build is seen; the service worker keeps the offline copy.
        'Cache-Control': 'no-cache',
      };
      let body = fs.readFileSync(file);
      const encoding = STORED.has(ext) ? null : pickEncoding(req.headers['accept-encoding'] || '');
      if (encoding) {
        const key = file + ':' + encoding;
        let hit = compressed.get(key);
        if (!hit || hit.mtime !== st.mtimeMs) {
          hit = { mtime: st.mtimeMs, body: compress(body, encoding) };
          compressed.set(key, hit);
        }
        body = hit.body;
        headers['Content-Encoding'] = encoding;
        headers.Vary = 'Accept-Encoding';
      }
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
      stats.requests.push({ path: name, bytes: body.length, encoding, status: 200 });
      stats.bytes += body.length;
    });
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  const bound = server.address().port;
  return {
    url: `http://127.0.0.1:${bound}/`,
    stats,
    // Drops open connections too: a test of the offline start must meet no server at all.
    close: () =>
      new Promise((resolve) => {
        server.close(() => resolve());
        server.closeAllConnections();
      }),
  };
}
