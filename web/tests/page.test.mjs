// Tests: web/index.html, web/sw.js, web/manifest.webmanifest, engine/platform/web/web_canvas.cpp, engine/platform/web/web_platform.cpp, app/web/web_run.cpp
// The page on a phone: the menu drawn full screen with the drawing buffer capped, and a start
// with no network after the first visit.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {siteAndBrowser, serve, open, menuShown, state, colours, site as folder} from './support.mjs';

const site = siteAndBrowser();

test('the page loads in a phone viewport and the menu is drawn, full size and capped', async () => {
  const page = await open(site.browser);
  await page.goto(site.server.url);
  await menuShown(page);
  assert.equal((await state(page)).phase, 'running', page.lines.join('\n'));
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return {width: c.width, height: c.height, css: [c.clientWidth, c.clientHeight], scale: window.hopline.resolutionScale};
  });
  assert.deepEqual(canvas.css, [390, 844]);
  // 1170 device pixels, capped to 1080 on the short side; a busy machine may already have scaled
  // the buffer down from there, never under half the device's pixels.
  const full = {width: 1080, height: Math.round(2532 * 1080 / 1170)};
  assert.ok(canvas.scale >= 0.5 * 1170 / 1080 - 1e-6 && canvas.scale <= 1, `scale ${canvas.scale}`);
  for (const side of ['width', 'height'])
    assert.ok(Math.abs(canvas[side] - full[side] * canvas.scale) <= 1, `${side} ${canvas[side]} at scale ${canvas.scale}`);
  // The menu: more than a cleared screen.
  const seen = await colours(page);
  assert.ok(seen > 20, `the picture has only ${seen} colours`);
  await page.close();
});

test('with the server stopped after the first visit, a reload still starts the game', async () => {
  const page = await open(site.browser);
  await page.goto(site.server.url);
  await menuShown(page);
  await page.waitForFunction(() => window.hopline.offlineReady === true, {timeout: 30000});
  await site.server.stop();
  try {
    await page.reload();
    await menuShown(page);
    assert.equal((await state(page)).phase, 'running', page.lines.join('\n'));
  } finally {
    site.server = await serve();
  }
  await page.close();
});

test('a notch\'s safe area moves the top bar below it', async () => {
  // The menu's top bar holds a button (the sound switch): the highest of the buttons shown.
  const topButton = async insets => {
    const page = await open(site.browser);
    const cdp = await page.createCDPSession();
    if (insets) await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets});
    await page.goto(site.server.url);
    await menuShown(page);
    await page.waitForFunction(() => window.hopline.buttons.length > 1, {timeout: 30000});
    const y = await page.evaluate(() => Math.min(...window.hopline.buttons.map(([, y]) => y)));
    await page.close();
    return y;
  };
  const plain = await topButton(null);
  const notched = await topButton({top: 47, topMax: 47, bottom: 34, bottomMax: 34});
  console.log(`the top bar's button: ${plain} px from the top, ${notched} px with a 47 px notch`);
  assert.ok(plain < 47, `without a notch the top bar is at the top (${plain})`);
  assert.ok(notched > 47 && notched - plain >= 47 / 2, `the top bar went from ${plain} to ${notched} with a 47 px notch`);
});

test('the manifest and the service worker make the game installable', async () => {
  const page = await open(site.browser);
  await page.goto(site.server.url);
  await menuShown(page);
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    return (await fetch(link.href)).json();
  });
  assert.equal(manifest.name, 'Hopline');
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'portrait');
  assert.equal(manifest.start_url, './');
  const sizes = manifest.icons.map(i => i.sizes);
  assert.ok(sizes.includes('192x192') && sizes.includes('512x512'), sizes.join(' '));
  for (const icon of manifest.icons)
    assert.equal(await page.evaluate(async src => (await fetch(src)).status, icon.src), 200, icon.src);
  // Chromium's own verdict: no reason it could not be installed.
  const cdp = await page.createCDPSession();
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null || window.hopline.offlineReady,
                             {timeout: 30000});
  await page.reload();
  await menuShown(page);
  assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the service worker controls the page');
  await page.close();
});

test('an address option the game refuses stops it with the command line\'s message', async () => {
  const cases = [['levels=two', '--levels'], ['dt=1e-30', '--dt: must be from 0.0001 to 1 seconds']];
  for (const [query, mention] of cases) {
    const page = await open(site.browser);
    await page.goto(`${site.server.url}?${query}`);
    await page.waitForFunction(() => window.hopline.phase === 'failed', {timeout: 60000});
    // Whatever the page still had queued behind its storage has run: the message is the last word.
    await page.evaluate(() => new Promise(done => hoplineDurable.afterCopies(done)));
    const {exitCode, error} = await state(page);
    assert.equal(exitCode, 2, query);
    assert.ok(error.includes(mention), `${query}: ${error}`);
    assert.ok((await page.$eval('#message', m => m.textContent)).startsWith(`Hopline did not start: play: ${mention}`), query);
    await page.close();
  }
});

test('a host that serves the program under another type than application/wasm still starts the game', async () => {
  const context = await site.browser.createBrowserContext();  // no service worker from the tests before
  const page = await open(context);
  const program = fs.readFileSync(path.join(folder, 'hopline.wasm'));
  await page.setRequestInterception(true);
  page.on('request', request => {
    if (new URL(request.url()).pathname === '/hopline.wasm')
      request.respond({status: 200, contentType: 'application/octet-stream', body: program});
    else request.continue();
  });
  await page.goto(site.server.url);
  await menuShown(page);
  assert.equal((await state(page)).phase, 'running', page.lines.join('\n'));
  assert.ok(page.lines.some(l => l.startsWith('hopline.wasm: compiled after it arrived')), page.lines.join('\n'));
  await context.close();
});

// In the browser's own language, as the game would speak it, before the game can start at all.
for (const [languages, said] of [[['en-US'], /needs WebGL 2/], [['de-AT', 'en'], /braucht WebGL 2/]]) {
  test(`a browser without WebGL 2 is told so (${languages[0]})`, async () => {
    const page = await open(site.browser);
    await page.evaluateOnNewDocument(list => {
      Object.defineProperty(navigator, 'languages', {get: () => list});
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
      };
    }, languages);
    await page.goto(site.server.url);
    await page.waitForFunction(() => window.hopline.phase === 'failed', {timeout: 60000});
    assert.match(await page.$eval('#message', m => m.textContent), said);
    await page.close();
  });
}
