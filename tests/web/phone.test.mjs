// The game on a phone: a mobile viewport with touch at three device pixels per
// CSS pixel. The page lays out at the phone's width, the canvas is sharp, the
// page does not scroll or zoom, and a tap-and-drag shoots where the finger lifts.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launchBrowser, openGame } from './support/browser.mjs';
import { command, startRun, waitForState } from './support/game.mjs';
import { serveSite } from './support/server.mjs';

describe('the game on a phone', () => {
  let server, browser, page, cdp, problems;

  before(async () => {
    server = await serveSite();
    browser = await launchBrowser();
    const context = await browser.newContext({
      viewport: { width: 390, height: 844 },
      deviceScaleFactor: 3,
      isMobile: true,
      hasTouch: true,
    });
    ({ page, problems } = await openGame(context, server.url));
    cdp = await context.newCDPSession(page);
  });
  after(async () => {
    await browser?.close();
    await server?.stop();
  });

  test('lays out at the phone width with a canvas at full density that takes no gestures', async () => {
    const layout = await page.evaluate(() => {
      const c = document.getElementById('upshot');
      return {
        innerWidth: window.innerWidth,
        css: [c.getBoundingClientRect().width, c.getBoundingClientRect().height],
        backing: [c.width, c.height],
        touchAction: getComputedStyle(c).touchAction,
      };
    });
    assert.deepEqual(layout, { innerWidth: 390, css: [390, 844], backing: [1170, 2532], touchAction: 'none' });
    assert.deepEqual(problems, []);
  });

  test('a finger pressed on one column, dragged and lifted over another shoots there', async () => {
    await startRun(page);
    await command(page, { cmd: 'set-next', value: 8 });
    const { board } = await command(page, { cmd: 'state' });
    const at = (column) => [{ x: board.columnScreenX[column], y: board.shootScreenY, id: 1 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
    for (const column of [1, 2, 3]) await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(column) });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const state = await waitForState(page, (s) => s.board.cells.length === 1 && s.state === 'PLAYING', 'a landed number');
    assert.deepEqual([state.board.cells[0].x, state.board.cells[0].value], [3, 8]);
    assert.equal(await page.evaluate(() => window.scrollY), 0);
  });
});
