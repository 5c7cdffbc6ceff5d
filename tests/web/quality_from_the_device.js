// A new profile starts at the quality the device can draw: a phone at the lowest, a desktop with a large
// screen at the middle step. The settings panel shows which.
'use strict';

const p = require('./phone.js');

const DESKTOP = { width: 1920, height: 1080, deviceScaleFactor: 1, isMobile: false, hasTouch: false };
const DESKTOP_AGENT = 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36';

const cases = [
  { device: 'a phone', viewport: p.LANDSCAPE, quality: 'lowQualityToggle' },
  { device: 'a desktop', viewport: DESKTOP, agent: DESKTOP_AGENT, quality: 'midQualityToggle' },
];

// A finger on a phone, the mouse on a desktop.
async function press(page, touch, name) {
  if (touch) return page.hand.tap(name);
  const { centre } = (await p.waitForActive(page, name, 10)).rect;
  await page.mouse.click(centre.x, centre.y);
  await p.sleep(150);
}

p.run(async ({ url, launch }) => {
  const browser = await launch();
  for (const { device, viewport, agent, quality } of cases) {
    // A browser context of its own: a profile nobody has played yet.
    const context = await browser.createBrowserContext();
    const page = await p.openPhone(context, viewport);
    if (agent) {
      await page.setUserAgent(agent);
      // A desktop's screen is its monitor's, larger than the window (headless chromium's is 800 x 600).
      await (await page.target().createCDPSession()).send('Emulation.setDeviceMetricsOverride', {
        width: viewport.width, height: viewport.height, deviceScaleFactor: 1, mobile: false,
        screenWidth: 2560, screenHeight: 1440 });
    }
    await page.goto(url);
    await p.waitForGame(page);
    await p.waitForActive(page, 'CloseName', 60);
    await press(page, viewport.hasTouch, 'CloseName');
    await p.waitFor('the name box to close', async () => !(await p.look(page, 'namePanel')).active, 10);
    await press(page, viewport.hasTouch, 'SettingsButton');
    const shown = await p.waitForActive(page, quality, 10);
    await p.picture(page, 'quality-' + device.replace(/\W+/g, '-'));
    if (!shown.on) {
      const all = {};
      for (const name of ['lowQualityToggle', 'midQualityToggle', 'highQualityToggle']) all[name] = (await p.look(page, name)).on;
      p.fail(device + ' starts at the wrong quality: ' + JSON.stringify(all));
    }
    await context.close();
  }
});
