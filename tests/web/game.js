// Playing the web build's page as a player would, for the browser tests:
// taps and swipes are the browser's own touch events (puppeteer's
// touchscreen), aimed where the game's face says its buttons and play field
// are (upstairs_state). Pages opened here collect every console error and
// page error, which the tests require to stay empty.
'use strict';
const {launch, serve, site, tempProfile} = require('./browser');

// A phone: 390 × 844 CSS pixels at three device pixels each, with touch.
const phone = {width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true};
// The native program's default frame, one device pixel per CSS pixel.
const nativeFrame = {width: 640, height: 1136, deviceScaleFactor: 1, hasTouch: true, isMobile: true};

// Opens the page at `query` ("?seed=1") in a new tab of `browser`;
// `beforeLoad` runs in the page before any of its scripts.
async function openGame(browser, url, query = '', viewport = phone, beforeLoad = null) {
  const page = await browser.newPage();
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  page.problems = [];
  page.logLines = [];
  page.on('console', (message) => {
    if (message.type() === 'error') page.problems.push(`console error: ${message.text()}`);
    else page.logLines.push(message.text());
  });
  page.on('pageerror', (error) => page.problems.push(`page error: ${error.message}`));
  await page.setViewport(viewport);
  await page.goto(url + query);
  await page.waitForFunction(() => window.Module && Module.calledRun && Module._upstairs_state, {timeout: 60000});
  return page;
}

async function state(page, {labels = false} = {}) {
  return JSON.parse(await page.evaluate((withLabels) => UTF8ToString(Module._upstairs_state(withLabels)), labels ? 1 : 0));
}

// Waits until `test(state)` holds; the last state it saw, or an error
// naming `what` and that state.
async function waitFor(page, what, test, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  let seen;
  for (;;) {
    seen = await state(page);
    if (test(seen)) return seen;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(seen)}`);
    await new Promise((resolve) => setTimeout(resolve, 30));
  }
}

// Game time on the manual clock, in ticks of 1/60 s; the frame is drawn
// unless `draw` is false.
async function advance(page, seconds, {draw = true} = {}) {
  return page.evaluate((s, d) => Module._upstairs_advance(s, d), seconds, draw ? 1 : 0);
}

// One frame of 1/60 s on the manual clock, not drawn, and the state after it.
async function step(page) {
  return JSON.parse(await page.evaluate(() => {
    Module._upstairs_advance(1 / 60, 0);
    return UTF8ToString(Module._upstairs_state(0));
  }));
}

async function tap(page, point) {
  await page.touchscreen.tap(point.x, point.y);
}

// As the game's own harness swipes (HeadlessGame's swipeView): from the play
// field's centre, 20 and then 60 design units along a grid direction (rows
// grow up the screen), released at the end.
async function swipe(page, seen, dirX, dirY) {
  const from = seen.field;
  const unit = seen.unitCss;
  const at = (units) => ({x: from.x + dirX * units * unit, y: from.y - dirY * units * unit});
  await page.touchscreen.touchStart(from.x, from.y);
  await page.touchscreen.touchMove(at(20).x, at(20).y);
  await page.touchscreen.touchMove(at(60).x, at(60).y);
  await page.touchscreen.touchEnd();
}

const playScreens = ['main menu', 'floor card', 'tutorial'];

function mainButton(seen) {
  return (seen.buttons || []).find((button) => button.main);
}

// On the manual clock, as the native program's --play does: each frame,
// the main button of the menu, the floor card or the tutorial window is
// tapped as soon as it takes a tap, until play is under way.
async function pressThroughToPlay(page, seconds = 60) {
  let seen = await state(page);
  for (let t = 0; t < seconds; t += 1 / 60) {
    if (seen.screen === 'playing' && seen.playUnderway) return seen;
    const button = mainButton(seen);
    if (playScreens.includes(seen.screen) && !seen.inputLocked && button) await tap(page, button);
    seen = await step(page);
  }
  throw new Error('play did not begin');
}

const directions = {up: [0, 1], down: [0, -1], left: [-1, 0], right: [1, 0]};

// Plays a recorded route (resources/routes) on the manual clock, as the
// floor replayer does: each command waits for the one before; "at C,R"
// waits until the hero stands on the cell, at most 19.5 units from its
// centre. Resolves to the state once the floor is left (won or lost).
async function playRoute(page, text, seconds = 120) {
  const commands = text.split('\n').map((line) => line.replace(/#.*/, '').trim()).filter(Boolean).map((line) => {
    const found = line.match(/^(?:start\s+(\w+)|(?:at\s+(\d+),(\d+)\s+)?(go\s+(\w+)|tap|wait\s+([\d.]+)))$/);
    if (!found) throw new Error(`route line not understood: ${line}`);
    if (found[1]) return {go: directions[found[1]]};
    return {at: found[2] ? [Number(found[2]), Number(found[3])] : null, go: found[5] ? directions[found[5]] : null,
            tap: found[4] === 'tap', wait: found[6] ? Number(found[6]) : null};
  });
  const start = await state(page);
  let next = 0;
  let waitEnds = null;
  let seen = start;
  for (let t = 0; t < seconds; t += 1 / 60) {
    if (seen.floor !== start.floor || seen.hero.caught) return seen;
    while (next < commands.length) {
      const command = commands[next];
      const reached = !command.at || (seen.hero.col === command.at[0] && seen.hero.row === command.at[1] &&
                                      seen.hero.fromCentre >= 0 && seen.hero.fromCentre < 19.5);
      if (!reached && waitEnds === null) break;
      if (command.go) await swipe(page, seen, command.go[0], command.go[1]);
      else if (command.tap) await tap(page, seen.field);
      else {
        if (waitEnds === null) waitEnds = seen.time + command.wait;
        if (seen.time + 1e-9 < waitEnds) break;
        waitEnds = null;
      }
      ++next;
      seen = await state(page);
    }
    seen = await step(page);
  }
  throw new Error('the route neither won nor lost the floor in time');
}

module.exports = {
  launch, serve, site, tempProfile, phone, nativeFrame, openGame, state, waitFor, advance, step, tap, swipe,
  pressThroughToPlay, playRoute, mainButton,
};
