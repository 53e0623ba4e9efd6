// The page alone, around a stand-in for the linked game (stub/skybolt.js): what
// it passes to the game from the address, the back gesture, the background, the
// safe areas, the error panel, and the service worker's offline start and update.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launch, phonePage, waitForLine } from './lib/browser.mjs';
import { exitStatus, gameUrl, sleep, stepBack } from './lib/game.mjs';
import { serve } from './lib/server.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const finishSite = path.join(here, '../../web/finish-site.sh');
let site, server, browser;

function buildStubSite(dir, marker) {
  fs.mkdirSync(dir, { recursive: true });
  const stub = fs.readFileSync(path.join(here, 'stub/skybolt.js'), 'utf8');
  fs.writeFileSync(path.join(dir, 'skybolt.js'), `${stub}\nModule.print(JSON.stringify({ build: '${marker}' }));\n`);
  fs.writeFileSync(path.join(dir, 'skybolt.wasm'), '');
  execFileSync(finishSite, [dir], { stdio: 'ignore' });
}

before(async () => {
  site = fs.mkdtempSync(path.join(os.tmpdir(), 'skybolt-stub-site-'));
  buildStubSite(site, 'one');
  fs.writeFileSync(path.join(site, 'stay.script'), 'stay\n');
  fs.writeFileSync(path.join(site, 'two.script'), 'frames 1\nquit\n');
  fs.writeFileSync(path.join(site, 'crash.script'), 'crash\n');
  server = await serve({ '/': site });
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(site, { recursive: true, force: true });
});

async function freshPage() {
  const context = await browser.createBrowserContext();
  const page = await phonePage(browser, { context });
  page.once('close', () => context.close().catch(() => {}));
  return page;
}

test('a driver script from the address runs, and its verdict comes back through the console', async () => {
  const page = await freshPage();
  await page.goto(gameUrl(server.url, { script: 'two.script', flags: ['--seed', '7', '--autopilot'] }));
  assert.equal(await exitStatus(page), 0);
  const args = await page.evaluate(() => window.Module.arguments);
  assert.deepEqual(args, ['--seed', '7', '--autopilot', '--script', '/tmp/two.script']);
  const prints = page.skybolt.lines.filter((l) => l.includes('"print"'));
  assert.deepEqual(prints, ['{"print":"frames 1","value":null}', '{"print":"quit","value":null}']);
  await page.close();
});

test('the address passes only known flags and never a script from elsewhere', async () => {
  const page = await freshPage();
  const flags = ['--data-dir', '/etc', '--seed', 'x;1', '--fps', '30', '--assets', '/'];
  await page.goto(gameUrl(server.url, { script: 'stay.script', flags }));
  await waitForLine(page, (v) => v.print === 'stay');
  assert.deepEqual(await page.evaluate(() => window.Module.arguments), ['--fps', '30', '--script', '/tmp/stay.script']);
  await page.close();

  const other = await freshPage();
  const foreign = server.url.replace('127.0.0.1', 'localhost') + 'stay.script';
  await other.goto(gameUrl(server.url, { script: foreign }));
  assert.equal(await exitStatus(other), 2);
  const panel = await other.$eval('#panel', (p) => ({ hidden: p.hidden, text: p.innerText }));
  assert.equal(panel.hidden, false);
  assert.match(panel.text, /a script must come from this site/);
  await other.close();
});

test('a script that cannot be fetched is shown on the page', async () => {
  const page = await freshPage();
  await page.goto(gameUrl(server.url, { script: 'nowhere.script' }));
  assert.equal(await exitStatus(page), 2);
  assert.match(await page.$eval('#panel pre', (p) => p.textContent), /nowhere\.script: cannot fetch the script \(HTTP 404\)/);
  await page.close();
});

test('an error that stops the game is shown, and ends a driven run at once', async () => {
  const page = await freshPage();
  await page.goto(gameUrl(server.url, { script: 'crash.script' }));
  assert.equal(await exitStatus(page), 'error');
  await page.waitForSelector('#panel:not([hidden])');
  assert.match(await page.$eval('#panel', (p) => p.innerText), /Skybolt stopped[^]*Maximum call stack size exceeded/);
  await page.close();
});

test('the back gesture is the back key each time and the page stays', async () => {
  const page = await freshPage();
  await page.goto(gameUrl(server.url, { script: 'stay.script' }));
  await waitForLine(page, (v) => v.print === 'stay');
  const url = page.url();
  const backs = () => page.skybolt.lines.filter((l) => l === '{"log":"back"}').length;
  // Each step back is taken once the page has put its entry back, as a finger
  // would find it: three at once could outrun the page and leave it.
  for (let i = 1; i <= 3; i++) {
    await stepBack(page);
    for (const deadline = Date.now() + 5000; backs() < i && Date.now() < deadline; ) await sleep(20);
    assert.equal(backs(), i, `step back ${i}`);
  }
  await sleep(200);
  assert.equal(backs(), 3);
  assert.equal(page.url(), url);
  await page.close();
});

test('hiding the page backgrounds the game and saves; showing it again foregrounds it', async () => {
  const page = await freshPage();
  await page.goto(gameUrl(server.url, { script: 'stay.script' }));
  await waitForLine(page, (v) => v.print === 'stay');
  const cover = await page.browserContext().newPage();
  await cover.bringToFront();
  await waitForLine(page, (v) => v.log === 'flush', 5000);
  await page.bringToFront();
  await waitForLine(page, (v) => v.log === 'background 0', 5000);
  const events = page.skybolt.lines.filter((l) => /background|flush/.test(l));
  assert.deepEqual(events, ['{"log":"background 1"}', '{"log":"flush"}', '{"log":"background 0"}']);
  await cover.close();
  await page.close();
});

test('the safe areas reach the game at start and when they change', async () => {
  const page = await freshPage();
  await page.goto(gameUrl(server.url, { script: 'stay.script' }));
  await waitForLine(page, (v) => v.log === 'safe area');
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34 } });
  const line = await waitForLine(page, (v) => v.log === 'safe area' && v.value[0] === 47, 5000, 'the new insets');
  assert.deepEqual(line.value, [47, 0, 34, 0]);
  await page.close();
});

test('after one visit the game starts with no server, and a new build replaces the old one', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'skybolt-stub-offline-'));
  buildStubSite(dir, 'one');
  let local = await serve({ '/': dir });
  const context = await browser.createBrowserContext();
  const page = await phonePage(browser, { context });
  try {
    await page.goto(local.url);
    await waitForLine(page, (v) => v.build === 'one');
    await page.evaluate(() => navigator.serviceWorker.ready);
    const port = new URL(local.url).port;
    await local.close();

    page.skybolt.lines.length = 0;
    await page.reload();
    await waitForLine(page, (v) => v.build === 'one', 10_000, 'the game from the offline copy');
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null));

    // A new build on the same address: fetched in the background of this visit, taken at the next start.
    buildStubSite(dir, 'two');
    local = await serve({ '/': dir }, Number(port));
    page.skybolt.lines.length = 0;
    await page.reload();
    await waitForLine(page, (v) => v.build === 'one', 10_000);
    await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration())?.waiting, {
      timeout: 15_000,
    });
    page.skybolt.lines.length = 0;
    await page.reload();
    await waitForLine(page, (v) => v.build === 'two', 15_000, 'the new build');
    assert.ok(!page.skybolt.lines.some((l) => l.includes('"build":"one"')), 'one start ran one build only');
    // The old copy goes as the new worker takes over.
    await page
      .waitForFunction(async () => (await caches.keys()).length === 1, { timeout: 10_000 })
      .catch(async () => assert.fail(`old caches left: ${await page.evaluate(() => caches.keys())}`));
  } finally {
    await page.close();
    await context.close();
    await local.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
