// Tests: engine/platform/web/web_platform.cpp, web/index.html
// One game per profile: two tabs of the page never both play. The later tab waits on a card and
// takes the game over with "Play here"; the tab it was taken from stops, and when it takes the
// game back it plays on the profile as stored, with the other tab's level in it.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {siteAndBrowser, open, tiny, fixed, forgetStorage, menuShown, ended, state, profile, waitForLine,
        levelLine} from './support.mjs';

const site = siteAndBrowser();

const tab = (page, which) => page.waitForFunction(w => window.hopline && window.hopline.tab === w, {timeout: 60000}, which);
const cardShown = page => page.$eval('#elsewhere', card => !card.classList.contains('hidden') && card.innerText);
const reward = line => {
  const m = levelLine.exec(line);
  assert.equal(m?.[3], 'won', line);
  return Number(m[2]);
};

test('a second tab waits, takes the game over, and each tab\'s level is kept', async () => {
  const early = await open(site.browser, tiny);
  await forgetStorage(early);
  await early.goto(site.server.url);
  await menuShown(early);
  await tab(early, 'playing');

  const later = await open(site.browser, tiny);
  await later.goto(`${site.server.url}?autoplay&levels=1&${fixed}`);
  await tab(later, 'elsewhere');
  assert.match(await cardShown(later), /Hopline is open in another tab\s+Play here/);
  assert.equal((await state(later)).menuShownMs, undefined, 'the waiting tab does not start the game');

  await later.click('#play-here');
  await tab(early, 'elsewhere');
  assert.ok(await cardShown(early));
  const first = reward(await waitForLine(later, l => l.startsWith('level=')));
  await ended(later);
  assert.deepEqual(await profile(later), {nickname: 'You', coins: first, level: 2});

  // The early tab, left at its menu, plays a level of the bot once it takes the game back.
  await early.bringToFront();
  await early.evaluate(options => history.replaceState(null, '', `?autoplay&levels=1&${options}`), fixed);
  await Promise.all([early.waitForNavigation(), early.click('#play-here')]);
  const second = reward(await waitForLine(early, l => l.startsWith('level=')));
  await ended(early);
  await tab(later, 'elsewhere');
  assert.deepEqual(await profile(early), {nickname: 'You', coins: first + second, level: 3});
  await later.close();
  await early.close();
});
