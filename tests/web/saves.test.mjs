// Saves in the browser: the save file lives in localStorage with exactly the
// desktop's bytes, so a file written by the desktop tool loads in the page; a
// damaged save starts a fresh profile and its bytes are kept under another key.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launchBrowser, openGame } from './support/browser.mjs';
import { command, waitForState } from './support/game.mjs';
import { nativeGame } from './support/desktop.mjs';
import { serveSite } from './support/server.mjs';

const kSaveKey = 'upshot/BDvtuHhlFEiDpJwkbWER';

// A new visitor of the site (a fresh browser context, so no earlier game page
// is left to save its run over the text) with text stored under key opens the
// game, which starts from it.
async function openWith(browser, url, key, text) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(new URL('manifest.webmanifest', url).href);
  await page.evaluate(([k, t]) => localStorage.setItem(k, t), [key, text]);
  await page.goto(url);
  await page.waitForFunction(() => window.upshot && window.upshot.status.frames > 0, null, { timeout: 20000 });
  await booted(page);
  return page;
}

// The profile is there once the first scene has handed over to a screen.
const booted = (page) => waitForState(page, (s) => s.scene === 'Menu' || s.scene === 'Gameplay', 'the end of start-up');

const storedKeys = (page) =>
  page.evaluate(() => Object.fromEntries(Object.keys(localStorage).map((k) => [k, localStorage.getItem(k)])));

describe('saves in the browser', () => {
  let server, browser, page, work;

  before(async () => {
    work = mkdtempSync(path.join(tmpdir(), 'upshot-saves-'));
    server = await serveSite();
    browser = await launchBrowser();
    ({ page } = await openGame(await browser.newContext(), server.url));
    await booted(page);
  });
  after(async () => {
    await browser?.close();
    await server?.stop();
    if (work) rmSync(work, { recursive: true, force: true });
  });

  test('a save written by the desktop save tool loads in the page, byte for byte', { skip: !existsSync(nativeGame) && `no desktop build at ${nativeGame}` }, async () => {
    const { profile } = await command(page, { cmd: 'profile' });
    const file = path.join(work, 'save');
    execFileSync(nativeGame, ['save', 'write', file], { input: JSON.stringify({ ...profile, BestScore: 4321, Ruby: 7 }) });
    const bytes = readFileSync(file).toString('base64');
    page = await openWith(browser, server.url, kSaveKey, bytes);
    const loaded = await command(page, { cmd: 'profile' });
    assert.deepEqual([loaded.profile.BestScore, loaded.profile.Ruby], [4321, 7]);
    assert.equal((await storedKeys(page))[kSaveKey], bytes, 'the page keeps the same bytes');
  });

  for (const damage of [
    { what: 'bytes that are no save file', text: Buffer.from('not a save file at all').toString('base64'), aside: /\.corrupt-/ },
    { what: 'text that is not base64', text: 'this is not base64!', aside: /\.damaged$/ },
  ]) {
    test(`a save holding ${damage.what} starts a fresh profile and keeps the damaged copy aside`, async () => {
      page = await openWith(browser, server.url, kSaveKey, damage.text);
      const { profile } = await command(page, { cmd: 'profile' });
      assert.equal(profile.BestScore, 0);
      const stored = await storedKeys(page);
      // The new player's default theme is saved at start-up, over a fresh profile.
      assert.notEqual(stored[kSaveKey], damage.text, 'the damaged save no longer stands for the profile');
      assert.deepEqual(profile.Themes, ['classic']);
      const kept = Object.entries(stored).filter(([k]) => k.startsWith(kSaveKey) && k !== kSaveKey);
      assert.equal(kept.length, 1, JSON.stringify(kept));
      assert.match(kept[0][0], damage.aside);
      assert.equal(kept[0][1], damage.text);
    });
  }
});
