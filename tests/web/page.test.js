// The page in headless chromium on a phone-sized touch screen, on the real
// clock: it starts and draws, touches take the player from the main menu
// through the floor card and the tutorial window into play and steer the
// hero, the sound starts on the first touch, a hidden page pauses play and
// its sound, a lost WebGL context draws again once the browser gives it
// back, and the page plays offline once it has been visited.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const game = require('./game');

const routes = path.resolve(__dirname, '../../resources/routes');

let server;
test.before(async () => {
  server = await game.serve();
});
test.after(() => server.stop());

// A fresh browser for each test, closed after it; the page's problems
// (console errors, page errors) fail the test.
async function withPage(query, body, beforeLoad = null) {
  const browser = await game.launch(game.tempProfile());
  try {
    const page = await game.openGame(browser, server.url, query, game.phone, beforeLoad);
    await body(page, browser);
    assert.deepStrictEqual(page.problems, []);
  } finally {
    await browser.close();
  }
}

function startDirection(floor) {
  const text = fs.readFileSync(path.join(routes, `Level_${String(floor).padStart(3, '0')}.route`), 'utf8');
  return text.match(/^start (\w+)/m)[1];
}

async function tapMain(page, screen) {
  const seen = await game.waitFor(page, `a ${screen} that takes a tap`,
    (s) => s.screen === screen && !s.inputLocked && game.mainButton(s));
  await game.tap(page, game.mainButton(seen));
  return seen;
}

test('the page draws its first frame, full size, without a problem', async () => {
  await withPage('?seed=1&floor=3', async (page) => {
    await page.waitForFunction(() => Module._upstairs_framesDrawn() > 0, {timeout: 30000});
    const seen = await game.state(page);
    // The drawing buffer is the page in device pixels.
    assert.deepStrictEqual(seen.frame, [390 * 3, 844 * 3]);
    const missing = page.logLines.filter((line) => /not found|missing|cannot/i.test(line));
    assert.deepStrictEqual(missing, []);
  });
});

test('touches go from the main menu through the floor card and the tutorial to a hero who walks where swiped',
  async () => {
    // Floor 2 opens with its tutorial window.
    await withPage('?seed=1&floor=2', async (page) => {
      assert.notStrictEqual((await page.evaluate(() => Module.upstairsAudioState())).context, 'running',
        'no sound before the first touch');
      await tapMain(page, 'main menu');
      await tapMain(page, 'floor card');
      await tapMain(page, 'tutorial');
      let seen = await game.waitFor(page, 'play', (s) => s.screen === 'playing' && s.playUnderway);
      const audio = await page.evaluate(() => Module.upstairsAudioState());
      assert.strictEqual(audio.context, 'running', 'the first touch starts the sound');
      assert.ok(audio.effectsStarted > 0, 'the buttons sounded');

      const [dirX, dirY] = {up: [0, 1], down: [0, -1], left: [-1, 0], right: [1, 0]}[startDirection(2)];
      const from = seen.hero;
      await game.swipe(page, seen, dirX, dirY);
      seen = await game.waitFor(page, 'the hero two cells on', (s) =>
        s.hero.col === from.col + 2 * dirX && s.hero.row === from.row + 2 * dirY, 5);
      assert.deepStrictEqual([seen.hero.dirX, seen.hero.dirY], [dirX, dirY]);
    });
  });

test('a hidden page pauses play and its sound; shown again, play waits for RESUME', async () => {
  await withPage('?seed=1&floor=3', async (page, browser) => {
    await tapMain(page, 'main menu');
    await tapMain(page, 'floor card');
    await game.waitFor(page, 'play', (s) => s.screen === 'playing' && s.playUnderway);

    const other = await browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'hidden', {timeout: 10000});
    assert.strictEqual((await game.state(page)).screen, 'pause');
    const away = await page.evaluate(() => Module.upstairsAudioState());
    assert.strictEqual(away.effectsPaused, true);
    assert.strictEqual(away.musicPlaying, false);

    await page.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'visible', {timeout: 10000});
    const back = await game.state(page);
    assert.strictEqual(back.screen, 'pause');
    assert.strictEqual((await page.evaluate(() => Module.upstairsAudioState())).effectsPaused, false);
  });
});

test('the page installs to the home screen and, once visited, plays offline', async () => {
  await withPage('?seed=1&floor=3', async (page) => {
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.ready;
      return registration.active && registration.active.state === 'activated';
    }, {timeout: 30000});
    // What chromium itself asks of an installable page: manifest, icons, worker.
    const devtools = await page.target().createCDPSession();
    const {installabilityErrors} = await devtools.send('Page.getInstallabilityErrors');
    assert.deepStrictEqual(installabilityErrors, []);
    const {url: manifestUrl, data} = await devtools.send('Page.getAppManifest');
    assert.ok(manifestUrl.endsWith('manifest.webmanifest'));
    const manifest = JSON.parse(data);
    assert.strictEqual(manifest.display, 'fullscreen');
    assert.strictEqual(manifest.orientation, 'portrait');
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.calledRun && Module._upstairs_framesDrawn() > 0,
      {timeout: 30000});
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null));
    // Offline, the page's own requests are all answered from what was kept.
    page.problems = page.problems.filter((problem) => !/net::ERR_INTERNET_DISCONNECTED/.test(problem));
  });
});

test('a WebGL context the browser takes away and gives back draws the game again', async () => {
  await withPage('?seed=1&floor=3&clock=manual', async (page) => {
    await game.advance(page, 6);
    // The middle of the frame, drawn and read in one task: a few pixels of the menu.
    const middle = () => page.evaluate(() => {
      Module._upstairs_advance(0, 1);
      const probe = document.createElement('canvas');
      probe.width = probe.height = 1;
      const context = probe.getContext('2d');
      context.drawImage(Module.canvas, Module.canvas.width / 2, Module.canvas.height / 3, 1, 1, 0, 0, 1, 1);
      return Array.from(context.getImageData(0, 0, 1, 1).data);
    });
    const before = await middle();
    assert.notDeepStrictEqual(before.slice(0, 3), [0, 0, 0], 'the menu is drawn');
    await page.evaluate(() => {
      window.upstairsLoseContext = Module.canvas.getContext('webgl').getExtension('WEBGL_lose_context');
      window.upstairsLoseContext.loseContext();
    });
    await page.waitForFunction(() => Module.canvas.getContext('webgl').isContextLost(), {timeout: 5000});
    await page.evaluate(() => window.upstairsLoseContext.restoreContext());
    await page.waitForFunction(() => !Module.canvas.getContext('webgl').isContextLost(), {timeout: 5000});
    assert.deepStrictEqual(await middle(), before, 'the same frame, drawn again after the restore');
    assert.ok(page.logLines.some((line) => /the pictures are uploaded again/.test(line)));
  });
});

test('the phone services answer as on the desktop: a notice, and a page in a new tab', async () => {
  await withPage('?seed=1&floor=3', async (page, browser) => {
    let seen = await game.waitFor(page, 'the main menu', (s) => s.screen === 'main menu' && !s.inputLocked &&
                                  s.buttons.length > 0);
    await game.tap(page, seen.buttons.find((button) => button.picture === 'main_rank_text.png'));
    await game.waitFor(page, 'the ranking notice', () =>
      page.logLines.some((line) => line.startsWith('notice: No online ranking in the browser. You have reached floor 3')), 5);

    seen = await game.waitFor(page, 'the menu taking taps', (s) => s.screen === 'main menu' && !s.inputLocked &&
                              s.buttons.length > 0);
    await game.tap(page, seen.buttons.find((button) => button.picture === 'main_about_text.png'));
    seen = await game.waitFor(page, 'the about window', (s) => s.screen === 'about' && !s.inputLocked &&
                              s.buttons.some((button) => button.picture === 'about_app_01.png'));
    const tab = browser.waitForTarget((target) => target.url().startsWith('https://play.google.com/store/apps/'),
                                      {timeout: 10000});
    await game.tap(page, seen.buttons.find((button) => button.picture === 'about_app_01.png'));
    await tab;
    assert.ok(page.logLines.includes('notice: Opening the page in a new tab'));
  });
});

test("the program's own Vorbis decoder, for browsers without one, hears what the browser's hears", async () => {
  await withPage('?seed=1&floor=3', async (page) => {
    await game.waitFor(page, 'the game scene', (s) => s.floor !== undefined);
    const sounds = await page.evaluate(async () => {
      const compare = async (path) => {
        const bytes = FS.readFile(path);
        const theirs = await UpstairsAudio.context.decodeAudioData(bytes.slice().buffer);
        const ours = UpstairsAudio.decodeInWasm(path);
        // The same sound: length and loudness (the decoders may differ in a
        // sample's last bits, and the browser's resamples to its own rate).
        const loudness = (buffer) => {
          let sum = 0;
          const data = buffer.getChannelData(0);
          for (const sample of data) sum += sample * sample;
          return Math.sqrt(sum / data.length);
        };
        return {path, theirs: [theirs.duration, theirs.numberOfChannels, loudness(theirs)],
                ours: ours && [ours.duration, ours.numberOfChannels, loudness(ours)]};
      };
      return [await compare('/resources/tap.ogg'), await compare('/resources/music_zovor.ogg')];
    });
    for (const sound of sounds) {
      assert.ok(sound.ours, `${sound.path} decoded`);
      assert.ok(Math.abs(sound.ours[0] - sound.theirs[0]) < 0.01, `${sound.path}: ${sound.ours[0]} s, ${sound.theirs[0]} s`);
      assert.strictEqual(sound.ours[1], sound.theirs[1]);
      assert.ok(Math.abs(sound.ours[2] - sound.theirs[2]) < 0.01 * Math.max(sound.theirs[2], 0.01), JSON.stringify(sound));
    }
  });
});

test('where the browser plays no Ogg music, the decoded music plays, pauses with the page and resumes', async () => {
  await withPage('?seed=1&floor=3', async (page, browser) => {
    await tapMain(page, 'main menu');
    await tapMain(page, 'floor card');
    await game.waitFor(page, 'play', (s) => s.screen === 'playing' && s.playUnderway);
    await page.waitForFunction(() => Module.upstairsAudioState().musicPlaying, {timeout: 10000});
    const other = await browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'hidden', {timeout: 10000});
    assert.strictEqual((await page.evaluate(() => Module.upstairsAudioState())).musicPlaying, false);
    await page.bringToFront();
    await page.waitForFunction(() => Module.upstairsAudioState().musicPlaying, {timeout: 10000});
  }, () => {
    HTMLMediaElement.prototype.canPlayType = () => '';
  });
});
