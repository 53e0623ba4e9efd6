// Where the first splash frame's time goes: loads the site once in a fresh
// profile and prints a timeline (files, compile, runtime, main, first draw) and
// the longest main-thread tasks from a Chrome trace.
// Usage: node bench/web/trace-load.mjs [trace.json]
import fs from 'node:fs';
import { launch, phonePage } from '../../tests/web/lib/browser.mjs';
import { SITE } from '../../tests/web/lib/game.mjs';
import { instrument } from '../../tests/web/lib/instrument.mjs';
import { serve } from '../../tests/web/lib/server.mjs';

const PHONE3 = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const out = process.argv[2];
const browser = await launch({ viewport: PHONE3 });
const server = await serve({ '/': SITE });
try {
  for (const name of fs.readdirSync(SITE, { recursive: true }))
    if (fs.statSync(`${SITE}/${name}`).isFile())
      await fetch(server.url + name, { headers: { 'accept-encoding': 'br, gzip' } }).then((r) => r.arrayBuffer());
  const page = await phonePage(browser);
  await page.evaluateOnNewDocument(instrument);
  await page.evaluateOnNewDocument(() => {
    const m = (window.__marks = { rafs: [], gl: [] });
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (...args) {
      const s = performance.now();
      const c = getContext.apply(this, args);
      m.gl.push([Math.round(s), Math.round(performance.now() - s)]);
      return c;
    };
    const raf = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (cb) =>
      raf((t) => {
        const s = performance.now();
        cb(t);
        m.rafs.push([Math.round(t), Math.round(s), Math.round(performance.now() - s), window.__bench.draws]);
      });
    let mod;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => mod,
      set(v) {
        mod = v;
        m.moduleSet = performance.now();
        const init = v.onRuntimeInitialized;
        v.onRuntimeInitialized = function () {
          m.runtimeReady = performance.now();
          return init && init.apply(this, arguments);
        };
        v.preRun = [...(v.preRun || []), () => (m.preRun = performance.now())];
      },
    });
  });
  const cdp = await page.createCDPSession();
  const profile = process.env.CPUPROFILE;
  if (profile) {
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
    await cdp.send('Profiler.start');
  }
  if (out) await page.tracing.start({ path: out, categories: ['devtools.timeline', 'v8', 'v8.wasm', 'disabled-by-default-devtools.timeline', 'disabled-by-default-v8.cpu_profiler', 'blink.user_timing', 'toplevel'] });
  await page.goto(server.url);
  await page.waitForFunction(() => window.__bench.firstDraw !== null, { timeout: 60_000 });
  await new Promise((r) => setTimeout(r, 300));
  if (out) await page.tracing.stop();
  if (profile) fs.writeFileSync(profile, JSON.stringify((await cdp.send('Profiler.stop')).profile));
  const t = await page.evaluate(() => {
    const nav = performance.getEntriesByType('navigation')[0];
    const res = performance.getEntriesByType('resource').map((r) => [r.name.split('/').pop(), Math.round(r.startTime), Math.round(r.responseEnd), r.encodedBodySize]);
    const rel = (v) => (v == null ? null : Math.round(v - nav.startTime));
    return {
      domLoaded: Math.round(nav.domContentLoadedEventEnd),
      res,
      moduleSet: rel(window.__marks.moduleSet),
      preRun: rel(window.__marks.preRun),
      runtimeReady: rel(window.__marks.runtimeReady),
      firstFrame: rel(window.__bench.frames[0] && window.__bench.frames[0][0]),
      firstFrames: window.__bench.frames.slice(0, 6).map(([a, d]) => [rel(a), Math.round(d)]),
      firstDraw: rel(window.__bench.firstDraw),
      warm: window.__warm && [rel(window.__warm.start), rel(window.__warm.done), Math.round(window.__warm.took)],
      gl: window.__marks.gl.map(([s, d]) => [rel(s), d]),
      rafs: window.__marks.rafs.slice(0, 8).map(([t, s, d, n]) => [rel(t), rel(s), d, n]),
    };
  });
  console.log(JSON.stringify(t));
} finally {
  await server.close();
  await browser.close();
}
