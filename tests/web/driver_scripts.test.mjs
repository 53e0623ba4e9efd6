// A set of the desktop's end-to-end driver scripts, run unchanged inside the
// page at a phone's viewport: the same verdicts (exit status, and the message a
// failing script must give) as the headless desktop build.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launch, phonePage } from './lib/browser.mjs';
import { SITE, exitStatus, gameUrl } from './lib/game.mjs';
import { serve } from './lib/server.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const e2e = path.join(here, '../e2e');

// The menus, the first run, a run with pause and continue, the ads, the store
// on IndexedDB, the back key, the autopilot, offline play, and the driver's own errors.
const SCRIPTS = [
  'main_menu_new_player',
  'main_menu_quit_dialog',
  'gameplay_first_run_tutorial',
  'gameplay_pause_resume',
  'gameplay_continue_rewarded',
  'ads_app_open_flow',
  'ads_offline_run',
  'desktop_focus_pause',
  'driver_screen',
  'driver_store',
  'driver_expect_fails',
  'driver_malformed',
  'autopilot_attract_mode',
];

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

test('driver scripts in the page', { concurrency: Number(process.env.SKYBOLT_WEB_JOBS || 4) }, async (t) => {
  await Promise.all(
    SCRIPTS.map((name) =>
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
