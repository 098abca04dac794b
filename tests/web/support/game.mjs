// Talking to the game in the page through window.upshot.command, as the headless
// runner's clients do.
export async function command(page, request) {
  const answer = JSON.parse(await page.evaluate((text) => window.upshot.command(text), JSON.stringify(request)));
  if (!answer.ok) throw new Error(`${request.cmd}: ${answer.error}`);
  return answer;
}

// Polls the game's state until check(state) holds; the loop runs in real time.
export async function waitForState(page, check, what, timeoutMs = 30000) {
  const deadline = Date.now() + timeoutMs;
  let state;
  while (Date.now() < deadline) {
    state = await command(page, { cmd: 'state' });
    if (check(state)) return state;
    await page.waitForTimeout(50);
  }
  throw new Error(`The game never reached ${what}; last state: ${JSON.stringify(state)}`);
}

// Taps a button until taken(answer) says the game took it; answer is the
// click's answer, or null when the game refused the click. A popup's buttons
// take taps only once it has finished coming in, which runs in real time and
// so takes longer on a loaded machine.
export async function tapUntilTaken(page, name, taken, what, timeoutMs = 30000) {
  const deadline = Date.now() + timeoutMs;
  let answer = null;
  while (Date.now() < deadline) {
    answer = await command(page, { cmd: 'click', name }).catch(() => null);
    if (await taken(answer)) return answer;
    await page.waitForTimeout(50);
  }
  throw new Error(`${name} never took the tap for ${what}; last answer: ${JSON.stringify(answer)}`);
}

// The game boots into its menu (or a saved run); its play button leads to the
// gameplay screen, whose start button starts the run.
export async function startRun(page) {
  const booted = await waitForState(page, (s) => s.scene === 'Menu' || s.scene === 'Gameplay', 'the menu');
  if (booted.scene === 'Menu') {
    await command(page, { cmd: 'click', name: 'PlayBtn' });
    await waitForState(page, (s) => s.scene === 'Gameplay' && s.state !== undefined, 'the gameplay screen');
  }
  await command(page, { cmd: 'click', name: 'StartBtn' });
  return waitForState(page, (s) => s.state === 'PLAYING', 'a running game');
}

// Canvas pixels as [r, g, b, a] at CSS position (x, y) of the page.
export async function pixelAt(page, x, y) {
  return page.evaluate(
    ({ x, y }) => {
      const canvas = document.getElementById('upshot');
      const p = window.UpshotPage.screen.toCanvas(x, y);
      return Array.from(canvas.getContext('2d').getImageData(Math.floor(p.x), Math.floor(p.y), 1, 1).data);
    },
    { x, y },
  );
}

export function near(actual, expected, tolerance = 3) {
  return expected.every((v, i) => Math.abs(actual[i] - v) <= tolerance);
}

// Into a run with the frames stepped by hand.
export async function startRunStepped(page) {
  for (let i = 0; i < 600; ++i) {
    const s = await command(page, { cmd: 'state' });
    if (s.scene === 'Menu') {
      await command(page, { cmd: 'click', name: 'PlayBtn' });
    } else if (s.scene === 'Gameplay' && s.state !== undefined) {
      const started = await page.evaluate(() => JSON.parse(window.upshot.command('{"cmd":"click","name":"StartBtn"}')).ok);
      if (started) {
        await command(page, { cmd: 'frames', n: 10 });
        return;
      }
    }
    await command(page, { cmd: 'frames', n: 5 });
  }
  throw new Error('no run started');
}
