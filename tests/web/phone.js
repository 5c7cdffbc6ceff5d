// The browser tests' phone: the built site served on loopback, Debian's chromium driven by puppeteer-core
// as a phone held in landscape (390 x 844 at 3x, touch), and a hand that plays only through touch events.
// The page's eye (Module._longshot_look, app/page_eye.cpp) tells where things show, as a player sees them.
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const cache = process.env.LONGSHOT_WEB_CACHE || path.join(os.homedir(), '.cache', 'longshot-web');
const puppeteer = require(path.join(cache, 'node', 'node_modules', 'puppeteer-core'));

const source = path.resolve(__dirname, '..', '..');
const site = process.env.LONGSHOT_WEB_SITE || path.join(source, 'build', 'web', 'site');

// A phone held upright, and the same phone turned.
const UPRIGHT = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false };
const LANDSCAPE = { ...UPRIGHT, width: 844, height: 390, isLandscape: true };
const PHONE_AGENT = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
                    'Chrome/120.0 Mobile Safari/537.36';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function fail(message) {
  throw new Error(message);
}

// The site on a free loopback port; resolves to { url, stop }.
function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(source, 'scripts', 'web_serve.py'), site, '--port', '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    server.stdout.on('data', (chunk) => {
      const found = /at (http:\/\/\S+)/.exec(String(chunk));
      if (found) resolve({ url: found[1], stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error('the site server stopped (' + code + ')')));
  });
}

// Chromium headless on software GL, with a profile folder of its own (kept across reopenings when given).
async function launch(userDataDir) {
  const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                '--disable-component-update', '--no-first-run', '--disable-sync', '--autoplay-policy=user-gesture-required',
                '--user-data-dir=' + userDataDir];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: process.env.LONGSHOT_CHROMIUM || '/usr/bin/chromium', headless: 'new',
                            args, protocolTimeout: 120000 });
}

function freshProfileFolder() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'longshot-chromium-'));
}

// A page in the phone, its console kept for the failure message.
async function openPhone(browser, viewport = LANDSCAPE) {
  return dressAsPhone(await browser.newPage(), viewport);
}

// An open page made the phone's (a page opened by the browser itself, for one).
async function dressAsPhone(page, viewport = LANDSCAPE) {
  await page.setUserAgent(PHONE_AGENT);
  await page.setViewport(viewport);
  const log = [];
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push('page error: ' + error.message));
  page.log = log;
  page.hand = new Hand(page, await page.target().createCDPSession());
  return page;
}

async function waitFor(what, test, seconds = 60, everyMs = 100) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) fail('waited ' + seconds + ' s for ' + what);
    await sleep(everyMs);
  }
}

// The game has run its first frame.
async function waitForGame(page) {
  await waitFor('the game to start', () => page.evaluate(() => typeof Module !== 'undefined' && Module.calledRun &&
                                                         Module.longshotProfile && Module.longshotProfile.loaded), 90);
}

// What the eye sees of an object, in the page's CSS pixels from the top left: { found, active, text,
// value, on, rect: {x, y, width, height, centre: {x, y}}, point: {x, y, inFront} }. It looks only
// between drawn frames: while the game holds a frame back (until IndexedDB has stored what it changed),
// the objects are ahead of the screen, so the eye waits.
async function look(page, objectPath) {
  const seen = await waitFor('a frame to be drawn', () => page.evaluate((name) => {
    if (Module.longshotFrameHeld) return null;
    const answer = JSON.parse(Module.ccall('longshot_look', 'string', ['string'], [name]));
    const canvas = Module.canvas;
    answer.scale = [canvas.clientWidth / answer.screen[0], canvas.clientHeight / answer.screen[1]];
    return answer;
  }, objectPath), 30, 10);
  const [sx, sy] = seen.scale;
  if (seen.rect) {
    const [x, y, width, height] = seen.rect;
    seen.rect = { x: x * sx, y: y * sy, width: width * sx, height: height * sy,
                  centre: { x: (x + width / 2) * sx, y: (y + height / 2) * sy } };
  }
  if (seen.point) seen.point = { x: seen.point[0] * sx, y: seen.point[1] * sy, inFront: seen.point[2] > 0 };
  return seen;
}

async function waitForActive(page, objectPath, seconds = 30) {
  return waitFor(objectPath + ' to show', async () => {
    const seen = await look(page, objectPath);
    return seen.found && seen.active ? seen : null;
  }, seconds);
}

async function waitForText(page, objectPath, text, seconds = 30) {
  let last;
  try {
    return await waitFor(objectPath + ' to read "' + text + '"', async () => {
      last = await look(page, objectPath);
      return last.found && last.active && last.text === text ? last : null;
    }, seconds);
  } catch (error) {
    fail(error.message + ' (it reads ' + JSON.stringify(last && last.text) + ')');
  }
}

// A hand on the touch screen: fingers go down, move at a hand's pace and lift, as CDP touch events.
class Hand {
  constructor(page, session) {
    this.page = page;
    this.session = session;
    this.held = null;  // a finger kept down by hold(), with id 0; the others move beside it
  }

  // The fingers down after this event: the held one (id 0) and `points` (ids 1, 2, ...). A finger
  // missing from the list has lifted; with none left the touch ends.
  touch(type, points) {
    const down = (this.held ? [{ ...this.held, id: 0 }] : []).concat(points.map((p, k) => ({ ...p, id: k + 1 })));
    if (down.length === 0) return this.session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    return this.session.send('Input.dispatchTouchEvent', {
      type: type === 'touchEnd' ? 'touchMove' : type,
      touchPoints: down.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  // A tap at a point, or on the middle of what the eye sees of an object.
  async tap(where) {
    const point = await this.pointOf(where);
    await this.touch('touchStart', [point]);
    await sleep(80);
    await this.touch('touchEnd', []);
    await sleep(150);
  }

  // Fingers from `from` to `to` (one point each), in `steps` moves over `ms`.
  async drag(from, to, ms = 300, steps = 12, holdMs = 0) {
    await this.touch('touchStart', from);
    await sleep(30);
    for (let i = 1; i <= steps; i++) {
      const t = i / steps;
      await this.touch('touchMove', from.map((p, k) => ({ x: p.x + (to[k].x - p.x) * t, y: p.y + (to[k].y - p.y) * t })));
      await sleep(ms / steps);
    }
    if (holdMs) await sleep(holdMs);
    await this.touch('touchEnd', []);
    await sleep(60);
  }

  swipe(from, by, ms) {
    return this.drag([from], [{ x: from.x + by.x, y: from.y + by.y }], ms);
  }

  // Two fingers about `centre`, from `fromSpan` to `toSpan` pixels apart.
  pinch(centre, fromSpan, toSpan, ms = 400) {
    const at = (span) => [{ x: centre.x - span / 2, y: centre.y }, { x: centre.x + span / 2, y: centre.y }];
    return this.drag(at(fromSpan), at(toSpan), ms, 16);
  }

  // Holds a finger on an object while `during` runs; other fingers may tap and swipe meanwhile.
  async hold(where, during) {
    this.held = await this.pointOf(where);
    await this.touch('touchStart', []);
    try {
      return await during();
    } finally {
      this.held = null;
      await this.touch('touchEnd', []);
    }
  }

  async pointOf(where) {
    if (typeof where !== 'string') return where;
    const seen = await look(this.page, where);
    if (!seen.found || !seen.active || !seen.rect) fail('cannot tap ' + where + ': ' + JSON.stringify(seen));
    return seen.rect.centre;
  }
}

// Saves a picture of the phone's view into LONGSHOT_WEB_SHOTS (when set), for the README.
async function picture(page, name) {
  const folder = process.env.LONGSHOT_WEB_SHOTS;
  if (!folder) return;
  fs.mkdirSync(folder, { recursive: true });
  await page.screenshot({ path: path.join(folder, name + '.png') });
}

// Runs a test body with a browser and the served site, and reports the outcome as the exit code.
function run(body) {
  (async () => {
    const server = await serve();
    const folder = freshProfileFolder();
    const browsers = [];
    const context = {
      url: server.url, server, folder,
      launch: async (dir = folder) => { const b = await launch(dir); browsers.push(b); return b; },
    };
    let failed = false;
    try {
      await body(context);
    } catch (error) {
      failed = true;
      console.error('FAILED: ' + (error && error.stack || error));
      for (const browser of browsers) {
        for (const page of await browser.pages().catch(() => [])) {
          if (page.log && page.log.length) console.error('page console:\n  ' + page.log.slice(-40).join('\n  '));
          await picture(page, 'failed').catch(() => {});
        }
      }
    } finally {
      for (const browser of browsers) await browser.close().catch(() => {});
      server.stop();
      fs.rmSync(folder, { recursive: true, force: true });
    }
    process.exit(failed ? 1 : 0);
  })();
}

module.exports = { UPRIGHT, LANDSCAPE, sleep, fail, waitFor, waitForGame, look, waitForActive, waitForText,
                   openPhone, dressAsPhone, picture, run, launch };
