// Records a session played in headless Chromium in real time (the animation
// frames' own intervals) into a file, for the corpus of tests/replays:
//   node tests/web/record_chromium_replay.mjs OUT.replay
import { writeFileSync } from 'node:fs';

import { launchBrowser, openGame } from './support/browser.mjs';
import { command, startRun } from './support/game.mjs';
import { serveSite } from './support/server.mjs';

const out = process.argv[2];
if (!out) throw new Error('usage: node tests/web/record_chromium_replay.mjs OUT.replay');
const server = await serveSite();
const browser = await launchBrowser();
try {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 } });
  const { page } = await openGame(context, `${server.url}?seed=41`);
  await startRun(page);
  const board = (await command(page, { cmd: 'state' })).board;
  for (let shot = 0; shot < 30; ++shot) {
    const x = board.columnScreenX[(shot * 7) % board.columns];
    await command(page, { cmd: 'press', x, y: board.shootScreenY });
    await page.waitForTimeout(30);
    await command(page, { cmd: 'release', x, y: board.shootScreenY });
    await page.waitForTimeout(450);
  }
  await command(page, { cmd: 'click', name: 'PauseBtn' });
  await page.waitForTimeout(800);
  writeFileSync(out, Buffer.from(await page.evaluate(() => Array.from(window.upshot.record()))));
} finally {
  await browser.close();
  await server.stop();
}
