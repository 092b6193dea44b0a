// Tests: engine/platform/web/web_key_value_storage.cpp, web/durable_copy.js
// The profile in the browser's storage: kept across reloads, kept when the tab or the whole
// browser goes right after a level, and a write the browser refuses waits and lands later.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {siteAndBrowser, launch, open, tiny, fixed, forgetStorage, menuShown, ended, state, stored, profile,
        waitForLine, levelLine, tempDir} from './support.mjs';

const site = siteAndBrowser();

test('the profile is created in the browser storage and a reload keeps it', async () => {
  const page = await open(site.browser);
  await forgetStorage(page);
  await page.goto(site.server.url);
  await menuShown(page);
  assert.equal(await stored(page, 'PLAYER'), 's:{"nickname":"You","coins":0,"level":1}');
  // As if a level had been won elsewhere: the game reads what is stored, not what it wrote.
  await page.evaluate(() => localStorage.setItem('hopline:PLAYER', 's:{"nickname":"Zoé","coins":160,"level":8}'));
  await page.reload();
  await menuShown(page);
  assert.equal(await stored(page, 'PLAYER'), 's:{"nickname":"Zoé","coins":160,"level":8}');
  assert.ok(!page.lines.some(l => l.startsWith('pageerror')), page.lines.join('\n'));
  await page.close();
});

// A stored profile the game cannot read is kept aside exactly as it was stored: its type, and a
// text with a lone surrogate, which UTF-8 has no form for.
test('an unreadable profile is kept aside exactly as stored', async () => {
  for (const kept of ['i:12', 'f:2.5', 's:{"nickname":"A\uD800","coins":5}', 's:{"nickname":"\uDC00']) {
    const page = await open(site.browser);
    await forgetStorage(page);
    await page.goto(site.server.url);
    await menuShown(page);
    await page.evaluate(v => localStorage.setItem('hopline:PLAYER', v), kept);
    await page.reload();
    await menuShown(page);
    assert.equal(await stored(page, 'PLAYER.unreadable'), kept);
    assert.ok(page.lines.some(l => l.includes('"PLAYER" cannot be read')), page.lines.join('\n'));
    await page.close();
  }
});

// The level's line names its reward; the profile written with it must be there afterwards.
const wonLevel = line => {
  const m = levelLine.exec(line);
  assert.ok(m && m[3] === 'won', line);
  return {nickname: 'You', coins: Number(m[2]), level: 2};
};

test('a tab closed right after a level keeps the level\'s profile', async () => {
  const page = await open(site.browser, tiny);
  await forgetStorage(page);
  await page.goto(`${site.server.url}?autoplay&levels=1&${fixed}`);
  const line = await waitForLine(page, l => l.startsWith('level='));
  await page.close();
  const next = await open(site.browser, tiny);
  await next.goto(site.server.url);
  await menuShown(next);
  assert.deepEqual(await profile(next), wonLevel(line));
  await next.close();
});

test('a browser killed the moment a level\'s line arrives keeps the level, every time', async () => {
  // localStorage alone reaches the disk seconds later: the durable copy is what survives here,
  // and the line waits for it.
  const restored = [];
  for (let attempt = 0; attempt < 10; attempt++) {
    const folder = tempDir('hopline-killed-');
    const first = await launch(folder);
    let line;
    try {
      const page = await open(first, tiny);
      await forgetStorage(page);
      const killed = new Promise(done => first.process().once('exit', done));
      page.on('console', m => {
        if (line || !m.text().startsWith('level=')) return;
        line = m.text();
        first.process().kill('SIGKILL');
      });
      page.goto(`${site.server.url}?autoplay&levels=1&${fixed}`).catch(() => {});
      await killed;
    } finally {
      first.process().kill('SIGKILL');
    }
    const second = await launch(folder);
    try {
      const again = await open(second, tiny);
      await again.goto(site.server.url);
      await menuShown(again);
      assert.deepEqual(await profile(again), wonLevel(line), `attempt ${attempt + 1}`);
      restored.push(JSON.stringify(await again.evaluate(() => hoplineDurable.status.restored)));
    } finally {
      await second.close();
    }
  }
  console.log(`put back from the durable copy: ${restored.join(' ')}`);
});

// Fills localStorage to its quota with an entry of its own, before the game starts.
const fillStorage = page => page.evaluateOnNewDocument(() => {
  for (let size = 8 << 20; size >= 1; size >>= 1) {
    try {
      localStorage.setItem(`filler${size}`, 'x'.repeat(size));
    } catch (full) {}
  }
});

for (const {name, freed, exitCode} of [
  {name: 'lands with the next write once there is room again', freed: true, exitCode: 0},
  {name: 'is said and ends the run with code 1 when there never is', freed: false, exitCode: 1},
]) {
  test(`a write the browser refuses (storage full) waits and ${name}`, async () => {
    const page = await open(site.browser, tiny);
    await forgetStorage(page);
    await fillStorage(page);
    await page.goto(`${site.server.url}?autoplay&levels=1&${fixed}`);
    await menuShown(page);
    // The new profile could not be written: one error naming the store and the browser's reason.
    assert.equal(await stored(page, 'PLAYER'), null);
    const errors = page.lines.filter(l => l.includes('cannot write'));
    assert.equal(errors.length, 1, page.lines.join('\n'));
    assert.match(errors[0], /key-value store hopline: cannot write: QuotaExceededError/);
    if (freed) await page.evaluate(() => Object.keys(localStorage).filter(k => k.startsWith('filler'))
                                              .forEach(k => localStorage.removeItem(k)));
    const line = await waitForLine(page, l => l.startsWith('level='));
    await ended(page);
    assert.equal((await state(page)).exitCode, exitCode, page.lines.join('\n'));
    assert.equal((await state(page)).unsaved, !freed, 'the result card\'s notice');
    if (freed) {
      assert.deepEqual(await profile(page), wonLevel(line));
      assert.ok(page.lines.some(l => l.includes('writes land again')), page.lines.join('\n'));
    } else {
      assert.equal(await stored(page, 'PLAYER'), null);
      assert.ok(page.lines.some(l => /^play: PLAYER.* could not be stored in hopline \(QuotaExceededError/.test(l)),
                page.lines.join('\n'));
    }
    await page.evaluate(() => localStorage.clear());
    await page.close();
  });
}

test('with site data blocked the game plays on a profile in memory and says it is not saved', async () => {
  // The browser's own setting, as a player sets it: every cookie and site storage refused.
  const folder = tempDir('hopline-blocked-');
  fs.mkdirSync(path.join(folder, 'Default'));
  fs.writeFileSync(path.join(folder, 'Default', 'Preferences'),
                   JSON.stringify({profile: {default_content_setting_values: {cookies: 2}}}));
  const browser = await launch(folder);
  try {
    const page = await open(browser, tiny);
    await page.goto(`${site.server.url}?autoplay&levels=1&${fixed}`);
    assert.equal(await page.evaluate(() => { try { localStorage.length; return 'open'; } catch (e) { return e.name; } }),
                 'SecurityError');
    await menuShown(page);
    assert.equal((await state(page)).unsaved, true, 'the notice is up from the start');
    const line = await waitForLine(page, l => l.startsWith('level='));
    assert.equal(wonLevel(line).level, 2, line);
    await ended(page);
    assert.equal((await state(page)).exitCode, 1, page.lines.join('\n'));
    assert.equal(page.lines.filter(l => /key-value store hopline: cannot write: SecurityError/.test(l)).length, 1,
                 page.lines.join('\n'));
  } finally {
    await browser.close();
  }
});
