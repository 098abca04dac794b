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
    // Milliseconds of work in an animation frame (the game's step, its drawing,
    // the canvas commands, start-up work spread over the first frames): the
    // mean of the last frames, the most of any frame, and the sum and count
    // since they were last set to 0.
    frameWorkMs: 0,
    frameWorkMaxMs: 0,
    frameWorkTotalMs: 0,
    frameWorkCount: 0,
    spritesLeft: null, // pictures still to be made after the first frame
    error: null,
    openedUrls: [], // addresses the game asked to open, each in a new tab
    ended: false, // the game quit (its own quit confirmation)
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

  // ---- the screen: a portrait canvas as large as fits, sharp at the device's density.
  // A phone held sideways would get a game a quarter of its width: the page asks
  // for it upright instead, and the game waits meanwhile. Tablets and desktops,
  // whose landscape screens are tall enough, keep the letterboxed game.
  const screen = (function () {
    // Width over height: from a tall phone (9:21) to the classic 9:16; outside
    // that range the canvas is letterboxed.
    const narrowest = 9 / 21;
    const widest = 9 / 16;
    let cssWidth = 1;
    let cssHeight = 1;
    let onResize = () => {};
    let sideways = false;
    let onSideways = () => {};
    // A replay holds the shape it was recorded at: its screen's pixels, letterboxed.
    let held = null;

    // A phone: a touch screen whose short side is under 500 CSS pixels (a tablet's is 600 or more).
    function isPhone() {
      const touch = window.matchMedia ? window.matchMedia('(pointer: coarse)').matches : false;
      return touch && Math.min(window.screen.width, window.screen.height) < 500;
    }

    function viewport() {
      const v = window.visualViewport;
      return { width: v ? v.width : window.innerWidth, height: v ? v.height : window.innerHeight };
    }

    function fit() {
      const { width: vw, height: vh } = viewport();
      const turned = vw > vh && isPhone();
      if (turned !== sideways) {
        sideways = turned;
        document.body.classList.toggle('sideways', sideways);
        onSideways(sideways);
      }
      let height = vh;
      let width = Math.min(vw, height * widest);
      if (width / height < narrowest) height = width / narrowest;
      const ratio = window.devicePixelRatio || 1;
      let backingWidth = Math.max(1, Math.round(width * ratio));
      let backingHeight = Math.max(1, Math.round(height * ratio));
      if (held) {
        const scale = Math.min(vw / held.width, vh / held.height);
        width = held.width * scale;
        height = held.height * scale;
        backingWidth = held.width;
        backingHeight = held.height;
      }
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
      holdShape(width, height) {
        held = { width, height };
        fit();
      },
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
      // A phone held sideways: the page asks for it upright.
      sideways: () => sideways,
      set onSideways(handler) {
        onSideways = handler;
      },
    };
  })();

  // ---- drawing: the engine's textures by id, and its draw list executed as the
  // engine's drawing rules say (engine/backend/draw_list.h)
  const draw = (function () {
    // One command is 13 four-byte words (engine/backends/web/web_renderer.cpp):
    // dst x y w h, src x y w h (floats), colour (4 bytes), texture id, fill amount,
    // fill start, clip index (-1: none). A clip is 5 floats: x y w h, corner radius.
    const WORDS = 13;
    const BYTES = WORDS * 4;
    const CLIP_WORDS = 5;
    const textures = new Map();
    // Tinted copies of whole textures, one per colour, most recently used last:
    // Canvas 2D cannot multiply an image by a colour as it draws it.
    const tinted = new Map();
    const kMaxTinted = 256;
    const fills = new Map(); // colour as one number -> its CSS text
    let last = null; // the last frame, to draw again at once when the canvas is resized

    function freeTinted(id) {
      for (const key of tinted.keys()) if (key.startsWith(id + ':')) tinted.delete(key);
    }

    // sampling: 0 bilinear, 1 nearest, -1 as the texture had it. The pixels are copied.
    function putTexture(id, width, height, rgba, sampling) {
      const old = textures.get(id);
      const nearest = sampling < 0 ? !!(old && old.nearest) : sampling === 1;
      freeTinted(id);
      if (!(width > 0 && height > 0)) {
        textures.set(id, { surface: null, nearest });
        return;
      }
      const pixels = new Uint8ClampedArray(rgba);
      const surface = document.createElement('canvas');
      surface.width = width;
      surface.height = height;
      surface.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
      // Glyph atlases and most sprites are white shapes: those tint exactly, and
      // quickly, by filling their shape with the colour.
      let white = true;
      for (let i = 0; white && i < pixels.length; i += 4)
        white = pixels[i + 3] === 0 || (pixels[i] & pixels[i + 1] & pixels[i + 2]) === 255;
      textures.set(id, { surface, pixels: white ? null : pixels, width, height, nearest, white });
    }

    function freeTexture(id) {
      textures.delete(id);
      freeTinted(id);
    }

    function tintedSurface(id, texture, r, g, b) {
      const key = `${id}:${r},${g},${b}`;
      let copy = tinted.get(key);
      if (copy) {
        tinted.delete(key);
        tinted.set(key, copy);
        return copy;
      }
      copy = document.createElement('canvas');
      copy.width = texture.width;
      copy.height = texture.height;
      const c = copy.getContext('2d');
      if (texture.white) {
        c.drawImage(texture.surface, 0, 0);
        c.globalCompositeOperation = 'source-in';
        c.fillStyle = `rgb(${r},${g},${b})`;
        c.fillRect(0, 0, copy.width, copy.height);
      } else {
        // Each texel times the colour, on the straight (not premultiplied) values.
        const p = texture.pixels;
        const out = new Uint8ClampedArray(p.length);
        for (let i = 0; i < p.length; i += 4) {
          out[i] = (p[i] * r) / 255;
          out[i + 1] = (p[i + 1] * g) / 255;
          out[i + 2] = (p[i + 2] * b) / 255;
          out[i + 3] = p[i + 3];
        }
        c.putImageData(new ImageData(out, copy.width, copy.height), 0, 0);
      }
      if (tinted.size >= kMaxTinted) tinted.delete(tinted.keys().next().value);
      tinted.set(key, copy);
      return copy;
    }

    function fillOf(r, g, b, a) {
      const key = ((r << 24) | (g << 16) | (b << 8) | a) >>> 0;
      let text = fills.get(key);
      if (text === undefined) {
        text = `rgba(${r},${g},${b},${a / 255})`;
        if (fills.size > 4096) fills.clear();
        fills.set(key, text);
      }
      return text;
    }

    // A pixel belongs to a rectangle when its centre lies inside it.
    const edge = (v) => Math.ceil(v - 0.5);

    // Draws count commands read from buffer at byte offset, for a target of
    // width x height pixels (stretched when the canvas has another size).
    // The path of a clip: its rectangle to whole pixels (a pixel is inside when
    // its centre is), its corners rounded.
    function clipPath(c, k) {
      const x0 = edge(c[k]), y0 = edge(c[k + 1]), x1 = edge(c[k] + c[k + 2]), y1 = edge(c[k + 1] + c[k + 3]);
      const r = Math.max(0, Math.min(c[k + 4], c[k + 2] / 2, c[k + 3] / 2));
      context.beginPath();
      if (!(r > 0)) {
        context.rect(x0, y0, Math.max(0, x1 - x0), Math.max(0, y1 - y0));
        return;
      }
      context.moveTo(x0 + r, y0);
      context.arcTo(x1, y0, x1, y1, r);
      context.arcTo(x1, y1, x0, y1, r);
      context.arcTo(x0, y1, x0, y0, r);
      context.arcTo(x0, y0, x1, y0, r);
      context.closePath();
    }

    // clips: clipCount clips of CLIP_WORDS floats (a Float32Array), or none.
    function run(buffer, offset, count, width, height, clear, clips = null, clipCount = 0) {
      const f = new Float32Array(buffer, offset, count * WORDS);
      const u32 = new Uint32Array(buffer, offset, count * WORDS);
      const i32 = new Int32Array(buffer, offset, count * WORDS);
      const u8 = new Uint8Array(buffer, offset, count * BYTES);
      let clipped = -1; // the clip in force, set on a saved state
      context.setTransform(1, 0, 0, 1, 0, 0);
      context.globalAlpha = 1;
      context.globalCompositeOperation = 'copy';
      context.fillStyle = fillOf(clear[0], clear[1], clear[2], clear[3]);
      context.fillRect(0, 0, canvas.width, canvas.height);
      context.globalCompositeOperation = 'source-over';
      if (!(width > 0 && height > 0)) return;
      context.setTransform(canvas.width / width, 0, 0, canvas.height / height, 0, 0);
      for (let i = 0; i < count; ++i) {
        const w = i * WORDS;
        const alpha = u8[w * 4 + 35];
        if (alpha === 0) continue;
        const clip = i32[w + 12] >= 0 && i32[w + 12] < clipCount ? i32[w + 12] : -1;
        if (clip !== clipped) {
          if (clipped >= 0) context.restore();
          clipped = clip;
          if (clip >= 0) {
            context.save();
            clipPath(clips, clip * CLIP_WORDS);
            context.clip();
          }
        }
        const x0 = edge(f[w]), y0 = edge(f[w + 1]);
        const x1 = edge(f[w] + f[w + 2]), y1 = edge(f[w + 1] + f[w + 3]);
        if (!(x1 > x0 && y1 > y0)) continue;
        const id = u32[w + 9];
        let texture = null;
        if (id !== 0) {
          texture = textures.get(id);
          if (!texture || !texture.surface || !(f[w + 6] > 0 && f[w + 7] > 0)) continue; // unknown: skipped
        }
        const amount = f[w + 10];
        const pie = amount < 1 && amount > -1;
        if (pie) {
          if (amount === 0) continue;
          const cx = f[w] + f[w + 2] / 2, cy = f[w + 1] + f[w + 3] / 2;
          // Turns clockwise from 12 o'clock; the canvas counts radians clockwise from 3.
          const start = (f[w + 11] - 0.25) * 2 * Math.PI;
          context.save();
          context.beginPath();
          context.moveTo(cx, cy);
          context.arc(cx, cy, Math.hypot(f[w + 2], f[w + 3]) / 2 + 1, start, start + amount * 2 * Math.PI, amount < 0);
          context.closePath();
          context.clip();
        }
        const r = u8[w * 4 + 32], g = u8[w * 4 + 33], b = u8[w * 4 + 34];
        if (texture) {
          context.globalAlpha = alpha / 255;
          context.imageSmoothingEnabled = !texture.nearest;
          const source = (r & g & b) === 255 ? texture.surface : tintedSurface(id, texture, r, g, b);
          context.drawImage(source, f[w + 4], f[w + 5], f[w + 6], f[w + 7], x0, y0, x1 - x0, y1 - y0);
          context.globalAlpha = 1;
        } else {
          context.fillStyle = fillOf(r, g, b, alpha);
          context.fillRect(x0, y0, x1 - x0, y1 - y0);
        }
        if (pie) context.restore();
      }
      if (clipped >= 0) context.restore();
      context.setTransform(1, 0, 0, 1, 0, 0);
    }

    // The engine's frame: count commands at byte offset of buffer (the module's memory).
    function execute(buffer, offset, count, width, height, clear, clipsOffset = 0, clipCount = 0) {
      const bytes = new Uint8Array(buffer, offset, count * BYTES).slice();
      const clips = new Float32Array(buffer, clipsOffset, clipCount * CLIP_WORDS).slice();
      last = { bytes, count, width, height, clear: Array.from(clear), clips, clipCount };
      run(bytes.buffer, 0, count, width, height, last.clear, clips, clipCount);
      status.frames++;
      status.drawCommands = count;
      if (status.firstFrameMs === null) {
        status.firstFrameMs = performance.now();
        resolveFirstFrame(status.firstFrameMs);
      }
    }

    // A resized canvas is blank until the next frame; draw the last one stretched.
    screen.onResize = () => {
      if (last) run(last.bytes.buffer, 0, last.count, last.width, last.height, last.clear, last.clips, last.clipCount);
      input.push(RESIZE, canvas.width, canvas.height, screen.ratio());
    };

    return { putTexture, freeTexture, execute, run, textureCount: () => textures.size, tintedCount: () => tinted.size };
  })();

  // ---- input: the one primary pointer, keys, focus and size, in order
  const POINTER_DOWN = 1, POINTER_MOVE = 2, POINTER_UP = 3, POINTER_CANCEL = 4;
  const KEY_DOWN = 5, KEY_UP = 6, FOCUS = 7, BLUR = 8, RESIZE = 9;
  const input = (function () {
    const queue = [];
    // engine/backends/web/web_events.h's WebKey.
    const keys = { Escape: 1, Enter: 2, ' ': 3, ArrowLeft: 4, ArrowRight: 5, ArrowUp: 6, ArrowDown: 7, Backspace: 8 };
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

  // ---- sound: Web Audio once a gesture allows it; silent where there is none.
  // The engine's clips by its ids, played on two channels (effects, music).
  const audio = (function () {
    const Context = window.AudioContext || window.webkitAudioContext;
    const clips = new Map();
    const voices = new Set();
    const volume = { effects: 1, music: 1 };
    let context = null;
    let channels = null; // a gain node each
    let wantedMusic = null; // the clip the game last asked to loop, until it asks to stop
    let musicPaused = false; // held by the game; resumed from pausedAt
    let pausedAt = null; // seconds into the music loop where it was held
    let music = null; // its source, while it sounds
    let suspendedByPage = false;

    function running() {
      return !!context && context.state === 'running';
    }

    function start() {
      if (!Context) {
        status.audio = 'unavailable';
        return;
      }
      try {
        if (!context) {
          context = new Context();
          channels = { effects: context.createGain(), music: context.createGain() };
          for (const name of ['effects', 'music']) {
            channels[name].gain.value = volume[name];
            channels[name].connect(context.destination);
          }
          context.onstatechange = () => {
            status.audio = context.state;
            startMusic();
          };
        }
        if (context.state === 'suspended' && !document.hidden) context.resume().catch(() => {});
        status.audio = context.state;
      } catch (error) {
        context = null;
        status.audio = 'unavailable';
        console.warn(`Sound is off: the browser refused an audio context (${error.message}).`);
      }
    }

    // 16-bit samples, copied once; a second load of an id replaces the clip.
    function loadClip(id, samples, rate, loops) {
      const floats = new Float32Array(samples.length);
      for (let i = 0; i < samples.length; ++i) floats[i] = samples[i] / 32768;
      clips.set(id, { floats, rate, loops, buffer: null });
      if (id === wantedMusic) startMusic();
    }

    function bufferOf(clip) {
      if (!clip.buffer) {
        clip.buffer = context.createBuffer(1, Math.max(1, clip.floats.length), clip.rate);
        clip.buffer.getChannelData(0).set(clip.floats);
      }
      return clip.buffer;
    }

    function sourceOf(clip, gain, loop, offset = 0) {
      const source = context.createBufferSource();
      source.buffer = bufferOf(clip);
      source.loop = loop;
      source.connect(gain);
      source.start(0, offset);
      return source;
    }

    // True when it sounds (a running context and a known clip).
    function playClip(id, level) {
      const clip = clips.get(id);
      if (!clip || !running()) return false;
      const gain = context.createGain();
      gain.gain.value = Math.min(1, Math.max(0, level));
      gain.connect(channels.effects);
      const source = sourceOf(clip, gain, false);
      voices.add(source);
      source.onended = () => voices.delete(source);
      return true;
    }

    function stopSource(source) {
      try {
        source.stop();
      } catch (_) {
        // Already ended.
      }
    }

    function startMusic() {
      if (musicPaused) return;
      const clip = clips.get(wantedMusic);
      if (music && music.clip === wantedMusic) return;
      if (music) stopSource(music.source);
      music = null;
      if (!clip || !running()) return;
      const offset = pausedAt ?? 0;
      pausedAt = null;
      music = { clip: wantedMusic, source: sourceOf(clip, channels.music, true, offset), startedAt: context.currentTime - offset };
    }

    // Silences every effect still sounding; the music goes on.
    function stopClips() {
      for (const source of voices) stopSource(source);
      voices.clear();
    }

    // Holds the music where it is; resumeMusic goes on from there.
    function pauseMusic() {
      if (!music) return;
      const length = music.source.buffer.duration || 1;
      pausedAt = (context.currentTime - music.startedAt) % length;
      stopSource(music.source);
      music = null;
      musicPaused = true;
    }

    function resumeMusic() {
      if (!musicPaused) return;
      musicPaused = false;
      startMusic();
    }

    function playMusic(id) {
      wantedMusic = id;
      pausedAt = null;
      musicPaused = false;
      if (music) stopSource(music.source);
      music = null;
      startMusic();
    }

    function stopMusic() {
      wantedMusic = null;
      pausedAt = null;
      musicPaused = false;
      if (music) stopSource(music.source);
      music = null;
    }

    function setVolume(isMusic, level) {
      const name = isMusic ? 'music' : 'effects';
      volume[name] = Math.min(1, Math.max(0, level));
      if (channels) channels[name].gain.value = volume[name];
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

    function state() {
      return {
        context: context ? context.state : status.audio,
        clips: clips.size,
        effects: voices.size,
        music: music ? music.clip : null,
        wantedMusic,
        volume: { ...volume },
      };
    }

    return {
      start, loadClip, playClip, playMusic, stopMusic, stopClips, pauseMusic, resumeMusic, setVolume, running, pageHidden,
      state,
    };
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

  // ---- the page's life: hidden or left means pause, now, before the tab goes away;
  // a phone held sideways pauses the game too, until it is upright again.
  let away = false; // the page is hidden or being left
  let told = false; // what the game was last told
  let started = false; // the module's runtime is up: its functions can be called
  function tellGame() {
    const now = away || screen.sideways();
    audio.pageHidden(now);
    if (now === told || !started) return;
    told = now;
    Module._upshot_web_pause(now ? 1 : 0);
  }
  function notifyHidden(now) {
    away = now;
    tellGame();
  }
  screen.onSideways = tellGame;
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

  // A new tab, with no way back to this page from it.
  function openUrl(address) {
    status.openedUrls.push(address);
    window.open(address, '_blank', 'noopener');
  }

  // A page cannot close itself: it says that the game has ended, on a page of
  // its own (the game's last frame, the half-faded quit box, goes).
  function ended() {
    status.ended = true;
    document.body.classList.add('ended');
    const message = document.getElementById('message');
    if (message) {
      message.textContent = 'Upshot has ended. Reload the page to play again.';
      message.hidden = false;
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

  // ---- replays: ?replay=URL (or a file dropped on the page) plays one instead of a game
  // The bytes of a dropped replay wait here while the page loads again to play it.
  const kDroppedReplayKey = 'upshot-dropped-replay';
  const replayParam = params.get('replay');
  const replayPath = '/replay/session.replay';

  function replayBytesGiven() {
    if (replayParam === null) return Promise.resolve(null);
    if (replayParam === 'dropped') {
      const text = sessionStorage.getItem(kDroppedReplayKey);
      if (text === null) return Promise.reject(new Error('the dropped file is no longer kept'));
      return Promise.resolve(Uint8Array.from(atob(text), (c) => c.charCodeAt(0)));
    }
    return fetch(new URL(replayParam, location.href))
      .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error(response.statusText))))
      .then((buffer) => new Uint8Array(buffer));
  }
  const replayGiven = replayBytesGiven();

  // Loads the page again to play these bytes as a replay (with the watch's
  // controls and a way back to the game when `watch`).
  function playReplay(bytes, watch) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    sessionStorage.setItem(kDroppedReplayKey, btoa(text));
    const next = new URL(location.href);
    next.search = '';
    next.searchParams.set('replay', 'dropped');
    if (watch) next.searchParams.set('watch', '');
    for (const kept of ['manual', 'seed']) if (params.has(kept)) next.searchParams.set(kept, params.get(kept));
    location.assign(next.href);
  }

  // Back from a watched run: the page loads the player's own game again, from their saves.
  function backToTheGame() {
    sessionStorage.removeItem(kDroppedReplayKey);
    const next = new URL(location.href);
    next.search = '';
    for (const kept of ['manual', 'seed']) if (params.has(kept)) next.searchParams.set(kept, params.get(kept));
    location.assign(next.href);
  }

  // A page stepped by hand taps the watch's controls and runs its frames here.
  function stepWatch(control, frames) {
    if (typeof Module._upshot_web_watch_step !== 'function') return { ok: false, error: 'The game has not started yet.' };
    return JSON.parse(Module.ccall('upshot_web_watch_step', 'string', ['string', 'number'], [control || '', frames || 0]));
  }

  // What the game's share sheet wrote in the module's files (the picture, the
  // run's replay beside it) goes to the browser's share sheet with the text,
  // or, where the browser cannot share files, among the person's downloads.
  function shareFiles(picturePath, attachedPath, text) {
    const files = [];
    const read = (where, type) => {
      try {
        const name = where.split('/').pop();
        files.push(new File([Module.FS.readFile(where)], name, { type }));
      } catch (_) {
        // written and gone: nothing to hand on
      }
    };
    read(picturePath, 'image/png');
    if (attachedPath) read(attachedPath, 'application/octet-stream');
    status.sharedFiles = files.map((f) => f.name);
    if (navigator.canShare && navigator.canShare({ files })) {
      status.sharedBy = 'share';
      navigator.share({ files, text }).catch(() => {});
      return;
    }
    status.sharedBy = 'download';
    for (const file of files) {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(file);
      link.download = file.name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }
  }

  // The page's session so far as a replay file's bytes; null while a replay plays.
  function record() {
    if (typeof Module._upshot_web_record !== 'function') return null;
    UpshotPage.replay.last = null;
    return Module._upshot_web_record() ? UpshotPage.replay.last : null;
  }

  // Saves the session so far as a file among the person's downloads.
  function downloadReplay(name) {
    const bytes = record();
    if (!bytes) return false;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = name || `upshot-${new Date().toISOString().replace(/[:.]/g, '-')}.replay`;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    return true;
  }

  // Where the replay being played stands: { over, frames, end, recorded, matches, divergedAt }.
  function replayState(finish) {
    if (typeof Module._upshot_web_replay_state !== 'function') return { ok: false, error: 'The game has not started yet.' };
    return JSON.parse(Module.ccall('upshot_web_replay_state', 'string', ['number'], [finish ? 1 : 0]));
  }

  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    const file = event.dataTransfer && event.dataTransfer.files[0];
    if (file) file.arrayBuffer().then((buffer) => playReplay(new Uint8Array(buffer), false));
  });

  // A finished run offers its replay for download while the game-over popup
  // shows: a link at the top of the game, over the pause button, which does
  // nothing once the run is over.
  function offerReplayDownload(on) {
    let link = document.getElementById('replay-download');
    if (!on) {
      if (link) link.hidden = true;
      return;
    }
    if (!link) {
      link = document.createElement('a');
      link.id = 'replay-download';
      link.href = '#';
      link.textContent = 'Save the replay';
      link.style.cssText =
        'position:absolute;transform:translateX(-50%);font:14px sans-serif;color:#f2f2f2;background:#1e2233;' +
        'border:1px solid #f2f2f2;padding:6px 10px;border-radius:6px;text-decoration:none;z-index:2';
      link.addEventListener('click', (event) => {
        event.preventDefault();
        downloadReplay();
      });
      document.body.appendChild(link);
    }
    const box = canvas.getBoundingClientRect();
    link.style.left = `${box.left + box.width / 2}px`;
    link.style.top = `${box.top + 10}px`;
    link.hidden = false;
  }

  let frameStart = 0;
  window.Module = {
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    preRun: [
      () => {
        if (replayParam === null) return;
        Module.addRunDependency('replay');
        replayGiven
          .then((bytes) => {
            Module.FS.mkdir('/replay');
            Module.FS.writeFile(replayPath, bytes);
          })
          // The game then does not start: what would play is not the replay asked for.
          .then(() => Module.removeRunDependency('replay'))
          .catch((error) => fail(`The replay could not be loaded (${error.message}).`));
      },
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
    // A page that opens sideways holds the game from its first frame.
    onRuntimeInitialized: () => {
      started = true;
      tellGame();
    },
    onAbort: (what) => fail(`The game stopped: ${what}. Reload the page to play again.`),
    preMainLoop: () => (frameStart = performance.now()),
    postMainLoop: () => {
      const work = performance.now() - frameStart;
      status.frameWorkMs += (work - status.frameWorkMs) / 30;
      status.frameWorkMaxMs = Math.max(status.frameWorkMaxMs, work);
      status.frameWorkTotalMs += work;
      status.frameWorkCount++;
    },
  };
  if (typeof WebAssembly !== 'object') fail('This browser cannot run the game: it has no WebAssembly.');

  // ---- the runner protocol in the page, positions in CSS pixels of the page
  // Screen positions in answers go by these names; a plain x or y is a board slot.
  const isX = (key) => key === 'sx' || /ScreenX$/.test(key);
  const isY = (key) => key === 'sy' || /ScreenY$/.test(key);

  // Every position of the request, from the page's CSS pixels to the canvas's.
  function toScreenRequest(request) {
    if (!['press', 'move', 'release'].includes(request.cmd)) return request;
    const out = { ...request };
    if (typeof out.x === 'number' && typeof out.y === 'number') {
      const p = screen.toCanvas(out.x, out.y);
      out.x = p.x;
      out.y = p.y;
    }
    return out;
  }

  // Every screen position of the answer (sx, sy, columnScreenX, shootScreenY, ...),
  // from the canvas's pixels to the page's CSS pixels.
  function toClient(value, key) {
    if (typeof value === 'number') {
      if (isX(key)) return screen.toClient(value, 0).x;
      if (isY(key)) return screen.toClient(0, value).y;
      return value;
    }
    if (Array.isArray(value)) return value.map((v) => toClient(v, key));
    if (value && typeof value === 'object') {
      const out = {};
      for (const [k, v] of Object.entries(value)) out[k] = toClient(v, k);
      return out;
    }
    return value;
  }

  // What the person sees: the canvas as a PNG, in a data URL.
  function screenshot() {
    return { ok: true, url: canvas.toDataURL('image/png'), width: canvas.width, height: canvas.height };
  }

  function command(text) {
    let request;
    try {
      request = JSON.parse(text);
    } catch (_) {
      request = null;
    }
    if (request && request.cmd === 'screenshot') return JSON.stringify(screenshot());
    if (typeof Module._upshot_web_command !== 'function')
      return JSON.stringify({ ok: false, error: 'The game has not started yet.' });
    const line = request && typeof request === 'object' ? JSON.stringify(toScreenRequest(request)) : String(text);
    return JSON.stringify(toClient(JSON.parse(Module.ccall('upshot_web_command', 'string', ['string'], [line])), ''));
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

  // The engine's software picture of the scene as it stands: { width, height, data } (RGBA).
  function softwareFrame() {
    softwareFrame.last = null;
    if (typeof Module._upshot_web_software_frame === 'function') Module._upshot_web_software_frame();
    return softwareFrame.last;
  }

  // The sprites the next frame draws: [{ name, found, opaque }] (opaque: its texels not transparent).
  function shownSprites() {
    if (typeof Module._upshot_web_shown_sprites !== 'function') return [];
    return JSON.parse(Module.ccall('upshot_web_shown_sprites', 'string', [], []));
  }

  // The score server's half: the game's requests through fetch, each answer handed
  // back whole (or as no answer, with the reason) for the game's next frame.
  function httpSend(id, method, url, token, type, body, maxAnswer) {
    const headers = {};
    if (token) headers.Authorization = 'Bearer ' + token;
    if (method === 'POST') headers['Content-Type'] = type;
    const stop = new AbortController();
    const timer = setTimeout(() => stop.abort(), 10000);
    const answer = (status, bytes, error) => {
      clearTimeout(timer);
      Module.ccall('upshot_http_answer', null, ['number', 'number', 'array', 'number', 'string'],
        [id, status, bytes, bytes.length, error]);
    };
    fetch(url, { method, headers, body: method === 'POST' ? body : undefined, signal: stop.signal, cache: 'no-store' })
      .then((response) => response.arrayBuffer().then((buffer) => {
        if (buffer.byteLength > maxAnswer) return answer(0, new Uint8Array(0), 'the answer is too long');
        answer(response.status, new Uint8Array(buffer), '');
      }))
      .catch((error) => answer(0, new Uint8Array(0), String((error && error.message) || error)));
  }
  Module.upshotHttpSend = httpSend;

  // ?seed=N: the game's seed, as ./play --seed N takes it; -1 for one from the clock.
  const seedParam = /^\d{1,15}$/.test(params.get('seed') || '') ? Number(params.get('seed')) : -1;

  window.UpshotPage = {
    manual: params.has('manual'),
    seed: seedParam,
    // ?games-server=https://HOST: the score server, as --games-server takes it.
    gamesServer: params.get('games-server') || '',
    status,
    fail,
    screen,
    draw,
    input,
    audio,
    storage,
    vibrate,
    openUrl,
    ended,
    softwareFrame,
    shownSprites,
    watch: params.has('watch'),
    shareFiles,
    replay: {
      last: null,
      watch: (bytes) => playReplay(bytes, true),
      back: backToTheGame,
      clearStorage: (prefix) => {
        for (const key of Object.keys(localStorage)) if (key.startsWith(prefix)) localStorage.removeItem(key);
      },
      offerDownload: offerReplayDownload,
    },
  };
  window.upshot = {
    command,
    status,
    firstFrame,
    record,
    downloadReplay,
    playReplay,
    replay: () => replayState(false),
    finishReplay: () => replayState(true),
    watch: { step: stepWatch },
  };
})();
