// The browser build in headless Chromium from Debian, driven by puppeteer-core: the page, the
// profile kept in the browser's storage, the offline start, and the level lines of an autoplayed
// level compared with the desktop's headless run. Every wait is on a condition the page reports
// (window.hopline, console lines), never on time.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {spawn, execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.join(root, 'build-web');
const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const levelLine = /^level=\d+ slot=\d+ coins=\d+ followers=\d+ multiplier=\S+ reward=\d+ result=(won|lost) frames=\d+$/;

// The site's server on a free loopback port; stop() ends it.
function serve() {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [path.join(site, 'serve.mjs'), '--port', '0', '--root', site]);
    child.on('error', reject);
    child.stdout.on('data', chunk => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(chunk));
      if (m) resolve({url: m[0], stop: () => new Promise(done => { child.once('exit', done); child.kill('SIGTERM'); })});
    });
  });
}

let browser, server, profileDir;
before(async () => {
  server = await serve();
  profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'hopline-chromium-'));
  browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: 'new', userDataDir: profileDir,
    args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
});
after(async () => {
  await browser?.close();
  await server?.stop();
  fs.rmSync(profileDir, {recursive: true, force: true});
});

// A page in the phone viewport that collects the console's lines.
async function open(viewport = phone) {
  const page = await browser.newPage();
  await page.emulate({viewport, userAgent: 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 Mobile Safari/537.36'});
  page.lines = [];
  page.on('console', m => page.lines.push(m.text()));
  page.on('pageerror', e => page.lines.push(`pageerror: ${e.message}`));
  return page;
}
const menuShown = page => page.waitForFunction(
  () => window.hopline && (window.hopline.menuShownMs !== undefined || window.hopline.phase === 'failed'),
  {timeout: 60000});
const state = page => page.evaluate(() => window.hopline);
const stored = (page, key) => page.evaluate(k => localStorage.getItem(k), `hopline:${key}`);

test('the page loads in a phone viewport and the menu is drawn, full size and capped', async () => {
  const page = await open();
  await page.goto(server.url);
  await menuShown(page);
  assert.equal((await state(page)).phase, 'running', page.lines.join('\n'));
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return {width: c.width, height: c.height, css: [c.clientWidth, c.clientHeight]};
  });
  assert.deepEqual(canvas.css, [390, 844]);
  assert.equal(canvas.width, 1080);  // 1170 device pixels, capped to 1080 on the short side
  assert.equal(canvas.height, Math.round(2532 * 1080 / 1170));
  // The menu: more than a cleared screen (a few colours over the whole picture).
  const shot = await page.screenshot({encoding: 'base64'});
  const colours = await page.evaluate(async png => {
    const img = new Image();
    img.src = `data:image/png;base64,${png}`;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height).getContext('2d');
    c.drawImage(img, 0, 0);
    const px = c.getImageData(0, 0, img.width, img.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4 * 97) seen.add((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | px[i + 2] >> 4);
    return seen.size;
  }, shot);
  assert.ok(colours > 20, `the picture has only ${colours} colours`);
  await page.close();
});

test('the profile is created in the browser storage and a reload keeps it', async () => {
  const page = await open();
  await page.goto(server.url);
  await menuShown(page);
  assert.equal(await stored(page, 'PLAYER'), 's:{"nickname":"You","coins":0,"level":1}');
  // As if a level had been won: the game reads what is stored, not what it wrote.
  await page.evaluate(() => localStorage.setItem('hopline:PLAYER', 's:{"nickname":"Zoé","coins":160,"level":8}'));
  await page.reload();
  await menuShown(page);
  assert.equal(await stored(page, 'PLAYER'), 's:{"nickname":"Zoé","coins":160,"level":8}');
  assert.ok(page.lines.some(l => l.startsWith('pageerror')) === false, page.lines.join('\n'));
  await page.close();
});

test('an autoplayed level prints the desktop headless run\'s level line', async () => {
  const desktop = execFileSync(path.join(root, 'build', 'hopline'),
    ['--headless', '--autoplay', '--levels', '1', '--seed', '7', '--dt', '0.0166667', '--data-dir',
     fs.mkdtempSync(path.join(os.tmpdir(), 'hopline-desktop-'))], {encoding: 'utf8'}).trim().split('\n');
  // A small viewport: the pictures do not matter here, only the game.
  const page = await open({width: 90, height: 160, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
  await page.evaluateOnNewDocument(() => { localStorage.clear(); indexedDB.deleteDatabase('hopline-durable'); });
  await page.goto(`${server.url}?autoplay&levels=1&seed=7&dt=0.0166667`);
  await page.waitForFunction(() => window.hopline.phase === 'ended' || window.hopline.phase === 'failed',
                             {timeout: 300000});
  const lines = page.lines.filter(l => l.startsWith('level='));
  assert.equal((await state(page)).exitCode, 0, page.lines.join('\n'));
  assert.ok(lines.every(l => levelLine.test(l)), lines.join('\n'));
  assert.deepEqual(lines, desktop);
  // The level's two analytics reports went to the console as the desktop's JSON lines.
  const reports = page.lines.filter(l => l.startsWith('{"event"')).map(l => JSON.parse(l));
  assert.deepEqual(reports.map(r => r.event), ['level_started', 'level_finished']);
  await page.close();
});

test('with the server stopped after the first visit, a reload still starts the game', async () => {
  const page = await open();
  await page.goto(server.url);
  await menuShown(page);
  await page.waitForFunction(() => window.hopline.offlineReady === true, {timeout: 30000});
  await server.stop();
  try {
    await page.reload();
    await menuShown(page);
    assert.equal((await state(page)).phase, 'running', page.lines.join('\n'));
  } finally {
    server = await serve();
  }
  await page.close();
});
