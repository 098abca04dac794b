// The game in a desktop browser: it loads and draws, a run starts, the mouse
// shoots, a prepared merge happens and shows its theme colour, the page's hiding
// reaches the game at once, and files round-trip through localStorage.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launchBrowser, openGame } from './support/browser.mjs';
import { command, near, pixelAt, startRun, waitForState } from './support/game.mjs';
import { serveSite } from './support/server.mjs';

const kBackground = [0x1e, 0x22, 0x33, 255]; // the classic theme's background
const kFour = [0xf0, 0x8a, 0x24, 255]; // the classic theme's tint of a 4
const kClips = 15; // the synthesised sounds: 11 shots, coin, game over, button, music

describe('the game page on a desktop', () => {
  let server, browser, page, problems;

  before(async () => {
    server = await serveSite();
    browser = await launchBrowser();
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    ({ page, problems } = await openGame(context, server.url));
  });
  after(async () => {
    await browser?.close();
    await server?.stop();
  });

  test('draws its first frame in a portrait canvas, letterboxed and sharp', async () => {
    const status = await page.evaluate(() => window.upshot.status);
    assert.equal(status.error, null);
    assert.ok(status.fontBytes > 1000, 'the font reached the game');
    // The page measures each frame's work between its hooks around the frame.
    assert.ok(status.frameWorkCount > 0, 'each frame is measured');
    const box = await page.evaluate(() => {
      const c = document.getElementById('upshot');
      const r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height, backing: [c.width, c.height] };
    });
    assert.deepEqual(box, { left: (1280 - 450) / 2, top: 0, width: 450, height: 800, backing: [450, 800] });
    const middle = await pixelAt(page, box.left + box.width / 2, box.height * 0.3);
    assert.ok(near(middle, kBackground), `the theme background is behind the board: ${middle}`);
    assert.deepEqual(problems, []);
  });

  test('a run starts, the mouse shoots into the column it is released over, and a merge shows its tint', async () => {
    await startRun(page);
    const { board } = await command(page, { cmd: 'state' });
    await command(page, { cmd: 'set-next', value: 2 });
    // Press over one column, drag, release over another: the number goes where it was released.
    await page.mouse.move(board.columnScreenX[1], board.shootScreenY);
    await page.mouse.down();
    await page.mouse.move(board.columnScreenX[3], board.shootScreenY, { steps: 5 });
    await page.mouse.up();
    let state = await waitForState(page, (s) => s.board.cells.length === 1 && s.state === 'PLAYING', 'one landed number');
    assert.equal(state.board.cells[0].x, 3);

    await command(page, { cmd: 'set-board', cells: [{ x: 2, y: 0, value: 2 }] });
    await command(page, { cmd: 'set-next', value: 2 });
    await page.mouse.move(board.columnScreenX[2], board.shootScreenY);
    await page.mouse.down();
    await page.mouse.up();
    state = await waitForState(
      page,
      (s) => s.state === 'PLAYING' && s.board.cells.length === 1 && s.board.cells[0].value === 4,
      'the two 2s merged into a 4',
    );
    assert.deepEqual([state.board.cells[0].x, state.board.cells[0].y], [2, 0]);

    const column = [];
    for (let y = 0; y < 800; y += 4) column.push(await pixelAt(page, board.columnScreenX[2], y));
    assert.ok(column.some((p) => near(p, kFour)), 'the 4 is drawn in its theme colour');
  });

  test('a screenshot is the canvas as shown, as a PNG data URL', async () => {
    const shot = await command(page, { cmd: 'screenshot' });
    assert.match(shot.url, /^data:image\/png;base64,/);
    const check = await page.evaluate(async (url) => {
      const canvas = document.getElementById('upshot');
      const bitmap = await createImageBitmap(await (await fetch(url)).blob());
      const copy = document.createElement('canvas');
      copy.width = bitmap.width;
      copy.height = bitmap.height;
      copy.getContext('2d').drawImage(bitmap, 0, 0);
      const x = Math.floor(canvas.width / 2), y = Math.floor(canvas.height * 0.3);
      return {
        size: [bitmap.width, bitmap.height],
        canvas: [canvas.width, canvas.height],
        pixel: Array.from(copy.getContext('2d').getImageData(x, y, 1, 1).data),
        shown: Array.from(canvas.getContext('2d').getImageData(x, y, 1, 1).data),
      };
    }, shot.url);
    assert.deepEqual(check.size, check.canvas);
    assert.deepEqual([shot.width, shot.height], check.canvas);
    assert.deepEqual(check.pixel, check.shown);
  });

  test('a press and release quicker than a frame still shoot', async () => {
    await command(page, { cmd: 'set-board', cells: [] });
    await command(page, { cmd: 'set-next', value: 16 });
    const { board } = await command(page, { cmd: 'state' });
    // Both events in one task of the page: no animation frame can come between them.
    await page.evaluate(({ x, y }) => {
      const canvas = document.getElementById('upshot');
      const at = { clientX: x, clientY: y, pointerId: 7, isPrimary: true, button: 0, bubbles: true };
      canvas.dispatchEvent(new PointerEvent('pointerdown', at));
      canvas.dispatchEvent(new PointerEvent('pointerup', at));
    }, { x: board.columnScreenX[4], y: board.shootScreenY });
    const state = await waitForState(page, (s) => s.board.cells.length === 1 && s.state === 'PLAYING', 'the tap shot');
    assert.deepEqual([state.board.cells[0].x, state.board.cells[0].value], [4, 16]);
  });

  test('sound starts at the first pointer release with the synthesised clips; the music asked for waits for it', async () => {
    // The shots above released the mouse over the canvas.
    const heard = await page.evaluate(() => {
      const audio = window.UpshotPage.audio;
      const before = audio.state();
      const played = audio.playClip(1, 0.5);
      audio.setVolume(true, 0.25);
      audio.playMusic(15);
      const playing = audio.state();
      audio.stopMusic();
      return { before, played, playing, stopped: audio.state() };
    });
    assert.equal(heard.before.context, 'running');
    assert.equal(heard.before.clips, kClips);
    assert.equal(heard.played, true);
    assert.equal(heard.playing.music, 15);
    assert.equal(heard.playing.volume.music, 0.25);
    assert.equal(heard.stopped.music, null);

    // Before any gesture: effects are silent, the music starts once a tap allows sound.
    const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
    const quiet = await openGame(context, server.url);
    await quiet.page.waitForFunction(() => window.UpshotPage.audio.state().clips > 0);
    const waiting = await quiet.page.evaluate(() => {
      const audio = window.UpshotPage.audio;
      audio.playMusic(15);
      return { played: audio.playClip(1, 1), state: audio.state() };
    });
    assert.deepEqual([waiting.played, waiting.state.music, waiting.state.wantedMusic], [false, null, 15]);
    const box = await quiet.page.evaluate(() => document.getElementById('upshot').getBoundingClientRect().toJSON());
    await quiet.page.mouse.click(box.x + box.width / 2, box.y + 10);
    await quiet.page.waitForFunction(() => window.UpshotPage.audio.state().music === 15);
    assert.deepEqual(quiet.problems, []);
    await context.close();
  });

  test('without Web Audio the page stays silent without error', async () => {
    const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
    await context.addInitScript(() => {
      delete window.AudioContext;
      delete window.webkitAudioContext;
    });
    const silent = await openGame(context, server.url);
    const box = await silent.page.evaluate(() => document.getElementById('upshot').getBoundingClientRect().toJSON());
    await silent.page.mouse.click(box.x + box.width / 2, box.y + 10);
    const result = await silent.page.evaluate(() => {
      const audio = window.UpshotPage.audio;
      audio.playMusic(14);
      return { state: window.upshot.status.audio, played: audio.playClip(0, 1), music: audio.state().music };
    });
    assert.deepEqual(result, { state: 'unavailable', played: false, music: null });
    assert.deepEqual(silent.problems, []);
    await context.close();
  });

  test('opened with ?manual, the game moves and draws only when frames are asked for', async () => {
    const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
    const manual = await openGame(context, server.url + '?manual');
    const frame = async (n) => (await command(manual.page, { cmd: 'frames', n })).frame;
    const drawn = () => manual.page.evaluate(() => window.upshot.status.frames);
    const start = await frame(0);
    const shown = await drawn();
    await manual.page.waitForTimeout(300);
    assert.equal(await frame(0), start, 'no frame passed by itself');
    assert.equal(await drawn(), shown, 'nothing was drawn by itself');
    assert.equal(await frame(12), start + 12);
    assert.equal(await drawn(), shown + 12, 'each frame asked for is drawn');
    await context.close();
  });

  test('hiding the page tells the game and keeps its files at once, and a hidden page runs no frame', async () => {
    // A file the game wrote since the last frame, then the page changes: all in one task.
    const visibility = (state) =>
      page.evaluate((state) => {
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => state });
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => state === 'hidden' });
        window.Module.FS.writeFile('/data/probe.bin', new Uint8Array([1, 2, 3]));
        document.dispatchEvent(new Event('visibilitychange'));
        return { ...window.upshot.status, kept: localStorage.getItem('upshot/probe.bin') };
      }, state);
    const frame = () => page.evaluate(() => window.upshot.status.frames);
    const hidden = await visibility('hidden');
    assert.deepEqual([hidden.paused, hidden.pauseNotices], [1, 1]);
    assert.equal(hidden.kept, btoa('\x01\x02\x03'), 'the file reached localStorage inside the handler');
    const drawn = await frame();
    await page.waitForTimeout(300);
    assert.equal(await frame(), drawn, 'no frame while hidden');
    const visible = await visibility('visible');
    assert.deepEqual([visible.paused, visible.pauseNotices], [0, 2]);
    await page.evaluate(() => window.Module.FS.unlink('/data/probe.bin'));
    await page.waitForFunction(() => localStorage.getItem('upshot/probe.bin') === null);
  });

  test('files keep every byte in localStorage; damaged text and a full store are told apart', async () => {
    const result = await page.evaluate(() => {
      const s = window.UpshotPage.storage;
      const all = new Uint8Array(256 * 3).map((_, i) => (i * 7) % 256);
      const written = s.writeBytes('test.bytes', all);
      const back = s.readBytes('test.bytes');
      localStorage.setItem('test.damaged', 'not base64!');
      const damaged = s.readBytes('test.damaged');
      const missing = s.readBytes('test.nothing');

      // Fill the store to its quota, then ask for a write that cannot fit.
      s.writeBytes('test.previous', new Uint8Array([1, 2, 3]));
      const filler = 'x'.repeat(1 << 20);
      let i = 0;
      try {
        for (; i < 64; ++i) localStorage.setItem('test.fill' + i, filler);
      } catch (_) {}
      const refused = s.writeBytes('test.previous', new Uint8Array(1 << 21));
      const kept = s.readBytes('test.previous');
      for (let j = 0; j <= i; ++j) localStorage.removeItem('test.fill' + j);
      return {
        written,
        same: back.length === all.length && back.every((v, k) => v === all[k]),
        damaged: damaged === undefined,
        missing,
        refused,
        kept: Array.from(kept),
      };
    });
    assert.equal(result.written, '');
    assert.ok(result.same, 'every byte value comes back');
    assert.ok(result.damaged);
    assert.equal(result.missing, null);
    assert.match(result.refused, /refused to store "test\.previous".*previous copy is kept/);
    assert.deepEqual(result.kept, [1, 2, 3]);
  });
});
