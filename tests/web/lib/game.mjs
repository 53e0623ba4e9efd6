// Starting the game in a page and talking to it: the driver script comes in
// through the address, its JSON lines come back through the console, and real
// touches go to where the driver says an object is on screen.
import { waitForLine } from './browser.mjs';

// The site (index.html and the linked game) and where the tests' scripts are served from.
export const SITE = process.env.SKYBOLT_WEB_SITE || new URL('../../../build-web/site', import.meta.url).pathname;

export function gameUrl(base, { script, flags = [], extra = '' } = {}) {
  const q = new URLSearchParams();
  if (script) q.set('script', script);
  if (flags.length) q.set('flags', flags.join(' '));
  const query = q.toString();
  return `${base}index.html${query ? '?' + query : ''}${extra}`;
}

export async function openGame(page, base, options = {}) {
  await page.goto(gameUrl(base, options), { waitUntil: 'load' });
}

// The value of the nth (from 1) `print EXPR` line for EXPR.
export async function printed(page, expr, { nth = 1, timeoutMs = 60_000 } = {}) {
  let seen = 0;
  const line = await waitForLine(page, (v) => v.print === expr && ++seen === nth, timeoutMs, `print ${expr} (${nth})`);
  return line.value;
}

// The exit status the page reports when the game ends (a number, or 'abort').
export async function exitStatus(page, timeoutMs = 120_000) {
  const line = await waitForLine(page, (v) => 'exit' in v, timeoutMs, 'the game to end');
  return line.exit;
}

// Logical screen pixels (1080 wide, the 1920-high middle centred) to the page's CSS pixels.
// Letterboxed or extended, the 1080 x 1920 middle fits the canvas and sits at its centre.
export async function toCss(page, [x, y]) {
  const rect = await page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const s = Math.min(rect.width / 1080, rect.height / 1920);
  // A page taller than 9:16 shows more above the logical screen, which sits on its bottom edge.
  const tall = rect.height * 1080 > rect.width * 1920;
  return {
    x: rect.left + rect.width / 2 + (x - 540) * s,
    y: tall ? rect.top + rect.height - (1920 - y) * s : rect.top + rect.height / 2 + (y - 960) * s,
    scale: s,
  };
}

// Fingers through the DevTools protocol, so two can be down at once. Each
// finger is [id, x, y] in CSS px; a call sends a touch event for every finger
// it names that is new or has moved (a finger left out of a move stays down).
export async function fingers(page) {
  const cdp = await page.createCDPSession();
  const send = (type, points) =>
    cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map(([id, x, y]) => ({ id, x, y, radiusX: 4, radiusY: 4, force: 1 })),
    });
  return {
    down: (points) => send('touchStart', points),
    move: (points) => send('touchMove', points),
    // Lifts the fingers named, or every finger when none is.
    up: (lifted = []) => send('touchEnd', lifted),
    detach: () => cdp.detach(),
  };
}

// A finger's last move and its lift in one task of the page, so the game reads
// them in one frame, as it does a quick flick or any lift in a slow frame.
// (Touch events made by the page itself: the protocol's are one task each.)
export function moveAndLift(page, [id, x, y]) {
  return page.evaluate(
    (id, x, y) => {
      const canvas = document.getElementById('canvas');
      const finger = new Touch({ identifier: id, target: canvas, clientX: x, clientY: y, pageX: x, pageY: y });
      const send = (type, down) =>
        canvas.dispatchEvent(
          new TouchEvent(type, { bubbles: true, cancelable: true, touches: down, targetTouches: down, changedTouches: [finger] }),
        );
      send('touchmove', [finger]);
      send('touchend', []);
    },
    id,
    x,
    y,
  );
}

// Resolves after the page has run `count` animation frames: a touch sent
// before it has then reached a frame of the game.
export function animationFrames(page, count = 2) {
  return page.evaluate(
    (n) =>
      new Promise((resolve) => {
        const next = () => (--n <= 0 ? resolve() : requestAnimationFrame(next));
        requestAnimationFrame(next);
      }),
    count,
  );
}

// The phone's back gesture: a step back in the page's history, taken by the
// browser. The page puts its entry back after each step, and the browser hears
// of that a little after the page has done it: a step taken before would leave
// the page, which a finger is never fast enough to do.
export async function stepBack(page, timeoutMs = 10_000) {
  const cdp = await page.createCDPSession();
  try {
    for (const deadline = Date.now() + timeoutMs; ; await sleep(20)) {
      const { currentIndex: at, entries } = await cdp.send('Page.getNavigationHistory');
      if (at === entries.length - 1 && at > 0 && entries[at - 1].url === entries[at].url) break;
      if (Date.now() > deadline) throw new Error(`the page never put its history entry back: ${JSON.stringify(entries)}`);
    }
  } finally {
    await cdp.detach();
  }
  await page.goBack();
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
