// The browser's back button on the main menu quits the game, as the back key does on a phone, and the
// page then leaves cleanly once the profile is stored: back to the page the player came from, or, opened
// on its own, a screen that says so and offers the game again. It never stays on a frozen game.
'use strict';

const p = require('./phone.js');

const BEFORE = 'data:text/html,<title>before</title>';

async function toMenu(page) {
  await p.waitForGame(page);
  await p.waitForActive(page, 'MainMenu', 60);
  await p.waitForActive(page, 'CloseName', 30);
  await page.hand.tap('CloseName');
  await p.waitFor('the name box to close', async () => !(await p.look(page, 'namePanel')).active, 10);
}

// The browser's own back button; the page may answer by leaving, which goBack need not wait for.
async function pressBack(page) {
  await page.goBack({ timeout: 5000 }).catch(() => {});
}

p.run(async ({ url, launch }) => {
  const browser = await launch();

  // Come from another page: back on the main menu returns there.
  const page = await p.openPhone(browser);
  await page.goto(BEFORE);
  await page.goto(url);
  await toMenu(page);
  await pressBack(page);
  await p.waitFor('the page the player came from', () => page.url() === BEFORE, 20);

  // Opened on its own (a tab the browser opens at the game, with no page before it): the page says the
  // game has ended, and a tap starts it again.
  await (await browser.target().createCDPSession()).send('Target.createTarget', { url });
  const target = await browser.waitForTarget((t) => t.type() === 'page' && t.url().startsWith(url) && t !== page.target());
  const alone = await p.dressAsPhone(await target.page());
  await toMenu(alone);
  await pressBack(alone);
  const closedShown = () => alone.evaluate(() => getComputedStyle(document.getElementById('closed')).display !== 'none');
  await p.waitFor('the page to say the game has ended', closedShown, 20);
  await p.picture(alone, 'quit');
  if (!alone.url().startsWith(url)) p.fail('opened on its own, the page left for ' + alone.url());
  const again = await alone.evaluate(() => {
    const box = document.querySelector('#closed .again').getBoundingClientRect();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  });
  await alone.hand.tap(again);
  await toMenu(alone);
  const errors = alone.log.filter((line) => line.startsWith('page error'));
  if (errors.length) p.fail('the page met errors: ' + errors.join('; '));
});
