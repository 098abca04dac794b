// upshot-server (the desktop build's) on a free loopback port over an SQLite file in a
// temporary folder, for the page to talk to; stop() ends it and removes the folder.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { repoRoot } from './server.mjs';

const serverBinary = process.env.UPSHOT_SERVER || path.join(repoRoot, 'build/ci/server/upshot-server');

export async function startScoreServer() {
  const folder = mkdtempSync(path.join(os.tmpdir(), 'upshot-scores-'));
  const server = spawn(serverBinary, ['--db', path.join(folder, 'scores.sqlite'), '--listen', '127.0.0.1:0'], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let output = '', log = '';
  server.stderr.on('data', (chunk) => (log += chunk));
  const port = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`upshot-server did not start: ${output}${log}`)), 20000);
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const match = /127\.0\.0\.1:(\d+)/.exec(output);
      if (match) {
        clearTimeout(timer);
        resolve(Number(match[1]));
      }
    });
    server.on('exit', (code) => reject(new Error(`upshot-server ended with ${code}: ${log}`)));
  });
  return {
    url: `http://127.0.0.1:${port}`,
    log: () => log,
    async stop() {
      if (server.exitCode === null) {
        server.kill('SIGTERM');
        await once(server, 'exit');
      }
      rmSync(folder, { recursive: true, force: true });
    },
  };
}
