// A floor won by touches, and the progress it stored kept by the browser:
// floor 1 is played on the manual clock with its recorded route (as the
// floor replayer plays it natively), the browser is closed the moment the
// win is stored, and a new browser on the same profile starts on floor 2.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const game = require('./game');

const route = fs.readFileSync(path.resolve(__dirname, '../../resources/routes/Level_001.route'), 'utf8');

let server;
test.before(async () => {
  server = await game.serve();
});
test.after(() => server.stop());

test('floor 1 won by touches is still won after the browser is closed at once', async () => {
  const profile = game.tempProfile();
  const first = await game.launch(profile);
  let won;
  try {
    const page = await game.openGame(first, server.url, '?seed=1&clock=manual');
    await game.advance(page, 2);
    const start = await game.state(page);
    assert.strictEqual(start.floor, 1, 'a new player starts on floor 1');
    await game.pressThroughToPlay(page);
    won = await game.playRoute(page, route);
    assert.strictEqual(won.hero.caught, false);
    assert.strictEqual(won.floor, 2, 'the floor was won');
    assert.deepStrictEqual(page.problems, []);
  } finally {
    // No wait of any kind: the win's stored floor must already be safe.
    await first.close();
  }

  const second = await game.launch(profile);
  try {
    const page = await game.openGame(second, server.url, '?seed=2');
    const seen = await game.waitFor(page, 'the game scene', (s) => s.floor !== undefined);
    assert.strictEqual(seen.floor, 2, 'the next visit continues from floor 2');
    assert.strictEqual(seen.minesOwned, won.minesOwned);
    assert.deepStrictEqual(page.problems, []);
  } finally {
    await second.close();
  }
});
