// Tests: engine/platform/web/web_platform.cpp
// The pause card in a phone's browser: Escape and the back gesture open it over the menu as over
// a level, its RESUME closes it, and its QUIT ends the game as the desktop's does.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {siteAndBrowser, open, fixed, forgetStorage, menuShown, ended} from './support.mjs';

const site = siteAndBrowser();

const buttonCount = (page, n) =>
  page.waitForFunction(k => window.hopline.buttons.length === k, {timeout: 60000}, n);
const tap = async (page, index) => {
  const [x, y] = await page.evaluate(i => window.hopline.buttons[i], index);
  await page.touchscreen.tap(x, y);
};

test('Escape and the back gesture open the pause card; resume closes it and quit ends the game', async () => {
  const page = await open(site.browser);
  await forgetStorage(page);
  await page.goto(`${site.server.url}?${fixed}`);
  await menuShown(page);
  await buttonCount(page, 3);  // PLAY, the sound switch and the settings gear
  await page.keyboard.press('Escape');
  await buttonCount(page, 4);  // the card's RESUME, sound switch, SETTINGS and QUIT, over everything else
  await tap(page, 0);          // RESUME
  await buttonCount(page, 3);
  await page.goBack();         // the back gesture: the page stays, the card comes up
  await buttonCount(page, 4);
  assert.equal(await page.evaluate(() => window.hopline.phase), 'running');
  await tap(page, 3);          // QUIT
  await ended(page);
  assert.equal(await page.evaluate(() => window.hopline.phase), 'ended');
  await page.close();
});
