// The web page in headless chromium: bytes transferred (gzipped, as the page's
// server sends them), the time from navigation to the first frame, and the CPU of
// chromium's processes while the game plays at a speed, and while the page is hidden.
//   node bench/web_bench.mjs --page build/web [--size 1920x1080] [--seconds 20] [--loads 5]
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {parseArgs} from 'node:util';
import {launch} from '../tests/web/browser.mjs';
import {serve} from '../src/platform/web/serve.mjs';

const {values: opt} = parseArgs({options: {page: {type: 'string', default: 'build/web'},
  size: {type: 'string', default: '1920x1080'}, seconds: {type: 'string', default: '20'},
  loads: {type: 'string', default: '5'}, speeds: {type: 'string', default: '5,9'}}});
const [width, height] = opt.size.split('x').map(Number);
const seconds = Number(opt.seconds), warmup = 3;
const sleep = ms => new Promise(r => setTimeout(r, ms));
const median = v => {
  const s = [...v].sort((a, b) => a - b), m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};

const {server, url} = await serve(opt.page);
const browser = await launch();
const cdp = await browser.target().createCDPSession();
const cpuByType = async () => {
  const {processInfo} = await cdp.send('SystemInfo.getProcessInfo');
  const t = {};
  for (const p of processInfo) t[p.type] = (t[p.type] || 0) + p.cpuTime;
  return t;
};

async function open(query, base = url) {
  const page = await browser.newPage();
  await page.setViewport({width, height, deviceScaleFactor: 1});
  const files = new Map();
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.setCacheDisabled', {cacheDisabled: true});
  const urls = new Map();
  session.on('Network.requestWillBeSent', e => urls.set(e.requestId, e.request.url));
  session.on('Network.loadingFinished', e => files.set(urls.get(e.requestId), e.encodedDataLength));
  await page.goto(base + query);
  await page.waitForFunction(() => window.Module && Module.quorlaStats && Module.quorlaStats.presents > 0,
    {timeout: 20000});
  return {page, files};
}

// Transfer and first frame over several loads.
const firsts = [];
let files;
for (let i = 0; i < Number(opt.loads); ++i) {
  const o = await open('?seed=1');
  firsts.push(await o.page.evaluate(() => Module.quorlaStats.firstFrame));
  await sleep(300);  // the icon comes after the first frame
  files = o.files;
  await o.page.close();
}
let total = 0;
console.log(`bytes transferred (gzip from the page's server), ${files.size} requests:`);
for (const [u, n] of files) {
  total += n;
  console.log(`  ${u.slice(url.length) || '/'}: ${n}`);
}
console.log(`  total: ${total}`);
console.log(`first frame after navigation start at ${width}x${height}: median ${median(firsts).toFixed(0)} ms` +
  ` (${firsts.map(v => v.toFixed(0)).join(', ')})`);

// The browser's own floor: a canvas of the same size whose 40 x 40 pixels change at
// every animation frame.
const floorDir = mkdtempSync(join(tmpdir(), 'quorla-floor-'));
writeFileSync(join(floorDir, 'index.html'), `<!DOCTYPE html><body style="margin:0">
<canvas id=c width=${width} height=${height}></canvas><script>
const x = document.getElementById('c').getContext('2d', {alpha: false});
const d = x.createImageData(40, 40);
let i = 0;
window.Module = {quorlaStats: {presents: 0, firstFrame: 1}};
function f() {
  d.data.fill(i & 255);
  x.putImageData(d, (i * 3) % (${width} - 40), 100);
  ++i, ++Module.quorlaStats.presents;
  requestAnimationFrame(f);
}
requestAnimationFrame(f);
</script>`);
const floor = await serve(floorDir);

// CPU as a share of one core, after a warm-up, by chromium process type.
const share = (a, b) => Object.fromEntries(Object.keys(b).map(k =>
  [k, ((100 * (b[k] - (a[k] || 0))) / (seconds - warmup)).toFixed(1)]));
for (const speed of [...opt.speeds.split(','), 'floor']) {
  const {page} = speed === 'floor' ? await open('', floor.url)
    : await open(`?speed=${speed}&players=3&seed=4`);
  await sleep(warmup * 1000);
  const p0 = await page.evaluate(() => Module.quorlaStats.presents);
  const a = await cpuByType();
  await sleep((seconds - warmup) * 1000);
  const b = await cpuByType();
  const p1 = await page.evaluate(() => Module.quorlaStats.presents);
  const s = share(a, b);
  const what = speed === 'floor' ? 'a bare canvas changing 40 x 40 pixels a frame'
    : `speed ${speed}, 3 players`;
  console.log(`${what}, ${seconds - warmup} s: CPU % renderer ${s.renderer}, ` +
    `gpu ${s.gpu ?? '-'}, browser ${s.browser}; ${((p1 - p0) / (seconds - warmup)).toFixed(1)} presents/s`);
  if (speed === opt.speeds.split(',').at(-1)) {
    // Hidden: no frame drawn, the game waits.
    const other = await browser.newPage();
    await other.bringToFront();
    await sleep(1000);
    const c = await cpuByType();
    await sleep(5000);
    const d = await cpuByType();
    const h = Object.fromEntries(Object.keys(d).map(k => [k, ((100 * (d[k] - (c[k] || 0))) / 5).toFixed(1)]));
    console.log(`hidden behind another tab, 5 s: CPU % renderer ${h.renderer} (both tabs), browser ${h.browser}`);
    await other.close();
  }
  await page.close();
}
await browser.close();
server.close();
floor.server.close();
rmSync(floorDir, {recursive: true, force: true});
