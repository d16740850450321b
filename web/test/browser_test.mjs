// The browser build played in a real Chromium (headless, driven by playwright-core), checked
// against the native headless game:
//   - the page shows the level menu, and looks like the native screenshot of it;
//   - a real touch on a level button opens the bedtime, and real touches play it through
//     to the level menu, with the same trace events in the same order as the native run;
//   - after a reload (a half-written settings copy left in the storage on purpose) the demo
//     script, run in the page by its query, writes exactly the native trace of a second
//     run on the same settings, so the settings survived;
//   - a hidden page stops the game's clock and suspends its sound; shown, both go on;
//   - a tap is one touch, two fingers are two; the canvas is fitted 9:16 with one pixel
//     per device pixel, again after a resize, and touches land where the game is drawn;
//   - a script given by cradle.runScript is played (a bad one refused);
//   - Escape and the browser's back gesture are the back key.
//
//   node web/test/browser_test.mjs --cradle build-test/cradle --page build-web --out DIR
// Exit status 0 when every check passed, 1 otherwise.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const options = { cradle: 'build-test/cradle', page: 'build-web', out: 'out/web-test', browser: '' };
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const outDir = path.resolve(options.out);
fs.mkdirSync(outDir, { recursive: true });

const WINDOW = { width: 640, height: 1136 };
const BEDTIME_BUTTON = { x: 465, y: 170 };
const MEAL_BUTTON = { x: 165, y: 880 };
// Pixels whose colour differs by more than this (0..255 in any channel) count as off.
const PIXEL_TOLERANCE = 24;
const MOST_PIXELS_OFF = 0.02;

let passed = 0, failed = 0;
function check(name, ok, detail = '') {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  return ok;
}

// --- the native reference -----------------------------------------------------------------
// Every run is seeded, so the sparkles and the menu's highlights are the same each time.
const SEED = '7';
function runNative(script, settings, shots, trace, extra = []) {
  const result = spawnSync(path.resolve(options.cradle),
    ['--headless', '--random-seed', SEED, ...extra, '--script', script, '--settings', settings,
     '--shots', shots, '--trace', trace],
    { encoding: 'utf8', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
  if (result.status !== 0) throw new Error(`native cradle failed (${result.status}): ${result.stderr}`);
  return fs.readFileSync(trace, 'utf8').trim().split('\n');
}
const demo = path.join(root, 'tools', 'demo.script');
const dressUp = path.join(root, 'tools', 'scripts', 'mother_dressup.script');
const DRESS_UP_SCREEN = 'DressUp_Screen';
const nativeDemo = runNative(demo, path.join(outDir, 'native-demo-settings.txt'), path.join(outDir, 'native-demo'),
  path.join(outDir, 'native-demo.jsonl'));
// The dress-up twice on one settings file: its praise goes round a rotation kept in the
// settings, so the second run's trace differs from the first where the settings count.
const nativeSettings = path.join(outDir, 'native-settings.txt');
fs.rmSync(nativeSettings, { force: true });
const nativeDressUp = [1, 2].map((run) => runNative(dressUp, nativeSettings, path.join(outDir, `native-dressup-${run}`),
  path.join(outDir, `native-dressup-${run}.jsonl`), ['--screen', DRESS_UP_SCREEN]));

// Events as the comparison sees them: no shots (their paths differ), no start or end (the
// page's run of the demo by touches does not end).
function eventsOf(lines) {
  return lines.map((line) => JSON.parse(line)).filter((event) => !['shot', 'start', 'end'].includes(event.ev))
    .map((event) => JSON.stringify(event));
}
function sameEvents(name, expected, actual) {
  const length = Math.max(expected.length, actual.length);
  for (let i = 0; i < length; i++) {
    if (expected[i] !== actual[i])
      return check(name, false, `event ${i}: expected ${expected[i]} but the page wrote ${actual[i]} ` +
        `(${expected.length} native events, ${actual.length} in the page)`);
  }
  return check(name, expected.length > 0, `${expected.length} events`);
}
check('the native dress-up runs differ where the settings count (the reload check can fail)',
  JSON.stringify(eventsOf(nativeDressUp[0])) !== JSON.stringify(eventsOf(nativeDressUp[1])));

// --- the page's server ----------------------------------------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.script': 'text/plain', '.png': 'image/png' };
const pageDir = path.resolve(options.page);
const server = http.createServer((request, response) => {
  const url = new URL(request.url, 'http://127.0.0.1');
  const file = path.join(pageDir, decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname));
  if (!file.startsWith(pageDir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}/`;

function findChromium() {
  if (options.browser) return options.browser;
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(folder, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH');
}
const browser = await chromium.launch({
  executablePath: findChromium(),
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'],
});

async function openPage(context, query = '') {
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.text().startsWith('cradle:')) console.log(`page: ${message.text()}`);
  });
  await page.goto(base + query);
  const first = await page.evaluate(() => cradle.ready);
  return { page, first, cdp: await context.newCDPSession(page) };
}
const gameTime = (page) => page.evaluate(() => cradle.time());
const gameFrame = (page) => page.evaluate(() => cradle.frame());
async function until(page, what, test, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await page.evaluate(what);
    if (test(value)) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 5));
  }
}
const untilGameTime = (page, seconds) => until(page, () => cradle.time(), (time) => time >= seconds - 1e-6);
const untilFrameAfter = (page, frame) => until(page, () => cradle.frame(), (now) => now > frame);
const sceneNames = (lines) => lines.map((line) => JSON.parse(line)).filter((e) => e.ev === 'scene').map((e) => e.name);

// Window points (origin bottom-left) to the page's CSS pixels, through the canvas's box.
async function cssPoint(page, point) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return { x: box.left + (point.x / WINDOW.width) * box.width,
           y: box.top + ((WINDOW.height - point.y) / WINDOW.height) * box.height };
}
async function touches(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
}
async function tap(view, point) {
  const at = await cssPoint(view.page, point);
  await touches(view.cdp, 'touchStart', [{ x: at.x, y: at.y, id: 1 }]);
  await touches(view.cdp, 'touchEnd', []);
}

// Plays a script's input with real touches on a page whose clock is held: each command
// as the script player does it (input queued, then frames stepped: one move per frame
// along a drag, the lift queued after its last frame), so the game sees the same frames.
async function playWithTouches(view, scriptText) {
  const { page, cdp } = view;
  const step = (frames) => page.evaluate((n) => cradle.step(n), frames);
  for (const raw of scriptText.split('\n')) {
    const words = raw.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
    if (words.length === 0) continue;
    const [command, ...rest] = words;
    const numbers = rest.map(Number);
    if (command === 'wait') {
      await step(Math.round(numbers[0] * 60));
    } else if (command === 'tap') {
      await tap(view, { x: numbers[0], y: numbers[1] });
    } else if (command === 'drag') {
      const [x1, y1, x2, y2] = numbers;
      const frames = Math.max(1, Math.round((numbers[4] ?? 0.5) * 60));
      const from = await cssPoint(page, { x: x1, y: y1 });
      const to = await cssPoint(page, { x: x2, y: y2 });
      await touches(cdp, 'touchStart', [{ x: from.x, y: from.y, id: 1 }]);
      for (let i = 1; i <= frames; i++) {
        const k = i / frames;
        await touches(cdp, 'touchMove', [{ x: from.x + (to.x - from.x) * k, y: from.y + (to.y - from.y) * k, id: 1 }]);
        await step(1);
      }
      await touches(cdp, 'touchEnd', []);
    } else if (command !== 'shot') {
      throw new Error(`the touch player has no '${command}'`);
    }
  }
}

// The share of pixels of two PNGs (the same size) that differ by more than the tolerance,
// decoded by the page itself.
async function pixelsOff(page, pngA, pngB) {
  return page.evaluate(async ([a, b, tolerance]) => {
    async function pixels(base64) {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return { width: bitmap.width, height: bitmap.height, data: context.getImageData(0, 0, bitmap.width, bitmap.height).data };
    }
    const [x, y] = [await pixels(a), await pixels(b)];
    if (x.width !== y.width || x.height !== y.height) return { size: `${x.width}x${x.height} vs ${y.width}x${y.height}`, off: 1 };
    let off = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      if (Math.abs(x.data[i] - y.data[i]) > tolerance || Math.abs(x.data[i + 1] - y.data[i + 1]) > tolerance ||
          Math.abs(x.data[i + 2] - y.data[i + 2]) > tolerance) off++;
    }
    return { size: `${x.width}x${x.height}`, off: off / (x.width * x.height) };
  }, [pngA.toString('base64'), pngB.toString('base64'), PIXEL_TOLERANCE]);
}

try {
  // --- the bedtime by real touches ----------------------------------------------------------
  const context = await browser.newContext({ viewport: WINDOW, deviceScaleFactor: 1, hasTouch: true });
  let view = await openPage(context, `?stepped=1&random-seed=${SEED}`);
  console.log(`page: first frame ${view.first.ms.toFixed(0)} ms after the page was opened`);
  check('the page starts at the level menu', sceneNames(await view.page.evaluate(() => cradle.trace()))[0] === 'LevelScreen');

  // The demo's first lines: a second at the menu, its screenshot, a tap on the bedtime.
  const demoText = fs.readFileSync(demo, 'utf8');
  const tapAt = demoText.indexOf('tap 465 170');
  await view.page.evaluate((frames) => cradle.step(frames), 60 - (await gameFrame(view.page)));
  const canvasShot = await view.page.locator('#canvas').screenshot({ path: path.join(outDir, 'page-menu.png') });
  const nativeMenu = fs.readFileSync(path.join(outDir, 'native-demo', 'demo_01_level_menu.png'));
  const shown = await pixelsOff(view.page, canvasShot, nativeMenu);
  check('the level menu in the page looks like the native screenshot', shown.off < MOST_PIXELS_OFF,
    `${(shown.off * 100).toFixed(2)} % of ${shown.size} pixels off by more than ${PIXEL_TOLERANCE}`);

  const started = await view.page.evaluate(() => cradle.touchesStarted());
  await playWithTouches(view, demoText.slice(tapAt, demoText.indexOf('\n', tapAt)));
  check('the bedtime button takes a real touch, as one touch',
    (await view.page.evaluate(() => cradle.touchesStarted())) === started + 1);
  await playWithTouches(view, demoText.slice(demoText.indexOf('\n', tapAt)));
  const touchTrace = await view.page.evaluate(() => cradle.trace());
  fs.writeFileSync(path.join(outDir, 'page-touches.jsonl'), touchTrace.join('\n') + '\n');
  check('the bedtime ends at the level menu', sceneNames(touchTrace).join(',') ===
    'LevelScreen,Baby_Sleeping_Screen,LevelScreen', sceneNames(touchTrace).join(','));
  sameEvents('the bedtime by real touches writes the native trace (the same events, order and frames)',
    eventsOf(nativeDemo), eventsOf(touchTrace));
  check('the first touch started the sound', (await view.page.evaluate(() => cradle.audio())).context === 'running');

  // --- a hidden page ------------------------------------------------------------------------
  // Headless Chromium never hides a page by itself (no window is covered or minimised), so
  // the page is told it is hidden the way a browser tells it: document.hidden and the event.
  await view.page.evaluate(() => cradle.release());
  await view.page.waitForTimeout(300);
  const setHidden = (hidden) => view.page.evaluate((hide) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hide });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hide ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const menuAudio = await view.page.evaluate(() => cradle.audio());
  check('the menu\'s music plays, looping, at the volume the game set', menuAudio.musicPlaying &&
    menuAudio.music === 'MainSound.mp3' && menuAudio.musicLoops && Math.abs(menuAudio.musicVolume - 0.1) < 1e-6, JSON.stringify(menuAudio));
  await setHidden(true);
  await view.page.waitForTimeout(100);
  const hiddenAt = await gameTime(view.page);
  await view.page.waitForTimeout(1000);
  const hiddenAudio = await view.page.evaluate(() => cradle.audio());
  check('a hidden page stops the game\'s clock', (await gameTime(view.page)) === hiddenAt);
  check('a hidden page suspends its sound', hiddenAudio.context === 'suspended' && hiddenAudio.paused,
    JSON.stringify(hiddenAudio));
  await setHidden(false);
  await view.page.waitForTimeout(500);
  const shownAudio = await view.page.evaluate(() => cradle.audio());
  check('shown again, the clock goes on', (await gameTime(view.page)) > hiddenAt + 0.2);
  check('shown again, the sound goes on', shownAudio.context === 'running' && shownAudio.musicPlaying,
    JSON.stringify(shownAudio));
  await context.close();

  // --- settings across a reload -------------------------------------------------------------
  // The dress-up played by the page twice, reloaded in between; before the reload a
  // half-written copy of the settings is left where a write would start.
  const keep = await browser.newContext({ viewport: WINDOW, deviceScaleFactor: 1, hasTouch: true });
  const dressUpQuery = `?screen=${DRESS_UP_SCREEN}&random-seed=${SEED}&script=mother_dressup.script`;
  for (const run of [0, 1]) {
    view = await openPage(keep, dressUpQuery);
    const lines = await until(view.page, () => (cradle.ended() ? cradle.trace() : null), (done) => done !== null, 120);
    fs.writeFileSync(path.join(outDir, `page-dressup-${run + 1}.jsonl`), lines.join('\n') + '\n');
    check(`the dress-up script in the page (run ${run + 1}) ends normally`,
      (await view.page.evaluate(() => cradle.exitStatus())) === 0);
    sameEvents(`run ${run + 1} of the dress-up in the page writes the native run ${run + 1}'s trace`,
      eventsOf(nativeDressUp[run]), eventsOf(lines));
    if (run === 0) {
      await view.page.evaluate(() => {
        const whole = localStorage.getItem('cradle.settings');
        localStorage.setItem('cradle.settings.writing', whole.slice(0, Math.floor(whole.length / 2)));
      });
    } else {
      check('the half-written copy was dropped, the kept one is whole', await view.page.evaluate(() =>
        localStorage.getItem('cradle.settings.writing') === null &&
        JSON.parse(localStorage.getItem('cradle.settings')).text.includes('sound_1 = int')));
    }
    if (run === 0) {
      const ownShot = Buffer.from(await view.page.evaluate(() => Array.from(cradle.shot('dressup_02_outfit_1_next_button.png'))));
      const nativeShot = fs.readFileSync(path.join(outDir, 'native-dressup-1', 'dressup_02_outfit_1_next_button.png'));
      const drawn = await pixelsOff(view.page, ownShot, nativeShot);
      check('a shot the page\'s script wrote matches the native one', drawn.off < MOST_PIXELS_OFF,
        `${(drawn.off * 100).toFixed(2)} % of ${drawn.size} pixels off`);
    }
    await view.page.close();
  }
  await keep.close();

  // --- fitting, hi-DPI, fingers, back -------------------------------------------------------
  const phone = await browser.newContext({ viewport: { width: 400, height: 800 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  view = await openPage(phone);
  const sizes = () => view.page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const r = canvas.getBoundingClientRect();
    return { css: [r.left, r.top, r.width, r.height], pixels: [canvas.width, canvas.height] };
  });
  let fit = await sizes();
  check('the canvas fits the page at the game\'s shape, a device pixel each',
    JSON.stringify(fit) === JSON.stringify({ css: [0, 45, 400, 710], pixels: [800, 1420] }), JSON.stringify(fit));
  await view.page.setViewportSize({ width: 900, height: 700 });
  fit = await until(view.page, () => document.getElementById('canvas').width, (width) => width !== 800, 5)
    .then(() => sizes());
  check('turned to landscape, the canvas is fitted again',
    JSON.stringify(fit) === JSON.stringify({ css: [253, 0, 394, 700], pixels: [788, 1400] }), JSON.stringify(fit));
  await untilGameTime(view.page, 1);

  const before = await view.page.evaluate(() => cradle.touchesStarted());
  const a = await cssPoint(view.page, { x: 315, y: 700 });
  const b = await cssPoint(view.page, { x: 315, y: 360 });
  await touches(view.cdp, 'touchStart', [{ x: a.x, y: a.y, id: 1 }]);
  await touches(view.cdp, 'touchStart', [{ x: a.x, y: a.y, id: 1 }, { x: b.x, y: b.y, id: 2 }]);
  await touches(view.cdp, 'touchEnd', []);
  // The mouse events a browser makes up after a finger are ignored for a second.
  await view.page.waitForTimeout(1200);
  await view.page.mouse.click(b.x, b.y);
  await view.page.waitForTimeout(200);
  check('two fingers are two touches and a click one more',
    (await view.page.evaluate(() => cradle.touchesStarted())) === before + 3);

  // A tap where the meal button is drawn in this fit opens the meal (the touches above
  // fell between the buttons).
  await tap(view, MEAL_BUTTON);
  const mealTrace = await until(view.page, () => cradle.trace(), (lines) => sceneNames(lines).length >= 2, 10);
  check('in the refitted canvas a touch lands where the game draws', sceneNames(mealTrace)[1] === 'MomEating_Screen',
    sceneNames(mealTrace).join(','));
  await phone.close();

  // --- a script given by a call while the game runs ------------------------------------------
  const caller = await browser.newContext({ viewport: WINDOW, hasTouch: true });
  view = await openPage(caller);
  const refused = await view.page.evaluate(() => {
    try { cradle.runScript('wait 1\ntapp 1 2'); return ''; } catch (error) { return error.message; }
  });
  check('a bad script given to the page is refused, naming its line', refused.includes(':2:') && refused.includes('tapp'), refused);
  await view.page.evaluate(() => cradle.runScript('wait 0.5\ntap 465 170\nwait 1\n'));
  const called = await until(view.page, () => cradle.trace(), (lines) => sceneNames(lines).length >= 2, 10);
  check('a script given to the page is played at once', sceneNames(called)[1] === 'Baby_Sleeping_Screen' &&
    (await view.page.evaluate(() => cradle.scriptsWaiting())) === 0, sceneNames(called).join(','));
  await caller.close();

  for (const [name, leave] of [
    ['Escape', (page) => page.keyboard.press('Escape')],
    ['the browser\'s back gesture', (page) => page.goBack({ waitUntil: 'commit' }).catch(() => {})],
  ]) {
    const desk = await browser.newContext({ viewport: WINDOW, hasTouch: true });
    view = await openPage(desk);
    await untilGameTime(view.page, 1);
    // A touch first: browsers take the page's own history entry only after one.
    await tap(view, { x: 320, y: 1000 });
    await view.page.waitForTimeout(200);
    await leave(view.page);
    const ended = await until(view.page, () => cradle.ended(), (done) => done, 10).catch(() => false);
    check(`${name} on the level menu is the back key (the game ends)`, ended === true &&
      (await view.page.evaluate(() => cradle.trace().at(-1))).includes('"ev":"end"'));
    await desk.close();
  }
} catch (error) {
  check('the browser run', false, error.stack);
} finally {
  await browser.close();
  server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
