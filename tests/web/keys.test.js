// The desktop program's keys on a desktop browser (a mouse, no touch
// screen), on the real clock: Enter presses the screen's main button, an
// arrow steers the hero, Escape pauses and resumes, Tab shows the
// highlight and a click hides it; keys held with Ctrl stay the browser's.
'use strict';
const assert = require('node:assert');
const test = require('node:test');
const game = require('./game');

const desktop = {width: 800, height: 900, deviceScaleFactor: 1, hasTouch: false, isMobile: false};

let server;
test.before(async () => {
  server = await game.serve();
});
test.after(() => server.stop());

async function ready(page, screen) {
  return game.waitFor(page, `a ${screen} that takes a key`,
    (s) => s.screen === screen && !s.inputLocked && game.mainButton(s));
}

test('Enter, the arrows, Escape and Tab play the game as in the window', async () => {
  const browser = await game.launch(game.tempProfile());
  try {
    const page = await game.openGame(browser, server.url, '?seed=1&floor=3', desktop);
    await ready(page, 'main menu');
    await page.keyboard.press('Tab');
    await page.waitForFunction(() => JSON.parse(UTF8ToString(Module._upstairs_state(0))).highlight === true,
                               {timeout: 5000});
    await page.mouse.click(5, 5);
    assert.strictEqual((await game.state(page)).highlight, false, 'a click hides the highlight');

    await page.keyboard.press('Enter');
    await ready(page, 'floor card');
    await page.keyboard.press('Enter');
    const playing = await game.waitFor(page, 'play', (s) => s.screen === 'playing' && s.playUnderway);
    const from = playing.hero;
    await page.keyboard.press('ArrowUp');
    const seen = await game.waitFor(page, 'the hero a cell up', (s) => s.hero.row === from.row + 1, 5);
    assert.deepStrictEqual([seen.hero.dirX, seen.hero.dirY], [0, 1]);

    // Ctrl+D is the browser's (a bookmark): the hero's heading stays.
    await page.keyboard.down('Control');
    await page.keyboard.press('d');
    await page.keyboard.up('Control');
    assert.deepStrictEqual([(await game.state(page)).hero.dirX, (await game.state(page)).hero.dirY], [0, 1]);

    await page.keyboard.press('Escape');
    await game.waitFor(page, 'the pause window', (s) => s.screen === 'pause', 5);
    await ready(page, 'pause');
    await page.keyboard.press('Escape');
    await game.waitFor(page, 'play again', (s) => s.screen === 'playing', 5);
    assert.deepStrictEqual(page.problems, []);
  } finally {
    await browser.close();
  }
});
