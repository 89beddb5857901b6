// Checks of the page's own behaviour in headless Chromium on a phone (375x667, scale 2,
// touch): one tap is one press and release, a second finger adds none, a drag moves
// while pressed, the audio starts on the first tap, a hidden page pauses (and saves)
// at once, a cleared section is kept across a reload, and the share button opens the
// browser's share menu or, without one, the drawn sheet whose copy button copies.
//   node page-checks.mjs [--page build/web] [--shots DIR]
// Serves the page itself on 127.0.0.1; exits 0 when every check passed.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const top = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../..');
const pageDir = path.resolve(args.page || path.join(top, 'build/web'));
const shots = path.resolve(args.shots || path.join(top, 'build/web-shots/checks'));
fs.mkdirSync(shots, { recursive: true });

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = await new Promise((resolve) => {
  const s = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const file = path.join(pageDir, decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname));
    if (!file.startsWith(pageDir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) return res.writeHead(404).end();
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  s.listen(0, '127.0.0.1', () => resolve(s));
});
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
});

let failures = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failures++;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A page with its console collected; `share` true gives it a Web Share API that
// records what it was handed.
async function openPage(share) {
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124 Mobile Safari/537.36',
  });
  await page.evaluateOnNewDocument((withShare) => {
    window.jikenboShared = [];
    window.jikenboCopied = [];
    if (withShare) {
      navigator.share = (data) => { window.jikenboShared.push(data); return Promise.resolve(); };
      navigator.canShare = () => true;
    }
    else {
      delete Navigator.prototype.share;
      delete Navigator.prototype.canShare;
    }
    const clipboard = { writeText: (t) => { window.jikenboCopied.push(t); return Promise.resolve(); } };
    Object.defineProperty(navigator, 'clipboard', { value: clipboard, configurable: true });
  }, share);
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  page.on('pageerror', (e) => page.lines.push(`[page error] ${e.message}`));
  page.waitLine = async (text, seconds = 15, from = 0) => {
    for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(50))
      if (page.lines.slice(from).some((l) => l.includes(text))) return true;
    return false;
  };
  return page;
}

const presses = (page) => page.evaluate(() => ({ ...(window.Module.jikenboPresses || { down: 0, up: 0, moves: 0, fingers: 0 }) }));
const shot = (page, name) => page.screenshot({ path: path.join(shots, `${name}.png`) });
// Points in the game's 750x1334 canvas; the canvas fills the 375x667 viewport.
const css = ([x, y]) => [x / 2, y / 2];
// A finger rests about as long as a player's does.
async function tap(page, point) {
  const [x, y] = css(point);
  await page.touchscreen.touchStart(x, y);
  await sleep(80);
  await page.touchscreen.touchEnd();
}
// The fingers down after the event, as [id, [x, y]]; a finger left out is lifted.
// One session for a whole gesture: a session keeps its own touches.
async function touches(page, type, fingers) {
  page.cdp ||= await page.createCDPSession();
  await page.cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: fingers.map(([id, [x, y]]) => ({ x: x / 2, y: y / 2, id })),
  });
}

const kStart = [375, 735], kSound = [120, 1135], kShare = [630, 1135];
const kInert = [250, 50];  // the header between its buttons
const kQuestionClose = [375, 967], kCase1Answer = [375, 700];

try {
  // --- a cleared section is kept across a reload ------------------------------------
  let page = await openPage(false);
  await page.goto(`${origin}/index.html?verbose`, { waitUntil: 'load' });
  await page.waitLine('ネットワークに接続', 20);
  await sleep(500);
  await tap(page, kStart);
  await sleep(4000);
  await shot(page, 'question');
  await tap(page, kQuestionClose);
  await sleep(1500);
  await shot(page, 'play');
  let from = page.lines.length;
  await tap(page, kCase1Answer);
  const cleared = await page.waitLine('ClearLayer', 8, from);
  await sleep(2500);
  await shot(page, 'clear');
  check(cleared, 'the right tap on case 1 reaches the clear screen');
  const saveFiles = () => page.evaluate(() => {
    const FS = window.Module.FS, out = {};
    const walk = (dir) => FS.readdir(dir).filter((n) => n !== '.' && n !== '..').forEach((n) => {
      const p = `${dir}/${n}`;
      if (FS.isDir(FS.stat(p).mode)) walk(p); else out[p] = FS.readFile(p, { encoding: 'utf8' });
    });
    try { walk('/libsdl'); } catch (e) { out.error = String(e); }
    return out;
  });
  await sleep(1000);  // the copy to IndexedDB
  const kept = await saveFiles();
  fs.writeFileSync(path.join(shots, 'saved-before.json'), JSON.stringify(kept, null, 1));
  from = page.lines.length;
  await page.reload({ waitUntil: 'load' });
  await page.waitLine('ネットワークに接続', 20, from);
  const back = await saveFiles();
  fs.writeFileSync(path.join(shots, 'saved-after.json'), JSON.stringify(back, null, 1));
  fs.writeFileSync(path.join(shots, 'console-3.txt'), page.lines.join('\n'));
  const names = Object.keys(kept).filter((n) => /save|prefs/i.test(n));
  check(names.length > 0 && names.every((n) => back[n] === kept[n]), 'the save files come back after the reload', names.join(', '));
  fs.writeFileSync(path.join(shots, 'console-3.txt'), page.lines.join('\n'));
  await page.close();

  // --- input, audio, lifecycle, share menu ---------------------------------------
  page = await openPage(true);
  await page.goto(`${origin}/index.html?verbose`, { waitUntil: 'load' });
  check(await page.waitLine('Top ###', 20), 'the title shows');
  await page.waitLine('ネットワークに接続', 10);
  await sleep(500);
  await shot(page, 'title');
  const audioBefore = await page.evaluate(() => window.Module.SDL2?.audioContext?.state);
  from = page.lines.length;
  await tap(page, kShare);
  await sleep(1500);
  const shared = await page.evaluate(() => window.jikenboShared);
  check(shared.length === 1 && shared[0].text.includes('#事件簿') && /^https?:/.test(shared[0].url), 'the share button opens the browser\'s share menu',
    JSON.stringify(shared[0] || {}));


  let before = await presses(page);
  await tap(page, kSound);
  await sleep(400);
  let after = await presses(page);
  check(after.down - before.down === 1 && after.up - before.up === 1, 'one tap is one press and one release',
    `${after.down - before.down} down, ${after.up - before.up} up, ${after.fingers - before.fingers} fingers`);
  const audioAfter = await page.evaluate(() => window.Module.SDL2?.audioContext?.state);
  check(audioAfter === 'running', 'the audio runs after the first tap', `${audioBefore} -> ${audioAfter}`);
  await tap(page, kSound);  // the sound back on
  await sleep(400);

  before = await presses(page);
  // The first finger lifts while the second stays.
  await touches(page, 'touchStart', [[1, kSound]]);
  await touches(page, 'touchStart', [[1, kSound], [2, kInert]]);
  await touches(page, 'touchMove', [[2, kInert]]);
  await touches(page, 'touchEnd', []);
  await sleep(400);
  after = await presses(page);
  check(after.down - before.down === 1 && after.up - before.up === 1 && after.fingers - before.fingers === 2,
    'two fingers are one press of the first', `${after.down - before.down} down, ${after.up - before.up} up, ${after.fingers - before.fingers} fingers`);
  await tap(page, kSound);
  await sleep(400);

  before = await presses(page);
  await page.touchscreen.touchStart(...css(kInert));
  for (let i = 1; i <= 5; i++) await page.touchscreen.touchMove(css(kInert)[0] + i * 10, css(kInert)[1]);
  await page.touchscreen.touchEnd();
  await sleep(300);
  after = await presses(page);
  check(after.down - before.down === 1 && after.up - before.up === 1 && after.moves - before.moves >= 5 && after.x >= 0,
    'a drag is a press, moves and a release', `${after.moves - before.moves} moves`);

  const scroll = await page.evaluate(() => [window.scrollY, document.scrollingElement.scrollTop, window.visualViewport.scale]);
  check(scroll[0] === 0 && scroll[1] === 0 && scroll[2] === 1, 'the drag neither scrolled nor zoomed the page', scroll.join(' '));

  from = page.lines.length;
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const hiddenLines = page.lines.slice(from);
  check(hiddenLines.some((l) => l.includes('page: hidden, pausing')), 'a hidden page pauses at once (inside the event)');
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
    Object.defineProperty(document, 'hidden', { value: false, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await sleep(500);
  const cycle = page.lines.slice(from);
  const pauses = cycle.filter((l) => l.includes('applicationWillResignActive')).length;
  const resumes = cycle.filter((l) => l.includes('applicationDidBecomeActive')).length;
  check(cycle.some((l) => l.includes('page: shown again, resuming')) && pauses === 1 && resumes === 1,
    'shown again it resumes once', `${pauses} pause, ${resumes} resume`);
  fs.writeFileSync(path.join(shots, 'console-1.txt'), page.lines.join('\n'));
  await page.close();

  // --- the drawn sheet and its copy button -------------------------------------------
  page = await openPage(false);
  await page.goto(`${origin}/index.html`, { waitUntil: 'load' });
  await page.waitLine('ネットワークに接続', 20);
  await sleep(500);
  await tap(page, kShare);
  await sleep(2000);
  await shot(page, 'share-sheet');
  await tap(page, [210, 1290]);
  await sleep(800);
  await shot(page, 'share-copied');
  const copied = await page.evaluate(() => window.jikenboCopied);
  check(copied.length === 1 && copied[0].includes('#事件簿') && copied[0].includes('\nhttp'), 'without a share menu the drawn sheet copies the text',
    JSON.stringify(copied));
  fs.writeFileSync(path.join(shots, 'console-2.txt'), page.lines.join('\n'));
  await page.close();

} finally {
  await browser.close();
  server.close();
}
console.log(failures ? `page-checks: ${failures} failed` : 'page-checks: all passed');
process.exit(failures ? 1 : 0);
