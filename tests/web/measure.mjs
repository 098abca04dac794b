// Measures the browser build for docs/benchmarks.md (scripts/figures.sh runs it;
// not a test, but a figure that does not measure what it names fails it):
// what a first visit fetches, the time from navigation to the first drawn frame
// on localhost, and the work per frame of a busy board in headless Chromium.
// The shipped site is visited as it is; the board is driven in the tested site,
// whose program adds the runner's requests.
// Usage: node tests/web/measure.mjs   (after scripts/web_build.sh)
import { readdirSync, statSync } from 'node:fs';
import path from 'node:path';

import { launchBrowser, openGame } from './support/browser.mjs';
import { command, startRun } from './support/game.mjs';
import { repoRoot, serveSite } from './support/server.mjs';

const shipped = path.join(repoRoot, 'build/web/site');
const tested = path.join(repoRoot, 'build/web/tested-site');
const kb = (n) => (n / 1024).toFixed(1) + ' KB';
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
function fail(sentence) {
  console.error(`measure.mjs: ${sentence}`);
  process.exit(1);
}

const browser = await launchBrowser();

// A first visit to the shipped site, until its service worker has taken every
// file of the build: each file's bytes should come over the network once.
{
  const server = await serveSite(shipped);
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  const { page } = await openGame(context, server.url);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
  });
  const fetched = new Map(); // path: [full answers, answers of "not modified"]
  for (const line of server.requests()) {
    const match = /"GET ([^ ?]*)[^"]*" (\d{3})/.exec(line);
    if (!match) continue;
    const file = match[1] === '/' ? 'index.html' : match[1].slice(1);
    const counts = fetched.get(file) || [0, 0];
    counts[match[2] === '304' ? 1 : 0] += 1;
    fetched.set(file, counts);
  }
  let bytes = 0;
  let twice = [];
  for (const [file, [full]] of fetched) {
    bytes += full * statSync(path.join(shipped, file)).size;
    if (full > 1) twice.push(`${file} ${full} times`);
  }
  const files = readdirSync(shipped).length;
  const requests = [...fetched.values()].reduce((n, [full, same]) => n + full + same, 0);
  console.log(
    `first visit: ${requests} requests for ${fetched.size} of the site's ${files} files, ${kb(bytes)} downloaded ` +
      `(uncompressed); fetched more than once: ${twice.length ? twice.join(', ') : 'none'}`,
  );
  await context.close();

  const firsts = [];
  for (let i = 0; i < 7; ++i) {
    const fresh = await browser.newContext({ viewport: { width: 450, height: 800 } });
    const opened = await openGame(fresh, server.url);
    firsts.push(await opened.page.evaluate(() => window.upshot.status.firstFrameMs));
    await fresh.close();
  }
  console.log(`first frame after navigation: median ${median(firsts).toFixed(0)} ms (of ${firsts.map((t) => t.toFixed(0)).join(', ')})`);
  await server.stop();
}

// Start-up work spread over the first animation frames, then a busy board: every
// column filled to half its slots, no two equal neighbours, and a shot every
// third of a second that merges with the column's end.
{
  const server = await serveSite(tested);
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  const { page } = await openGame(context, server.url);
  await page.waitForFunction(() => window.upshot.status.spritesLeft === 0, null, { timeout: 20000 });
  const startup = await page.evaluate(() => window.upshot.status);
  console.log(`start-up work after the first frame: the longest frame ${startup.frameWorkMaxMs.toFixed(1)} ms`);

  await startRun(page);
  const { board } = await command(page, { cmd: 'state' });
  const depth = Math.floor(board.rows / 2);
  const value = (x, y) => 2 ** (1 + ((x + 2 * y) % 6));
  const cells = [];
  for (let x = 0; x < board.columns; ++x) for (let y = 0; y < depth; ++y) cells.push({ x, y, value: value(x, y) });
  await command(page, { cmd: 'set-board', cells, rootLocalY: board.rootLocalY });
  await page.evaluate(() => Object.assign(window.upshot.status, { frameWorkMaxMs: 0, frameWorkTotalMs: 0, frameWorkCount: 0 }));
  const scoreBefore = (await command(page, { cmd: 'state' })).score;
  for (let shot = 0; shot < 10; ++shot) {
    const x = shot % board.columns;
    const { board: now } = await command(page, { cmd: 'state' });
    const top = Math.max(-1, ...now.cells.filter((c) => c.x === x).map((c) => c.y));
    await command(page, { cmd: 'set-next', value: top >= 0 ? now.cells.find((c) => c.x === x && c.y === top).value : 2 });
    await page.mouse.click(board.columnScreenX[x], board.shootScreenY);
    await page.waitForTimeout(330);
  }
  const status = await page.evaluate(() => window.upshot.status);
  const end = await command(page, { cmd: 'state' });
  if (end.state !== 'PLAYING' && end.state !== 'BLOCKED') fail(`the busy board's run ended (${end.state}): it measured no board`);
  if (end.score <= scoreBefore) fail('no shot merged on the busy board');
  console.log(
    `busy board (${cells.length} numbers, ${end.board.cells.length} at the end, score ${scoreBefore} to ${end.score}, ` +
      `${end.state}, ${status.drawCommands} draw commands): ${(status.frameWorkTotalMs / status.frameWorkCount).toFixed(2)} ms ` +
      `of work a frame on average over ${status.frameWorkCount} frames, ${status.frameWorkMaxMs.toFixed(2)} ms at most`,
  );
  await context.close();
  await server.stop();
}
await browser.close();
