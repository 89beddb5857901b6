// The web build played in headless Chromium on a phone (375x667 at scale 2, touch),
// served from 127.0.0.1 with no other network: the title, a touch on はじめる into
// case 1, the right tap on its picture to the clear screen, and a reload that comes
// back to the continue point. Screenshots of the title, play and clear screens go to
// --shots (title.png, case1_play.png, clear_rect.png, canvas-sized); the figures are
// printed and written to --shots/figures.json. Waits follow the game's log and its
// drawn frames, never a clock; a failure names its step.
//   node browser_test.mjs [--page build/web] [--shots build/web-shots] [--seed N] [--bench BENCH_FRAME]
// --bench: the desktop's bench_frame, run for the desktop's cost of a frame.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, phonePage, serve, top } from './page.mjs';

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const pageDir = path.resolve(args.page || path.join(top, 'build/web'));
const shotsDir = path.resolve(args.shots || path.join(top, 'build/web-shots'));
const seed = Number(args.seed || 10);  // run.sh gives the desktop run's seed
const canvasSize = { w: 750, h: 1334 };

// Generous: a slow two-core machine renders through SwiftShader.
const kLoad = 90000, kLine = 45000, kStill = 30000, kQuiet = 800;

class StepFailed extends Error {}
let step = 'start';
const fail = (why) => {
  throw new StepFailed(`${step}: ${why}`);
};

// ---- where things are on the canvas (top-left coordinates, y down) ----

const readJson = (file) => JSON.parse(fs.readFileSync(path.join(top, file), 'utf8'));

// The centre of a control whose ancestors in its prefab are plain centred rects (or
// fill their parent), in a layer that fills the canvas.
function controlPoint(prefab, name) {
  const find = (nodes, x, y) => {
    for (const n of Array.isArray(nodes) ? nodes : [nodes]) {
      const r = n.rect || {};
      if (r.anchorMin || r.anchorMax || r.pivot) continue;
      const nx = x + (r.pos ? r.pos[0] : 0), ny = y + (r.pos ? r.pos[1] : 0);
      if (n.name === name) return [nx, ny];
      const inner = n.children && find(n.children, nx, ny);
      if (inner) return inner;
    }
    return null;
  };
  const p = find(readJson(prefab), 0, 0);
  if (!p) throw new Error(`${prefab} has no plainly placed ${name}`);
  return { x: canvasSize.w / 2 + p[0], y: canvasSize.h / 2 - p[1] };
}

// The desktop script's tap on case 1's picture (picture pixels), placed as the game
// places the picture: stretched over StageImage's rect on the play screen.
function picturePoint() {
  const script = fs.readFileSync(path.join(top, 'tools/web/test/desktop_path.txt'), 'utf8');
  const m = script.match(/^tap-picture (\d+) (\d+)/m);
  const stage = (function find(nodes) {
    for (const n of nodes) {
      if (n.name === 'StageImage') return n;
      const inner = n.children && find(n.children);
      if (inner) return inner;
    }
    return null;
  })(readJson('assets/prefabs/case/PlayScreen.json'));
  const illust = readJson('assets/content/case.json').data[0].section[0].illust.replace(/\.png$/, '.svg');
  const svg = fs.readFileSync(path.join(top, 'assets/illust/stage', illust), 'utf8');
  const size = svg.match(/<svg[^>]*\bwidth="([\d.]+)"[^>]*\bheight="([\d.]+)"/);
  if (!m || !stage || !size) throw new Error('the picture tap could not be placed (desktop_path.txt, PlayScreen.json, case 1 picture)');
  const [px, py, w, h] = [m[1], m[2], size[1], size[2]].map(Number);
  const [cx, cy] = stage.rect.pos, [sw, sh] = stage.rect.size;
  const x = cx - sw / 2 + (px * sw) / w, y = cy + sh / 2 - (py * sh) / h;  // canvas, y up
  return { x: canvasSize.w / 2 + x, y: canvasSize.h / 2 - y, pixel: [px, py] };
}

// ---- the page ----

const echoed = [];
const server = await serve(pageDir);
const origin = `http://127.0.0.1:${server.address().port}`;
const address = `${origin}/index.html?seed=${seed}&verbose`;
const browser = await launch();
const outside = [];
const figures = {};
let status = 1;

try {
  const page = await phonePage(browser, (text) => echoed.push(text));
  page.on('request', (r) => {
    const u = r.url();
    if (!u.startsWith(origin) && !u.startsWith('data:') && !u.startsWith('blob:')) outside.push(u);
  });

  const consoleLength = () => page.evaluate(() => window.jikenboConsole.length);
  // Waits for a console line matching `pattern` logged at index `from` or later; its
  // [time, text, index].
  const line = async (pattern, from = 0, timeout = kLine) => {
    try {
      const h = await page.waitForFunction(
        (source, flags, start) => {
          const re = new RegExp(source, flags);
          const lines = window.jikenboConsole;
          for (let i = start; i < lines.length; ++i) if (re.test(lines[i][1])) return [lines[i][0], lines[i][1], i];
          return null;
        },
        { timeout, polling: 100 }, pattern.source, pattern.flags, from);
      return await h.jsonValue();
    } catch (e) {
      if (e.name === 'TimeoutError') fail(`the game did not log ${pattern} within ${timeout / 1000} s`);
      throw e;
    }
  };
  const frames = () => page.evaluate(() => window.Module?.jikenboFrames || null);
  // Waits until a frame was drawn after `since` (a frames() value, when given) and
  // then none for kQuiet ms: the screen is standing still.
  const still = async (since) => {
    try {
      await page.waitForFunction(
        (after, quiet) => {
          const f = window.Module?.jikenboFrames;
          if (!f || (after && f.drawn <= after.drawn)) return false;
          const s = (window.jikenboStill ||= { drawn: -1, at: 0 });
          const now = performance.now();
          if (f.drawn !== s.drawn) Object.assign(s, { drawn: f.drawn, at: now });
          return now - s.at >= quiet;
        },
        { timeout: kStill, polling: 50 }, since || null, kQuiet);
      await page.evaluate(() => delete window.jikenboStill);
    } catch (e) {
      if (e.name === 'TimeoutError') fail(`the screen did not stand still within ${kStill / 1000} s`);
      throw e;
    }
  };
  // A touch at a canvas point: the canvas is letterboxed in the viewport.
  const touch = async (point) => {
    const r = await page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return { x: b.x, y: b.y, w: b.width, h: b.height };
    });
    await page.touchscreen.tap(r.x + (point.x * r.w) / canvasSize.w, r.y + (point.y * r.h) / canvasSize.h);
  };
  const shot = async (name) => {
    const r = await page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return { x: b.x, y: b.y, width: b.width, height: b.height };
    });
    // Headless Chromium's compositor now and then hands back a black canvas that the
    // page shows drawn (a screen of the game compresses to well over 20 kB): the shot
    // is taken again, and the line says so.
    for (let attempt = 1; ; ++attempt) {
      const png = await page.screenshot({ path: path.join(shotsDir, `${name}.png`), clip: r });
      if (png.length > 20000 || attempt === 3) break;
      console.log(`browser test: the ${name} shot came back blank (${png.length} bytes); taking it again`);
      await new Promise((done) => setTimeout(done, 500));
    }
  };
  // The C++ time of the frames drawn between two frames() values: their mean (with
  // the screen's one-off loading) and their median (a usual frame).
  const cost = (from, to) => {
    const n = to && from ? to.drawn - from.drawn : 0;
    if (n <= 0) return null;
    const times = to.times.slice(-n).sort((a, b) => a - b);
    return { frames: n, meanMs: (to.drawnMs - from.drawnMs) / n, medianMs: times[Math.floor(times.length / 2)] };
  };
  const framesCost = {};

  const start = controlPoint('assets/prefabs/layers/TopLayer.json', 'btn_start');
  const closeQuestion = controlPoint('assets/prefabs/dialogs/QuestionDialog.json', 'btn_close');
  const nextAfterClear = controlPoint('assets/prefabs/layers/ClearLayer.json', 'btn_next');
  const picture = picturePoint();
  fs.mkdirSync(shotsDir, { recursive: true });

  step = 'load';
  await page.goto(address, { waitUntil: 'load', timeout: kLoad });
  await page.waitForFunction(() => window.Module?.jikenboFirstFrame, { timeout: kLoad, polling: 50 }).catch(() =>
    fail(`no first frame within ${kLoad / 1000} s`));
  const load = await page.evaluate(() => {
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    return {
      firstFrameMs: window.Module.jikenboFirstFrame,
      files: entries.map((e) => [new URL(e.name).pathname, e.transferSize || 0, e.responseEnd]),
    };
  });
  const firstFrames = await frames();

  step = 'title';
  const [titleMs] = await line(/ネットワークに(接続されているよ|未接続)/);
  await line(/^=== LOAD ===/, 0);  // the record is read: はじめる answers
  await still();
  framesCost.title = cost(firstFrames, await frames());
  await shot('title');

  step = 'はじめる';
  let mark = await consoleLength(), before = await frames();
  await touch(start);
  await line(/^### AnswerLayer : case 1 section 1 /, mark);
  await still(before);
  await touch(closeQuestion);
  await still(await frames());
  framesCost.play = cost(before, await frames());
  await shot('case1_play');

  step = 'the picture';
  mark = await consoleLength();
  before = await frames();
  await touch(picture);
  const [, answer] = await line(/^### Answer : \([\d.]+, [\d.]+\) (hit|miss)/, mark);
  if (!/ hit$/.test(answer)) fail(`the tap at picture pixel (${picture.pixel}) was judged "${answer}"`);
  await line(/^Save: /, mark);
  await still(before);
  framesCost.clear = cost(before, await frames());
  await shot('clear_rect');

  step = 'the record';
  mark = await consoleLength();
  await touch(nextAfterClear);
  const cleared = await line(/^### Firebase Analytics Log Event : Clear ### 1_1/, mark);
  await line(/^Save: /, cleared[2]);
  await page
    .waitForFunction(() => window.Module.jikenboSync && !window.Module.jikenboSync.busy && !window.Module.jikenboSync.again,
      { timeout: kLine, polling: 50 })
    .catch(() => fail('the save was not copied to IndexedDB'));

  step = 'reload';
  await page.reload({ waitUntil: 'load', timeout: kLoad });
  const [, loaded] = await line(/^セーブデータを(読み込み|作成)/);
  if (loaded !== 'セーブデータを読み込み') fail(`the reloaded game found no save ("${loaded}")`);
  await line(/ネットワークに(接続されているよ|未接続)/);
  await still();
  mark = await consoleLength();
  await touch(start);
  const [, resumed] = await line(/^### AnswerLayer : case \d+ section \d+ /, mark);
  if (!/case 1 section 2 /.test(resumed)) fail(`はじめる after the reload did not go on at case 1 section 2: "${resumed}"`);

  step = 'offline';
  if (outside.length) fail(`the page asked beyond the local server: ${[...new Set(outside)].join(', ')}`);

  // ---- figures ----
  const kinds = { wasm: /\.wasm$/, js: /\.js$/, data: /\.data$/, html: /\.html$/ };
  const transfer = Object.fromEntries(Object.keys(kinds).map((k) => [k, 0]));
  const arrived = {};
  for (const [name, bytes, end] of load.files) {
    for (const [k, re] of Object.entries(kinds)) {
      if (!re.test(name)) continue;
      transfer[k] += bytes;
      arrived[k] = Math.max(arrived[k] || 0, end);
    }
  }
  const gzip = {};
  for (const k of ['wasm', 'js', 'data']) {
    const file = path.join(pageDir, `jikenbo.${k}`);
    gzip[k] = fs.existsSync(file) ? zlib.gzipSync(fs.readFileSync(file)).length : 0;
  }
  Object.assign(figures, {
    transferBytes: transfer,
    transferTotalBytes: transfer.wasm + transfer.js + transfer.data,
    gzipTotalBytes: gzip.wasm + gzip.js + gzip.data,
    arrivedMs: arrived,
    firstFrameMs: load.firstFrameMs,
    titleMs,
    pageFrameMs: framesCost,
  });
  // The desktop's software-renderer frames of the same kind of screens, for the
  // report only: a figure that cannot be had is left out, never a failure.
  if (args.bench && fs.existsSync(args.bench)) {
    try {
      const out = JSON.parse(execFileSync(args.bench, ['--benchmark_filter=^Frame_(Title|CasePlay|ResultRect)(/|$)',
        '--benchmark_format=json'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'],
        env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' } }));
      const ms = (b) => (b.median_ms != null ? b.median_ms : b.real_time * { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[b.time_unit]);
      figures.desktopFrameMs = Object.fromEntries(out.benchmarks.map((b) => [b.name.split('/')[0], ms(b)]));
    } catch (e) {
      console.log(`browser test: the desktop's frame figures are not available (${String(e.message || e).split('\n')[0]})`);
    }
  }
  status = 0;
} catch (e) {
  console.log(`browser test failed at ${e instanceof StepFailed ? e.message : `${step}: ${e.stack || e}`}`);
  console.log('the page\'s last lines:');
  for (const text of echoed.slice(-25)) console.log(`  ${text}`);
} finally {
  await browser.close().catch(() => {});
  server.close();
}

if (status === 0) {
  const mb = (b) => (b / 1e6).toFixed(2);
  const ms = (v) => (v == null ? 'n/a' : v.toFixed(2));
  const t = figures.transferBytes;
  console.log(`browser test: first visit ${mb(figures.transferTotalBytes)} MB (wasm ${mb(t.wasm)}, data ${mb(t.data)}, js ${mb(t.js)}; ` +
    `${mb(figures.gzipTotalBytes)} MB gzip-compressed), the page itself ${(t.html / 1e3).toFixed(1)} kB`);
  const s = (v) => (v == null ? 'n/a' : `${(v / 1000).toFixed(2)} s`);
  console.log(`browser test: first frame ${s(figures.firstFrameMs)} after navigation (the wasm in at ${s(figures.arrivedMs.wasm)}, ` +
    `the data at ${s(figures.arrivedMs.data)}), title ${s(figures.titleMs)} (2 s of it the splash screen's own wait)`);
  const f = figures.pageFrameMs;
  const each = (c) => (c ? `median ${ms(c.medianMs)} ms, mean ${ms(c.meanMs)} ms of ${c.frames}` : 'n/a');
  console.log(`browser test: C++ per drawn frame in the page: title ${each(f.title)}; play ${each(f.play)}; clear ${each(f.clear)}`);
  if (figures.desktopFrameMs) {
    const d = figures.desktopFrameMs;
    const pair = (page, name) => `${ms(d[name])} ms (page/desktop ${page && d[name] ? (page.medianMs / d[name]).toFixed(2) : 'n/a'})`;
    console.log(`browser test: desktop software renderer per frame (median): title ${pair(f.title, 'Frame_Title')}, ` +
      `play ${pair(f.play, 'Frame_CasePlay')}, result ${pair(f.clear, 'Frame_ResultRect')}`);
  }
  fs.writeFileSync(path.join(shotsDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log(`browser test passed: title, はじめる, the picture, the record kept over a reload; shots in ${shotsDir}`);
}
process.exit(status);
