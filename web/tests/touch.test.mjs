// Tests: engine/platform/web/web_platform.cpp, engine/platform/page_pointer.cpp
// Two levels played on a phone with the test's own touches, as a player's finger: tap PLAY, hold
// through the run (every hop but the first few at its highest; this seed's first two courses are
// won that way), the held finger fires the cannon once it is ready, drag sideways in the flight,
// tap NEXT. The first level's flight is steered left, the second's right: each ends on that side
// having hit a target, the profile holds the rewards stored after each, and a reload keeps them.
// A picture of the flight goes to build-web/phone-run.png (the README's docs/web.png is one).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import {siteAndBrowser, open, phone, site as siteDir, forgetStorage, menuShown, profile, levelLines, waitForLine,
        ended} from './support.mjs';

const site = siteAndBrowser();

const inState = (page, ...states) => page.waitForFunction(s => s.includes(window.hopline.state), {timeout: 60000}, states);
const buttonShown = page => page.waitForFunction(() => window.hopline.buttons.length > 0, {timeout: 60000});
const tapButton = async page => {
  const [x, y] = await page.evaluate(() => window.hopline.buttons[0]);
  await page.touchscreen.tap(x, y);
};
const multiplier = line => Number(/ multiplier=(\S+) /.exec(line)[1]);

test('a flight steered by touch hits a target on the side steered to, and the rewards are stored', async () => {
  const page = await open(site.browser);
  const failed = () => `the page's console:\n${page.lines.join('\n')}`;
  await forgetStorage(page);
  await page.goto(`${site.server.url}?levels=2&seed=5&dt=0.0166667`);
  await menuShown(page);
  const centre = {x: phone.width / 2, y: 600};
  let coins = 0;
  for (const [n, side] of [[1, -1], [2, 1]]) {
    await buttonShown(page);
    await tapButton(page);  // PLAY, then NEXT
    // From the third loop on: held from the first, the hops rise into the first course's red gate
    // hung high over loop 4; the first loops' low hops miss nothing.
    await page.waitForFunction(() => window.hopline.state === 'Game' && window.hopline.loop >= 3, {timeout: 60000});
    await page.touchscreen.touchStart(centre.x, centre.y);
    // The flight runs one frame per animation frame from its first, so the drag reaches it well
    // before the first row of targets. Far enough for the most the finger steers.
    await page.waitForFunction(() => window.hopline.flying || window.hopline.state === 'GameOver', {timeout: 120000});
    await page.touchscreen.touchMove(centre.x + side * 180, centre.y);
    if (n === 1)
      await page.screenshot({path: path.join(siteDir, 'phone-run.png'),
                             clip: {x: 0, y: 0, width: phone.width, height: phone.height, scale: 0.5}});
    await inState(page, 'GameOver');
    // It went down in play, not on the card now shown: lifting it presses none of its buttons.
    await page.touchscreen.touchEnd();
    await waitForLine(page, () => levelLines(page).length >= n);
    const [won, x] = [levelLines(page)[n - 1], await page.evaluate(() => window.hopline.flightX)];
    console.log(won, `flightX=${x}`);
    assert.match(won, / result=won /, failed());
    // Past the middle lane of a three-lane end, and raised above 1 by a target, not the end wall.
    assert.ok(side * x > 1.6, `flight ended at ${x} sideways, steered ${side < 0 ? 'left' : 'right'}\n${failed()}`);
    assert.ok(multiplier(won) > 1, won);
    coins += Number(/ reward=(\d+) /.exec(won)[1]);
    assert.deepEqual(await profile(page), {nickname: 'You', coins, level: n + 1}, failed());
  }
  await ended(page);
  assert.equal(levelLines(page).length, 2, failed());
  // A reload, as a player coming back: the levels won are still there.
  await page.reload();
  await menuShown(page);
  assert.deepEqual(await profile(page), {nickname: 'You', coins, level: 3});
  await page.close();
});
