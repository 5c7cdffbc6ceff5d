// The profile on IndexedDB and the offline site: a coin is stored before it shows, so the coins earned
// from the free-coins video are still there after a reload and after the browser is killed, each done
// the moment the coin shows; a coin earned while IndexedDB is busy and the tab hidden at once is stored
// all the same; and after one online load the game starts with the server gone.
'use strict';

const p = require('./phone.js');

// Holds IndexedDB's profile store busy, as another tab of the game writing would: a read-write
// transaction kept open until the returned release() is called. The game's write-backs wait behind it.
async function holdProfileStore(page) {
  await page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/profile');
    open.onerror = () => reject(new Error('the profile database did not open'));
    open.onsuccess = () => {
      const db = open.result;
      const transaction = db.transaction(db.objectStoreNames[0], 'readwrite');
      const store = transaction.objectStore(db.objectStoreNames[0]);
      window.profileStoreHeld = true;
      const keepBusy = () => { if (window.profileStoreHeld) store.count().onsuccess = keepBusy; };
      store.count().onsuccess = () => { keepBusy(); resolve(); };
      transaction.oncomplete = () => db.close();
    };
  }));
  return () => page.evaluate(() => { window.profileStoreHeld = false; });
}

// Hides the game's tab behind another, as a player switching apps does.
async function hide(page) {
  const other = await page.browser().newPage();
  await other.bringToFront();
  await p.waitFor('the game\'s tab to be hidden', () => page.evaluate(() => document.visibilityState === 'hidden'), 10);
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

  // The moment a coin shows it is stored: a reload then keeps it, and so does a killed browser.
  await freeCoins(page, '200');
  await page.reload();
  await toMenu(page);
  if ((await cash(page)) !== '200') p.fail('reloaded as the coin showed, the cash reads ' + (await cash(page)) + ', not 200');
  await freeCoins(page, '300');
  browser.process().kill('SIGKILL');
  await p.sleep(500);
  browser = await launch(folder);
  page = await openMenu(browser, url);
  if ((await cash(page)) !== '300') p.fail('killed as the coin showed, the cash reads ' + (await cash(page)) + ', not 300');

  // A coin earned while IndexedDB is busy, the tab hidden before its write could end: the write ends
  // while the tab is hidden (no frame runs then), and what showed was never ahead of what is stored.
  const release = await holdProfileStore(page);
  const handedBefore = await page.evaluate(() => Module.longshotProfile.changes);
  await page.hand.tap('FreeCoinsButton');
  await p.waitFor('the coin to be earned', () => page.evaluate(
    (before) => Module.longshotProfile.changes > before, handedBefore), 30);
  const shown = await page.evaluate(() => Module.longshotFrameHeld ? null :
    JSON.parse(Module.ccall('longshot_look', 'string', ['string'], ['Canvas/topBar/cashText'])).text);
  if (shown === '400') p.fail('the coin shows while IndexedDB has not stored it');
  await hide(page);
  await release();
  await p.waitFor('the write-back to end in the hidden tab', () => page.evaluate(
    () => Module.longshotProfile.settledChanges >= Module.longshotProfile.changes), 30);
  browser.process().kill('SIGKILL');
  await p.sleep(500);
  browser = await launch(folder);
  page = await openMenu(browser, url);
  if ((await cash(page)) !== '400') p.fail('earned with the tab hidden at once, the cash reads ' + (await cash(page)) + ', not 400');

  // Offline: the service worker kept the site at the first load; the server goes away and the game still
  // starts, with the profile.
  await p.waitFor('the service worker to take the page', () => page.evaluate(
    () => navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)), 30);
  server.stop();
  await p.sleep(300);
  await page.reload();
  await toMenu(page);
  if ((await cash(page)) !== '400') p.fail('offline the cash reads ' + (await cash(page)) + ', not 400');
});
