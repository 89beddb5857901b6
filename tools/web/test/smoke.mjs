// Opens the web build in headless Chromium on a phone viewport, waits for a line of
// the game's log and takes a screenshot.
//   node smoke.mjs [--page build/web] [--query "scene=case"] [--until TEXT]
//                  [--wait SECONDS] [--shot FILE]
// Serves the page itself on 127.0.0.1 (no network needed). Prints the console, the
// times to the first frame and to TEXT, and exits 0 when TEXT was seen.
import fs from 'node:fs';
import path from 'node:path';
import { launch, phonePage, serve, top } from './page.mjs';

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const pageDir = path.resolve(args.page || path.join(top, 'build/web'));
const until = args.until || '';
const waitSeconds = Number(args.wait || 20);
const shot = args.shot || path.join(top, 'build/web-shots/smoke.png');

const server = await serve(pageDir);
const address = `http://127.0.0.1:${server.address().port}/index.html${args.query ? '?' + args.query : ''}`;
const browser = await launch();
let status = 1;
try {
  const started = Date.now();
  const page = await phonePage(browser, (text) => console.log(`[page ${((Date.now() - started) / 1000).toFixed(2)}s] ${text}`));
  await page.goto(address, { waitUntil: 'load' });
  let seenAt = null;
  if (until) {
    seenAt = await page
      .waitForFunction((text) => window.jikenboConsole.find(([, line]) => line.includes(text))?.[0], { timeout: waitSeconds * 1000, polling: 100 }, until)
      .then((h) => h.jsonValue())
      .catch(() => null);
  } else {
    await new Promise((r) => setTimeout(r, waitSeconds * 1000));
  }
  // A moment for the frame after the line to reach the screen.
  await new Promise((r) => setTimeout(r, 1000));
  fs.mkdirSync(path.dirname(shot), { recursive: true });
  await page.screenshot({ path: shot });
  const timing = await page.evaluate(() => ({
    firstFrame: window.Module?.jikenboFirstFrame,
    bytes: performance.getEntriesByType('resource').reduce((n, r) => n + (r.transferSize || 0), 0),
  }));
  console.log(`smoke: ${address}`);
  console.log(`smoke: first frame ${timing.firstFrame ? (timing.firstFrame / 1000).toFixed(2) + ' s' : 'not drawn'}; transferred ${(timing.bytes / 1e6).toFixed(2)} MB`);
  if (until) console.log(seenAt != null ? `smoke: "${until}" after ${(seenAt / 1000).toFixed(2)} s` : `smoke: "${until}" not seen in ${waitSeconds} s`);
  console.log(`smoke: screenshot ${shot}`);
  status = !until || seenAt != null ? 0 : 1;
} finally {
  await browser.close();
  server.close();
}
process.exit(status);
