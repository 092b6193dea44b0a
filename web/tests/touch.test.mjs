// A whole level played on a phone with the test's own touches, as a player's finger: tap PLAY,
// hold through the run but for the one hop kept low under the first red gate hung high, let go at
// the exit, press to fire the cannon, drag sideways in the flight, tap NEXT. The stored profile then holds the next level and the level's reward, and a
// reload keeps it. A picture of the run goes to build-web/phone-run.png (the README's
// docs/web.png is one).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import {siteAndBrowser, open, phone, site as siteDir, fixed, forgetStorage, menuShown, profile, waitForLine,
        levelLine} from './support.mjs';

const site = siteAndBrowser();

const inState = (page, ...states) => page.waitForFunction(s => s.includes(window.hopline.state), {timeout: 60000}, states);
const buttonShown = page => page.waitForFunction(() => window.hopline.buttons.length > 0, {timeout: 60000});
const tapButton = async page => {
  const [x, y] = await page.evaluate(() => window.hopline.buttons[0]);
  await page.touchscreen.tap(x, y);
};

test('a level played with touches ends with the next level and its reward stored', async () => {
  const page = await open(site.browser);
  await forgetStorage(page);
  await page.goto(`${site.server.url}?levels=2&${fixed}`);
  await menuShown(page);
  await buttonShown(page);
  await tapButton(page);  // PLAY
  await inState(page, 'Game');
  const start = await page.evaluate(() => window.hopline.frames);
  await page.touchscreen.touchStart(195, 600);  // held through the run: every hop at its highest,
  // but the first course's first red gate hung high is over loop 4, whose hop the hold of loop 3
  // raises: let go as loop 3 begins and press again as loop 4 does (each loop is drawn).
  await page.waitForFunction(() => window.hopline.loop >= 3, {timeout: 60000});
  await page.touchscreen.touchEnd();
  await page.waitForFunction(() => window.hopline.loop >= 4, {timeout: 60000});
  await page.touchscreen.touchStart(195, 600);
  await page.waitForFunction(f => window.hopline.frames > f + 900 || window.hopline.state !== 'Game',
                             {timeout: 60000}, start);
  // Watched from before the picture is taken: the end phase lasts only a few animation frames
  // when the frames run at the game's own clock, and taking the picture can outlast them.
  const endPhase = inState(page, 'EndPhase');
  await page.screenshot({path: path.join(siteDir, 'phone-run.png'),
                         clip: {x: 0, y: 0, width: phone.width, height: phone.height, scale: 0.5}});
  await endPhase;
  await page.touchscreen.touchEnd();
  await page.touchscreen.touchStart(195, 600);  // the cannon fires once it is ready
  await inState(page, 'EndMultiplier', 'GameOver');
  for (let i = 0; i < 40 && (await page.evaluate(() => window.hopline.state)) === 'EndMultiplier'; i++)
    await page.touchscreen.touchMove(195 + 120 * Math.sin(i / 3), 600);
  await page.touchscreen.touchEnd();
  const line = await waitForLine(page, l => l.startsWith('level='));
  console.log(line);
  const m = levelLine.exec(line);
  assert.equal(m?.[3], 'won', line);
  assert.deepEqual(await profile(page), {nickname: 'You', coins: Number(m[2]), level: 2});
  await buttonShown(page);
  await tapButton(page);  // NEXT
  await inState(page, 'Game');
  // A reload, as a player coming back: the level won is still there.
  await page.reload();
  await menuShown(page);
  assert.deepEqual(await profile(page), {nickname: 'You', coins: Number(m[2]), level: 2});
  await page.close();
});
