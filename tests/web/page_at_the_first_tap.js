// What the page does around the game on a phone: it asks to be turned while held upright, draws at a
// capped pixel density, and at the first tap starts the sound and asks for full screen and landscape;
// the browser's back button does what the back key does (a mission pauses).
'use strict';

const p = require('./phone.js');

p.run(async ({ url, launch }) => {
  const browser = await launch();
  const page = await p.openPhone(browser, p.UPRIGHT);
  // What the page asks of the browser, recorded as it asks (headless chromium grants neither).
  await page.evaluateOnNewDocument(() => {
    window.asked = [];
    const root = Element.prototype;
    root.requestFullscreen = function() { window.asked.push('fullscreen'); return Promise.resolve(); };
    if (screen.orientation) {
      screen.orientation.lock = (to) => { window.asked.push('lock ' + to); return Promise.resolve(); };
    }
  });
  await page.goto(url);
  await p.waitForGame(page);
  await p.waitForActive(page, 'MainMenu', 60);

  const turnShown = () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  if (!(await turnShown())) p.fail('held upright, the page does not ask to turn the phone');
  await page.setViewport(p.LANDSCAPE);
  await p.sleep(300);
  if (await turnShown()) p.fail('turned, the page still asks to turn the phone');

  // 844 CSS pixels at 3x would be 2532 drawn; the page holds it to 1.5x.
  const density = await page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth);
  if (Math.abs(density - 1.5) > 0.01) p.fail('the canvas draws at ' + density + 'x, not 1.5x');

  const sound = () => page.evaluate(() => audioContexts.map((context) => context.state));
  // A phone's browser holds the sound until a tap; headless chromium may not, so the page's contexts are
  // held here as a phone would hold them.
  if ((await sound()).length === 0) p.fail('the game made no audio context');
  await page.evaluate(() => Promise.all(audioContexts.map((context) => context.suspend())));
  if ((await sound()).includes('running')) p.fail('the sound could not be held');
  await p.waitForActive(page, 'CloseName', 30);
  await page.hand.tap('CloseName');
  await p.waitFor('the sound to start at the first tap', async () => (await sound()).every((s) => s === 'running'), 10);
  const asked = await page.evaluate(() => window.asked);
  if (asked[0] !== 'fullscreen' || asked[1] !== 'lock landscape') p.fail('the first tap asked for ' + asked);

  // The browser's back button in a mission pauses it, as the back key does, and the page stays.
  await page.hand.tap('PlayButton');
  await page.hand.tap(await p.waitForActive(page, 'StoryOneButton') && 'StoryOneButton');
  await page.hand.tap(await p.waitForActive(page, 'Level1') && 'Level1');
  await page.hand.tap(await p.waitForActive(page, 'PlayLevelButton') && 'PlayLevelButton');
  await page.hand.tap(await p.waitForActive(page, 'playButton', 60) && 'playButton');
  await p.waitForActive(page, 'LookPad', 30);
  await page.goBack();
  await p.waitForActive(page, 'gamePauseScreen', 10);
  if (!page.url().startsWith(url)) p.fail('the back button left the game for ' + page.url());
  await page.hand.tap('resumeButton');
  await p.waitFor('the mission to go on', async () => !(await p.look(page, 'gamePauseScreen')).active, 10);
});
