// The page side of the browser build: fits the canvas to the screen, executes the
// game's draw commands on Canvas 2D, queues pointer and key events for the game to
// drain each frame, plays sound through Web Audio, keeps files in localStorage, and
// tells the game synchronously when the page is hidden. The game reaches all of it
// through the global UpshotPage; people and tests reach the game through
// window.upshot.
'use strict';

(function () {
  const canvas = document.getElementById('upshot');
  const context = canvas.getContext('2d', { alpha: false });
  const params = new URLSearchParams(location.search);

  const status = {
    frames: 0,
    firstFrameMs: null,
    fontBytes: null,
    serviceWorker: 'unregistered',
    audio: 'waiting for a gesture',
    paused: 0, // what the game was last told, and how often
    pauseNotices: 0,
    // Milliseconds of work in a frame (the game's step, its drawing, the canvas
    // commands): the mean of the last frames and the most of any frame.
    frameWorkMs: 0,
    frameWorkMaxMs: 0,
    error: null,
  };
  let resolveFirstFrame;
  const firstFrame = new Promise((resolve) => (resolveFirstFrame = resolve));

  function fail(sentence) {
    status.error = sentence;
    const message = document.getElementById('message');
    if (message) {
      message.textContent = sentence;
      message.hidden = false;
    }
    console.error(sentence);
  }

  // ---- the screen: a portrait canvas as large as fits, sharp at the device's density
  const screen = (function () {
    // Width over height: from a tall phone (9:21) to the classic 9:16; outside
    // that range the canvas is letterboxed.
    const narrowest = 9 / 21;
    const widest = 9 / 16;
    let cssWidth = 1;
    let cssHeight = 1;
    let onResize = () => {};

    function viewport() {
      const v = window.visualViewport;
      return { width: v ? v.width : window.innerWidth, height: v ? v.height : window.innerHeight };
    }

    function fit() {
      const { width: vw, height: vh } = viewport();
      let height = vh;
      let width = Math.min(vw, height * widest);
      if (width / height < narrowest) height = width / narrowest;
      const ratio = window.devicePixelRatio || 1;
      const backingWidth = Math.max(1, Math.round(width * ratio));
      const backingHeight = Math.max(1, Math.round(height * ratio));
      cssWidth = width;
      cssHeight = height;
      canvas.style.width = width + 'px';
      canvas.style.height = height + 'px';
      canvas.style.left = (vw - width) / 2 + 'px';
      canvas.style.top = (vh - height) / 2 + 'px';
      if (canvas.width === backingWidth && canvas.height === backingHeight) return;
      const old = { width: canvas.width, height: canvas.height };
      canvas.width = backingWidth;
      canvas.height = backingHeight;
      onResize(old);
    }

    for (const name of ['resize', 'orientationchange']) window.addEventListener(name, fit);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
    fit();

    return {
      fit,
      backingWidth: () => canvas.width,
      backingHeight: () => canvas.height,
      // Canvas pixels per CSS pixel.
      ratio: () => canvas.width / cssWidth,
      cssSize: () => ({ width: cssWidth, height: cssHeight }),
      // Between the page's CSS pixels (clientX, clientY) and the canvas's pixels.
      toCanvas(clientX, clientY) {
        const r = canvas.getBoundingClientRect();
        return { x: ((clientX - r.left) * canvas.width) / r.width, y: ((clientY - r.top) * canvas.height) / r.height };
      },
      toClient(x, y) {
        const r = canvas.getBoundingClientRect();
        return { x: r.left + (x * r.width) / canvas.width, y: r.top + (y * r.height) / canvas.height };
      },
      set onResize(handler) {
        onResize = handler;
      },
    };
  })();

  // ---- drawing: textures by id, and a frame's commands in one Float32Array
  const draw = (function () {
    // The numbers of the commands (engine/backends/web/web_canvas.cpp uses the same)
    // and how many numbers follow each.
    const CLEAR = 1, RECT = 2, IMAGE = 3, TRANSFORM = 4, CLIP = 5, UNCLIP = 6;
    const ARGS = { [CLEAR]: 4, [RECT]: 8, [IMAGE]: 13, [TRANSFORM]: 6, [CLIP]: 4, [UNCLIP]: 0 };
    const textures = new Map();
    // Tinted copies of texture parts, made once per colour: Canvas 2D cannot
    // multiply an image by a colour as it draws.
    const tinted = new Map();
    const kMaxTinted = 2048;
    let nextTexture = 1;
    let last = null; // the last frame, to draw again at once when the canvas is resized
    let reportedBadCommand = false;

    function createTexture(width, height, rgba) {
      const surface = document.createElement('canvas');
      surface.width = width;
      surface.height = height;
      surface.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
      const id = nextTexture++;
      textures.set(id, surface);
      return id;
    }

    function destroyTexture(id) {
      textures.delete(id);
      for (const key of tinted.keys()) if (key.startsWith(id + ':')) tinted.delete(key);
    }

    function tintedPart(id, source, sx, sy, sw, sh, r, g, b) {
      const key = `${id}:${sx},${sy},${sw},${sh}:${r},${g},${b}`;
      let copy = tinted.get(key);
      if (copy) return copy;
      copy = document.createElement('canvas');
      copy.width = Math.max(1, Math.ceil(sw));
      copy.height = Math.max(1, Math.ceil(sh));
      const c = copy.getContext('2d');
      c.drawImage(source, sx, sy, sw, sh, 0, 0, sw, sh);
      c.globalCompositeOperation = 'multiply';
      c.fillStyle = `rgb(${r},${g},${b})`;
      c.fillRect(0, 0, copy.width, copy.height);
      // Multiply filled the transparent pixels too; keep the part's own alpha.
      c.globalCompositeOperation = 'destination-in';
      c.drawImage(source, sx, sy, sw, sh, 0, 0, sw, sh);
      if (tinted.size >= kMaxTinted) tinted.delete(tinted.keys().next().value);
      tinted.set(key, copy);
      return copy;
    }

    function colour(r, g, b, a) {
      return `rgba(${r},${g},${b},${a / 255})`;
    }

    // scale: canvas pixels per command pixel (1, except when redrawing after a resize).
    function run(commands, scale) {
      let clips = 0;
      context.setTransform(scale, 0, 0, scale, 0, 0);
      context.globalAlpha = 1;
      for (let i = 0; i < commands.length; ) {
        const op = commands[i];
        const n = ARGS[op];
        if (n === undefined || i + 1 + n > commands.length) {
          if (!reportedBadCommand) console.error(`The frame holds an unknown draw command ${op} at ${i}.`);
          reportedBadCommand = true;
          break;
        }
        const a = commands.subarray(i + 1, i + 1 + n);
        i += 1 + n;
        switch (op) {
          case CLEAR:
            context.save();
            context.setTransform(1, 0, 0, 1, 0, 0);
            context.fillStyle = colour(a[0], a[1], a[2], 255);
            context.fillRect(0, 0, canvas.width, canvas.height);
            context.restore();
            break;
          case RECT:
            context.globalAlpha = 1;
            context.fillStyle = colour(a[4], a[5], a[6], a[7]);
            context.fillRect(a[0], a[1], a[2], a[3]);
            break;
          case IMAGE: {
            const source = textures.get(a[0]);
            if (!source) break;
            const [sx, sy, sw, sh, dx, dy, dw, dh, r, g, b, alpha] = a.subarray(1);
            context.globalAlpha = alpha / 255;
            if (r === 255 && g === 255 && b === 255) context.drawImage(source, sx, sy, sw, sh, dx, dy, dw, dh);
            else context.drawImage(tintedPart(a[0], source, sx, sy, sw, sh, r, g, b), 0, 0, sw, sh, dx, dy, dw, dh);
            context.globalAlpha = 1;
            break;
          }
          case TRANSFORM:
            context.setTransform(scale * a[0], scale * a[1], scale * a[2], scale * a[3], scale * a[4], scale * a[5]);
            break;
          case CLIP:
            context.save();
            context.beginPath();
            context.rect(a[0], a[1], a[2], a[3]);
            context.clip();
            ++clips;
            break;
          case UNCLIP:
            if (clips > 0) {
              context.restore();
              --clips;
            }
            break;
        }
      }
      while (clips-- > 0) context.restore();
    }

    function execute(commands) {
      run(commands, 1);
      last = { commands: commands.slice(), width: canvas.width };
      status.frames++;
      if (status.firstFrameMs === null) {
        status.firstFrameMs = performance.now();
        resolveFirstFrame(status.firstFrameMs);
      }
    }

    // A resized canvas is blank until the next frame; draw the last one scaled.
    screen.onResize = () => {
      if (last) run(last.commands, canvas.width / last.width);
      input.push(RESIZE, canvas.width, canvas.height, screen.ratio());
    };

    return { createTexture, destroyTexture, execute, textureCount: () => textures.size };
  })();

  // ---- input: the one primary pointer, keys, focus and size, in order
  const POINTER_DOWN = 1, POINTER_MOVE = 2, POINTER_UP = 3, POINTER_CANCEL = 4;
  const KEY_DOWN = 5, KEY_UP = 6, FOCUS = 7, BLUR = 8, RESIZE = 9;
  const input = (function () {
    const queue = [];
    // engine/backends/web/web_events.h's WebKey.
    const keys = { Escape: 1, Enter: 2, ' ': 3, ArrowLeft: 4, ArrowRight: 5, ArrowUp: 6, ArrowDown: 7 };
    let captured = null; // the pointer id of the drag in progress

    function push(kind, x, y, value) {
      queue.push(kind, x, y, value);
    }

    function pointerPush(kind, event) {
      const p = screen.toCanvas(event.clientX, event.clientY);
      push(kind, p.x, p.y, 0);
    }

    canvas.addEventListener('pointerdown', (event) => {
      if (!event.isPrimary || event.button !== 0 || captured !== null) return;
      event.preventDefault();
      captured = event.pointerId;
      try {
        canvas.setPointerCapture(event.pointerId);
      } catch (_) {
        // The pointer is already gone; the up or cancel still ends the drag.
      }
      canvas.focus({ preventScroll: true });
      pointerPush(POINTER_DOWN, event);
    });
    canvas.addEventListener('pointermove', (event) => {
      if (captured !== null ? event.pointerId !== captured : !event.isPrimary) return;
      pointerPush(POINTER_MOVE, event);
    });
    canvas.addEventListener('pointerup', (event) => {
      // A touch grants the page user activation only as it ends: start sound here.
      audio.start();
      if (event.pointerId !== captured) return;
      captured = null;
      pointerPush(POINTER_UP, event);
    });
    const cancel = (event) => {
      if (event.pointerId !== captured) return;
      captured = null;
      pointerPush(POINTER_CANCEL, event);
    };
    canvas.addEventListener('pointercancel', cancel);
    canvas.addEventListener('lostpointercapture', cancel);

    // No long-press menu, no text selection, no double-tap zoom, no pinch.
    for (const name of ['contextmenu', 'selectstart', 'dblclick', 'gesturestart'])
      document.addEventListener(name, (event) => event.preventDefault(), { passive: false });
    document.addEventListener('touchmove', (event) => event.preventDefault(), { passive: false });

    window.addEventListener('keydown', (event) => {
      audio.start();
      const key = keys[event.key];
      if (key === undefined || event.ctrlKey || event.metaKey || event.altKey) return;
      event.preventDefault(); // arrows and space would scroll
      if (!event.repeat) push(KEY_DOWN, 0, 0, key);
    });
    window.addEventListener('keyup', (event) => {
      const key = keys[event.key];
      if (key !== undefined) push(KEY_UP, 0, 0, key);
    });
    window.addEventListener('focus', () => push(FOCUS, 0, 0, 0));
    window.addEventListener('blur', () => push(BLUR, 0, 0, 0));

    return {
      push,
      pending: () => queue.length / 4,
      // Moves up to capacity events into out (4 numbers each); returns how many.
      drain(out, capacity) {
        const count = Math.min(capacity, queue.length / 4);
        out.set(queue.splice(0, count * 4));
        return count;
      },
    };
  })();

  // ---- sound: Web Audio once a gesture allows it; silent where there is none
  const audio = (function () {
    const Context = window.AudioContext || window.webkitAudioContext;
    const clips = [null]; // ids from 1
    const voices = new Map();
    let context = null;
    let nextVoice = 1;
    let suspendedByPage = false;

    function start() {
      if (!Context) {
        status.audio = 'unavailable';
        return;
      }
      try {
        if (!context) context = new Context();
        if (context.state === 'suspended' && !document.hidden) context.resume().catch(() => {});
        context.onstatechange = () => (status.audio = context.state);
        status.audio = context.state;
      } catch (error) {
        status.audio = 'unavailable';
        console.warn(`Sound is off: the browser refused an audio context (${error.message}).`);
      }
    }

    function loadClip(samples, rate, loops) {
      const floats = new Float32Array(samples.length);
      for (let i = 0; i < samples.length; ++i) floats[i] = samples[i] / 32768;
      clips.push({ floats, rate, loops, buffer: null });
      return clips.length - 1;
    }

    function bufferOf(clip) {
      if (!clip.buffer) {
        clip.buffer = context.createBuffer(1, Math.max(1, clip.floats.length), clip.rate);
        clip.buffer.getChannelData(0).set(clip.floats);
      }
      return clip.buffer;
    }

    function running() {
      return !!context && context.state === 'running';
    }

    function play(id, volume, pitch, loop) {
      const clip = clips[id];
      if (!clip || !running()) return 0;
      const source = context.createBufferSource();
      source.buffer = bufferOf(clip);
      source.loop = loop;
      source.playbackRate.value = pitch;
      const gain = context.createGain();
      gain.gain.value = volume;
      source.connect(gain).connect(context.destination);
      const voice = nextVoice++;
      voices.set(voice, { source, gain });
      source.onended = () => voices.delete(voice);
      source.start();
      return voice;
    }

    function stop(voice) {
      const v = voices.get(voice);
      if (!v) return;
      voices.delete(voice);
      try {
        v.source.stop();
      } catch (_) {
        // Already ended.
      }
    }

    function setVolume(voice, volume) {
      const v = voices.get(voice);
      if (v) v.gain.gain.value = volume;
    }

    // A hidden page is quiet; it sounds again when it comes back.
    function pageHidden(hidden) {
      if (!context) return;
      if (hidden && context.state === 'running') {
        suspendedByPage = true;
        context.suspend().catch(() => {});
      } else if (!hidden && suspendedByPage) {
        suspendedByPage = false;
        context.resume().catch(() => {});
      }
    }

    return { start, loadClip, play, stop, setVolume, running, pageHidden, voiceCount: () => voices.size };
  })();

  // ---- storage: a file's bytes as base64 under one key, written whole
  const storage = (function () {
    function store() {
      try {
        return window.localStorage;
      } catch (_) {
        return null; // storage switched off for this site
      }
    }

    function encode(bytes) {
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(text);
    }

    function decode(text) {
      if (text.length % 4 !== 0 || !/^[A-Za-z0-9+/]*={0,2}$/.test(text)) return undefined;
      const binary = atob(text);
      const bytes = new Uint8Array(binary.length);
      for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
      return bytes;
    }

    // null when the key holds nothing, undefined when it holds something that is not base64.
    function readBytes(key) {
      const s = store();
      const text = s ? s.getItem(key) : null;
      return text === null ? null : decode(text);
    }

    function setItem(key, text) {
      const s = store();
      if (!s) return 'This browser keeps no storage for the page, so nothing is kept after it closes.';
      try {
        s.setItem(key, text);
        return '';
      } catch (error) {
        // The browser refused the whole write; the old value is untouched.
        return `The browser refused to store "${key}" (${error.name}: it may be out of space); the previous copy is kept.`;
      }
    }

    function writeBytes(key, bytes) {
      return setItem(key, encode(bytes));
    }

    function copy(from, to) {
      const s = store();
      const text = s ? s.getItem(from) : null;
      return text === null ? '' : setItem(to, text);
    }

    function remove(key) {
      const s = store();
      if (s) s.removeItem(key);
    }

    function keys(prefix) {
      const s = store();
      const out = [];
      for (let i = 0; s && i < s.length; ++i) if (s.key(i).startsWith(prefix)) out.push(s.key(i));
      return out;
    }

    return { readBytes, writeBytes, copy, remove, keys, encode, decode };
  })();

  // ---- the page's life: hidden or left means pause, now, before the tab goes away
  let hidden = false;
  function notifyHidden(now) {
    audio.pageHidden(now);
    if (now === hidden) return;
    hidden = now;
    if (typeof Module._upshot_web_pause === 'function') Module._upshot_web_pause(now ? 1 : 0);
  }
  document.addEventListener('visibilitychange', () => notifyHidden(document.visibilityState === 'hidden'));
  window.addEventListener('pagehide', () => notifyHidden(true));
  window.addEventListener('pageshow', () => notifyHidden(document.visibilityState === 'hidden'));
  document.addEventListener('freeze', () => notifyHidden(true));

  function vibrate(milliseconds) {
    if (typeof navigator.vibrate !== 'function') return;
    try {
      navigator.vibrate(milliseconds);
    } catch (_) {
      // Refused without a user gesture: a missed buzz, nothing more.
    }
  }

  // ---- the module: the font is fetched while the game downloads, and put where it reads it
  const fontPath = '/fonts/DejaVuSans-Bold.ttf';
  const font = fetch('dejavu-sans-bold.ttf')
    .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error(response.statusText))))
    .catch((error) => {
      console.warn(`The font did not load (${error.message}); text will not show.`);
      return null;
    });

  let frameStart = 0;
  window.Module = {
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    preRun: [
      () => {
        Module.addRunDependency('font');
        font.then((bytes) => {
          if (bytes) {
            Module.FS.mkdir('/fonts');
            Module.FS.writeFile(fontPath, new Uint8Array(bytes));
          }
          Module.removeRunDependency('font');
        });
      },
    ],
    onAbort: (what) => fail(`The game stopped: ${what}. Reload the page to play again.`),
    preMainLoop: () => (frameStart = performance.now()),
    postMainLoop: () => {
      const work = performance.now() - frameStart;
      status.frameWorkMs += (work - status.frameWorkMs) / 30;
      status.frameWorkMaxMs = Math.max(status.frameWorkMaxMs, work);
    },
  };
  if (typeof WebAssembly !== 'object') fail('This browser cannot run the game: it has no WebAssembly.');

  // ---- the runner protocol in the page, positions in CSS pixels of the page
  function toScreenRequest(request) {
    if (['press', 'move', 'release'].includes(request.cmd) && typeof request.x === 'number' && typeof request.y === 'number') {
      const p = screen.toCanvas(request.x, request.y);
      return { ...request, x: p.x, y: p.y };
    }
    return request;
  }

  function toClientAnswer(answer) {
    const board = answer && answer.board;
    if (board && Array.isArray(board.columnScreenX)) {
      board.columnScreenX = board.columnScreenX.map((x) => screen.toClient(x, 0).x);
      board.shootScreenY = screen.toClient(0, board.shootScreenY).y;
    }
    return answer;
  }

  function command(text) {
    let request;
    try {
      request = JSON.parse(text);
    } catch (_) {
      request = null;
    }
    if (typeof Module._upshot_web_command !== 'function')
      return JSON.stringify({ ok: false, error: 'The game has not started yet.' });
    const line = request && typeof request === 'object' ? JSON.stringify(toScreenRequest(request)) : String(text);
    const answer = Module.ccall('upshot_web_command', 'string', ['string'], [line]);
    return JSON.stringify(toClientAnswer(JSON.parse(answer)));
  }

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker
        .register('sw.js')
        .then(() => (status.serviceWorker = 'registered'))
        .catch((error) => (status.serviceWorker = `failed: ${error.message}`));
    });
  } else {
    status.serviceWorker = 'unavailable';
  }

  window.UpshotPage = { manual: params.has('manual'), status, fail, screen, draw, input, audio, storage, vibrate };
  window.upshot = { command, status, firstFrame };
})();
