// The browser game pointed at a score server on loopback (?games-server=): it makes its
// player, sends its finished run through fetch, and the leaderboard shows the server's
// board with the player's row in gold, on a phone's screen.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launchBrowser, openGame } from './support/browser.mjs';
import { command } from './support/game.mjs';
import { startScoreServer } from './support/score_server.mjs';
import { serveSite } from './support/server.mjs';

describe('the browser game and the score server', () => {
  let site, scores, browser;

  before(async () => {
    site = await serveSite();
    scores = await startScoreServer();
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    await site?.stop();
    await scores?.stop();
  });

  test('a finished run reaches the server once and shows on its board', async () => {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 });
    const url = `${site.url}?manual&seed=21&games-server=${encodeURIComponent(scores.url)}`;
    const { page, problems } = await openGame(context, url);
    const frames = (n) => command(page, { cmd: 'frames', n });
    for (let i = 0; i < 100 && (await command(page, { cmd: 'state' })).scene !== 'Menu'; ++i) await frames(10);
    await command(page, { cmd: 'click', name: 'PlayBtn' });
    await frames(5);
    await command(page, { cmd: 'click', name: 'StartBtn' });
    // Every shot into the first column until the run is over.
    let state = await command(page, { cmd: 'state' });
    for (let shot = 0; shot < 200 && state.state !== 'GAMEOVER'; ++shot) {
      if (state.state === 'PLAYING') {
        const at = { x: state.board.columnScreenX[0], y: state.board.shootScreenY };
        await command(page, { cmd: 'press', ...at });
        await frames(1);
        await command(page, { cmd: 'release', ...at });
      }
      await frames(14);
      state = await command(page, { cmd: 'state' });
    }
    assert.equal(state.state, 'GAMEOVER');
    // The page's fetch answers between frames.
    for (let i = 0; i < 100 && !/POST \/v1\/runs 201/.test(scores.log()); ++i) {
      await frames(2);
      await page.waitForTimeout(50);
    }
    assert.match(scores.log(), /POST \/v1\/players 201/);
    assert.equal((scores.log().match(/POST \/v1\/runs /g) || []).length, 1, scores.log());
    const board = await (await fetch(`${scores.url}/v1/boards/all-time`)).json();
    assert.equal(board.players, 1);
    assert.match(board.top[0].name, /^Player \d{4}$/);

    await context.close();

    // Another player's phone: its leaderboard shows the first player's run from the server.
    const other = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 });
    const second = await openGame(other, `${site.url}?manual&seed=22&games-server=${encodeURIComponent(scores.url)}`);
    const step = (n) => command(second.page, { cmd: 'frames', n });
    for (let i = 0; i < 100 && (await command(second.page, { cmd: 'state' })).scene !== 'Menu'; ++i) await step(10);
    for (let i = 0; i < 60 && !(await command(second.page, { cmd: 'state' })).leaderboardOpen; ++i) {
      if (i % 5 === 0) await command(second.page, { cmd: 'click', name: 'LeaderboardBtn' }).catch(() => {});
      await step(10);
    }
    for (let i = 0; i < 40; ++i) {
      await step(2);
      await second.page.waitForTimeout(25);
    }
    // One row of the board's light grey (the palette's 230, 230, 230): the server's one run.
    const rowPixels = await second.page.evaluate(() => {
      const canvas = document.getElementById('upshot');
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let count = 0;
      for (let i = 0; i < data.length; i += 4)
        if (Math.abs(data[i] - 230) < 12 && Math.abs(data[i + 1] - 230) < 12 && Math.abs(data[i + 2] - 230) < 12) ++count;
      return count;
    });
    assert.ok(rowPixels > 2000, `pixels of the board's rows: ${rowPixels}`);
    if (process.env.UPSHOT_SHOTS) await second.page.screenshot({ path: `${process.env.UPSHOT_SHOTS}/online-board.png` });
    assert.equal((scores.log().match(/POST \/v1\/players 201/g) || []).length, 2, scores.log());
    assert.match(scores.log(), /GET \/v1\/boards\/all-time 200/);
    assert.deepEqual([...problems, ...second.problems], []);
    await other.close();
  });
});
