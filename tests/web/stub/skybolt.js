// A stand-in for the linked game, for checking the page and the harness alone:
// it speaks the same console lines (JSON) and takes the same calls from the page.
(function () {
  const M = window.Module;
  const files = {};
  M.FS_createDataFile = (dir, name, text) => (files[`${dir}/${name}`] = text);
  const out = (v) => M.print(JSON.stringify(v));
  for (const f of M.preRun || []) f(M);
  M._skybolt_back = () => out({ log: 'back' });
  M._skybolt_background = (hidden) => out({ log: `background ${hidden}` });
  M._skybolt_flush = () => out({ log: 'flush' });
  M._skybolt_set_safe_area = (...a) => out({ log: 'safe area', value: a });
  const gl = M.canvas.getContext('webgl');
  const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
  out({ log: 'renderer', value: info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : null });
  let finger = null;
  M.canvas.addEventListener('touchstart', (e) => {
    for (const t of e.changedTouches) if (finger === null) { finger = t.identifier; out({ log: 'down', value: [t.clientX, t.clientY] }); }
  });
  M.canvas.addEventListener('touchmove', (e) => {
    for (const t of e.changedTouches) if (t.identifier === finger) out({ log: 'move', value: [t.clientX, t.clientY] });
  });
  M.canvas.addEventListener('touchend', (e) => {
    for (const t of e.changedTouches) if (t.identifier === finger) { finger = null; out({ log: 'up', value: [t.clientX, t.clientY] }); }
  });
  M.onRuntimeInitialized && M.onRuntimeInitialized();
  const script = Object.entries(files).find(([f]) => f.startsWith('/tmp/'))?.[1];
  if (script === undefined) return;
  const lines = script.split('\n').filter((l) => l.trim() && !l.startsWith('#'));
  for (const l of lines) out({ print: l, value: null });
  if (lines.includes('crash')) setTimeout(() => { throw new RangeError('Maximum call stack size exceeded'); });
  if (lines.includes('stay') || lines.includes('crash')) return;
  const status = lines.includes('fail') ? 1 : 0;
  out({ end: true, frames: 1, time: 0 });
  M.onExit(status);
})();
