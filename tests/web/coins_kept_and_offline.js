// The profile on IndexedDB and the offline site: coins earned from the free-coins video are still there
// after a reload, and after the browser is killed once their write-back was acknowledged; and after one
// online load the game starts with the server gone.
'use strict';

const p = require('./phone.js');

// Waits until every change the profile had when called is written back to IndexedDB (the page's
// acknowledgement: Module.longshotProfile.savedChanges reaches the change count).
async function waitForSaved(page) {
  const changes = await page.evaluate(() => Module.longshotProfile.changes);
  await p.waitFor('the profile to be saved', () => page.evaluate(
    (wanted) => Module.longshotProfile.savedChanges >= wanted, changes), 30);
}

async function cash(page) {
  return (await p.waitForActive(page, 'Canvas/topBar/cashText')).text;
}

// The menu, past the name box that asks a player who has not typed a name.
async function toMenu(page) {
  await p.waitForGame(page);
  await p.waitForActive(page, 'MainMenu', 60);
  await p.waitForActive(page, 'CloseName', 30);
  await page.hand.tap('CloseName');
  await p.waitFor('the name box to close', async () => !(await p.look(page, 'namePanel')).active, 10);
}

async function openMenu(browser, url) {
  const page = await p.openPhone(browser);
  await page.goto(url);
  await toMenu(page);
  return page;
}

// The video of the local ad network plays for a few seconds, then pays 100.
async function freeCoins(page, expected) {
  await page.hand.tap('FreeCoinsButton');
  await p.waitForText(page, 'Canvas/topBar/cashText', expected, 30);
  await p.waitForActive(page, 'InfoOkButton');
  await page.hand.tap('InfoOkButton');
}

p.run(async ({ url, server, folder, launch }) => {
  let browser = await launch();
  let page = await openMenu(browser, url);
  if ((await cash(page)) !== '100') p.fail('a new player starts with 100, not ' + (await cash(page)));

  // A reload keeps the coins.
  await freeCoins(page, '200');
  await waitForSaved(page);
  await page.reload();
  await toMenu(page);
  if ((await cash(page)) !== '200') p.fail('after a reload the cash reads ' + (await cash(page)) + ', not 200');

  // A killed browser keeps what was acknowledged.
  await freeCoins(page, '300');
  await waitForSaved(page);
  browser.process().kill('SIGKILL');
  await p.sleep(500);
  browser = await launch(folder);
  page = await openMenu(browser, url);
  if ((await cash(page)) !== '300') p.fail('after a killed browser the cash reads ' + (await cash(page)) + ', not 300');

  // Offline: the service worker kept the site at the first load; the server goes away and the game still
  // starts, with the profile.
  await p.waitFor('the service worker to take the page', () => page.evaluate(
    () => navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)), 30);
  server.stop();
  await p.sleep(300);
  await page.reload();
  await toMenu(page);
  if ((await cash(page)) !== '300') p.fail('offline the cash reads ' + (await cash(page)) + ', not 300');
});
