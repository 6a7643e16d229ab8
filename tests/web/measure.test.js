// Measures, asserts nothing about speed: what the page costs to download
// (gzipped, as a server would send it), how long headless chromium takes
// from the page's start to its first drawn frame and to the main menu, and
// over ten seconds of floor play on the real clock the frames drawn a
// second (the game draws a frame only when the picture changes), the
// browser's animation frames a second, and the milliseconds the page's JS
// and WebAssembly spend on each frame drawn (ticks and draw calls;
// SwiftShader then rasterises on its own threads).
// The figures are printed and written to build/web-measure.json.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const zlib = require('node:zlib');
const game = require('./game');

let server;
test.before(async () => {
  server = await game.serve();
});
test.after(() => server.stop());

const figures = {};

function gzipped(file) {
  return zlib.gzipSync(fs.readFileSync(path.join(game.site, file)), {level: 9}).length;
}

test('download sizes', () => {
  const kib = (bytes) => Math.round(bytes / 1024);
  figures.codeGzipKiB = kib(gzipped('upstairs.wasm') + gzipped('upstairs.js') + gzipped('upstairs-data.js'));
  figures.wasmGzipKiB = kib(gzipped('upstairs.wasm'));
  figures.dataKiB = kib(fs.statSync(path.join(game.site, 'upstairs.data')).size);
  figures.dataGzipKiB = kib(gzipped('upstairs.data'));
  console.log(`download: code ${figures.codeGzipKiB} KiB gzipped (wasm ${figures.wasmGzipKiB} KiB), ` +
              `data pack ${figures.dataKiB} KiB (${figures.dataGzipKiB} KiB gzipped)`);
  assert.ok(figures.codeGzipKiB > 0);
});

async function until(page, screen) {
  await page.waitForFunction((wanted) => JSON.parse(UTF8ToString(Module._upstairs_state(0))).screen === wanted,
                             {polling: 'raf', timeout: 60000}, screen);
  return page.evaluate(() => performance.now());
}

// Start-up, then ten seconds of floor 3 in play on the real clock.
async function measure(viewport, name) {
  const result = {};
  const browser = await game.launch(game.tempProfile());
  try {
    const page = await game.openGame(browser, server.url, '?seed=1&floor=3', viewport);
    await page.waitForFunction(() => Module.upstairsFirstFrameMs !== undefined, {timeout: 60000});
    result.firstFrameMs = Math.round(await page.evaluate(() => Module.upstairsFirstFrameMs));
    result.mainMenuMs = Math.round(await until(page, 'main menu'));
    for (const screen of ['main menu', 'floor card']) {
      const seen = await game.waitFor(page, screen, (s) => s.screen === screen && !s.inputLocked && game.mainButton(s));
      await game.tap(page, game.mainButton(seen));
    }
    const seen = await game.waitFor(page, 'play', (s) => s.screen === 'playing' && s.playUnderway);
    await game.swipe(page, seen, 0, 1);
    // The browser's animation frames, counted beside the game's own.
    await page.evaluate(() => {
      window.upstairsAnimationFrames = 0;
      const count = () => {
        window.upstairsAnimationFrames++;
        requestAnimationFrame(count);
      };
      requestAnimationFrame(count);
    });
    const read = () => page.evaluate(() => [Module._upstairs_framesDrawn(), Module._upstairs_frameWorkMs(),
                                            performance.now(), window.upstairsAnimationFrames,
                                            Module._upstairs_frameDrawMs()]);
    const before = await read();
    await new Promise((resolve) => setTimeout(resolve, 10000));
    const after = await read();
    const frames = after[0] - before[0];
    const seconds = (after[2] - before[2]) / 1000;
    result.framesPerSecond = Number((frames / seconds).toFixed(1));
    result.animationFramesPerSecond = Number(((after[3] - before[3]) / seconds).toFixed(1));
    result.frameWorkMs = Number(((after[1] - before[1]) / Math.max(frames, 1)).toFixed(2));
    result.drawMs = Number(((after[4] - before[4]) / Math.max(frames, 1)).toFixed(2));
    result.frame = (await game.state(page)).frame;
    console.log(`${name}: first frame ${result.firstFrameMs} ms and main menu ${result.mainMenuMs} ms after the ` +
                `page's start; in play ${result.framesPerSecond} frames drawn a second over 10 s (the browser's ` +
                `animation frames: ${result.animationFramesPerSecond} a second), ${result.frameWorkMs} ms of JS and ` +
                `WebAssembly a frame drawn (${result.drawMs} ms of it drawing), at ${result.frame[0]} x ` +
                `${result.frame[1]} pixels`);
    assert.ok(frames > 0);
    assert.deepStrictEqual(page.problems, []);
  } finally {
    await browser.close();
  }
  return result;
}

test('start-up and frames on a phone-sized page and at the native frame size', async () => {
  figures.phone = await measure(game.phone, 'phone, 390 x 844 at 3 pixels a point');
  figures.native = await measure(game.nativeFrame, 'native frame, 640 x 1136 at 1 pixel a point');
  fs.writeFileSync(path.resolve(game.site, '../web-measure.json'), JSON.stringify(figures, null, 2) + '\n');
});
