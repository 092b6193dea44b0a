// Tests: web/durable_copy.js, engine/platform/web/web_key_value_storage.cpp
// The durable copy of the stored entries (web/durable_copy.js): writes close together all reach
// it, and a copy that cannot go back leaves localStorage's entries as they were.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {siteAndBrowser, open, tiny, forgetStorage, menuShown, stored} from './support.mjs';

const site = siteAndBrowser();

// The copies in IndexedDB, key → value, read in the page.
const copies = page => page.evaluate(() => new Promise((resolve, reject) => {
  const request = indexedDB.open('hopline-durable', 1);
  request.onupgradeneeded = () => request.result.createObjectStore('copies');
  request.onerror = () => reject(request.error);
  request.onsuccess = () => {
    const store = request.result.transaction('copies').objectStore('copies');
    const keys = store.getAllKeys(), values = store.getAll();
    values.onsuccess = () => {
      request.result.close();
      resolve(Object.fromEntries(keys.result.map((k, i) => [k, values.result[i]])));
    };
  };
}));

test('a write made while a copy is being committed is in the next copy', async () => {
  const page = await open(site.browser, tiny);
  await forgetStorage(page);
  await page.goto(site.server.url);
  await menuShown(page);
  // Each write as the game makes it; the second and third come while the first is in flight.
  await page.evaluate(() => {
    for (const [key, value] of [['first', 's:1'], ['second', 's:2'], ['third', 's:3']]) {
      hoplineDurable.counting('hopline:');
      localStorage.setItem(`hopline:${key}`, value);
      hoplineDurable.wrote('hopline:');
    }
  });
  await page.waitForFunction(
    () => hoplineDurable.status.committed['hopline:'] >= hoplineDurable.generation('hopline:'),
    {polling: 10, timeout: 10000});
  const copy = (await copies(page))['hopline:'];
  assert.equal(copy.generation, await page.evaluate(() => hoplineDurable.generation('hopline:')));
  assert.deepEqual([copy.entries['hopline:first'], copy.entries['hopline:second'], copy.entries['hopline:third']],
                   ['s:1', 's:2', 's:3']);
  await page.close();
});

const kept = 's:{"nickname":"Zoé","coins":5000,"level":40}';
for (const {name, entries} of [
  {name: 'entries that are null', entries: () => null},
  {name: 'entries that are a text', entries: () => 'hopline:PLAYER'},
  // The first entry fits and goes in before the second fails: it must be taken back.
  {name: 'entries larger than the quota', entries: () => ({
    'hopline:PLAYER': 's:{"nickname":"You","coins":0,"level":1}', 'hopline:filler': 'x'.repeat(12 << 20)})},
]) {
  test(`a newer copy with ${name} leaves the stored profile and is kept aside`, async () => {
    const page = await open(site.browser, tiny);
    // Any file of the site gives a page of its origin where the game does not run.
    await page.goto(`${site.server.url}manifest.webmanifest`);
    await page.evaluate(async (profile, makeEntries) => {
      localStorage.clear();
      localStorage.setItem('hopline:PLAYER', profile);
      localStorage.setItem('generation of hopline:', '7');
      const db = await new Promise(resolve => {
        const request = indexedDB.open('hopline-durable', 1);
        request.onupgradeneeded = () => request.result.createObjectStore('copies');
        request.onsuccess = () => resolve(request.result);
      });
      await new Promise(resolve => {
        const tx = db.transaction('copies', 'readwrite');
        tx.objectStore('copies').clear();
        // eslint-disable-next-line no-new-func
        tx.objectStore('copies').put({generation: 1000, entries: new Function(`return (${makeEntries})()`)()}, 'hopline:');
        tx.oncomplete = resolve;
      });
      db.close();
    }, kept, entries.toString());
    await page.goto(site.server.url);
    await menuShown(page);
    assert.equal(await stored(page, 'PLAYER'), kept);
    assert.equal(await page.evaluate(() => localStorage.getItem('hopline:filler')), null);
    const report = page.lines.filter(l => l.startsWith('durable copy: the copy of hopline: cannot be put back'));
    assert.equal(report.length, 1, page.lines.join('\n'));
    assert.match(report[0], /the entries in localStorage are kept and the copy is kept as "hopline: damaged"$/);
    const aside = (await copies(page))['hopline: damaged'];
    assert.equal(aside?.generation, 1000);
    assert.deepEqual(aside.entries, entries());
    await page.evaluate(() => localStorage.clear());
    await page.close();
  });
}
