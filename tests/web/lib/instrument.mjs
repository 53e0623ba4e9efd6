// Runs in the page before anything else (page.evaluateOnNewDocument): when the
// game first draws, how many frames it drew, how long each of its frames takes
// on the main thread, and when the driver printed. Read from window.__bench.
export function instrument() {
  const marks = (window.__bench = { firstDraw: null, draws: 0, frames: [], prints: [] });
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    raf((t) => {
      const start = performance.now();
      callback(t);
      marks.frames.push([t, performance.now() - start]);
    });
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...args) {
    const gl = getContext.apply(this, args);
    if (gl && !gl.__bench && /webgl/.test(args[0])) {
      gl.__bench = true;
      for (const name of ['drawArrays', 'drawElements']) {
        const draw = gl[name].bind(gl);
        gl[name] = (...a) => {
          if (marks.firstDraw === null) marks.firstDraw = performance.now();
          marks.draws++;
          return draw(...a);
        };
      }
    }
    return gl;
  };
  const log = console.log.bind(console);
  console.log = (text, ...rest) => {
    if (typeof text === 'string' && text.startsWith('{"print"')) marks.prints.push(performance.now());
    log(text, ...rest);
  };
}
