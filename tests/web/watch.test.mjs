// WATCH in the browser: a run played in the page to its game over is played
// again from the game-over popup under the watch's controls (1x, 4x, pause,
// skip), reaches the end the player reached, and BACK returns to the
// player's game with their saves as they were; a replay keeps its recorded
// shape in a page of another; SHARE hands the picture and the run's replay on.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { openModule } from './support/browser.mjs';
import { command, startRunStepped } from './support/game.mjs';
import { useSiteAndBrowser } from './support/site_and_browser.mjs';

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 };

const open = openModule;

// After a navigation: the module has started (its main reports the font).
const started = (page, door) =>
  page.waitForFunction((name) => window.upshot && typeof Module[name] === 'function' && window.upshot.status.fontBytes !== null, door, {
    timeout: 20000,
  });

// Shots into two columns until the game-over popup is up and its buttons answer.
async function playToGameOver(page) {
  await command(page, { cmd: 'frames', n: 1 });
  await startRunStepped(page);
  const board = (await command(page, { cmd: 'state' })).board;
  for (let shot = 0; shot < 400; ++shot) {
    const s = await command(page, { cmd: 'state' });
    if (s.popups.includes('GameOver')) {
      await command(page, { cmd: 'frames', n: 60 });
      return command(page, { cmd: 'state' });
    }
    if (s.state === 'PLAYING') {
      await command(page, { cmd: 'press', x: board.columnScreenX[shot % 2], y: board.shootScreenY });
      await command(page, { cmd: 'frames', n: 1 });
      await command(page, { cmd: 'release', x: board.columnScreenX[shot % 2], y: board.shootScreenY });
    }
    await command(page, { cmd: 'frames', n: 30 });
  }
  throw new Error('the run never ended');
}

const saves = (page) =>
  page.evaluate(() => Object.fromEntries(Object.keys(localStorage).filter((k) => k.startsWith('upshot/')).map((k) => [k, localStorage.getItem(k)])));
const step = (page, control, frames) => page.evaluate(([c, n]) => window.upshot.watch.step(c, n), [control, frames]);
const picture = (page) => page.evaluate(() => document.getElementById('upshot').toDataURL('image/png'));

describe('watching a run in the browser', () => {
  const site = useSiteAndBrowser();

  test('WATCH plays the run again at 1x and 4x, pauses, skips to its end and goes back', async () => {
    const context = await site.browser.newContext(phone);
    const { page, problems } = await open(context, site.server.url, '?manual&seed=5');
    const over = await playToGameOver(page);
    const before = await saves(page);
    assert.ok(Object.keys(before).length > 0, 'the player has saves');

    await Promise.all([page.waitForNavigation(), command(page, { cmd: 'click', name: 'WatchBtn' })]);
    await started(page, '_upshot_web_watch_step');
    assert.ok(page.url().includes('watch'), page.url());

    let state = await step(page, '', 30);
    assert.equal(state.frames, 30, "1x: a frame of the run for each of the viewer's");
    const fastFrom = (await step(page, '4x', 0)).frames;
    state = await step(page, '', 30);
    assert.equal(state.frames - fastFrom, 120, '4x: four for each');
    assert.equal(state.watch.speed, 4);

    await step(page, 'pause', 1);
    const frozen = await picture(page);
    const pausedAt = (await step(page, '', 0)).frames;
    for (let i = 0; i < 5; ++i) {
      state = await step(page, '', 6);
      assert.equal(state.frames, pausedAt, 'paused, no frame is played');
      assert.equal(await picture(page), frozen, 'paused, the picture holds');
    }
    await step(page, 'pause', 10);
    assert.notEqual(await picture(page), frozen);

    state = await step(page, 'skip', 1);
    assert.equal(state.over, true);
    assert.equal(state.matches, true, JSON.stringify(state));
    assert.equal(state.end.score, over.score, "the watched run ends on the player's score");
    assert.equal(state.end.ending, 'game over');

    await Promise.all([page.waitForNavigation(), step(page, 'back', 1)]);
    await started(page, '_upshot_web_command');
    assert.ok(!page.url().includes('replay'), page.url());
    assert.deepEqual(await saves(page), before, 'watching left the saves as they were');
    for (let i = 0; i < 100; ++i) {
      const s = await command(page, { cmd: 'state' });
      if (s.scene === 'Menu') break;
      await command(page, { cmd: 'frames', n: 5 });
    }
    assert.equal((await command(page, { cmd: 'state' })).scene, 'Menu', "back in the player's game");
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('a replay recorded on a phone keeps its shape in a wide page', async () => {
    const context = await site.browser.newContext(phone);
    const { page } = await open(context, site.server.url, '?manual&seed=3');
    // The page keeps the run under way: one is begun.
    for (let i = 0; i < 100 && (await command(page, { cmd: 'state' })).scene !== 'Menu'; ++i)
      await command(page, { cmd: 'frames', n: 10 });
    await command(page, { cmd: 'click', name: 'PlayBtn' });
    await command(page, { cmd: 'frames', n: 5 });
    await command(page, { cmd: 'click', name: 'StartBtn' });
    await command(page, { cmd: 'frames', n: 30 });
    const bytes = await page.evaluate(() => Array.from(window.upshot.record()));
    await context.close();

    const wide = await site.browser.newContext({ viewport: { width: 900, height: 700 } });
    const played = await wide.newPage();
    await played.goto(new URL('?manual', site.server.url).href);
    await started(played, '_upshot_web_command');
    await Promise.all([played.waitForNavigation(), played.evaluate((list) => window.upshot.playReplay(new Uint8Array(list)), bytes)]);
    await started(played, '_upshot_web_replay_state');
    const box = await played.evaluate(() => {
      const c = document.getElementById('upshot');
      const r = c.getBoundingClientRect();
      return { width: c.width, height: c.height, cssWidth: r.width, cssHeight: r.height, left: r.left, top: r.top };
    });
    assert.deepEqual([box.width, box.height], [1170, 2532], 'the recorded screen, pixel for pixel');
    assert.ok(Math.abs(box.cssWidth / box.cssHeight - 1170 / 2532) < 0.005, JSON.stringify(box));
    assert.ok(Math.abs(box.cssHeight - 700) < 1 && Math.abs(box.left - (900 - box.cssWidth) / 2) < 1, JSON.stringify(box));
    assert.equal((await played.evaluate(() => window.upshot.finishReplay())).matches, true);
    await wide.close();
  });

  test("SHARE hands on the picture and the run's replay", async () => {
    const context = await site.browser.newContext({ ...phone, acceptDownloads: true });
    const { page } = await open(context, site.server.url, '?manual&seed=5');
    await playToGameOver(page);
    const downloads = [];
    page.on('download', (d) => downloads.push(d.suggestedFilename()));
    await command(page, { cmd: 'click', name: 'ShareBtn' });
    await command(page, { cmd: 'frames', n: 2 });
    const status = await page.evaluate(() => ({ files: window.upshot.status.sharedFiles, by: window.upshot.status.sharedBy }));
    assert.deepEqual(status.files, ['shared_screenshot.png', 'shared_run.replay']);
    if (status.by === 'download') {
      for (let i = 0; i < 50 && downloads.length < 2; ++i) await page.waitForTimeout(100);
      assert.deepEqual(downloads.sort(), ['shared_run.replay', 'shared_screenshot.png']);
    }
    await context.close();
  });
});
