// Tests: engine/platform/web/web_haptic_output.cpp
// The haptics switch in a phone's browser: on (nothing stored), a level's patterns reach
// navigator.vibrate; stored off, not one does, and the level plays the same.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {siteAndBrowser, open, tiny, fixed, forgetStorage, ended, state, levelLines} from './support.mjs';

const site = siteAndBrowser();

async function playLevel(storedHaptics) {
  const page = await open(site.browser, tiny);
  await forgetStorage(page);
  await page.evaluateOnNewDocument(value => {
    if (value !== null) localStorage.setItem('hopline:haptics', value);
    window.vibrations = [];
    navigator.vibrate = pattern => window.vibrations.push(pattern) > 0;
  }, storedHaptics);
  await page.goto(`${site.server.url}?autoplay&levels=1&${fixed}`);
  await ended(page);
  assert.equal((await state(page)).exitCode, 0, page.lines.join('\n'));
  const result = {vibrations: await page.evaluate(() => window.vibrations.length), lines: levelLines(page)};
  await page.close();
  return result;
}

test('haptics on vibrate for the level\'s patterns; stored off, none does', async () => {
  const on = await playLevel(null);
  const off = await playLevel('i:0');
  assert.ok(on.vibrations > 0, 'no pattern vibrated with haptics on');
  assert.equal(off.vibrations, 0);
  assert.deepEqual(off.lines, on.lines);
});
