// Measures the browser build for the README (not a test: nothing is asserted):
// the site's size raw and gzipped, the time from navigation to the first drawn
// frame on localhost, and the work per frame of a busy board in headless Chromium.
// Usage: node tests/web/measure.mjs   (after scripts/web_build.sh)
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

import { launchBrowser, openGame } from './support/browser.mjs';
import { command, startRun } from './support/game.mjs';
import { serveSite, siteDir } from './support/server.mjs';

const kb = (n) => (n / 1024).toFixed(1) + ' KB';
let raw = 0;
let packed = 0;
for (const file of readdirSync(siteDir).sort()) {
  const bytes = readFileSync(path.join(siteDir, file));
  const gz = gzipSync(bytes, { level: 9 }).length;
  raw += statSync(path.join(siteDir, file)).size;
  packed += gz;
  console.log(`${file.padEnd(24)} ${kb(bytes.length).padStart(10)} ${kb(gz).padStart(10)} gzip`);
}
console.log(`${'all'.padEnd(24)} ${kb(raw).padStart(10)} ${kb(packed).padStart(10)} gzip`);

const server = await serveSite();
const browser = await launchBrowser();
const firsts = [];
for (let i = 0; i < 7; ++i) {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  const { page } = await openGame(context, server.url);
  firsts.push(await page.evaluate(() => window.upshot.status.firstFrameMs));
  await context.close();
}
firsts.sort((a, b) => a - b);
console.log(`first frame after navigation: median ${firsts[3].toFixed(0)} ms (of ${firsts.map((t) => t.toFixed(0)).join(', ')})`);

// Start-up work spread over the first animation frames (sounds, the pictures
// not shown yet): the longest such frame.
const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
const { page } = await openGame(context, server.url);
await page.waitForFunction(() => window.upshot.status.spritesLeft === 0, null, { timeout: 20000 });
const startup = await page.evaluate(() => window.upshot.status);
console.log(`start-up work after the first frame: the longest frame ${startup.frameWorkMaxMs.toFixed(1)} ms`);

// A busy board: every column filled but for its last two slots, no two equal
// neighbours, and a shot every third of a second that merges with the column's end.
await startRun(page);
const { board } = await command(page, { cmd: 'state' });
const value = (x, y) => 2 ** (1 + ((x + 2 * y) % 6));
const cells = [];
for (let x = 0; x < board.columns; ++x) for (let y = 0; y < board.rows - 2; ++y) cells.push({ x, y, value: value(x, y) });
await command(page, { cmd: 'set-board', cells, rootLocalY: board.rootLocalY });
await page.evaluate(() => Object.assign(window.upshot.status, { frameWorkMaxMs: 0, frameWorkTotalMs: 0, frameWorkCount: 0 }));
for (let shot = 0; shot < 10; ++shot) {
  const x = shot % board.columns;
  await command(page, { cmd: 'set-next', value: value(x, board.rows - 3) });
  await page.mouse.click(board.columnScreenX[x], board.shootScreenY);
  await page.waitForTimeout(330);
}
const status = await page.evaluate(() => window.upshot.status);
const end = await command(page, { cmd: 'state' });
console.log(
  `busy board (${cells.length} numbers, ${end.board.cells.length} at the end, score ${end.score}, ${end.state}, ` +
    `${status.drawCommands} draw commands): ${(status.frameWorkTotalMs / status.frameWorkCount).toFixed(2)} ms of work ` +
    `a frame on average over ${status.frameWorkCount} frames, ${status.frameWorkMaxMs.toFixed(2)} ms at most`,
);
await browser.close();
await server.stop();
