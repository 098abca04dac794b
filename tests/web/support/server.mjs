// Serves the built site on a free loopback port with Debian's Python http.server,
// as ./play --web does; stop() ends it (tests stop it to check the offline path).
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const siteDir = process.env.UPSHOT_SITE_DIR || path.join(repoRoot, 'build/web/site');

export async function serveSite(dir = siteDir) {
  if (!existsSync(path.join(dir, 'index.html')))
    throw new Error(`There is no built site in ${dir}; build the web preset first.`);
  const server = spawn('/usr/bin/python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', dir], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let output = '';
  const port = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`http.server did not start: ${output}`)), 10000);
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const match = /port (\d+)/.exec(output);
      if (match) {
        clearTimeout(timer);
        resolve(Number(match[1]));
      }
    });
    server.on('exit', (code) => reject(new Error(`http.server ended with ${code}: ${output}`)));
  });
  // The request log: one line a request, with the path and the status sent.
  let log = '';
  server.stderr.on('data', (chunk) => (log += chunk));
  return {
    url: `http://127.0.0.1:${port}/`,
    requests: () => log.split('\n').filter((line) => line.includes('"GET ')),
    async stop() {
      if (server.exitCode !== null) return;
      server.kill('SIGTERM');
      await once(server, 'exit');
    },
  };
}
