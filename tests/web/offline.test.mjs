// Installable and offline: the manifest and service worker pass Chromium's own
// installability check, the game reloads and plays with the server gone and the
// HTTP cache emptied, and a new build's worker replaces the old build's cache.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launchBrowser, launchProfile, openGame } from './support/browser.mjs';
import { command, startRun, tapUntilTaken, waitForState } from './support/game.mjs';
import { repoRoot, serveSite, siteDir } from './support/server.mjs';

// Resolves once a service worker controls the page.
async function waitForWorker(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (navigator.serviceWorker.controller) return;
    await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
  });
}

describe('installed and offline', () => {
  let server, browser, context, page, site, profile;

  before(async () => {
    // A copy of the site, so that a test can make a "new build" of it.
    site = mkdtempSync(path.join(tmpdir(), 'upshot-site-'));
    cpSync(siteDir, site, { recursive: true });
    server = await serveSite(site);
    profile = mkdtempSync(path.join(tmpdir(), 'upshot-profile-'));
    context = await launchProfile(profile, { viewport: { width: 500, height: 900 } });
    ({ page } = await openGame(context, server.url));
    await waitForWorker(page);
  });
  after(async () => {
    await context?.close();
    await browser?.close();
    await server?.stop();
    for (const dir of [site, profile]) if (dir) rmSync(dir, { recursive: true, force: true });
  });

  test('the manifest describes an installable portrait app and Chromium finds nothing missing', async () => {
    const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=manifest]').href)).json());
    assert.equal(manifest.name, 'Upshot');
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.orientation, 'portrait');
    assert.deepEqual(manifest.icons.map((i) => i.sizes).sort(), ['192x192', '512x512']);
    const sizes = await page.evaluate(async (icons) => {
      const out = [];
      for (const icon of icons) {
        const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
        out.push(`${bitmap.width}x${bitmap.height}`);
      }
      return out;
    }, manifest.icons);
    assert.deepEqual(sizes, manifest.icons.map((i) => i.sizes));

    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
  });

  test('with the server stopped and the HTTP cache emptied, the page reloads and plays', async () => {
    // A run under way, which leaving the page saves.
    await startRun(page);
    const cdp = await context.newCDPSession(page);
    await server.stop();
    await cdp.send('Network.clearBrowserCache');
    await page.reload();
    await page.waitForFunction(() => window.upshot && window.upshot.status.frames > 0, null, { timeout: 20000 });
    const status = await page.evaluate(() => window.upshot.status);
    assert.equal(status.error, null);
    assert.ok(status.fontBytes > 1000, 'the font came from the cache too');
    // Leaving the page saved the run, so the game offers to continue it.
    await waitForState(page, (s) => s.popups.includes('Continue'), 'the offer to continue');
    // The run goes on a moment after the tap, as the popup leaves.
    const playing = async () => {
      await page.waitForTimeout(150);
      return (await command(page, { cmd: 'state' })).state === 'PLAYING';
    };
    await tapUntilTaken(page, 'Continue/PlayBtn', playing, 'the offer to continue');
  });

  test('a new build brings a new worker, which drops the old build cache', async () => {
    server = await serveSite(site); // another port: another origin, a first visit
    browser = await launchBrowser();
    const fresh = await browser.newContext();
    const { page: first } = await openGame(fresh, server.url);
    await waitForWorker(first);
    const before = await first.evaluate(() => caches.keys());
    assert.equal(before.length, 1);

    // Another build: the page's own files with one change (to its code: the site keeps no
    // comments), gathered into the served folder.
    const source = mkdtempSync(path.join(tmpdir(), 'upshot-page-'));
    for (const file of ['index.html', 'page.js', 'manifest.webmanifest', 'sw.js.in'])
      cpSync(path.join(repoRoot, 'engine/backends/web/page', file), path.join(source, file));
    appendFileSync(path.join(source, 'page.js'), '\nglobalThis.upshotBuild = 2;\n');
    execFileSync('cmake', [`-DSOURCE=${source}`, `-DSITE=${site}`, '-P', path.join(repoRoot, 'engine/backends/web/page/make_site.cmake')]);
    rmSync(source, { recursive: true, force: true });

    await first.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const worker = registration.installing || registration.waiting;
      if (worker && worker.state !== 'activated')
        await new Promise((resolve) => worker.addEventListener('statechange', () => worker.state === 'activated' && resolve()));
    });
    const now = await first.evaluate(() => caches.keys());
    assert.equal(now.length, 1);
    assert.notEqual(now[0], before[0]);
    await fresh.close();
  });
});
