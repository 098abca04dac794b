// The desktop build's headless runner, to hold the page against: the same
// requests from the same seed give the same frames, drawn by the desktop's
// own renderer. Runs in a temporary data folder.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { repoRoot } from './server.mjs';

export const nativeGame = process.env.UPSHOT_NATIVE || path.join(repoRoot, 'build/ci/upshot');

// Runs requests (runner protocol objects; { shot: name } takes a screenshot)
// and returns { name: PNG bytes as base64 } for every shot. Throws on the
// first request the runner refuses.
export async function desktopShots({ seed, screen: [width, height], requests }) {
  const work = mkdtempSync(path.join(tmpdir(), 'upshot-desktop-'));
  try {
    const lines = requests.map((r, i) => (r.shot ? { cmd: 'screenshot', path: path.join(work, `${i}.png`) } : r));
    const runner = spawn(
      nativeGame,
      ['--headless', '--seed', String(seed), '--screen', `${width}x${height}`, '--data-dir', path.join(work, 'data'), '--cache-dir', path.join(work, 'cache')],
      { stdio: ['pipe', 'pipe', 'pipe'] },
    );
    let output = '';
    let errors = '';
    runner.stdout.on('data', (chunk) => (output += chunk));
    runner.stderr.on('data', (chunk) => (errors += chunk));
    runner.stdin.end(lines.map((l) => JSON.stringify(l)).join('\n') + '\n');
    const [code] = await once(runner, 'exit');
    const answers = output.trim().split('\n').map((l) => JSON.parse(l));
    if (code !== 0 || answers.length !== lines.length) throw new Error(`the headless runner ended with ${code}: ${errors}`);
    answers.forEach((a, i) => {
      if (!a.ok) throw new Error(`the headless runner refused ${JSON.stringify(lines[i])}: ${a.error}`);
    });
    const shots = {};
    requests.forEach((r, i) => {
      if (r.shot) shots[r.shot] = readFileSync(path.join(work, `${i}.png`)).toString('base64');
    });
    return shots;
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}
