// The game as a phone player meets it: real touches on the page, a reload, the
// page going to the background, the back gesture, a start with no network, and
// a broken data file. A driver script (tests/web/scripts) runs alongside each to
// say where things are and what the game made of the touches; the touches
// themselves go through the browser like a finger's.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launch, phonePage, waitForLine } from './lib/browser.mjs';
import { SITE, exitStatus, fingers, gameUrl, printed, sleep, toCss } from './lib/game.mjs';
import { instrument } from './lib/instrument.mjs';
import { serve } from './lib/server.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const assets = path.join(here, '../../assets');
let server, browser;

before(async () => {
  assert.ok(fs.existsSync(path.join(SITE, 'skybolt.wasm')), `no web build in ${SITE} (scripts/web builds it)`);
  server = await serve({ '/': SITE, '/phone/': path.join(here, 'scripts') });
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function withContext(body) {
  const context = await browser.createBrowserContext();
  try {
    const page = await phonePage(browser, { context });
    await body(page, context);
  } finally {
    await context.close();
  }
}

const tail = (page) =>
  `--- console\n${page.skybolt.lines.slice(-20).join('\n')}\n--- errors\n${page.skybolt.errors.slice(-20).join('\n')}`;

test('a finger taps Yes on the consent, and a reload keeps it', async () => {
  await withContext(async (page) => {
    await page.goto(gameUrl(server.url, { script: 'phone/consent_tap.script' }));
    const yes = await toCss(page, await printed(page, 'screen Yes'));
    await page.touchscreen.tap(yes.x, yes.y);
    assert.equal(await printed(page, 'store PrivacyPolicyOneTime'), 2, tail(page));

    // Straight away, as a player who closes the tab would: no quit, no pause on the way.
    page.skybolt.lines.length = 0;
    await page.goto(gameUrl(server.url, { script: 'phone/progress_kept.script' }));
    assert.equal(await exitStatus(page), 0, tail(page));
  });
});

test('one finger drags the jet and a second finger does not disturb the drag', async () => {
  await withContext(async (page) => {
    await page.goto(gameUrl(server.url, { script: 'phone/drag_jet.script' }));
    const startLogical = await printed(page, 'screen jet_1');
    const start = await toCss(page, startLogical);
    const touch = await fingers(page);
    const at = (dx, dy) => [1, start.x + dx, start.y + dy];
    await touch.down([at(0, 0)]);
    for (let i = 1; i <= 5; i++) {
      await touch.move([at(6 * i, -8 * i)]);
      await sleep(30);
    }
    // A second finger lands far away, moves, and lifts while the first goes on.
    await touch.down([at(30, -40), [2, 60, 700]]);
    for (let i = 1; i <= 5; i++) {
      await touch.move([at(30 + 2 * i, -40 - 4 * i), [2, 60 + 20 * i, 700 - 30 * i]]);
      await sleep(30);
    }
    await touch.up([at(40, -60)]);
    await touch.move([at(50, -60)]);
    await sleep(60);
    await touch.up([]);
    await touch.detach();
    const end = await printed(page, 'screen jet_1', { nth: 2 });
    const moved = [end[0] - startLogical[0], end[1] - startLogical[1]];
    const want = [50 / start.scale, -60 / start.scale];
    assert.ok(
      Math.abs(moved[0] - want[0]) < 4 && Math.abs(moved[1] - want[1]) < 4,
      `the jet moved ${moved}, the first finger ${want}\n${tail(page)}`,
    );
    assert.equal(await exitStatus(page), 0, tail(page));
  });
});

test('the page in the background pauses the run, and on return the app-open ad shows', async () => {
  await withContext(async (page, context) => {
    await page.goto(gameUrl(server.url, { script: 'phone/background.script' }));
    assert.equal(await printed(page, 'timescale'), 1);
    const other = await context.newPage();
    await other.bringToFront();
    await sleep(500);
    assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
    await page.bringToFront();
    const ads = await printed(page, 'ads', { timeoutMs: 30_000 });
    assert.equal(ads.shown, 'appopen');
    assert.equal(await exitStatus(page), 0, tail(page));
  });
});

test('the back gesture opens the quit dialog, each time, without leaving the page', async () => {
  await withContext(async (page) => {
    await page.goto(gameUrl(server.url, { script: 'phone/back_gesture.script' }));
    const url = page.url();
    assert.equal(await printed(page, 'active exitDialog'), false);
    await page.goBack();
    assert.equal(await printed(page, 'active exitDialog', { nth: 2 }), false, tail(page));
    await page.goBack();
    assert.equal(await exitStatus(page), 0, tail(page));
    assert.equal(page.url(), url);
  });
});

test('after the first visit the game starts with no network at all', async () => {
  const local = await serve({ '/': SITE });
  try {
    await withContext(async (page) => {
      await page.goto(local.url);
      // Active means installed: every file of the build is in its cache.
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        return true;
      });
      await local.close();
      page.skybolt.lines.length = 0;
      await page.evaluateOnNewDocument(instrument);
      await page.reload();
      // Two seconds of frames drawn, and the game still running: the splash and on.
      await page.waitForFunction(() => window.__bench.draws > 0 && window.__bench.frames.length > 120, {
        timeout: 60_000,
      });
      assert.ok(!page.skybolt.lines.some((l) => l.startsWith('{"exit"')), `the game ended offline\n${tail(page)}`);
      assert.equal(await page.$eval('#panel', (p) => p.hidden), true);
    });
  } finally {
    await local.close();
  }
});

test('a broken data file is named on the page with the reason', async () => {
  const splash = fs.readFileSync(path.join(assets, 'scenes/splash.json'));
  await withContext(async (page) => {
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    page.on('request', async (request) => {
      if (!request.url().endsWith('/skybolt.data')) return request.continue();
      const response = await fetch(request.url());
      const data = Buffer.from(await response.arrayBuffer());
      const at = data.indexOf(splash.subarray(0, Math.min(200, splash.length)));
      if (at < 0) return request.respond({ status: 500, body: 'splash.json is not in the package' });
      data[at + splash.indexOf('{')] = '#'.charCodeAt(0);
      return request.respond({ status: 200, contentType: 'application/octet-stream', body: data });
    });
    await page.goto(gameUrl(server.url));
    await page.waitForSelector('#panel:not([hidden])', { timeout: 60_000 });
    const text = await page.$eval('#panel', (p) => p.innerText);
    assert.match(text, /splash\.json/, tail(page));
    assert.ok(page.skybolt.errors.some((l) => l.includes('splash.json')), tail(page));
  });
});
