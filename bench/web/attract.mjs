// The browser benches' endless run: a headless first start through the
// consent and the tutorials (attract_setup.script), then the page again with
// the autopilot, `watch` installed in it before the game's own scripts.
import { waitForLine } from '../../tests/web/lib/browser.mjs';
import { gameUrl } from '../../tests/web/lib/game.mjs';

export async function startAttractRun(page, base, watch) {
  await page.goto(gameUrl(base, { script: 'bench/attract_setup.script', flags: ['--headless'] }));
  await waitForLine(page, (v) => 'exit' in v, 30_000);
  await page.evaluateOnNewDocument(watch);
  await page.goto(gameUrl(base, { flags: ['--autopilot'] }));
}
