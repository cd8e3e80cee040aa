// The web page in Debian's chromium: the same frames as the native build on the
// virtual clock, and what a visitor sees and does in real time.
//   node page_test.mjs --page build/web --native quorla-native-frames --out DIR [--only REGEX]
// Prints each case and then "N passed, N failed"; exits non-zero on a failure.
import {execFileSync} from 'node:child_process';
import {mkdirSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {parseArgs} from 'node:util';
import {launch, decodePng} from './browser.mjs';
import {serve} from '../../src/platform/web/serve.mjs';

const {values: opt} = parseArgs({options: {page: {type: 'string'}, native: {type: 'string'},
  out: {type: 'string'}, only: {type: 'string'}}});
if (!opt.page || !opt.out) {
  console.error('usage: node page_test.mjs --page DIR --native TOOL --out DIR [--only REGEX]');
  process.exit(2);
}
mkdirSync(opt.out, {recursive: true});

const kSky = [192, 255, 255];
const sleep = ms => new Promise(r => setTimeout(r, ms));
const same = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];
const grassy = c => c[1] > c[0] + 30 && c[1] > c[2] + 30;
function check(ok, what) {
  if (!ok) throw new Error(what);
}

if (!opt.only || new RegExp(opt.only).test('determinism')) {
  try {
    execFileSync(opt.native || 'quorla-native-frames', ['--help'], {stdio: 'ignore'});
  } catch (e) {
    if (e.code === 'ENOENT') {
      console.error(`${opt.native} is missing: build the linux preset first`);
      process.exit(1);
    }
  }
}
const {server, url} = await serve(opt.page);
const browser = await launch();

// A page of the given size, its errors collected; waits for the game's first frame
// unless told not to.
async function open(query = '', {width = 640, height = 400, scale = 1, wait = true, before} = {}) {
  const page = await browser.newPage();
  page.errors = [];
  page.requests = [];
  page.on('pageerror', e => page.errors.push(e.message));
  page.on('request', r => page.requests.push(r.url()));
  await page.setViewport({width, height, deviceScaleFactor: scale});
  if (before) await before(page);
  await page.goto(url + query);
  if (wait) await page.waitForFunction(() => window.Module && Module.quorlaStats &&
    Module.quorlaStats.presents > 0, {timeout: 10000});
  return page;
}
const stats = page => page.evaluate(() => JSON.parse(JSON.stringify(Module.quorlaStats)));
const settings = page => page.evaluate(() => {
  const v = Module.quorlaValues();
  return [v.Players, v.Wickets, v.Speed, v.Frisky];
});
async function shot(page, name) {
  const png = await page.screenshot({path: join(opt.out, name + '.png')});
  return decodePng(Buffer.from(png));
}

const cases = [];
const test = (name, fn) => cases.push({name, fn});

// The same game as the native headless build: pump and present counts and the hash
// of every frame, for a few settings, sizes and scales.
const kGames = [
  {w: 1024, h: 768, scale: 1, seed: 7, seconds: 600, set: {}},
  {w: 640, h: 360, scale: 2, seed: 12, seconds: 60, set: {players: 3, wickets: 7, speed: 9, frisky: 6}},
  {w: 333, h: 517, scale: 1, seed: 4000000000, seconds: 60, set: {players: 1, wickets: 3, speed: 1, frisky: 2}},
];
for (const g of kGames) {
  const q = Object.entries(g.set).map(([k, v]) => `&${k}=${v}`).join('');
  test(`determinism ${g.w}x${g.h}@${g.scale} seed ${g.seed}${q.replaceAll('&', ' ')}`, async () => {
    const args = [`${g.w * g.scale}x${g.h * g.scale}`, String(g.scale), String(g.seed), String(g.seconds),
      ...Object.entries(g.set).flatMap(([k, v]) => [`--${k}`, String(v)])];
    const native = execFileSync(opt.native, args, {encoding: 'utf8'}).trim();
    const page = await open(`?virtual=1&seconds=${g.seconds}&seed=${g.seed}${q}`,
      {width: g.w, height: g.h, scale: g.scale, wait: false});
    await page.waitForFunction(() => Module.quorlaStats && Module.quorlaStats.result, {timeout: 60000});
    const web = (await stats(page)).result;
    await page.close();
    check(web === native, `page "${web}", native "${native}"`);
    return web;
  });
}

test('page: sky above, grass below, the tool bar shown, nothing fetched but its own files', async () => {
  const page = await open('?seed=3');
  await sleep(300);
  const foreign = page.requests.filter(u => !u.startsWith(url));
  check(foreign.length === 0, `fetched ${foreign}`);
  check(page.requests.some(u => u.endsWith('/quorla.wasm')), `requests ${page.requests}`);
  const img = await shot(page, 'page-scale1');
  check(same(img.at(5, 2), kSky) && same(img.at(320, 40), kSky), `sky is ${img.at(5, 2)}`);
  check(grassy(img.at(5, 395)) && grassy(img.at(635, 200)), `grass is ${img.at(5, 395)}`);
  check(await page.$eval('#bar', b => !b.hidden), 'tool bar hidden');
  check(page.errors.length === 0, page.errors.join('; '));
  await page.close();
});

test('page: presents come no faster than animation frames', async () => {
  const page = await open('?speed=9&players=3');
  const r = await page.evaluate(() => new Promise(done => {
    const start = Module.quorlaStats.presents;
    let frames = 0;
    const tick = () => {
      if (++frames === 90) done({frames, presents: Module.quorlaStats.presents - start});
      else requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }));
  await page.close();
  check(r.presents > 0, 'nothing presented');
  check(r.presents <= r.frames + 1, `${r.presents} presents in ${r.frames} animation frames`);
  return `${r.presents} presents in ${r.frames} frames`;
});

test('page: at a device scale factor of 2 every 2 x 2 block is one colour', async () => {
  const page = await open('?seed=5&players=3', {width: 400, height: 300, scale: 2});
  await sleep(1500);
  const s = await stats(page);
  check(s.scenes[0].w === 400 && s.scenes[0].h === 300 && s.scenes[0].n === 2,
    `scene ${JSON.stringify(s.scenes[0])}`);
  await page.evaluate(() => document.getElementById('bar').hidden = true);
  const img = await shot(page, 'page-scale2');
  check(img.width === 800 && img.height === 600, `screenshot ${img.width}x${img.height}`);
  let bad = 0, first = '';
  for (let y = 0; y < img.height; y += 2)
    for (let x = 0; x < img.width; x += 2) {
      const c = img.at(x, y);
      if (!same(c, img.at(x + 1, y)) || !same(c, img.at(x, y + 1)) || !same(c, img.at(x + 1, y + 1))) {
        if (!bad++) first = `${x},${y}`;
      }
    }
  await page.close();
  check(bad === 0, `${bad} blocks of several colours, the first at ${first}`);
});

test('page: a resize lays one new course at the new size', async () => {
  const page = await open('?seed=9');
  // A window dragged to its size passes through others on the way.
  for (const [w, h] of [[600, 450], [560, 600], [500, 700]])
    await page.setViewport({width: w, height: h, deviceScaleFactor: 1});
  await page.waitForFunction(() => Module.quorlaStats.scenes.length === 2, {timeout: 5000});
  await sleep(500);
  const s = await stats(page);
  check(s.scenes.length === 2, `${s.scenes.length - 1} new courses`);
  check(s.scenes[1].w === 500 && s.scenes[1].h === 700, `new scene ${JSON.stringify(s.scenes[1])}`);
  const img = await shot(page, 'page-resized');
  check(grassy(img.at(495, 695)) && same(img.at(2, 2), kSky), `corner ${img.at(495, 695)}`);
  await page.close();
});

test('page: a hidden page draws nothing for 3 s and its game waits', async () => {
  const page = await open('?speed=9&players=3');
  await sleep(300);
  const other = await browser.newPage();
  await other.bringToFront();
  await sleep(200);
  const before = await stats(page);
  const clock = await page.evaluate(() => Module.quorlaClock());
  await sleep(3000);
  const after = await stats(page);
  const moved = await page.evaluate(c => Module.quorlaClock() - c, clock);
  check(await page.evaluate(() => document.hidden), 'page still shown');
  check(after.presents === before.presents && after.pixels === before.pixels,
    `${after.presents - before.presents} presents while hidden`);
  await page.bringToFront();
  await other.close();
  await page.waitForFunction(n => Module.quorlaStats.presents > n, {timeout: 5000}, after.presents);
  check(moved < 500, `the game's clock moved ${moved} ms while hidden`);
  await page.close();
});

for (const [how, act] of [
  ['a key', p => p.keyboard.press('KeyQ')],
  ['a click', p => p.mouse.click(100, 100)],
  ['the fourth move', async p => {
    for (let i = 1; i <= 3; ++i) await p.mouse.move(50 + 40 * i, 60 + 30 * i);
    await sleep(100);
    check(await p.evaluate(() => Module.quorlaSaver()), 'three moves ended the saver');
    await p.mouse.move(300, 300);
  }],
]) {
  test(`saver: ${how} ends it and shows the page again`, async () => {
    const page = await open('?saver=1&seed=2');
    await page.waitForFunction(() => Module.quorlaSaver && Module.quorlaSaver(), {timeout: 5000});
    check(await page.evaluate(() => getComputedStyle(document.getElementById('game')).cursor) === 'none',
      'pointer shown');
    check(await page.$eval('#bar', b => getComputedStyle(b).display === 'none'), 'tool bar shown');
    if (how === 'a key') await shot(page, 'saver');
    await act(page);
    await page.waitForFunction(() => !Module.quorlaSaver(), {timeout: 2000});
    check(await page.$eval('#bar', b => getComputedStyle(b).display !== 'none'), 'tool bar still hidden');
    await page.close();
  });
}

test('saver: the full-screen button and the saver button go full screen, a key ends the saver', async () => {
  const page = await open('?seed=2');
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement && !Module.quorlaSaver(), {timeout: 3000});
  await page.evaluate(() => document.exitFullscreen());
  await page.waitForFunction(() => !document.fullscreenElement, {timeout: 3000});
  await page.click('#saver');
  await page.waitForFunction(() => Module.quorlaSaver() && document.fullscreenElement, {timeout: 3000});
  await page.keyboard.press('KeyQ');
  await page.waitForFunction(() => !Module.quorlaSaver() && !document.fullscreenElement, {timeout: 3000});
  await page.close();
});

test('settings: bad address and stored values are repaired, stored ones in the store', async () => {
  const page = await open('?players=0&wickets=8&speed=10&frisky=x');
  check(JSON.stringify(await settings(page)) === '[2,5,5,4]', `bad address gave ${await settings(page)}`);
  check(await page.evaluate(() => localStorage.length) === 0, 'address values stored');
  await page.evaluate(() => {
    localStorage.setItem('Morvane/Quorla/Speed', '05');
    localStorage.setItem('Morvane/Quorla/Players', '4');
    localStorage.setItem('Morvane/Quorla/Wickets', '7');
  });
  await page.goto(url + '?frisky=6');
  await page.waitForFunction(() => Module.quorlaStats.presents > 0);
  check(JSON.stringify(await settings(page)) === '[2,7,5,6]', `stored gave ${await settings(page)}`);
  const stored = await page.evaluate(() => ['Speed', 'Players', 'Wickets', 'Frisky'].map(
    k => localStorage.getItem('Morvane/Quorla/' + k)));
  check(JSON.stringify(stored) === '["5","2","7",null]', `store holds ${stored}`);
  await page.evaluate(() => localStorage.clear());
  await page.close();
});

test('settings: the form\'s values survive a reload', async () => {
  const page = await open('?wickets=3');
  await page.click('#settings');
  const captions = await page.$$eval('#rows tr', rows => rows.map(r => r.textContent));
  check(JSON.stringify(captions) ===
    JSON.stringify(['Players(1 - 3)', 'Wickets(3 - 7)', 'Draw Speed(1 - 9)',
      'Hedgehog ActivitySleepyCalmAverageItchyFrisky']), `rows ${captions}`);
  check(await page.$eval('#set-wickets', i => i.value) === '3', 'the form does not show the game\'s value');
  // Cancel keeps nothing.
  await page.$eval('#set-players', i => { i.value = '1'; });
  await page.click('#cancel');
  check(await page.$eval('#form', f => f.hidden), 'Cancel left the form open');
  check(await page.evaluate(() => localStorage.length) === 0, 'Cancel stored values');
  await page.click('#settings');
  check(await page.$eval('#set-players', i => i.value) === '2', 'Cancel kept the typed value');
  for (const [id, v] of [['players', '3'], ['wickets', '7'], ['speed', '8']]) {
    await page.$eval(`#set-${id}`, (i, v) => { i.value = v; }, v);
  }
  await page.select('#set-frisky', '5');
  await shot(page, 'settings-form');
  await page.click('#form button[type=submit]');
  await page.waitForFunction(() => Module.quorlaStats.scenes.length === 2, {timeout: 5000});
  check(!page.url().includes('wickets'), `address kept ${page.url()}`);
  check(JSON.stringify(await settings(page)) === '[3,7,8,5]', `now ${await settings(page)}`);
  await page.reload();
  await page.waitForFunction(() => Module.quorlaStats.presents > 0);
  check(JSON.stringify(await settings(page)) === '[3,7,8,5]', `after reload ${await settings(page)}`);
  await page.evaluate(() => localStorage.clear());
  await page.close();
});

test('page: without WebAssembly it says so in one line', async () => {
  const page = await open('', {wait: false,
    before: p => p.evaluateOnNewDocument(() => { delete window.WebAssembly; })});
  await page.waitForSelector('#message:not([hidden])', {timeout: 5000});
  const text = await page.$eval('#message', m => m.textContent);
  check(text === 'Quorla needs WebAssembly, which this browser does not have.', text);
  check(await page.evaluate(() => !document.querySelector('script[src="quorla.js"]')), 'script loaded');
  await page.close();
});

let passed = 0, failed = 0;
for (const c of cases) {
  if (opt.only && !new RegExp(opt.only).test(c.name)) continue;
  const t0 = Date.now();
  try {
    const note = await c.fn();
    ++passed;
    console.log(`ok   ${c.name}${note ? ': ' + note : ''} (${Date.now() - t0} ms)`);
  } catch (e) {
    ++failed;
    console.log(`FAIL ${c.name}: ${e.message}`);
  }
}
await browser.close();
server.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
