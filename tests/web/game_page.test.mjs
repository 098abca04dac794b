// The game in a desktop browser: it loads and draws, a run starts, the mouse
// shoots, a prepared merge happens and shows its theme colour, the page's hiding
// reaches the game at once, and files round-trip through localStorage.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launchBrowser, openGame } from './support/browser.mjs';
import { command, near, pixelAt, startRun, waitForState } from './support/game.mjs';
import { serveSite } from './support/server.mjs';

const kBackground = [0x1e, 0x22, 0x33, 255]; // the classic theme's background
const kFour = [0xf7, 0x81, 0x54, 255]; // the classic theme's tint of a 4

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
    const box = await page.evaluate(() => {
      const c = document.getElementById('upshot');
      const r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height, backing: [c.width, c.height] };
    });
    assert.deepEqual(box, { left: (1280 - 450) / 2, top: 0, width: 450, height: 800, backing: [450, 800] });
    assert.ok(near(await pixelAt(page, box.left + 2, 2), kBackground), 'the theme background fills the canvas');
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

  test('sound starts at the first pointer release and plays a clip; without Web Audio the page stays silent without error', async () => {
    // The shots above released the mouse over the canvas.
    const voice = await page.evaluate(() => {
      const audio = window.UpshotPage.audio;
      const clip = audio.loadClip(new Int16Array(4410).map((_, i) => Math.round(8000 * Math.sin(i / 10))), 44100, false);
      return { state: window.upshot.status.audio, voice: audio.play(clip, 0.5, 1, false) };
    });
    assert.equal(voice.state, 'running');
    assert.ok(voice.voice > 0);

    const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
    await context.addInitScript(() => {
      delete window.AudioContext;
      delete window.webkitAudioContext;
    });
    const silent = await openGame(context, server.url);
    const box = await silent.page.evaluate(() => document.getElementById('upshot').getBoundingClientRect().toJSON());
    await silent.page.mouse.click(box.x + box.width / 2, box.y + 10);
    const result = await silent.page.evaluate(() => ({
      state: window.upshot.status.audio,
      voice: window.UpshotPage.audio.play(window.UpshotPage.audio.loadClip(new Int16Array(10), 44100, false), 1, 1, false),
    }));
    assert.deepEqual(result, { state: 'unavailable', voice: 0 });
    assert.deepEqual(silent.problems, []);
    await context.close();
  });

  test('opened with ?manual, the game moves only when frames are asked for', async () => {
    const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
    const manual = await openGame(context, server.url + '?manual');
    const frame = async (n) => (await command(manual.page, { cmd: 'frames', n })).frame;
    const start = await frame(0);
    await manual.page.waitForTimeout(300);
    assert.equal(await frame(0), start, 'no frame passed by itself');
    assert.equal(await frame(12), start + 12);
    assert.ok((await manual.page.evaluate(() => window.upshot.status.frames)) > 5, 'the page still draws');
    await context.close();
  });

  test('hiding the page tells the game at once, before another frame', async () => {
    const seen = await page.evaluate(() => {
      const visibility = (state) => {
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => state });
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => state === 'hidden' });
        document.dispatchEvent(new Event('visibilitychange'));
        return { ...window.upshot.status };
      };
      const hidden = visibility('hidden');
      const visible = visibility('visible');
      return { hidden: [hidden.paused, hidden.pauseNotices], visible: [visible.paused, visible.pauseNotices] };
    });
    assert.deepEqual(seen, { hidden: [1, 1], visible: [0, 2] });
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
