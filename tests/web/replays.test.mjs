// Replays in the browser: every replay of the corpus (tests/replays), whichever
// build recorded it, plays in the page through window.upshot to its recorded
// end and checkpoints, named by ?replay= or dropped on the page; a session
// played in the page is recorded there and plays back natively to the same end.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launchBrowser, openModule } from './support/browser.mjs';
import { command, startRun, startRunStepped, waitForState } from './support/game.mjs';
import { nativeGame } from './support/desktop.mjs';
import { repoRoot, serveSite } from './support/server.mjs';

const corpusDir = path.join(repoRoot, 'tests/replays');
const corpus = readdirSync(corpusDir).filter((name) => name.endsWith('.replay'));

const open = openModule;

const finish = (page) => page.evaluate(() => window.upshot.finishReplay());

describe('replays in the browser', () => {
  let server, browser, work;

  before(async () => {
    work = mkdtempSync(path.join(tmpdir(), 'upshot-replays-'));
    server = await serveSite();
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    await server?.stop();
    if (work) rmSync(work, { recursive: true, force: true });
  });

  for (const name of corpus) {
    test(`${name} plays to its recorded end, named by ?replay=`, async () => {
      const context = await browser.newContext();
      await context.route('**/corpus/*', (route) =>
        route.fulfill({ body: readFileSync(path.join(corpusDir, path.basename(new URL(route.request().url()).pathname))) }),
      );
      const { page, problems } = await open(context, server.url, `?manual&replay=corpus/${name}`);
      const state = await finish(page);
      assert.equal(state.ok, true, state.error);
      assert.equal(state.over, true);
      assert.deepEqual(state.end, state.recorded);
      assert.equal(state.divergedAt, null, `went its own way by frame ${state.divergedAt}`);
      assert.equal(state.matches, true);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }

  test('a replay dropped on the page plays; a damaged one gets one sentence', async () => {
    const context = await browser.newContext();
    const { page } = await open(context, server.url, '?manual');
    const bytes = [...readFileSync(path.join(corpusDir, corpus[0]))];
    const drop = (data) =>
      page.evaluate((list) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([new Uint8Array(list)], 'run.replay'));
        document.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
      }, data);
    await Promise.all([page.waitForNavigation(), drop(bytes)]);
    await page.waitForFunction(() => window.upshot && typeof Module._upshot_web_replay_state === 'function');
    assert.ok(page.url().includes('replay=dropped'));
    assert.equal((await finish(page)).matches, true);

    bytes[bytes.length - 10] ^= 0xff;
    await Promise.all([page.waitForNavigation(), drop(bytes)]);
    await page.waitForFunction(() => window.upshot.status.error);
    const error = await page.evaluate(() => window.upshot.status.error);
    assert.match(error, /^The replay cannot be played: [^.]*\.$/);
    await context.close();
  });

  test('a session played in the page records, replays in the page and natively', async () => {
    const context = await browser.newContext({ viewport: { width: 360, height: 640 } });
    const { page } = await open(context, server.url, '?manual&seed=31');
    await command(page, { cmd: 'frames', n: 1 });
    await startRunStepped(page);
    const board = (await command(page, { cmd: 'state' })).board;
    for (let shot = 0; shot < 12; ++shot) {
      const x = board.columnScreenX[shot % 2];
      await command(page, { cmd: 'press', x, y: board.shootScreenY });
      await command(page, { cmd: 'frames', n: 1 });
      await command(page, { cmd: 'release', x, y: board.shootScreenY });
      await command(page, { cmd: 'frames', n: 25 + (shot % 4) * 7 });
    }
    const bytes = await page.evaluate(() => Array.from(window.upshot.record()));
    assert.ok(bytes.length > 100);
    const file = path.join(work, 'chromium.replay');
    writeFileSync(file, Buffer.from(bytes));
    if (process.env.UPSHOT_KEEP_CHROMIUM_REPLAY) writeFileSync(process.env.UPSHOT_KEEP_CHROMIUM_REPLAY, Buffer.from(bytes));

    await Promise.all([page.waitForNavigation(), page.evaluate((list) => window.upshot.playReplay(new Uint8Array(list)), bytes)]);
    await page.waitForFunction(() => window.upshot && typeof Module._upshot_web_replay_state === 'function');
    const inPage = await finish(page);
    assert.equal(inPage.matches, true, JSON.stringify(inPage));
    assert.ok(inPage.end.score > 0, JSON.stringify(inPage.end));

    if (existsSync(nativeGame)) {
      const out = execFileSync(nativeGame, ['replay', '--headless', '--diverge', file, '--assets', path.join(repoRoot, 'assets')], {
        encoding: 'utf8',
      });
      assert.match(out, /matches the recording/);
      assert.ok(out.includes(`hash ${inPage.end.hash}`), out);
    }
    await context.close();
  });
  test('a finished run offers its replay for download, and the file plays back natively', async () => {
    const context = await browser.newContext({ viewport: { width: 360, height: 640 }, acceptDownloads: true });
    const { page } = await open(context, server.url, '?manual&seed=5');
    await command(page, { cmd: 'frames', n: 1 });
    await startRunStepped(page);
    const board = (await command(page, { cmd: 'state' })).board;
    const link = page.locator('#replay-download');
    // Shots into one column until the run ends; the offer of one more chance is let go by.
    for (let shot = 0; shot < 400; ++shot) {
      const s = await command(page, { cmd: 'state' });
      if (s.popups.includes('GameOver')) break;
      assert.equal(await link.isVisible(), false, 'no replay offered while the run is on');
      if (s.state === 'PLAYING') {
        await command(page, { cmd: 'press', x: board.columnScreenX[shot % 2], y: board.shootScreenY });
        await command(page, { cmd: 'frames', n: 1 });
        await command(page, { cmd: 'release', x: board.columnScreenX[shot % 2], y: board.shootScreenY });
      }
      await command(page, { cmd: 'frames', n: 30 });
    }
    await link.waitFor({ state: 'visible', timeout: 5000 });
    const [download] = await Promise.all([page.waitForEvent('download'), link.click()]);
    assert.match(download.suggestedFilename(), /^upshot-.*\.replay$/);
    const file = path.join(work, 'finished.replay');
    await download.saveAs(file);
    if (existsSync(nativeGame)) {
      const out = execFileSync(nativeGame, ['replay', '--headless', file, '--assets', path.join(repoRoot, 'assets')], {
        encoding: 'utf8',
      });
      assert.match(out, /game over, hash .*\nmatches the recording/);
    }
    // The finished run is kept in the data folder, which the page keeps in localStorage.
    await command(page, { cmd: 'frames', n: 2 });
    const kept = await page.evaluate(() => Object.keys(localStorage).filter((key) => /run-\d+\.replay$/.test(key)));
    assert.equal(kept.length, 1, JSON.stringify(kept));
    const keptBytes = await page.evaluate((key) => localStorage.getItem(key), kept[0]);
    assert.ok(keptBytes.length > 100);
    // A request from outside the input: the page no longer offers a replay that would not play back.
    await command(page, { cmd: 'set-next', value: 4 });
    assert.equal(await page.evaluate(() => window.upshot.record()), null);
    await context.close();
  });
});
