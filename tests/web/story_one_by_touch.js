// A new player on a phone: the start-up reaches the menu, a name is typed in the name box, and story one's
// first level (the cafe terrace) is won by touch alone: swipes aim (the first, up and sideways, ends the
// hint), a pinch zooms, FIRE takes the gunman.
'use strict';

const p = require('./phone.js');

const HEAD = 'Level1/TerraceGunman/Hips/Spine/Head';

// Swipes on the look pad until the head sits under the crosshair (the screen's middle), learning from
// each swipe how far the view turns for a finger's pixel.
async function aimAt(page, target, closeEnough) {
  const pad = (await p.look(page, 'LookPad')).rect;
  const screen = { x: pad.x + pad.width / 2, y: pad.y + pad.height / 2 };
  let gain = { x: -1, y: -1 };  // view pixels per finger pixel, learnt as the swipes go
  for (let attempt = 0; attempt < 40; attempt++) {
    const before = (await p.look(page, target)).point;
    if (!before) p.fail(target + ' is not in the world');
    const off = { x: before.x - screen.x, y: before.y - screen.y };
    if (process.env.LONGSHOT_WEB_TRACE) console.log('aim', attempt, JSON.stringify(off), JSON.stringify(gain));
    if (before.inFront && Math.hypot(off.x, off.y) <= closeEnough) return before;
    // Bring it a little over half of the way each time, a finger's stroke at most.
    const limit = pad.height * 0.35;
    const finger = { x: clamp(-0.6 * off.x / gain.x, limit), y: clamp(-0.6 * off.y / gain.y, limit) };
    const start = { x: screen.x - finger.x / 2, y: screen.y - finger.y / 2 + pad.height * 0.1 };
    await page.hand.swipe(start, finger, 250);
    await p.sleep(250);
    const after = (await p.look(page, target)).point;
    for (const axis of ['x', 'y']) {
      const moved = after[axis] - before[axis];
      if (Math.abs(finger[axis]) > 4 && Math.abs(moved) > 2) gain[axis] = moved / finger[axis];
    }
  }
  p.fail('the swipes never brought ' + target + ' under the crosshair');
}

function clamp(value, limit) {
  return Math.max(-limit, Math.min(limit, value));
}

// Whether the object shows within `seconds`, without failing when it does not.
async function shows(page, objectPath, seconds) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await p.sleep(250)) {
    const seen = await p.look(page, objectPath);
    if (seen.found && seen.active) return true;
  }
  return false;
}

p.run(async ({ url, launch }) => {
  const browser = await launch();
  const page = await p.openPhone(browser);
  await page.goto(url);
  await p.waitForGame(page);
  await p.waitForActive(page, 'MainMenu', 60);

  // The name box comes up for a new player: tap it, type, tap OK.
  await p.waitForActive(page, 'nameInput', 30);
  await page.hand.tap('nameInput');
  await page.keyboard.type('Ace');
  await p.waitForText(page, 'nameInput', 'Ace');
  await page.hand.tap('okButton');
  await p.waitForText(page, 'Canvas/topBar/nameText', 'Ace');
  await p.sleep(500);
  await p.picture(page, 'phone_menu');

  // Story one, its first mission.
  await page.hand.tap('PlayButton');
  await p.waitForActive(page, 'StoryOneButton');
  await page.hand.tap('StoryOneButton');
  await p.waitForActive(page, 'Level1');
  await page.hand.tap('Level1');
  await p.waitForActive(page, 'PlayLevelButton');
  await page.hand.tap('PlayLevelButton');
  await p.waitForActive(page, 'Level1/TerraceGunman', 60);
  await p.waitForActive(page, 'playButton', 60);
  await page.hand.tap('playButton');
  await p.waitForActive(page, 'LookPad', 30);
  await p.sleep(2000);
  await p.picture(page, 'phone_level');

  // A first swipe ends the first hint; then a pinch zooms in, up the slider.
  const pad = (await p.waitForActive(page, 'LookPad')).rect;
  await page.hand.swipe({ x: pad.x + pad.width * 0.5, y: pad.y + pad.height * 0.6 }, { x: 60, y: -20 }, 400);
  await p.waitForActive(page, 'zoomSlider', 10);
  await aimAt(page, HEAD, 40);
  // The slider's value is the field of view: zooming in lowers it. A pinch first, then the slider
  // dragged to its narrow end.
  const zoomBefore = (await p.look(page, 'zoomSlider')).value;
  await page.hand.pinch({ x: pad.x + pad.width * 0.5, y: pad.y + pad.height * 0.5 }, 80, 320);
  await p.sleep(300);
  const pinched = (await p.look(page, 'zoomSlider')).value;
  console.log('zoom: ' + zoomBefore + ' before, ' + pinched + ' after a pinch');
  const slider = (await p.look(page, 'zoomSlider')).rect;
  const along = slider.height > slider.width ? 'y' : 'x';
  const ends = along === 'y' ? [{ x: slider.centre.x, y: slider.y + 2 }, { x: slider.centre.x, y: slider.y + slider.height - 2 }]
                             : [{ x: slider.x + 2, y: slider.centre.y }, { x: slider.x + slider.width - 2, y: slider.centre.y }];
  for (const end of ends) {
    await page.hand.drag([slider.centre], [end], 400);
    await p.sleep(300);
    if ((await p.look(page, 'zoomSlider')).value < Math.min(zoomBefore, pinched) - 1) break;
  }
  const zoomAfter = (await p.look(page, 'zoomSlider')).value;
  if (!(zoomAfter < zoomBefore)) p.fail('neither the pinch nor the slider zoomed in (' + zoomBefore + ' -> ' + zoomAfter + ')');

  // Scoped in, a thumb holds BREATH to steady the scope while the other finger aims finer and taps FIRE.
  // A shot that missed is taken again once the bolt is back, as a player would.
  await aimAt(page, HEAD, 10);
  await p.waitForActive(page, 'fireButton', 10);
  for (let shot = 1; ; ++shot) {
    await page.hand.hold('breathButton', async () => {
      await p.sleep(400);
      await aimAt(page, HEAD, 8);
      if (shot === 1) await p.picture(page, 'phone_scope');
      await page.hand.tap('fireButton');
    });
    if (await shows(page, 'levelCompletedScreen', 30)) break;
    if ((await p.look(page, 'levelFailScreen')).active) p.fail('the level failed');
    if (shot === 3) p.fail('three shots, and the level is not won');
    await p.sleep(2500);
  }
  await p.waitForText(page, 'currentEarnedCash', 'Cash earned : 100');
  await p.picture(page, 'phone_level_won');
});
