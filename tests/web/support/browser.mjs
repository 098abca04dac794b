// Debian's Chromium, headless, through playwright-core. The sandbox needs user
// namespaces that root does not get here, so only root runs without it.
import { chromium } from 'playwright-core';

export async function launchBrowser() {
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  return chromium.launch({ executablePath: '/usr/bin/chromium', args });
}

// Loads the page and waits until the game has drawn its first frame.
export async function openGame(context, url) {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  await page.goto(url);
  await page.waitForFunction(() => window.upshot && window.upshot.status.frames > 0, null, { timeout: 20000 });
  return { page, problems };
}
