// The opening most browser tests share: the built site served on loopback and one
// Chromium, started before the tests of the enclosing describe and stopped after them.
// Their fields are set once the tests run: read them inside a test, not at describe time.
import { after, before } from 'node:test';

import { launchBrowser } from './browser.mjs';
import { serveSite } from './server.mjs';

export function useSiteAndBrowser() {
  const opened = { server: undefined, browser: undefined };
  before(async () => {
    opened.server = await serveSite();
    opened.browser = await launchBrowser();
  });
  after(async () => {
    await opened.browser?.close();
    await opened.server?.stop();
  });
  return opened;
}
