// Debian's Chromium, headless, through playwright-core. The sandbox needs user
// namespaces that root does not get here, so only root runs without it.
import { chromium } from 'playwright-core';

function args() {
  return process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
}

export async function launchBrowser() {
  return chromium.launch({ executablePath: '/usr/bin/chromium', args: args() });
}

// A browser with a profile on disk: Chromium offers to install apps only outside
// incognito, which every context of launchBrowser is.
export async function launchProfile(userDataDir, options = {}) {
  return chromium.launchPersistentContext(userDataDir, { executablePath: '/usr/bin/chromium', args: args(), ...options });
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

// Opens the page at `search` and waits until the module can answer (the
// replay doors included), frames or not; page errors are collected. The
// doors' names are there before the module has started: the font's report
// comes from its main.
export async function openModule(context, url, search) {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(new URL(search, url).href);
  await page.waitForFunction(
    () => window.upshot && typeof Module._upshot_web_replay_state === 'function' && window.upshot.status.fontBytes !== null,
    null,
    { timeout: 20000 },
  );
  return { page, problems };
}
