// Tests: engine/platform/web/web_canvas.cpp, engine/platform/web/web_platform.cpp, web/index.html
// A phone takes the page's WebGL context away (in the background, under memory pressure). The
// game then waits, paused, with a note in the page's own HTML; when the context comes back, or
// when it has not within 5 s and a new canvas took the old one's place, the game is drawn again
// from what the engine keeps and the level ends as if nothing had happened.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {siteAndBrowser, open, fixed, forgetStorage, ended, state, levelLines, desktopLines, colours}
  from './support.mjs';

const site = siteAndBrowser();
const desktop = desktopLines('--autoplay', '--levels', '1', '--seed', '7', '--dt', '0.0166667');

const frames = page => page.evaluate(() => window.hopline.frames);
const noticeShown = page => page.evaluate(() => !document.getElementById('context-lost').classList.contains('hidden'));
// Animation frames of the page, whatever the game does in them.
const animationFrames = (page, count) => page.evaluate(n => new Promise(done => {
  const tick = () => (--n > 0 ? requestAnimationFrame(tick) : done());
  requestAnimationFrame(tick);
}), count);
const loseContext = page => page.evaluate(() => {
  window.lostCanvas = document.getElementById('canvas');
  window.lostContext = window.lostCanvas.getContext('webgl2').getExtension('WEBGL_lose_context');
  window.lostContext.loseContext();
});

// Mid-level at the phone's size: the context is lost; the game stops (no frame runs, the note
// shows) until `bringBack` has a context drawn again.
async function loseMidLevel(bringBack) {
  const page = await open(site.browser);
  await forgetStorage(page);
  await page.goto(`${site.server.url}?autoplay&levels=1&${fixed}`);
  await page.waitForFunction(() => window.hopline.state === 'Game' && window.hopline.frames > 900, {timeout: 120000});
  await loseContext(page);
  await page.waitForFunction(() => window.hopline.contextLost === true, {timeout: 30000});
  assert.ok(await noticeShown(page), 'the page says nothing of the pause');
  const stopped = await frames(page);
  await animationFrames(page, 20);
  assert.equal(await frames(page), stopped, 'game frames ran without a context');

  await bringBack(page);
  await page.waitForFunction(f => window.hopline.contextLost === false && window.hopline.frames > f + 30,
                             {timeout: 30000}, stopped);
  assert.ok(!(await noticeShown(page)), 'the note stays after the context came back');
  const seen = await colours(page);
  assert.ok(seen > 20, `the picture after the context came back has only ${seen} colours`);
  await ended(page);
  assert.equal((await state(page)).exitCode, 0, page.lines.join('\n'));
  assert.deepEqual(levelLines(page), desktop);
  // No GL call reached the lost context, and none used an object of it afterwards.
  assert.deepEqual(page.lines.filter(l => l.includes('WebGL:')), []);
  return page;
}

test('a context lost mid-level and restored: the game waits, then draws again and ends the level as it would have', async () => {
  const page = await loseMidLevel(page => page.evaluate(() => window.lostContext.restoreContext()));
  assert.equal(await page.evaluate(() => document.getElementById('canvas') === window.lostCanvas), true);
  await page.close();
});

test('a context that does not come back: a new canvas takes its place after 5 s and the game goes on there', async () => {
  const page = await loseMidLevel(page => page.waitForFunction(
    () => document.getElementById('canvas') !== window.lostCanvas, {timeout: 30000}));
  // The new canvas takes touches as the old one did: its size and place are the old one's.
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return [r.width, r.height];
  });
  assert.deepEqual(box, [390, 844]);
  // ...and the page's first one's attributes: a 3x screen is not multisampled.
  assert.equal(await page.evaluate(() => document.getElementById('canvas').getContext('webgl2').getContextAttributes().antialias), false);
  await page.close();
});
