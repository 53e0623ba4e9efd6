// Debian's Chromium, headless, driven like a phone: a 390 x 844 portrait
// viewport with touch. Each launch gets a fresh profile, so no test sees
// another's progress, service worker or cache.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

export function chromiumPath() {
  if (process.env.SKYBOLT_CHROMIUM) return process.env.SKYBOLT_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not on PATH: try the next name
    }
  }
  return '/usr/bin/chromium';
}

export async function launch({ viewport = PHONE } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skybolt-chromium-'));
  const args = [
    `--user-data-dir=${profile}`,
    // No GPU here: WebGL runs on SwiftShader, which Chromium only allows when asked.
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-quic',
    '--no-first-run',
    '--no-default-browser-check',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-features=Translate,MediaRouter,OptimizationHints',
    // A hidden page must still be stepped when a test asks it to, and sound may start unasked.
    '--autoplay-policy=no-user-gesture-required',
    '--disable-renderer-backgrounding',
    '--disable-background-timer-throttling',
    '--disable-backgrounding-occluded-windows',
  ];
  // Chromium's sandbox cannot start as root; as any other user it stays on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args,
    defaultViewport: viewport,
    protocolTimeout: 180_000,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page whose console lines are kept: the game's standard output arrives as
// console.log lines (the driver's JSON), its errors as console.error.
export async function phonePage(browser, { context } = {}) {
  const page = await (context || browser).newPage();
  const seen = { lines: [], errors: [], waiters: [] };
  page.on('console', (msg) => {
    const text = msg.text();
    (msg.type() === 'error' ? seen.errors : seen.lines).push(text);
    for (const w of [...seen.waiters]) w(text);
  });
  page.on('pageerror', (err) => seen.errors.push(err.stack ? String(err.stack).split('\n').slice(0, 8).join('\n') : String(err)));
  page.skybolt = seen;
  return page;
}

// The driver's JSON lines so far, parsed; other console lines are left out.
export function jsonLines(page) {
  const out = [];
  for (const text of page.skybolt.lines) {
    if (!text.startsWith('{')) continue;
    try {
      out.push(JSON.parse(text));
    } catch {
      // a log line that happens to start with a brace
    }
  }
  return out;
}

// Resolves with the first JSON line (already seen or still to come) that `test` accepts.
export function waitForLine(page, test, timeoutMs = 60_000, what = 'a console line') {
  const parsed = (text) => {
    if (!text.startsWith('{')) return null;
    try {
      return JSON.parse(text);
    } catch {
      return null;
    }
  };
  for (const text of page.skybolt.lines) {
    const v = parsed(text);
    if (v && test(v)) return Promise.resolve(v);
  }
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      page.skybolt.waiters = page.skybolt.waiters.filter((w) => w !== waiter);
      const tail = page.skybolt.lines.slice(-15).join('\n');
      const errs = page.skybolt.errors.slice(-15).join('\n');
      reject(new Error(`timed out waiting for ${what}\n--- console\n${tail}\n--- errors\n${errs}`));
    }, timeoutMs);
    const waiter = (text) => {
      const v = parsed(text);
      if (v && test(v)) {
        clearTimeout(timer);
        page.skybolt.waiters = page.skybolt.waiters.filter((w) => w !== waiter);
        resolve(v);
      }
    };
    page.skybolt.waiters.push(waiter);
  });
}
