// The desktop's end-to-end driver scripts, run unchanged inside the page at a
// phone's viewport: the same verdicts (exit status, and the message a failing
// script must give) as the headless desktop build.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launch, phonePage } from './lib/browser.mjs';
import { SITE, exitStatus, gameUrl } from './lib/game.mjs';
import { serve } from './lib/server.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const e2e = path.join(here, '../e2e');

// Every script but those that name a test data folder with --assets (the
// site carries only the game's own data) or a screen shape with --screen (the
// page's screen is the browser's).
function scriptNames() {
  return fs
    .readdirSync(e2e)
    .filter((f) => f.endsWith('.script'))
    .filter((f) => !/--assets\b|--screen\b/.test(header(fs.readFileSync(path.join(e2e, f), 'utf8'), 'flags') || ''))
    .map((f) => f.slice(0, -'.script'.length))
    .sort();
}

function header(text, key) {
  const m = text.match(new RegExp(`^# ${key}: *(.*)$`, 'm'));
  return m ? m[1].trim() : null;
}

let server, browser;

before(async () => {
  assert.ok(fs.existsSync(path.join(SITE, 'skybolt.wasm')), `no web build in ${SITE} (scripts/web builds it)`);
  server = await serve({ '/': SITE, '/e2e/': e2e });
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// A page per core or so, four at most: each is a renderer busy with its own game.
const jobs = Number(process.env.SKYBOLT_WEB_JOBS) || Math.max(1, Math.min(4, Math.floor(os.cpus().length / 2)));

test('driver scripts in the page', { concurrency: jobs }, async (t) => {
  await Promise.all(
    scriptNames().map((name) =>
      t.test(name, async () => {
        const text = fs.readFileSync(path.join(e2e, `${name}.script`), 'utf8');
        const want = Number(header(text, 'exit') || 0);
        const flags = ['--headless', '--seed', '1', ...(header(text, 'flags') || '').split(/\s+/).filter(Boolean)];
        const context = await browser.createBrowserContext();
        try {
          const page = await phonePage(browser, { context });
          await page.goto(gameUrl(server.url, { script: `e2e/${name}.script`, flags }));
          const got = await exitStatus(page, 240_000);
          const tail = () =>
            `--- console\n${page.skybolt.lines.slice(-20).join('\n')}\n--- errors\n${page.skybolt.errors.slice(-20).join('\n')}`;
          assert.equal(got, want, `exit status ${got}, expected ${want}\n${tail()}`);
          const message = header(text, 'stderr');
          if (message) assert.ok(page.skybolt.errors.some((l) => l.includes(message)), `errors lack: ${message}\n${tail()}`);
          assert.ok(page.skybolt.lines.some((l) => l.startsWith('{"end"')) || want !== 0, `no end line\n${tail()}`);
        } finally {
          await context.close();
        }
      }),
    ),
  );
});
