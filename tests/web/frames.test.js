// The browser's frames against the native program's: on a fixed seed and
// the manual clock, the page's WebGL frame of the main menu and of a floor
// in play matches `upstairs --screenshot` of the same moment within the
// tolerance the GL ES screenshot tests use (tests/sdl/GlesScreenshotTest):
// a mean difference of at most 2 levels a channel, and outside the labels'
// boxes at most 0.05% of the pixels far off (more than 64 levels in some
// channel from every pixel of the other picture within one pixel of it).
// The native frame is drawn by SDL's software canvas and its text by
// SDL_ttf, the page's by WebGL and stb_truetype, so glyphs differ a little.
'use strict';
const assert = require('node:assert');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');
const game = require('./game');

const program = process.env.UPSTAIRS_PROGRAM ||
  path.resolve(__dirname, '../../build/release/host/desktop/upstairs');
const artefacts = path.resolve(game.site, '../web-test-frames');

let server;
test.before(async () => {
  server = await game.serve();
  fs.mkdirSync(artefacts, {recursive: true});
});
test.after(() => server.stop());

function nativeFrame(name, args) {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'upstairs-native-'));
  const file = path.join(artefacts, `native_${name}.png`);
  execFileSync(program, ['--data-dir', dataDir, '--seed', '1', ...args, '--screenshot', file],
               {env: {...process.env, SDL_AUDIODRIVER: 'dummy'}, stdio: 'pipe'});
  return file;
}

// In the page: the WebGL frame just drawn against the native PNG.
async function compare(page, nativePng, labels, name) {
  const png = fs.readFileSync(nativePng).toString('base64');
  const result = await page.evaluate(async (data, boxes) => {
    // Drawn again and read in the same task: the drawing buffer is not
    // kept once the browser has shown it.
    Module._upstairs_advance(0, 1);
    const gl = Module.canvas;
    const width = gl.width, height = gl.height;
    // A picture drawn on a 2D canvas of the frame's size, and its RGBA bytes.
    const canvasOf = (picture) => {
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      canvas.getContext('2d').drawImage(picture, 0, 0);
      return canvas;
    };
    const bytesOf = (canvas) => canvas.getContext('2d').getImageData(0, 0, width, height).data;
    const ours = canvasOf(gl);
    const a = bytesOf(ours);
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
    if (image.width !== width || image.height !== height) return {error: `native ${image.width}x${image.height}`};
    const b = bytesOf(canvasOf(image));

    const margin = 4;
    const inLabel = (x, y) => boxes.some(([x0, y0, x1, y1]) =>
      x >= x0 - margin && x < x1 + margin && y >= y0 - margin && y < y1 + margin);
    const distance = (p, q, i, j) => Math.max(Math.abs(p[i] - q[j]), Math.abs(p[i + 1] - q[j + 1]),
                                              Math.abs(p[i + 2] - q[j + 2]));
    const farFrom = (p, q, x, y) => {
      const i = (y * width + x) * 4;
      for (let dy = -1; dy <= 1; dy++)
        for (let dx = -1; dx <= 1; dx++) {
          const nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
          if (distance(p, q, i, (ny * width + nx) * 4) <= 64) return false;
        }
      return true;
    };
    let sum = 0, far = 0;
    for (let y = 0; y < height; y++)
      for (let x = 0; x < width; x++) {
        const i = (y * width + x) * 4;
        sum += (Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2])) / 3;
        if (distance(a, b, i, i) > 64 && !inLabel(x, y) && (farFrom(a, b, x, y) || farFrom(b, a, x, y))) far++;
      }
    return {meanLevels: sum / (width * height), farShare: far / (width * height), picture: ours.toDataURL('image/png')};
  }, png, labels);
  assert.ok(!result.error, result.error);
  fs.writeFileSync(path.join(artefacts, `web_${name}.png`), Buffer.from(result.picture.split(',')[1], 'base64'));
  console.log(`frame ${name}: mean ${result.meanLevels.toFixed(3)} levels, far ${(result.farShare * 100).toFixed(4)}%`);
  assert.ok(result.meanLevels <= 2, `mean difference ${result.meanLevels} levels`);
  assert.ok(result.farShare <= 0.0005, `${result.farShare * 100}% of the pixels far off`);
}

async function withFrame(query, body) {
  const browser = await game.launch(game.tempProfile());
  try {
    const page = await game.openGame(browser, server.url, query, game.nativeFrame);
    await body(page);
    assert.deepStrictEqual(page.problems, []);
  } finally {
    await browser.close();
  }
}

test('the main menu at 6 s matches the native frame', async () => {
  const native = nativeFrame('mainMenu', ['--floor', '3', '--at', '6']);
  await withFrame('?seed=1&floor=3&clock=manual', async (page) => {
    await game.advance(page, 6);
    const seen = await game.state(page, {labels: true});
    assert.strictEqual(seen.screen, 'main menu');
    await compare(page, native, seen.labels, 'mainMenu');
  });
});

test('floor 3 two seconds into play matches the native frame', async () => {
  const native = nativeFrame('floorInPlay', ['--floor', '3', '--play', '--at', '2']);
  await withFrame('?seed=1&floor=3&clock=manual', async (page) => {
    await game.pressThroughToPlay(page);
    await game.advance(page, 2);
    const seen = await game.state(page, {labels: true});
    assert.strictEqual(seen.screen, 'playing');
    await compare(page, native, seen.labels, 'floorInPlay');
  });
});
