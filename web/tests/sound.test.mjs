// Tests: engine/platform/web/web_audio_backend.cpp
// The game's sound in a browser: Web Audio waits for the first touch (browsers start sound only
// after a gesture), then the mix is queued ahead of the context's clock; a hidden page, or one
// whose WebGL context was lost, suspends it along with the game.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {siteAndBrowser, open, tiny, menuShown} from './support.mjs';

const site = siteAndBrowser();

// Headless Chromium plays sound without a gesture (and counts the page as having had one); a
// phone's browser does not. This keeps every context suspended until the page has had a touch,
// click or key, as a phone would.
const phonePolicy = page => page.evaluateOnNewDocument(() => {
  let gestured = false;
  for (const type of ['touchend', 'mousedown', 'pointerup', 'keydown'])
    window.addEventListener(type, e => { gestured ||= e.isTrusted; }, {capture: true});
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(options) {
      super(options);
      super.suspend();
    }
    resume() {
      return gestured ? super.resume() : Promise.reject(new DOMException('no gesture yet', 'NotAllowedError'));
    }
  };
});

const audio = page => page.evaluate(() => {
  const a = window.hopline.audio;
  return {state: a.context.state, frames: a.queuedFrames, time: a.context.currentTime, peak: a.peak};
});
const hide = (page, hidden) => page.evaluate(h => {
  Object.defineProperty(document, 'hidden', {value: h, configurable: true});
  Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

test('the sound starts with the first touch, is queued as it plays, and stops while the page is hidden or without a context', async () => {
  // A small page: frames quick enough for the queue's lead, however slow the drawing here.
  const page = await open(site.browser, tiny);
  await phonePolicy(page);
  await page.goto(site.server.url);
  await menuShown(page);
  await page.evaluate(() => new Promise(r => setTimeout(r, 300)));
  assert.equal((await audio(page)).state, 'suspended');
  assert.equal((await audio(page)).frames, 0, 'nothing is queued before a gesture');

  await page.touchscreen.tap(45, 80);  // any touch will do
  await page.waitForFunction(() => window.hopline.audio.context.state === 'running', {timeout: 10000});
  // Queued ahead of the clock, and going on with it. A frame longer than the queue's lead (a
  // loaded machine) lets it run dry for a moment, so only half is asked for.
  const first = await audio(page);
  await page.waitForFunction(f => window.hopline.audio.queuedFrames > f + 48000 * 0.5, {timeout: 20000}, first.frames);
  const later = await audio(page);
  const queued = (later.frames - first.frames) / 48000, played = later.time - first.time;
  assert.ok(queued >= played / 2, `${queued} s queued while ${played} s played`);
  assert.ok(later.frames / 48000 <= later.time + 0.2, `queued ${later.frames / 48000} s by ${later.time} s`);
  assert.ok(later.peak > 0.01, `the menu's music is silent (peak ${later.peak})`);

  // The game pauses, silent, for a hidden page and for a lost WebGL context alike.
  const pauses = [
    ['hidden', () => hide(page, true), () => hide(page, false)],
    ['context lost', () => page.evaluate(() => {
      window.loseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    }), () => page.evaluate(() => window.loseContext.restoreContext())],
  ];
  for (const [why, pause, resume] of pauses) {
    await pause();
    await page.waitForFunction(() => window.hopline.audio.context.state === 'suspended', {timeout: 10000});
    const paused = await page.evaluate(() => [window.hopline.frames, window.hopline.audio.queuedFrames]);
    await page.evaluate(() => new Promise(r => setTimeout(r, 300)));
    assert.deepEqual(await page.evaluate(() => [window.hopline.frames, window.hopline.audio.queuedFrames]), paused,
                     `neither frames nor sound while ${why}`);
    await resume();
    await page.waitForFunction(() => window.hopline.audio.context.state === 'running', {timeout: 10000});
    await page.waitForFunction(f => window.hopline.frames > f, {timeout: 10000}, paused[0]);
  }
  await page.close();
});
