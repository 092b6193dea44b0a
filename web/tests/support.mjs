// What the browser tests share: the site's server, Debian's headless Chromium, a phone-sized page
// that collects the console, and the conditions the page reports on window.hopline. Every wait is
// on a condition, never on time.
import {spawn, execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {before, after} from 'node:test';
import puppeteer from 'puppeteer-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = path.join(root, 'build-web');
export const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
// A small page for runs whose pictures do not matter.
export const tiny = {width: 90, height: 160, deviceScaleFactor: 1, isMobile: true, hasTouch: true};
export const levelLine =
  /^level=\d+ slot=\d+ coins=(\d+) followers=\d+ multiplier=\S+ reward=(\d+) result=(won|lost) frames=\d+$/;
export const fixed = 'seed=7&dt=0.0166667';

// The site's server on a free loopback port; stop() ends it. With `log`, server.log collects
// its "served <path> <status> <bytes>" lines; with `tls` ({cert, key}: files) it serves HTTPS,
// and server.lines has what it printed.
export function serve({log = false, tls = null} = {}) {
  return new Promise((resolve, reject) => {
    const args = [path.join(site, 'serve.mjs'), '--port', '0', '--root', site, ...(log ? ['--log'] : []),
                  ...(tls ? ['--cert', tls.cert, '--key', tls.key] : [])];
    const child = spawn(process.execPath, args);
    const server = {log: [], lines: [], stop: () => new Promise(done => { child.once('exit', done); child.kill('SIGTERM'); })};
    child.on('error', reject);
    let pending = '';
    child.stdout.on('data', chunk => {
      pending += chunk;
      const lines = pending.split('\n');
      pending = lines.pop();
      for (const line of lines) {
        if (line.startsWith('served ')) {
          server.log.push(line);
          continue;
        }
        server.lines.push(line);
        const m = /^Hopline is served at (https?:\/\/127\.0\.0\.1:\d+\/)/.exec(line);
        if (m) server.url = m[1];
        // Ready once it printed its address, and over HTTPS the fingerprint after it.
        if (server.url && (!tls || line.includes('fingerprint'))) resolve(server);
      }
    });
  });
}

// A fresh folder, removed when the test file's process ends (a browser's profile is tens of MB).
const made = [];
process.on('exit', () => made.forEach(dir => fs.rmSync(dir, {recursive: true, force: true})));
export function tempDir(prefix) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  made.push(dir);
  return dir;
}

// Headless Chromium on a user-data folder of its own (or the one given, to read what another left),
// with any further command-line switches.
export function launch(userDataDir = tempDir('hopline-chromium-'), ...switches) {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: 'new', userDataDir,
    args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', ...switches],
  });
}

// One server and one browser for a file's tests: site.server, site.browser once they started.
export function siteAndBrowser() {
  const it = {};
  before(async () => {
    it.server = await serve();
    it.browser = await launch();
  });
  after(async () => {
    await it.browser?.close();
    await it.server?.stop();
  });
  return it;
}

// A page in `viewport` that collects the console's lines in page.lines.
export async function open(browser, viewport = phone) {
  const page = await browser.newPage();
  await page.emulate({viewport, userAgent: 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 Mobile Safari/537.36'});
  page.lines = [];
  page.on('console', m => page.lines.push(m.text()));
  page.on('pageerror', e => page.lines.push(`pageerror: ${e.message}`));
  return page;
}

// The page's first navigation starts from a browser that never saw the game's storage; reloads
// of the tab keep what it stored since.
export const forgetStorage = page => page.evaluateOnNewDocument(() => {
  if (sessionStorage.getItem('forgotten')) return;
  sessionStorage.setItem('forgotten', 'yes');
  localStorage.clear();
  indexedDB.deleteDatabase('hopline-durable');
});

export const state = page => page.evaluate(() => window.hopline);
export const menuShown = page => page.waitForFunction(
  () => window.hopline && (window.hopline.menuShownMs !== undefined || window.hopline.phase === 'failed'),
  {timeout: 60000});
export const ended = page => page.waitForFunction(
  () => window.hopline && (window.hopline.phase === 'ended' || window.hopline.phase === 'failed'),
  {timeout: 120000});
export const levelLines = page => page.lines.filter(l => l.startsWith('level='));
export const waitForLine = (page, test, timeout = 120000) => new Promise((resolve, reject) => {
  const found = () => page.lines.find(test);
  if (found()) return resolve(found());
  const timer = setTimeout(() => reject(new Error(`no such console line in ${timeout} ms:\n${page.lines.join('\n')}`)), timeout);
  page.on('console', () => {
    const line = found();
    if (line) { clearTimeout(timer); resolve(line); }
  });
});

// How many distinct colours (16 levels a channel) a screenshot of the page has, sampled.
export async function colours(page) {
  const shot = await page.screenshot({encoding: 'base64'});
  return page.evaluate(async png => {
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
}

// The store's entry as the game wrote it ("s:" + text for a string), and the profile in it.
export const stored = (page, key) => page.evaluate(k => localStorage.getItem(k), `hopline:${key}`);
export async function profile(page) {
  const text = await stored(page, 'PLAYER');
  return text === null ? null : JSON.parse(text.slice(2));
}

// The desktop's headless run with the same options, on a profile of its own: its stdout lines.
export function desktopLines(...args) {
  return execFileSync(path.join(root, 'build', 'hopline'),
    ['--headless', '--data-dir', tempDir('hopline-desktop-'), ...args], {encoding: 'utf8'}).trim().split('\n');
}
