// Where a frame's time goes in the endless run: sets up the bench's player,
// lets the autopilot fly for a while, then records a Chrome trace of a few
// seconds and prints the busiest work per thread and the longest frames.
// Usage: node bench/web/trace-run.mjs [seconds] [trace.json]
import fs from 'node:fs';
import path from 'node:path';
import { launch, phonePage } from '../../tests/web/lib/browser.mjs';
import { SITE, sleep } from '../../tests/web/lib/game.mjs';
import { instrument } from '../../tests/web/lib/instrument.mjs';
import { serve } from '../../tests/web/lib/server.mjs';
import { startAttractRun } from './attract.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const seconds = Number(process.argv[2] || 8);
const out = process.argv[3] || '/tmp/skybolt-run-trace.json';
const PHONE3 = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Per thread: the share of the time it was busy (outermost events), and the
// events it spent most time in, in ms per second.
function busiest(trace) {
  const events = trace.traceEvents || trace;
  const names = new Map();
  for (const e of events)
    if (e.ph === 'M' && e.name === 'thread_name') names.set(`${e.pid}:${e.tid}`, e.args.name);
  const spans = events.filter((e) => e.ph === 'X' && e.dur > 0);
  const first = Math.min(...spans.map((e) => e.ts));
  const last = Math.max(...spans.map((e) => e.ts + e.dur));
  const seconds = (last - first) / 1e6;
  const threads = new Map();
  for (const e of spans) {
    const key = `${e.pid}:${e.tid}`;
    if (!threads.has(key)) threads.set(key, []);
    threads.get(key).push(e);
  }
  const report = {};
  for (const [key, list] of threads) {
    list.sort((a, b) => a.ts - b.ts || b.dur - a.dur);
    let busy = 0;
    let end = -1;
    const byName = new Map();
    for (const e of list) {
      if (e.ts >= end) {
        busy += e.dur;
        end = e.ts + e.dur;
      }
      byName.set(e.name, (byName.get(e.name) || 0) + e.dur);
    }
    const share = busy / 1e6 / seconds;
    if (share < 0.02) continue;
    const top = [...byName].sort((a, b) => b[1] - a[1]).slice(0, 6);
    report[names.get(key) || key] = {
      busyPercent: Math.round(share * 100),
      msPerSecond: Object.fromEntries(top.map(([n, d]) => [n, Math.round(d / 1e3 / seconds)])),
    };
  }
  return report;
}

const browser = await launch({ viewport: PHONE3 });
const server = await serve({ '/': SITE, '/bench/': here });
try {
  const page = await phonePage(browser);
  await startAttractRun(page, server.url, instrument);
  await sleep(Number(process.env.WARMUP_MS || 20_000));
  const cdp = await page.createCDPSession();
  const profile = process.env.CPUPROFILE;
  if (profile) {
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 500 });
    await cdp.send('Profiler.start');
  }
  await page.tracing.start({
    path: out,
    categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'disabled-by-default-devtools.timeline.frame', 'gpu', 'viz', 'cc', 'toplevel', 'v8', 'benchmark'],
  });
  const from = await page.evaluate(() => performance.now());
  await sleep(seconds * 1000);
  await page.tracing.stop();
  if (profile) fs.writeFileSync(profile, JSON.stringify((await cdp.send('Profiler.stop')).profile));
  const frames = await page.evaluate((from) => window.__bench.frames.filter(([t]) => t >= from), from);
  const gaps = frames.slice(1).map(([t], i) => Math.round(t - frames[i][0]));
  const work = frames.map(([, d]) => Math.round(d * 10) / 10);
  console.log(JSON.stringify({ frames: frames.length, gaps: gaps.join(' '), longWork: work.filter((w) => w > 8).join(' ') }));
  console.log(JSON.stringify(busiest(JSON.parse(fs.readFileSync(out, 'utf8'))), null, 1));
} finally {
  await server.close();
  await browser.close();
}
