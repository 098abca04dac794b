// The page executes the engine's draw list by the engine's drawing rules
// (engine/backend/draw_list.h): each rule on a list made here, then whole
// frames of the game against the engine's own software picture of them and
// against the desktop's picture of the same frames.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launchBrowser, openGame } from './support/browser.mjs';
import { desktopShots } from './support/desktop.mjs';
import { command } from './support/game.mjs';
import { serveSite } from './support/server.mjs';

// The page and the desktop's runner start from this seed.
const kSeed = 7;
const white = [255, 255, 255, 255];
const black = [0, 0, 0, 255];
const red = [255, 0, 0, 255];
const green = [0, 255, 0, 255];
const blue = [0, 0, 255, 255];
const texture = (id, w, h, texel, nearest = false) => ({ id, w, h, pixels: Array(w * h).fill(texel).flat(), nearest });

// Each case: textures to make, the clear colour, commands, and pixels to find
// ([x, y, colour, tolerance]). Ids from 1000 keep clear of the game's textures.
const cases = [
  { name: 'the clear colour fills the target', clear: [10, 20, 30, 255], commands: [], expect: [[5, 5, [10, 20, 30, 255]], [440, 790, [10, 20, 30, 255]]] },
  {
    name: 'a plain rectangle is drawn over what is there with its alpha',
    clear: blue,
    commands: [{ dst: [0, 0, 50, 50], color: [255, 0, 0, 128] }],
    expect: [[25, 25, [128, 0, 127, 255], 2], [60, 25, blue]],
  },
  {
    name: 'a pixel belongs to a rectangle when its centre lies inside',
    clear: black,
    commands: [{ dst: [10.4, 10.4, 10.2, 10.2], color: white }, { dst: [30.6, 10, 5, 5], color: white }],
    expect: [[10, 10, white], [9, 10, black], [20, 20, white], [21, 21, black], [30, 12, black], [31, 12, white]],
  },
  {
    name: 'a white texture times the colour is the colour',
    textures: [texture(1001, 4, 4, white)],
    clear: black,
    commands: [{ dst: [0, 0, 40, 40], src: [0, 0, 4, 4], texture: 1001, color: [100, 150, 200, 255] }],
    expect: [[20, 20, [100, 150, 200, 255], 1]],
  },
  {
    name: 'a coloured texture is multiplied by the colour, texel by texel',
    textures: [texture(1002, 4, 4, [200, 100, 50, 255])],
    clear: black,
    commands: [{ dst: [0, 0, 40, 40], src: [0, 0, 4, 4], texture: 1002, color: [128, 255, 0, 255] }],
    expect: [[20, 20, [100, 100, 0, 255], 2]],
  },
  {
    name: 'nearest sampling keeps each texel sharp',
    textures: [{ id: 1003, w: 2, h: 1, pixels: [...red, ...blue], nearest: true }],
    clear: black,
    commands: [{ dst: [0, 0, 20, 10], src: [0, 0, 2, 1], texture: 1003 }],
    expect: [[0, 5, red], [9, 5, red], [10, 5, blue], [19, 5, blue]],
  },
  {
    name: 'only the source rectangle of a texture is drawn',
    textures: [{ id: 1004, w: 4, h: 1, pixels: [...red, ...green, ...blue, ...white], nearest: true }],
    clear: black,
    commands: [{ dst: [0, 0, 30, 10], src: [1, 0, 1, 1], texture: 1004 }],
    expect: [[1, 5, green], [15, 5, green], [28, 5, green]],
  },
  {
    name: "a texel's alpha and the colour's alpha multiply",
    textures: [texture(1005, 2, 2, [255, 255, 255, 128])],
    clear: black,
    commands: [{ dst: [0, 0, 20, 20], src: [0, 0, 2, 2], texture: 1005, color: [255, 255, 255, 128] }],
    expect: [[10, 10, [64, 64, 64, 255], 3]],
  },
  {
    name: 'a pie slice starts at 12 o\'clock and runs clockwise',
    clear: black,
    commands: [{ dst: [0, 0, 40, 40], color: white, fill: 0.25 }],
    expect: [[30, 10, white], [10, 10, black], [30, 30, black], [10, 30, black]],
  },
  {
    name: 'a negative fill runs counter-clockwise',
    clear: black,
    commands: [{ dst: [0, 0, 40, 40], color: white, fill: -0.25 }],
    expect: [[10, 10, white], [30, 10, black], [10, 30, black]],
  },
  {
    name: 'a pie slice may start elsewhere',
    clear: black,
    commands: [{ dst: [0, 0, 40, 40], color: white, fill: 0.25, start: 0.5 }],
    expect: [[10, 30, white], [30, 30, black], [30, 10, black], [10, 10, black]],
  },
  {
    name: 'a textured pie slice draws the texture in the slice',
    textures: [texture(1001, 4, 4, white)],
    clear: black,
    commands: [{ dst: [0, 0, 40, 40], src: [0, 0, 4, 4], texture: 1001, color: green, fill: 0.5 }],
    expect: [[30, 20, green], [10, 20, black]],
  },
  {
    name: 'a clipped command draws only inside its clip',
    clear: black,
    clips: [[10, 10, 20, 20, 0]],
    commands: [{ dst: [0, 0, 40, 40], color: white, clip: 0 }, { dst: [0, 50, 10, 10], color: red }],
    expect: [[10, 10, white], [29, 29, white], [9, 20, black], [30, 20, black], [20, 30, black], [5, 55, red]],
  },
  {
    name: 'a clip with rounded corners keeps its corners out',
    textures: [texture(1001, 4, 4, white)],
    clear: black,
    clips: [[10, 10, 30, 30, 10]],
    commands: [{ dst: [0, 0, 50, 50], src: [0, 0, 4, 4], texture: 1001, color: green, clip: 0 }],
    expect: [[25, 25, green], [25, 10, green], [10, 25, green], [10, 10, black], [39, 39, black], [13, 13, green]],
  },
  {
    name: 'a clipped pie slice keeps both its slice and its clip',
    clear: black,
    clips: [[0, 0, 30, 40, 0]],
    commands: [{ dst: [0, 0, 40, 40], color: white, fill: 0.5, clip: 0 }],
    expect: [[25, 20, white], [35, 20, black], [10, 20, black]],
  },
  {
    name: 'an empty fill or an unknown texture draws nothing',
    clear: black,
    commands: [{ dst: [0, 0, 40, 40], color: white, fill: 0 }, { dst: [50, 0, 40, 40], src: [0, 0, 1, 1], texture: 999999, color: red }],
    expect: [[20, 20, black], [70, 20, black]],
  },
];

async function drawList(page, c) {
  return page.evaluate((c) => {
    const draw = window.UpshotPage.draw;
    for (const t of c.textures || []) draw.putTexture(t.id, t.w, t.h, new Uint8Array(t.pixels), t.nearest ? 1 : 0);
    const buffer = new ArrayBuffer(c.commands.length * 52);
    const f = new Float32Array(buffer), u8 = new Uint8Array(buffer), u32 = new Uint32Array(buffer);
    const i32 = new Int32Array(buffer);
    c.commands.forEach((command, i) => {
      const w = i * 13;
      f.set([...command.dst, ...(command.src || [0, 0, 0, 0])], w);
      u8.set(command.color || [255, 255, 255, 255], w * 4 + 32);
      u32[w + 9] = command.texture || 0;
      f[w + 10] = command.fill ?? 1;
      f[w + 11] = command.start ?? 0;
      i32[w + 12] = command.clip ?? -1;
    });
    const clips = new Float32Array((c.clips || []).flat());
    const canvas = document.getElementById('upshot');
    draw.run(buffer, 0, c.commands.length, canvas.width, canvas.height, c.clear, clips, (c.clips || []).length);
    const context = canvas.getContext('2d');
    return c.expect.map(([x, y]) => Array.from(context.getImageData(x, y, 1, 1).data));
  }, c);
}

describe('drawing the engine\'s draw list on the canvas', () => {
  let server, browser, page;

  before(async () => {
    server = await serveSite();
    browser = await launchBrowser();
    const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
    // Stepped by hand, so the game draws nothing over the lists made here.
    ({ page } = await openGame(context, server.url + `?manual&seed=${kSeed}`));
  });
  after(async () => {
    await browser?.close();
    await server?.stop();
  });

  for (const c of cases) {
    test(c.name, async () => {
      const found = await drawList(page, c);
      c.expect.forEach(([x, y, colour, tolerance = 0], i) => {
        const off = found[i].some((v, k) => Math.abs(v - colour[k]) > tolerance);
        assert.ok(!off, `at (${x}, ${y}): ${JSON.stringify(found[i])}, not ${JSON.stringify(colour)}`);
      });
    });
  }

  test('new pixels for a texture replace its tinted copies too', async () => {
    const grey = [128, 128, 128, 255];
    const at = async (pixel) => {
      const c = { textures: [{ id: 1010, w: 1, h: 1, pixels: pixel, nearest: false }], clear: black, commands: [{ dst: [0, 0, 10, 10], src: [0, 0, 1, 1], texture: 1010, color: grey }], expect: [[5, 5]] };
      return (await drawList(page, c))[0];
    };
    assert.deepEqual(await at(red), [128, 0, 0, 255]);
    assert.deepEqual(await at(green), [0, 128, 0, 255]);
  });

  // Screens of the game reached by the same requests in the page and in the
  // desktop's headless runner from the same seed; each frame on the canvas is
  // held against the engine's software picture of it (the page's drawing of
  // the draw list) and against the desktop's picture (what the page was given
  // to draw: a sprite the page never made is a blank square in both of its own
  // pictures, not in the desktop's).
  const board = [...[2, 4, 8, 16, 1024].map((value, x) => ({ x, y: 0, value })), { x: 0, y: 1, value: 64 }, { x: 2, y: 1, value: 128 }];
  const screens = [
    { name: 'the menu with its settings open (gear, sound and vibration switches)', requests: [{ cmd: 'frames', n: 30 }, { cmd: 'click', name: 'SettingBtn' }, { cmd: 'frames', n: 60 }] },
    { name: 'the theme shop (its close button)', requests: [{ cmd: 'click', name: 'ThemeBtn' }, { cmd: 'frames', n: 60 }] },
    {
      name: 'a run with numbers on the board (the pause button)',
      requests: [
        { cmd: 'click', name: 'ThemeCloseBtn' },
        { cmd: 'frames', n: 60 },
        { cmd: 'click', name: 'PlayBtn' },
        { cmd: 'frames', n: 2 },
        { cmd: 'click', name: 'StartBtn' },
        { cmd: 'frames', n: 60 },
        { cmd: 'set-next', value: 8 },
        { cmd: 'set-board', cells: board },
        { cmd: 'frames', n: 30 },
      ],
    },
  ];
  let desktop;

  // Pixels whose largest channel difference is over 24, of the canvas against RGBA data.
  const compareCanvas = (page, png) =>
    page.evaluate(async (png) => {
      const canvas = document.getElementById('upshot');
      const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const against = async (other) => {
        let off = 0;
        for (let i = 0; i < shown.length; i += 4) if (Math.max(...[0, 1, 2].map((k) => Math.abs(shown[i + k] - other[i + k]))) > 24) ++off;
        return off;
      };
      const soft = window.UpshotPage.softwareFrame();
      const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + png)).blob());
      const copy = document.createElement('canvas');
      copy.width = bitmap.width;
      copy.height = bitmap.height;
      copy.getContext('2d').drawImage(bitmap, 0, 0);
      const colours = new Set();
      for (let i = 0; i < shown.length; i += 4) colours.add((shown[i] << 16) | (shown[i + 1] << 8) | shown[i + 2]);
      return {
        canvas: [canvas.width, canvas.height],
        software: [soft.width, soft.height],
        desktop: [bitmap.width, bitmap.height],
        pixels: shown.length / 4,
        colours: colours.size,
        offSoftware: await against(soft.data),
        offDesktop: await against(copy.getContext('2d').getImageData(0, 0, copy.width, copy.height).data),
        sprites: window.UpshotPage.shownSprites(),
      };
    }, png);

  for (const [index, screen] of screens.entries()) {
    test(`${screen.name}: the canvas shows the desktop's frame, every sprite a picture of its own`, async () => {
      desktop ??= await desktopShots({
        seed: kSeed,
        screen: [450, 800],
        requests: screens.flatMap((s, i) => [...s.requests, { shot: String(i) }]),
      });
      for (const request of screen.requests) await command(page, request);
      const result = await compareCanvas(page, desktop[String(index)]);
      assert.deepEqual([result.software, result.desktop], [result.canvas, result.canvas]);
      assert.ok(result.colours > 50, 'the frame shows the game, not a blank screen');
      // A few edge pixels may round otherwise; a missing icon is hundreds.
      const most = result.pixels * 0.0005;
      assert.ok(result.offSoftware < most, `${result.offSoftware} of ${result.pixels} pixels differ from the software picture`);
      assert.ok(result.offDesktop < most, `${result.offDesktop} of ${result.pixels} pixels differ from the desktop's picture`);
      const blank = result.sprites.filter((s) => !s.found || s.opaque === 0).map((s) => s.name);
      assert.ok(result.sprites.length > 3, `the frame names its sprites: ${JSON.stringify(result.sprites)}`);
      assert.deepEqual(blank, [], 'sprites drawn without pictures of their own');
    });
  }

  // The canvas against the engine's software picture of the same frame.
  async function compareWithEngine() {
    return page.evaluate(() => {
      const soft = window.UpshotPage.softwareFrame();
      const canvas = document.getElementById('upshot');
      const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let off = 0;
      let colours = new Set();
      for (let i = 0; i < shown.length; i += 4) {
        const d = Math.max(...[0, 1, 2].map((k) => Math.abs(shown[i + k] - soft.data[i + k])));
        if (d > 24) ++off;
        colours.add((shown[i] << 16) | (shown[i + 1] << 8) | shown[i + 2]);
      }
      return { size: [soft.width, soft.height], canvas: [canvas.width, canvas.height], off, pixels: shown.length / 4, colours: colours.size };
    });
  }

  test('numbers sunk past the board\'s edge are cut off there, as in the engine\'s picture', async () => {
    const { board } = await command(page, { cmd: 'state' });
    const cells = [];
    for (let y = 0; y < board.rows; ++y) for (let x = 0; x < board.columns; ++x) cells.push({ x, y, value: 2 << ((x + y) % 9) });
    // Two rows lower than a new board hangs: the lowest run past the edge, over the launch strip.
    await command(page, { cmd: 'set-board', cells, rootLocalY: board.rootLocalY - 1.6 });
    await command(page, { cmd: 'frames', n: 1 });
    const result = await compareWithEngine();
    assert.ok(result.off < result.pixels * 0.005, `${result.off} of ${result.pixels} pixels differ`);
  });
});
