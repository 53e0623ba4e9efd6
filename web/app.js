// The page around the game: starts the WebAssembly build on the canvas, hands
// it the phone's safe areas, turns the back gesture into the game's back key,
// tells it when the page goes to the background, keeps the service worker, and
// shows a panel when the game cannot start.
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const panel = document.getElementById('panel');
  const probe = document.getElementById('safe-area');
  // The script keeps its own name, so the driver's messages name the file the author knows.
  const SCRIPT_NAME = (params.get('script') || '').split('/').pop();
  const SCRIPT_FILE = `/tmp/${/^[\w.-]{1,80}$/.test(SCRIPT_NAME) && !SCRIPT_NAME.startsWith('.') ? SCRIPT_NAME : 'driver.script'}`;
  // What a link may pass to the game: the flags a test or a demo needs, never a path.
  const ALLOWED_FLAGS = new Set(['--autopilot', '--offline', '--reduce-motion', '--headless', '--verbose']);
  const VALUED_FLAGS = {
    '--seed': /^\d{1,19}$/,
    '--fps': /^\d{1,3}$/,
    '--screen-fit': /^(extend|letterbox)$/,
    '--screen': /^\d{2,5}x\d{2,5}$/,
  };
  const recentErrors = [];

  function say(line) {
    console.log(line);
  }

  function showPanel(title, text, action) {
    panel.querySelector('h1').textContent = title;
    panel.querySelector('pre').textContent = text || '';
    const button = panel.querySelector('button');
    button.textContent = action || 'Reload';
    button.onclick = () => location.reload();
    panel.hidden = false;
    loading.hidden = true;
  }

  // A broken data file: the game names the file and the reason; the panel
  // shows that text, and the console has it too.
  function showError(text) {
    console.error(text);
    showPanel('Skybolt could not start', text);
  }

  function gameArguments() {
    const args = [];
    const flags = (params.get('flags') || '').split(/\s+/).filter(Boolean);
    for (let i = 0; i < flags.length; i++) {
      const flag = flags[i];
      if (ALLOWED_FLAGS.has(flag)) args.push(flag);
      else if (VALUED_FLAGS[flag] && VALUED_FLAGS[flag].test(flags[i + 1] || '')) args.push(flag, flags[++i]);
      else console.warn(`skybolt: ignored the flag ${flag} from the address`);
    }
    if (params.has('script')) args.push('--script', SCRIPT_FILE);
    return args;
  }

  // A driver script comes only from this site, so a link cannot run someone else's.
  async function fetchScript() {
    const name = params.get('script');
    if (name === null) return null;
    const url = new URL(name, location.href);
    if (url.origin !== location.origin) throw new Error(`${name}: a script must come from this site`);
    const response = await fetch(url, { cache: 'no-store' });
    if (!response.ok) throw new Error(`${name}: cannot fetch the script (HTTP ${response.status})`);
    return response.text();
  }

  // CSS px of the notch, rounded corners and home bar, read from env() through a probe element.
  function safeArea() {
    const style = getComputedStyle(probe);
    return ['paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft'].map((side) => parseFloat(style[side]) || 0);
  }

  function call(name, ...args) {
    const fn = window.Module && window.Module['_' + name];
    if (typeof fn !== 'function') return false;
    try {
      fn(...args);
    } catch (e) {
      // The runtime has ended (quit, or a fatal error): nothing left to tell.
      if (!(e && e.name === 'ExitStatus')) console.error(`skybolt: ${name} failed: ${e}`);
    }
    return true;
  }

  function sendSafeArea() {
    call('skybolt_set_safe_area', ...safeArea());
  }

  // The back gesture leaves the page unless a history entry of our own stands
  // in front: each time it is used up, the game gets its back key and the entry
  // comes back.
  function guardBack() {
    if (!history.state || history.state.skybolt !== 'base') history.replaceState({ skybolt: 'base' }, '');
    history.pushState({ skybolt: 'game' }, '');
    addEventListener('popstate', (event) => {
      if (event.state && event.state.skybolt === 'game') return;
      call('skybolt_back');
      history.pushState({ skybolt: 'game' }, '');
    });
  }

  // Hidden is the app in the background: the game pauses and saves now, since
  // a page that is hidden may be killed without another word.
  function watchVisibility() {
    document.addEventListener('visibilitychange', () => {
      call('skybolt_background', document.hidden ? 1 : 0);
      if (document.hidden) call('skybolt_flush');
    });
    addEventListener('pagehide', () => call('skybolt_flush'));
    document.addEventListener('freeze', () => call('skybolt_flush'));
  }

  // The game takes the first finger as its pointer; the page must not scroll,
  // zoom, refresh or open menus under it.
  function keepTouchForTheGame() {
    const stop = (e) => {
      if (e.cancelable) e.preventDefault();
    };
    for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel'])
      canvas.addEventListener(type, stop, { passive: false });
    document.addEventListener('touchmove', stop, { passive: false });
    document.addEventListener('gesturestart', stop);
    document.addEventListener('contextmenu', stop);
    document.addEventListener('dblclick', stop);
  }

  // Browsers start sound only after a touch; resume it on the first one.
  function resumeSoundOnFirstTouch() {
    const resume = () => {
      const sdl = window.Module && window.Module.SDL2;
      if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
    };
    for (const type of ['pointerdown', 'touchend', 'keydown'])
      addEventListener(type, resume, { capture: true, passive: true });
  }

  const workers = 'serviceWorker' in navigator && !params.has('nosw') ? navigator.serviceWorker : null;

  function keepOffline() {
    // Registering also checks for a new version; one found now takes over at the next start.
    if (workers) workers.register('sw.js').catch((e) => console.warn(`skybolt: no offline copy: ${e}`));
  }

  // A new version that finished downloading during an earlier visit takes over
  // before any of the game's files are fetched, then the page starts again from
  // it. Once a session at most, so a worker that will not take over cannot loop.
  async function takeNewVersion() {
    if (!workers || !workers.controller || sessionStorage.getItem('skybolt-took-over')) return false;
    const registration = await workers.getRegistration();
    if (!registration || !registration.waiting) return false;
    sessionStorage.setItem('skybolt-took-over', '1');
    const changed = new Promise((resolve) => workers.addEventListener('controllerchange', resolve, { once: true }));
    registration.waiting.postMessage('skybolt-take-over');
    await Promise.race([changed, new Promise((resolve) => setTimeout(resolve, 3000))]);
    location.reload();
    return true;
  }

  // Making the sound output can take a tenth of a second or more of the main
  // thread. Made as soon as the game's script has started its downloads, it
  // overlaps them, instead of delaying the game's first frame; the game's sound
  // library takes the one it finds.
  function openSound() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || (window.Module.SDL2 && window.Module.SDL2.audioContext)) return;
    try {
      window.Module.SDL2 = Object.assign(window.Module.SDL2 || {}, { audioContext: new Context() });
    } catch (e) {
      console.warn(`skybolt: no sound output yet: ${e}`);
    }
  }

  function startGame(scriptText) {
    const driven = scriptText !== null;
    window.Module = {
      canvas,
      arguments: gameArguments(),
      print: say,
      printErr(text) {
        console.error(text);
        recentErrors.push(text);
        if (recentErrors.length > 20) recentErrors.shift();
      },
      preRun: [
        () => {
          if (driven) window.Module.FS_createDataFile('/tmp', SCRIPT_FILE.slice(5), scriptText, true, false, false);
        },
      ],
      onRuntimeInitialized() {
        loading.hidden = true;
        sendSafeArea();
        // Only now: the worker's copy then revalidates what the page has downloaded instead of fetching it twice.
        keepOffline();
      },
      skyboltSafeArea: safeArea,
      skyboltError: showError,
      // The game's exit status: a driver script's verdict, or the player's quit.
      skyboltExit(status) {
        if (window.Module.exited) return;
        window.Module.exited = true;
        say(JSON.stringify({ exit: status }));
        if (driven) return;
        if (status === 0) showPanel('Thanks for playing', '', 'Play again');
        else showPanel('Skybolt stopped', recentErrors.join('\n'));
      },
      onExit(status) {
        window.Module.skyboltExit(status);
      },
      onAbort(what) {
        if (window.Module.exited) return;
        window.Module.exited = true;
        say(JSON.stringify({ exit: 'abort', reason: String(what) }));
        if (!driven) showPanel('Skybolt stopped', [...recentErrors, String(what)].join('\n'));
      },
      // emscripten reports the download as "Downloading data... (done/total)".
      setStatus(text) {
        const m = /\((\d+)\/(\d+)\)/.exec(text || '');
        const label = loading.querySelector('span');
        if (m && Number(m[2]) > 0) label.textContent = `Loading ${Math.floor((100 * Number(m[1])) / Number(m[2]))}%`;
        else if (text) label.textContent = 'Loading';
      },
    };
    const script = document.createElement('script');
    script.src = 'skybolt.js';
    if (!window.Module.arguments.includes('--headless')) script.onload = openSound;
    script.onerror = () => showError('skybolt.js: the game could not be loaded');
    document.body.appendChild(script);
  }

  // An error that escapes the game's frame stops its loop: say so instead of
  // leaving a frozen picture (and end a driven run at once with the reason).
  function watchForCrashes() {
    const stopped = (reason) => {
      if (!window.Module || window.Module.exited) return;
      window.Module.exited = true;
      say(JSON.stringify({ exit: 'error', reason }));
      showPanel('Skybolt stopped', [...recentErrors, reason].join('\n'));
    };
    addEventListener('error', (e) => stopped(String(e.message || e.error)));
    addEventListener('unhandledrejection', (e) => stopped(String(e.reason)));
  }

  watchForCrashes();
  keepTouchForTheGame();
  resumeSoundOnFirstTouch();
  guardBack();
  watchVisibility();
  // The insets change with the orientation and with the browser's own bars; the probe's size follows them.
  if ('ResizeObserver' in window) new ResizeObserver(sendSafeArea).observe(probe, { box: 'border-box' });
  addEventListener('resize', sendSafeArea);
  takeNewVersion()
    .catch(() => false)
    .then(async (reloading) => {
      if (reloading) return;
      sessionStorage.removeItem('skybolt-took-over');
      let scriptText;
      try {
        scriptText = await fetchScript();
      } catch (e) {
        say(JSON.stringify({ exit: 2, reason: String(e.message || e) }));
        showError(String(e.message || e));
        return;
      }
      startGame(scriptText);
    });
})();
