// The game as a phone player meets it: real touches on the page, a reload, the
// page going to the background, the back gesture, a start with no network, and
// a broken data file. The game runs windowed on the page's own frames with a
// driver script (scripts/) that runs one of its frames per animation frame
// alongside the fingers: it says where a finger must go, waits for what the
// finger does, and checks what the game made of it.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launch, phonePage } from './lib/browser.mjs';
import {
  SITE,
  animationFrames,
  exitStatus,
  fingers,
  gameUrl,
  moveAndLift,
  printed,
  sleep,
  stepBack,
  toCss,
} from './lib/game.mjs';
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

// A game started from the page's address: driven by phone/NAME, windowed unless the flags say otherwise.
async function start(page, script, flags = []) {
  page.skybolt.lines.length = 0;
  await page.goto(gameUrl(server.url, { script: `phone/${script}`, flags }));
}

// The copy of every save so far into IndexedDB has finished: a page left
// before that (a test's next start) would take the progress of the last copy.
async function storeKept(page) {
  await page.waitForFunction(
    () => {
      const store = window.Module && window.Module.skyboltStore;
      return store && store.mounted && !store.busy && !store.again && store.durable > 0;
    },
    { timeout: 30_000 },
  );
}

async function returningPlayer(page) {
  await start(page, 'returning_player.script', ['--headless']);
  assert.equal(await exitStatus(page), 0, tail(page));
  await storeKept(page);
}

// Where the script says NAME is on the screen (its nth `print screen NAME`), in CSS px.
async function placeOf(page, name, nth = 1) {
  return toCss(page, await printed(page, `screen ${name}`, { nth, timeoutMs: 120_000 }));
}

async function tapAt(page, at) {
  await page.touchscreen.tap(at.x, at.y);
}

// The store's files as the game wrote them, read from the page's file system.
function storeText(page) {
  return page.evaluate(() => {
    const FS = window.Module && window.Module.FS;
    const folder = window.Module.skyboltStore ? window.Module.skyboltStore.folder : '/persistent/skybolt';
    if (!FS) return '';
    const text = [];
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const file = `${dir}/${name}`;
        if (FS.isDir(FS.stat(file).mode)) walk(file);
        else text.push(FS.readFile(file, { encoding: 'utf8' }));
      }
    };
    try {
      walk(folder);
    } catch {
      // no store yet
    }
    return text.join('\n');
  });
}

test('a finger closes the ad and taps Yes on the consent, the page goes away, and a reload keeps the answer', async () => {
  await withContext(async (page, context) => {
    await start(page, 'consent.script');
    await tapAt(page, await placeOf(page, 'ad_close'));
    await tapAt(page, await placeOf(page, 'Yes'));
    assert.equal(await printed(page, 'store PrivacyPolicyOneTime'), 2, tail(page));
    // As a player who switches away and then closes the tab: the page is hidden, then reloaded.
    const other = await context.newPage();
    await other.bringToFront();
    const given = /"PrivacyPolicyOneTime"\s*:\s*\{\s*"int"\s*:\s*2\b/;
    const deadline = Date.now() + 10_000;
    while (!given.test(await storeText(page)) && Date.now() < deadline) await sleep(100);
    assert.match(await storeText(page), given, tail(page));
    await storeKept(page);
    await other.close();
    await start(page, 'progress_kept.script', ['--headless']);
    assert.equal(await exitStatus(page), 0, tail(page));
  });
});

// The first finger is the game's pointer: the jet follows it, in logical pixels
// as the game reads them, whatever other fingers do meanwhile, and ends where
// the finger let go. Each gesture starts on the jet and ends 40 right, 60 up.
const gestures = {
  'a second finger landing, moving and lifting, and a third tapping, do not disturb the drag': async (page, touch, first) => {
    for (let i = 1; i <= 5; i++) await touch.move([first(4 * i, -6 * i)]);
    await animationFrames(page);
    await touch.down([first(20, -30), [2, 60, 300]]);
    await animationFrames(page);
    for (let i = 1; i <= 5; i++) await touch.move([first(20 + 2 * i, -30 - 3 * i), [2, 60 + 20 * i, 300 + 30 * i]]);
    await animationFrames(page);
    await touch.up([[2, 160, 450]]);
    await animationFrames(page);
    await touch.down([first(30, -45), [3, 300, 200]]);
    await touch.up([[3, 300, 200]]);
    await animationFrames(page);
    await touch.move([first(40, -60)]);
    await animationFrames(page);
    await touch.up();
  },
  'a lift read in the frame of the last move leaves the jet where the finger let go': async (page, touch, first) => {
    await touch.move([first(10, -15)]);
    await animationFrames(page);
    await moveAndLift(page, first(40, -60));
  },
};

for (const [name, gesture] of Object.entries(gestures)) {
  test(`one finger drags the jet: ${name}`, async () => {
    await withContext(async (page) => {
      await returningPlayer(page);
      await start(page, 'drag.script');
      const jet = await placeOf(page, 'jet_1');
      const touch = await fingers(page);
      const first = (dx, dy) => [1, jet.x + dx, jet.y + dy];
      await touch.down([first(0, 0)]);
      const grabbed = await printed(page, 'screen jet_1', { nth: 2 });
      await gesture(page, touch, first);
      const dropped = await printed(page, 'screen jet_1', { nth: 3 });
      await touch.up().catch(() => {});  // a finger the page's own events lifted is still down to the browser
      await touch.detach();
      const moved = [dropped[0] - grabbed[0], dropped[1] - grabbed[1]];
      const wanted = [40 / jet.scale, -60 / jet.scale];
      assert.ok(
        Math.abs(moved[0] - wanted[0]) < 1.5 && Math.abs(moved[1] - wanted[1]) < 1.5,
        `the jet moved ${moved}, the first finger ${wanted} (logical px)\n${tail(page)}`,
      );
      assert.equal(await exitStatus(page), 0, tail(page));
    });
  });
}

test('the page in the background is the app in the background: the run pauses, and on return the app-open ad shows', async () => {
  await withContext(async (page, context) => {
    await returningPlayer(page);
    await start(page, 'background.script');
    await printed(page, 'scene', { timeoutMs: 120_000 });
    const other = await context.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'hidden');
    await page.bringToFront();
    assert.equal(await printed(page, 'ads shown'), 'appopen', tail(page));
    assert.equal(await exitStatus(page), 0, tail(page));
    await other.close();
  });
});

test('the back gesture opens the quit dialog, each time, without leaving the page', async () => {
  await withContext(async (page) => {
    await returningPlayer(page);
    await start(page, 'back.script');
    await printed(page, 'scene', { timeoutMs: 120_000 });
    const url = page.url();
    await stepBack(page);
    await tapAt(page, await placeOf(page, 'DisableExitDialog'));
    await printed(page, 'active exitDialog');
    await stepBack(page);
    assert.equal(page.url(), url);
    await tapAt(page, await placeOf(page, 'QuitTheGameNow'));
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
