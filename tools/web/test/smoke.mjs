// Opens the web build in headless Chromium on a phone viewport, waits for a line of
// the game's log and takes a screenshot.
//   node smoke.mjs [--page build/web] [--query "scene=case"] [--until TEXT]
//                  [--wait SECONDS] [--shot FILE]
// Serves the page itself on 127.0.0.1 (no network needed). Prints the console, the
// times to the first frame and to TEXT, and exits 0 when TEXT was seen.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const top = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../..');
const pageDir = path.resolve(args.page || path.join(top, 'build/web'));
const until = args.until || '';
const waitSeconds = Number(args.wait || 20);
const shot = args.shot || path.join(top, 'build/web-shots/smoke.png');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png', '.svg': 'image/svg+xml',
};

function serve(dir) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const file = path.join(dir, decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname));
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end('not found');
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const server = await serve(pageDir);
const address = `http://127.0.0.1:${server.address().port}/index.html${args.query ? '?' + args.query : ''}`;
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
let seen = false;
let status = 1;
try {
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124 Mobile Safari/537.36',
  });
  const started = Date.now();
  let sawText = null;
  page.on('console', (m) => {
    const text = m.text();
    console.log(`[page ${((Date.now() - started) / 1000).toFixed(2)}s] ${text}`);
    if (until && !seen && text.includes(until)) {
      seen = true;
      sawText = Date.now() - started;
    }
  });
  page.on('pageerror', (e) => console.log(`[page error] ${e.message}`));
  page.on('requestfailed', (r) => console.log(`[request failed] ${r.url()} ${r.failure()?.errorText}`));
  await page.goto(address, { waitUntil: 'load' });
  const deadline = Date.now() + waitSeconds * 1000;
  while (Date.now() < deadline && (until ? !seen : true)) await new Promise((r) => setTimeout(r, 100));
  // A moment for the frame after the line to reach the screen.
  await new Promise((r) => setTimeout(r, 1000));
  fs.mkdirSync(path.dirname(shot), { recursive: true });
  await page.screenshot({ path: shot });
  const timing = await page.evaluate(() => {
    const paint = performance.getEntriesByType('paint').map((p) => `${p.name} ${p.startTime.toFixed(0)} ms`);
    const bytes = performance.getEntriesByType('resource').reduce((n, r) => n + (r.transferSize || 0), 0);
    return { paint, bytes };
  });
  console.log(`smoke: ${address}`);
  console.log(`smoke: paint ${timing.paint.join(', ') || 'none'}; transferred ${(timing.bytes / 1e6).toFixed(2)} MB`);
  if (until) console.log(seen ? `smoke: "${until}" after ${(sawText / 1000).toFixed(2)} s` : `smoke: "${until}" not seen in ${waitSeconds} s`);
  console.log(`smoke: screenshot ${shot}`);
  status = !until || seen ? 0 : 1;
} finally {
  await browser.close();
  server.close();
}
process.exit(status);
