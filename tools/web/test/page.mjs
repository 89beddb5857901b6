// What the browser test and the smoke run share: a static server for the page on
// 127.0.0.1, headless Chromium with a phone's screen, and the page's console kept
// with the page's own clock.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const top = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../..');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png', '.svg': 'image/svg+xml',
};

// Serves `dir` as a static host does (no compression), on a free port of 127.0.0.1.
export function serve(dir) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const file = path.join(dir, decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname));
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end('not found');
      return;
    }
    res.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Content-Length': fs.statSync(file).size,
    });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Headless Debian chromium; WebGL through SwiftShader. The sandbox cannot start as root.
export function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
    protocolTimeout: 120000,
  });
}

export const phone = {
  viewport: { width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124 Mobile Safari/537.36',
};

// A page on the phone's screen whose console lines are kept in the page
// (window.jikenboConsole: [performance.now(), text]) from the first script on, so a
// wait can look for a line and a figure can take its time. `echo` gets each line.
export async function phonePage(browser, echo) {
  const page = await browser.newPage();
  await page.emulate(phone);
  await page.evaluateOnNewDocument(() => {
    const lines = (window.jikenboConsole = []);
    for (const level of ['log', 'info', 'warn', 'error', 'debug']) {
      const original = console[level].bind(console);
      console[level] = (...parts) => {
        lines.push([performance.now(), parts.map(String).join(' ')]);
        original(...parts);
      };
    }
  });
  if (echo) {
    page.on('console', (m) => echo(m.text()));
    page.on('pageerror', (e) => echo(`[page error] ${e.message}`));
    page.on('requestfailed', (r) => echo(`[request failed] ${r.url()} ${r.failure()?.errorText}`));
  }
  return page;
}
