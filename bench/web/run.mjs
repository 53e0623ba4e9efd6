// The web build's figures in headless Chromium at 390 x 844, device pixel ratio 3.
// Usage: node bench/web/run.mjs [--quick] [--rounds N] [--loads N] [--compare SITE]   (see README.md)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, phonePage } from '../../tests/web/lib/browser.mjs';
import { SITE, sleep } from '../../tests/web/lib/game.mjs';
import { instrument } from '../../tests/web/lib/instrument.mjs';
import { serve } from '../../tests/web/lib/server.mjs';
import { startAttractRun } from './attract.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const argv = process.argv.slice(2);
const option = (name, fallback) => {
  const i = argv.indexOf(name);
  return i >= 0 && i + 1 < argv.length ? argv[i + 1] : fallback;
};
const quick = argv.includes('--quick');
const seconds = quick ? 20 : 120;
const rounds = Number(option('--rounds', 1));
const loads = Number(option('--loads', 1));
// A second site is measured in turns with the first, so both meet the same machine.
const sites = [SITE, option('--compare', null)].filter(Boolean).map((s) => path.resolve(s));
const PHONE3 = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

const round = (v, digits = 2) => Math.round(v * 10 ** digits) / 10 ** digits;

// A static host sends files compressed ahead of time: compress each once before the measured visit.
async function warm(server, site) {
  for (const name of fs.readdirSync(site, { recursive: true })) {
    if (!fs.statSync(path.join(site, name)).isFile()) continue;
    await fetch(server.url + name, { headers: { 'accept-encoding': 'br, gzip' } }).then((r) => r.arrayBuffer());
  }
  server.stats.requests.length = 0;
  server.stats.bytes = 0;
}

async function firstVisit(browser, site) {
  const server = await serve({ '/': site });
  await warm(server, site);
  const context = await browser.createBrowserContext();
  try {
    const page = await phonePage(browser, { context });
    await page.evaluateOnNewDocument(instrument);
    await page.goto(server.url);
    await page.waitForFunction(() => window.__bench.firstDraw !== null, { timeout: 60_000 });
    const t = await page.evaluate(() => {
      const nav = performance.getEntriesByType('navigation')[0];
      return { firstDraw: window.__bench.firstDraw - nav.startTime, domLoaded: nav.domContentLoadedEventEnd };
    });
    const pageBytes = server.stats.bytes;
    await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration())?.active, {
      timeout: 60_000,
    });
    const files = {};
    for (const r of server.stats.requests) files[r.path] = (files[r.path] || 0) + r.bytes;
    return {
      loadToFirstFrameMs: round(t.firstDraw, 0),
      pageBytes,
      withOfflineCopyBytes: server.stats.bytes,
      files,
    };
  } finally {
    await context.close();
    await server.close();
  }
}

// Windowed with no script (a script runs its frames flat out, not on the page's
// frames): the attract mode takes the menu into an endless run that the
// autopilot flies; the run is measured from 20 s after the start.
async function endlessRun(browser, site) {
  const server = await serve({ '/': site, '/bench/': here });
  const context = await browser.createBrowserContext();
  try {
    const page = await phonePage(browser, { context });
    await startAttractRun(page, server.url, instrument);
    const renderer = await page.evaluate(() => {
      const gl = document.createElement('canvas').getContext('webgl');
      const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
      return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl ? gl.getParameter(gl.RENDERER) : null;
    });
    await sleep(20_000);
    const from = await page.evaluate(() => performance.now());
    await sleep(seconds * 1000);
    const marks = await page.evaluate(() => ({
      frames: window.__bench.frames,
      wasm: window.Module && window.Module.HEAP8 ? window.Module.HEAP8.buffer.byteLength : null,
      jsHeap: performance.memory ? performance.memory.usedJSHeapSize : null,
      canvas: [document.getElementById('canvas').width, document.getElementById('canvas').height],
      ended: window.Module && window.Module.exited === true,
    }));
    const run = marks.frames.filter(([t]) => t >= from);
    const gaps = run.slice(1).map(([t], i) => t - run[i][0]);
    const work = run.map(([, d]) => d);
    return {
      seconds,
      pageFrames: run.length,
      frameIntervalMs: { median: round(percentile(gaps, 50)), p99: round(percentile(gaps, 99)) },
      frameWorkMs: { median: round(percentile(work, 50)), p99: round(percentile(work, 99)) },
      wasmMemoryPeakMB: marks.wasm && round(marks.wasm / 2 ** 20, 1),
      jsHeapMB: marks.jsHeap && round(marks.jsHeap / 2 ** 20, 1),
      canvas: marks.canvas,
      gameEnded: marks.ended,
      renderer,
    };
  } finally {
    await context.close();
    await server.close();
  }
}

const load1 = () => Math.round(os.loadavg()[0] * 10) / 10;

// Median and range of each figure over the rounds: { median, min, max }.
function summary(values) {
  const v = values.filter((x) => typeof x === 'number').sort((a, b) => a - b);
  if (!v.length) return null;
  return { median: round(v[Math.floor((v.length - 1) / 2)] / 2 + v[Math.ceil((v.length - 1) / 2)] / 2), min: v[0], max: v[v.length - 1] };
}

const results = sites.map(() => ({ loads: [], runs: [], visit: null }));
const machine = { processors: os.cpus().length, loadAverage: [] };
for (let r = 0; r < rounds; r++) {
  for (const [i, site] of sites.entries()) {
    machine.loadAverage.push(load1());
    // A fresh browser each time: its graphics process starts cold, as on a first visit.
    for (let l = 0; l < loads; l++) {
      const browser = await launch({ viewport: PHONE3 });
      try {
        const visit = await firstVisit(browser, site);
        results[i].loads.push(visit.loadToFirstFrameMs);
        results[i].visit = visit;
      } finally {
        await browser.close();
      }
    }
    const browser = await launch({ viewport: PHONE3 });
    try {
      results[i].runs.push(await endlessRun(browser, site));
    } finally {
      await browser.close();
    }
  }
}
machine.loadAverage.push(load1());

const report = sites.map((site, i) => {
  const { loads: l, runs, visit } = results[i];
  const pick = (f) => summary(runs.map(f));
  return {
    site,
    loadToFirstFrameMs: { ...summary(l), each: l },
    pageBytes: visit.pageBytes,
    withOfflineCopyBytes: visit.withOfflineCopyBytes,
    files: visit.files,
    run: {
      seconds,
      rounds: runs.length,
      pageFrames: pick((x) => x.pageFrames),
      frameIntervalMs: { median: pick((x) => x.frameIntervalMs.median), p99: pick((x) => x.frameIntervalMs.p99) },
      frameWorkMs: { median: pick((x) => x.frameWorkMs.median), p99: pick((x) => x.frameWorkMs.p99) },
      wasmMemoryPeakMB: pick((x) => x.wasmMemoryPeakMB),
      jsHeapMB: pick((x) => x.jsHeapMB),
      canvas: runs[0].canvas,
      gameEnded: runs.some((x) => x.gameEnded),
      renderer: runs[0].renderer,
    },
  };
});
console.log(JSON.stringify({ viewport: '390x844@3', machine, sites: report }, null, 2));
