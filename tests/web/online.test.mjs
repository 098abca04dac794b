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
    // The run's replay ends as the game-over popup opens (after the one-more-chance
    // offer has run out); the page's fetch answers between frames.
    for (let i = 0; i < 200 && !/POST \/v1\/runs 201/.test(scores.log()); ++i) {
      await frames(10);
      await page.waitForTimeout(50);
    }
    assert.match(scores.log(), /POST \/v1\/players 201/);
    // Taken once; a copy that comes again is answered 409, which the game takes as done.
    assert.equal((scores.log().match(/POST \/v1\/runs 201/g) || []).length, 1, scores.log());
    assert.equal((scores.log().match(/POST \/v1\/runs (?!201|409)/g) || []).length, 0, scores.log());
    const board = await (await fetch(`${scores.url}/v1/boards/all-time`)).json();
    assert.equal(board.players, 1);
    assert.match(board.top[0].name, /^Player \d{4}$/);


    // The page loaded again is the same player: its token was kept in the page's storage.
    await page.reload();
    await page.waitForFunction(() => window.upshot && window.upshot.status.frames > 0, null, { timeout: 20000 });
    for (let i = 0; i < 100 && (await command(page, { cmd: 'state' })).scene !== 'Menu'; ++i) await frames(10);
    for (let i = 0; i < 60 && !(await command(page, { cmd: 'state' })).leaderboardOpen; ++i) {
      if (i % 5 === 0) await command(page, { cmd: 'click', name: 'LeaderboardBtn' }).catch(() => {});
      await frames(10);
    }
    for (let i = 0; i < 40; ++i) {
      await frames(2);
      await page.waitForTimeout(25);
    }
    // The board's one row is the player's, in gold (the palette's 250, 189, 46).
    const gold = await page.evaluate(() => {
      const canvas = document.getElementById('upshot');
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let count = 0;
      for (let i = 0; i < data.length; i += 4)
        if (Math.abs(data[i] - 250) < 20 && Math.abs(data[i + 1] - 189) < 20 && Math.abs(data[i + 2] - 46) < 20) ++count;
      return count;
    });
    if (process.env.UPSHOT_SHOTS) await page.screenshot({ path: `${process.env.UPSHOT_SHOTS}/online-board.png` });
    assert.ok(gold > 2000, `gold pixels of the player's row: ${gold}`);
    assert.equal((scores.log().match(/POST \/v1\/players /g) || []).length, 1, scores.log());
    assert.match(scores.log(), /GET \/v1\/boards\/all-time 200/);
    assert.equal((scores.log().match(/POST \/v1\/runs 201/g) || []).length, 1, scores.log());
    // Chromium logs every 409 as a failed load; the run sent again is the only one.
    const others = problems.filter((p) => !/status of 409/.test(p));
    assert.deepEqual(others, [], scores.log());
    await context.close();
  });
});
