// The front of the game in a browser: the Escape key asks to quit and YES ends
// the game, the page saying so on a page of its own; the rating prompt's YES opens the store's web
// page in a new tab.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { openGame } from './support/browser.mjs';
import { command, tapUntilTaken, waitForState } from './support/game.mjs';
import { useSiteAndBrowser } from './support/site_and_browser.mjs';

const kStorePage = 'https://play.google.com/store/apps/details?id=com.vesk.upshot';

describe('the front of the game in a browser', () => {
  const site = useSiteAndBrowser();

  test('Escape in the menu asks to quit; YES ends the game and the page says so', async () => {
    const context = await site.browser.newContext({ viewport: { width: 450, height: 800 } });
    const { page, problems } = await openGame(context, site.server.url);
    await waitForState(page, (s) => s.scene === 'Menu', 'the menu');
    await page.keyboard.press('Escape');
    await waitForState(page, (s) => s.popups.includes('Messagebox'), 'the quit confirmation');
    await tapUntilTaken(page, 'MessageboxYesBtn', (answer) => answer?.quit, 'the quit confirmation');
    await page.waitForFunction(() => window.upshot.status.ended);
    const message = await page.evaluate(() => {
      const m = document.getElementById('message');
      return { hidden: m.hidden, text: m.textContent };
    });
    assert.deepEqual(message, { hidden: false, text: 'Upshot has ended. Reload the page to play again.' });
    // On a clean page: outside the sentence, only the page's background shows.
    const shot = (await page.screenshot()).toString('base64');
    const stray = await page.evaluate(async (png) => {
      const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + png)).blob());
      const copy = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
      copy.drawImage(bitmap, 0, 0);
      const data = copy.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const text = document.getElementById('message').getBoundingClientRect();
      const background = [0x11, 0x13, 0x1c];
      let off = 0;
      for (let y = 0; y < bitmap.height; ++y)
        for (let x = 0; x < bitmap.width; ++x) {
          if (x >= text.left && x < text.right && y >= text.top && y < text.bottom) continue;
          const i = (y * bitmap.width + x) * 4;
          if (background.some((v, k) => Math.abs(data[i + k] - v) > 2)) ++off;
        }
      return off;
    }, shot);
    assert.equal(stray, 0, 'pixels of the game are left around the sentence');
    await assert.rejects(command(page, { cmd: 'state' }), /has quit/);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('the third game over asks for a rating; YES opens the store page in a new tab', async () => {
    const context = await site.browser.newContext({ viewport: { width: 450, height: 800 } });
    // No real store: the address is answered here.
    await context.route('https://play.google.com/**', (route) => route.fulfill({ body: 'the store' }));
    const { page, problems } = await openGame(context, site.server.url + '?manual');
    const frames = (n) => command(page, { cmd: 'frames', n });
    // Frames until the button can be clicked (the popups come in over time).
    const clickWhenThere = async (name) => {
      for (let tries = 0; tries < 40; ++tries) {
        const clicked = await command(page, { cmd: 'click', name }).then(() => true, () => false);
        if (clicked) return;
        await frames(15);
      }
      throw new Error(`${name} never came`);
    };
    await frames(30);
    await command(page, { cmd: 'ads', fill: 0 }); // no interstitial between the runs
    await command(page, { cmd: 'click', name: 'PlayBtn' });
    await frames(2);
    await command(page, { cmd: 'click', name: 'StartBtn' });
    const deadly = Array.from({ length: 8 }, (_, y) => ({ x: 0, y, value: y % 2 ? 4 : 2 }));
    for (let gameOver = 1; gameOver <= 3; ++gameOver) {
      await command(page, { cmd: 'set-board', cells: deadly });
      // With no video and no rubies, the one more chance declines itself.
      await frames(600);
      assert.deepEqual((await command(page, { cmd: 'state' })).popups.slice(0, 1), ['GameOver'], `game over ${gameOver}`);
      if (gameOver < 3) {
        await clickWhenThere('ReplayBtn');
        await frames(40);
      }
    }
    const opened = context.waitForEvent('page');
    await clickWhenThere('RatingYesBtn');
    const store = await opened;
    await store.waitForLoadState();
    assert.equal(store.url(), kStorePage);
    const rated = await command(page, { cmd: 'state' });
    assert.equal(rated.hasRated, true);
    assert.deepEqual(await page.evaluate(() => window.upshot.status.openedUrls), [kStorePage]);
    assert.deepEqual(problems, []);
    await context.close();
  });
});
