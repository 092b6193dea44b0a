// Tests: engine/platform/web/web_canvas.cpp, engine/render/adaptive_resolution.cpp
// A GPU too slow for a phone's pixels (SwiftShader draws on the CPU) gets fewer of them: the
// canvas's drawing buffer shrinks, the page stretches it over the same box, and the game's own
// sizes, touches and lines stay as they were.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {siteAndBrowser, open, tiny, fixed, forgetStorage, ended, state, levelLines, desktopLines, colours,
  menuShown} from './support.mjs';

const site = siteAndBrowser();

test('on a slow GPU the canvas draws at fewer pixels, filling the page, and the level ends as on the desktop', async () => {
  const desktop = desktopLines('--autoplay', '--levels', '1', '--seed', '7', '--dt', '0.0166667');
  const page = await open(site.browser);
  await forgetStorage(page);
  await page.goto(`${site.server.url}?autoplay&levels=1&${fixed}`);
  await page.waitForFunction(() => window.hopline.resolutionScale < 1 && window.hopline.state === 'Game', {timeout: 120000});
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return {buffer: [c.width, c.height], box: [c.clientWidth, c.clientHeight], scale: window.hopline.resolutionScale,
            antialias: c.getContext('webgl2').getContextAttributes().antialias};
  });
  assert.equal(canvas.antialias, false, 'a 3x screen is multisampled');
  // 1080 x 2337 at scale 1 (the short side capped from the device's 1170): never under half the
  // device's pixels each way.
  assert.deepEqual(canvas.buffer, [Math.round(1080 * canvas.scale), Math.round(2337 * canvas.scale)]);
  assert.ok(canvas.buffer[0] >= 1170 / 2 && canvas.buffer[1] >= 2532 / 2 - 1, `a ${canvas.buffer} buffer`);
  assert.deepEqual(canvas.box, [390, 844]);
  const seen = await colours(page);
  assert.ok(seen > 20, `the picture has only ${seen} colours`);
  await ended(page);
  assert.equal((await state(page)).exitCode, 0, page.lines.join('\n'));
  assert.deepEqual(levelLines(page), desktop);
  await page.close();
});

test('a screen of coarse pixels keeps its multisampled edges', async () => {
  const page = await open(site.browser, tiny);
  await forgetStorage(page);
  await page.goto(site.server.url);
  await menuShown(page);
  assert.equal(await page.evaluate(() => document.getElementById('canvas').getContext('webgl2').getContextAttributes().antialias), true);
  await page.close();
});
