// Tests: engine/platform/web/web_system_languages.cpp, web/index.html
// The language in a phone's browser: the first of navigator.languages the game has, unless the
// address names one; a pick on the settings card is stored and comes back after a reload; the
// page is told the language and its texts for its own messages.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {siteAndBrowser, open, fixed, forgetStorage, menuShown, stored} from './support.mjs';

const site = siteAndBrowser();

const speaking = (page, code) =>
  page.waitForFunction(c => window.hopline.language === c, {timeout: 60000}, code);
const prefer = (page, languages) => page.evaluateOnNewDocument(list => {
  Object.defineProperty(navigator, 'languages', {get: () => list});
}, languages);
const tapButton = async (page, index) => {
  const [x, y] = await page.evaluate(i => window.hopline.buttons[i], index);
  await page.touchscreen.tap(x, y);
};

test('the browser\'s languages choose, the address overrides, and the page gets the texts', async () => {
  const page = await open(site.browser);
  await forgetStorage(page);
  await prefer(page, ['ja-JP', 'pt-PT', 'de']);
  await page.goto(`${site.server.url}?${fixed}`);
  await menuShown(page);
  await speaking(page, 'pt-BR');
  assert.equal(await page.evaluate(() => window.hopline.texts['menu.play']), 'JOGAR');
  await page.goto(`${site.server.url}?${fixed}&language=ru`);
  await menuShown(page);
  await speaking(page, 'ru');
  assert.equal(await page.evaluate(() => window.hopline.texts['menu.play']), 'ИГРАТЬ');
  // The page's own messages speak it too (the one for a lost context, here while it is hidden).
  assert.match(await page.$eval('#context-lost', e => e.textContent), /^Пауза/);
  assert.equal(await stored(page, 'language'), null, 'a run\'s language is not stored');
  await page.close();
});

test('a language picked on the settings card is stored and kept after a reload', async () => {
  const page = await open(site.browser);
  await forgetStorage(page);
  await prefer(page, ['en-US']);
  await page.goto(`${site.server.url}?${fixed}`);
  await menuShown(page);
  await speaking(page, 'en');
  await page.waitForFunction(() => window.hopline.buttons.length === 3, {timeout: 60000});
  await tapButton(page, 2);  // the gear
  // The card's buttons come first: the sound and haptics rows, the six languages, CLOSE.
  await page.waitForFunction(() => window.hopline.buttons.length >= 9, {timeout: 60000});
  await tapButton(page, 2 + 4);  // Deutsch, fifth in the list
  await speaking(page, 'de');
  assert.equal(await page.evaluate(() => window.hopline.texts['settings.close']), 'SCHLIESSEN');
  await page.waitForFunction(() => localStorage.getItem('hopline:language') !== null, {timeout: 30000});
  await page.reload();
  await menuShown(page);
  await speaking(page, 'de');
  await page.close();
});
