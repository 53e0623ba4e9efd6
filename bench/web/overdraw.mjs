// What the game asks the GPU for per frame in the endless run: draw calls, the
// pixels they cover (with and without blending) against the canvas's area,
// and texture uploads. Reads the vertex positions SDL's renderer hands WebGL.
// Usage: node bench/web/overdraw.mjs [seconds]
import path from 'node:path';
import { launch, phonePage } from '../../tests/web/lib/browser.mjs';
import { SITE, sleep } from '../../tests/web/lib/game.mjs';
import { serve } from '../../tests/web/lib/server.mjs';
import { startAttractRun } from './attract.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const seconds = Number(process.argv[2] || 5);
const PHONE3 = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

function watchGl() {
  const frames = (window.__gl = { frames: [], cur: null, big: [] });
  const fresh = () => ({ draws: 0, px: 0, blendedPx: 0, uploads: 0, uploadBytes: 0, clears: 0 });
  frames.cur = fresh();
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) =>
    raf((t) => {
      cb(t);
      frames.frames.push(frames.cur);
      frames.cur = fresh();
    });
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...args) {
    const gl = getContext.apply(this, args);
    if (!gl || gl.__od || !/webgl/.test(args[0])) return gl;
    gl.__od = true;
    const shadow = new Map();
    let arrayBuffer = null, blend = false, pos = null, tex = null;
    const wrap = (name, fn) => {
      const orig = gl[name].bind(gl);
      gl[name] = (...a) => {
        fn(...a);
        return orig(...a);
      };
    };
    wrap('bindBuffer', (target, b) => { if (target === gl.ARRAY_BUFFER) arrayBuffer = b; });
    wrap('bufferData', (target, data) => {
      if (target !== gl.ARRAY_BUFFER || typeof data === 'number' || !data) return;
      shadow.set(arrayBuffer, new Uint8Array(data.buffer.slice(data.byteOffset, data.byteOffset + data.byteLength)));
    });
    wrap('bufferSubData', (target, off, data) => {
      if (target !== gl.ARRAY_BUFFER) return;
      const s = shadow.get(arrayBuffer);
      if (s) s.set(new Uint8Array(data.buffer, data.byteOffset, data.byteLength), off);
    });
    wrap('enable', (cap) => { if (cap === gl.BLEND) blend = true; });
    wrap('disable', (cap) => { if (cap === gl.BLEND) blend = false; });
    wrap('bindTexture', (t, x) => { tex = x; });
    wrap('vertexAttribPointer', (index, size, type, norm, stride, offset) => {
      if (index === 0) pos = { size, stride: stride || size * 4, offset, buffer: arrayBuffer };
    });
    wrap('clear', () => frames.cur.clears++);
    for (const up of ['texImage2D', 'texSubImage2D'])
      wrap(up, (...a) => {
        frames.cur.uploads++;
        const w = a.length >= 8 ? a[up === 'texImage2D' ? 3 : 4] : 0, h = a.length >= 8 ? a[up === 'texImage2D' ? 4 : 5] : 0;
        frames.cur.uploadBytes += w * h * 4;
      });
    wrap('drawArrays', (mode, first, count) => {
      const f = frames.cur;
      f.draws++;
      const s = pos && shadow.get(pos.buffer);
      if (!s) return;
      const view = new DataView(s.buffer);
      const at = (i) => [view.getFloat32(pos.offset + i * pos.stride, true), view.getFloat32(pos.offset + i * pos.stride + 4, true)];
      let area = 0;
      const tri = (a, b, c) => Math.abs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2;
      if (mode === gl.TRIANGLES) for (let i = first; i + 2 < first + count; i += 3) area += tri(at(i), at(i + 1), at(i + 2));
      else if (mode === gl.TRIANGLE_STRIP) for (let i = first; i + 2 < first + count; i++) area += tri(at(i), at(i + 1), at(i + 2));
      else if (mode === gl.TRIANGLE_FAN) for (let i = first + 1; i + 1 < first + count; i++) area += tri(at(first), at(i), at(i + 1));
      f.px += area;
      if (blend) f.blendedPx += area;
      if (area > 1e6) frames.big.push([frames.frames.length, Math.round(area), blend, count]);
    });
    return gl;
  };
}

const browser = await launch({ viewport: PHONE3 });
const server = await serve({ '/': SITE, '/bench/': here });
try {
  const page = await phonePage(browser);
  await startAttractRun(page, server.url, watchGl);
  await sleep(Number(process.env.WARMUP_MS || 20_000));
  const start = await page.evaluate(() => window.__gl.frames.length);
  await sleep(seconds * 1000);
  const r = await page.evaluate((start) => {
    const c = document.getElementById('canvas');
    const fr = window.__gl.frames.slice(start);
    const mean = (k) => fr.reduce((s, f) => s + f[k], 0) / fr.length;
    return {
      canvas: [c.width, c.height],
      frames: fr.length,
      drawsPerFrame: mean('draws'),
      screensCovered: mean('px') / (c.width * c.height),
      screensBlended: mean('blendedPx') / (c.width * c.height),
      uploadsPerFrame: mean('uploads'),
      uploadMBPerFrame: mean('uploadBytes') / 2 ** 20,
      bigDraws: window.__gl.big.filter(([i]) => i === start + 5),
    };
  }, start);
  console.log(JSON.stringify(r, null, 1));
} finally {
  await server.close();
  await browser.close();
}
