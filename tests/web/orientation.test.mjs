// The page held sideways: a phone asks to be turned upright and holds the game
// meanwhile (its portrait game would be a quarter of the screen wide); tablets
// and desktops keep the letterboxed game beside bars.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { command, startRun, waitForState } from './support/game.mjs';
import { useSiteAndBrowser } from './support/site_and_browser.mjs';

const phone = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const upright = { width: 390, height: 844 };
const sideways = { width: 844, height: 390 };

// What the person sees: the notice, whether the canvas shows, its size in CSS
// pixels, and what the game was told.
const looks = (page) =>
  page.evaluate(() => {
    const canvas = document.getElementById('upshot');
    const notice = document.getElementById('turn');
    const r = canvas.getBoundingClientRect();
    return {
      notice: getComputedStyle(notice).display !== 'none' ? notice.textContent : null,
      canvasShown: getComputedStyle(canvas).visibility === 'visible',
      canvas: [Math.round(r.width), Math.round(r.height)],
      paused: window.upshot.status.paused,
    };
  });

const frames = (page) => page.evaluate(() => window.upshot.status.frames);

describe('the page held sideways', () => {
  const site = useSiteAndBrowser();

  // Landscape screens that keep the game letterboxed between bars.
  const letterboxed = [
    { name: 'a desktop window', options: { viewport: { width: 1280, height: 800 } }, canvas: [450, 800] },
    { name: 'a tablet', options: { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, canvas: [432, 768] },
  ];
  for (const c of letterboxed) {
    test(`${c.name} in landscape keeps the game letterboxed and asks nothing`, async () => {
      const context = await site.browser.newContext(c.options);
      const page = await context.newPage();
      await page.goto(site.server.url);
      await page.waitForFunction(() => window.upshot && window.upshot.status.frames > 0, null, { timeout: 20000 });
      assert.deepEqual(await looks(page), { notice: null, canvasShown: true, canvas: c.canvas, paused: 0 });
      await context.close();
    });
  }

  test('a phone opened sideways asks to be turned and starts once upright', async () => {
    const context = await site.browser.newContext({ ...phone, viewport: sideways });
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    await page.goto(site.server.url);
    await page.waitForFunction(() => window.Module && typeof window.Module._upshot_web_pause === 'function', null, { timeout: 20000 });
    await page.waitForTimeout(500); // time for frames, were any run
    const seen = await looks(page);
    assert.deepEqual([seen.notice, seen.canvasShown], ['Turn your phone upright to play.', false]);
    assert.equal(await frames(page), 0, 'the game waits for the phone to be turned');

    await page.setViewportSize(upright);
    await page.waitForFunction(() => window.upshot.status.frames > 0, null, { timeout: 20000 });
    assert.deepEqual(await looks(page), { notice: null, canvasShown: true, canvas: [390, 844], paused: 0 });
    await waitForState(page, (s) => s.scene === 'Menu', 'the menu');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('a phone turned sideways during play pauses and saves the run until it is upright again', async () => {
    const context = await site.browser.newContext({ ...phone, viewport: upright });
    const page = await context.newPage();
    await page.goto(site.server.url);
    await page.waitForFunction(() => window.upshot && window.upshot.status.frames > 0, null, { timeout: 20000 });
    await startRun(page);

    await page.setViewportSize(sideways);
    await page.waitForFunction(() => window.upshot.status.paused === 1);
    assert.equal((await command(page, { cmd: 'state' })).saved, true, 'the run is saved as the game is held');
    const held = await looks(page);
    assert.deepEqual([held.notice, held.canvasShown], ['Turn your phone upright to play.', false]);
    const before = await frames(page);
    await page.waitForTimeout(300);
    assert.equal(await frames(page), before, 'no frames run while the phone is sideways');

    await page.setViewportSize(upright);
    await page.waitForFunction((n) => window.upshot.status.frames > n, before);
    assert.deepEqual(await looks(page), { notice: null, canvasShown: true, canvas: [390, 844], paused: 0 });
    await context.close();
  });
});
